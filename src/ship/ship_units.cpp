// The model's own part of switching the project between metric and imperial units: the
// weights, the machines' own lengths and what else is no place in the model, read from
// the registry's one list (model_registry.h) by the check and by the change alike. The
// hull and everything placed on it follow through the whole model's scale that the
// project settings run after this.
//
// A weight converts where the user entered it as a mass: weight items, the entered weights
// of load-case items (a crane's or an A-frame's hook load among them), the cranes' own
// weights, and the moveable objects and general cargo objects that those items are made
// from again (else the next placement would bring the old number back).
#include <cmath>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane_device.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/ship_resistance.h"

namespace navo {

namespace {

}  // namespace

// ---- One step ----

void TNavoUnitStep::Store(float Converted, const TNavoValueRule& Rule, const std::function<void(float)>& Set,
                          const TNavoHolderName& Holder) {
  if (!FChecking) {
    Set(Converted);
    return;
  }
  if (!FRefusal.empty() || Rule.Accepts(Converted)) return;
  FRefusal = RefusalText(Rule, Converted, FormatUserString(1559, {FOperation, Holder()}));
}

void TNavoUnitStep::Weight(float Value, const std::function<void(float)>& Set, const TNavoHolderName& Holder) {
  Store(ConvertWeight(FFrom, FTo, Value), kItemWeightRule, Set, Holder);
}

}

// ---- The registry's kinds that hold weights (model_registry.cpp lists them) ----

}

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
    if (entry.Convert != nullptr && check.Refusal().empty()) entry.Convert(*this, check);
    if (entry.Walk != nullptr && check.Refusal().empty()) entry.Walk(*this, walk);
  }
  return check.Refusal();
}

void TNavoShip::ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) {
  TNavoUnitStep change(From, To, std::string(), false);
  TNavoUnitRecordWalk walk(change);
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Convert != nullptr) entry.Convert(*this, change);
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
