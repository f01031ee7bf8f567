// The project settings' numbers keep one rule each, walked from the settings' own lists:
// the reader refuses a record that breaks one, naming the field, the value and the range;
// the setters and the commands' way in refuse such a value and leave the settings as they
// were; a scale or a move that computes one beyond its rule puts it within and says so.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/stored_coordinates.h"
#include "geometry/notices.h"
#include "model/draft_mark.h"
#include "model/model_fixture.h"
#include "model/model_reading.h"
#include "model/project_settings_rules.h"
#include "ship/model_transform.h"
#include "support/model_bytes.h"
#include "support/project_settings_writers.h"
#include "support/refused_values.h"

namespace navo {
namespace {

using S = TNavoProjectSettingsValues;

std::vector<uint8_t> RecordOf(TNavoShip& Ship) {
  static const TJPEGImage preview = test::Fixture("preview.jpg");
  return test::SettingsRecordBytes(Ship, CurrentFileVersion, &preview);
}

// Reads Record into a new model's settings; the reader's refusal, or empty when it reads.
std::string ReadRecord(const std::vector<uint8_t>& Record) {
  TNavoShip ship;
  ship.SetFileVersion(CurrentFileVersion);
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  buffer.Add(std::span<const uint8_t>(Record));
  buffer.Reset();
  try {
    ship.ProjectSettings().LoadBinary(buffer, nullptr);
  } catch (const TNavoModelReadError& error) {
    return error.what();
  }
  return {};
}

TEST(ProjectSettingsRules, TheReaderNamesTheRefusedFieldItsValueAndItsRange) {
  struct TCase {
    const TNavoValueRule& Rule;
    float Value;
    const char* Refusal;
  };
  const TCase cases[] = {
      {kWaterDensityRule, 1025.0f,
       "The relative water density 1025 lies outside its range, from 0 (excluded) to 100."},
      {kWaterDensityRule, 0.0f, "The relative water density 0 lies outside its range, from 0 (excluded) to 100."},
      {kAppendageCoefficientRule, 0.0f,
       "The appendage coefficient 0 lies outside its range, from 0 (excluded) to 10."},
      {ProjectSettingRule(&S::FProjectLength), 2e6f,
       "The design length 2000000 lies outside its range, from 0.001 to 1000000."},
      {ProjectSettingRule(&S::FTankCalibrationHeelEnd), 400.0f,
       "The sounding table heeling end angle 400 lies outside its range, from -360 to 360."},
  };
  ScopedHeadlessUi ui;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Refusal);
    TNavoShip ship;
    TNavoProjectSettingsValues& values = ship.ProjectSettings();
    const test::TSettingWriter* writer = test::ProjectSettingWriter(c.Rule.FieldText);
    ASSERT_NE(writer, nullptr);
    writer->Write(values, c.Value);
    EXPECT_EQ(ReadRecord(RecordOf(ship)), c.Refusal);
  }
  // The wave and a draft mark are read with the settings and refused alike.
  TNavoShip ship;
  ship.ProjectSettings().FWavesettings.FWaveLength = std::nanf("");
  EXPECT_EQ(ReadRecord(RecordOf(ship)), "The wave length is not a number (NaN).");
  ship.ProjectSettings().FWavesettings.FWaveLength = 5.0f;
  ship.ProjectSettings().AddDraftMark(std::make_unique<TNavoDraftMark>(&ship));
  ship.ProjectSettings().DraftMark(0)->FZMax = -3e6f;
  EXPECT_EQ(ReadRecord(RecordOf(ship)),
            "The draft mark highest level -3000000 lies outside its range, from -1000000 to 1000000.");
}

