/*
 * Holds the view settings of one model and makes the viewports follow them. Most setters go
 * through StoreSwitch, which ignores an unchanged value and otherwise marks the file changed; the
 * setter then repaints if the switch can affect the picture. Loading resets to the defaults and
 * then runs the same Transfer as saving, which ends early for older file versions.
 */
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
  // The constructor calls Clear, so this event also fires while the display is being constructed.
  if (FOwner != nullptr) FOwner->FireChangeCursorIncrement(this);
}

void TNavoDisplay::SaveBinary(TNavoFileBuffer& Destination) const {
  // The version comes from the model, not from the buffer as for critical points; LoadBinary must
  // use the same source.
  TNavoFieldTransfer t(Destination, trSave, FOwner->FileVersion());
  // Saving only reads the fields.
  const_cast<TNavoDisplay*>(this)->Transfer(t);
}

void TNavoDisplay::LoadBinary(TNavoFileBuffer& Source) {
  // Settings newer than the file keep these defaults, because Transfer returns before reaching
  // them.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, FOwner->FileVersion());
  Transfer(t);
}

// View settings: the curvature's scale and the cursor's step follow nothing.
void TNavoDisplay::Transfer(TNavoFieldTransfer& t) {
  t.As<int32_t>(FModelView, OrdinalUpTo<TNavoModelView>(mvBoth));
  // The list gives the file order, which is not the order of the members: diagonals come after the
  // grid. Moving an entry would mix up the switches of existing files.
  for (bool* shown : {&FShowControlNet, &FShowInteriorEdges, &FShowStations, &FShowButtocks, &FShowWaterlines,
                      &FShowNormals, &FShowGrid, &FShowDiagonals, &FShowMarkers, &FShowCurvature})
    t.Field(*shown);
  t.Number(FCurvatureScale, fkFixed, kCurvatureScaleRule);
  if (t.Loading() && !t.Buffer().Error())
    RefuseUnlessAccepted<TNavoModelReadError>(kCurvatureScaleRule, FCurvatureScale);
  // The record grows at its end with the version, so an older one stops at the first version it
  // lacks; the order of these tests must stay ascending.
  if (t.Before(fv195)) return;
  t.Field(FShowControlCurves);
  if (t.Before(fv210)) return;
  t.Number(FCursorIncrement, fkFixed);
  // An unusable step is replaced here rather than refused: 0 becomes 0.1 and 5000 becomes 1000.
  // The size is tested without the sign, so -0.5 stays.
  if (t.Loading()) {
    // Also a NaN: an increment the arrow keys cannot use.
    if (!(std::fabs(FCursorIncrement) >= kSmallestCursorIncrement)) FCursorIncrement = 0.1f;
    FCursorIncrement = std::clamp(FCursorIncrement, -kLargestCursorIncrement, kLargestCursorIncrement);
    // Files before fv210 do not get here; for them the event fired by Clear has already announced
    // the default step.
    FOwner->FireChangeCursorIncrement(this);
  }
  if (t.Before(fv220)) return;
  for (bool* shown : {&FShowHydrostaticData, &FShowHydrostDisplacement, &FShowHydrostLateralArea,
                      &FShowHydrostSectionalAreas, &FShowHydrostMetacentricHeight, &FShowHydrostLCF})
    t.Field(*shown);
  if (t.Before(fv250)) return;
  t.Field(FShowFlowlines);
  if (t.Before(fv299)) return;
  t.Field(FShowCriticalPoints);
  if (t.Before(fv311)) return;
  t.Field(FShowLeakPointsOnly);
  t.Field(FShowMarkerPoints);
}

// A step past the bounds is refused by SetCurvatureScale: 950000 * 1.1 = 1045000 exceeds 1e6, so
// the scale stays at 950000.
void TNavoDisplay::IncreaseCurvatureScale() { SetCurvatureScale(FCurvatureScale * 1.1f); }
void TNavoDisplay::DecreaseCurvatureScale() { SetCurvatureScale(FCurvatureScale / 1.1f); }

// The result tells the caller that the value changed and a repaint may be due.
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
  // With the control net hidden, this switch is stored without a repaint.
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
    // A viewport at zoom 1 is fitted to the extents again; one with another zoom keeps it and is
    // just refreshed.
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
    // Walking from the end keeps the remaining indexes valid if deselecting takes a point out of
    // this list.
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
  // Differences up to 1e-5 count as no change and leave the file unmarked.
  if (std::fabs(Value - FCurvatureScale) <= 1e-5f) return;
  FCurvatureScale = Value;
  FOwner->SetFileChanged(true);
  for (int32_t i = 0; i < FOwner->NumberOfViewports(); ++i)
    if (FOwner->GetViewport(i)->WireFrame()) FOwner->GetViewport(i)->Refresh();
}

void TNavoDisplay::SetCursorIncrement(float Value) {
  // The negated comparison also catches a NaN, which becomes the smallest step; so does -0.5,
  // unlike on loading.
  if (!(Value >= kSmallestCursorIncrement)) Value = kSmallestCursorIncrement;
  Value = std::min(Value, kLargestCursorIncrement);
  if (Value != FCursorIncrement) {
    FCursorIncrement = Value;
    FOwner->SetFileChanged(true);
  }
  // Fires even when the value is unchanged, so a listener also learns the step in force after an
  // entry was limited.
  FOwner->FireChangeCursorIncrement(this);
}

}  // namespace navo
