// What the project settings dialog reads from the model and writes back on OK, and
// the check OK runs first.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "controls/color_picker.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case_list.h"
#include "model/display.h"
#include "model/draft_mark.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "platform/stored_text.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The strength report lists one row per interval: no finer than a thousandth of the
// length, and 1 for an interval of 0.
float DisplayInterval(double Typed, double Length) {
  // The sign of the interval is ignored. For a length of 200, an entry of -5 gives 5 and an entry
  // of 0.05 is raised to 0.2, so the report stays within about a thousand intervals.
  double step = std::fabs(Typed);
  if (step == 0.0) step = 1.0;
  // The limit is applied after the replacement of 0, so it holds for that case too: with a length
  // of 2000, an entry of 0 becomes 1 and then 2.
  return static_cast<float>(std::max(step, std::fabs(Length) / 1000.0));
}

// The marks ordered by location with the exchange sort the project's lists use, by
// passing their values along the list.
void SortDraftMarks(TNavoProjectSettings& Settings) {
  const int32_t count = Settings.NumberOfDraftMarks();
  // The copies are full marks owned by this vector and freed on return. The sort swaps only these
  // pointers, leaving the marks of the project untouched until the last loop.
  std::vector<std::unique_ptr<TNavoDraftMark>> copies;
  for (int32_t i = 0; i < count; ++i) {
    copies.push_back(std::make_unique<TNavoDraftMark>(Settings.Owner()));
    copies.back()->Assign(*Settings.DraftMark(i));
    // The two drafts are carried over separately, after Assign, here and again on the way back, so
    // that they travel with their mark.
    copies.back()->SetDraftPS(Settings.DraftMark(i)->DraftPS());
    copies.back()->SetDraftSB(Settings.DraftMark(i)->DraftSB());
  }
  // Locations 30, 10, 20 become 10, 30, 20 in the first pass and 10, 20, 30 in the second. Marks
  // at the same location are not swapped with each other, but a swap with a third mark can still
  // change their order.
  for (size_t i = 0; i < copies.size(); ++i)
    for (size_t j = i + 1; j < copies.size(); ++j)
      if (copies[j]->Location() < copies[i]->Location()) std::swap(copies[i], copies[j]);
  // The mark objects keep their places in the settings and only take on new values, so a pointer
  // to mark i stays valid but may describe another mark afterwards.
  for (int32_t i = 0; i < count; ++i) {
    TNavoDraftMark& mark = *Settings.DraftMark(i);
    mark.Assign(*copies[static_cast<size_t>(i)]);
    mark.SetDraftPS(copies[static_cast<size_t>(i)]->DraftPS());
    mark.SetDraftSB(copies[static_cast<size_t>(i)]->DraftSB());
  }
}

}  // namespace

