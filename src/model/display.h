// What the viewports show of one model: control net, intersections, markers, curvature,
// grid, hydrostatic labels, flow lines, critical points, one side or both, the curvature
// scale and the cursor increment of the arrow keys. Stored in the model file.
#pragma once

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "model/model_types.h"

namespace navo {

class TNavoModelOwner;

// How much the curvature plots are enlarged: the scale keys stop at its bounds, and the
// reader refuses a scale outside them.
inline constexpr TNavoValueRule kCurvatureScaleRule{3064 /* curvature scale */, 1e-6, 1e6};

class TNavoDisplay {
 public:
  explicit TNavoDisplay(TNavoModelOwner* Owner);

  TNavoModelOwner* Owner() const { return FOwner; }
  void Clear();
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The record's fields; its numbers, view settings, follow nothing.
  void Transfer(TNavoFieldTransfer& t);
  void IncreaseCurvatureScale();
  void DecreaseCurvatureScale();

  bool ShowControlNet() const { return FShowControlNet; }
  bool ShowInteriorEdges() const { return FShowInteriorEdges; }
  bool ShowStations() const { return FShowStations; }
  bool ShowButtocks() const { return FShowButtocks; }
  bool ShowWaterlines() const { return FShowWaterlines; }
  bool ShowDiagonals() const { return FShowDiagonals; }
  TNavoModelView ModelView() const { return FModelView; }
  bool ShowNormals() const { return FShowNormals; }
  bool ShowGrid() const { return FShowGrid; }
  bool ShowMarkers() const { return FShowMarkers; }
  bool ShowMarkerPoints() const { return FShowMarkerPoints; }
  bool ShowControlCurves() const { return FShowControlCurves; }
  bool ShowCurvature() const { return FShowCurvature; }
  bool ShowHydrostaticData() const { return FShowHydrostaticData; }
  bool ShowFlowlines() const { return FShowFlowlines; }
  bool ShowCriticalPoints() const { return FShowCriticalPoints; }
  bool ShowLeakPointsOnly() const { return FShowLeakPointsOnly; }
  float CurvatureScale() const { return FCurvatureScale; }
  float CursorIncrement() const { return FCursorIncrement; }

  void SetShowControlNet(bool Value);
  void SetShowInteriorEdges(bool Value);
  void SetShowStations(bool Value);
  void SetShowButtocks(bool Value);
  void SetShowWaterlines(bool Value);
  void SetShowDiagonals(bool Value);
  void SetModelView(TNavoModelView Value);
  void SetShowNormals(bool Value);
  void SetShowGrid(bool Value);
  void SetShowMarkers(bool Value);
  void SetShowMarkerPoints(bool Value);
  void SetShowControlCurves(bool Value);
  void SetShowCurvature(bool Value);
  void SetShowHydrostaticData(bool Value);
  void SetShowFlowlines(bool Value);
  void SetShowCriticalPoints(bool Value);
  void SetShowLeakPointsOnly(bool Value);
  // Refused outside kCurvatureScaleRule (TNavoRefusedValueError), the scale kept.
  void SetCurvatureScale(float Value);
  // The arrow keys' step, kept within kSmallestCursorIncrement .. kLargestCursorIncrement
  // (a value outside, or no number, is put at the nearer end).
  void SetCursorIncrement(float Value);
  static constexpr float kSmallestCursorIncrement = 1e-5f;
  // One step never carries a point farther than this (metres or feet), so that growing
  // the step ("+") cannot throw a point out of the model space in one key press.
  static constexpr float kLargestCursorIncrement = 1000.0f;

  // Written directly by the project-settings dialog.
  bool FShowHydrostDisplacement = true;
  bool FShowHydrostLateralArea = true;
  bool FShowHydrostSectionalAreas = true;
  bool FShowHydrostMetacentricHeight = true;
  bool FShowHydrostLCF = true;

 private:
  bool StoreSwitch(bool& Field, bool Value);
  void RefreshForMarkers();

  TNavoModelOwner* FOwner;
  bool FShowControlNet = true;
  bool FShowInteriorEdges = false;
  bool FShowStations = true;
  bool FShowButtocks = true;
  bool FShowWaterlines = true;
  bool FShowDiagonals = true;
  TNavoModelView FModelView = mvPort;
  bool FShowNormals = true;
  bool FShowGrid = true;
  bool FShowMarkers = true;
  bool FShowMarkerPoints = true;
  bool FShowControlCurves = true;
  bool FShowCurvature = true;
  bool FShowHydrostaticData = true;
  bool FShowFlowlines = true;
  bool FShowCriticalPoints = true;
  bool FShowLeakPointsOnly = false;
  float FCurvatureScale = 1.0f;
  float FCursorIncrement = 0.1f;
};

}  // namespace navo