// Every field of the settings' list, every value its rule refuses: the record holding it
// is refused with the rule's own words, and the commands' way in (TakeValues) refuses it
// and leaves the settings' record as it was.
TEST(ProjectSettingsRules, EveryRefusedValueOfEveryFieldIsRefusedByTheReaderAndTakeValues) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  const std::vector<uint8_t> before = RecordOf(ship);
  int32_t checked = 0;
  for (const TNavoCheckedField<S>& field : ProjectSettingsFields()) {
    SCOPED_TRACE(field.Rule.Field());
    const test::TSettingWriter* writer = test::ProjectSettingWriter(field.Rule.FieldText);
    ASSERT_NE(writer, nullptr) << "a field without a writer in the test's table";
    for (const double refused : test::RefusedValuesOf(field.Rule)) {
      SCOPED_TRACE(refused);
      TNavoProjectSettingsValues values = ship.ProjectSettings();
      writer->Write(values, test::AsSingle(refused));
      const std::string refusal = ship.ProjectSettings().TakeValues(values);
      EXPECT_NE(refusal.find(field.Rule.Field()), std::string::npos) << refusal;
      EXPECT_EQ(RecordOf(ship), before);
      // The same number in a file is refused with the same words.
      TNavoShip other;
      writer->Write(other.ProjectSettings(), test::AsSingle(refused));
      EXPECT_EQ(ReadRecord(RecordOf(other)), refusal);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3 * static_cast<int32_t>(ProjectSettingsFields().size()));
  // Every number a new model holds keeps its rule: its record reads.
  EXPECT_EQ(ReadRecord(before), "");
}

TEST(ProjectSettingsRules, SettersRefuseAndLeaveTheSettingsAsTheyWere) {
  struct TCase {
    const char* Name;
    void (TNavoProjectSettings::*Set)(float);
    float Refused;
  };
  const TCase cases[] = {{"length", &TNavoProjectSettings::SetProjectLength, 2e6f},
                         {"beam", &TNavoProjectSettings::SetProjectBeam, -2e6f},
                         {"draught", &TNavoProjectSettings::SetProjectDraft, std::nanf("")},
                         {"density", &TNavoProjectSettings::SetProjectWaterRelativeDensity, 1025.0f},
                         {"density 0", &TNavoProjectSettings::SetProjectWaterRelativeDensity, 0.0f},
                         {"appendage", &TNavoProjectSettings::SetProjectAppendageCoefficient, 0.0f},
                         {"shell", &TNavoProjectSettings::SetProjectMeanShellThickness, 1e7f},
                         {"hogging", &TNavoProjectSettings::SetMaxHoggingMoment, 1e16f},
                         {"sagging", &TNavoProjectSettings::SetMaxSaggingMoment, INFINITY},
                         {"midship", &TNavoProjectSettings::SetProjectMainframeLocation, 3e6f},
                         {"start draught", &TNavoProjectSettings::SetHydrostatics_Startdraft, 3e6f},
                         {"end draught", &TNavoProjectSettings::SetHydrostatics_EndDraft, 3e6f},
                         {"draught step", &TNavoProjectSettings::SetHydrostatics_DraftStep, std::nanf("")},
                         {"trim", &TNavoProjectSettings::SetHydrostatics_Trim, -3e6f}};
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = RecordOf(ship);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW((ship.ProjectSettings().*c.Set)(c.Refused), TNavoRefusedValueError);
    EXPECT_EQ(RecordOf(ship), before);
    EXPECT_FALSE(ship.FileChanged());
  }
  TNavoDraftMark mark(&ship);
  EXPECT_THROW(mark.SetLocation(2e6f), TNavoRefusedValueError);
  EXPECT_THROW(mark.SetZMin(std::nanf("")), TNavoRefusedValueError);
  EXPECT_EQ(mark.Location(), 0.0f);
  // Numbers within their rules go in as before.
  ship.ProjectSettings().SetProjectWaterRelativeDensity(1.0f);
  ship.ProjectSettings().SetProjectLength(1e6f);
  EXPECT_EQ(ship.ProjectSettings().ProjectLength(), 1e6f);
}

