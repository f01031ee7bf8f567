#include "tanks/tank_value_rules.h"

#include <array>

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
  static constexpr std::array<TNavoValueRule, kBoxBoundCount> kRules = {{
      LengthRule(3052 /* aft boundary */),
      LengthRule(3053 /* forward boundary */),
      LengthRule(3170 /* aft breadth inside bottom */),
      LengthRule(3171 /* aft height inside bottom */),
      LengthRule(3172 /* aft breadth outside bottom */),
      LengthRule(3173 /* aft height outside bottom */),
      LengthRule(3174 /* aft breadth inside top */),
      LengthRule(3175 /* aft height inside top */),
      LengthRule(3176 /* aft breadth outside top */),
      LengthRule(3177 /* aft height outside top */),
      LengthRule(3178 /* forward breadth inside bottom */),
      LengthRule(3179 /* forward height inside bottom */),
      LengthRule(3180 /* forward breadth outside bottom */),
      LengthRule(3181 /* forward height outside bottom */),
      LengthRule(3182 /* forward breadth inside top */),
      LengthRule(3183 /* forward height inside top */),
      LengthRule(3184 /* forward breadth outside top */),
      LengthRule(3185 /* forward height outside top */),
  }};
  return kRules.at(static_cast<size_t>(Which));
}

}  // namespace navo
