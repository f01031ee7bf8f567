// The common base of every drawable geometric object of the kernel (curves, surfaces,
// the subdivision surface, meshes).
//
// Lazy building: a change of the defining data only clears Build; every reader of
// derived data (Min, Max, Extents, Draw and the descendants' own readers) calls Rebuild
// first when the entity is not built. The bounding box Min..Max is valid while built.
// The base builds and stores nothing itself; descendants override the virtual
// operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/value_types.h"
#include "geometry/viewport_interface.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoFileBuffer;

// A point moved for display (a heeled or trimmed view): the callee writes the point to
// draw into TransformedPoint. OrgPoint is a copy, so callers may pass the same point as
// both to transform it in place.
using TOnRequestTransformation = std::function<void(T3DCoordinate OrgPoint, T3DCoordinate& TransformedPoint)>;
// The wave displacement at P; callers add it to P.
using TOnWaveTransformation = std::function<T3DCoordinate(const T3DCoordinate& P, const T3DCoordinate& Normal)>;
// Widens the box Min..Max by the wave.
using TOnWaveExtents = std::function<void(const T3DCoordinate& Normal, T3DCoordinate& Min, T3DCoordinate& Max)>;
// Moves each corner by the wave displacement at that corner and writes the three
// displacements into N1, N2, N3.
using TOnWaveTransformTriangle =
    std::function<void(const T3DCoordinate& Normal, T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3,
                       T3DCoordinate& N1, T3DCoordinate& N2, T3DCoordinate& N3)>;

// The distance DistanceToCursor answers for "not near the cursor".
inline constexpr int32_t kNotNearCursor = 1000000;

class TNavoEntity {
 public:
  // A new entity: callbacks unbound, cleared, unbuilt.
  TNavoEntity();
  virtual ~TNavoEntity() = default;
  // Entities are copied through Copy and Assign only.
  TNavoEntity(const TNavoEntity&) = delete;
  TNavoEntity& operator=(const TNavoEntity&) = delete;

  bool Build() const { return FBuild; }
  // Nothing when Value equals Build; otherwise stores it, and when Value is false puts
  // the box at the zero point.
  virtual void SetBuild(bool Value);
  // The box corners, rebuilding first when not built.
  virtual T3DCoordinate Min();
  virtual T3DCoordinate Max();

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  uint8_t PenWidth() const { return FPenWidth; }
  void SetPenWidth(uint8_t Value) { FPenWidth = Value; }
  TPenStyle PenStyle() const { return FPenstyle; }
  void SetPenStyle(TPenStyle Value) { FPenstyle = Value; }
  // Depth offset for Z-buffer drawing; the viewport gets its low byte as a signed value
  // (ZBufferOffset8).
  int32_t ZBufferOffset() const { return FZBufferOffset; }
  void SetZBufferOffset(int32_t Value) { FZBufferOffset = Value; }
  int8_t ZBufferOffset8() const { return static_cast<int8_t>(static_cast<uint8_t>(FZBufferOffset & 0xFF)); }

  TOnRequestTransformation OnRequestTransformation;
  TOnWaveTransformation OnWaveTransformation;
  TOnWaveExtents OnWaveExtents;
  TOnWaveTransformTriangle OnWaveTransformTriangle;
  // True when the three wave callbacks are all bound (OnRequestTransformation does not
  // count).
  bool UseWave() const;
  // Unbinds all four callbacks.
  void ClearWaveData();

  // Copies the build flag, the box, pen width, colour and pen style from Entity; the
  // depth offset and the callbacks stay as they are. Descendants copy their own data.
  virtual void Assign(const TNavoEntity& Entity);
  // A new object of this object's own class, made as a new one is (so it is sound),
  // then assigned from this one; the caller owns it.
  virtual std::unique_ptr<TNavoEntity> Copy() const;
  // Build false, box at the zero point, colour black, pen width 1, pen style solid,
  // depth offset 0. The callbacks stay bound.
  virtual void Clear();
  // Distance in pixels from the cursor (X, Y) to the entity as drawn; kNotNearCursor
  // when it is not near.
  virtual int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  // Widens Min..Max by the entity's box, rebuilding first when not built.
  virtual void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // Rebuilds when not built; in wireframe mode sets the viewport's pen colour, style and
  // width to the entity's (in the shaded modes nothing). Descendants call this first.
  virtual void Draw(TNavoViewportInterface& Viewport);
  // True only when Min and Max, projected, both lie in Rect (left and top inclusive,
  // right and bottom exclusive). AllowPartial is for the descendants.
  virtual bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial);
  // The window test for an entity whose part behind Plane is drawn mirrored in the
  // centre plane; the base answers false.
  virtual bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial,
                                     const T3DPlane& Plane);
  virtual void LoadBinary(TNavoFileBuffer& Source);
  // Recomputes the derived data and the box and sets Build; the base does nothing and
  // leaves Build as it is.
  virtual void Rebuild();
  virtual void SaveBinary(TNavoFileBuffer& Destination);

 protected:
  // A new, default-made object of this object's own class. Every descendant that can
  // be copied overrides it: return std::make_unique<ItsClass>().
  virtual std::unique_ptr<TNavoEntity> NewInstance() const;

  bool FBuild = false;
  T3DCoordinate FMin;
  T3DCoordinate FMax;
  uint8_t FPenWidth = 1;
  TColor FColor = 0;
  TPenStyle FPenstyle = psSolid;
  int32_t FZBufferOffset = 0;
};

}  // namespace navo
