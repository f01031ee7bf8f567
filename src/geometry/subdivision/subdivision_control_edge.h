// An edge of the control net: colours, selection and visibility, its own boundary rule,
// insertion of a control point, removal by merging its two faces (Collapse), deletion
// and tracing of a selection along its edge line.
#pragma once

#include "geometry/subdivision/subdivision_edge.h"
#include "platform/canvas.h"

namespace navo {

class TNavoFileBuffer;

class TNavoSubdivisionControlEdge : public TNavoSubdivisionEdge {
 public:
  explicit TNavoSubdivisionControlEdge(TNavoSubdivisionSurface* Owner);

  bool Selected() const;
  void SetSelected(bool Value);
  TColor Color() const;
  bool Visible() const;

  // Splits the edge at P with a new control point, which is returned.
  TNavoSubdivisionControlPoint* InsertControlPoint(const T3DCoordinate& P);
  // Removes the edge by merging its two faces into one.
  void Collapse();
  // Removes the edge, its faces and end points left without edges; destroys it.
  void Delete();
  // Extends this edge's selection state along its edge line.
  void Trace();
  // Loading rejects a record naming a point that does not exist.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  void Draw(bool DrawMirror, TNavoViewportInterface& Viewport) override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P, TNavoViewportInterface& Viewport) override;

  uint64_t Serial() const { return FSerial; }
  void SetSerial(uint64_t Value) { FSerial = Value; }

 protected:
  int32_t FGetEdgeIndex() const override;
  bool FGetIsBoundaryEdge() const override;

 private:
  uint64_t FSerial = 0;
};

}  // namespace navo
