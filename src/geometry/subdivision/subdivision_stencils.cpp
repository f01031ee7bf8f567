#include "geometry/subdivision/subdivision_stencils.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <system_error>

#include "foundation/worker_pool.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "platform/system_services.h"

namespace navo {

TPositionStencils::TPositionStencils() = default;
TPositionStencils::~TPositionStencils() = default;

void TPositionStencils::Clear() {
  Runs.clear();
  Runs.shrink_to_fit();
  PointCount = 0;
  std::vector<int32_t>().swap(UsersFirst);
  std::vector<int32_t>().swap(Users);
  Made = false;
}

size_t TPositionStencils::SumBytes() const {
  size_t bytes = Runs.capacity() * sizeof(TStencilRun);
  for (const TStencilRun& run : Runs) {
    bytes += (run.First.capacity() + run.WeightFirst.capacity() + run.Index.capacity() + run.ShapeFirst.capacity() +
              run.ShapeWeightFirst.capacity() + run.ShapePlaceFirst.capacity() + run.ShapeBundleFirst.capacity() +
              run.BundleBase.capacity() + run.AloneBase.capacity()) *
                 sizeof(int32_t) +
             (run.ShortIndex.capacity() + run.Offset.capacity() + run.PlacedPoint.capacity() + run.Place.capacity()) *
                 sizeof(uint16_t) +
             run.Weight.capacity() * sizeof(float);
  }
  return bytes;
}

size_t TPositionStencils::UserBytes() const { return (UsersFirst.capacity() + Users.capacity()) * sizeof(int32_t); }

namespace {

// The stencils' threads, started on first use; null where there is one run of work or
// no thread can start (the calling thread then does it all). As many as the processors
// the process may run on: a process kept to two of them gains nothing from more.
TNavoWorkerPool* WorkersFor(TPositionStencils& Stencils, size_t Runs) {
  if (Runs <= 1) return nullptr;
  const unsigned wanted = Stencils.ThreadsWanted != 0 ? Stencils.ThreadsWanted
                                                       : static_cast<unsigned>(UsableProcessorCount());
  if (wanted <= 1) return nullptr;
  if (Stencils.Workers != nullptr && Stencils.Workers->Workers() != wanted) Stencils.Workers.reset();
  if (Stencils.Workers == nullptr) {
    try {
      Stencils.Workers = std::make_unique<TNavoWorkerPool>(wanted);
    } catch (const std::system_error&) {
      return nullptr;
    }
  }
  return Stencils.Workers.get();
}

// Rows of weights over the control points for one run of the points of a level before
// the last, kept in double: their errors would otherwise add up from level to level.
struct TRows {
  std::vector<int32_t> First{0};
  std::vector<int32_t> Index;
  std::vector<double> Weight;
};

// The rows of every point of a level, run by run; the control net's own rows are the
// points themselves, each with weight 1, and are not written out.
struct TLevelRows {
  bool Identity = true;
  std::vector<TRows> Runs;
};

// Weights added up by number: a dense table of where each number stands in the list,
// so that adding to a number already met costs no search. Numbers are listed in the
// order they were first added, so a sum is the same whichever thread makes it.
class TWeightSum {
 public:
  void Add(int32_t N, double W) {
    if (static_cast<size_t>(N) >= FSlot.size()) FSlot.resize(static_cast<size_t>(N) + 1, -1);
    int32_t& slot = FSlot[N];
    if (slot < 0) {
      slot = static_cast<int32_t>(FTerms.size());
      FTerms.emplace_back(N, W);
      return;
    }
    FTerms[slot].second += W;
  }
  std::vector<std::pair<int32_t, double>>& Terms() { return FTerms; }
  // Forgets the sum, keeping the room.
  void Restart() {
    for (const auto& term : FTerms) FSlot[term.first] = -1;
    FTerms.clear();
  }

