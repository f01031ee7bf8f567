#include "model/display.h"

#include <algorithm>
#include <cmath>

#include "model/model_reading.h"
#include "model/model_owner.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/model_viewport.h"

namespace navo {

TNavoDisplay::TNavoDisplay(TNavoModelOwner* Owner) : FOwner(Owner) { Clear(); }

void TNavoDisplay::Clear() {
  FShowControlNet = true;
  FShowInteriorEdges = false;
  FShowStations = true;
  FShowButtocks = true;
  FShowWaterlines = true;
  FShowDiagonals = true;
  FModelView = mvPort;
  FShowNormals = true;
  FShowGrid = true;
  FShowMarkers = true;
  FShowMarkerPoints = true;
  FShowControlCurves = true;
  FShowCurvature = true;
  FShowHydrostaticData = true;
  FShowHydrostDisplacement = true;
  FShowHydrostLateralArea = true;
  FShowHydrostSectionalAreas = true;
  FShowHydrostMetacentricHeight = true;
  FShowHydrostLCF = true;
  FShowFlowlines = true;
  FShowCriticalPoints = true;
  FShowLeakPointsOnly = false;
  FCurvatureScale = 1.0f;
  FCursorIncrement = 0.1f;
  if (FOwner != nullptr) FOwner->FireChangeCursorIncrement(this);
}

void TNavoDisplay::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = FOwner->FileVersion();
  Destination.Add(static_cast<int32_t>(FModelView));
  Destination.Add(FShowControlNet);
  Destination.Add(FShowInteriorEdges);
  Destination.Add(FShowStations);
  Destination.Add(FShowButtocks);
  Destination.Add(FShowWaterlines);
  Destination.Add(FShowNormals);
  Destination.Add(FShowGrid);
  Destination.Add(FShowDiagonals);
  Destination.Add(FShowMarkers);
  Destination.Add(FShowCurvature);
  Destination.Add(FCurvatureScale);
  if (v < fv195) return;
  Destination.Add(FShowControlCurves);
  if (v < fv210) return;
  Destination.Add(FCursorIncrement);
  if (v < fv220) return;
  Destination.Add(FShowHydrostaticData);
  Destination.Add(FShowHydrostDisplacement);
  Destination.Add(FShowHydrostLateralArea);
  Destination.Add(FShowHydrostSectionalAreas);
  Destination.Add(FShowHydrostMetacentricHeight);
  Destination.Add(FShowHydrostLCF);
  if (v < fv250) return;
  Destination.Add(FShowFlowlines);
  if (v < fv299) return;
  Destination.Add(FShowCriticalPoints);
  if (v < fv311) return;
  Destination.Add(FShowLeakPointsOnly);
  Destination.Add(FShowMarkerPoints);
}

void TNavoDisplay::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  const TNavoFileVersion v = FOwner->FileVersion();
  FModelView = LoadOrdinal<TNavoModelView>(Source, mvBoth);
  Source.Load(FShowControlNet);
  Source.Load(FShowInteriorEdges);
  Source.Load(FShowStations);
  Source.Load(FShowButtocks);
  Source.Load(FShowWaterlines);
  Source.Load(FShowNormals);
  Source.Load(FShowGrid);
  Source.Load(FShowDiagonals);
  Source.Load(FShowMarkers);
  Source.Load(FShowCurvature);
  Source.Load(FCurvatureScale);
  if (!Source.Error()) RefuseUnlessAccepted<TNavoModelReadError>(kCurvatureScaleRule, FCurvatureScale);
  if (v < fv195) return;
  Source.Load(FShowControlCurves);
  if (v < fv210) return;
  Source.Load(FCursorIncrement);
  // Also a NaN: an increment the arrow keys cannot use.
  if (!(std::fabs(FCursorIncrement) >= kSmallestCursorIncrement)) FCursorIncrement = 0.1f;
  FCursorIncrement = std::clamp(FCursorIncrement, -kLargestCursorIncrement, kLargestCursorIncrement);
  FOwner->FireChangeCursorIncrement(this);
  if (v < fv220) return;
  Source.Load(FShowHydrostaticData);
  Source.Load(FShowHydrostDisplacement);
  Source.Load(FShowHydrostLateralArea);
  Source.Load(FShowHydrostSectionalAreas);
  Source.Load(FShowHydrostMetacentricHeight);
  Source.Load(FShowHydrostLCF);
  if (v < fv250) return;
  Source.Load(FShowFlowlines);
  if (v < fv299) return;
  Source.Load(FShowCriticalPoints);
  if (v < fv311) return;
  Source.Load(FShowLeakPointsOnly);
  Source.Load(FShowMarkerPoints);
}

void TNavoDisplay::IncreaseCurvatureScale() { SetCurvatureScale(FCurvatureScale * 1.1f); }
void TNavoDisplay::DecreaseCurvatureScale() { SetCurvatureScale(FCurvatureScale / 1.1f); }

