#include "tanks/tank_value_rules.h"

#include "tanks/box_compartment.h"
#include "tanks/tank.h"

namespace navo {

const std::vector<TNavoCheckedField<TNavoTank>>& TankCheckedFields() {
  static const std::vector<TNavoCheckedField<TNavoTank>> fields = {
      {kTankRelativeDensityRule, [](const TNavoTank& T) { return double(T.StoredRelativeDensity()); }},
      {kTankDamagePermeabilityRule, [](const TNavoTank& T) { return double(T.DamagePermeability()); }},
      {kTankMaxFillingLevelRule, [](const TNavoTank& T) { return double(T.MaxFillingLevel()); }}};
  return fields;
}

const std::vector<TNavoCheckedField<TNavoTankCompartment>>& CompartmentCheckedFields() {
  static const std::vector<TNavoCheckedField<TNavoTankCompartment>> fields = {
      {kCompartmentPermeabilityRule, [](const TNavoTankCompartment& C) { return double(C.StoredPermeability()); }}};
  return fields;
}

const std::vector<TNavoCheckedField<TNavoTankBoxCompartment>>& BoxCompartmentCheckedFields() {
  using Box = TNavoTankBoxCompartment;
  static const std::vector<TNavoCheckedField<Box>> fields = {
      {kExtTankTranslationRules[0], [](const Box& B) { return double(B.ExtTankTranslation().X); }},
      {kExtTankTranslationRules[1], [](const Box& B) { return double(B.ExtTankTranslation().Y); }},
      {kExtTankTranslationRules[2], [](const Box& B) { return double(B.ExtTankTranslation().Z); }},
      {kExtTankScaleRules[0], [](const Box& B) { return double(B.ExtTankScale().X); }},
      {kExtTankScaleRules[1], [](const Box& B) { return double(B.ExtTankScale().Y); }},
      {kExtTankScaleRules[2], [](const Box& B) { return double(B.ExtTankScale().Z); }}};
  return fields;
}

const TNavoValueRule& BoxBoundRule(int Which) {
  // In the order of TNavoBoxBound.
  static constexpr const char* kNames[kBoxBoundCount] = {
      "aft boundary",          "forward boundary",         "aft breadth inside bottom",
      "aft height inside bottom",  "aft breadth outside bottom",  "aft height outside bottom",
      "aft breadth inside top",    "aft height inside top",       "aft breadth outside top",
      "aft height outside top",    "forward breadth inside bottom", "forward height inside bottom",
      "forward breadth outside bottom", "forward height outside bottom", "forward breadth inside top",
      "forward height inside top", "forward breadth outside top", "forward height outside top"};
  static const std::vector<TNavoValueRule> rules = [] {
    std::vector<TNavoValueRule> made;
    for (const char* name : kNames) made.push_back(LengthRule(name));
    return made;
  }();
  return rules.at(static_cast<size_t>(Which));
}

}  // namespace navo
