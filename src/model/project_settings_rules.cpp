#include "model/project_settings_rules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/notices.h"
#include "model/draft_mark.h"
#include "model/project_settings.h"
#include "model/wave_settings.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

using TSettings = TNavoProjectSettingsValues;

template <float TSettings::*Member>
double Read(const TSettings& S) {
  return static_cast<double>(S.*Member);
}

// One checked number of the settings and, for a number the settings hold as a member of
// their own, that member, by which setters and commands find its rule.
struct TSettingEntry {
  float TSettings::*Member = nullptr;
  TNavoCheckedField<TSettings> Field;
};

template <float TSettings::*Member>
TSettingEntry Entry(const TNavoValueRule& Rule) {
  return {Member, {Rule, &Read<Member>}};
}

}  // namespace

double FirstRefusedOf(const TNavoValueRule& Rule, const TFloatArray& Values) {
  for (float value : Values)
    if (!Rule.Accepts(value)) return value;
  return Rule.Accepts(0.0) ? 0.0 : (Rule.Lowest + Rule.Highest) / 2.0;
}

namespace {

const std::vector<TSettingEntry>& SettingEntries() {
  static const std::vector<TSettingEntry> entries = {
      Entry<&TSettings::FProjectLength>(MainDimensionRule(3065 /* design length */)),
      Entry<&TSettings::FProjectBeam>(MainDimensionRule(3066 /* design beam */)),
      Entry<&TSettings::FProjectDraft>(LengthRule(3067 /* design draught */)),
      Entry<&TSettings::FProjectMainframeLocation>(LengthRule(3068 /* midship location */)),
      Entry<&TSettings::FProjectWaterRelDensity>(kWaterDensityRule),
      Entry<&TSettings::FProjectAppendageCoefficient>(kAppendageCoefficientRule),
      Entry<&TSettings::FProjectMeanShellThickness>(LengthRule(3069 /* mean shell thickness */)),
      Entry<&TSettings::FStartDraft>(LengthRule(3070 /* hydrostatics start draught */)),
      Entry<&TSettings::FEndDraft>(LengthRule(3071 /* hydrostatics end draught */)),
      Entry<&TSettings::FDraftStep>(LengthRule(3072 /* hydrostatics draught step */)),
      Entry<&TSettings::FTrim>(LengthRule(3073 /* hydrostatics trim */)),
      Entry<&TSettings::FVCG>(LengthRule(3074 /* default VCG */)),
      Entry<&TSettings::FCalculationStep>(LengthRule(3075 /* interval for displaying results */)),
      Entry<&TSettings::FwindsilhouetteStartDraft>(LengthRule(3076 /* wind silhouette start draught */)),
      Entry<&TSettings::FwindsilhouetteEndDraft>(LengthRule(3077 /* wind silhouette end draught */)),
      Entry<&TSettings::FwindsilhouetteDraftStep>(LengthRule(3078 /* wind silhouette draught step */)),
      Entry<&TSettings::FwindsilhouettePressure>(LoadRule(3079 /* wind pressure */)),
      Entry<&TSettings::FMaxVCGStartDraft>(LengthRule(3080 /* limiting VCG start draught */)),
      Entry<&TSettings::FMaxVCGEndDraft>(LengthRule(3081 /* limiting VCG end draught */)),
      Entry<&TSettings::FMaxVCGDraftStep>(LengthRule(3082 /* limiting VCG draught step */)),
      Entry<&TSettings::FMaxVCGStartTrim>(LengthRule(3083 /* limiting VCG start trim */)),
      Entry<&TSettings::FMaxVCGEndTrim>(LengthRule(3084 /* limiting VCG end trim */)),
      Entry<&TSettings::FMaxVCGTrimStep>(LengthRule(3085 /* limiting VCG trim step */)),
      Entry<&TSettings::FTankCalibrationInterval>(LengthRule(3086 /* sounding table interval */)),
      Entry<&TSettings::FTankCalibrationStartTrim>(LengthRule(3087 /* sounding table initial trim */)),
      Entry<&TSettings::FTankCalibrationEndTrim>(LengthRule(3088 /* sounding table final trim */)),
      Entry<&TSettings::FTankCalibrationTrimStep>(LengthRule(3089 /* sounding table trim step */)),
      Entry<&TSettings::FTankCalibrationHeelStart>(AngleRule(3090 /* sounding table heeling start angle */)),
      Entry<&TSettings::FTankCalibrationHeelEnd>(AngleRule(3091 /* sounding table heeling end angle */)),
      Entry<&TSettings::FTankCalibrationHeelStep>(AngleRule(3092 /* sounding table heeling angle step */)),
      {nullptr, {kGZMinimumAngleRule, [](const TSettings& S) { return double(S.FGZCurveScalesettings.MinX); }}},
      {nullptr, {kGZMaximumAngleRule, [](const TSettings& S) { return double(S.FGZCurveScalesettings.MaxX); }}},
      {nullptr, {kGZMinimumValueRule, [](const TSettings& S) { return double(S.FGZCurveScalesettings.MinY); }}},
      {nullptr, {kGZMaximumValueRule, [](const TSettings& S) { return double(S.FGZCurveScalesettings.MaxY); }}},
      Entry<&TSettings::FMinimumDisplacement>(LoadRule(3093 /* minimum displacement */)),
      Entry<&TSettings::FMaximumDisplacement>(LoadRule(3094 /* maximum displacement */)),
      Entry<&TSettings::FDisplIncrement>(LoadRule(3095 /* displacement increment */)),
      Entry<&TSettings::FMaxHoggingMoment>(LoadRule(3096 /* maximum hogging moment */)),
      Entry<&TSettings::FMaxSaggingMoment>(LoadRule(3097 /* maximum sagging moment */)),
      {nullptr,
       {kDisplacementRule, [](const TSettings& S) { return FirstRefusedOf(kDisplacementRule, S.FDisplacements); }}},
      {nullptr,
       {kStabilityAngleRule, [](const TSettings& S) { return FirstRefusedOf(kStabilityAngleRule, S.FAngles); }}},
      {nullptr,
       {kStabilityTrimRule, [](const TSettings& S) { return FirstRefusedOf(kStabilityTrimRule, S.FStabTrims); }}},
      {nullptr,
       {kReadoutPointRule, [](const TSettings& S) { return FirstRefusedOf(kReadoutPointRule, S.FReadoutPoints); }}},
  };
  return entries;
}

}  // namespace