// Loads the widgets from the ship, which must be set. Apply is its counterpart: the index and
// array orders used here have to be the same there, or a value would return to another setting.
void TNavoProjectSettingsDialog::Fill() {
  TNavoShip& ship = *FNavoship;
  const TNavoProjectSettings& s = ship.ProjectSettings();
  ProjectName->setText(QString::fromStdString(s.FProjectName));
  Designer->setText(QString::fromStdString(s.FProjectDesigner));
  Comment->setText(QString::fromStdString(s.FProjectComment));
  CreatedBy->setText(QString::fromStdString(s.FProjectFileCreatedBy));
  HeaderText->setText(QString::fromStdString(s.FHeaderText));
  FooterText->setText(QString::fromStdString(s.FFooterText));
  {
    // Choosing the unit here only shows what the model already uses. The blocked signals keep it
    // from being handled as a change of unit by the user.
    const QSignalBlocker quiet(Unitbox);
    Unitbox->setCurrentIndex(s.ProjectUnits() == fuImperial_FT ? 1 : 0);
  }
  // Taken once the unit box shows the model's unit and before the dimensions below are filled in.
  FConversionFactor = GetConversionFactor();
  CheckBox2->setChecked(s.UseDefaultMainframeLocation());
  SetLength(s.ProjectLength());
  SetBeam(s.ProjectBeam());
  SetDraft(s.ProjectDraft());
  SetMainframe(s.ProjectMainframeLocation());
  SetDensity(s.ProjectWaterRelativeDensity());
  SetCoefficient(s.ProjectAppendageCoefficient());
  SetShellThickness(s.ProjectMeanShellThickness());
  ShellModeBox->setCurrentIndex(s.FShellThicknessCompensation == fhActualThickness ? 1 : 0);
  ShadeUnderwater->setChecked(s.FProjectShadeUnderwaterShip);
  UnderwaterColor->SetColor(s.FProjectUnderWaterColor);
  DisableCheck->setChecked(s.FDisableModelCheck);
  CoefficientsBox->setCurrentIndex(s.ProjectCoefficients() == fcActualData ? 1 : 0);
  const TNavoDisplay& display = ship.Display();
  // The order of these five flags ties them to the check boxes by position; Apply lists the same
  // five in the same order.
  const bool features[5] = {display.FShowHydrostDisplacement, display.FShowHydrostSectionalAreas,
                            display.FShowHydrostMetacentricHeight, display.FShowHydrostLCF,
                            display.FShowHydrostLateralArea};
  for (int32_t i = 0; i < 5; ++i) HydrostaticFeatures[i]->setChecked(features[i]);
  TrimBalancing->setCurrentIndex(s.FStabilityCalculations == tsSimplified ? 1 : 0);
  UseWave->setChecked(s.FWavesettings.FEnabled);
  WaveTop->SetValue(s.FWavesettings.FWaveTopLocation);
  WaveLength->SetValue(s.FWavesettings.FWaveLength);
  WaveHeight->SetValue(s.FWavesettings.FWaveHeight);
  TankNames->setCurrentIndex(static_cast<int>(s.FPreferredTankDescription));
  const TNavoLoadCaseListOptions& options = ship.LoadCases().CalculationOptions();
  // The stored number picks the radio button, so it is held to 0 to 2 first: a value of 5 would
  // otherwise index past the three buttons, and now checks the last one.
  HeelBox[std::clamp<int32_t>(options.FHydrostaticsHeel, 0, 2)]->setChecked(true);
  SetHeelingAngles(options.FAngles);
  IncludeShiftOfCOG->setChecked(options.FIncludeShiftOfCOG);
  FreeTrim->setChecked(options.FFreeTrim);
  ShowLimits->setChecked(options.FShowStabilityLimits);
  HopperStabilityBox->setCurrentIndex(options.FHopperStability == dsAddedWeight ? 1 : 0);
  HopperCalcBox->setCurrentIndex(options.FLoadCaseHopperCalc == fhDR28 ? 1 : 0);
  StowageBox->setCurrentIndex(s.FGrainStowageFactor == gsLongTons ? 1 : 0);
  const TNavoDamageStabilityPreferences& damage = ship.DamageStability().Preferences();
  SetDamageHeelingAngles(damage.Angles());
  SetBulkheads(damage.Bulkheads());
  IntermediateStages->setChecked(damage.CalcIntermediateStages());
  DetailedCriteria->setChecked(damage.ShowDetailedCriteriaData());
  const TNavoGZCurveRestriction& scale = s.FGZCurveScalesettings;
  CheckBox16->setChecked(scale.RestrictScale);
  // Smallest angle, smallest value, largest angle, largest value: the order in which the page
  // labels its four boxes.
  const float limits[4] = {scale.MinX, scale.MinY, scale.MaxX, scale.MaxY};
  for (int32_t i = 0; i < 4; ++i) ScaleBox[i]->SetValue(limits[i]);
  CalculationStepBox->SetValue(s.FCalculationStep);
  LoadicatorFile->setChecked(ship.LoadicatorFile());
  StoredIdentification->setText(QString::fromStdString(ship.LoadicatorIdentification()));
  Identification->setText(QString::fromStdString(DecodeStoredText(ship.LoadicatorIdentification())));
}