 private:
  std::vector<int32_t> FSlot;
  std::vector<std::pair<int32_t, double>> FTerms;
};

// One step of the FNV-1a hash over 32-bit values, from kHashStart.
constexpr uint64_t kHashStart = 1469598103934665603ULL;
inline uint64_t HashStep(uint64_t Hash, uint32_t Value) { return (Hash ^ Value) * 1099511628211ULL; }

// The weights of the rows of one run met so far, by their bits: in a regular part of a
// net many points have the same weights over their control points, and a row whose
// weights were met before uses them where they are. A pass then reads a few numbers per
// point less, and the weights it reads over and again stay in the cache.
class TWeightPatterns {
 public:
  void Begin() { FAt.clear(); }
  // Where the weights of a row, just written from Start to the end of Weights, stand:
  // where an earlier row of the run has the same bits, they are taken back and that
  // row's are used.
  int32_t Share(std::vector<float>& Weights, size_t Start) {
    const size_t n = Weights.size() - Start;
    uint64_t hash = kHashStart ^ n;
    for (size_t k = Start; k < Weights.size(); ++k) {
      uint32_t bits;
      std::memcpy(&bits, &Weights[k], sizeof bits);
      hash = HashStep(hash, bits);
    }
    const auto [it, added] = FAt.try_emplace(hash, static_cast<int32_t>(Start), static_cast<int32_t>(n));
    if (added) return static_cast<int32_t>(Start);
    const auto [at, count] = it->second;
    if (static_cast<size_t>(count) != n ||
        std::memcmp(Weights.data() + at, Weights.data() + Start, n * sizeof(float)) != 0) {
      return static_cast<int32_t>(Start);
    }
    Weights.resize(Start);
    return at;
  }

