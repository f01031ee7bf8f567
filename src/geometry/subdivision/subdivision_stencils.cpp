#include "geometry/subdivision/subdivision_stencils.h"

#include <algorithm>
#include <array>
#include <system_error>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundation/worker_pool.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_positions.h"

namespace navo {

TPositionStencils::TPositionStencils() = default;
TPositionStencils::~TPositionStencils() = default;

void TPositionStencils::Clear() {
  First.clear();
  Index.clear();
  ShortIndex.clear();
  Weight.clear();
  UsersFirst.clear();
  Users.clear();
  Made = false;
}

int64_t& FewestPointsForStencils() {
  static int64_t fewest = 100000;
  return fewest;
}

namespace {

// The stencils' threads, started on first use; null where there is one run of work or
// no thread can start (the calling thread then does it all).
TNavoWorkerPool* WorkersFor(TPositionStencils& Stencils, size_t Runs) {
  if (Runs <= 1) return nullptr;
  if (Stencils.Workers == nullptr) {
    try {
      Stencils.Workers = std::make_unique<TNavoWorkerPool>(ParallelWorkers(Runs, 0));
    } catch (const std::system_error&) {
      return nullptr;
    }
  }
  return Stencils.Workers.get();
}

// Rows of weights over the control points, one per point of a level.
struct TRows {
  std::vector<int32_t> First{0};
  std::vector<int32_t> Index;
  std::vector<double> Weight;
};

// Adds up weighted rows of the level before into one row of the next.
class TRowSum {
 public:
  explicit TRowSum(int32_t ControlCount) : FSum(static_cast<size_t>(ControlCount), 0.0), FMet(FSum.size(), 0) {}

  void Add(const TRows& Rows, int32_t Row, double W) {
    for (int32_t k = Rows.First[Row]; k < Rows.First[Row + 1]; ++k) {
      const int32_t c = Rows.Index[k];
      if (FMet[c] == 0) {
        FMet[c] = 1;
        FTouched.push_back(c);
      }
      FSum[c] += W * Rows.Weight[k];
    }
  }

  // The row made so far appended to Out (control points in order, zero weights left
  // out); the sum starts again.
  void EndRow(TRows& Out) {
    std::sort(FTouched.begin(), FTouched.end());
    for (const int32_t c : FTouched) {
      if (FSum[c] != 0.0) {
        Out.Index.push_back(c);
        Out.Weight.push_back(FSum[c]);
      }
      FSum[c] = 0.0;
      FMet[c] = 0;
    }
    FTouched.clear();
    Out.First.push_back(static_cast<int32_t>(Out.Index.size()));
  }

 private:
  std::vector<double> FSum;
  std::vector<char> FMet;
  std::vector<int32_t> FTouched;
};

// The weights a rule of point P of Mesh gives the points it reads (P, the corners of
// its faces, the far ends of its edges): the rule is applied to unit positions, three
// points at a time, one in each of X, Y and Z, all others at zero.
class TRuleProbe {
 public:
  explicit TRuleProbe(const TFlatMesh& Mesh) : FMesh(Mesh), FUnit(static_cast<size_t>(Mesh.PointCount())) {}

  template <class Rule>
  void Weigh(int32_t P, Rule&& Apply, std::vector<std::pair<int32_t, double>>& Terms) {
    Terms.clear();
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
        if (w[j] != 0.0f) Terms.emplace_back(FRead[k + j], w[j]);
        FUnit[FRead[k + j]] = T3DCoordinate{};
      }
    }
  }

  const T3DCoordinate* Unit() const { return FUnit.data(); }

 private:
  const TFlatMesh& FMesh;
  std::vector<T3DCoordinate> FUnit;
  std::vector<int32_t> FRead;
};

// Weights of the points of one level, gathered before their rows are added up: a point
// reached along several ways is then expanded once.
class TLevelTerms {
 public:
  void Add(int32_t P, double W) {
    for (auto& [p, w] : FTerms) {
      if (p == P) {
        w += W;
        return;
      }
    }
    FTerms.emplace_back(P, W);
  }
  // Adds each point's row, weighted, to Sum, and starts again.
  void AddRowsTo(const TRows& Rows, TRowSum& Sum) {
    for (const auto& [p, w] : FTerms) Sum.Add(Rows, p, w);
    FTerms.clear();
  }

