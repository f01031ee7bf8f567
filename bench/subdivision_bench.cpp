// Refinement of a control net of 5,041 quadrilaterals (a torus of 71 × 71, closed in
// both directions) to levels 3 and 4: our surface's rebuild against OpenSubdiv's
// topology refinement plus PrimvarRefiner interpolation of the positions, both from the
// control net each time.
// Counters: "osd_ms" is OpenSubdiv's time for the same job measured in the same run,
// "ratio" our time divided by it (at most 1.5 meets the goal), "osd_heap_MB" the heap
// OpenSubdiv holds once refined (mallinfo2; our elements come from pools that it does
// not see), "maxrss_MB" the process's peak resident size so far (run one benchmark
// alone with --benchmark_filter for a figure of its own), "ours_maxrss_MB" the same
// taken after our rebuilds and before OpenSubdiv's runs add their own peak to it.
// Our rebuild keeps its element pools and working tables from one run to the next;
// OpenSubdiv's allocations come from the C library afresh, and how much of its time goes
// to faulting in new pages depends on the heap's state. To compare the work alone, let
// the C library keep freed memory for both:
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824
//
// The figures to quote come from the "Min5" benchmarks, each the minimum of 5 runs:
// BM_FirstBuildMin5 builds once in each of 5 fresh child processes (fork), so the first
// build's page faults and pool growth count, and takes the child's own peak resident
// size beyond what it started with (BM_FirstBuildMedian gives the median over 21 such
// builds on each side, interleaved with OpenSubdiv's, and is the first build's figure);
// BM_WarmBuildMin5 repeats the build in one process;
// BM_PositionsOnlyMin5 moves one control point, and then all of them, and rebuilds,
// beside OpenSubdiv's stencil evaluation of the same level ("all_over_osd_stencils" is
// the figure to hold against 0.5); "first_all_moved_ms" is the first move of all points,
// which makes the surface's stencils, and "one_after_all_ms" a move of one point after
// moves of all of them. "osd" is OpenSubdiv's default
// uniform refinement (the last level without its full topology), "osd_full" the same
// with fullTopologyInLastLevel. BM_FirstBuildMin5 is registered first so that no earlier
// benchmark has grown the pools the children inherit. The "_cpu_ms" counters of
// BM_PositionsOnlyMin5 and BM_WarmBuildMin5 are the thread's CPU time in the fastest
// run, those of BM_FirstBuildMin5 the least CPU time of the 5 children (system time, page
// faults among it, included): on a loaded machine a run is often taken off its core, and
// the wall time then says more about the load than about the work. BM_StencilBuildMin5
// sets the making of our stencils beside OpenSubdiv's StencilTableFactory (time, CPU
// time, table size, peak); BM_MillionFaceNet follows a net of 10^6 faces. Run pinned to
// the processors to measure on (taskset): the stencils' threads are as many as those.
// BM_PositionsMoved repeats a move for a profiler.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>
#include <opensubdiv/far/stencilTable.h>
#include <opensubdiv/far/stencilTableFactory.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"

