// The model's own part of switching the project between metric and imperial units: the
// weights, moments, densities and other numbers that are no place in the model, walked by
// each record's own field list (model_registry.h) in the check and in the change alike.
// The hull and everything placed on it follow through the whole model's scale that runs
// after this.
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/load_case_list.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "ship/ship_resistance.h"

namespace navo {

void TNavoUnitStep::Store(float Converted, const TNavoValueRule& Rule, const std::function<void(float)>& Set,
                          const TNavoHolderName& Holder) {
  if (!FChecking) {
    Set(Converted);
    return;
  }
  if (!FRefusal.empty() || Rule.Accepts(Converted)) return;
  FRefusal = RefusalText(Rule, Converted, FormatUserString(1559, {FOperation, Holder()}));
}

void TNavoShip::ProjectDraftChanged(float Old, float New) { FResistanceModule->FollowProjectDraft(Old, New); }

std::string TNavoShip::ProjectUnitsRefusal(TNavoUnitType From, TNavoUnitType To) {
  const float f = ConvertLength(From, To, 1.0f);
  const std::string operation = GetUserString(To == fuImperial_FT ? 1744 : 1745);
  // ChangeProjectUnits ends with the whole model's scale, locked points and markers
  // included: its check covers every place.
  const std::string refusal =
      ModelTransformRefusal(*this, operation, TNavoModelTransform::SwitchingUnits(f), true, true);
  if (!refusal.empty()) return refusal;
  TNavoUnitStep check(From, To, operation, true);
  TNavoUnitRecordWalk walk(check);
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Walk != nullptr && check.Refusal().empty()) entry.Walk(*this, walk);
  }
  return check.Refusal();
}

void TNavoShip::ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) {
  TNavoUnitStep change(From, To, std::string(), false);
  TNavoUnitRecordWalk walk(change);
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Walk != nullptr) entry.Walk(*this, walk);
  }
  // The items made from devices, objects and cargo are made again from what they are now.
  FLoadCases->UpdateLoadCases();
  // Every place and length follows through the whole model's scale, locked points and
  // markers included; what keeps units of its own stays.
  const float f = ConvertLength(From, To, 1.0f);
  TransformModel(*this, GetUserString(To == fuImperial_FT ? 1744 : 1745), TNavoModelTransform::SwitchingUnits(f),
                 true, true);
}

}  // namespace navo
