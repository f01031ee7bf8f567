#include "tanks/sections/boolean_tank_data.h"

#include <cmath>

#include "geometry/dxf/dxf_object.h"
#include "geometry/viewport_interface.h"
#include "graph/text_optimizer.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/weight_group.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The layer of tanks that belong to no weight group.
constexpr const char* kUngroupedLayer = "Tanks";

TArrayOfFloatPoint ProjectedPolygon(const TNavo2DArrangementView& View, const TNavoPolyLine& Polyline,
                                    bool Negative) {
  TArrayOfFloatPoint polygon;
  for (int32_t i = 0; i < Polyline.NumberOfPoints(); ++i) {
    const T3DCoordinate p = View.Project(Polyline.Points(i), false);
    polygon.push_back({p.X, p.Y});
  }
  CleanPolygon(polygon, Negative);
  return polygon;
}

}  // namespace

void TNavoBooleanTankData::SetBuild(bool Value) {
  FBuild = Value;
  if (Value) return;
  FData.clear();
  FNoData = 0;
  FArea = 0.0f;
  FCOG = {};
  FMin2D = FMax2D = {};
}

void TNavoBooleanTankData::Rebuild() {
  if (FBuild) SetBuild(false);
  TNavoSectionPolylines positive, negative;
  if (FTank != nullptr) FOwner->IntersectTank(*FTank, positive, negative);
  TArrayOfArrayOfFloatPoint clips;
  for (const auto& polyline : positive) {
    if (polyline->NumberOfPoints() <= 2) continue;
    TArrayOfFloatPoint polygon = ProjectedPolygon(*FOwner, *polyline, false);
    if (FData.empty())
      FData.push_back(std::move(polygon));
    else
      clips.push_back(std::move(polygon));
  }
  if (!clips.empty()) {
    TArrayOfArrayOfFloatPoint united;
    CombineSections(FData, clips, soUnion, united);
    FData = std::move(united);
  }
  if (!FData.empty() && !negative.empty()) {
    TArrayOfArrayOfFloatPoint holes;
    for (const auto& polyline : negative)
      if (polyline->NumberOfPoints() > 2) holes.push_back(ProjectedPolygon(*FOwner, *polyline, true));
    if (!holes.empty()) {
      TArrayOfArrayOfFloatPoint rest;
      CombineSections(FData, holes, soDifference, rest);
      FData = std::move(rest);
    }
  }
  FNoData = static_cast<int32_t>(FData.size());
  FBuild = true;
  const TNavoSectionMeasures m = MeasureSections(FData);
  FArea = static_cast<float>(std::fabs(m.SignedArea));
  FCOG = m.SignedArea != 0.0 ? T3DCoordinate{static_cast<float>(m.CentroidX), static_cast<float>(m.CentroidY), 0.0f}
                             : T3DCoordinate{};
  FMin2D = m.Min;
  FMax2D = m.Max;
}

TArrayOfArrayOfFloatPoint TNavoBooleanTankData::PartsBelow(const T3DPlane& Plane) const {
  TArrayOfArrayOfFloatPoint parts;
  for (const TArrayOfFloatPoint& polygon : FData) {
    TArrayOfFloatPoint part = ClipSectionAtLevel(polygon, Plane, FOwner->ViewType(), FOwner->AttachPoint());
    if (part.size() > 2) parts.push_back(std::move(part));
  }
  return parts;
}

TPoint TNavoBooleanTankData::ScreenPoint(TNavoViewportInterface& Viewport, const TFloatPoint& P) const {
  const TNavo2DArrangement* arrangement = FOwner->Owner();
  const bool rotate = arrangement != nullptr &&
                      (std::fabs(arrangement->TrimAngle()) > 0.001f || std::fabs(arrangement->HeelingAngle()) > 0.001f);
  T3DCoordinate q{P.X, P.Y, 0.0f};
  if (rotate) q = FOwner->Project(FOwner->ProjectBack(q), true);
  return Viewport.Project(q);
}

