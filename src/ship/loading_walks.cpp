// The load cases, the weight list and the moveable objects walked by their own field
// lists (model_registry.cpp lists them). A case's items, its general cargo and the
// objects and positions are each named for a refusal and handed with their field list to
// the walk; what is worked out from them (tank contents, a device's pose, the case's
// solution) is worked out again after the change.
#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_list_options.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "foundation/user_string_format.h"
#include "ship/model_registry.h"
#include "ship/model_transform.h"
#include "ship/ship.h"

namespace navo {

void WalkLoadCases(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  Walk.Record([] { return GetUserString(7770); },
              [&](TNavoFieldTransfer& t) { cases.CalculationOptions().Transfer(t); });
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(c);
    for (int32_t i = 0; i < loadCase.Count(); ++i) {
      TNavoLoadCaseItem& item = *loadCase.GetItem(i);
      Walk.Record([&] { return LoadCaseItemHolder(item, loadCase); },
                  [&](TNavoFieldTransfer& t) { item.Transfer(t, false); });
      Walk.Then([&] { item.FollowedWholeModel(); });
    }
    // The general cargo follows with the items: the arrangement makes the cargo items
    // again from the objects, and would put them back where the objects had stayed.
    for (int32_t i = 0; i < loadCase.NumberOfGeneralCargoObjects(); ++i) {
      TNavoGeneralCargoObject& object = *loadCase.GetGeneralCargoObject(i);
      Walk.Record([&] { return CargoObjectHolder(object, loadCase); },
                  [&](TNavoFieldTransfer& t) { object.Transfer(t, &cases.CargoModels(), nullptr); });
    }
    Walk.Then([&] { loadCase.SetSolved(false); });
  }
}

void WalkWeightItems(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) {
    TNavoWeightItem& item = *cases.GetWeightItem(i);
    Walk.Record([&] { return WeightItemHolder(item); }, [&](TNavoFieldTransfer& t) { item.Transfer(t); });
    Walk.Then([&] { item.UpdateLoadcases(); });
  }
}

// Nothing is placed again: the items that place the objects follow by themselves, so that
// placing an object again after the change puts it where its item already stands.
void WalkMoveableObjects(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t l = 0; l < cases.NumberOfObjectLists(); ++l) {
    TNavoMoveableObjectList& list = *cases.GetObjectList(l);
    for (int32_t i = 0; i < list.NumberofPositions(); ++i) {
      TNavoMoveableObjectPosition& position = *list.GetPosition(i);
      Walk.Record([&] { return FormatUserString(1720, {position.Description(), list.Description()}); },
                  [&](TNavoFieldTransfer& t) { position.Transfer(t); });
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
      TNavoMoveableObject& object = *list.GetObject(i);
      Walk.Record([&] { return MoveableObjectHolder(object, list); },
                  [&](TNavoFieldTransfer& t) { object.Transfer(t); });
    }
  }
}

}  // namespace navo
