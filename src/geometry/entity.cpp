/*
 * Holds what drawable objects share: a build flag, a bounding box, pen settings and display
 * callbacks. Readers of the box call Rebuild while the flag is off, and a descendant's Rebuild
 * fills the box and sets the flag. Copies come from NewInstance followed by Assign, both virtual,
 * so a descendant supplies its own class and data.
 */
#include "geometry/entity.h"

#include "geometry/coordinates.h"

namespace navo {

TNavoEntity::TNavoEntity() {
  OnWaveTransformation = nullptr;
  OnRequestTransformation = nullptr;
  TNavoEntity::Clear();
  TNavoEntity::SetBuild(false);
}

void TNavoEntity::SetBuild(bool Value) {
  if (Value == FBuild) return;
  FBuild = Value;
  if (!Value) {
    FMin = ZeroPoint;
    FMax = ZeroPoint;
  }
}

T3DCoordinate TNavoEntity::Min() {
  if (!FBuild) Rebuild();
  return FMin;
}

T3DCoordinate TNavoEntity::Max() {
  if (!FBuild) Rebuild();
  return FMax;
}

bool TNavoEntity::UseWave() const {
  // A partly bound set counts as no wave at all, so code that asks here first can call the three
  // without testing each.
  return static_cast<bool>(OnWaveTransformation) && static_cast<bool>(OnWaveExtents) &&
         static_cast<bool>(OnWaveTransformTriangle);
}

void TNavoEntity::ClearWaveData() {
  OnRequestTransformation = nullptr;
  OnWaveTransformation = nullptr;
  OnWaveExtents = nullptr;
  OnWaveTransformTriangle = nullptr;
}

void TNavoEntity::Assign(const TNavoEntity& Entity) {
  // Fields are read directly, so copying triggers no rebuild: an unbuilt source gives an unbuilt
  // copy.
  FBuild = Entity.FBuild;
  FMin = Entity.FMin;
  FMax = Entity.FMax;
  FPenWidth = Entity.FPenWidth;
  FColor = Entity.FColor;
  FPenstyle = Entity.FPenstyle;
}

std::unique_ptr<TNavoEntity> TNavoEntity::NewInstance() const { return std::make_unique<TNavoEntity>(); }

std::unique_ptr<TNavoEntity> TNavoEntity::Copy() const {
  // A descendant without its own NewInstance would get a plain base object here. The callbacks of
  // the copy start unbound.
  std::unique_ptr<TNavoEntity> copy = NewInstance();
  copy->Assign(*this);
  return copy;
}

void TNavoEntity::Clear() {
  SetBuild(false);
  // SetBuild returns early when the flag is already off, so the box has to be reset here as well.
  FMin = ZeroPoint;
  FMax = ZeroPoint;
  FColor = 0;
  FPenWidth = 1;
  FPenstyle = psSolid;
  FZBufferOffset = 0;
}

int32_t TNavoEntity::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  return kNotNearCursor;
}

void TNavoEntity::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (!FBuild) Rebuild();
  // The parameters hide the methods Min and Max, so the box comes from the fields, after the
  // rebuild above.
  GrowExtents(FMin, Min, Max);
  GrowExtents(FMax, Min, Max);
}

void TNavoEntity::Draw(TNavoViewportInterface& Viewport) {
  // Comes before the mode test, so descendants that call this first find their data rebuilt in the
  // shaded modes too.
  if (!FBuild) Rebuild();
  if (Viewport.ViewportMode() != vmWireFrame) return;
  Viewport.SetPenColor(FColor);
  Viewport.SetPenStyle(FPenstyle);
  Viewport.SetPenWidth(FPenWidth);
}

bool TNavoEntity::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial) {
  return PointInRectangle(Viewport.Project(Min()), Rect) && PointInRectangle(Viewport.Project(Max()), Rect);
}

bool TNavoEntity::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial,
                                        const T3DPlane& Plane) {
  return false;
}

void TNavoEntity::LoadBinary(TNavoFileBuffer& Source) {}

void TNavoEntity::Rebuild() {}

void TNavoEntity::SaveBinary(TNavoFileBuffer& Destination) {}

}  // namespace navo
