// The tank arrangement drawn for a damage case: the waterline at the summer draught, the
// damaged tanks filled, and over them the case's extents, the bulkheads, the damage
// zones, the subdivision waterline and the penetration boundary.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/coordinates.h"
#include "geometry/curves/polyline.h"
#include "geometry/curves/spline.h"
#include "geometry/view_marks.h"
#include "platform/colors.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

namespace {

// The overlay lines are double dashed lines of this width at print scale 1.
constexpr double kDamageDashWidth = 3.0;

// The ring kept by clipping Ring to every plane in turn (the part where a·x + b·y + c·z
// + d ≤ 0); empty when nothing remains.
std::vector<T3DCoordinate> DamageClipRing(std::vector<T3DCoordinate> Ring, std::initializer_list<T3DPlane> Planes) {
  for (const T3DPlane& plane : Planes) {
    if (Ring.size() < 2) return {};
    TNavoPolyLine line;
    for (const T3DCoordinate& p : Ring) line.Add(p);
    const std::unique_ptr<TNavoEntity> kept = line.ClipPlane(plane);
    const auto* clipped = dynamic_cast<const TNavoPolyLine*>(kept.get());
    Ring.clear();
    if (clipped == nullptr) return {};
    for (int32_t i = 0; i < clipped->NumberOfPoints(); ++i) Ring.push_back(clipped->Points(i));
  }
  return Ring;
}

// Closes a non-empty ring back to its first point.
void DamageCloseRing(std::vector<T3DCoordinate>& Ring) {
  if (Ring.size() < 2) return;
  if (Ring.front() != Ring.back()) Ring.push_back(Ring.front());
}

}  // namespace

std::vector<std::vector<T3DCoordinate>> MinorDamageOutline(const std::vector<TNavoSpline*>& Waterline,
                                                           const TNavoMinorDamageBounds& Bounds) {
  const float aft = Bounds.AftBoundary, forward = Bounds.ForwardBoundary;
  const float inner = Bounds.InnerBoundary, outer = Bounds.OuterBoundary;
  const T3DPlane notAft{-1.0f, 0.0f, 0.0f, aft}, notForward{1.0f, 0.0f, 0.0f, -forward};
  // A centre set reaching the centre line is one region from side to side: clipped per
  // side it would come out as two halves joined along the centre line.
  const bool acrossCentre = Bounds.Side == csCenter && std::fabs(inner) < 1e-4f;
  const bool port = Bounds.Side != csStarboard, starboard = Bounds.Side != csPort;
  std::vector<std::vector<T3DCoordinate>> outlines;
  for (const float bound : {aft, forward, inner, outer})
    if (!std::isfinite(bound)) return outlines;
  const auto keep = [&](std::vector<T3DCoordinate> Ring) {
    if (Ring.empty()) return;
    DamageCloseRing(Ring);
    outlines.push_back(std::move(Ring));
  };
  for (TNavoSpline* curve : Waterline) {
    if (curve == nullptr || curve->NumberOfPoints() < 2) continue;
    const int32_t n = curve->NumberOfPoints();
    std::vector<T3DCoordinate> ring = SampleCurve(*curve, std::min(15 * n, 1500));
    if (acrossCentre) {
      keep(DamageClipRing(ring, {notAft, notForward, {0, -1, 0, -outer}, {0, 1, 0, -outer}}));
      continue;
    }
    if (port) keep(DamageClipRing(ring, {notAft, notForward, {0, -1, 0, inner}, {0, 1, 0, -outer}}));
    if (starboard) {
      std::reverse(ring.begin(), ring.end());
      keep(DamageClipRing(ring, {notAft, notForward, {0, -1, 0, -outer}, {0, 1, 0, inner}}));
    }
  }
  return outlines;
}

void TNavo2DTankArrangementView::DashedLine(TNavoViewportInterface& Viewport,
                                            const std::vector<T3DCoordinate>& Points, TColor Color) {
  // A damage case read from a damaged file may carry non-finite extents: nothing to draw.
  if (!std::all_of(Points.begin(), Points.end(), [](const T3DCoordinate& p) { return IsFinite(p); })) return;
  const double scale = Viewport.Printing() ? 0.6 * Viewport.PrintScaleFactor() : 1.0;
  std::vector<TPoint> screen;
  screen.reserve(Points.size());
  for (const T3DCoordinate& p : Points) screen.push_back(Viewport.Project(Project(p, false)));
  DrawDashedPolyline(Viewport.DrawingCanvas(), screen, Color, scale, kDamageDashWidth);
  // The damage's extent is read along the whole line.
  KeepLabelsOff(screen);
}