 private:
  std::unordered_map<uint64_t, std::pair<int32_t, int32_t>> FAt;
};

// Where a row goes: a run of rows in double for a level before the last, or a run of the
// stencils themselves.
inline void PushEntry(TRows& Out, int32_t C, double W) {
  Out.Index.push_back(C);
  Out.Weight.push_back(W);
}
inline void EndEntries(TRows& Out, TWeightPatterns&) { Out.First.push_back(static_cast<int32_t>(Out.Index.size())); }
inline void PushEntry(TStencilRun& Out, int32_t C, double W) {
  Out.Index.push_back(C);
  Out.Weight.push_back(static_cast<float>(W));
}
inline void EndEntries(TStencilRun& Out, TWeightPatterns& Patterns) {
  const size_t start = Out.Weight.size() - (Out.Index.size() - static_cast<size_t>(Out.First.back()));
  Out.WeightFirst.push_back(Patterns.Share(Out.Weight, start));
  Out.First.push_back(static_cast<int32_t>(Out.Index.size()));
}

inline void ReserveWeightFirst(TRows&, size_t) {}
inline void ReserveWeightFirst(TStencilRun& Out, size_t Points) { Out.WeightFirst.reserve(Points); }

// The places of Out's points in a pass: shape by shape, each shape's points in order of
// their first control point (Base), and among them first those that come in bundles:
// kStencilBundle points whose first control points follow each other in number, so that
// one read of a coordinate serves all of them.
void PlaceByShape(TStencilRun& Out, const std::vector<int32_t>& Base, const std::vector<uint16_t>& Shape) {
  const size_t shapes = Out.ShapeWeightFirst.size();
  const size_t points = Shape.size();
  Out.ShapePlaceFirst.assign(shapes + 1, 0);
  for (const uint16_t s : Shape) ++Out.ShapePlaceFirst[s + 1];
  for (size_t s = 0; s < shapes; ++s) Out.ShapePlaceFirst[s + 1] += Out.ShapePlaceFirst[s];
  std::vector<uint16_t> order(points);
  std::vector<int32_t> next(Out.ShapePlaceFirst.begin(), Out.ShapePlaceFirst.end() - 1);
  for (size_t i = 0; i < points; ++i) order[static_cast<size_t>(next[Shape[i]]++)] = static_cast<uint16_t>(i);
  Out.ShapeBundleFirst.assign(shapes + 1, 0);
  Out.BundleBase.clear();
  Out.AloneBase.clear();
  std::vector<uint16_t> alone;
  for (size_t s = 0; s < shapes; ++s) {
    uint16_t* first = order.data() + Out.ShapePlaceFirst[s];
    uint16_t* end = order.data() + Out.ShapePlaceFirst[s + 1];
    std::stable_sort(first, end, [&Base](uint16_t A, uint16_t B) { return Base[A] < Base[B]; });
    uint16_t* bundled = first;
    alone.clear();
    for (uint16_t* at = first; at < end;) {
      int32_t following = 1;
      while (following < kStencilBundle && at + following < end && Base[at[following]] == Base[at[0]] + following) {
        ++following;
      }
      if (following == kStencilBundle) {
        // Bundles move forward over points already looked at, so none is overwritten.
        Out.BundleBase.push_back(Base[at[0]]);
        std::copy(at, at + kStencilBundle, bundled);
        bundled += kStencilBundle;
        at += kStencilBundle;
      } else {
        alone.push_back(*at++);
      }
    }
    for (const uint16_t i : alone) Out.AloneBase.push_back(Base[i]);
    std::copy(alone.begin(), alone.end(), bundled);
    Out.ShapeBundleFirst[s + 1] = static_cast<int32_t>(Out.BundleBase.size());
  }
  Out.Place.resize(points);
  for (size_t j = 0; j < points; ++j) Out.Place[order[j]] = static_cast<uint16_t>(j);
  Out.PlacedPoint = std::move(order);
  Out.BundleBase.shrink_to_fit();
  Out.AloneBase.shrink_to_fit();
}

// Out's rows as shapes (see TStencilRun), where those take less room than the rows with
// numbers of NumberBytes each; false, with Out as it was, where they do not.
bool TakeShapes(TStencilRun& Out, size_t NumberBytes) {
  const auto points = static_cast<int32_t>(Out.First.size()) - 1;
  if (points <= 0) return false;
  std::vector<int32_t> base(static_cast<size_t>(points));
  std::vector<uint16_t> shape(static_cast<size_t>(points));
  std::vector<int32_t> shapeFirst{0}, shapeWeightFirst;
  std::vector<uint16_t> offset;
  std::unordered_map<uint64_t, int32_t> shapeOf;
  const size_t rowBytes = (2 * static_cast<size_t>(points) + 1) * sizeof(int32_t) + Out.Index.size() * NumberBytes;
  for (int32_t i = 0; i < points; ++i) {
    const int32_t* at = Out.Index.data() + Out.First[i];
    const int32_t n = Out.First[i + 1] - Out.First[i];
    const int32_t first = n > 0 ? at[0] : 0;
    uint64_t hash = HashStep(HashStep(kHashStart, static_cast<uint32_t>(n)), static_cast<uint32_t>(Out.WeightFirst[i]));
    for (int32_t k = 0; k < n; ++k) hash = HashStep(hash, static_cast<uint32_t>(at[k] - first));
    auto same = [&](int32_t S) {
      const int32_t f = shapeFirst[S];
      if (shapeWeightFirst[S] != Out.WeightFirst[i] || shapeFirst[S + 1] - f != n) return false;
      for (int32_t k = 0; k < n; ++k) {
        if (offset[f + k] != at[k] - first) return false;
      }
      return true;
    };
    const auto found = shapeOf.find(hash);
    int32_t s = found != shapeOf.end() && same(found->second) ? found->second : -1;
    if (s < 0) {
      s = static_cast<int32_t>(shapeWeightFirst.size());
      if (s > UINT16_MAX) return false;
      if (found == shapeOf.end()) shapeOf.emplace(hash, s);
      shapeWeightFirst.push_back(Out.WeightFirst[i]);
      // The numbers are in order, so the last is the farthest from the first.
      if (n > 0 && at[n - 1] - first > UINT16_MAX) return false;
      for (int32_t k = 0; k < n; ++k) offset.push_back(static_cast<uint16_t>(at[k] - first));
      shapeFirst.push_back(static_cast<int32_t>(offset.size()));
      // Per point at most its first control point and its place in a pass, both ways.
      const size_t shapeBytes = static_cast<size_t>(points) * (sizeof(int32_t) + 2 * sizeof(uint16_t)) +
                                (shapeFirst.size() + shapeWeightFirst.size()) * sizeof(int32_t) +
                                offset.size() * sizeof(uint16_t);
      if (shapeBytes >= rowBytes) return false;
    }
    base[i] = first;
    shape[i] = static_cast<uint16_t>(s);
  }
  Out.ShapeFirst = std::move(shapeFirst);
  Out.ShapeWeightFirst = std::move(shapeWeightFirst);
  Out.Offset = std::move(offset);
  PlaceByShape(Out, base, shape);
  for (auto* table : {&Out.First, &Out.Index, &Out.WeightFirst}) std::vector<int32_t>().swap(*table);
  return true;
}

// A run once all its rows are in: a run of the stencils takes shapes where they are
// smaller, else its numbers in two bytes where there are few enough control points
// (ShortIndex), and gives back the room it grew into and does not fill, since it is kept.
inline void EndRun(TRows&, bool) {}
inline void EndRun(TStencilRun& Out, bool ShortIndex) {
  if (TakeShapes(Out, ShortIndex ? sizeof(uint16_t) : sizeof(int32_t))) {
    Out.Weight.shrink_to_fit();
    return;
  }
  if (ShortIndex) {
    Out.ShortIndex.assign(Out.Index.begin(), Out.Index.end());
    std::vector<int32_t>().swap(Out.Index);
  } else {
    Out.Index.shrink_to_fit();
  }
  Out.Weight.shrink_to_fit();
  Out.First.shrink_to_fit();
}

// Adds up weighted rows of the level before into one row of the next.
class TRowSum {
 public:
  void Add(const TLevelRows& Rows, int32_t Row, double W) {
    if (Rows.Identity) {
      FSum.Add(Row, W);
      return;
    }
    const TRows& run = Rows.Runs[static_cast<size_t>(Row >> kStencilRunShift)];
    const int32_t r = Row & (kStencilRun - 1);
    const int32_t* index = run.Index.data();
    const double* weight = run.Weight.data();
    for (int32_t k = run.First[r]; k < run.First[r + 1]; ++k) FSum.Add(index[k], W * weight[k]);
  }

