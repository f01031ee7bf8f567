// The passes over the stencils: every refined point, or those a few moved control points
// reach, as its weighted sum of control points.
//
// Each point's sum is the same wherever it is worked out, alone or in a bundle, on any
// thread: per coordinate, the products of its even terms are added up in one chain and
// those of its odd terms in another, each product fused with its addition, and the two
// chains are added at the end. A bundle works out eight points of one shape whose first
// control points follow each other in number, a point in each lane, so one read of a
// coordinate of the control points serves all eight.

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "geometry/subdivision/subdivision_flat_changes.h"
#include "geometry/subdivision/subdivision_stencils.h"

namespace navo {
namespace {

// Term(K, Number, Weight) for each term of point I of Run, in order.
template <class TermWork>
void ForEachTerm(const TStencilRun& Run, int32_t I, TermWork&& Term) {
  if (Run.HasShapes()) {
    int32_t s = 0, base = 0;
    Run.ShapeOf(I, s, base);
    const int32_t first = Run.ShapeFirst[s];
    const float* weight = Run.Weight.data() + Run.ShapeWeightFirst[s];
    for (int32_t k = 0; k < Run.ShapeFirst[s + 1] - first; ++k) Term(k, base + Run.Offset[first + k], weight[k]);
    return;
  }
  const float* weight = Run.Weight.data() + Run.WeightFirst[I];
  for (int32_t k = 0; k < Run.First[I + 1] - Run.First[I]; ++k) {
    const int32_t at = Run.First[I] + k;
    Term(k, Run.ShortIndex.empty() ? Run.Index[at] : int32_t{Run.ShortIndex[at]}, weight[k]);
  }
}

#if defined(__x86_64__)
// One point from N terms: control points Base + At[k] (four floats each), weights
// Weight[k]; X, Y and Z side by side in the lanes.
template <class IndexType>
__attribute__((target("avx2,fma"), always_inline)) inline void SumPoint(const IndexType* At, int32_t N, uint32_t Base,
                                                                       const float* Weight, const float* Control,
                                                                       T3DCoordinate& Out) {
  __m128 even = _mm_setzero_ps(), odd = _mm_setzero_ps();
  int32_t k = 0;
  for (; k + 2 <= N; k += 2) {
    even = _mm_fmadd_ps(_mm_set1_ps(Weight[k]), _mm_loadu_ps(Control + 4 * static_cast<size_t>(Base + At[k])), even);
    odd = _mm_fmadd_ps(_mm_set1_ps(Weight[k + 1]), _mm_loadu_ps(Control + 4 * static_cast<size_t>(Base + At[k + 1])),
                       odd);
  }
  if (k < N) {
    even = _mm_fmadd_ps(_mm_set1_ps(Weight[k]), _mm_loadu_ps(Control + 4 * static_cast<size_t>(Base + At[k])), even);
  }
  const __m128 sum = _mm_add_ps(even, odd);
  // Twelve bytes: the next point may be another thread's.
  _mm_storel_pi(reinterpret_cast<__m64*>(&Out.X), sum);
  _mm_store_ss(&Out.Z, _mm_movehl_ps(sum, sum));
}

// Points Points[0 .. 7] of a shape of N terms, whose first control points are Base,
// Base + 1 and so on: lane j of each read is point j's. Lanes holds the control points'
// X, then Y, then Z, Count of each.
__attribute__((target("avx2,fma"), always_inline)) inline void SumBundle(const uint16_t* At, int32_t N, uint32_t Base,
                                                                        const float* Weight, const float* Lanes,
                                                                        size_t Count, const uint16_t* Points,
                                                                        T3DCoordinate* Result) {
  const float* x = Lanes + Base;
  const float* y = x + Count;
  const float* z = y + Count;
  __m256 evenX = _mm256_setzero_ps(), evenY = _mm256_setzero_ps(), evenZ = _mm256_setzero_ps();
  __m256 oddX = _mm256_setzero_ps(), oddY = _mm256_setzero_ps(), oddZ = _mm256_setzero_ps();
  int32_t k = 0;
  for (; k + 2 <= N; k += 2) {
    const __m256 w = _mm256_broadcast_ss(Weight + k);
    const uint32_t a = At[k];
    evenX = _mm256_fmadd_ps(w, _mm256_loadu_ps(x + a), evenX);
    evenY = _mm256_fmadd_ps(w, _mm256_loadu_ps(y + a), evenY);
    evenZ = _mm256_fmadd_ps(w, _mm256_loadu_ps(z + a), evenZ);
    const __m256 v = _mm256_broadcast_ss(Weight + k + 1);
    const uint32_t b = At[k + 1];
    oddX = _mm256_fmadd_ps(v, _mm256_loadu_ps(x + b), oddX);
    oddY = _mm256_fmadd_ps(v, _mm256_loadu_ps(y + b), oddY);
    oddZ = _mm256_fmadd_ps(v, _mm256_loadu_ps(z + b), oddZ);
  }
  if (k < N) {
    const __m256 w = _mm256_broadcast_ss(Weight + k);
    const uint32_t a = At[k];
    evenX = _mm256_fmadd_ps(w, _mm256_loadu_ps(x + a), evenX);
    evenY = _mm256_fmadd_ps(w, _mm256_loadu_ps(y + a), evenY);
    evenZ = _mm256_fmadd_ps(w, _mm256_loadu_ps(z + a), evenZ);
  }
  alignas(32) float sumX[kStencilBundle], sumY[kStencilBundle], sumZ[kStencilBundle];
  _mm256_store_ps(sumX, _mm256_add_ps(evenX, oddX));
  _mm256_store_ps(sumY, _mm256_add_ps(evenY, oddY));
  _mm256_store_ps(sumZ, _mm256_add_ps(evenZ, oddZ));
  for (int32_t j = 0; j < kStencilBundle; ++j) Result[Points[j]] = T3DCoordinate{sumX[j], sumY[j], sumZ[j]};
}

// Point I of Run (Result its first point).
__attribute__((target("avx2,fma"))) void ApplyOne(const TStencilRun& Run, const float* Control, T3DCoordinate* Result,
                                                  int32_t I) {
  if (Run.HasShapes()) {
    int32_t s = 0, base = 0;
    Run.ShapeOf(I, s, base);
    const int32_t first = Run.ShapeFirst[s];
    SumPoint(Run.Offset.data() + first, Run.ShapeFirst[s + 1] - first, static_cast<uint32_t>(base),
             Run.Weight.data() + Run.ShapeWeightFirst[s], Control, Result[I]);
  } else if (!Run.ShortIndex.empty() || Run.Index.empty()) {
    SumPoint(Run.ShortIndex.data() + Run.First[I], Run.First[I + 1] - Run.First[I], 0,
             Run.Weight.data() + Run.WeightFirst[I], Control, Result[I]);
  } else {
    SumPoint(Run.Index.data() + Run.First[I], Run.First[I + 1] - Run.First[I], 0,
             Run.Weight.data() + Run.WeightFirst[I], Control, Result[I]);
  }
}

// Every point of Run: shape by shape, bundles first, where it keeps shapes.
__attribute__((target("avx2,fma"))) void ApplyRun(const TStencilRun& Run, const TPositionStencils& Stencils,
                                                  T3DCoordinate* Result) {
  const float* control = Stencils.Control.data();
  if (!Run.HasShapes()) {
    for (int32_t i = 0; i < Run.PointCount(); ++i) ApplyOne(Run, control, Result, i);
    return;
  }
  const float* lanes = Stencils.ControlLanes.data();
  const size_t count = Stencils.ControlLanes.size() / 3;
  const uint16_t* placed = Run.PlacedPoint.data();
  const int32_t* bundleBase = Run.BundleBase.data();
  const int32_t* aloneBase = Run.AloneBase.data();
  for (size_t s = 0; s + 1 < Run.ShapePlaceFirst.size(); ++s) {
    const int32_t first = Run.ShapeFirst[s];
    const uint16_t* at = Run.Offset.data() + first;
    const int32_t n = Run.ShapeFirst[s + 1] - first;
    const float* weight = Run.Weight.data() + Run.ShapeWeightFirst[s];
    int32_t j = Run.ShapePlaceFirst[s];
    for (int32_t b = Run.ShapeBundleFirst[s]; b < Run.ShapeBundleFirst[s + 1]; ++b, j += kStencilBundle) {
      SumBundle(at, n, static_cast<uint32_t>(*bundleBase++), weight, lanes, count, placed + j, Result);
    }
    for (; j < Run.ShapePlaceFirst[s + 1]; ++j) {
      SumPoint(at, n, static_cast<uint32_t>(*aloneBase++), weight, control, Result[placed[j]]);
    }
  }
}

bool WideStencilsAvailable() {
  static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return available;
}
#else
void ApplyOne(const TStencilRun&, const float*, T3DCoordinate*, int32_t) {}
void ApplyRun(const TStencilRun&, const TPositionStencils&, T3DCoordinate*) {}
bool WideStencilsAvailable() { return false; }
#endif

// The same sums in plain arithmetic, where the processor has no fused products: the two
// chains, each product rounded before it is added.
void ApplyOnePlain(const TStencilRun& Run, const float* Control, T3DCoordinate* Result, int32_t I) {
  float sum[2][3] = {};
  ForEachTerm(Run, I, [&](int32_t K, int32_t Number, float W) {
    const float* p = Control + 4 * static_cast<size_t>(Number);
    float* s = sum[K % 2];
    s[0] += W * p[0];
    s[1] += W * p[1];
    s[2] += W * p[2];
  });
  Result[I] = T3DCoordinate{sum[0][0] + sum[1][0], sum[0][1] + sum[1][1], sum[0][2] + sum[1][2]};
}

// Point I of the refined points (Result their first) from its run.
void ApplyPoint(const TPositionStencils& S, T3DCoordinate* Result, int32_t I, bool Wide) {
  const TStencilRun& run = S.Runs[static_cast<size_t>(I >> kStencilRunShift)];
  T3DCoordinate* first = Result + (I & ~(kStencilRun - 1));
  const int32_t i = I & (kStencilRun - 1);
  if (Wide) {
    ApplyOne(run, S.Control.data(), first, i);
  } else {
    ApplyOnePlain(run, S.Control.data(), first, i);
  }
}

}  // namespace

void TStencilRun::ShapeOf(int32_t I, int32_t& Shape, int32_t& Base) const {
  const int32_t place = Place[static_cast<size_t>(I)];
  Shape = static_cast<int32_t>(std::upper_bound(ShapePlaceFirst.begin(), ShapePlaceFirst.end(), place) -
                               ShapePlaceFirst.begin()) - 1;
  const int32_t local = place - ShapePlaceFirst[Shape];
  const int32_t bundled = (ShapeBundleFirst[Shape + 1] - ShapeBundleFirst[Shape]) * kStencilBundle;
  if (local < bundled) {
    Base = BundleBase[ShapeBundleFirst[Shape] + local / kStencilBundle] + local % kStencilBundle;
  } else {
    // The places alone before this shape's: all of the shapes' before it but their bundles'.
    Base = AloneBase[ShapePlaceFirst[Shape] - ShapeBundleFirst[Shape] * kStencilBundle + local - bundled];
  }
}

void ApplyStencilsOfMoved(TPositionStencils& Stencils, const std::vector<int32_t>& Moved,
                          const std::vector<T3DCoordinate>& Control, TNumberSet& Points, TCoordinateTable& Result) {
  if (Stencils.UsersFirst.empty()) {
    // Each control point's refined points, in order: counted, then placed.
    Stencils.UsersFirst.assign(Control.size() + 1, 0);
    size_t entries = 0;
    for (const TStencilRun& run : Stencils.Runs) {
      for (int32_t i = 0; i < run.PointCount(); ++i) {
        ForEachTerm(run, i, [&](int32_t, int32_t Number, float) {
          ++Stencils.UsersFirst[Number + 1];
          ++entries;
        });
      }
    }
    for (size_t c = 0; c < Control.size(); ++c) Stencils.UsersFirst[c + 1] += Stencils.UsersFirst[c];
    Stencils.Users.resize(entries);
    std::vector<int32_t> next(Stencils.UsersFirst.begin(), Stencils.UsersFirst.end() - 1);
    for (size_t r = 0; r < Stencils.Runs.size(); ++r) {
      const TStencilRun& run = Stencils.Runs[r];
      const int32_t base = static_cast<int32_t>(r) * kStencilRun;
      for (int32_t i = 0; i < run.PointCount(); ++i) {
        ForEachTerm(run, i, [&](int32_t, int32_t Number, float) { Stencils.Users[next[Number]++] = base + i; });
      }
    }
  }
  Points.Begin(Stencils.PointCount);
  for (const int32_t c : Moved) {
    float* to = Stencils.Control.data() + 4 * c;
    to[0] = Control[c].X;
    to[1] = Control[c].Y;
    to[2] = Control[c].Z;
    for (int32_t k = Stencils.UsersFirst[c]; k < Stencils.UsersFirst[c + 1]; ++k) Points.Add(Stencils.Users[k]);
  }
  const bool wide = WideStencilsAvailable();
  for (const int32_t i : Points.List()) ApplyPoint(Stencils, Result.data(), i, wide);
}

void ApplyPositionStencils(TPositionStencils& Stencils, const std::vector<T3DCoordinate>& Control,
                           TCoordinateTable& Result, size_t ThenPieces,
                           const std::function<void(size_t, unsigned)>& Then) {
  const size_t count = Control.size();
  Stencils.Control.resize(4 * count);
  Stencils.ControlLanes.resize(3 * count);
  float* lanes = Stencils.ControlLanes.data();
  for (size_t i = 0; i < count; ++i) {
    float* c = Stencils.Control.data() + 4 * i;
    c[0] = lanes[i] = Control[i].X;
    c[1] = lanes[count + i] = Control[i].Y;
    c[2] = lanes[2 * count + i] = Control[i].Z;
    c[3] = 0.0f;
  }
  const bool wide = WideStencilsAvailable();
  // The work that reads the sums is handed out after every run of them in the same batch,
  // so the threads are woken once: whoever takes a piece of it first waits for the runs
  // still in work, which are never more than one a thread.
  const size_t runs = Stencils.Runs.size();
  std::atomic<size_t> summed{0};
  RunOnStencilThreads(Stencils, runs + ThenPieces, [&](size_t Piece, unsigned Worker) {
    if (Piece >= runs) {
      while (summed.load(std::memory_order_acquire) < runs) std::this_thread::yield();
      Then(Piece - runs, Worker);
      return;
    }
    // Counted however the run ends, so that no thread waits on it for ever.
    struct TCounted {
      std::atomic<size_t>& Summed;
      ~TCounted() { Summed.fetch_add(1, std::memory_order_release); }
    } counted{summed};
    const TStencilRun& stencils = Stencils.Runs[Piece];
    T3DCoordinate* first = Result.data() + Piece * kStencilRun;
    if (wide) {
      ApplyRun(stencils, Stencils, first);
    } else {
      for (int32_t i = 0; i < stencils.PointCount(); ++i) ApplyOnePlain(stencils, Stencils.Control.data(), first, i);
    }
  });
}

}  // namespace navo
