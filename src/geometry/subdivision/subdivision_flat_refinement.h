// One subdivision step read from a level in tables, written to any form of the next
// level through an Output: the tables of subdivision_flat_mesh.h for a level on the
// way, linked elements for the last one. The children are made in the order the
// element-by-element refinement makes them, so both forms keep its orders.
//
// Output provides:
//   BeginControlFace(C)                      the children that follow belong to C
//   NewEdge(A, B, Flags, Curve, Faces)       an edge from new point A to B, that Faces
//     -> number                              children will meet
//   ListControl(E), ListInterior(E)          the list a new edge goes to
//   ListPiece(E)                             a border piece of the current control face
//   AddChild(Corners, Sides, Met, N)         a child, its sides (side k joins corners k
//                                            and k + 1) and its edges as met
//   Prefetch(P)                              new point P will be met soon
//   MakesEdges()                             false when it keeps no edges at all: the
//                                            step then makes none and passes no sides
//   CountsEdgeFaces()                        false when NewEdge ignores Faces: the
//                                            level's edge face counts are not read
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/subdivision/subdivision_flat_mesh.h"

namespace navo {

#define NAVO_INLINE_LAMBDA __attribute__((always_inline))

template <class Output>
void RefineLevel(const TFlatMesh& S, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers, Output& Out) {
  const bool quadTriangle = Mode == fmQuadTriangle;
  const bool makesEdges = Out.MakesEdges();
  const bool countsFaces = Out.CountsEdgeFaces();
  if (makesEdges) ForgetHalves(S);
  // The half of parent edge E at its end Corner, made by the first child that meets it.
  // The step's small parts are inlined by force: called out of line they would cost
  // more than they do.
  auto half = [&](int32_t E, int32_t Corner, int32_t A, int32_t B) NAVO_INLINE_LAMBDA {
    if (!makesEdges) return int32_t{-1};
    const TFlatEdge& parent = S.Edges[E];
    int32_t& slot = S.Halves[E][parent.Start == Corner ? 0 : 1];
    const uint8_t flags = parent.Flags;
    const bool control = (flags & TFlatMesh::kControl) != 0;
    if (slot < 0) {
      // Each face with side E meets both its halves.
      slot = Out.NewEdge(A, B, flags, control ? S.CurveOf(E) : nullptr, countsFaces ? S.EdgeFaceCounts[E] : 0);
      if (control) {
        Out.ListPiece(slot);
        Out.ListControl(slot);
      } else {
        Out.ListInterior(slot);
      }
    } else if (control) {
      Out.ListPiece(slot);
    }
    return slot;
  };
  // An edge inside the parent face, shared by two of its children through Slot.
  auto inner = [&](int32_t& Slot, int32_t A, int32_t B) NAVO_INLINE_LAMBDA {
    if (!makesEdges) return int32_t{-1};
    if (Slot < 0) {
      Slot = Out.NewEdge(A, B, 0, nullptr, 2);
      Out.ListInterior(Slot);
    }
    return Slot;
  };
  const std::vector<int32_t>& edgePoint = Numbers.EdgePoints;
  for (int32_t c = 0; c < S.ControlFaceCount(); ++c) {
    Out.BeginControlFace(c);
    for (int32_t f = S.ControlFaceFirst[c]; f < S.ControlFaceFirst[c + 1]; ++f) {
      // The new points of a face a little ahead lie all over the level: ask for them.
      constexpr int32_t kAhead = 4;
      if (f + kAhead < S.FaceCount()) {
        const int32_t g = f + kAhead;
        for (int32_t i = S.FaceFirst[g]; i < S.FaceFirst[g + 1]; ++i) {
          Out.Prefetch(S.Corners[i]);
          Out.Prefetch(edgePoint[S.Sides[i]]);
        }
      }
      const int32_t n = S.CornerCount(f);
      const int32_t* corner = S.Corners.data() + S.FaceFirst[f];
      const int32_t* side = S.Sides.data() + S.FaceFirst[f];
      int32_t spokes[kMostCorners];
      std::fill(spokes, spokes + n, -1);
      if (!(quadTriangle && n == 3)) {
        // Child i around corner i: V, M(E_next), F, M(E_prev), turned by i so that
        // the children keep the orientation of the face.
        const int32_t fp = Numbers.FacePoints[f];
        auto child = [&](int32_t i) NAVO_INLINE_LAMBDA {
          const int32_t before = i == 0 ? n - 1 : i - 1;
          const int32_t ePrev = side[before];
          const int32_t eNext = side[i];
          const int32_t v = corner[i];
          const int32_t mNext = edgePoint[eNext];
          const int32_t mPrev = edgePoint[ePrev];
          const int32_t cyclic[4] = {v, mNext, fp, mPrev};
          const int32_t shift = i & 3;
          int32_t corners[4];
          for (int32_t k = 0; k < 4; ++k) corners[k] = cyclic[(k - shift + 4) & 3];
          int32_t met[4];
          met[0] = half(ePrev, v, mPrev, v);
          met[1] = half(eNext, v, v, mNext);
          met[2] = inner(spokes[i], mNext, fp);
          met[3] = inner(spokes[before], mPrev, fp);
          const int32_t cyclicSides[4] = {met[1], met[2], met[3], met[0]};
          int32_t sides[4];
          for (int32_t k = 0; k < 4; ++k) sides[k] = cyclicSides[(k - shift + 4) & 3];
          Out.AddChild(corners, sides, met, 4);
        };
        // The common quadrilateral with its turns known.
        if (n == 4) {
          child(0);
          child(1);
          child(2);
          child(3);
        } else {
          for (int32_t i = 0; i < n; ++i) child(i);
        }
        continue;
      }
      // A triangle: a child at each corner and one in the middle.
      for (int32_t i = 0; i < 3; ++i) {
        const int32_t ePrev = side[(i + 2) % 3];
        const int32_t eNext = side[i];
        const int32_t v = corner[i];
        const int32_t mNext = edgePoint[eNext];
        const int32_t mPrev = edgePoint[ePrev];
        const int32_t corners[3] = {mPrev, v, mNext};
        int32_t met[3];
        met[0] = half(ePrev, v, mPrev, v);
        met[1] = half(eNext, v, v, mNext);
        met[2] = inner(spokes[i], mNext, mPrev);
        Out.AddChild(corners, met, met, 3);
      }
      const int32_t m[3] = {edgePoint[side[2]], edgePoint[side[0]], edgePoint[side[1]]};
      int32_t met[3];
      met[0] = inner(spokes[0], m[0], m[1]);
      met[1] = inner(spokes[1], m[1], m[2]);
      met[2] = inner(spokes[2], m[2], m[0]);
      Out.AddChild(m, met, met, 3);
    }
  }
}

#undef NAVO_INLINE_LAMBDA

}  // namespace navo
