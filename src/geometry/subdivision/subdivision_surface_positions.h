// The surface's refined points after control points moved: where the kept tables of the
// last refinement still describe the control net, every refined point is worked out
// again from the moved control points, by replaying the refinement on the tables or
// through the stencils made from them, and the boxes follow. The surface owns one; the
// topology (the net and the tables) stays the surface's, this object only evaluates it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_surface_part.h"
#include "geometry/subdivision/unfilled_table.h"

namespace navo {

class TNumberSet;

class TNavoSubdivisionPositions : public TNavoSubdivisionSurfacePart {
 public:
  using TNavoSubdivisionSurfacePart::TNavoSubdivisionSurfacePart;

  // Whether the kept tables still describe the control net, and the replay of the
  // positions on them (false, with nothing changed, when they do not).
  bool PositionsPathHolds() const;
  bool UpdatePositions();
  // The level of the linked elements, in tables, from the level before it as it stands.
  void UpdateLastLevelPositions();
  // The memory the stencils of the kept tables hold, in bytes (0 while none are made).
  size_t StencilSumBytes() const;
  size_t StencilUserBytes() const;

 private:
  bool FewPointsMoved();
  void UpdateMovedPositions();
  void UpdateAllPositions();
  // Whether moving many points goes through the stencils (made first where they are not).
  bool PositionsFromStencils() const;
  void UpdatePositionsFromStencils();
  void UpdateMovedPositionsFromStencils();
  void BoxesOfControlFacesWith(const TNumberSet& Moved);
  void BoxOfControlFaceFromTables(int32_t C, const TCoordinateTable& Placed);
  void BoxesOfControlFacesFromTables(const TCoordinateTable& Placed);
  void SetControlFaceBoxes(int32_t Begin, int32_t End, const std::array<T3DCoordinate, 2>* Boxes);
};

}  // namespace navo