namespace {

using namespace OpenSubdiv;
constexpr int kCells = 71;

struct TNet {
  std::vector<navo::T3DCoordinate> Points;
  std::vector<int> Counts, Indices;
};

// A torus of 71 × 71 quadrilaterals, closed in both directions (so every point is
// regular and has four faces), with a ripple so that no two rings are alike.
const TNet& Net() {
  static const TNet net = [] {
    TNet n;
    constexpr double kMajor = 10.0, kMinor = 3.0, kTwoPi = 6.283185307179586;
    for (int j = 0; j < kCells; ++j) {
      const double v = kTwoPi * j / kCells;
      for (int i = 0; i < kCells; ++i) {
        const double u = kTwoPi * i / kCells;
        const double r = kMinor + 0.3 * std::sin(3 * u) * std::cos(2 * v);
        n.Points.push_back({static_cast<float>((kMajor + r * std::cos(v)) * std::cos(u)),
                            static_cast<float>((kMajor + r * std::cos(v)) * std::sin(u)),
                            static_cast<float>(r * std::sin(v))});
      }
    }
    for (int j = 0; j < kCells; ++j) {
      for (int i = 0; i < kCells; ++i) {
        const int i1 = (i + 1) % kCells, j1 = (j + 1) % kCells;
        n.Counts.push_back(4);
        n.Indices.insert(n.Indices.end(), {j * kCells + i, j * kCells + i1, j1 * kCells + i1, j1 * kCells + i});
      }
    }
    return n;
  }();
  return net;
}

std::unique_ptr<navo::TNavoSubdivisionSurface> OurSurface() {
  auto s = std::make_unique<navo::TNavoSubdivisionSurface>();
  std::vector<navo::TNavoSubdivisionControlPoint*> points;
  for (const auto& p : Net().Points) {
    points.push_back(s->AddControlPoint());
    points.back()->SetCoordinateDirect(p);
  }
  for (size_t f = 0; f < Net().Counts.size(); ++f) {
    std::vector<navo::TNavoSubdivisionControlPoint*> corners;
    for (int k = 0; k < 4; ++k) corners.push_back(points[Net().Indices[4 * f + k]]);
    s->AddControlFace(corners, true, nullptr);
  }
  s->SetSubdivisionMode(navo::fmCatmullClark);
  s->ProjectToLimitSurface = false;
  return s;
}

// Every control point lifted or lowered a millimetre by the parity of Step, then the
// surface rebuilt: the drag that moves the whole net.
void MoveAllPoints(navo::TNavoSubdivisionSurface& Surface, int Step) {
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    navo::TNavoSubdivisionControlPoint* p = Surface.GetControlPoint(i);
    const navo::T3DCoordinate c = p->Coordinate();
    p->SetCoordinate({c.X, c.Y, c.Z + (Step % 2 == 0 ? 0.001f : -0.001f)});
  }
  Surface.Rebuild();
}

struct TOsdVertex {
  float X, Y, Z;
  void Clear(void* = nullptr) { X = Y = Z = 0; }
  void AddWithWeight(const TOsdVertex& V, float W) {
    X += W * V.X;
    Y += W * V.Y;
    Z += W * V.Z;
  }
};

struct TOsdResult {
  std::unique_ptr<Far::TopologyRefiner> Refiner;
  std::vector<TOsdVertex> Vertices;
};

TOsdResult OsdRefine(int Level, bool FullTopology = false) {
  Far::TopologyDescriptor desc;
  desc.numVertices = static_cast<int>(Net().Points.size());
  desc.numFaces = static_cast<int>(Net().Counts.size());
  desc.numVertsPerFace = Net().Counts.data();
  desc.vertIndicesPerFace = Net().Indices.data();
  Sdc::Options options;
  options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_AND_CORNER);
  TOsdResult r;
  r.Refiner.reset(Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Create(
      desc, Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Options(Sdc::SCHEME_CATMARK, options)));
  Far::TopologyRefiner::UniformOptions uniform(Level);
  uniform.fullTopologyInLastLevel = FullTopology;
  r.Refiner->RefineUniform(uniform);
  r.Vertices.resize(r.Refiner->GetNumVerticesTotal());
  for (size_t i = 0; i < Net().Points.size(); ++i) {
    r.Vertices[i] = TOsdVertex{Net().Points[i].X, Net().Points[i].Y, Net().Points[i].Z};
  }
  Far::PrimvarRefiner primvar(*r.Refiner);
  TOsdVertex* src = r.Vertices.data();
  for (int level = 1; level <= Level; ++level) {
    TOsdVertex* dst = src + r.Refiner->GetLevel(level - 1).GetNumVertices();
    primvar.Interpolate(level, src, dst);
    src = dst;
  }
  return r;
}

double HeapMB() { return mallinfo2().uordblks / 1048576.0; }

double MaxRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double MsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

// The resident size now, in MB.
double RssMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The CPU time this thread has used, in ms: on a loaded machine it leaves out the time
// the thread waited for a core.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct TChildFigures {
  double Ms = 0.0;
  double PeakMB = 0.0;
  double CpuMs = 0.0;  // the child's CPU time over the job
};