// Failing before: a design length or beam of 0, below 0 or 1e-20 was taken, and every
// hydrostatic figure became 0 without a word. The setters refuse them, naming the field;
// a file with main dimensions set that holds one is refused; a file saved before they
// were set, holding nothing there, opens with a new project's dimensions, still unset.
TEST(ProjectSettingsRules, MainDimensionsAreAboveNothing) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.SetProjectLength(60.0f);
  p.SetProjectBeam(10.0f);
  for (const float refused : {0.0f, -60.0f, 1e-20f}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(p.SetProjectLength(refused), TNavoRefusedValueError);
    EXPECT_THROW(p.SetProjectBeam(refused), TNavoRefusedValueError);
    EXPECT_EQ(p.ProjectLength(), 60.0f);
    EXPECT_EQ(p.ProjectBeam(), 10.0f);
    TNavoProjectSettingsValues values = p;
    values.FProjectLength = refused;
    EXPECT_EQ(p.TakeValues(values).rfind("The design length ", 0), 0u);
    TNavoShip set;
    set.ProjectSettings().SetProjectLength(60.0f);
    set.ProjectSettings().FProjectBeam = refused;
    EXPECT_EQ(ReadRecord(RecordOf(set)).rfind("The design beam ", 0), 0u) << ReadRecord(RecordOf(set));
  }
  // The design draught is the height of a waterline, which a moved hull may put at or
  // below its base: it keeps the model space.
  p.SetProjectDraft(0.0f);
  EXPECT_EQ(p.ProjectDraft(), 0.0f);
  // Never set: nothing reads as a new project's 1, and the dimensions stay unset.
  for (const float nothing : {0.0f, -1.0f}) {
    TNavoShip unset;
    unset.ProjectSettings().FProjectLength = nothing;
    unset.ProjectSettings().FProjectBeam = nothing;
    ASSERT_FALSE(unset.ProjectSettings().MainparticularsHasBeenset());
    const std::vector<uint8_t> record = RecordOf(unset);
    EXPECT_EQ(ReadRecord(record), "");
    TNavoShip read;
    read.SetFileVersion(CurrentFileVersion);
    TNavoFileBuffer buffer;
    buffer.SetVersion(CurrentFileVersion);
    buffer.Add(std::span<const uint8_t>(record));
    buffer.Reset();
    read.ProjectSettings().LoadBinary(buffer, nullptr);
    EXPECT_EQ(read.ProjectSettings().ProjectLength(), 1.0f);
    EXPECT_EQ(read.ProjectSettings().ProjectBeam(), 1.0f);
    EXPECT_FALSE(read.ProjectSettings().MainparticularsHasBeenset());
  }
}

// A scale or a unit switch that would carry a setting beyond its rule is refused whole,
// naming the setting, its value and its range: the model byte for byte as it was.
TEST(ProjectSettingsRules, AChangeCarryingASettingBeyondItsRuleIsRefusedWhole) {
  struct TRow {
    const char* Name;
    std::function<void(TNavoProjectSettings&)> Prepare;
    std::function<void(TNavoShip&)> Change;
    const char* Refusal;
  };
  const std::vector<TRow> rows = {
      {"a scale of the design length",
       [](TNavoProjectSettings& p) {
         p.SetProjectLength(400000.0f);
         p.SetUseDefaultMainframeLocation(false);
         p.SetProjectMainframeLocation(300000.0f);
       },
       [](TNavoShip& Ship) { TransformModel(Ship, "Scale", TNavoModelTransform::Scaling({3, 1, 1}), true, true); },
       "Scale refused at the project settings: the design length 1200000 lies outside its range, from 0.001 to "
       "1000000."},
      {"a unit switch of a range", [](TNavoProjectSettings& p) { p.FMaxVCGEndDraft = 500000.0f; },
       [](TNavoShip& Ship) { Ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       "The switch to feet refused at the project settings: the limiting VCG end draught 1640"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    ScopedHeadlessUi ui;
    TNavoShip ship;
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectLength(100.0f);
    p.SetProjectBeam(20.0f);
    row.Prepare(p);
    const std::vector<uint8_t> bytes = test::ModelBytes(ship);
    try {
      row.Change(ship);
      ADD_FAILURE() << "not refused";
    } catch (const TNavoOutsideModelSpaceError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(row.Refusal, 0), 0u) << e.what();
    }
    EXPECT_TRUE(test::ModelBytes(ship) == bytes);
    EXPECT_EQ(p.ProjectUnits(), fuMetric_M);
  }
}

}  // namespace
}  // namespace navo
