// A stand-in load case for general cargo objects: its flags, the cranes that lift an
// object (with their hook points) and what the object asked of it.
#pragma once

#include <vector>

#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"

namespace navo::test {

class TCargoOwnerStandIn : public TNavoGeneralCargoOwner {
 public:
  bool Locked() const override { return IsLocked; }
  bool SolvedInEquilibrium() const override { return Solved; }
  void Unsolve() override {
    Solved = false;
    ++Unsolves;
  }
  void Changed() const override { ++Changes; }
  void CargoArrangementChanged() override { ++ArrangementChanges; }
  TNavoGeneralCargoModelList* CargoModels() const override { return Models; }
  int32_t NumberOfLiftingItems(const TNavoGeneralCargoObject&) const override {
    return static_cast<int32_t>(Hooks.size());
  }
  T3DCoordinate LiftingHookPoint(const TNavoGeneralCargoObject&, int32_t Index) override {
    return Hooks[static_cast<size_t>(Index)];
  }
  void SetLiftingWeight(const TNavoGeneralCargoObject&, float Weight) override { LiftingWeights.push_back(Weight); }

  TNavoGeneralCargoModelList* Models = nullptr;
  bool IsLocked = false;
  bool Solved = false;
  int Unsolves = 0;
  mutable int Changes = 0;
  int ArrangementChanges = 0;
  std::vector<T3DCoordinate> Hooks;
  std::vector<float> LiftingWeights;
};

}  // namespace navo::test