// Figures of Job run in a fresh child process, Job filling them in: the parent's memory
// and warm caches count for nothing.
template <class TFigures>
TFigures FiguresInChild(const std::function<TFigures()>& Job) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const TFigures figures = Job();
    if (write(fds[1], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  TFigures figures;
  if (pid < 0 || read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return figures;
}

// Job run once in a fresh child process: the time it reports (ms) and the peak resident
// size the child reached beyond where it started.
TChildFigures InChild(const std::function<double()>& Job) {
  return FiguresInChild<TChildFigures>([&Job] {
    const double base = RssMB();
    const double cpu = ThreadCpuMs();
    const double ms = Job();
    return TChildFigures{ms, MaxRssMB() - base, ThreadCpuMs() - cpu};
  });
}

constexpr int kRuns = 5;

// The minimum over kRuns of Job's figures.
template <class Run>
TChildFigures Min5(Run&& Job) {
  TChildFigures best{1e300, 1e300, 1e300};
  for (int i = 0; i < kRuns; ++i) {
    const TChildFigures f = Job();
    best.Ms = std::min(best.Ms, f.Ms);
    best.PeakMB = std::min(best.PeakMB, f.PeakMB);
    best.CpuMs = std::min(best.CpuMs, f.CpuMs);
  }
  return best;
}

// The rebuild of a surface whose net was just made, timed without making the net; as in
// BM_SubdivisionRebuild, OpenSubdiv's time includes making its base level from the net.
double BuildOurs(int Level) {
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(Level);
  const auto start = std::chrono::steady_clock::now();
  surface->Rebuild();
  const double ms = MsSince(start);
  benchmark::DoNotOptimize(surface->NumberOfFaces());
  return ms;
}

double TimedOsdRefine(int Level, bool FullTopology) {
  const auto start = std::chrono::steady_clock::now();
  TOsdResult r = OsdRefine(Level, FullTopology);
  const double ms = MsSince(start);
  benchmark::DoNotOptimize(r.Vertices.back());
  return ms;
}

// Our figure beside OpenSubdiv's default and full-topology ones, as counters
// ours<Unit>, osd<Unit>, osd_full<Unit> and their ratios ratio<Ratio>, ratio_full<Ratio>.
void Compare(benchmark::State& state, const char* Unit, const char* Ratio, double Ours, double Osd, double OsdFull) {
  const auto set = [&state](const char* Name, const char* Suffix, double Value) {
    std::string key(Name);
    key.append(Suffix);
    state.counters[key] = Value;
  };
  set("ours", Unit, Ours);
  set("osd", Unit, Osd);
  set("osd_full", Unit, OsdFull);
  set("ratio", Ratio, Ours / Osd);
  set("ratio_full", Ratio, Ours / OsdFull);
}

void BM_FirstBuildMin5(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  TChildFigures ours, osd, osdFull;
  for (auto _ : state) {
    ours = Min5([&] { return InChild([&] { return BuildOurs(level); }); });
    osd = Min5([&] { return InChild([&] { return TimedOsdRefine(level, false); }); });
    osdFull = Min5([&] { return InChild([&] { return TimedOsdRefine(level, true); }); });
  }
  Compare(state, "_ms", "", ours.Ms, osd.Ms, osdFull.Ms);
  Compare(state, "_cpu_ms", "_cpu", ours.CpuMs, osd.CpuMs, osdFull.CpuMs);
  state.counters["ours_peak_MB"] = ours.PeakMB;
  state.counters["osd_peak_MB"] = osd.PeakMB;
  state.counters["osd_full_peak_MB"] = osdFull.PeakMB;
  state.counters["peak_ratio"] = ours.PeakMB / osd.PeakMB;
  state.counters["peak_ratio_full"] = ours.PeakMB / osdFull.PeakMB;
}
BENCHMARK(BM_FirstBuildMin5)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The middle of Values (the mean of the two middle ones for an even count).
double Median(std::vector<double> Values) {
  if (Values.empty()) return 0.0;
  std::sort(Values.begin(), Values.end());
  const size_t n = Values.size();
  return n % 2 == 1 ? Values[n / 2] : 0.5 * (Values[n / 2 - 1] + Values[n / 2]);
}

constexpr int kMedianRounds = 21;

// The first build against OpenSubdiv's default refinement, one build in a fresh child
// process on each side per round, the two sides taking turns to go first, over
// kMedianRounds rounds: the median of each side's CPU time, wall time and peak, and the
// median of the rounds' own ratios ("ratio_cpu" is the figure to hold against 1). A
// minimum says what the work takes on an idle core; the median says what a user meets,
// and with the sides interleaved a burst of load falls on both.
void BM_FirstBuildMedian(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<double> oursCpu, osdCpu, oursMs, osdMs, oursPeak, osdPeak, cpuRatio, msRatio;
  for (auto _ : state) {
    for (int round = 0; round < kMedianRounds; ++round) {
      TChildFigures ours, osd;
      const auto runOurs = [&] { ours = InChild([&] { return BuildOurs(level); }); };
      const auto runOsd = [&] { osd = InChild([&] { return TimedOsdRefine(level, false); }); };
      if (round % 2 == 0) {
        runOurs();
        runOsd();
      } else {
        runOsd();
        runOurs();
      }
      oursCpu.push_back(ours.CpuMs);
      osdCpu.push_back(osd.CpuMs);
      oursMs.push_back(ours.Ms);
      osdMs.push_back(osd.Ms);
      oursPeak.push_back(ours.PeakMB);
      osdPeak.push_back(osd.PeakMB);
      cpuRatio.push_back(ours.CpuMs / osd.CpuMs);
      msRatio.push_back(ours.Ms / osd.Ms);
    }
  }
  state.counters["rounds"] = static_cast<double>(cpuRatio.size());
  state.counters["ours_cpu_ms"] = Median(oursCpu);
  state.counters["osd_cpu_ms"] = Median(osdCpu);
  state.counters["ratio_cpu"] = Median(cpuRatio);
  state.counters["ours_ms"] = Median(oursMs);
  state.counters["osd_ms"] = Median(osdMs);
  state.counters["ratio"] = Median(msRatio);
  state.counters["ours_peak_MB"] = Median(oursPeak);
  state.counters["osd_peak_MB"] = Median(osdPeak);
  state.counters["peak_ratio"] = Median(oursPeak) / Median(osdPeak);
}
BENCHMARK(BM_FirstBuildMedian)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);


// The CPU time of the fastest of the runs of the last WarmMin5.
double LastWarmMin5CpuMs = 0.0;

// Times Job kRuns times in this process and gives the fastest, in ms (and its CPU time
// in LastWarmMin5CpuMs).
template <class Run>
double WarmMin5(Run&& Job) {
  double best = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    const double cpu = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    Job();
    const double ms = MsSince(start);
    if (ms < best) LastWarmMin5CpuMs = ThreadCpuMs() - cpu;
    best = std::min(best, ms);
  }
  return best;
}

