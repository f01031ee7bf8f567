/*
 * Runs a move or a scale of the whole ship as two walks over the same registry. The first carries
 * a check and only tries the new numbers; the second carries none and writes them, so it runs only
 * when the first met no refusal. TNavoModelStep::Value is where the two part, while the
 * transform's own methods give the new places and planes.
 */
#include "ship/model_transform.h"

#include <string>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "ship/model_registry.h"
#include "ship/ship.h"

namespace navo {

std::string LoadCaseItemHolder(const TNavoLoadCaseItem& Item, const TNavoLoadCase& Case) {
  return FormatUserString(1725, {Item.OwnDescription(), Case.Description()});
}

std::string WeightItemHolder(const TNavoWeightItem& Item) { return FormatUserString(1726, {Item.Description()}); }

std::string MoveableObjectHolder(const TNavoMoveableObject& Object, const TNavoMoveableObjectList& List) {
  return FormatUserString(1721, {Object.Description(), List.Description()});
}

std::string CargoObjectHolder(const TNavoGeneralCargoObject& Object, const TNavoLoadCase& Case) {
  return FormatUserString(1722, {Object.Description(), Case.Description()});
}

T3DCoordinate TNavoModelTransform::Apply(const T3DCoordinate& P) const {
  // Vector is a shift here and a factor below, so an axis left alone holds 0 for a move and 1 for
  // a scale.
  if (Kind == tkMove) return T3DCoordinate{P.X + Vector.X, P.Y + Vector.Y, P.Z + Vector.Z};
  return T3DCoordinate{P.X * Vector.X, P.Y * Vector.Y, P.Z * Vector.Z};
}

float TNavoModelTransform::ApplyToPlane(float D, int32_t Axis) const {
  // The plane x = 10 has d = -10: a move by 5 gives -15, which is x = 15, and a scale by 2 gives
  // -20, which is x = 20.
  return Kind == tkMove ? D - Component(Vector, Axis) : D * Component(Vector, Axis);
}

T3DPlane TNavoModelTransform::ApplyToPlane(const T3DPlane& Plane) const {
  return Kind == tkMove ? MovedPlane(Plane, Vector) : ScaledPlane(Plane, Vector);
}

// A negative shift only moves the model, so a move never counts as a mirror.
bool TNavoModelTransform::Mirrors(int32_t Axis) const { return Kind == tkScale && Component(Vector, Axis) < 0; }

// ---- One step ----

void TNavoModelStep::Value(float& Value, float New, const TNavoValueRule& Rule, const TNavoHolderName& Name) {
  // The checking pass leaves Value as it was, so the change later starts from the same old numbers
  // that were checked.
  if (Checking())
    FCheck->Value(New, Rule, Name);
  else
    Value = New;
}

namespace {

TNavoPlacementCheck CheckModelTransform(TNavoShip& Ship, const std::string& Operation,
                                        const TNavoModelTransform& Transform, bool OverrideLock, bool AdjustMarkers) {
  TNavoPlacementCheck check(Operation);
  TNavoModelStep step(Transform, &check, OverrideLock, AdjustMarkers);
  TNavoModelRecordWalk walk(step, Ship.ProjectSettings().ProjectUnits());
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    // The kinds after a refusal are skipped, so the refusal names the first trouble in the
    // registry's order.
    if (entry.Walk != nullptr && !check.Refused()) entry.Walk(Ship, walk);
  }
  return check;
}

}  // namespace

std::string ModelTransformRefusal(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                                  bool OverrideLock, bool AdjustMarkers) {
  return CheckModelTransform(Ship, Operation, Transform, OverrideLock, AdjustMarkers).Refusal();
}

void TransformModel(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                    bool OverrideLock, bool AdjustMarkers) {
  // This must come before the writing walk: a refusal found halfway through that one would leave
  // some records changed and others not.
  CheckModelTransform(Ship, Operation, Transform, OverrideLock, AdjustMarkers).ThrowWhenRefused();
  // Without a check the step reports Checking() as false, and the same walk functions now store
  // their numbers.
  TNavoModelStep step(Transform, nullptr, OverrideLock, AdjustMarkers);
  TNavoModelRecordWalk walk(step, Ship.ProjectSettings().ProjectUnits());
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Walk != nullptr) entry.Walk(Ship, walk);
  }
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
}

}  // namespace navo