 private:
  std::vector<std::pair<int32_t, double>> FTerms;
};

// Points are worked out in runs of this many, each run by one thread into rows of its
// own, joined in order afterwards: the rows do not depend on how the runs were shared.
constexpr int32_t kRowRun = 4096;

// Runs Work(Begin, End, Out, Worker) for the runs of Count points, on the stencils'
// threads where there are several runs, and joins the runs' rows in order.
template <class RunWork>
TRows RowsInRuns(int32_t Count, TPositionStencils& Stencils, RunWork&& Work) {
  const size_t runs = static_cast<size_t>((Count + kRowRun - 1) / kRowRun);
  std::vector<TRows> parts(runs);
  auto one = [&](size_t Run, unsigned Worker) {
    const int32_t begin = static_cast<int32_t>(Run) * kRowRun;
    const int32_t end = std::min(Count, begin + kRowRun);
    // Room for the common rows (a smoothed point of a regular net reads 16 control
    // points), so that a run seldom moves its rows.
    parts[Run].Index.reserve(static_cast<size_t>(end - begin) * 20);
    parts[Run].Weight.reserve(static_cast<size_t>(end - begin) * 20);
    parts[Run].First.reserve(static_cast<size_t>(end - begin) + 1);
    Work(begin, end, parts[Run], Worker);
  };
  if (TNavoWorkerPool* pool = Stencils.Workers.get(); pool != nullptr && runs > 1) {
    pool->Start(runs, one);
    pool->Wait();
  } else {
    for (size_t r = 0; r < runs; ++r) one(r, 0);
  }
  TRows rows;
  size_t entries = 0;
  for (const TRows& part : parts) entries += part.Index.size();
  rows.Index.reserve(entries);
  rows.Weight.reserve(entries);
  rows.First.reserve(static_cast<size_t>(Count) + 1);
  for (TRows& part : parts) {
    const auto base = static_cast<int32_t>(rows.Index.size());
    for (size_t k = 1; k < part.First.size(); ++k) rows.First.push_back(base + part.First[k]);
    rows.Index.insert(rows.Index.end(), part.Index.begin(), part.Index.end());
    rows.Weight.insert(rows.Weight.end(), part.Weight.begin(), part.Weight.end());
    part = TRows{};
  }
  return rows;
}

// What each thread keeps while it works out rows: its sums and its unit positions.
struct TRowWorker {
  std::unique_ptr<TRowSum> Sum;
  std::unique_ptr<TRuleProbe> Probe;
  TLevelTerms Terms;
  std::vector<std::pair<int32_t, double>> RuleTerms;
};

// The rows of step Source -> Target (Numbers numbering Target's points), smoothed unless
// CalculationMesh, from the rows of Source.
TRows StepRows(const TFlatMesh& Source, const TNewPointNumbers& Numbers, TFlatMesh& Target, bool CalculationMesh,
               const TRows& Before, int32_t ControlCount, TPositionStencils& Stencils) {
  // Where each new point comes from: an old point (its own number), an edge (its
  // number) or a face (-2 - its number).
  const int32_t oldCount = Source.PointCount();
  std::vector<int32_t> origin(static_cast<size_t>(Target.PointCount()), 0);
  for (int32_t p = 0; p < oldCount; ++p) origin[p] = p;
  for (int32_t e = 0; e < Source.EdgeCount(); ++e) origin[Numbers.EdgePoints[e]] = e;
  for (int32_t f = 0; f < Source.FaceCount(); ++f) {
    if (Numbers.FacePoints[f] >= 0) origin[Numbers.FacePoints[f]] = -2 - f;
  }
  // New point Q before smoothing, weighted W, as points of Source.
  auto placed = [&](int32_t Q, double W, TLevelTerms& Terms) {
    if (Q < oldCount) {
      Terms.Add(Q, W);
    } else if (origin[Q] >= 0) {
      const TFlatEdge& edge = Source.Edges[origin[Q]];
      Terms.Add(edge.Start, 0.5 * W);
      Terms.Add(edge.End, 0.5 * W);
    } else {
      const auto corners = Source.FaceCorners(-2 - origin[Q]);
      const double share = W / static_cast<double>(corners.size());
      for (const int32_t c : corners) Terms.Add(c, share);
    }
  };
  if (!CalculationMesh) EnsureSmoothRules(Target);
  std::vector<TRowWorker> workers(Stencils.Workers != nullptr ? Stencils.Workers->Workers() : 1);
  auto smoothRule = [&Target](const TFlatMeshForm& Form, int32_t P) {
    auto shareOf = [&](int32_t F) {
      const int32_t first = Target.FaceFirst[F];
      return FaceShareOf(Target.Corners.data() + first, Target.FaceFirst[F + 1] - first, Form.Positions);
    };
    return SmoothedPoint(Form, shareOf, Target.SmoothRule[P], P);
  };
  return RowsInRuns(Target.PointCount(), Stencils, [&](int32_t Begin, int32_t End, TRows& Out, unsigned Worker) {
    TRowWorker& w = workers[Worker];
    if (w.Sum == nullptr) w.Sum = std::make_unique<TRowSum>(ControlCount);
    for (int32_t p = Begin; p < End; ++p) {
      if (CalculationMesh) {
        placed(p, 1.0, w.Terms);
      } else {
        if (w.Probe == nullptr) w.Probe = std::make_unique<TRuleProbe>(Target);
        w.Probe->Weigh(p, smoothRule, w.RuleTerms);
        for (const auto& [q, weight] : w.RuleTerms) placed(q, weight, w.Terms);
      }
      w.Terms.AddRowsTo(Before, *w.Sum);
      w.Sum->EndRow(Out);
    }
  });
}

