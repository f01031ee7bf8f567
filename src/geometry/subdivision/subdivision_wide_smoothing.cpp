#include "geometry/subdivision/subdivision_wide_smoothing.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "geometry/subdivision/subdivision_averaging.h"

namespace navo {

#if defined(__x86_64__)

bool WideSmoothingAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

namespace {

// The build of these functions enables the 256-bit instructions only, not the fused
// multiply-adds, so the compiler cannot fuse a product into a sum.
#define NAVO_WIDE __attribute__((target("avx2"), always_inline)) inline

// X, Y, Z of a point widened to double, the fourth lane zero. The masked load reads only
// the point's own twelve bytes, so the table's last point needs no care.
NAVO_WIDE __m256d WidePoint(const T3DCoordinate& P) {
  const __m128i xyz = _mm_setr_epi32(-1, -1, -1, 0);
  return _mm256_cvtps_pd(_mm_maskload_ps(&P.X, xyz));
}

// The point in Lanes' first three lanes stored at P; the fourth lane goes into the next
// point's X where Room says there is one that is written later.
NAVO_WIDE void StorePoint(__m128 Lanes, T3DCoordinate* P, bool Room) {
  if (Room) {
    _mm_storeu_ps(&P->X, Lanes);
    return;
  }
  _mm_storel_pi(reinterpret_cast<__m64*>(&P->X), Lanes);
  _mm_store_ss(&P->Z, _mm_movehl_ps(Lanes, Lanes));
}

// FaceShareOf's quadrilateral: 0 + a + b + c + d in corner order, times the weight.
NAVO_WIDE __m256d WideQuadShare(const int32_t* Corners, const T3DCoordinate* Coordinates) {
  __m256d sum = _mm256_add_pd(_mm256_setzero_pd(), WidePoint(Coordinates[Corners[0]]));
  sum = _mm256_add_pd(sum, WidePoint(Coordinates[Corners[1]]));
  sum = _mm256_add_pd(sum, WidePoint(Coordinates[Corners[2]]));
  sum = _mm256_add_pd(sum, WidePoint(Coordinates[Corners[3]]));
  return _mm256_mul_pd(sum, _mm256_set1_pd(FaceShareWeight(4)));
}

// Quadrilateral F's share as four lanes, from the window or worked out again.
NAVO_WIDE __m256d KeptQuadShare(TShareWindow& Window, int32_t F, const int32_t* Corners,
                                const T3DCoordinate* Coordinates) {
  if (Window.Holds(F)) return _mm256_loadu_pd(&Window.Slot(F)->X);
  return WideQuadShare(Corners, Coordinates);
}

}  // namespace

__attribute__((target("avx2"))) void PlaceNewPositionsWide(const TFlatMesh& S, const TNewPointNumbers& Numbers,
                                                           T3DCoordinate* Coordinates, TNavoVertexType* Types) {
  const T3DCoordinate* from = S.Coordinates.data();
  const int32_t last = Numbers.Count - 1;
  // EdgeMidpoint: half the sum in double.
  const __m256d half = _mm256_set1_pd(0.5);
  if (Numbers.EdgeEnds.size() == static_cast<size_t>(S.EdgeCount())) {
    int32_t p = S.PointCount();
    for (const auto& [start, end] : Numbers.EdgeEnds) {
      const __m256d sum = _mm256_add_pd(WidePoint(from[start]), WidePoint(from[end]));
      StorePoint(_mm256_cvtpd_ps(_mm256_mul_pd(half, sum)), Coordinates + p, p < last);
      ++p;
    }
    if (Types != nullptr) {
      for (int32_t e = 0; e < S.EdgeCount(); ++e) Types[Numbers.EdgePoints[e]] = EdgePointType(S.Edges[e]);
    }
  } else {
    // Each edge's point where it is numbered; the next point may be written already.
    for (int32_t e = 0; e < S.EdgeCount(); ++e) {
      const TFlatEdge& edge = S.Edges[e];
      const int32_t p = Numbers.EdgePoints[e];
      const __m256d sum = _mm256_add_pd(WidePoint(from[edge.Start]), WidePoint(from[edge.End]));
      StorePoint(_mm256_cvtpd_ps(_mm256_mul_pd(half, sum)), Coordinates + p, false);
      if (Types != nullptr) Types[p] = EdgePointType(edge);
    }
  }
  // FacePointOf's quadrilateral: 0 + a + b + c + d in corner order, times a quarter. The
  // face points are numbered in face order, so the next point is written after this one.
  const __m256d zero = _mm256_setzero_pd();
  const __m256d quarter = _mm256_set1_pd(0.25);
  for (int32_t f = 0; f < S.FaceCount(); ++f) {
    const int32_t q = Numbers.FacePoints[f];
    if (q < 0) continue;
    if (Types != nullptr) Types[q] = svRegular;
    if (S.CornerCount(f) != 4) {
      Coordinates[q] = FacePointOf(S, f);
      continue;
    }
    const int32_t* corners = S.Corners.data() + S.FaceFirst[f];
    __m256d sum = _mm256_add_pd(zero, WidePoint(from[corners[0]]));
    sum = _mm256_add_pd(sum, WidePoint(from[corners[1]]));
    sum = _mm256_add_pd(sum, WidePoint(from[corners[2]]));
    sum = _mm256_add_pd(sum, WidePoint(from[corners[3]]));
    StorePoint(_mm256_cvtpd_ps(_mm256_mul_pd(sum, quarter)), Coordinates + q, q < last);
  }
}

__attribute__((target("avx2"))) void SmoothBlocksWide(const TFlatMesh& Mesh, const T3DCoordinate* Coordinates,
                                                      TShareWindow& Window, T3DCoordinate* Smoothed) {
  const int32_t faceCount = Mesh.FaceCount();
  const int32_t* faceFirst = Mesh.FaceFirst.data();
  const int32_t* allCorners = Mesh.Corners.data();
  const int32_t* order = Mesh.SmoothOrder.data();
  const int32_t* rules = Mesh.SmoothRule.data();
  const int32_t* pointFaceFirst = Mesh.PointFaceFirst.data();
  const int32_t* pointFaces = Mesh.PointFaces.data();
  const TFlatMeshForm form{Mesh, Coordinates};
  // A share is stored and read as four lanes, the fourth running into the next share
  // (which is written after it) or into the room past the block's last.
  const __m256d zero = _mm256_setzero_pd();
  const __m256d fourQuadWeight = _mm256_set1_pd(kFourQuadWeight);
  int32_t next = 0;
  int32_t f = 0;
  int32_t block = 0;
  for (const int32_t groupEnd : Mesh.SmoothBlockEnd) {
    Window.BeginBlock(block++);
    const int32_t blockEnd = std::min(faceCount, f + TFlatMesh::kShareBlock);
    for (; f < blockEnd; ++f) {
      const int32_t* corners = allCorners + faceFirst[f];
      const int32_t n = faceFirst[f + 1] - faceFirst[f];
      if (n != 4) {
        *Window.Slot(f) = FaceShareOf(corners, n, Coordinates);
        continue;
      }
      _mm256_storeu_pd(&Window.Slot(f)->X, WideQuadShare(corners, Coordinates));
    }
    for (; next < groupEnd; ++next) {
      const int32_t p = order[next];
      const int32_t rule = rules[p];
      const int32_t first = pointFaceFirst[p];
      if (rule != 0 || pointFaceFirst[p + 1] - first != 4) {
        Smoothed[p] = SmoothedPoint(form, Window, rule, p);
        continue;
      }
      // SmoothedPoint's point of four quadrilaterals: the shares in face order, less
      // nothing of itself, over the four weights.
      const int32_t* faces = pointFaces + first;
      __m256d sum = _mm256_add_pd(zero, KeptQuadShare(Window, faces[0], allCorners + faceFirst[faces[0]], Coordinates));
      sum = _mm256_add_pd(sum, KeptQuadShare(Window, faces[1], allCorners + faceFirst[faces[1]], Coordinates));
      sum = _mm256_add_pd(sum, KeptQuadShare(Window, faces[2], allCorners + faceFirst[faces[2]], Coordinates));
      sum = _mm256_add_pd(sum, KeptQuadShare(Window, faces[3], allCorners + faceFirst[faces[3]], Coordinates));
      const __m256d numerator = _mm256_sub_pd(sum, _mm256_mul_pd(zero, WidePoint(Coordinates[p])));
      const __m128 stored = _mm256_cvtpd_ps(_mm256_div_pd(numerator, fourQuadWeight));
      float* out = &Smoothed[p].X;
      _mm_storel_pi(reinterpret_cast<__m64*>(out), stored);
      _mm_store_ss(out + 2, _mm_movehl_ps(stored, stored));
    }
  }
}

#undef NAVO_WIDE

#else

bool WideSmoothingAvailable() { return false; }

void SmoothBlocksWide(const TFlatMesh&, const T3DCoordinate*, TShareWindow&, T3DCoordinate*) {}
void PlaceNewPositionsWide(const TFlatMesh&, const TNewPointNumbers&, T3DCoordinate*, TNavoVertexType*) {}

#endif

}  // namespace navo
