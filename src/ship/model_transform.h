// Scaling and moving the whole model through one registry of the model file's record
// kinds (model_registry.h): every control point, marker and cut, and every placed thing,
// length and draught. Move, Put at baseline, Scale (a mirror included) and the model's
// own unit switch all come here, so they change the same things; every result is
// checked before anything moves.
#pragma once

#include <functional>
#include <string>

#include "foundation/value_rules.h"
#include "platform/value_types.h"

namespace navo {

class TNavoGeneralCargoObject;
class TNavoPlacementCheck;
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
  // The scale of the unit switch: what a record keeps in units of its own stays.
  bool SwitchesUnits = false;

  static TNavoModelTransform Scaling(const T3DCoordinate& Factor) { return {tkScale, Factor}; }
  static TNavoModelTransform Moving(const T3DCoordinate& Shift) { return {tkMove, Shift}; }
  static TNavoModelTransform SwitchingUnits(float Factor) { return {tkScale, {Factor, Factor, Factor}, true}; }
  T3DCoordinate Apply(const T3DCoordinate& P) const;
  // The offset d of a cut's plane along Axis (the plane holds the points whose Axis
  // coordinate is −d) after the change.
  float ApplyToPlane(float D, int32_t Axis) const;
  // A plane of any direction after the change: the one holding the changed points.
  T3DPlane ApplyToPlane(const T3DPlane& Plane) const;
  // Whether the change turns the model over along Axis (a scale by a negative factor).
  bool Mirrors(int32_t Axis) const;
};

using TNavoHolderName = std::function<std::string()>;

// One pass of a whole-model change over the registry: the check of every new number
// (Check given) or the change itself. A record kind names each of its numbers once, in
// one function run by both passes, so that the check and the change never part.
class TNavoModelStep {
 public:
  TNavoModelStep(const TNavoModelTransform& Transform, TNavoPlacementCheck* Check, bool OverrideLock,
                 bool AdjustMarkers)
      : FTransform(Transform), FCheck(Check), FOverrideLock(OverrideLock), FAdjustMarkers(AdjustMarkers) {}

  const TNavoModelTransform& Transform() const { return FTransform; }
  bool Checking() const { return FCheck != nullptr; }
  TNavoPlacementCheck& Check() const { return *FCheck; }
  bool OverrideLock() const { return FOverrideLock; }
  bool AdjustMarkers() const { return FAdjustMarkers; }

  // A number the record works out itself: New checked against Rule, or stored.
  void Value(float& Value, float New, const TNavoValueRule& Rule, const TNavoHolderName& Name);

 private:
  const TNavoModelTransform& FTransform;
  TNavoPlacementCheck* FCheck;
  bool FOverrideLock, FAdjustMarkers;
};

// How a refusal of a whole-model change names the thing it stops at.
std::string LoadCaseItemHolder(const TNavoLoadCaseItem& Item, const TNavoLoadCase& Case);
std::string WeightItemHolder(const TNavoWeightItem& Item);
std::string MoveableObjectHolder(const TNavoMoveableObject& Object, const TNavoMoveableObjectList& List);
std::string CargoObjectHolder(const TNavoGeneralCargoObject& Object, const TNavoLoadCase& Case);

// The refusal of Transform of Ship, named Operation ("Scale"): the first control point
// (every one with OverrideLock, else the unlocked ones), marker point (with
// AdjustMarkers), cut or number of a placed thing that it would put beyond its rule
// (the model space, a draught below the keel, a negative length) or make no number;
// empty when none.
std::string ModelTransformRefusal(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                                  bool OverrideLock, bool AdjustMarkers);

// Applies Transform to the whole model, marked unbuilt and changed. A refused change
// (ModelTransformRefusal) throws TNavoOutsideModelSpaceError with that text before anything
// moves.
void TransformModel(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                    bool OverrideLock, bool AdjustMarkers);

}  // namespace navo
