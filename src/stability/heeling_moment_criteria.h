// The heeling levers: wind on an inland vessel's silhouette, a weight moved sideways (and
// shifting grain), a fixed lever, a wind lever derived from the righting lever at the
// flooding angle, crowding passengers, an escort tug's towing force and a high-speed
// turn. Each gives its lever in the project's length unit; the heeling-moment base
// judges the heel it causes.
#pragma once

#include <optional>
#include <string>

#include "stability/criterion_copy_assign.h"
#include "stability/heeling_moment_criterion.h"
#include "stability/wind_lever.h"

namespace navo {

// What Assign copies from another TNavoInlandWindMoment.
struct TNavoInlandWindMomentSettings {
  float DragCoefficient = 1.22f;
  float FAirDensity = 1.222f;
  float WindSpeed = 50.54f;  // knots
  bool UseVariableWindSpeed = false;
  bool UseHalfDraftLateralCE = true;
  TNavo2DCoordinateArray FUserSpeeds = DefaultWindSpeedTable();  // (height, speed in m/s), ascending heights
};

class TNavoInlandWindMoment
    : public TNavoCriterionClass<TNavoInlandWindMoment, TNavoCriterionHeelingMoment, TNavoInlandWindMomentSettings> {
 public:
  explicit TNavoInlandWindMoment(TNavoCriteriaList* Owner);

  // Set by the section from the input for the length of one call (evaluation, limiting
  // VCG, picture); not owned, not stored.
  TNavoWindSilhouette* Silhouette = nullptr;
  // The description of the silhouette of the last evaluation; none without one.
  std::optional<std::string> FSilhouetteDescription;
  // Results of the last lever: wind area (criterion units), the table's speed (knots) and
  // the height it was read at.
  float FWindArea = 0.0f;
  float FVariableWindSpeed = 0.0f;
  float FVariableWindHeight = 0.0f;

  float WindPressure() const;
  // The wind speed table dialog (criterion_table_editors.h); on OK the table is
  // replaced, sorted by height.
  bool EditWindSpeeds();
  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override;
  std::string FGetName() const override;
  bool LoadGiven() const override { return FSilhouetteDescription.has_value() && WindSpeed > 0.0f; }
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv368; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
};

// What Assign copies from another TNavoAdditionalHeelingMoment.
struct TNavoAdditionalHeelingMomentSettings {
  float Weight = 0.0f;    // criterion units
  float Location = 0.0f;  // transverse position, criterion units
};

class TNavoAdditionalHeelingMoment
    : public TNavoCriterionClass<TNavoAdditionalHeelingMoment, TNavoCriterionHeelingMoment,
                                 TNavoAdditionalHeelingMomentSettings> {
 public:
  explicit TNavoAdditionalHeelingMoment(TNavoCriteriaList* Owner);

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override { return FCriterionDescription; }
  std::string FGetName() const override;
  bool LoadGiven() const override { return Weight != 0.0f && Location != 0.0f; }
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv321; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
};

class TNavoGrainHeelingMoment : public TNavoCriterionCopy<TNavoGrainHeelingMoment, TNavoAdditionalHeelingMoment> {
 public:
  explicit TNavoGrainHeelingMoment(TNavoCriteriaList* Owner);

  std::string FGetHeelingArmDescription() const override;
  std::string FGetName() const override;
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv348; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  // The grain of the input: its weight and the moment of its shift.
  void TakeGrain(const TNavoCriteriaInput& Inputdata);
};

// What Assign copies from another TNavoHeelingLever.
struct TNavoHeelingLeverSettings {
  float Lever = 0.0f;  // criterion units
};

class TNavoHeelingLever
    : public TNavoCriterionClass<TNavoHeelingLever, TNavoCriterionHeelingMoment, TNavoHeelingLeverSettings> {
 public:
  explicit TNavoHeelingLever(TNavoCriteriaList* Owner);

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override { return FCriterionDescription; }
  std::string FGetName() const override;
  bool LoadGiven() const override { return Lever != 0.0f; }
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv382; }
  void Transfer(TNavoFieldTransfer& t) override;
};

// What Assign copies from another TNavoDerivedWindHeelingLever.
struct TNavoDerivedWindHeelingLeverSettings {
  float MaxDownfloodingAngle = 60.0f;
  float CosDownFloodingAngle = 1.3f;
};

