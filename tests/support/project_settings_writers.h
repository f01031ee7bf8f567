// A writer for every number the project settings' rules check, found by its rule: the
// tables of refused values walk the settings' own list and take each field's writer
// from here (a field without one fails the test that looks it up).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/project_settings.h"
#include "model/project_settings_rules.h"

namespace navo::test {

struct TSettingWriter {
  const TNavoValueRule* Rule = nullptr;
  std::function<void(TNavoProjectSettingsValues&, float)> Write;
};

inline const std::vector<TSettingWriter>& ProjectSettingWriters() {
  using S = TNavoProjectSettingsValues;
  static const std::vector<TSettingWriter> writers = [] {
    std::vector<TSettingWriter> list;
    for (float S::*member :
         {&S::FProjectLength, &S::FProjectBeam, &S::FProjectDraft, &S::FProjectMainframeLocation,
          &S::FProjectWaterRelDensity, &S::FProjectAppendageCoefficient, &S::FProjectMeanShellThickness,
          &S::FStartDraft,
          &S::FEndDraft, &S::FDraftStep, &S::FTrim, &S::FVCG, &S::FCalculationStep, &S::FwindsilhouetteStartDraft,
          &S::FwindsilhouetteEndDraft, &S::FwindsilhouetteDraftStep, &S::FwindsilhouettePressure, &S::FMaxVCGStartDraft,
          &S::FMaxVCGEndDraft, &S::FMaxVCGDraftStep, &S::FMaxVCGStartTrim, &S::FMaxVCGEndTrim, &S::FMaxVCGTrimStep,
          &S::FTankCalibrationInterval, &S::FTankCalibrationStartTrim, &S::FTankCalibrationEndTrim,
          &S::FTankCalibrationTrimStep, &S::FTankCalibrationHeelStart, &S::FTankCalibrationHeelEnd,
          &S::FTankCalibrationHeelStep, &S::FMinimumDisplacement, &S::FMaximumDisplacement, &S::FDisplIncrement,
          &S::FMaxHoggingMoment, &S::FMaxSaggingMoment})
      list.push_back({&ProjectSettingRule(member), [member](S& Values, float V) { Values.*member = V; }});
    list.push_back({&kGZMinimumAngleRule, [](S& Values, float V) { Values.FGZCurveScalesettings.MinX = V; }});
    list.push_back({&kGZMaximumAngleRule, [](S& Values, float V) { Values.FGZCurveScalesettings.MaxX = V; }});
    list.push_back({&kGZMinimumValueRule, [](S& Values, float V) { Values.FGZCurveScalesettings.MinY = V; }});
    list.push_back({&kGZMaximumValueRule, [](S& Values, float V) { Values.FGZCurveScalesettings.MaxY = V; }});
    list.push_back({&kDisplacementRule, [](S& Values, float V) { Values.FDisplacements = {100.0f, V}; }});
    list.push_back({&kStabilityAngleRule, [](S& Values, float V) { Values.FAngles = {0.0f, V}; }});
    list.push_back({&kStabilityTrimRule, [](S& Values, float V) { Values.FStabTrims = {0.0f, V}; }});
    list.push_back({&kReadoutPointRule, [](S& Values, float V) { Values.FReadoutPoints = {1.0f, V}; }});
    return list;
  }();
  return writers;
}

// The writer of the field whose rule is named FieldText (a user-string number); nullptr
// when there is none.
inline const TSettingWriter* ProjectSettingWriter(int32_t FieldText) {
  for (const TSettingWriter& writer : ProjectSettingWriters())
    if (FieldText == writer.Rule->FieldText) return &writer;
  return nullptr;
}

}  // namespace navo::test
