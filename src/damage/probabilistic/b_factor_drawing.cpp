// How the b of a tank in a damage zone is found, drawn in a plan view: the damaged side
// of the subdivision waterplane, the tank's parts in the zone, the breadths of the
// waterline at the zone ends, the inner line at b with its value, and the tank's plan
// outline in the zone. The waterline is left as the calculation keeps it (only its
// fragment count is set, as its length asks) and nothing of the model changes.
#include <algorithm>
#include <cmath>
#include <memory>

#include "damage/probabilistic/prob_reports.h"
#include "geometry/convex_hull.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/intersections.h"
#include "geometry/mesh/mesh_cut.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/viewport_interface.h"
#include "model/intersection.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

constexpr TColor kWaterplaneGrey = 14474460;

// The parameters splitting Curve at its crossings with Plane, 0 and 1 included, sorted,
// neighbours closer than 1e-5 merged.
std::vector<float> SplitParameters(TNavoSpline& Curve, const T3DPlane& Plane) {
  std::vector<float> t{0.0f, 1.0f};
  TNavoIntersectionData data;
  if (Curve.IntersectPlane(Plane, data))
    t.insert(t.end(), data.Parameters.begin(), data.Parameters.begin() + data.NumberOfIntersections);
  std::sort(t.begin(), t.end());
  std::vector<float> kept;
  for (float v : t)
    if (kept.empty() || v - kept.back() >= 1e-5f) kept.push_back(v);
  if (kept.back() < 1.0f) kept.back() = 1.0f;
  return kept;
}

bool OnSide(float Y, TNavoHydrostaticsHeel Side) { return Side == hhPort ? Y > 0.0f : Y < 0.0f; }

// The outermost Y of the waterline at X on the damaged side.
float OutermostY(TNavoIntersection& Waterline, float X, TNavoHydrostaticsHeel Side) {
  float best = 0.0f;
  for (int32_t i = 0; i < Waterline.Count(); ++i) {
    TNavoIntersectionData data;
    if (!Waterline.Items(i)->IntersectPlane(MakePlane(1.0f, 0.0f, 0.0f, -X), data)) continue;
    for (int32_t k = 0; k < data.NumberOfIntersections; ++k) {
      const float y = data.Points[static_cast<size_t>(k)].Y;
      if (OnSide(y, Side) && std::fabs(y) > std::fabs(best)) best = y;
    }
  }
  return best;
}

}  // namespace