// The rows of the limit of every point of Mesh, from the rows of its points.
TRows LimitRows(const TFlatMesh& Mesh, const TRows& Before, int32_t ControlCount, TPositionStencils& Stencils) {
  std::vector<TRowWorker> workers(Stencils.Workers != nullptr ? Stencils.Workers->Workers() : 1);
  auto limitRule = [](const TFlatMeshForm& Form, int32_t P) { return LimitPosition(Form, P); };
  return RowsInRuns(Mesh.PointCount(), Stencils, [&](int32_t Begin, int32_t End, TRows& Out, unsigned Worker) {
    TRowWorker& w = workers[Worker];
    if (w.Sum == nullptr) w.Sum = std::make_unique<TRowSum>(ControlCount);
    if (w.Probe == nullptr) w.Probe = std::make_unique<TRuleProbe>(Mesh);
    for (int32_t p = Begin; p < End; ++p) {
      w.Probe->Weigh(p, limitRule, w.RuleTerms);
      for (const auto& [q, weight] : w.RuleTerms) w.Terms.Add(q, weight);
      w.Terms.AddRowsTo(Before, *w.Sum);
      w.Sum->EndRow(Out);
    }
  });
}

}  // namespace

void MakePositionStencils(const TPositionsPath& Path, bool CalculationMesh, bool Limit,
                          TPositionStencils& Stencils) {
  Stencils.Clear();
  // Each thread keeps sums of its own, so the threads are there before any work.
  WorkersFor(Stencils, static_cast<size_t>(Path.Last.PointCount() / kRowRun + 1));
  const TFlatMesh& net = Path.Levels[0];
  const int32_t controlCount = net.PointCount();
  TRows rows;
  for (int32_t p = 0; p < controlCount; ++p) {
    rows.Index.push_back(p);
    rows.Weight.push_back(1.0);
    rows.First.push_back(p + 1);
  }
  const int32_t last = Path.LevelCount - 1;
  for (int32_t l = 0; l <= last; ++l) {
    // The tables of a level are not changed by working out its weights, only its rules
    // found where a calculation mesh never needed them.
    TFlatMesh& target = const_cast<TFlatMesh&>(l < last ? Path.Levels[l + 1] : Path.Last);
    rows = StepRows(Path.Levels[l], Path.Numbers[l], target, CalculationMesh, rows, controlCount, Stencils);
  }
  if (Limit && !CalculationMesh) rows = LimitRows(Path.Last, rows, controlCount, Stencils);
  Stencils.First = std::move(rows.First);
  if (controlCount <= 65536) {
    Stencils.ShortIndex.assign(rows.Index.begin(), rows.Index.end());
  } else {
    Stencils.Index = std::move(rows.Index);
  }
  Stencils.Weight.assign(rows.Weight.begin(), rows.Weight.end());
  Stencils.Calculation = CalculationMesh;
  Stencils.Limit = Limit;
  Stencils.Made = true;
}

