#include "every_kind_criteria.h"

#include <memory>
#include <string>

#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"

namespace navo::test {
namespace {

template <class T>
T& Append(TNavoCriterionSection& Section, const std::string& Description) {
  auto* c = static_cast<T*>(Section.Add(std::make_unique<T>(nullptr)));
  c->SetDescription(Description);
  return *c;
}

// An integration bound at a fixed heel, or also at the downflooding angle when that is
// reached first.
void FixedBound(TNavoAngleType& Bound, float Angle, bool OrDownflooding = false) {
  Bound.UseUserDefinedAngle = true;
  Bound.UserDefinedValue = Angle;
  Bound.UseDownFloodingAngle = OrDownflooding;
}

TNavoAreaUnderGZCurve& AreaUnderGZ(TNavoCriterionSection& Section, const std::string& Description, float Upper,
                                   bool OrDownflooding, float Required) {
  auto& area = Append<TNavoAreaUnderGZCurve>(Section, Description);
  FixedBound(area.LowerIntegrationAngle(), 0);
  FixedBound(area.UpperIntegrationAngle(), Upper, OrDownflooding);
  area.SetRequiredAreaLowerAngle(Required);
  return area;
}

}  // namespace

void AddCurveAndDraughtCriteria(TNavoCriterionSection& Section, TNavoCriterionbase* HeelingMoment) {
  AreaUnderGZ(Section, "Area 0-30", 30, false, 0.055f);
  AreaUnderGZ(Section, "Area 0-40", 40, true, 0.09f);

  // The reserve of the GZ curve over the extra moment's lever, from where the two cross
  // up to 40° or downflooding, and how much it exceeds the work of that lever to 40°.
  auto& reserve = Append<TNavoAreaBetweenGZCurveAndHeelingArm>(Section, "Reserve area");
  reserve.SetHeelingMoment(HeelingMoment);
  reserve.LowerIntegrationAngle().UseFirstHeelingArmIntersection = true;
  FixedBound(reserve.UpperIntegrationAngle(), 40, true);
  reserve.SetRequiredAreaLowerAngle(0.03f);
  auto& lever = Append<TNavoAreaUnderHeelingArm>(Section, "Area under the lever");
  lever.SetHeelingMoment(HeelingMoment);
  FixedBound(lever.LowerIntegrationAngle(), 0);
  FixedBound(lever.UpperIntegrationAngle(), 40);
  auto& ratio = Append<TNavoAreaRatio>(Section, "Reserve ratio");
  ratio.SetCriterion1(&reserve);
  ratio.SetCriterion2(&lever);
  ratio.SetRequiredRatio(1.4f);

  auto& maxGZ = Append<TNavoValueOfMaxGZ>(Section, "GZ beyond 30");
  maxGZ.Angle1 = 30;
  maxGZ.Angle2 = 90;
  maxGZ.Constant1 = 0.2f;
  auto& angleOfMax = Append<TNavoAngleOfMaxGZ>(Section, "Angle of max GZ");
  angleOfMax.Requiredvalue = 25;
  angleOfMax.CompareType = ctGreaterOrEqual;
  Append<TNavoRangeOfStability>(Section, "Range").Requiredvalue = 20;
  Append<TNavoDownfloodingAngle>(Section, "Downflooding").Requiredvalue = 40;
  Append<TNavoCombinedHeelTrimAngle>(Section, "Heel and trim").Requiredvalue = 15;

  // Required GM of the damaged ship by trim (0 and 1 m by the stern) and draught.
  auto& damagedGM = Append<TNavoValueOfGMDamaged>(Section, "Damaged GM");
  damagedGM.ClearEntries();
  damagedGM.AddEntry({0, {{2, 0.05f}, {3, 0.1f}, {4, 0.15f}}});
  damagedGM.AddEntry({1, {{2, 0.08f}, {3, 0.12f}, {4, 0.18f}}});

  // The draught amidships under the keel plate against the summer and tropical load lines.
  auto& draught = Append<TNavoDraftCriterion>(Section, "Draught");
  draught.KeelThickness = 0.02f;
  draught.FDraughts = {{"Summer", 4}, {"Tropical", 4.08f}};
  draught.DraughtIndex = 0;
}

}  // namespace navo::test