void DrawBFactor(TNavoProbDamageStability& Prob, TNavoViewportInterface& Viewport, const TNavoTank& Tank, float X1,
                 float X2, TNavoHydrostaticsHeel Side) {
  if (Side != hhPort && Side != hhStarboard) return;
  const TNavoProbDamCalculationType rules = Prob.Preferences().CalculationType;
  const bool old = rules == fcOldRules;
  const float h = old ? Prob.DraftSettings(fdSummer).Draft
                      : rules == fcSOLAS2009 ? static_cast<float>(Prob.Rules().MaxDamageHeight()) : 0.0f;
  if (Prob.SubdivisionWaterline() == nullptr) Prob.BuildSubdivisionWaterline();
  TNavoIntersection* waterline = Prob.SubdivisionWaterline();
  TCanvas& canvas = Viewport.DrawingCanvas();
  const auto at = [&Viewport](float X, float Y) { return Viewport.Project({X, Y, 0.0f}); };
  const float halfB = Prob.SubdivisionBreadth / 2.0f;
  const float inboard = Side == hhPort ? -halfB : halfB;
  const float ls = Prob.ForwardTerminal - Prob.AftTerminal;

  // The damaged side of the waterplane (under the 2009 rules the band to B/2 inboard).
  T3DCoordinate wlMin{}, wlMax{};
  if (waterline != nullptr && waterline->Count() > 0) {
    waterline->Extents(wlMin, wlMax);
    Viewport.SetPenColor(clGray);
    Viewport.SetPenWidth(1);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetBrushColor(kWaterplaneGrey);
    Viewport.SetBrushStyle(bsSolid);
    for (int32_t i = 0; i < waterline->Count(); ++i) {
      TNavoSpline& curve = *waterline->Items(i);
      const int32_t fragments =
          ls <= 1.0f ? 1500 : std::min(1500, static_cast<int32_t>(std::lround(1000.0 * curve.TotalLength() / ls)));
      curve.SetFragments(std::max(1, fragments));
      const std::vector<float> t = SplitParameters(curve, MakePlane(0.0f, 1.0f, 0.0f, 0.0f));
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (!OnSide(curve.Value(0.5L * (t[k] + t[k + 1])).Y, Side)) continue;
        std::vector<T3DCoordinate> piece;
        for (int32_t s = 0; s <= 100; ++s) piece.push_back(curve.Value(t[k] + (t[k + 1] - t[k]) * s / 100.0L));
        std::vector<TPoint> polygon;
        for (const T3DCoordinate& p : piece) polygon.push_back(at(p.X, p.Y));
        if (old) {
          polygon.push_back(polygon.front());
        } else {
          for (auto p = piece.rbegin(); p != piece.rend(); ++p)
            polygon.push_back(at(p->X, OutermostY(*waterline, p->X, Side) + inboard));
        }
        canvas.Polygon(polygon);
      }
    }
  }
  // Centre line.
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psDashDot);
  Viewport.SetBrushStyle(bsClear);
  const TPoint centre[] = {at(wlMin.X - 1.0f, 0.0f), at(wlMax.X + 1.0f, 0.0f)};
  canvas.Polyline(centre);

  // The tank's parts in the zone, clipped at H where the tank reaches above it.
  bool above = false;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (!Prob.CompartmentInZone(c, X1, X2, Side)) continue;
    if (!c.Build()) c.BuildIfNeeded();
    above = above || PlaneIntersectsBox(c.GetMin(), c.GetMax(), MakePlane(0.0f, 0.0f, 1.0f, -h));
  }
  const auto parts = [&](float From, float To) {
    std::vector<std::unique_ptr<TNavoPolyMesh>> meshes;
    std::vector<T3DPlane> planes{KeepPlane(0, From, true), KeepPlane(0, To, false)};
    if (above) planes.push_back(KeepPlane(2, h, false));
    for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
      TNavoTankCompartment& c = *Tank.Compartment(i);
      if (!Prob.CompartmentInZone(c, From, To, Side) || c.Error() || c.Surface().NumberOfPoints() == 0) continue;
      if (std::unique_ptr<TNavoPolyMesh> part = CutMesh(c.Surface(), planes)) meshes.push_back(std::move(part));
    }
    return meshes;
  };
  const TColor colour = const_cast<TNavoTank&>(Tank).GetColor();
  for (const auto& mesh : parts(X1, X2)) {
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenColor(colour);
    Viewport.SetBrushColor(colour);
    Viewport.SetBrushStyle(bsSolid);
    for (int32_t f = 0; f < mesh->NumberOfFaces(); ++f) {
      std::vector<TPoint> face;
      for (const TNavoPolyMeshPoint* p : mesh->Face(f)->Points()) face.push_back(Viewport.Project(p->Coordinate()));
      canvas.Polygon(face);
    }
    Viewport.SetPenColor(clGray);
    for (int32_t e = 0; e < mesh->NumberOfEdges(); ++e) {
      const TNavoPolyMeshEdge* edge = mesh->Edge(e);
      if (!edge->Crease()) continue;
      const TPoint line[] = {Viewport.Project(edge->StartPoint()->Coordinate()),
                             Viewport.Project(edge->EndPoint()->Coordinate())};
      canvas.Polyline(line);
    }
  }

  // The waterline within the zone.
  Viewport.SetBrushStyle(bsClear);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenColor(clBlue);
  Viewport.SetPenWidth(2);
  if (waterline != nullptr)
    for (int32_t i = 0; i < waterline->Count(); ++i) {
      TNavoSpline& curve = *waterline->Items(i);
      T3DCoordinate min{}, max{};
      curve.Extents(min, max);
      if (max.X < X1 || min.X > X2) continue;
      curve.SetFragments(1750);
      std::vector<float> t = SplitParameters(curve, MakePlane(1.0f, 0.0f, 0.0f, -X1));
      for (float v : SplitParameters(curve, MakePlane(1.0f, 0.0f, 0.0f, -X2))) t.push_back(v);
      std::sort(t.begin(), t.end());
      t.erase(std::unique(t.begin(), t.end(), [](float a, float b) { return b - a < 1e-5f; }), t.end());
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        const T3DCoordinate mid = curve.Value(0.5L * (t[k] + t[k + 1]));
        if (mid.X < X1 || mid.X > X2 || !OnSide(mid.Y, Side)) continue;
        std::vector<TPoint> line;
        for (int32_t s = 0; s <= 100; ++s) {
          const T3DCoordinate p = curve.Value(t[k] + (t[k + 1] - t[k]) * s / 100.0L);
          line.push_back(at(p.X, p.Y));
        }
        canvas.Polyline(line);
      }
    }
  Viewport.SetPenWidth(1);

  TNavoBValueLines lines;
  const float b = Prob.CalculateBFactor(Tank, X1, X2, Side, &lines);
  if (waterline != nullptr) waterline->Draw(Viewport);

  // The breadths at the zone ends, and the zone's axis.
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psDash);
  Viewport.SetBrushStyle(bsClear);
  for (const auto& [x, y] : {std::pair{X1, lines.BwlX1}, std::pair{X2, lines.BwlX2}}) {
    const TPoint line[] = {at(x, y), at(x, old ? 0.0f : y + inboard)};
    canvas.Polyline(line);
  }
  Viewport.SetPenStyle(psDashDot);
  const TPoint axis[] = {at(X1 - 0.1f * (X2 - X1), 0.0f), at(X2 + 0.1f * (X2 - X1), 0.0f)};
  canvas.Polyline(axis);
  Viewport.SetPenStyle(psSolid);

  std::string text;
  FormatValue(4, text, static_cast<long double>(b));
  Viewport.SetFontColor(clBlack);
  canvas.Brush.SetStyle(bsClear);
  canvas.TextOut(10, 10, text);
  if (!(b > 1e-6f)) return;

  // The inner line at b with its value, and the tank's plan outline in the zone.
  Viewport.SetPenColor(255);
  Viewport.SetPenStyle(psDash);
  const TPoint inner[] = {at(X2, lines.BwlX2 - lines.b2), at(X1, lines.BwlX1 - lines.b1)};
  canvas.Polyline(inner);
  const float xm = 0.5f * (X1 + X2), signedB = Side == hhPort ? b : -b;
  const TPoint label = at(xm, lines.BwlMid - 0.5f * signedB);
  FormatValue(3, text, static_cast<long double>(std::fabs(b)));
  Viewport.SetPenStyle(psClear);
  canvas.TextOut(label.X, label.Y, text);
  TNavo2DCoordinateArray plan;
  for (const auto& mesh : parts(X1 + 0.001f, X2 - 0.001f))
    for (int32_t k = 0; k < mesh->NumberOfPoints(); ++k) {
      const T3DCoordinate& p = mesh->Point(k)->Coordinate();
      plan.push_back({p.X, p.Y});
    }
  auto n = static_cast<int32_t>(plan.size());
  if (!ConvexHull(plan, n)) {
    Viewport.SetPenStyle(psSolid);
    return;
  }
  std::vector<TPoint> hull;
  for (int32_t i = 0; i < n; ++i) hull.push_back(at(plan[static_cast<size_t>(i)].X, plan[static_cast<size_t>(i)].Y));
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenColor(clGray);
  Viewport.SetPenWidth(2);
  Viewport.SetBrushColor(clWhite);
  Viewport.SetBrushStyle(bsDiagCross);
  canvas.Polygon(hull);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushStyle(bsClear);
}

}  // namespace navo