void TNavoBooleanTankData::AddLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& TextData) const {
  Viewport.SetBrushStyle(bsClear);
  const std::string label = FTank->GetPreferredDescription();
  const TPoint anchor = ScreenPoint(Viewport, TFloatPoint{FCOG.X, FCOG.Y});
  TextData.AddText(anchor.X, anchor.Y - Viewport.DrawingCanvas().TextHeight(label), anchor, true, label);
}

void TNavoBooleanTankData::DrawPolygons(TNavoViewportInterface& Viewport, const TArrayOfArrayOfFloatPoint& Polygons,
                                        TColor Fill) {
  if (Polygons.empty()) return;
  const TNavo2DArrangement* arrangement = FOwner->Owner();
  const auto screen = [&](const TFloatPoint& p) { return ScreenPoint(Viewport, p); };
  // All rings as one path that returns to its start after each ring: under the alternate
  // fill the bridges cancel and holes stay open.
  std::vector<TPoint> path;
  std::vector<std::vector<TPoint>> rings;
  for (const TArrayOfFloatPoint& polygon : Polygons) {
    if (polygon.empty()) continue;
    std::vector<TPoint> ring;
    for (const TFloatPoint& p : polygon) ring.push_back(screen(p));
    path.insert(path.end(), ring.begin(), ring.end());
    path.push_back(ring.front());
    if (!rings.empty()) path.push_back(rings.front().front());
    ring.push_back(ring.front());
    rings.push_back(std::move(ring));
  }
  if (path.empty()) return;
  const TColor outline = arrangement != nullptr && arrangement->Owner() != nullptr
                             ? arrangement->SetColor(arrangement->Owner()->Preferences().FArrangementTankColor)
                             : clBlack;
  Viewport.SetPenStyle(psClear);
  Viewport.SetBrushColor(arrangement != nullptr ? arrangement->SetColor(Fill) : Fill);
  Viewport.SetBrushStyle(bsSolid);
  Viewport.DrawingCanvas().Polygon(path);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetPenColor(outline);
  for (const std::vector<TPoint>& ring : rings) {
    Viewport.DrawingCanvas().Polyline(ring);
    // The tanks' labels keep off the outlines, their own tank's included.
    FOwner->KeepLabelsOff(ring);
  }
}

void TNavoBooleanTankData::Draw(TNavoViewportInterface& Viewport, TColor FillColor, TNavoTextOptimizer* TextData) {
  if (!FBuild) Rebuild();
  DrawPolygons(Viewport, FData, FillColor);
  if (TextData != nullptr && FNoData > 0 && FArea > 0.001f) AddLabel(Viewport, *TextData);
}

void TNavoBooleanTankData::AddShownLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& TextData) {
  if (!FBuild) Rebuild();
  if (FNoData > 0 && FArea > 0.001f) AddLabel(Viewport, TextData);
}

void TNavoBooleanTankData::Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane, TColor EmptyCol,
                                TColor FilledCol, TNavoTextOptimizer* TextData) {
  Draw(Viewport, EmptyCol);
  const TArrayOfArrayOfFloatPoint below = PartsBelow(Plane);
  DrawPolygons(Viewport, below, FilledCol);
  if (TextData != nullptr && !below.empty() && FArea > 0.001f) AddLabel(Viewport, *TextData);
}

void TNavoBooleanTankData::SaveToDXF(TNavoDXFObject& Drawing) {
  if (!FBuild) Rebuild();
  if (FNoData == 0 || FArea <= 0.001f) return;
  TNavoModelOwner* owner = FTank->Owner();
  const TNavoWeightGroup* group =
      owner != nullptr && FTank->WeightGroupIndex() >= 0 ? owner->WeightGroups()[FTank->WeightGroupIndex()] : nullptr;
  TNavoDXFLayer* layer = group != nullptr ? Drawing.Layer(group->Description(), group->GetColor())
                                          : Drawing.Layer(kUngroupedLayer, FTank->GetFillColor());
  for (const TArrayOfFloatPoint& polygon : FData) {
    if (polygon.size() <= 2) continue;
    std::vector<T3DCoordinate> vertices;
    for (const TFloatPoint& p : polygon) vertices.push_back({p.X, p.Y, 0.0f});
    layer->AddEntity(std::make_unique<TNavoDXFPolyline>(vertices, kDXFByLayer, true));
  }
}

}  // namespace navo
