// The model's own part of switching the project between metric and imperial units: the
// loading parts that hold weights and lengths of their own, and the check that no point
// would leave the model space. The hull, the tanks, the project values and the draft
// marks follow through the whole model's scale that the project settings run after this.
#include <cmath>
#include <string>

#include "foundation/stored_coordinates.h"
#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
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

}  // namespace

void TNavoShip::ProjectDraftChanged(float Old, float New) { FResistanceModule->FollowProjectDraft(Old, New); }

std::string TNavoShip::ProjectUnitsRefusal(TNavoUnitType From, TNavoUnitType To) {
  const float f = ConvertLength(From, To, 1.0f);
  const std::string operation = To == fuImperial_FT ? "The switch to feet" : "The switch to metres";
  // The project settings run the whole model's scale after ChangeProjectUnits, locked
  // points and markers included.
  const std::string refusal =
      ModelTransformRefusal(*this, operation, TNavoModelTransform::Scaling(MakePoint(f, f, f)), true, true);
  if (!refusal.empty()) return refusal;
  TNavoPlacementCheck check(operation);
  TNavoLoadCaseList& cases = *FLoadCases;
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    const T3DCoordinate& c = cases.GetWeightItem(i)->Coordinate();
    check.Point(MakePoint(c.X * f, c.Y * f, c.Z * f), [&] { return "weight item " + std::to_string(i); });
  }
  return check.Refusal();
}

void TNavoShip::ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) {
  FResistanceModule->ChangeProjectUnits(From, To);
  const float f = ConvertLength(From, To, 1.0f);  // the hull's factor, so items keep their place on it
  TNavoLoadCaseList& cases = *FLoadCases;
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    TNavoWeightItem& item = *cases.GetWeightItem(i);
    item.SetWeight(ConvertWeight(From, To, item.Weight()));
    const T3DCoordinate& c = item.Coordinate();
    item.SetCoordinate(MakePoint(c.X * f, c.Y * f, c.Z * f));
    item.SetAftLocation(ConvertLength(From, To, item.AftLocation()));
    item.SetForwLocation(ConvertLength(From, To, item.ForwLocation()));
  }
  // The own weight is written without the setter, whose tank limit is still reckoned in
  // the old unit and would cut a full tank converted to metric tonnes.
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(i);
    for (int32_t k = 0; k < loadCase.Count(); ++k) {
      TNavoLoadCaseItem& item = *loadCase.GetItem(k);
      if (HoldsEnteredWeight(item.LoadItemType()))
        item.RestoreOwnWeight(ConvertWeight(From, To, item.OwnWeight()));
    }
  }
  cases.UpdateLoadCases();
  for (int32_t i = 0; i < FWindSilhouettes.Count(); ++i) {
    TNavoWindSilhouette& silhouette = *FWindSilhouettes[i];
    silhouette.SetBilgeKeelArea(ConvertArea(From, To, silhouette.BilgeKeelArea()));
  }
}

}  // namespace navo
