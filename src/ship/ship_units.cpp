// The model's own part of switching the project between metric and imperial units: the
// weights, the machines' own lengths and what else is no place in the model, and the check
// that no number would leave its range. The hull and everything placed on it (tanks, weight
// items, cranes' feet, load-case items, general cargo, moveable objects, the framework,
// envelopes' positions), the project values and the draft marks follow through the whole
// model's scale that the project settings run after this.
//
// A weight converts where the user entered it as a mass: weight items, the entered weights
// of load-case items, and the moveable objects and general cargo objects that those items
// are made from again (else the next placement would bring the old number back). A crane's
// or an A-frame's hook load keeps its number, as the switch has always kept it.
#include <cmath>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/wind_silhouette.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "ship/ship_resistance.h"

namespace navo {

namespace {

// Load-case items whose own weight is a mass the user entered (tanks included: their
// wanted weight, not a computed one).
bool HoldsEnteredWeight(TNavoLoadCaseItemType Kind) {
  return Kind == ltFixed || Kind == ltTank || Kind == ltFixedTank || Kind == ltGeneralCargo || Kind == ltGrain ||
         Kind == ltSolidSpoil;
}

// Every moveable object of every list of the cases' list.
template <typename TVisit>
void ForEachMoveableObject(TNavoLoadCaseList& Cases, const TVisit& Visit) {
  for (int32_t l = 0; l < Cases.NumberOfObjectLists(); ++l) {
    TNavoMoveableObjectList& list = *Cases.GetObjectList(l);
    for (int32_t i = 0; i < list.Count(); ++i) Visit(*list.GetObject(i), list);
  }
}

// Every general cargo object of every load case.
template <typename TVisit>
void ForEachCargoObject(TNavoLoadCaseList& Cases, const TVisit& Visit) {
  for (int32_t c = 0; c < Cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *Cases.GetLoadCase(c);
    for (int32_t i = 0; i < loadCase.NumberOfGeneralCargoObjects(); ++i)
      Visit(*loadCase.GetGeneralCargoObject(i), loadCase);
  }
}

// Every device of the cases' list, cranes and A-frames.
template <typename TVisit>
void ForEachDevice(TNavoLoadCaseList& Cases, const TVisit& Visit) {
  for (int32_t i = 0; i < Cases.NumberOfCranes(); ++i) Visit(*Cases.GetCrane(i));
  for (int32_t i = 0; i < Cases.NumberOfAFrames(); ++i) Visit(*Cases.GetAFrame(i));
}

}  // namespace

void TNavoShip::ProjectDraftChanged(float Old, float New) { FResistanceModule->FollowProjectDraft(Old, New); }

std::string TNavoShip::ProjectUnitsRefusal(TNavoUnitType From, TNavoUnitType To) {
  const float f = ConvertLength(From, To, 1.0f);
  const std::string operation = GetUserString(To == fuImperial_FT ? 1744 : 1745);
  // The project settings run the whole model's scale after ChangeProjectUnits, locked
  // points and markers included: its check covers every place.
  const std::string refusal =
      ModelTransformRefusal(*this, operation, TNavoModelTransform::Scaling(MakePoint(f, f, f)), true, true);
  if (!refusal.empty()) return refusal;
  // The weights ChangeProjectUnits converts.
  TNavoLoadCaseList& cases = *FLoadCases;
  const auto weightRefusal = [&](float Weight, const std::string& Holder) {
    const float converted = ConvertWeight(From, To, Weight);
    if (kItemWeightRule.Accepts(converted)) return std::string();
    return RefusalText(kItemWeightRule, converted, FormatUserString(1559, {operation, Holder}));
  };
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    const TNavoWeightItem& item = *cases.GetWeightItem(i);
    if (std::string text = weightRefusal(item.Weight(), WeightItemHolder(item)); !text.empty()) return text;
  }
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(i);
    for (int32_t k = 0; k < loadCase.Count(); ++k) {
      const TNavoLoadCaseItem& item = *loadCase.GetItem(k);
      if (!HoldsEnteredWeight(item.LoadItemType())) continue;
      if (std::string text = weightRefusal(item.OwnWeight(), LoadCaseItemHolder(item, loadCase)); !text.empty())
        return text;
    }
  }
  std::string refused;
  ForEachMoveableObject(cases, [&](const TNavoMoveableObject& Object, const TNavoMoveableObjectList& List) {
    if (refused.empty())
      refused = weightRefusal(Object.Weight(), MoveableObjectHolder(Object, List));
  });
  ForEachCargoObject(cases, [&](const TNavoGeneralCargoObject& Object, const TNavoLoadCase& LoadCase) {
    if (refused.empty())
      refused = weightRefusal(Object.Weight(), CargoObjectHolder(Object, LoadCase));
  });
  if (!refused.empty()) return refused;
  return FResistanceModule->InputData().ProjectUnitsRefusal(From, To,
                                                            FormatUserString(1559, {operation, GetUserString(1746)}));
}

void TNavoShip::ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) {
  FResistanceModule->ChangeProjectUnits(From, To);
  TNavoLoadCaseList& cases = *FLoadCases;
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    TNavoWeightItem& item = *cases.GetWeightItem(i);
    item.SetWeight(ConvertWeight(From, To, item.Weight()));
  }
  ForEachDevice(cases, [&](TNavoLoadCraneBase& Device) { Device.ConvertUnits(From, To); });
  // The own weight is written without the setter, whose tank limit is still reckoned in
  // the old unit and would cut a full tank converted to metric tonnes.
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(i);
    for (int32_t k = 0; k < loadCase.Count(); ++k) {
      TNavoLoadCaseItem& item = *loadCase.GetItem(k);
      if (HoldsEnteredWeight(item.LoadItemType()))
        item.RestoreOwnWeight(ConvertWeight(From, To, item.OwnWeight()));
      item.ConvertPoseLengths(From, To);
    }
  }
  ForEachMoveableObject(cases, [&](TNavoMoveableObject& Object, const TNavoMoveableObjectList&) {
    Object.SetWeight(ConvertWeight(From, To, Object.Weight()));
  });
  ForEachCargoObject(cases, [&](TNavoGeneralCargoObject& Object, const TNavoLoadCase&) { Object.ConvertUnits(From, To); });
  cases.UpdateLoadCases();
  for (int32_t i = 0; i < FWindSilhouettes.Count(); ++i) {
    TNavoWindSilhouette& silhouette = *FWindSilhouettes[i];
    silhouette.SetBilgeKeelArea(ConvertArea(From, To, silhouette.BilgeKeelArea()));
  }
}

}  // namespace navo