class TNavoDerivedWindHeelingLever
    : public TNavoCriterionClass<TNavoDerivedWindHeelingLever, TNavoCriterionHeelingMoment,
                                 TNavoDerivedWindHeelingLeverSettings> {
 public:
  explicit TNavoDerivedWindHeelingLever(TNavoCriteriaList* Owner);

  // Results: the angle the lever was derived at, the GZ there and the lever.
  float CalculationAngle() const { return FCalculationAngle; }
  float GZDownfloodingAngle() const { return FGZ_DownfloodingAngle; }
  float CalculatedLever() const { return FCalculatedLever; }

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override { return FCriterionDescription; }
  std::string FGetName() const override;
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv402; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 private:
  float FCalculationAngle = 0.0f;
  float FGZ_DownfloodingAngle = 0.0f;
  float FCalculatedLever = 0.0f;
};

// What Assign copies from another TNavoPassengerCrowdingHeelingAngle.
struct TNavoPassengerCrowdingHeelingAngleSettings {
  int32_t NumberOfPassengers = 0;
  float PassengerWeight = 0.0f;  // kg, whatever the criterion's units
  bool UseHalfBeam = true;

 protected:
  float FPassTrvLocation = 0.0f;
};

class TNavoPassengerCrowdingHeelingAngle
    : public TNavoCriterionClass<TNavoPassengerCrowdingHeelingAngle, TNavoCriterionHeelingMoment,
                                 TNavoPassengerCrowdingHeelingAngleSettings> {
 public:
  explicit TNavoPassengerCrowdingHeelingAngle(TNavoCriteriaList* Owner);

  // Half the project beam with UseHalfBeam (criterion units), else the stored value.
  float PassengerTrvLocation() const;
  void SetPassengerTrvLocation(float Value) { FPassTrvLocation = Value; }

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override;
  std::string FGetName() const override;
  bool LoadGiven() const override { return NumberOfPassengers > 0 && PassengerWeight > 0.0f; }
  void Clear() override;
  void Transfer(TNavoFieldTransfer& t) override;
};

// What Assign copies from another TNavoEscortTugCriterion.
struct TNavoEscortTugCriterionSettings {
  T3DCoordinate LateralPoint{};
  T3DCoordinate TowingPoint{};
  float TowingForce = 0.0f;  // a weight, criterion units
};

class TNavoEscortTugCriterion
    : public TNavoCriterionClass<TNavoEscortTugCriterion, TNavoCriterionHeelingMoment,
                                 TNavoEscortTugCriterionSettings> {
 public:
  explicit TNavoEscortTugCriterion(TNavoCriteriaList* Owner);

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override { return FCriterionDescription; }
  std::string FGetName() const override;
  bool LoadGiven() const override { return TowingForce != 0.0f && TowingPoint.Z != LateralPoint.Z; }
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv345; }
  void Transfer(TNavoFieldTransfer& t) override;
};

// What Assign copies from another TNavoHighSpeedTurningHeelingAngle.
struct TNavoHighSpeedTurningHeelingAngleSettings {
  float ConstMultiplier = 1.0f;
  float ServiceSpeed = 0.0f;  // knots
  float RadiusOfTurn = 0.0f;
  bool UsePercOfLengthAsRadius = false;
  float PercOfLength = 0.0f;  // the radius as this multiple of the waterline length
  float Lever = 0.0f;
  bool UseKGToHalfDraftAsLever = false;
};

class TNavoHighSpeedTurningHeelingAngle
    : public TNavoCriterionClass<TNavoHighSpeedTurningHeelingAngle, TNavoCriterionHeelingMoment,
                                 TNavoHighSpeedTurningHeelingAngleSettings> {
 public:
  explicit TNavoHighSpeedTurningHeelingAngle(TNavoCriteriaList* Owner);

  float CalculateHeelingArm(TNavoCriteriaInput& Inputdata) override;
  std::string FGetHeelingArmDescription() const override;
  std::string FGetName() const override;
  bool LoadGiven() const override { return ServiceSpeed > 0.0f; }
  void Clear() override;
  void Transfer(TNavoFieldTransfer& t) override;
};

}  // namespace navo