// Checks the typed numbers before Apply and changes nothing in the model. It stops at the first
// failure and returns false. The angle and bulkhead lists are missing here because their entries
// are checked as they are added.
bool TNavoProjectSettingsDialog::ValuesValid() {
  TNavoNumInput* numbers[] = {LengthBox,  BeamBox,   DraftBox,    MidShip,     DensityBox,  AppendageBox,
                              ShellThicknessBox, WaveTop, WaveLength, WaveHeight, CalculationStepBox,
                              ScaleBox[0], ScaleBox[1], ScaleBox[2], ScaleBox[3], HatchHeightBox};
  for (TNavoNumInput* number : numbers) {
    // Runs before the range rules and comparisons, as a NaN compares false with everything and an
    // infinite number is no usable dimension.
    if (std::isfinite(static_cast<double>(number->Value()))) continue;
    number->setFocus();
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  // Each number within the range the model file keeps it to, in the unit shown, which
  // is the unit the model takes on OK.
  using TSettings = TNavoProjectSettingsValues;
  const std::pair<TNavoNumInput*, TNavoValueRule> ruled[] = {
      {LengthBox, ProjectSettingRule(&TSettings::FProjectLength)},
      {BeamBox, ProjectSettingRule(&TSettings::FProjectBeam)},
      {DraftBox, ProjectSettingRule(&TSettings::FProjectDraft)},
      {MidShip, ProjectSettingRule(&TSettings::FProjectMainframeLocation)},
      {DensityBox, kWaterDensityRule},
      {AppendageBox, kAppendageCoefficientRule},
      {ShellThicknessBox, ProjectSettingRule(&TSettings::FProjectMeanShellThickness)},
      {WaveTop, kWaveTopRule},
      {WaveLength, kWaveLengthRule},
      {WaveHeight, kWaveHeightRule},
      {CalculationStepBox, ProjectSettingRule(&TSettings::FCalculationStep)},
      {ScaleBox[0], kGZMinimumAngleRule},
      {ScaleBox[1], kGZMinimumValueRule},
      {ScaleBox[2], kGZMaximumAngleRule},
      {ScaleBox[3], kGZMaximumValueRule},
      {HatchHeightBox, kHatchHeightRule}};
  // Each box is checked whether or not its option is on, because Apply stores the wave and scale
  // numbers even while they are switched off.
  for (const auto& [input, rule] : ruled)
    if (!InputAcceptedByRule(*input, rule)) return false;
  // A wave without length has no shape; a scale without range cannot be drawn.
  const bool noWave = UseWave->isChecked() && !(WaveLength->Value() > 0);
  // Only equal limits are refused. Limits typed the wrong way round, such as 60 and 0, pass, since
  // Apply puts each pair in order.
  const bool flatScale = CheckBox16->isChecked() && (ScaleBox[0]->Value() == ScaleBox[2]->Value() ||
                                                      ScaleBox[1]->Value() == ScaleBox[3]->Value());
  if (noWave || flatScale) {
    (noWave ? WaveLength : ScaleBox[0])->setFocus();
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  return true;
}

// Writes the dialog into the ship and expects ValuesValid to have passed. The order counts: values
// in the old unit go in first, then the unit switch, then the dimensions in the new unit, and the
// redraw comes last.
void TNavoProjectSettingsDialog::Apply() {
  TNavoShip& ship = *FNavoship;
  TNavoProjectSettings& s = ship.ProjectSettings();
  s.SetProjectName(ProjectName->text().toStdString());
  s.SetProjectDesigner(Designer->text().toStdString());
  s.SetProjectComment(Comment->text().toStdString());
  s.SetProjectFileCreatedBy(CreatedBy->text().toStdString());
  s.FHeaderText = HeaderText->text().toStdString();
  s.FFooterText = FooterText->text().toStdString();
  // The bulkhead positions and the hatch height stay on their pages in the unit the model
  // had when the window opened (the unit box converts neither): they go in before the unit
  // switch, which converts them with the rest of the model.
  ApplyHolds();
  TNavoDamageStabilityPreferences& damage = ship.DamageStability().Preferences();
  TFloatArray values;
  // A bulkhead at 10 m shows why: stored before a switch to feet it is converted to about 32.8 ft,
  // but stored after it the same 10 would be taken as 10 ft.
  GetBulkheads(values);
  damage.SetBulkheads(values);
  // The unit switch converts the model first; the dimensions typed in the new unit follow.
  s.SetProjectUnits(Unitbox->currentIndex() == 1 ? fuImperial_FT : fuMetric_M);
  // From here on the numbers are in the unit just set. Written before the switch, they would be
  // converted a second time.
  s.SetProjectLength(static_cast<float>(Length()));
  s.SetProjectBeam(static_cast<float>(Beam()));
  s.SetProjectDraft(static_cast<float>(Draft()));
  s.SetProjectWaterRelativeDensity(static_cast<float>(Density()));
  s.SetProjectAppendageCoefficient(static_cast<float>(Coefficient()));
  s.FShellThicknessCompensation = ShellModeBox->currentIndex() == 1 ? fhActualThickness : fhMeanThickness;
  s.SetProjectMeanShellThickness(static_cast<float>(ShellThickness()));
  s.SetProjectShadeUnderwaterShip(ShadeUnderwater->isChecked());
  s.SetProjectUnderWaterColor(UnderwaterColor->Color());
  s.SetProjectMainframeLocation(static_cast<float>(Mainframe()));
  s.SetUseDefaultMainframeLocation(CheckBox2->isChecked());
  s.SetDisableModelCheck(DisableCheck->isChecked());
  s.SetProjectCoefficients(CoefficientsBox->currentIndex() == 1 ? fcActualData : fcProjectSettings);
  s.FWavesettings.FEnabled = UseWave->isChecked();
  s.FWavesettings.FWaveTopLocation = static_cast<float>(WaveTop->Value());
  s.FWavesettings.FWaveLength = static_cast<float>(WaveLength->Value());
  s.FWavesettings.FWaveHeight = static_cast<float>(WaveHeight->Value());
  // Sorted only now, when any unit switch has been made and the marks have their final locations.
  SortDraftMarks(s);
  TNavoDisplay& display = ship.Display();
  // Pointers to the flags, so one loop can store all five; their order matches the one in Fill.
  bool* features[5] = {&display.FShowHydrostDisplacement, &display.FShowHydrostSectionalAreas,
                       &display.FShowHydrostMetacentricHeight, &display.FShowHydrostLCF,
                       &display.FShowHydrostLateralArea};
  for (int32_t i = 0; i < 5; ++i) *features[i] = HydrostaticFeatures[i]->isChecked();
  // The design hydrostatics show other features now: they are calculated again.
  ship.UpdateHydrostatics();
  s.SetStabilityCalculations(TrimBalancing->currentIndex() == 1 ? tsSimplified : tsExact);
  // A combo box with nothing selected reports -1, which is stored as the first description type
  // instead of an invalid value.
  s.FPreferredTankDescription = static_cast<TNavoTankDescriptionType>(std::max(TankNames->currentIndex(), 0));
  TNavoLoadCaseListOptions& options = ship.LoadCases().CalculationOptions();
  // If no button is checked, the stored heel option keeps its value.
  for (int32_t i = 0; i < 3; ++i)
    if (HeelBox[i]->isChecked()) options.FHydrostaticsHeel = static_cast<TNavoHydrostaticsHeel>(i);
  // Reads straight into the stored options; the old angles are cleared first, so an empty list
  // leaves no angles behind.
  GetHeelingAngles(options.FAngles);
  options.FIncludeShiftOfCOG = IncludeShiftOfCOG->isChecked();
  options.FFreeTrim = FreeTrim->isChecked();
  options.FShowStabilityLimits = ShowLimits->isChecked();
  options.FHopperStability = HopperStabilityBox->currentIndex() == 1 ? dsAddedWeight : dsLostBuoyancy;
  options.FLoadCaseHopperCalc = HopperCalcBox->currentIndex() == 1 ? fhDR28 : fhDR67;
  // Comes after all load case options are stored, so the update works with the new values.
  ship.LoadCases().UpdateLoadCases();
  TNavoGZCurveRestriction& scale = s.FGZCurveScalesettings;
  scale.RestrictScale = CheckBox16->isChecked();
  const auto limit = [this](int32_t i) { return static_cast<float>(ScaleBox[i]->Value()); };
  // Puts each pair in order whichever box holds the smaller number: 60 typed as the minimum and
  // -10 as the maximum are stored as MinX -10 and MaxX 60.
  scale.MinX = std::min(limit(0), limit(2));
  scale.MaxX = std::max(limit(0), limit(2));
  scale.MinY = std::min(limit(1), limit(3));
  scale.MaxY = std::max(limit(1), limit(3));
  // Uses the length stored above, so the interval and the length it is measured against are in the
  // same unit.
  s.FCalculationStep = DisplayInterval(static_cast<double>(CalculationStepBox->Value()), s.ProjectLength());
  ship.SetLoadicatorFile(LoadicatorFile->isChecked());
  ship.SetLoadicatorIdentification(DecodeStoredText(Identification->text().toStdString()));
  s.FGrainStowageFactor = StowageBox->currentIndex() == 1 ? gsLongTons : gsTonnes;
  // Uses the array of the bulkheads again; reading a list empties it first, so no position ends up
  // among the angles.
  GetDamageHeelingAngles(values);
  damage.SetAngles(values);
  damage.SetCalcIntermediateStages(IntermediateStages->isChecked());
  damage.SetShowDetailedCriteriaData(DetailedCriteria->isChecked());
  // Marks the file as changed on every call, even when no value differs from before.
  ship.SetFileChanged(true);
  ship.Redraw();
}

}  // namespace navo