void BM_WarmBuildMin5(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(level);
  surface->Rebuild();
  double ours = 0, osd = 0, osdFull = 0;
  double oursCpu = 0, osdCpu = 0, osdFullCpu = 0;
  for (auto _ : state) {
    ours = WarmMin5([&] {
      surface->SetBuild(false);
      surface->Rebuild();
    });
    oursCpu = LastWarmMin5CpuMs;
    osd = WarmMin5([&] { benchmark::DoNotOptimize(OsdRefine(level).Vertices.back()); });
    osdCpu = LastWarmMin5CpuMs;
    osdFull = WarmMin5([&] { benchmark::DoNotOptimize(OsdRefine(level, true).Vertices.back()); });
    osdFullCpu = LastWarmMin5CpuMs;
  }
  Compare(state, "_ms", "", ours, osd, osdFull);
  Compare(state, "_cpu_ms", "_cpu", oursCpu, osdCpu, osdFullCpu);
}
BENCHMARK(BM_WarmBuildMin5)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Positions only: what the surface takes to show one moved control point, and all of
// them moved, against its own full build and OpenSubdiv's evaluation of the level's
// points from precomputed stencils (the table made once, outside the time).
void BM_PositionsOnlyMin5(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(level);
  surface->Rebuild();
  const int32_t count = surface->NumberOfControlPoints();
  navo::TNavoSubdivisionControlPoint* middle = surface->GetControlPoint(count / 2);
  const navo::T3DCoordinate home = middle->Coordinate();
  int step = 0;

  TOsdResult refined = OsdRefine(level);
  Far::StencilTableFactory::Options options;
  options.generateIntermediateLevels = false;
  options.factorizeIntermediateLevels = true;
  std::unique_ptr<const Far::StencilTable> stencils(Far::StencilTableFactory::Create(*refined.Refiner, options));
  std::vector<TOsdVertex> control(Net().Points.size());
  for (size_t i = 0; i < control.size(); ++i) control[i] = TOsdVertex{Net().Points[i].X, Net().Points[i].Y, Net().Points[i].Z};
  std::vector<TOsdVertex> limit(static_cast<size_t>(stencils->GetNumStencils()));

  double one = 0, all = 0, full = 0, osdOne = 0, firstAll = 0, oneAfterAll = 0;
  double oneCpu = 0, allCpu = 0, fullCpu = 0, osdOneCpu = 0;
  auto moveAll = [&] { MoveAllPoints(*surface, ++step); };
  auto moveOne = [&] {
    ++step;
    middle->SetCoordinate({home.X, home.Y, home.Z + 0.01f * static_cast<float>(step % 7)});
    surface->Rebuild();
  };
  for (auto _ : state) {
    one = WarmMin5(moveOne);
    oneCpu = LastWarmMin5CpuMs;
    const auto start = std::chrono::steady_clock::now();
    moveAll();
    firstAll = MsSince(start);
    all = WarmMin5(moveAll);
    allCpu = LastWarmMin5CpuMs;
    oneAfterAll = WarmMin5(moveOne);
    full = WarmMin5([&] {
      surface->SetBuild(false);
      surface->Rebuild();
    });
    fullCpu = LastWarmMin5CpuMs;
    osdOne = WarmMin5([&] {
      ++step;
      control[control.size() / 2].Z = 0.01f * static_cast<float>(step % 7);
      stencils->UpdateValues(control.data(), limit.data());
      benchmark::DoNotOptimize(limit.back());
    });
    osdOneCpu = LastWarmMin5CpuMs;
  }
  state.counters["one_moved_ms"] = one;
  state.counters["all_moved_ms"] = all;
  state.counters["first_all_moved_ms"] = firstAll;
  state.counters["one_after_all_ms"] = oneAfterAll;
  state.counters["full_build_ms"] = full;
  state.counters["one_over_full"] = one / full;
  state.counters["all_over_full"] = all / full;
  state.counters["osd_stencils_ms"] = osdOne;
  state.counters["one_over_osd_stencils"] = one / osdOne;
  state.counters["all_over_osd_stencils"] = all / osdOne;
  state.counters["osd_stencils"] = stencils->GetNumStencils();
  state.counters["one_moved_cpu_ms"] = oneCpu;
  state.counters["all_moved_cpu_ms"] = allCpu;
  state.counters["full_build_cpu_ms"] = fullCpu;
  state.counters["osd_stencils_cpu_ms"] = osdOneCpu;
}
BENCHMARK(BM_PositionsOnlyMin5)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peak resident size since the last ResetPeakRss, in MB (VmHWM; the kernel lets a
// process start it again, which getrusage's maximum never does).
double PeakRssMB() {
  double kb = 0.0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
    }
    std::fclose(f);
  }
  return kb / 1024.0;
}

