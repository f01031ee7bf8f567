/*
 * Links a load case's general cargo objects with the crane and A-frame items that lift them. The
 * objects put their questions to an adapter that holds a reference to the case and answers from
 * its flags, models and items. The items see an object through its hook interface, so the same
 * object is known by two base-class pointers, and lookups here translate between them. The case
 * owns the objects in one list, and a lifting item only points at them, so deletion must detach
 * the items first.
 */
#include "loading/load_case_cargo.h"

#include <algorithm>

#include "foundation/owned_list.h"
#include "geometry/transformation_matrix.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"

namespace navo {

namespace load_case_cargo_detail {

// A crane or A-frame item lifts an object when its lifted object is that object. The
// case's objects are all of the case's own kind.
const TNavoHookedCargo* HookOf(const TNavoGeneralCargoObject& Object) {
  // The cast down to the full type lets the return convert to the second base, whose address can
  // differ from Object's; items store that hook pointer.
  return static_cast<const TNavoLoadCaseCargoObject*>(&Object);
}

bool Lifts(const TNavoLoadCaseItem& Item, const TNavoGeneralCargoObject& Object) {
  return IsCraneKind(Item.LoadItemType()) && Item.CraneProperties().GeneralCargoObject == HookOf(Object);
}

class TLoadCaseCargoOwner : public TNavoGeneralCargoOwner {
 public:
  explicit TLoadCaseCargoOwner(TNavoLoadCase& Case) : FCase(Case) {}

  bool Locked() const override { return FCase.Locked(); }
  bool SolvedInEquilibrium() const override { return FCase.Solved() && FCase.EquilibriumFound(); }
  void Unsolve() override {
    // SetSolved runs only on the step from solved to unsolved, so repeated edits of an unsolved
    // case skip it.
    if (FCase.Solved()) FCase.SetSolved(false);
  }
  void Changed() const override { FCase.Changed(); }
  // The general-cargo arrangement is laid out anew from the cases when it is next drawn.
  void CargoArrangementChanged() override {}
  TNavoGeneralCargoModelList* CargoModels() const override { return &FCase.Owner()->CargoModels(); }
  int32_t NumberOfCargoObjects() const override { return FCase.NumberOfGeneralCargoObjects(); }
  int32_t NumberOfLiftingItems(const TNavoGeneralCargoObject& Object) const override {
    int32_t n = 0;
    for (int32_t i = 0; i < FCase.Count(); ++i) n += Lifts(*FCase.GetItem(i), Object) ? 1 : 0;
    return n;
  }
  T3DCoordinate LiftingHookPoint(const TNavoGeneralCargoObject& Object, int32_t Index) override {
    TNavoLoadCaseItem* item = LiftingItem(Object, Index);
    // An Index beyond the lifting items gives the origin, so callers should stay below
    // NumberOfLiftingItems.
    if (item == nullptr) return {};
    // The hook point is read from computed crane properties, so they are brought up to date first.
    if (!item->CraneCalculated()) item->CalculateCraneProperties();
    return item->CraneProperties().CraneLoadCOG;
  }
  void SetLiftingWeight(const TNavoGeneralCargoObject& Object, float Weight) override {
    // Every lifting item gets the full weight, undivided: with two items and a Weight of 40, both
    // are set to 40.
    for (int32_t i = 0; i < FCase.Count(); ++i)
      if (Lifts(*FCase.GetItem(i), Object)) FCase.GetItem(i)->SetWeight(Weight);
  }
  T3DCoordinate FloatingPoint(const T3DCoordinate& Point) const override { return FCase.RotatePoint(Point); }

 private:
  TNavoLoadCaseItem* LiftingItem(const TNavoGeneralCargoObject& Object, int32_t Index) const {
    for (int32_t i = 0; i < FCase.Count(); ++i) {
      if (!Lifts(*FCase.GetItem(i), Object)) continue;
      // Index counts down over lifting items only: if items 2 and 5 lift the object, Index 1 drops
      // to 0 at item 2 and returns item 5.
      if (Index-- == 0) return FCase.GetItem(i);
    }
    return nullptr;
  }
  TNavoLoadCase& FCase;
};

}  // namespace load_case_cargo_detail

T3DCoordinate TNavoLoadCaseCargoObject::HookedTranslation() const {
  // The translation sits in the fourth column of the matrix, rows 0 to 2.
  const TNavoTransformationMatrix& m = TransformationMatrix();
  return {m[0][3], m[1][3], m[2][3]};
}

bool TNavoLoadCaseCargoObject::FirstCraneAttachPoint(T3DCoordinate& Point) const {
  // Without attach points, Point keeps the caller's value.
  if (NumberOfCraneAttachPoints() == 0) return false;
  Point = navo::TransformPoint(TransformationMatrix(), CraneAttachPoint(0));
  return true;
}

std::unique_ptr<TNavoGeneralCargoOwner> MakeCargoOwner(TNavoLoadCase& Case) {
  return std::make_unique<load_case_cargo_detail::TLoadCaseCargoOwner>(Case);
}

TNavoGeneralCargoObject* TNavoLoadCase::GetGeneralCargoObject(int32_t Index) const {
  return OwnedAt(FGeneralCargo, Index);
}

int32_t TNavoLoadCase::IndexOfGeneralCargoObject(const TNavoGeneralCargoObject* Object) const {
  return OwnedIndexOf(FGeneralCargo, Object);
}

TNavoHookedCargo* TNavoLoadCase::HookedCargo(const TNavoGeneralCargoObject* Object) const {
  const int32_t at = IndexOfGeneralCargoObject(Object);
  return at < 0 ? nullptr : FGeneralCargo[static_cast<size_t>(at)].get();
}

int32_t TNavoLoadCase::IndexOfHookedCargo(const TNavoHookedCargo* Cargo) const {
  return Cargo == nullptr ? -1 : OwnedIndexOf(FGeneralCargo, Cargo);
}

TNavoGeneralCargoObject* TNavoLoadCase::NewGeneralCargoObject(TNavoGeneralCargoState State) {
  // The objects keep a raw pointer to the owner; FCargoOwner is declared before FGeneralCargo and
  // so is destroyed after them.
  FGeneralCargo.push_back(std::make_unique<TNavoLoadCaseCargoObject>(FCargoOwner.get()));
  TNavoGeneralCargoObject* object = FGeneralCargo.back().get();
  object->SetCargoState(State);
  object->SetCargoModel(FOwner->CargoModels().Get(0));
  object->SetCraneAttachPoints({T3DCoordinate{}});
  Changed();
  return object;
}

void TNavoLoadCase::DeleteGeneralCargoObject(TNavoGeneralCargoObject* Object) {
  const int32_t at = IndexOfGeneralCargoObject(Object);
  if (at < 0) return;
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (load_case_cargo_detail::Lifts(*GetItem(i), *Object)) GetItem(i)->RemoveSource(load_case_cargo_detail::HookOf(*Object));
  // Erasing frees the object, so Object dangles from here on, and later objects move down one
  // index.
  FGeneralCargo.erase(FGeneralCargo.begin() + at);
  Changed();
}

}  // namespace navo