  // The row made so far appended to Out (control points in order, zero weights left
  // out); the sum starts again.
  template <class Out>
  void EndRow(Out& O, TWeightPatterns& Patterns) {
    auto& terms = FSum.Terms();
    std::sort(terms.begin(), terms.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (const auto& [c, w] : terms) {
      if (w != 0.0) PushEntry(O, c, w);
    }
    EndEntries(O, Patterns);
    FSum.Restart();
  }

 private:
  TWeightSum FSum;
};

// The weights a rule of point P of Mesh gives the points it reads (P, the corners of
// its faces, the far ends of its edges): the rule is applied to unit positions, three
// points at a time, one in each of X, Y and Z, all others at zero. For the rules that
// are not plain sums of shares: crease lines, corners, the limit.
class TRuleProbe {
 public:
  explicit TRuleProbe(const TFlatMesh& Mesh) : FMesh(Mesh), FUnit(static_cast<size_t>(Mesh.PointCount())) {}

  template <class Rule>
  void Weigh(int32_t P, Rule&& Apply, TWeightSum& Terms) {
    FRead.clear();
    auto read = [this](int32_t Q) {
      if (std::find(FRead.begin(), FRead.end(), Q) == FRead.end()) FRead.push_back(Q);
    };
    read(P);
    for (const int32_t f : FMesh.PointFacesOf(P)) {
      for (const int32_t q : FMesh.FaceCorners(f)) read(q);
    }
    for (const int32_t e : FMesh.PointEdgesOf(P)) read(FMesh.Edges[e].Start == P ? FMesh.Edges[e].End : FMesh.Edges[e].Start);
    const TFlatMeshForm form{FMesh, FUnit.data()};
    for (size_t k = 0; k < FRead.size(); k += 3) {
      const size_t n = std::min<size_t>(3, FRead.size() - k);
      for (size_t j = 0; j < n; ++j) {
        T3DCoordinate unit{};
        (j == 0 ? unit.X : j == 1 ? unit.Y : unit.Z) = 1.0f;
        FUnit[FRead[k + j]] = unit;
      }
      const T3DCoordinate r = Apply(form, P);
      const float w[3] = {r.X, r.Y, r.Z};
      for (size_t j = 0; j < n; ++j) {
        if (w[j] != 0.0f) Terms.Add(FRead[k + j], w[j]);
        FUnit[FRead[k + j]] = T3DCoordinate{};
      }
    }
  }

