// A point of the control net: a lock, selection, state colours, visibility, drawing and
// picking, removal with repair of the net (Collapse) and deletion.
#pragma once

#include "geometry/subdivision/subdivision_point.h"
#include "platform/canvas.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoFileBuffer;

class TNavoSubdivisionControlPoint : public TNavosubdivisionPoint {
 public:
  explicit TNavoSubdivisionControlPoint(TNavoSubdivisionSurface* Owner);

  bool Locked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }
  // Stores the coordinate whatever the lock says, without marking the surface
  // unbuilt (loading, fairing). Both setters refuse (TNavoGeometryError, naming the point,
  // the axis and the range) a coordinate that is no number or lies beyond the model space,
  // as the model file's reader does; a locked point ignores SetCoordinate.
  void SetCoordinateDirect(const T3DCoordinate& Value);

  bool Selected() const;
  void SetSelected(bool Value);
  TColor Color() const;
  bool IsLeak() const;
  bool Visible() const;

  std::unique_ptr<TNavosubdivisionPoint> CalculateVertexPoint() override;
  // Removes the point and repairs the net.
  void Collapse();
  // Removes the point with its edges and, through them, their faces; destroys it.
  void Delete();
  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  // Its fields, in file order: the place, the vertex type, the selection and the lock. A
  // walk that changes the place stores it through the setter, lock or no lock: whether a
  // locked point moves is the walk's to say.
  void Transfer(TNavoFieldTransfer& t);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  // Creation order within the surface, the identity order of its lookups.
  uint64_t Serial() const { return FSerial; }
  void SetSerial(uint64_t Value) { FSerial = Value; }

 protected:
  int32_t FGetVertexIndex() const override;
  void FSetCoordinate(const T3DCoordinate& Value) override;

 private:
  void RefuseUnplaced(const T3DCoordinate& Value) const;
  T3DCoordinate DrawnPoint(TNavoViewportInterface& Viewport) const;

  bool FLocked = false;
  uint64_t FSerial = 0;
};

}  // namespace navo
