// Every criterion class, each made with settings other than its defaults, so a record
// that loses a field or a test that passes on defaults shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "criteria_templates.h"

namespace navo::testing {

struct CriterionMaker {
  std::string Name;
  std::function<std::unique_ptr<TNavoCriterionbase>()> Make;
};

inline void SetAngleBounds(TNavoAreaBaseCriterion& c) {
  c.LowerIntegrationAngle().UserDefinedValue = 5;
  c.LowerIntegrationAngle().UseEquilibriumAngle = true;
  c.UpperIntegrationAngle().UserDefinedValue = 35;
  c.UpperIntegrationAngle().UseDownFloodingAngle = true;
  c.UpperIntegrationAngle().UseFirstPeakInCurve = true;
  c.SetRequiredArea(0.0123f);
  c.SetCompareType(ctGreater);
}

inline std::vector<CriterionMaker> AreaAndShapeMakers() {
  return {
      {"area under GZ",
       [] {
         auto c = A30M(12, 0.08f);
         SetAngleBounds(*c);
         c->SetFillColor(0x123456);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area between GZ and arm",
       [] {
         auto c = std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr);
         SetAngleBounds(*c);
         c->SetRequiredRatio(1.7f);
         c->SetRequiredAreaLowerAngle(0.075f);
         c->SetFillColor(0x654321);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area under arm",
       [] {
         auto c = std::make_unique<TNavoAreaUnderHeelingArm>(nullptr);
         SetAngleBounds(*c);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"area ratio",
       [] {
         auto c = std::make_unique<TNavoAreaRatio>(nullptr);
         c->SetRequiredRatio(1.4f);
         c->SetCompareType(ctGreater);
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"value of max GZ",
       [] {
         auto c = GZ30();
         c->Constant2 = 0.1f;
         c->MinAngleVanStab = 15;
         c->MaxAngleVanStab = 30;
         c->RangeFromEquilibrium = 20;
         c->LimitedByDownFloodingAngle = c->LimitedByFirstPeak = c->UseEquilibriumAngle = true;
         c->CompareType = ctGreater;
         c->HeelingLeverPercentage = 0.5f;
         c->DeltaGZToHeelinglever = 0.25f;
         c->MinimumValue = 0.04f;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"angle of max GZ",
       [] {
         auto c = AMGZ(25);
         c->LimitedByFirstGZPeak = c->LimitedByDownfloodingAngle = true;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"range of stability",
       [] {
         auto c = std::make_unique<TNavoRangeOfStability>(nullptr);
         c->Requiredvalue = 30;
         c->LimitedByDownFloodingAngle = false;
         c->CompareType = ctGreater;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"GM at",
       [] {
         auto c = GMAtLeast(0.35f);
         c->HeelingAngle = 3;
         c->UseEquilibriumAngle = true;
         c->CompareType = ctGreater;
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
      {"GM damaged",
       [] {
         auto c = std::make_unique<TNavoValueOfGMDamaged>(nullptr);
         c->ClearEntries();
         c->AddEntry({0.0f, {{4.0f, 1.0f}, {6.0f, 1.4f}, {8.0f, 1.5f}}});
         c->AddEntry({2.0f, {{5.0f, 1.2f}, {7.0f, 1.6f}}});
         return std::unique_ptr<TNavoCriterionbase>(std::move(c));
       }},
  };
}

}  // namespace navo::testing
