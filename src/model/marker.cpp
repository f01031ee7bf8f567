/*
 * Draws, picks, moves and stores a marker, most of it by handing the work to the one spline it
 * holds. The view decides how: a body plan showing one side goes through the split functions, and
 * a model showing both sides is handled a second time with the spline's own points mirrored for
 * the moment. Colour, main frame, lists and display settings are read from the owner at each call,
 * with fallbacks when there is none. Rotating, scaling and translating share one routine that
 * checks all the new points before storing them, and loading and saving share one field list.
 */
#include "model/marker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "geometry/coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/transformation_matrix.h"
#include "model/mainframe_split.h"
#include "model/model_owner.h"
#include "model/display.h"
#include "model/preferences.h"
#include "model/project_settings.h"

namespace navo {

TNavoMarker::TNavoMarker(TNavoModelOwner* Owner) : TNavoShipBase(Owner), FCurve(std::make_unique<TNavoSpline>()) {
  // Set before any point can arrive, so the curve holds its points to the model space from the
  // start and has the marker's name for a refusal.
  FCurve->KeepInModelSpace(kMarkerHolder);
  Clear();
}

TNavoMarker::~TNavoMarker() = default;

TColor TNavoMarker::GetColor() const {
  if (Owner() == nullptr) return TNavoShipBase::GetColor();
  return Selected() ? Owner()->Preferences().FSelectColor : Owner()->Preferences().FMarkerColor;
}

TNavoSelectionList* TNavoMarker::GetSelectionList() const {
  return Owner() != nullptr ? &Owner()->SelectedMarkers() : nullptr;
}

TNavoShipObjectList* TNavoMarker::GetStoragelist() const { return Owner() != nullptr ? &Owner()->Markers() : nullptr; }

void TNavoMarker::Clear() {
  TNavoShipBase::Clear();
  FVisible = true;
}

float TNavoMarker::MainframeLocation() const {
  return Owner() != nullptr ? Owner()->ProjectSettings().ProjectMainframeLocation() : 0.0f;
}

// Without an owner a body plan counts as one-sided, and MainframeLocation then puts the split at x
// = 0.
bool TNavoMarker::SplitView(TNavoViewportInterface& Viewport) const {
  const bool both = Owner() != nullptr && Owner()->Display().ModelView() == mvBoth;
  return Viewport.ViewType() == fvBodyplan && !both;
}

void TNavoMarker::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

bool TNavoMarker::BothSides() const { return Owner() != nullptr && Owner()->Display().ModelView() == mvBoth; }

void TNavoMarker::Draw(TNavoViewportInterface& Viewport) {
  if (!FVisible) return;
  FCurve->SetColor(GetColor());
  FCurve->SetZBufferOffset(1);
  // The count stays in the curve after drawing, and SplitDistanceToCursor steps by it, so picking
  // in a split view follows the resolution set here. Two points need few steps; from three on the
  // curve gets 250.
  FCurve->SetFragments(FCurve->NumberOfPoints() < 3 ? 10 : 250);
  if (SplitView(Viewport)) {
    DrawSplit(Viewport);
    return;
  }
  FCurve->Draw(Viewport);
  DrawPointCrosses(Viewport, false);
  // With both sides shown the mirror image is drawn too, and picked as drawn.
  if (BothSides())
    WithMirroredCurve(*FCurve, [&] {
      // The points themselves are mirrored while this runs, so the crosses follow with MirrorAft
      // false; passing true would turn the aft ones back.
      FCurve->Draw(Viewport);
      DrawPointCrosses(Viewport, false);
    });
}

void TNavoMarker::DrawPointCrosses(TNavoViewportInterface& Viewport, bool MirrorAft) {
  if (Owner() == nullptr || !Owner()->Display().ShowMarkerPoints()) return;
  // Half the width of a cross in pixels: a point size of 4 gives arms reaching 3 pixels each way
  // from the point.
  const int32_t r = Owner()->Preferences().FPointSize - 1;
  const float mainframe = MainframeLocation();
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(GetColor());
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
    T3DCoordinate p = FCurve->Points(i);
    // Uses the same strict test as the split curve, so a point exactly on the main frame stays
    // unmirrored in both. Only the copy p changes.
    if (MirrorAft && mainframe > p.X) p.Y = -p.Y;
    const TPoint at = Viewport.Project(p);
    canvas.MoveTo(at.X - r, at.Y - r);
    canvas.LineTo(at.X + r, at.Y + r);
    canvas.MoveTo(at.X - r, at.Y + r);
    canvas.LineTo(at.X + r, at.Y - r);
  }
}

