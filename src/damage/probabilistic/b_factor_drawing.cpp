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

// One drawing of the b of a tank in a zone, part by part in the order they overlay.
class TBFactorPicture {
 public:
  TBFactorPicture(TNavoProbDamageStability& Prob, TNavoViewportInterface& Viewport, const TNavoTank& Tank, float X1,
                  float X2, TNavoHydrostaticsHeel Side)
      : FProb(Prob),
        FViewport(Viewport),
        FCanvas(Viewport.DrawingCanvas()),
        FTank(Tank),
        FX1(X1),
        FX2(X2),
        FSide(Side),
        FOld(Prob.Preferences().CalculationType == fcOldRules),
        FInboard(Side == hhPort ? -Prob.SubdivisionBreadth / 2.0f : Prob.SubdivisionBreadth / 2.0f) {
    const TNavoProbDamCalculationType rules = Prob.Preferences().CalculationType;
    FH = FOld ? Prob.DraftSettings(fdSummer).Draft
              : rules == fcSOLAS2009 ? static_cast<float>(Prob.Rules().MaxDamageHeight()) : 0.0f;
    if (Prob.SubdivisionWaterline() == nullptr) Prob.BuildSubdivisionWaterline();
    FWaterline = Prob.SubdivisionWaterline();
  }

  void Draw() {
    T3DCoordinate wlMin{}, wlMax{};
    DrawWaterplane(wlMin, wlMax);
    DrawCentreLine(wlMin, wlMax);
    FindPartsAboveH();
    DrawTankParts();
    DrawWaterlineInZone();
    TNavoBValueLines lines;
    const float b = FProb.CalculateBFactor(FTank, FX1, FX2, FSide, &lines);
    if (FWaterline != nullptr) FWaterline->Draw(FViewport);
    DrawBreadthsAndAxis(lines);
    DrawValue(b);
    if (!(b > 1e-6f)) return;
    DrawInnerLine(lines, b);
    DrawPlanOutline();
  }

 private:
  TPoint At(float X, float Y) const { return FViewport.Project({X, Y, 0.0f}); }