namespace {

// Point I of Result from the four-float control points.
#if defined(__x86_64__)
template <class IndexType>
__attribute__((target("avx2,fma"), always_inline)) inline void ApplyRow(const TPositionStencils& S,
                                                                       const IndexType* index, const float* Control,
                                                                       T3DCoordinate* Result, int32_t I) {
  const int32_t* first = S.First.data();
  const float* weight = S.Weight.data();
  {
    const int32_t i = I;
    // Four partial sums, so that the additions need not wait for each other.
    __m128 a = _mm_setzero_ps(), b = _mm_setzero_ps(), c = _mm_setzero_ps(), d = _mm_setzero_ps();
    int32_t k = first[i];
    const int32_t end = first[i + 1];
    for (; k + 4 <= end; k += 4) {
      a = _mm_fmadd_ps(_mm_set1_ps(weight[k]), _mm_loadu_ps(Control + 4 * index[k]), a);
      b = _mm_fmadd_ps(_mm_set1_ps(weight[k + 1]), _mm_loadu_ps(Control + 4 * index[k + 1]), b);
      c = _mm_fmadd_ps(_mm_set1_ps(weight[k + 2]), _mm_loadu_ps(Control + 4 * index[k + 2]), c);
      d = _mm_fmadd_ps(_mm_set1_ps(weight[k + 3]), _mm_loadu_ps(Control + 4 * index[k + 3]), d);
    }
    for (; k < end; ++k) a = _mm_fmadd_ps(_mm_set1_ps(weight[k]), _mm_loadu_ps(Control + 4 * index[k]), a);
    const __m128 sum = _mm_add_ps(_mm_add_ps(a, b), _mm_add_ps(c, d));
    // Twelve bytes: the next point may be another thread's.
    _mm_storel_pi(reinterpret_cast<__m64*>(&Result[i].X), sum);
    _mm_store_ss(&Result[i].Z, _mm_movehl_ps(sum, sum));
  }
}

__attribute__((target("avx2,fma"))) void ApplyRange(const TPositionStencils& S, const float* Control,
                                                    T3DCoordinate* Result, int32_t Begin, int32_t End) {
  if (!S.ShortIndex.empty()) {
    for (int32_t i = Begin; i < End; ++i) ApplyRow(S, S.ShortIndex.data(), Control, Result, i);
  } else {
    for (int32_t i = Begin; i < End; ++i) ApplyRow(S, S.Index.data(), Control, Result, i);
  }
}

__attribute__((target("avx2,fma"))) void ApplyList(const TPositionStencils& S, const float* Control,
                                                   T3DCoordinate* Result, const std::vector<int32_t>& Points) {
  if (!S.ShortIndex.empty()) {
    for (const int32_t i : Points) ApplyRow(S, S.ShortIndex.data(), Control, Result, i);
  } else {
    for (const int32_t i : Points) ApplyRow(S, S.Index.data(), Control, Result, i);
  }
}

bool WideStencilsAvailable() {
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return available;
}
#else
void ApplyRange(const TPositionStencils&, const float*, T3DCoordinate*, int32_t, int32_t) {}
void ApplyList(const TPositionStencils&, const float*, T3DCoordinate*, const std::vector<int32_t>&) {}
bool WideStencilsAvailable() { return false; }
#endif

int32_t IndexAt(const TPositionStencils& S, int32_t K) { return S.ShortIndex.empty() ? S.Index[K] : S.ShortIndex[K]; }

// The same in plain arithmetic: four partial sums, each a product added in float.
void ApplyRangePlain(const TPositionStencils& S, const float* Control, T3DCoordinate* Result, int32_t Begin,
                     int32_t End) {
  for (int32_t i = Begin; i < End; ++i) {
    float sum[4][3] = {};
    for (int32_t k = S.First[i]; k < S.First[i + 1]; ++k) {
      const float w = S.Weight[k];
      const float* p = Control + 4 * IndexAt(S, k);
      float* s = sum[(k - S.First[i]) % 4];
      s[0] += w * p[0];
      s[1] += w * p[1];
      s[2] += w * p[2];
    }
    Result[i] = T3DCoordinate{(sum[0][0] + sum[1][0]) + (sum[2][0] + sum[3][0]),
                              (sum[0][1] + sum[1][1]) + (sum[2][1] + sum[3][1]),
                              (sum[0][2] + sum[1][2]) + (sum[2][2] + sum[3][2])};
  }
}

// Points are handed to the threads in runs of this many: enough to make a hand-over
// cheap, few enough that the threads finish together.
constexpr int32_t kRun = 8192;

}  // namespace

