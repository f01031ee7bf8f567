// The arrangement as a 2D DXF drawing: each view's hull lines and reference lines, and
// in a tank arrangement the tank sections on their weight groups' layers, all in the
// drawing-plane coordinates the views are laid out in.
#include <algorithm>

#include "geometry/dxf/dxf_entities.h"
#include "geometry/dxf/dxf_object.h"
#include "model/intersection.h"
#include "platform/colors.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

namespace {

void AddHullLines(TNavoDXFLayer& Layer, const TNavo2DArrangementView& Into, TNavoIntersection& Lines) {
  for (int32_t i = 0; i < Lines.Count(); ++i) {
    std::vector<T3DCoordinate> points;
    for (const T3DCoordinate& p : SampleHullLine(*Lines.Items(i))) {
      const T3DCoordinate q = Into.Project(p, false);
      points.push_back({q.X, q.Y, 0.0f});
    }
    if (points.size() > 1) Layer.AddEntity(std::make_unique<TNavoDXFPolyline>(points, kDXFByLayer, false));
  }
}

}  // namespace

void TNavo2DArrangementView::SaveHullLinesToDXF(TNavoDXFObject& Drawing) {
  TNavoDXFLayer& hull = *Drawing.Layer("Hull", clBlack);
  AddHullLines(hull, *this, HullLines());
  // A plan shows what lies between it and the next plan above it.
  if (FViewType == fvPlan && FOwner != nullptr) {
    const std::vector<TNavo2DArrangementView*> plans = FOwner->AssembleViews(fvPlan);
    const auto at = std::find(plans.begin(), plans.end(), this);
    if (at != plans.end() && at != plans.begin()) AddHullLines(hull, *this, (*std::prev(at))->HullLines());
  }
  TNavoDXFLayer& reference = *Drawing.Layer("Reference_Lines", clRed);
  for (const TNavoReferenceLine& line : ReferenceLines()) {
    T3DCoordinate a = Project(line.A, false), b = Project(line.B, false);
    a.Z = b.Z = 0.0f;
    reference.AddEntity(std::make_unique<TNavoDXFLine>(a, b));
  }
}

void TNavo2DTankArrangementView::SaveToDXF(TNavoDXFObject& Drawing) {
  SaveHullLinesToDXF(Drawing);
  if (FOwner != nullptr) SaveTanksToDXF(Drawing, FOwner->AllTanks());
}

void TNavo2DArrangement::SaveToDXF(TNavoDXFObject& Drawing) {
  if (!FInitialized) Initialize();
  for (const auto& view : FViews) view->SaveToDXF(Drawing);
}

bool TNavo2DArrangement::SaveToDXF(const std::string& FileName, std::string& Message) {
  TNavoDXFObject drawing(FileName);
  drawing.SetFileName(FileName);
  SaveToDXF(drawing);
  return drawing.SaveToFile(true, &Message);
}

}  // namespace navo