 private:
  const TFlatMesh& FMesh;
  std::vector<T3DCoordinate> FUnit;
  std::vector<int32_t> FRead;
};

// The smooth rule of point P of Mesh, which takes the sums of its faces' shares (Rule is
// the number of its faces that are triangles), as weights of the points it reads: the
// factors SmoothedFromShares applies, worked out instead of probed.
void SmoothTerms(const TFlatMesh& Mesh, int32_t P, int32_t Rule, TWeightSum& Terms) {
  const auto faces = Mesh.PointFacesOf(P);
  const auto n = static_cast<int32_t>(faces.size());
  double scale = 0.0, own = 0.0;
  if (Rule == 0 && n == 4) {
    scale = 1.0 / kFourQuadWeight;
  } else {
    const double shift = kTriangleFaceWeight * 0.125 * Rule;
    const double weight = kTriangleFaceWeight * Rule + kQuadFaceWeight * (n - Rule);
    const double factor = SmoothingFactor(n, Rule);
    scale = factor / weight;
    own = (factor == 1.0 ? 0.0 : 1.0 - factor) - factor * shift / weight;
  }
  if (own != 0.0) Terms.Add(P, own);
  for (const int32_t f : faces) {
    const auto corners = Mesh.FaceCorners(f);
    const double share = FaceShareWeight(corners.size()) * scale;
    for (const int32_t q : corners) Terms.Add(q, share);
  }
}

// What each thread keeps while it works out rows: its sums and its unit positions.
struct TRowWorker {
  TRowSum Sum;
  TWeightPatterns Patterns;
  TWeightSum Rule;    // the rule's weights over the points of the level worked out
  TWeightSum Placed;  // the same over the points of the level before
  std::unique_ptr<TRuleProbe> Probe;
};

// Runs Work(Point, Worker) for the points of a level, run by run, on the stencils'
// threads where there are several runs; Work leaves the point's weights over the points
// of the level before in the worker's Placed, and their rows, Before, are added up into
// the run's row of the point. Each run goes to Out[run].
template <class Run, class PointWork>
void RowsInRuns(int32_t Count, const TLevelRows& Before, TPositionStencils& Stencils, bool ShortIndex,
                std::vector<Run>& Out, PointWork&& Work) {
  const size_t runs = static_cast<size_t>((Count + kStencilRun - 1) / kStencilRun);
  Out.clear();
  Out.resize(runs);
  TNavoWorkerPool* pool = WorkersFor(Stencils, runs);
  std::vector<TRowWorker> workers(pool != nullptr ? pool->Workers() : 1);
  auto one = [&](size_t R, unsigned Worker) {
    const int32_t begin = static_cast<int32_t>(R) * kStencilRun;
    const int32_t end = std::min(Count, begin + kStencilRun);
    TRowWorker& w = workers[Worker];
    Run& out = Out[R];
    // Room for the common rows (a point of a regular net reads at most 16 control
    // points), so that a run seldom moves its rows.
    const auto points = static_cast<size_t>(end - begin);
    out.First.reserve(points + 1);
    ReserveWeightFirst(out, points);
    w.Patterns.Begin();
    out.Index.reserve(16 * points);
    out.Weight.reserve(16 * points);
    for (int32_t p = begin; p < end; ++p) {
      Work(p, w);
      for (const auto& [q, weight] : w.Placed.Terms()) w.Sum.Add(Before, q, weight);
      w.Placed.Restart();
      w.Sum.EndRow(out, w.Patterns);
    }
    EndRun(out, ShortIndex);
  };
  if (pool != nullptr) {
    pool->Start(runs, one);
    pool->Wait();
  } else {
    for (size_t r = 0; r < runs; ++r) one(r, 0);
  }
}

// The weights of new point Q of step Source -> Target before smoothing, times W, over the
// points of Source: an old point keeps its number, an edge point is the mean of the
// edge's ends, a face point that of the face's corners.
class TPlacedPoints {
 public:
  TPlacedPoints(const TFlatMesh& Source, const TNewPointNumbers& Numbers, int32_t TargetCount)
      : FSource(Source), FOldCount(Source.PointCount()), FOrigin(static_cast<size_t>(TargetCount), 0) {
    for (int32_t e = 0; e < Source.EdgeCount(); ++e) FOrigin[Numbers.EdgePoints[e]] = e;
    for (int32_t f = 0; f < Source.FaceCount(); ++f) {
      if (Numbers.FacePoints[f] >= 0) FOrigin[Numbers.FacePoints[f]] = -2 - f;
    }
  }
  void Add(int32_t Q, double W, TWeightSum& Terms) const {
    if (Q < FOldCount) {
      Terms.Add(Q, W);
    } else if (const int32_t origin = FOrigin[Q]; origin >= 0) {
      const TFlatEdge& edge = FSource.Edges[origin];
      Terms.Add(edge.Start, 0.5 * W);
      Terms.Add(edge.End, 0.5 * W);
    } else {
      const auto corners = FSource.FaceCorners(-2 - origin);
      const double share = W / static_cast<double>(corners.size());
      for (const int32_t c : corners) Terms.Add(c, share);
    }
  }