void TNavo2DTankArrangementView::Draw(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase) {
  const float m = FOwner != nullptr ? FOwner->Margin() : 0.0f;
  const float ds = DamageCase.SummerDraft();
  const T3DCoordinate& lo = FMin3D;
  const T3DCoordinate& hi = FMax3D;
  // The waterline at the summer draught, across the whole view.
  const auto waterline = [&](const T3DCoordinate& A, const T3DCoordinate& B) {
    Line(Viewport, Project(A, false), Project(B, false), clBlue, psSolid, 1);
    const TPoint ends[2] = {Viewport.Project(Project(A, false)), Viewport.Project(Project(B, false))};
    KeepLabelsOff(ends);
  };
  if (FViewType == fvBodyplan)
    waterline({0, hi.Y + 0.9f * m, ds}, {0, lo.Y - 0.9f * m, ds});
  else if (FViewType == fvProfile)
    waterline({hi.X + 0.9f * m, 0, ds}, {lo.X - 0.9f * m, 0, ds});

  std::vector<TNavoFilledTank> damaged;
  for (TNavoTank* tank : DamageCase.Tanks())
    if (tank != nullptr) damaged.push_back({tank});
  Draw(Viewport, damaged, false);

  if (FViewType == fvPlan && DamageCase.Kind() == dkProbabilistic) {
    Viewport.SetPenColor(clBlue);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    for (TNavoSpline* curve : DamageCase.SubdivisionWaterline()) {
      if (curve == nullptr || curve->NumberOfPoints() < 2) continue;
      std::vector<TPoint> points;
      for (const T3DCoordinate& p : SampleCurve(*curve, std::min(15 * curve->NumberOfPoints(), 1500)))
        points.push_back(Viewport.Project(Project(p, false)));
      if (points.size() > 1) Viewport.DrawingCanvas().Polyline(points);
    }
  }

  Viewport.SetBrushStyle(bsClear);
  if (DamageCase.Kind() == dkDeterministic)
    DrawDeterministicDamage(Viewport, DamageCase);
  else if (DamageCase.Kind() == dkProbabilistic)
    DrawProbabilisticDamage(Viewport, DamageCase);
}

void TNavo2DTankArrangementView::DrawDeterministicDamage(TNavoViewportInterface& Viewport,
                                                         TNavoArrangementDamageCase& DamageCase) {
  const T3DCoordinate& lo = FMin3D;
  const T3DCoordinate& hi = FMax3D;
  const bool automatic = DamageCase.AutoGenerated();
  const TNavoHydrostaticsHeel side = DamageCase.DamageSide();
  const float x1 = DamageCase.X1(), x2 = DamageCase.X2(), z1 = DamageCase.Z1(), z2 = DamageCase.Z2();
  switch (FViewType) {
    case fvBodyplan: {
      // Only the sections that cut the damage show its heights.
      if (automatic && x1 - 0.001f < FDistance && FDistance < x2 + 0.001f) DrawDamageHeights(Viewport, DamageCase);
      return;
    }
    case fvProfile:
      for (const float xb : DamageCase.Bulkheads()) DashedLine(Viewport, {{xb, 0, hi.Z}, {xb, 0, 0}}, clRed);
      if (automatic)
        DashedLine(Viewport, {{x1, 0, z1}, {x2, 0, z1}, {x2, 0, z2}, {x1, 0, z2}, {x1, 0, z1}}, clBlack);
      return;
    case fvPlan: {
      if (automatic)
        for (const auto& curve : DamageCase.DamagePenetration(side))
          if (curve != nullptr && curve->NumberOfPoints() >= 2)
            DashedLine(Viewport, SampleCurve(*curve, curve->Fragments()), clBlack);
      for (const float xb : DamageCase.Bulkheads()) DashedLine(Viewport, {{xb, hi.Y, 0}, {xb, lo.Y, 0}}, clRed);
      if (automatic) DrawDamageEnds(Viewport, DamageCase);
      return;
    }
    default: return;
  }
}