void ResetPeakRss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The CPU time of the whole process (all its threads), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct TStencilFigures {
  double Ms = 1e300, CpuMs = 1e300, TableMB = 1e300, PeakMB = 1e300, UsersMB = 1e300;
};

TStencilFigures StencilsInChild(const std::function<TStencilFigures()>& Job) {
  return FiguresInChild<TStencilFigures>(Job);
}

void KeepLeast(TStencilFigures& Best, const TStencilFigures& F) {
  Best.Ms = std::min(Best.Ms, F.Ms);
  Best.CpuMs = std::min(Best.CpuMs, F.CpuMs);
  Best.TableMB = std::min(Best.TableMB, F.TableMB);
  Best.PeakMB = std::min(Best.PeakMB, F.PeakMB);
  Best.UsersMB = std::min(Best.UsersMB, F.UsersMB);
}

// Making the stencils of a level, in fresh child processes, the least of 5 runs each:
// ours (the first move of every control point after a build, which makes them, less a
// second such move, which only applies them) against OpenSubdiv's StencilTableFactory
// on a refiner made beforehand (the options of BM_PositionsOnlyMin5). "_cpu_ms" is the
// CPU time of all threads, "_table_MB" what the finished table holds (ours without and
// "ours_users_MB" the refined points of each control point, made on the first move of a
// few points after), "_peak_MB" how far the making raised the resident size. The runs
// alternate between the two.
void BM_StencilBuildMin5(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  TStencilFigures ours, osd;
  auto oursOnce = [level] {
    auto surface = OurSurface();
    surface->SetDesiredSubdivisionLevel(level);
    surface->Rebuild();
    const int32_t count = surface->NumberOfControlPoints();
    int step = 0;
    auto moveAll = [&] { MoveAllPoints(*surface, ++step); };
    TStencilFigures f;
    ResetPeakRss();
    const double base = RssMB();
    const double cpu = ProcessCpuMs();
    auto start = std::chrono::steady_clock::now();
    moveAll();
    const double first = MsSince(start);
    const double firstCpu = ProcessCpuMs() - cpu;
    f.PeakMB = PeakRssMB() - base;
    double apply = 1e300, applyCpu = 1e300;
    for (int i = 0; i < 3; ++i) {
      const double c0 = ProcessCpuMs();
      start = std::chrono::steady_clock::now();
      moveAll();
      apply = std::min(apply, MsSince(start));
      applyCpu = std::min(applyCpu, ProcessCpuMs() - c0);
    }
    f.Ms = first - apply;
    f.CpuMs = firstCpu - applyCpu;
    f.TableMB = static_cast<double>(surface->StencilSumBytes()) / 1048576.0;
    // One point moved: the users of each control point are made.
    navo::TNavoSubdivisionControlPoint* p = surface->GetControlPoint(count / 2);
    const navo::T3DCoordinate c = p->Coordinate();
    p->SetCoordinate({c.X, c.Y, c.Z + 0.01f});
    surface->Rebuild();
    f.UsersMB = static_cast<double>(surface->StencilUserBytes()) / 1048576.0;
    return f;
  };
  auto osdOnce = [level] {
    TOsdResult refined = OsdRefine(level);
    Far::StencilTableFactory::Options options;
    options.generateIntermediateLevels = false;
    options.factorizeIntermediateLevels = true;
    TStencilFigures f;
    ResetPeakRss();
    const double base = RssMB();
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<const Far::StencilTable> table(Far::StencilTableFactory::Create(*refined.Refiner, options));
    f.Ms = MsSince(start);
    f.CpuMs = ProcessCpuMs() - cpu;
    f.PeakMB = PeakRssMB() - base;
    const auto bytes = [](const auto& V) { return static_cast<double>(V.capacity() * sizeof(V[0])); };
    f.TableMB = (bytes(table->GetSizes()) + bytes(table->GetOffsets()) + bytes(table->GetControlIndices()) +
                 bytes(table->GetWeights())) /
                1048576.0;
    return f;
  };
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      KeepLeast(ours, StencilsInChild(oursOnce));
      KeepLeast(osd, StencilsInChild(osdOnce));
    }
  }
  state.counters["ours_ms"] = ours.Ms;
  state.counters["osd_ms"] = osd.Ms;
  state.counters["ratio"] = ours.Ms / osd.Ms;
  state.counters["ours_cpu_ms"] = ours.CpuMs;
  state.counters["osd_cpu_ms"] = osd.CpuMs;
  state.counters["ratio_cpu"] = ours.CpuMs / osd.CpuMs;
  state.counters["ours_table_MB"] = ours.TableMB;
  state.counters["ours_users_MB"] = ours.UsersMB;
  state.counters["osd_table_MB"] = osd.TableMB;
  state.counters["table_ratio"] = ours.TableMB / osd.TableMB;
  state.counters["ours_peak_MB"] = ours.PeakMB;
  state.counters["osd_peak_MB"] = osd.PeakMB;
  state.counters["peak_ratio"] = ours.PeakMB / osd.PeakMB;
}
BENCHMARK(BM_StencilBuildMin5)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A net of 10^6 quadrilaterals (a wavy sheet of 1000 × 1000) at level 1 (on the limit):
// its build, two moves of every control point (one level is replayed, not placed from
// stencils) and two moves of one, with the peak resident size of each step beyond what the
// process held before it and the memory the stencils keep. Run alone for the peaks:
// --benchmark_filter=BM_MillionFaceNet.
void BM_MillionFaceNet(benchmark::State& state) {
  constexpr int kSide = 1000;
  for (auto _ : state) {
    auto surface = std::make_unique<navo::TNavoSubdivisionSurface>();
    std::vector<navo::TNavoSubdivisionControlPoint*> points;
    points.reserve(static_cast<size_t>(kSide + 1) * (kSide + 1));
    for (int j = 0; j <= kSide; ++j) {
      for (int i = 0; i <= kSide; ++i) {
        points.push_back(surface->AddControlPoint());
        points.back()->SetCoordinateDirect({static_cast<float>(i), static_cast<float>(j),
                                            static_cast<float>(0.2 * std::sin(0.05 * i) * std::cos(0.03 * j))});
      }
    }
    for (int j = 0; j < kSide; ++j) {
      for (int i = 0; i < kSide; ++i) {
        const int a = j * (kSide + 1) + i;
        surface->AddControlFace({points[a], points[a + 1], points[a + kSide + 2], points[a + kSide + 1]}, true, nullptr);
      }
    }
    surface->SetSubdivisionMode(navo::fmCatmullClark);
    surface->SetDesiredSubdivisionLevel(1);
    const auto step = [&](const char* Name, const std::function<void()>& Job) {
      ResetPeakRss();
      const double base = RssMB();
      const auto start = std::chrono::steady_clock::now();
      Job();
      state.counters[std::string(Name) + "_ms"] = MsSince(start);
      state.counters[std::string(Name) + "_peak_MB"] = PeakRssMB() - base;
    };
    step("build", [&] { surface->Rebuild(); });
    int moves = 0;
    const auto moveAll = [&] {
      ++moves;
      for (navo::TNavoSubdivisionControlPoint* p : points) {
        const navo::T3DCoordinate c = p->Coordinate();
        p->SetCoordinate({c.X, c.Y, c.Z + (moves % 2 == 0 ? 0.001f : -0.001f)});
      }
      surface->Rebuild();
    };
    step("first_all_moved", moveAll);
    step("all_moved", moveAll);
    const auto moveOne = [&] {
      navo::TNavoSubdivisionControlPoint* p = points[points.size() / 2];
      const navo::T3DCoordinate c = p->Coordinate();
      p->SetCoordinate({c.X, c.Y, c.Z + 0.01f});
      surface->Rebuild();
    };
    // The first move of one point makes the working sets of such moves.
    step("first_one_moved", moveOne);
    step("one_moved", moveOne);
    state.counters["stencil_MB"] = static_cast<double>(surface->StencilSumBytes()) / 1048576.0;
    state.counters["stencil_users_MB"] = static_cast<double>(surface->StencilUserBytes()) / 1048576.0;
    state.counters["rss_MB"] = RssMB();
    state.counters["refined_points"] = surface->NumberOfPoints();
  }
}
BENCHMARK(BM_MillionFaceNet)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SubdivisionRebuild(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(level);
  for (auto _ : state) {
    surface->SetBuild(false);
    surface->Rebuild();
    benchmark::DoNotOptimize(surface->NumberOfFaces());
  }
  const double ourMaxRss = MaxRssMB();
  surface->SetBuild(false);
  const double before = HeapMB();
  // OpenSubdiv's time for the same job, in this run.
  const int runs = static_cast<int>(std::max<int64_t>(1, state.iterations()));
  double osdHeap = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    TOsdResult r = OsdRefine(level);
    benchmark::DoNotOptimize(r.Vertices.back());
    if (i == 0) osdHeap = HeapMB() - before;
  }
  const double osdMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
  // Our time per iteration, measured the same way.
  const auto ourStart = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    surface->SetBuild(false);
    surface->Rebuild();
  }
  const double ourMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ourStart).count() / runs;
  state.counters["faces"] = surface->NumberOfFaces();
  state.counters["osd_ms"] = osdMs;
  state.counters["ours_ms"] = ourMs;
  state.counters["ratio"] = ourMs / osdMs;
  state.counters["osd_heap_MB"] = osdHeap;
  state.counters["maxrss_MB"] = MaxRssMB();
  state.counters["ours_maxrss_MB"] = ourMaxRss;
}
BENCHMARK(BM_SubdivisionRebuild)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenSubdivRefine(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TOsdResult r = OsdRefine(level);
    benchmark::DoNotOptimize(r.Vertices.back());
  }
  state.counters["maxrss_MB"] = MaxRssMB();
}
BENCHMARK(BM_OpenSubdivRefine)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// The positions path repeated, for profiling it on its own: one control point moved
// (argument 1) or all of them (argument 0), and the surface rebuilt.
void BM_PositionsMoved(benchmark::State& state) {
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(3);
  surface->Rebuild();
  const int32_t count = surface->NumberOfControlPoints();
  const bool one = state.range(0) == 1;
  int step = 0;
  for (auto _ : state) {
    ++step;
    const float dz = step % 2 == 0 ? 0.001f : -0.001f;
    for (int32_t i = one ? count / 2 : 0; i < (one ? count / 2 + 1 : count); ++i) {
      navo::TNavoSubdivisionControlPoint* p = surface->GetControlPoint(i);
      const navo::T3DCoordinate c = p->Coordinate();
      p->SetCoordinate({c.X, c.Y, c.Z + dz});
    }
    surface->Rebuild();
  }
}
BENCHMARK(BM_PositionsMoved)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
