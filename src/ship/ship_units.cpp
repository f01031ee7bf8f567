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
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "damage/probabilistic/prob_settings.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane_device.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/wind_silhouette.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/ship_resistance.h"
#include "stability/resistance/resistance_module.h"

namespace navo {

namespace {

constexpr TNavoValueRule kAreaRule = WithinRule(7341 /* area */, 0.0, static_cast<double>(kModelSpaceLimit) * kModelSpaceLimit);

// Load-case items whose own weight is a mass the user entered: tanks (their wanted
// weight, not a computed one) and the hook loads of cranes and A-frames included.
bool HoldsEnteredWeight(const TNavoLoadCaseItem& Item) {
  const TNavoLoadCaseItemType kind = Item.LoadItemType();
  return kind == ltFixed || kind == ltTank || kind == ltFixedTank || kind == ltGeneralCargo || kind == ltGrain ||
         kind == ltSolidSpoil || IsCraneKind(kind);
}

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

void TNavoUnitStep::Moment(float Value, const std::function<void(float)>& Set, const TNavoHolderName& Holder) {
  Store(ConvertMoment(FFrom, FTo, Value), kSurvivalCraftMomentRule, Set, Holder);
}

void TNavoUnitStep::Length(float Value, const std::function<void(float)>& Set, const TNavoHolderName& Holder) {
  Store(ConvertLength(FFrom, FTo, Value), kDeviceSizeRule, Set, Holder);
}

void TNavoUnitStep::Area(float Value, const std::function<void(float)>& Set, const TNavoHolderName& Holder) {
  Store(ConvertArea(FFrom, FTo, Value), kAreaRule, Set, Holder);
}

// ---- The registry's kinds that hold weights (model_registry.cpp lists them) ----

void ConvertWeightItems(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    TNavoWeightItem& item = *cases.GetWeightItem(i);
    Step.Weight(item.Weight(), [&](float W) { item.SetWeight(W); }, [&] { return WeightItemHolder(item); });
  }
}

// The own weight is written without the setter, whose tank limit is still reckoned in
// the old unit and would cut a full tank converted to metric tonnes.
void ConvertLoadCaseWeights(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(c);
    for (int32_t k = 0; k < loadCase.Count(); ++k) {
      TNavoLoadCaseItem& item = *loadCase.GetItem(k);
      const auto holder = [&] { return LoadCaseItemHolder(item, loadCase); };
      if (HoldsEnteredWeight(item))
        Step.Weight(item.OwnWeight(), [&](float W) { item.RestoreOwnWeight(W); }, holder);
      if (!IsCraneKind(item.LoadItemType())) continue;
      Step.Length(item.RunningLength(), [](float) {}, holder);
      if (item.LoadItemType() == ltAFrame) Step.Length(item.AFrameExtension(), [](float) {}, holder);
      Step.Then([&] { item.ConvertPoseLengths(Step.From(), Step.To()); });
    }
  }
}

void ConvertMoveableObjects(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t l = 0; l < cases.NumberOfObjectLists(); ++l) {
    TNavoMoveableObjectList& list = *cases.GetObjectList(l);
    for (int32_t i = 0; i < list.Count(); ++i) {
      TNavoMoveableObject& object = *list.GetObject(i);
      Step.Weight(object.Weight(), [&](float W) { object.SetWeight(W); },
                  [&] { return MoveableObjectHolder(object, list); });
    }
  }
}

void ConvertCargoObjects(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(c);
    for (int32_t i = 0; i < loadCase.NumberOfGeneralCargoObjects(); ++i) {
      TNavoGeneralCargoObject& object = *loadCase.GetGeneralCargoObject(i);
      Step.Weight(object.Weight(), [&](float) { object.ConvertUnits(Step.From(), Step.To()); },
                  [&] { return CargoObjectHolder(object, loadCase); });
    }
  }
}

void ConvertWindSilhouettes(TNavoShip& Ship, TNavoUnitStep& Step) {
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i) {
    TNavoWindSilhouette& silhouette = *Ship.GetWindSilhouette(i);
    Step.Area(silhouette.BilgeKeelArea(), [&](float A) { silhouette.SetBilgeKeelArea(A); },
              [&] { return FormatUserString(7342, {silhouette.Description()}); });
  }
}

// A dredger's weights without its hoppers and the heeling moment of its survival craft.
void ConvertProbabilisticDamage(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoProbDamagePreferences& settings = Ship.ProbabilisticDamageStability().Preferences();
  const auto holder = [] { return GetUserString(7304); };
  Step.Weight(settings.DisplExlHopper, [&](float W) { settings.DisplExlHopper = W; }, holder);
  Step.Weight(settings.HopperWeight, [&](float W) { settings.HopperWeight = W; }, holder);
  for (TNavoHopperContents& contents : settings.HopperContents)
    Step.Weight(contents.Contents, [&](float W) { contents.Contents = W; }, holder);
  Step.Moment(settings.MomentSurvivalCraft, [&](float M) { settings.MomentSurvivalCraft = M; }, holder);
}

// A layer's plating: its material's density and its thickness (millimetres or inches).
void ConvertLayers(TNavoShip& Ship, TNavoUnitStep& Step) {
  Step.Then([&] {
    const double t = Step.To() == fuImperial_FT ? 0.03937008 : 25.4;
    TNavoSubdivisionSurface& surface = Ship.Surface();
    for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
      TNavoSubdivisionLayer& layer = *surface.GetLayer(i);
      layer.MaterialDensity = ConvertDensity(Step.From(), Step.To(), layer.MaterialDensity);
      layer.Thickness = static_cast<float>(layer.Thickness * t);
    }
  });
}

// The resistance inputs check and convert themselves.
void ConvertResistanceInputs(TNavoShip& Ship, TNavoUnitStep& Step) {
  TNavoResistanceModule& resistance = Ship.ResistanceComponent();
  Step.Refuse([&](const std::string& Operation) {
    return resistance.InputData().ProjectUnitsRefusal(Step.From(), Step.To(),
                                                      FormatUserString(1559, {Operation, GetUserString(1746)}));
  });
  Step.Then([&] { resistance.ChangeProjectUnits(Step.From(), Step.To()); });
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