  // The damaged side of the waterplane (under the 2009 rules the band to B/2 inboard).
  void DrawWaterplane(T3DCoordinate& WlMin, T3DCoordinate& WlMax) {
    if (FWaterline == nullptr || FWaterline->Count() == 0) return;
    const float ls = FProb.ForwardTerminal - FProb.AftTerminal;
    FWaterline->Extents(WlMin, WlMax);
    FViewport.SetPenColor(clGray);
    FViewport.SetPenWidth(1);
    FViewport.SetPenStyle(psSolid);
    FViewport.SetBrushColor(kWaterplaneGrey);
    FViewport.SetBrushStyle(bsSolid);
    for (int32_t i = 0; i < FWaterline->Count(); ++i) {
      TNavoSpline& curve = *FWaterline->Items(i);
      const int32_t fragments =
          ls <= 1.0f ? 1500 : std::min(1500, static_cast<int32_t>(std::lround(1000.0 * curve.TotalLength() / ls)));
      curve.SetFragments(std::max(1, fragments));
      const std::vector<float> t = SplitParameters(curve, MakePlane(0.0f, 1.0f, 0.0f, 0.0f));
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (!OnSide(curve.Value(0.5L * (t[k] + t[k + 1])).Y, FSide)) continue;
        std::vector<T3DCoordinate> piece;
        for (int32_t s = 0; s <= 100; ++s) piece.push_back(curve.Value(t[k] + (t[k + 1] - t[k]) * s / 100.0L));
        std::vector<TPoint> polygon;
        for (const T3DCoordinate& p : piece) polygon.push_back(At(p.X, p.Y));
        if (FOld) {
          polygon.push_back(polygon.front());
        } else {
          for (auto p = piece.rbegin(); p != piece.rend(); ++p)
            polygon.push_back(At(p->X, OutermostY(*FWaterline, p->X, FSide) + FInboard));
        }
        FCanvas.Polygon(polygon);
      }
    }
  }

  void DrawCentreLine(const T3DCoordinate& WlMin, const T3DCoordinate& WlMax) {
    FViewport.SetPenColor(clBlack);
    FViewport.SetPenStyle(psDashDot);
    FViewport.SetBrushStyle(bsClear);
    const TPoint centre[] = {At(WlMin.X - 1.0f, 0.0f), At(WlMax.X + 1.0f, 0.0f)};
    FCanvas.Polyline(centre);
  }

  // Whether a part of the tank in the zone reaches above H, where the parts are clipped.
  void FindPartsAboveH() {
    for (int32_t i = 0; i < FTank.NumberOfCompartments(); ++i) {
      TNavoTankCompartment& c = *FTank.Compartment(i);
      if (!FProb.CompartmentInZone(c, FX1, FX2, FSide)) continue;
      if (!c.Build()) c.BuildIfNeeded();
      FAbove = FAbove || PlaneIntersectsBox(c.GetMin(), c.GetMax(), MakePlane(0.0f, 0.0f, 1.0f, -FH));
    }
  }

  // The tank's parts between From and To, clipped at H where the tank reaches above it.
  std::vector<std::unique_ptr<TNavoPolyMesh>> Parts(float From, float To) const {
    std::vector<std::unique_ptr<TNavoPolyMesh>> meshes;
    std::vector<T3DPlane> planes{KeepPlane(0, From, true), KeepPlane(0, To, false)};
    if (FAbove) planes.push_back(KeepPlane(2, FH, false));
    for (int32_t i = 0; i < FTank.NumberOfCompartments(); ++i) {
      TNavoTankCompartment& c = *FTank.Compartment(i);
      if (!FProb.CompartmentInZone(c, From, To, FSide) || c.Error() || c.Surface().NumberOfPoints() == 0) continue;
      if (std::unique_ptr<TNavoPolyMesh> part = CutMesh(c.Surface(), planes)) meshes.push_back(std::move(part));
    }
    return meshes;
  }

  // The parts in the zone, filled in the tank's colour with their crease edges.
  void DrawTankParts() {
    const TColor colour = const_cast<TNavoTank&>(FTank).GetColor();
    for (const auto& mesh : Parts(FX1, FX2)) {
      FViewport.SetPenStyle(psSolid);
      FViewport.SetPenColor(colour);
      FViewport.SetBrushColor(colour);
      FViewport.SetBrushStyle(bsSolid);
      for (int32_t f = 0; f < mesh->NumberOfFaces(); ++f) {
        std::vector<TPoint> face;
        for (const TNavoPolyMeshPoint* p : mesh->Face(f)->Points()) face.push_back(FViewport.Project(p->Coordinate()));
        FCanvas.Polygon(face);
      }
      FViewport.SetPenColor(clGray);
      for (int32_t e = 0; e < mesh->NumberOfEdges(); ++e) {
        const TNavoPolyMeshEdge* edge = mesh->Edge(e);
        if (!edge->Crease()) continue;
        const TPoint line[] = {FViewport.Project(edge->StartPoint()->Coordinate()),
                               FViewport.Project(edge->EndPoint()->Coordinate())};
        FCanvas.Polyline(line);
      }
    }
  }

  // The waterline on the damaged side within the zone, thick and blue.
  void DrawWaterlineInZone() {
    FViewport.SetBrushStyle(bsClear);
    FViewport.SetPenStyle(psSolid);
    FViewport.SetPenColor(clBlue);
    FViewport.SetPenWidth(2);
    if (FWaterline != nullptr)
      for (int32_t i = 0; i < FWaterline->Count(); ++i) DrawCurveInZone(*FWaterline->Items(i));
    FViewport.SetPenWidth(1);
  }

  void DrawCurveInZone(TNavoSpline& Curve) {
    T3DCoordinate min{}, max{};
    Curve.Extents(min, max);
    if (max.X < FX1 || min.X > FX2) return;
    Curve.SetFragments(1750);
    std::vector<float> t = SplitParameters(Curve, MakePlane(1.0f, 0.0f, 0.0f, -FX1));
    for (float v : SplitParameters(Curve, MakePlane(1.0f, 0.0f, 0.0f, -FX2))) t.push_back(v);
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end(), [](float a, float b) { return b - a < 1e-5f; }), t.end());
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      const T3DCoordinate mid = Curve.Value(0.5L * (t[k] + t[k + 1]));
      if (mid.X < FX1 || mid.X > FX2 || !OnSide(mid.Y, FSide)) continue;
      std::vector<TPoint> line;
      for (int32_t s = 0; s <= 100; ++s) {
        const T3DCoordinate p = Curve.Value(t[k] + (t[k + 1] - t[k]) * s / 100.0L);
        line.push_back(At(p.X, p.Y));
      }
      FCanvas.Polyline(line);
    }
  }

  // The breadths at the zone ends, and the zone's axis.
  void DrawBreadthsAndAxis(const TNavoBValueLines& Lines) {
    FViewport.SetPenColor(clBlack);
    FViewport.SetPenStyle(psDash);
    FViewport.SetBrushStyle(bsClear);
    for (const auto& [x, y] : {std::pair{FX1, Lines.BwlX1}, std::pair{FX2, Lines.BwlX2}}) {
      const TPoint line[] = {At(x, y), At(x, FOld ? 0.0f : y + FInboard)};
      FCanvas.Polyline(line);
    }
    FViewport.SetPenStyle(psDashDot);
    const TPoint axis[] = {At(FX1 - 0.1f * (FX2 - FX1), 0.0f), At(FX2 + 0.1f * (FX2 - FX1), 0.0f)};
    FCanvas.Polyline(axis);
    FViewport.SetPenStyle(psSolid);
  }

  // The value of b in the top left corner.
  void DrawValue(float B) {
    std::string text;
    FormatValue(4, text, static_cast<long double>(B));
    FViewport.SetFontColor(clBlack);
    FCanvas.Brush.SetStyle(bsClear);
    FCanvas.TextOut(10, 10, text);
  }

  // The inner line at b, with the value halfway along it.
  void DrawInnerLine(const TNavoBValueLines& Lines, float B) {
    FViewport.SetPenColor(255);
    FViewport.SetPenStyle(psDash);
    const TPoint inner[] = {At(FX2, Lines.BwlX2 - Lines.b2), At(FX1, Lines.BwlX1 - Lines.b1)};
    FCanvas.Polyline(inner);
    const float xm = 0.5f * (FX1 + FX2), signedB = FSide == hhPort ? B : -B;
    const TPoint label = At(xm, Lines.BwlMid - 0.5f * signedB);
    std::string text;
    FormatValue(3, text, static_cast<long double>(std::fabs(B)));
    FViewport.SetPenStyle(psClear);
    FCanvas.TextOut(label.X, label.Y, text);
  }

  // The convex plan outline of the tank's parts in the zone, hatched.
  void DrawPlanOutline() {
    TNavo2DCoordinateArray plan;
    for (const auto& mesh : Parts(FX1 + 0.001f, FX2 - 0.001f))
      for (int32_t k = 0; k < mesh->NumberOfPoints(); ++k) {
        const T3DCoordinate& p = mesh->Point(k)->Coordinate();
        plan.push_back({p.X, p.Y});
      }
    auto n = static_cast<int32_t>(plan.size());
    if (!ConvexHull(plan, n)) {
      FViewport.SetPenStyle(psSolid);
      return;
    }
    std::vector<TPoint> hull;
    for (int32_t i = 0; i < n; ++i) hull.push_back(At(plan[static_cast<size_t>(i)].X, plan[static_cast<size_t>(i)].Y));
    FViewport.SetPenStyle(psSolid);
    FViewport.SetPenColor(clGray);
    FViewport.SetPenWidth(2);
    FViewport.SetBrushColor(clWhite);
    FViewport.SetBrushStyle(bsDiagCross);
    FCanvas.Polygon(hull);
    FViewport.SetPenWidth(1);
    FViewport.SetBrushStyle(bsClear);
  }

  TNavoProbDamageStability& FProb;
  TNavoViewportInterface& FViewport;
  TCanvas& FCanvas;
  const TNavoTank& FTank;
  const float FX1, FX2;
  const TNavoHydrostaticsHeel FSide;
  const bool FOld;
  const float FInboard;  // towards the centre line by half the subdivision breadth
  float FH = 0.0f;       // the height above which the tank's parts are cut off
  TNavoIntersection* FWaterline = nullptr;
  bool FAbove = false;
};

}  // namespace

void DrawBFactor(TNavoProbDamageStability& Prob, TNavoViewportInterface& Viewport, const TNavoTank& Tank, float X1,
                 float X2, TNavoHydrostaticsHeel Side) {
  if (Side != hhPort && Side != hhStarboard) return;
  TBFactorPicture(Prob, Viewport, Tank, X1, X2, Side).Draw();
}

}  // namespace navo