void TNavoMarker::DrawSplit(TNavoViewportInterface& Viewport) {
  const float combScale = Owner() != nullptr ? Owner()->Display().CurvatureScale() : FCurve->CurvatureScale();
  DrawSplitAtMainframe(*FCurve, Viewport, MainframeLocation(), GetColor(), combScale);
  DrawPointCrosses(Viewport, true);
}

int32_t TNavoMarker::DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr ? DistanceToCursor(X, Y, *drawing) : TNavoShipBase::DistanceToCursor(X, Y, Viewport);
}

int32_t TNavoMarker::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const {
  int32_t result = SplitView(Viewport) ? SplitDistanceToCursor(*FCurve, X, Y, Viewport, MainframeLocation())
                                       : FCurve->DistanceToCursor(X, Y, Viewport);
  // Never follows the split branch, since SplitView is false whenever both sides are shown.
  // Although the method is const, the curve's points are changed and put back during the call, so
  // nothing else may use the curve meanwhile.
  if (BothSides())
    result = std::min(result, WithMirroredCurve(*FCurve, [&] { return FCurve->DistanceToCursor(X, Y, Viewport); }));
  return result;
}

void TNavoMarker::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const { FCurve->Extents(Min, Max); }

bool TNavoMarker::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FCurve->InsideSelectionWindow(*drawing, Rect, AllowPartial);
}

bool TNavoMarker::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                                        const T3DPlane& Plane) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FCurve->InsideSelectionWindow(*drawing, Rect, AllowPartial, Plane);
}

void TNavoMarker::Transfer(TNavoFieldTransfer& t) {
  // A marker stored as hidden would be lost to the user.
  t.Field(FVisible, [](bool& Visible) { Visible = true; });
  t.Since(fv260, [&] {
    // Starts from the present state so that saving has a value to write; loading overwrites it.
    // Selection is kept in the owner's list and not in the marker, so a loaded true counts only
    // where that list exists.
    bool selected = Selected();
    t.Field(selected);
    if (t.Loading() && selected && GetSelectionList() != nullptr) GetSelectionList()->Add(this);
  });
  FCurve->Transfer(t);
}

void TNavoMarker::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoMarker::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // The cast lets one Transfer serve both directions, which keeps the order of fields the same for
  // reading and writing.
  const_cast<TNavoMarker*>(this)->Transfer(t);
}

// Works in two passes, so Change must depend only on the point it is given: it is called for all
// points while the curve still holds the old ones.
void TNavoMarker::ChangePoints(const std::function<T3DCoordinate(const T3DCoordinate&)>& Change) {
  // Every point is placed before any is stored, so a refused one leaves the marker whole.
  std::vector<T3DCoordinate> changed;
  changed.reserve(static_cast<size_t>(FCurve->NumberOfPoints()));
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
    changed.push_back(Change(FCurve->Points(i)));
    // The number in the refusal counts from 0, so the fourth point is named as 3.
    if (!InModelSpace(changed.back()))
      RefuseUnplacedPoint<TNavoGeometryError>(changed.back(), FormatUserString(5527, {std::to_string(i), GetUserString(kMarkerHolder)}));
  }
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) FCurve->SetPoints(i, changed[static_cast<size_t>(i)]);
}

void TNavoMarker::Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) {
  // RotateCoordinate takes the angles in the order Z, Y, X with the cosine first, the reverse of
  // this method's parameters. All are floats, so a swapped pair would still compile.
  ChangePoints([&](const T3DCoordinate& P) { return RotateCoordinate(P, CosZ, SinZ, CosY, SinY, CosX, SinX); });
}

void TNavoMarker::Scale(const T3DCoordinate& ScaleVector) {
  // Factors apply per axis about the origin: (2, 3, 1) scaled by (1, -1, 2) becomes (2, -3, 2).
  ChangePoints([&](const T3DCoordinate& P) {
    return MakePoint(P.X * ScaleVector.X, P.Y * ScaleVector.Y, P.Z * ScaleVector.Z);
  });
}

void TNavoMarker::Translate(const T3DCoordinate& Translation) {
  ChangePoints([&](const T3DCoordinate& P) {
    return MakePoint(P.X + Translation.X, P.Y + Translation.Y, P.Z + Translation.Z);
  });
}

}  // namespace navo
