// Scaling and moving the whole model: every control point, marker and cut, and every
// placed thing (critical points, tanks with their sounding pipes, overflows and wrapped
// geometries, load cases with their general cargo, weight items, cranes and A-frames,
// moveable objects with their positions, wind silhouettes, the framework's planes,
// strength envelopes), the project settings and the hydrostatic calculations. Move, Put
// at baseline, Scale and the model's own unit switch all come here, so they change the
// same things; every result is checked before anything moves.
#pragma once

#include <string>

#include "platform/value_types.h"

namespace navo {

class TNavoGeneralCargoObject;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoMoveableObject;
class TNavoMoveableObjectList;
class TNavoShip;
class TNavoWeightItem;

// A component-wise change of every position: P · Vector for a scale, P + Vector for a
// move.
struct TNavoModelTransform {
  enum TKind { tkScale, tkMove };
  TKind Kind = tkScale;
  T3DCoordinate Vector{1.0f, 1.0f, 1.0f};

  static TNavoModelTransform Scaling(const T3DCoordinate& Factor) { return {tkScale, Factor}; }
  static TNavoModelTransform Moving(const T3DCoordinate& Shift) { return {tkMove, Shift}; }
  T3DCoordinate Apply(const T3DCoordinate& P) const;
  // One coordinate along Axis (0 x, 1 y, 2 z) after the change.
  float ApplyToAxis(float V, int32_t Axis) const;
  // The offset d of a cut's plane along Axis (the plane holds the points whose Axis
  // coordinate is −d) after the change.
  float ApplyToPlane(float D, int32_t Axis) const;
  // A plane of any direction after the change: the one holding the changed points.
  T3DPlane ApplyToPlane(const T3DPlane& Plane) const;
  // A distance between two placed points (an offset, an extent, a stretch factor): a move
  // keeps it, a scale scales it.
  T3DCoordinate ApplyToOffset(const T3DCoordinate& D) const;
  float ApplyToOffsetAlong(float D, int32_t Axis) const;
};

// How a refusal of a whole-model change names the thing it stops at.
std::string LoadCaseItemHolder(const TNavoLoadCaseItem& Item, const TNavoLoadCase& Case);
std::string WeightItemHolder(const TNavoWeightItem& Item);
std::string MoveableObjectHolder(const TNavoMoveableObject& Object, const TNavoMoveableObjectList& List);
std::string CargoObjectHolder(const TNavoGeneralCargoObject& Object, const TNavoLoadCase& Case);

// The refusal of Transform of Ship, named Operation ("Scale"): the first control point
// (every one with OverrideLock, else the unlocked ones), marker point (with
// AdjustMarkers), cut or number of a placed thing that it would put beyond the model
// space or make no number; empty when none.
std::string ModelTransformRefusal(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                                  bool OverrideLock, bool AdjustMarkers);

// Applies Transform to the whole model, marked unbuilt and changed. A refused change
// (ModelTransformRefusal) throws TNavoOutsideModelSpaceError with that text before anything
// moves. A midship location that a change would put beyond its range is put within it,
// with a notice.
void TransformModel(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                    bool OverrideLock, bool AdjustMarkers);

}  // namespace navo
