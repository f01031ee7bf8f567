// The crane's display mesh in the rest pose, and its drawing with the hoisting wire.
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/view_marks.h"
#include "geometry/viewport_interface.h"
#include "loading/crane.h"

namespace navo {

namespace {

constexpr int32_t kCraneRingPoints = 36;

// 36 points about Centre in the plane the two axes span: point k at
// Centre − r·sin θk·First + r·cos θk·Second, θk = k·10°.
std::vector<T3DCoordinate> CraneCircle(const T3DCoordinate& Centre, float Radius, const T3DCoordinate& First,
                                       const T3DCoordinate& Second) {
  std::vector<T3DCoordinate> ring;
  ring.reserve(kCraneRingPoints);
  for (int32_t k = 0; k < kCraneRingPoints; ++k) {
    const long double theta = k * 10.0L * kDegreesToRadians;
    const long double a = -Radius * std::sin(theta), b = Radius * std::cos(theta);
    ring.push_back({static_cast<float>(Centre.X + a * First.X + b * Second.X),
                    static_cast<float>(Centre.Y + a * First.Y + b * Second.Y),
                    static_cast<float>(Centre.Z + a * First.Z + b * Second.Z)});
  }
  return ring;
}

TNavoMeshPointList CraneInterleaved(const TNavoMeshPointList& A, const TNavoMeshPointList& B) {
  TNavoMeshPointList both;
  for (size_t k = 0; k < A.size() && k < B.size(); ++k) {
    both.push_back(A[k]);
    both.push_back(B[k]);
  }
  return both;
}

}  // namespace

void TNavoLoadCrane::BuildSurface() {
  TNavoLoadCraneBase::BuildSurface();
  TNavoPolyMesh& mesh = Surface();
  const T3DCoordinate& a = FAttachPoint;
  const float halfL = 0.5f * FBaseLength, halfW = 0.5f * FBaseWidth, cy = a.Y + FBaseOffset;

  // Pedestal box, open at both ends.
  std::vector<T3DCoordinate> base = {
      {a.X - halfL, cy - halfW, a.Z}, {a.X + halfL, cy - halfW, a.Z}, {a.X + halfL, cy + halfW, a.Z},
      {a.X - halfL, cy + halfW, a.Z}};
  const auto [b0, b1] = AddBox(base, {0.0f, 0.0f, FBaseHeight}, false);

  // Mast foot circle and the transition piece joining it to the pedestal.
  const float z0 = a.Z + FBaseHeight + FTransitionHeight, z1 = z0 + FMastHeight;
  const T3DCoordinate alongX{1.0f, 0.0f, 0.0f}, alongY{0.0f, 1.0f, 0.0f}, alongZ{0.0f, 0.0f, 1.0f};
  const TNavoMeshPointList c0 = CreatePoints(CraneCircle({a.X, a.Y, z0}, 0.5f * FMastDiameter, alongX, alongY));
  const auto triangle = [&](TNavoPolyMeshPoint* p, TNavoPolyMeshPoint* q, TNavoPolyMeshPoint* r, bool Crease) {
    TNavoPolyMeshPoint* t[3] = {p, q, r};
    mesh.AddFace(t, 3);
    if (Crease) MarkCreaseEdges({p, q, r}, true);
  };
  triangle(b1[0], c0[18], b1[1], true);
  triangle(b1[1], c0[27], b1[2], true);
  triangle(b1[2], c0[0], b1[3], true);
  triangle(b1[3], c0[9], b1[0], true);
  for (int32_t i = 1; i <= 9; ++i) {
    triangle(c0[i - 1], b1[3], c0[i], false);
    triangle(c0[i + 8], b1[0], c0[i + 9], false);
    triangle(c0[i + 17], b1[1], c0[i + 18], false);
    triangle(c0[i + 26], b1[2], c0[(i + 27) % kCraneRingPoints], false);
  }

  // Mast, capped at its top.
  const TNavoMeshPointList c1 = CreatePoints(CraneCircle({a.X, a.Y, z1}, 0.5f * FMastTopDiameter, alongX, alongY));
  ConnectRings(c0, c1);
  AddCap(c1);
  for (int32_t k : {0, 9, 18, 27}) MarkCreaseEdge(c0[static_cast<size_t>(k)], c1[static_cast<size_t>(k)]);
  MarkCreaseEdges(c0, true);
  MarkCreaseEdges(c1, true);

  // The mast's diameter where the jib is hinged (its taper continued above the top).
  const float axis = JibAxisHeight();
  float diameter = FMastDiameter;
  if (axis >= z0 && z1 > z0)
    diameter = static_cast<float>(FMastDiameter + (static_cast<long double>(FMastTopDiameter) - FMastDiameter) *
                                                       (axis - z0) / (z1 - z0));
  BuildJibGirder(1.0f, diameter);
  BuildJibGirder(-1.0f, diameter);

  // Tip blocks joining the girders.
  const float w = FJibWidthTop, tipX = a.X + FJibOffset + FJibLength;
  const float bx = tipX - 0.4f * FJibWidth, hx = 0.4f * FJibWidth, hz = 0.25f * FJibHeight;
  for (float side : {1.0f, -1.0f}) {
    const float y = a.Y + side * 0.1f * w;
    std::vector<T3DCoordinate> section = {
        {bx - hx, y, axis - hz}, {bx + hx, y, axis - hz}, {bx + hx, y, axis + hz}, {bx - hx, y, axis + hz}};
    const auto [r1, r2] = AddBox(section, {0.0f, side * 0.4f * w, 0.0f}, true);
    AddAnimatedPoints(CraneInterleaved(r1, r2));
  }

  // Sheave at the tip.
  const TNavoMeshPointList d1 = CreatePoints(CraneCircle({tipX, a.Y - 0.08f * w, axis}, FBlockRadiusTip, alongX, alongZ));
  const TNavoMeshPointList d2 = CreatePoints(CraneCircle({tipX, a.Y + 0.08f * w, axis}, FBlockRadiusTip, alongX, alongZ));
  ConnectRings(d1, d2);
  AddCap(d1);
  AddCap(d2);
  MarkCreaseEdges(d1, true);
  MarkCreaseEdges(d2, true);
  AddAnimatedPoints(CraneInterleaved(d1, d2));
}

void TNavoLoadCrane::BuildJibGirder(float Side, float MastDiameterAtJib) {
  const T3DCoordinate& a = FAttachPoint;
  const float top = JibAxisHeight() + 0.25f * FJibHeight;
  const auto section = [&](float X, float Inner, float Depth, float Width) {
    return std::vector<T3DCoordinate>{{X, a.Y + Side * Inner, top},
                                      {X, a.Y + Side * Inner, top - Depth},
                                      {X, a.Y + Side * (Inner + Width), top - Depth},
                                      {X, a.Y + Side * (Inner + Width), top}};
  };
  const float root = a.X + FJibOffset;
  const float h1 = 0.5f * (MastDiameterAtJib + (FJibWidthTop - MastDiameterAtJib) * 0.33f);
  const TNavoMeshPointList r0 =
      CreatePoints(section(root, 0.5f * MastDiameterAtJib, 0.5f * FJibHeight, 0.7f * FJibWidth));
  const TNavoMeshPointList r1 = CreatePoints(section(root + 0.33f * FJibLength, h1, FJibHeight, FJibWidth));
  const TNavoMeshPointList r2 =
      CreatePoints(section(root + FJibLength, 0.5f * FJibWidthTop, 0.5f * FJibHeight, 0.7f * FJibWidth));
  ConnectRings(r0, r1);
  ConnectRings(r1, r2);
  AddCap(r0);
  AddCap(r2);
  for (const TNavoMeshPointList* ring : {&r0, &r1, &r2}) MarkCreaseEdges(*ring, true);
  for (size_t k = 0; k < 4; ++k) MarkCreaseEdges({r0[k], r1[k], r2[k]}, false);
  AddAnimatedPoints(r0);
  AddAnimatedPoints(r1);
  AddAnimatedPoints(r2);
}

void TNavoLoadCrane::Draw(TNavoViewportInterface& Viewport) {
  TNavoPosedGeometry posed(*this);
  TNavoLoadCraneBase::Draw(Viewport);
  const T3DCoordinate hook = MastTopPosition();
  DrawWire(Viewport, hook);
  constexpr int32_t kMarkSize = 3;
  DrawCOGMark(Viewport, JibCOGRotated(), clBlack, kMarkSize);
  // The name stands clear of the crane by more than the mark reaches past a thin jib.
  DrawName(Viewport, hook, SymbolRadius(Viewport, kMarkSize) + 2);
}

}  // namespace navo