bool TNavoDisplay::StoreSwitch(bool& Field, bool Value) {
  if (Field == Value) return false;
  Field = Value;
  FOwner->SetFileChanged(true);
  return true;
}

void TNavoDisplay::SetShowControlNet(bool Value) {
  if (!StoreSwitch(FShowControlNet, Value)) return;
  FOwner->Redraw();
}

void TNavoDisplay::SetShowInteriorEdges(bool Value) {
  if (!StoreSwitch(FShowInteriorEdges, Value)) return;
  FOwner->Redraw();
}

void TNavoDisplay::SetShowLeakPointsOnly(bool Value) {
  if (!StoreSwitch(FShowLeakPointsOnly, Value)) return;
  if (FShowControlNet) FOwner->Redraw();
}

void TNavoDisplay::SetShowCurvature(bool Value) {
  if (StoreSwitch(FShowCurvature, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowGrid(bool Value) {
  if (StoreSwitch(FShowGrid, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowStations(bool Value) {
  if (StoreSwitch(FShowStations, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowButtocks(bool Value) {
  if (StoreSwitch(FShowButtocks, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowDiagonals(bool Value) {
  if (StoreSwitch(FShowDiagonals, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowWaterlines(bool Value) {
  if (StoreSwitch(FShowWaterlines, Value)) FOwner->Redraw();
}
void TNavoDisplay::SetShowHydrostaticData(bool Value) {
  if (StoreSwitch(FShowHydrostaticData, Value)) FOwner->Redraw();
}

void TNavoDisplay::SetShowNormals(bool Value) {
  // Normals are drawn on selected faces only, so without a selection nothing changes on screen.
  if (StoreSwitch(FShowNormals, Value) && FOwner->Surface().NumberOfSelectedControlFaces() > 0) FOwner->Redraw();
}

void TNavoDisplay::RefreshForMarkers() {
  for (int32_t i = 0; i < FOwner->NumberOfViewports(); ++i) {
    TNavoModelViewport* viewport = FOwner->GetViewport(i);
    if (viewport->Zoom() != 1.0f)
      viewport->Refresh();
    else
      viewport->ZoomExtents();
  }
}

void TNavoDisplay::SetShowMarkers(bool Value) {
  if (!StoreSwitch(FShowMarkers, Value)) return;
  if (FOwner->NumberofMarkers() > 0) RefreshForMarkers();
  if (!Value) FOwner->SelectedMarkers().Clear();
}

void TNavoDisplay::SetShowMarkerPoints(bool Value) {
  if (!StoreSwitch(FShowMarkerPoints, Value)) return;
  if (FOwner->NumberofMarkers() > 0 && FShowMarkers) RefreshForMarkers();
}

void TNavoDisplay::SetShowControlCurves(bool Value) {
  if (FShowControlCurves == Value) return;
  FShowControlCurves = Value;
  if (FOwner->Surface().NumberOfControlCurves() > 0) FOwner->Redraw();
  FOwner->SetFileChanged(true);
}

void TNavoDisplay::SetShowCriticalPoints(bool Value) {
  if (FShowCriticalPoints == Value) return;
  FShowCriticalPoints = Value;
  if (!Value) {
    TNavoSelectionList& selection = FOwner->SelectedCriticalPoints();
    for (int32_t i = selection.Count() - 1; i >= 0; --i) selection.Get(i)->SetSelected(false);
  }
  if (FOwner->NumberOfCriticalPoints() > 0) FOwner->Redraw();
  FOwner->SetFileChanged(true);
}

void TNavoDisplay::SetShowFlowlines(bool Value) {
  if (!StoreSwitch(FShowFlowlines, Value)) return;
  if (!Value) FOwner->SelectedFlowlines().Clear();
  if (FOwner->NumberOfFlowLines() > 0) FOwner->Redraw();
}

void TNavoDisplay::SetModelView(TNavoModelView Value) {
  if (FModelView == Value) return;
  FModelView = Value;
  FOwner->SetFileChanged(true);
  FOwner->Draw();
}

void TNavoDisplay::SetCurvatureScale(float Value) {
  RefuseUnlessAccepted(kCurvatureScaleRule, Value);
  if (std::fabs(Value - FCurvatureScale) <= 1e-5f) return;
  FCurvatureScale = Value;
  FOwner->SetFileChanged(true);
  for (int32_t i = 0; i < FOwner->NumberOfViewports(); ++i)
    if (FOwner->GetViewport(i)->WireFrame()) FOwner->GetViewport(i)->Refresh();
}

void TNavoDisplay::SetCursorIncrement(float Value) {
  if (!(Value >= kSmallestCursorIncrement)) Value = kSmallestCursorIncrement;
  Value = std::min(Value, kLargestCursorIncrement);
  if (Value != FCursorIncrement) {
    FCursorIncrement = Value;
    FOwner->SetFileChanged(true);
  }
  FOwner->FireChangeCursorIncrement(this);
}

}  // namespace navo