void TNavo2DTankArrangementView::DrawProbabilisticDamage(TNavoViewportInterface& Viewport,
                                                         TNavoArrangementDamageCase& DamageCase) {
  const float m = FOwner != nullptr ? FOwner->Margin() : 0.0f;
  const T3DCoordinate& hi = FMax3D;
  const TNavoHydrostaticsHeel side = DamageCase.DamageSide();
  const float x1 = DamageCase.X1(), x2 = DamageCase.X2(), z1 = DamageCase.Z1(), z2 = DamageCase.Z2();
  if (DamageCase.DamageType() == dtSingleBottom) {
    if (FViewType != fvPlan) return;
    TNavoMinorDamageBounds bounds;
    if (DamageCase.MinorDamageSet(bounds))
      for (const auto& outline : MinorDamageOutline(DamageCase.SubdivisionWaterline(), bounds))
        DashedLine(Viewport, outline, clRed);
    const float y1 = DamageCase.Y1(), y2 = DamageCase.Y2();
    DashedLine(Viewport, {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}, {x1, y1, 0}}, clBlack);
    return;
  }
  switch (FViewType) {
    case fvBodyplan: DrawDamageHeights(Viewport, DamageCase); return;
    case fvProfile:
      for (const TNavoDamageZoneSpan& zone : DamageCase.DamageZones(side))
        for (const float x : {zone.X1, zone.X2})
          Line(Viewport, Project({x, 0, -0.75f * m}, false), Project({x, 0, 0}, false), clRed, psSolid, 1);
      DashedLine(Viewport, {{x1, 0, hi.Z + m}, {x1, 0, 0}}, clBlack);
      DashedLine(Viewport, {{x2, 0, hi.Z + m}, {x2, 0, 0}}, clBlack);
      DashedLine(Viewport, {{x2, 0, z1}, {x1, 0, z1}}, clBlack);
      DashedLine(Viewport, {{x2, 0, z2}, {x1, 0, z2}}, clBlack);
      return;
    case fvPlan: DrawDamageEnds(Viewport, DamageCase); return;
    default: return;
  }
}

void TNavo2DTankArrangementView::DrawDamageHeights(TNavoViewportInterface& Viewport,
                                                   TNavoArrangementDamageCase& DamageCase) {
  const float m = FOwner != nullptr ? FOwner->Margin() : 0.0f;
  const float w = DamageCase.DamageSide() == hhStarboard ? -(FMax3D.Y + 0.9f * m) : FMax3D.Y + 0.9f * m;
  for (const float z : {DamageCase.Z1(), DamageCase.Z2()}) DashedLine(Viewport, {{0, w, z}, {0, 0, z}}, clBlack);
}

void TNavo2DTankArrangementView::DrawDamageEnds(TNavoViewportInterface& Viewport,
                                                TNavoArrangementDamageCase& DamageCase) {
  const TNavoHydrostaticsHeel side = DamageCase.DamageSide();
  if (side != hhPort && side != hhStarboard) return;
  const float y = side == hhPort ? FMax3D.Y : FMin3D.Y;
  for (const float x : {DamageCase.X1(), DamageCase.X2()}) DashedLine(Viewport, {{x, y, 0}, {x, 0, 0}}, clBlack);
}

void TNavo2DTankArrangement::Draw(TNavoViewportInterface& Viewport, TNavoArrangementDamageCase& DamageCase) {
  if (!FInitialized) Initialize();
  DrawPlacingLabels(Viewport, [&] {
    for (const auto& view : FViews)
      if (auto* tankView = dynamic_cast<TNavo2DTankArrangementView*>(view.get()))
        tankView->Draw(Viewport, DamageCase);
      else
        view->Draw(Viewport);
  });
}

TBitmap TNavo2DTankArrangement::DrawToBitmap(int32_t Width, int32_t Height, TNavoArrangementDamageCase& DamageCase,
                                             int32_t SmallestTextHeight) {
  return RenderCase(nullptr, &DamageCase, Width, Height, SmallestTextHeight);
}

}  // namespace navo
