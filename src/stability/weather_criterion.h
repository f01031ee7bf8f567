// The severe wind and rolling (weather) criterion as a criterion of a set: it reads the
// wind area and its lever from the model's wind silhouette, the roll period's length,
// beam and block coefficient from the project, the GZ curve from the input, and judges
// through the plain-input calculation of weather_calculation.h, whose every intermediate
// quantity it keeps (Result()). The fishing variant adds the lever of the fishing gear
// to the gust lever.
#pragma once

#include <optional>
#include <string>

#include "geometry/coordinates.h"
#include "model/hydrostatic_options.h"
#include "model/wind_silhouette.h"
#include "stability/criterion_copy_assign.h"
#include "stability/weather_calculation.h"
#include "stability/wind_lever.h"

namespace navo {

// What Assign copies from another TNavoWindMoment.
struct TNavoWindMomentSettings {
  float DragCoefficient = 1.22f;
  float FAirDensity = 1.222f;
  float WindSpeed = 50.539955f;  // knots
  bool UseVariableWindSpeed = false;
  int32_t CosPower = 0;
  float WindGustMultiplier = 1.5f;
  bool UseHalfDraftLateralCE = false;
  bool Area1ToUseHeel = false;
  float Area1MaxHeelAngle = 0.0f;
  bool LimitedByDownFloodingAngle = true;
  bool LimitedByVanishingStabilityAngle = false;
  bool LimitedByFirstPeak = false;
  bool LimitedByMaxGZAngle = false;
  float RollbackAngle = 0.0f;
  TNavoRollbackAngleType RollbackAngleType = raIMORollbackAngle;
  TNavoHydrostaticCoeff IMORollbackLWL = fcActualData;
  bool UseMaxAllowedStaticAngle = false;
  float MaxAllowedStaticAngle = 0.0f;
  bool UseDeckImmersionRatio = false;
  float MaxAllowedAngleRatioDeckImmersion = 1.0f;
  TNavoCompareType AreaCompareType = ctLessOrEqual;
  float RequiredAreaRatio = 1.0f;
  bool InvertRatioCheck = false;
  TNavo2DCoordinateArray FUserSpeeds = DefaultWindSpeedTable();  // (height, m/s), ascending heights
};

class TNavoWindMoment : public TNavoCriterionClass<TNavoWindMoment, TNavoCriterionbase, TNavoWindMomentSettings> {
 public:
  explicit TNavoWindMoment(TNavoCriteriaList* Owner);

  // Set by the section from the input for the length of one call (evaluation, limiting
  // VCG, picture); not owned, not stored.
  TNavoWindSilhouette* Silhouette = nullptr;

  // Results of the last evaluation.
  float StaticHeelingAngle() const { return FStaticHeelingAngle; }
  float GustHeelingAngle() const { return FGustHeelingAngle; }
  float RollBackToAngle() const { return FRollBackToAngle; }
  float AreaRatio() const { return FAreaRatio; }
  float Lw1() const { return FLw1; }
  float Lw2() const { return FLw2; }
  float WindArea() const { return FWindArea; }
  // 0 when the speed table gives no number; the report shows a dash.
  float VariableWindSpeed() const;
  float VariableWindHeight() const { return FVariableWindHeight; }
  // Every quantity of the calculation, and why there is no result or no compliance.
  const TNavoWeatherResult& Result() const { return FResult; }

  // kg/m²; 0 when the speed, the air density or the drag coefficient gives no finite
  // pressure (WindPressureCalculated false), which the report shows as a dash.
  float WindPressure() const;
  bool WindPressureCalculated() const;
  // The wind speed table dialog (criterion_table_editors.h); on OK the table is
  // replaced, sorted by height.
  bool EditWindSpeeds();
  float CalculateVariableSpeed(const TNavoCriteriaInput& Inputdata);
  // The steady lever in the project's length unit; sets the wind area.
  float CalculateWindHeelingArm(const TNavoCriteriaInput& Inputdata);
  virtual float SteadyWindHeelingArm(const TNavoCriteriaInput& Inputdata);
  virtual float GustWindHeelingArm(const TNavoCriteriaInput& Inputdata);

  std::string FGetName() const override;
  void Clear() override;
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override;
  bool HeelingArm(TNavoCriteriaInput& Inputdata, float& Arm, float& Power) override;
  bool AppliesHeelingMoment() const override { return true; }
  // The levers read the wind silhouette, the deck immersion check the deck line.
  std::string AbsentInput(const TNavoCriteriaInput& Inputdata) const override;
  bool ChecksRunAreMet() const override { return !FSilhouetteDescription || FResult.OnlyDeckCheckOpen; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;

 protected:
  // The deck immersion check is asked for and the model of the last evaluation had no
  // deck line.
  bool DeckCheckWithoutDeckLine() const {
    return UseMaxAllowedStaticAngle && UseDeckImmersionRatio && !FDeckLinePresent;
  }
  // The verdict of the heading row: not assessed where only the deck check is open.
  std::string VerdictHTML() const;
  void ValueRows(THTMLStringArray& Body, bool AlwaysDeckRow);
  void CheckRows(THTMLStringArray& Body);

  float FStaticHeelingAngle = 0.0f;
  float FGustHeelingAngle = 0.0f;
  float FRollBackToAngle = 0.0f;
  float FAreaRatio = 0.0f;
  float FLw1 = 0.0f;
  float FLw2 = 0.0f;
  float FWindArea = 0.0f;
  float FDeckImmersionAngle = 0.0f;
  bool FDeckLinePresent = false;
  float FVariableWindSpeed = 0.0f;
  float FVariableWindHeight = 0.0f;
  // The description of the silhouette of the last evaluation; none without one.
  std::optional<std::string> FSilhouetteDescription;
  TNavoWeatherResult FResult;
  // The pressure an old record held and the speed read from it: written back as read
  // while the speed is unchanged, so an old record survives being read and written.
  float FReadPressure = 0.0f;
  float FReadPressureSpeed = -1.0f;

 private:
  void Draw(TNavoGraph& Graph, const TNavoWeatherInputs& In);
};

// What Assign copies from another TNavoWindMomentFishing.
struct TNavoWindMomentFishingSettings {
  float NominalDrumForce = 0.0f;          // weight
  float HorizontalCableDeparture = 0.0f;  // from the centreline
  float VerticalCableDeparture = 0.0f;    // above the base
};

class TNavoWindMomentFishing
    : public TNavoCriterionClass<TNavoWindMomentFishing, TNavoWindMoment, TNavoWindMomentFishingSettings> {
 public:
  explicit TNavoWindMomentFishing(TNavoCriteriaList* Owner);

  float GustWindHeelingArm(const TNavoCriteriaInput& Inputdata) override;
  std::string FGetName() const override;
  void Clear() override;
  bool ValidFileVersion(TNavoFileVersion Version) const override { return Version >= fv336; }
  void HTMLOutput(bool ShowSummary, THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) override;
  void Transfer(TNavoFieldTransfer& t) override;
};

}  // namespace navo