bool SettleUnsetMainDimensions(TNavoProjectSettingsValues& Values) {
  if (Values.FMainparticularsHasBeenset) return false;
  const TSettings unset;
  bool settled = false;
  for (float TSettings::*member : {&TSettings::FProjectLength, &TSettings::FProjectBeam}) {
    // Nothing, as such files hold it; a number that is none, or too large, is no such file.
    if (!(Values.*member <= 0.0f)) continue;
    Values.*member = unset.*member;
    settled = true;
  }
  return settled;
}

const std::vector<TNavoCheckedField<TSettings>>& ProjectSettingsFields() {
  static const std::vector<TNavoCheckedField<TSettings>> fields = [] {
    std::vector<TNavoCheckedField<TSettings>> list;
    for (const TSettingEntry& entry : SettingEntries()) list.push_back(entry.Field);
    return list;
  }();
  return fields;
}

const TNavoValueRule& ProjectSettingRule(float TNavoProjectSettingsValues::*Member) {
  for (const TSettingEntry& entry : SettingEntries())
    if (entry.Member == Member) return entry.Field.Rule;
  throw std::logic_error("a project setting without a rule");
}

std::string ProjectSettingsRefusal(const TNavoProjectSettingsValues& Values) {
  const auto* refused = FirstRefusedField(ProjectSettingsFields(), Values);
  return refused != nullptr ? RefusalText(refused->Rule, refused->Read(Values)) : std::string();
}

const std::vector<TNavoCheckedField<TNavoWaveSettings>>& WaveSettingsFields() {
  static const std::vector<TNavoCheckedField<TNavoWaveSettings>> fields = {
      {kWaveTopRule, [](const TNavoWaveSettings& W) { return static_cast<double>(W.FWaveTopLocation); }},
      {kWaveLengthRule, [](const TNavoWaveSettings& W) { return static_cast<double>(W.FWaveLength); }},
      {kWaveHeightRule, [](const TNavoWaveSettings& W) { return static_cast<double>(W.FWaveHeight); }},
  };
  return fields;
}

const std::vector<TNavoCheckedField<TNavoDraftMark>>& DraftMarkFields() {
  static const std::vector<TNavoCheckedField<TNavoDraftMark>> fields = {
      {kDraftMarkLocationRule, [](const TNavoDraftMark& M) { return static_cast<double>(M.Location()); }},
      {kKeelPlateThicknessRule,
       [](const TNavoDraftMark& M) { return static_cast<double>(M.KeelThickness()); }},
      {kDraftMarkLowestRule, [](const TNavoDraftMark& M) { return static_cast<double>(M.ZMin()); }},
      {kDraftMarkHighestRule, [](const TNavoDraftMark& M) { return static_cast<double>(M.ZMax()); }},
      {kPortDraftReadingRule, [](const TNavoDraftMark& M) { return static_cast<double>(M.DraftPS()); }},
      {kStarboardDraftReadingRule,
       [](const TNavoDraftMark& M) { return static_cast<double>(M.DraftSB()); }},
  };
  return fields;
}

}  // namespace navo