void RunOnStencilThreads(TPositionStencils& Stencils, size_t Runs, const std::function<void(size_t, unsigned)>& Work) {
  TNavoWorkerPool* pool = WorkersFor(Stencils, Runs);
  if (pool == nullptr) {
    for (size_t r = 0; r < Runs; ++r) Work(r, 0);
    return;
  }
  pool->Start(Runs, Work);
  pool->Wait();
}

void ApplyStencilsOfMoved(TPositionStencils& Stencils, const std::vector<int32_t>& Moved,
                          const std::vector<T3DCoordinate>& Control, TNumberSet& Points, TCoordinateTable& Result) {
  if (Stencils.UsersFirst.empty()) {
    // Each control point's refined points, in order: counted, then placed.
    const auto points = static_cast<int32_t>(Stencils.First.size()) - 1;
    Stencils.UsersFirst.assign(Control.size() + 1, 0);
    const auto entries = static_cast<int32_t>(Stencils.Weight.size());
    for (int32_t k = 0; k < entries; ++k) ++Stencils.UsersFirst[IndexAt(Stencils, k) + 1];
    for (size_t c = 0; c < Control.size(); ++c) Stencils.UsersFirst[c + 1] += Stencils.UsersFirst[c];
    Stencils.Users.resize(static_cast<size_t>(entries));
    std::vector<int32_t> next(Stencils.UsersFirst.begin(), Stencils.UsersFirst.end() - 1);
    for (int32_t i = 0; i < points; ++i) {
      for (int32_t k = Stencils.First[i]; k < Stencils.First[i + 1]; ++k) Stencils.Users[next[IndexAt(Stencils, k)]++] = i;
    }
  }
  Points.Begin(static_cast<int32_t>(Stencils.First.size()) - 1);
  for (const int32_t c : Moved) {
    float* to = Stencils.Control.data() + 4 * c;
    to[0] = Control[c].X;
    to[1] = Control[c].Y;
    to[2] = Control[c].Z;
    for (int32_t k = Stencils.UsersFirst[c]; k < Stencils.UsersFirst[c + 1]; ++k) Points.Add(Stencils.Users[k]);
  }
  if (WideStencilsAvailable()) {
    ApplyList(Stencils, Stencils.Control.data(), Result.data(), Points.List());
    return;
  }
  for (const int32_t i : Points.List()) ApplyRangePlain(Stencils, Stencils.Control.data(), Result.data(), i, i + 1);
}

void ApplyPositionStencils(TPositionStencils& Stencils, const std::vector<T3DCoordinate>& Control,
                           TCoordinateTable& Result) {
  Stencils.Control.resize(4 * Control.size());
  for (size_t i = 0; i < Control.size(); ++i) {
    float* c = Stencils.Control.data() + 4 * i;
    c[0] = Control[i].X;
    c[1] = Control[i].Y;
    c[2] = Control[i].Z;
    c[3] = 0.0f;
  }
  const int32_t points = static_cast<int32_t>(Stencils.First.size()) - 1;
  const bool wide = WideStencilsAvailable();
  auto run = [&Stencils, &Result, points, wide](size_t Run, unsigned) {
    const int32_t begin = static_cast<int32_t>(Run) * kRun;
    const int32_t end = std::min(points, begin + kRun);
    if (wide) {
      ApplyRange(Stencils, Stencils.Control.data(), Result.data(), begin, end);
    } else {
      ApplyRangePlain(Stencils, Stencils.Control.data(), Result.data(), begin, end);
    }
  };
  RunOnStencilThreads(Stencils, static_cast<size_t>((points + kRun - 1) / kRun), run);
}

}  // namespace navo