 private:
  const TFlatMesh& FSource;
  const int32_t FOldCount;
  // Per new point beyond the old ones: its edge's number, or -2 - its face's.
  std::vector<int32_t> FOrigin;
};

// The rows of step Source -> Target (Numbers numbering Target's points), smoothed unless
// CalculationMesh, from the rows of Source, into Out.
template <class Run>
void StepRows(const TFlatMesh& Source, const TNewPointNumbers& Numbers, TFlatMesh& Target, bool CalculationMesh,
              const TLevelRows& Before, TPositionStencils& Stencils, bool ShortIndex, std::vector<Run>& Out) {
  const TPlacedPoints placed(Source, Numbers, Target.PointCount());
  if (CalculationMesh) {
    RowsInRuns(Target.PointCount(), Before, Stencils, ShortIndex, Out,
               [&](int32_t P, TRowWorker& W) { placed.Add(P, 1.0, W.Placed); });
    return;
  }
  auto ownRule = [](const TFlatMeshForm& Form, int32_t P) { return PointAveraging(Form, P); };
  RowsInRuns(Target.PointCount(), Before, Stencils, ShortIndex, Out, [&](int32_t P, TRowWorker& W) {
    const int32_t rule = Target.SmoothRule[P];
    if (rule == TFlatMesh::kOwnRule) {
      if (W.Probe == nullptr) W.Probe = std::make_unique<TRuleProbe>(Target);
      W.Probe->Weigh(P, ownRule, W.Rule);
    } else {
      SmoothTerms(Target, P, rule, W.Rule);
    }
    for (const auto& [q, weight] : W.Rule.Terms()) placed.Add(q, weight, W.Placed);
    W.Rule.Restart();
  });
}

// The rows of the limit of every point of Mesh, from the rows of its points, into Out.
void LimitRows(const TFlatMesh& Mesh, const TLevelRows& Before, TPositionStencils& Stencils, bool ShortIndex,
               std::vector<TStencilRun>& Out) {
  auto limitRule = [](const TFlatMeshForm& Form, int32_t P) { return LimitPosition(Form, P); };
  RowsInRuns(Mesh.PointCount(), Before, Stencils, ShortIndex, Out, [&](int32_t P, TRowWorker& W) {
    if (W.Probe == nullptr) W.Probe = std::make_unique<TRuleProbe>(Mesh);
    W.Probe->Weigh(P, limitRule, W.Placed);
  });
}

}  // namespace

void MakePositionStencils(const TPositionsPath& Path, bool CalculationMesh, bool Limit,
                          TPositionStencils& Stencils) {
  Stencils.Clear();
  const TFlatMesh& net = Path.Levels[0];
  const bool shortIndex = net.PointCount() <= 65536;
  const bool limit = Limit && !CalculationMesh;
  TLevelRows rows, next;
  const int32_t last = Path.LevelCount - 1;
  for (int32_t l = 0; l <= last; ++l) {
    // The tables of a level are not changed by working out its weights, only its rules
    // found where a calculation mesh never needed them.
    TFlatMesh& target = const_cast<TFlatMesh&>(l < last ? Path.Levels[l + 1] : Path.Last);
    if (l == last && !limit) {
      // The last level's rows are the stencils: written in their own form at once.
      StepRows(Path.Levels[l], Path.Numbers[l], target, CalculationMesh, rows, Stencils, shortIndex, Stencils.Runs);
      break;
    }
    StepRows(Path.Levels[l], Path.Numbers[l], target, CalculationMesh, rows, Stencils, false, next.Runs);
    next.Identity = false;
    std::swap(rows, next);
    next = TLevelRows{};
  }
  if (limit) LimitRows(Path.Last, rows, Stencils, shortIndex, Stencils.Runs);
  Stencils.PointCount = Path.Last.PointCount();
  Stencils.Calculation = CalculationMesh;
  Stencils.Limit = Limit;
  Stencils.Made = true;
}

void RunOnStencilThreads(TPositionStencils& Stencils, size_t Runs, const std::function<void(size_t, unsigned)>& Work) {
  TNavoWorkerPool* pool = WorkersFor(Stencils, Runs);
  if (pool == nullptr) {
    for (size_t r = 0; r < Runs; ++r) Work(r, 0);
    return;
  }
  pool->Start(Runs, Work);
  pool->Wait();
}

}  // namespace navo
