/*
 * Keeps one project's settings, changes them through setters that compare, store and then tell the
 * owning model, and moves them to and from the model file. Saving, loading and whole-model walks
 * share TransferFields, one ordered list of fields in which the file version decides what is
 * present, so the order of its statements is the file layout. Loading clears first, then
 * transfers, then settles unset main dimensions, and checks the numbers last, so a refusal there
 * leaves the object already holding what was read. Setters store the new value before they call
 * the owner. They work without an owner, but saving and loading need one.
 */
#include "model/project_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/model_space.h"
#include "foundation/owned_list.h"
#include "foundation/stored_coordinates.h"
#include "geometry/coordinates.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "model/model_owner.h"
#include "model/project_settings_rules.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The names older files give their three draft marks: "Aft mark", "Mid mark", "Forward mark".
constexpr int32_t kOldDraftMarkNames[3] = {5530, 5531, 5532};

}  // namespace

// FOwner is a plain pointer that this class never deletes. The underwater colour stays 0 after
// construction; the preferences' colour arrives only with Clear.
TNavoProjectSettings::TNavoProjectSettings(TNavoModelOwner* Owner) : FOwner(Owner) {}

TNavoProjectSettings::~TNavoProjectSettings() = default;

void TNavoProjectSettings::Clear() {
  // The cast limits the assignment to the base part, so the owner, lists, logo and wave survive it
  // and need the separate steps below. A field added to the values struct is reset here without
  // further code; one added to this class is not.
  static_cast<TNavoProjectSettingsValues&>(*this) = TNavoProjectSettingsValues{};
  FKelvanoidLogo.Clear();
  FDraftMarks.clear();
  FProjectUnderWaterColor = FOwner != nullptr ? FOwner->Preferences().FUnderWaterColor : RGBColor(240, 240, 240);
  FWavesettings.Clear();
  ClearCriteria();
  FAdditionalCriteria.reset();
  FContainerCriteria.reset();
  FGrainCriteria.reset();
  FEnvelopes.clear();
}

void TNavoProjectSettings::ClearCriteria() { FCriteria.clear(); }

// An empty pointer is ignored. Adding does not mark the model changed, whereas DeleteCriteria
// does.
void TNavoProjectSettings::AddCriteria(std::unique_ptr<TNavoStoredCriterionSection> Item) {
  if (Item == nullptr) return;
  if (OwnedIndexOf(FCriteria, Item.get()) >= 0) return;
  FCriteria.push_back(std::move(Item));
}

std::unique_ptr<TNavoStoredCriterionSection> TNavoProjectSettings::DeleteCriteria(TNavoStoredCriterionSection* Section) {
  std::unique_ptr<TNavoStoredCriterionSection> taken = OwnedExtract(FCriteria, Section);
  // An absent section returns before Changed, so a failed delete does not flag the file. A caller
  // that drops the returned pointer destroys the section.
  if (taken == nullptr) return nullptr;
  // Load cases that use the section as their default would lose it here; the load
  // cases are not part of the model yet.
  Changed();
  return taken;
}

// Exchange sort, ascending by envelope type. Envelopes of equal type may change places: types 2a,
// 2b, 1 become 1, 2b, 2a, because the first swap carries 2a to the end. Only the owning pointers
// move, so addresses obtained from Envelope stay valid while indices may not.
void TNavoProjectSettings::SortEnvelopes() {
  for (size_t i = 0; i < FEnvelopes.size(); ++i)
    for (size_t j = i + 1; j < FEnvelopes.size(); ++j)
      if (FEnvelopes[j]->EnvelopeType() < FEnvelopes[i]->EnvelopeType()) std::swap(FEnvelopes[i], FEnvelopes[j]);
}

bool TNavoProjectSettings::DeleteEnvelope(const TNavoEnvelope* Envelope) {
  const auto at = std::find_if(FEnvelopes.begin(), FEnvelopes.end(), [&](const auto& e) { return e.get() == Envelope; });
  if (at == FEnvelopes.end()) return false;
  // Erasing destroys the envelope, so the caller's pointer must not be used afterwards, and later
  // envelopes move down one index.
  FEnvelopes.erase(at);
  Changed();
  return true;
}

bool TNavoProjectSettings::DeleteDraftMark(const TNavoDraftMark* Mark) {
  // The extracted mark is held only by a temporary, so it is already destroyed when Changed runs.
  if (OwnedExtract(FDraftMarks, Mark) == nullptr) return false;
  Changed();
  return true;
}

float TNavoProjectSettings::ProjectMainframeLocation() const {
  // The default place is worked out at each call and follows the length: 120 gives 60. The stored
  // location is left alone meanwhile and counts again once the default is switched off.
  return FUseDefaultMainframeLocation ? FProjectLength / 2.0f : FProjectMainframeLocation;
}

// ---- Setters ----

void TNavoProjectSettings::Changed() {
  if (FOwner != nullptr) FOwner->SetFileChanged(true);
}

void TNavoProjectSettings::ChangedWithLoadCases() {
  Changed();
  if (FOwner != nullptr) FOwner->UpdateLoadCases();
}

// The rule is checked before the tolerance, so a value that breaks it is refused even when it lies
// close to the stored one. The comparison is with the stored value, not the last one asked for, so
// small steps add up until they exceed the tolerance. With 1e-5, 10.000005 over 10 changes
// nothing; from 128 upwards neighbouring floats lie about 1.5e-5 apart, so any different value
// counts as a change.
bool TNavoProjectSettings::StoreNear(float TNavoProjectSettingsValues::*Field, float Value, float Tolerance) {
  RefuseUnlessAccepted(ProjectSettingRule(Field), Value);
  float& stored = this->*Field;
  if (std::fabs(stored - Value) <= Tolerance) return false;
  stored = Value;
  return true;
}

// The flag for the main particulars is raised only when the length really moves: setting 1 on a
// cleared project, whose length is 1 already, returns early and leaves the flag false.
void TNavoProjectSettings::SetProjectLength(float Value) {
  if (!StoreNear(&TNavoProjectSettingsValues::FProjectLength, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectBeam(float Value) {
  if (!StoreNear(&TNavoProjectSettingsValues::FProjectBeam, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectDraft(float Value) {
  // Taken before StoreNear overwrites the field, because ProjectDraftChanged needs both the old
  // and the new draft.
  const float old = FProjectDraft;
  if (!StoreNear(&TNavoProjectSettingsValues::FProjectDraft, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  Changed();
  if (FOwner == nullptr) return;
  FOwner->InvalidateFlowlines();
  FOwner->ProjectDraftChanged(old, FProjectDraft);
}
void TNavoProjectSettings::SetProjectAppendageCoefficient(float Value) {
  if (StoreNear(&TNavoProjectSettingsValues::FProjectAppendageCoefficient, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectMeanShellThickness(float Value) {
  if (StoreNear(&TNavoProjectSettingsValues::FProjectMeanShellThickness, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetMaxHoggingMoment(float Value) {
  if (StoreNear(&TNavoProjectSettingsValues::FMaxHoggingMoment, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetMaxSaggingMoment(float Value) {
  if (StoreNear(&TNavoProjectSettingsValues::FMaxSaggingMoment, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectWaterRelativeDensity(float Value) {
  // The tolerance is ten times finer than for the dimensions: going from 1.025 to 1.025005 is a
  // change here and would be ignored at 1e-5.
  if (!StoreNear(&TNavoProjectSettingsValues::FProjectWaterRelDensity, Value, 1e-6f)) return;
  ChangedWithLoadCases();
  if (FOwner != nullptr) FOwner->UpdateDamageStability();
}
void TNavoProjectSettings::SetStabilityCalculations(TNavoStabilityCalculations Value) {
  if (Value == FStabilityCalculations) return;
  FStabilityCalculations = Value;
  ChangedWithLoadCases();
  if (FOwner != nullptr) FOwner->UpdateDamageStability();
}
void TNavoProjectSettings::SetProjectCoefficients(TNavoHydrostaticCoeff Value) {
  if (Value == FNavoHydrostaticCoefficients) return;
  FNavoHydrostaticCoefficients = Value;
  Changed();
  if (FOwner != nullptr) FOwner->UpdateHydrostatics();
}
void TNavoProjectSettings::SetProjectSimplifyIntersections(bool Value) {
  if (Value == FProjectSimplifyIntersections) return;
  FProjectSimplifyIntersections = Value;
  if (FOwner == nullptr) return;
  FOwner->InvalidateIntersections();
  FOwner->UpdateHydrostatics();
}

// For numbers compared exactly: any different float is stored and marks the file changed, but the
// load cases are not updated. The rule comes first, so a refused value leaves the field as it was.
// Field is passed as a bare member name because it serves both as a member pointer, to find the
// rule, and as the variable itself.
#define NAVO_EXACT_NUMBER_SETTER(Name, Field)                                   \
  void TNavoProjectSettings::Name(float Value) {                                \
    RefuseUnlessAccepted(ProjectSettingRule(&TNavoProjectSettingsValues::Field), Value); \
    if (Field == Value) return;                                                 \
    Field = Value;                                                              \
    Changed();                                                                  \
  }
// Storing a location does not switch off the default one: ProjectMainframeLocation goes on
// returning half the length until SetUseDefaultMainframeLocation(false).
NAVO_EXACT_NUMBER_SETTER(SetProjectMainframeLocation, FProjectMainframeLocation)
NAVO_EXACT_NUMBER_SETTER(SetHydrostatics_Startdraft, FStartDraft)
NAVO_EXACT_NUMBER_SETTER(SetHydrostatics_EndDraft, FEndDraft)
NAVO_EXACT_NUMBER_SETTER(SetHydrostatics_DraftStep, FDraftStep)
NAVO_EXACT_NUMBER_SETTER(SetHydrostatics_Trim, FTrim)
#undef NAVO_EXACT_NUMBER_SETTER

#define NAVO_EXACT_SETTER(Name, Field, Type) \
  void TNavoProjectSettings::Name(Type Value) { \
    if (Field == Value) return;                 \
    Field = Value;                              \
    Changed();                                  \
  }
NAVO_EXACT_SETTER(SetProjectName, FProjectName, const std::string&)
NAVO_EXACT_SETTER(SetProjectDesigner, FProjectDesigner, const std::string&)
NAVO_EXACT_SETTER(SetProjectComment, FProjectComment, const std::string&)
NAVO_EXACT_SETTER(SetProjectFileCreatedBy, FProjectFileCreatedBy, const std::string&)
NAVO_EXACT_SETTER(SetProjectShadeUnderwaterShip, FProjectShadeUnderwaterShip, bool)
NAVO_EXACT_SETTER(SetProjectUnderWaterColor, FProjectUnderWaterColor, TColor)
NAVO_EXACT_SETTER(SetUseDefaultMainframeLocation, FUseDefaultMainframeLocation, bool)
NAVO_EXACT_SETTER(SetDisableModelCheck, FDisableModelCheck, bool)
NAVO_EXACT_SETTER(SetSavePreview, FSavePreview, bool)
#undef NAVO_EXACT_SETTER

void TNavoProjectSettings::SetProjectUnits(TNavoUnitType Value) {
  if (Value == FProjectUnits) return;
  // Kept because FProjectUnits is overwritten before the owner converts, and the conversion needs
  // both unit systems.
  const TNavoUnitType from = FProjectUnits;
  // Refused before anything changes when a point would leave the model space.
  if (FOwner != nullptr) {
    const std::string refusal = FOwner->ProjectUnitsRefusal(from, Value);
    if (!refusal.empty()) throw TNavoOutsideModelSpaceError(refusal);
  }
  FProjectUnits = Value;
  // Without an owner only the unit itself changes; no stored number is converted.
  if (FOwner == nullptr) return;
  // Every number the settings and the model's records hold, each by what it is: the
  // weights, then every place and length through the whole model's scale.
  FOwner->ChangeProjectUnits(from, Value);
}

// ---- The record ----

void TNavoProjectSettings::SaveBinary(TNavoFileBuffer& Destination, const TJPEGImage* Preview) const {
  TNavoFieldTransfer t(Destination, trSave, FOwner->FileVersion());
  // Saving only reads the fields.
  const_cast<TNavoProjectSettings*>(this)->TransferFields(t, Preview, nullptr);
}

void TNavoProjectSettings::LoadBinary(TNavoFileBuffer& Source, TJPEGImage* Image) {
  // Needed before reading: fields that the file's version lacks keep the defaults set here, and
  // old draft marks are appended to the list, so earlier ones would otherwise remain.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, FOwner->FileVersion());
  TransferFields(t, nullptr, Image);
  // Files saved before the main dimensions were set may hold a length of nothing: the
  // analyses wait for the dimensions all the same.
  SettleUnsetMainDimensions(*this);
  // Runs after the main dimensions are settled, so an unset length that older files may hold is
  // judged by its settled value.
  RefuseUnphysicalNumbers();
}

void TNavoProjectSettings::RefuseUnphysicalNumbers() const {
  const TNavoProjectSettingsValues& values = *this;
  RefuseUnacceptedFields<TNavoModelReadError>(ProjectSettingsFields(), values);
  RefuseUnacceptedFields<TNavoModelReadError>(WaveSettingsFields(), FWavesettings);
  // The wave and each draft mark are checked against their own field tables, since the settings'
  // table covers only the values struct. Envelopes and criteria are not checked here.
  for (const auto& mark : FDraftMarks) RefuseUnacceptedFields<TNavoModelReadError>(DraftMarkFields(), *mark);
}

std::string TNavoProjectSettings::TakeValues(const TNavoProjectSettingsValues& Values) {
  std::string refusal = ProjectSettingsRefusal(Values);
  if (!refusal.empty()) return refusal;
  // Replaces the whole values part, units, texts and flags included, without converting anything
  // or telling the owner. Values should therefore start as a copy of the current settings; a
  // freshly made one would put defaults into every field the caller did not fill.
  static_cast<TNavoProjectSettingsValues&>(*this) = Values;
  return {};
}

// An early return on an old version ends the record for that version, while Since guards a field
// or block in the middle with more fields after it. Version numbers do not rise steadily down the
// list: the wave of fv383 stands before fields that fv299 files have. Moving a line, or adding one
// without a version guard, shifts every later field in existing files.
void TNavoProjectSettings::TransferFields(TNavoFieldTransfer& t, const TJPEGImage* Preview, TJPEGImage* Image) {
  const auto v = static_cast<TNavoFileVersion>(t.Version());
  t.Field(FProjectName);
  t.Field(FProjectDesigner);
  // Looks up the rule by the same member pointer that selects the field, so a number cannot be
  // paired with another field's rule, and the file and the setters use the same one.
  const auto number = [&](float TNavoProjectSettingsValues::*Member, TNavoFieldKind Kind) {
    t.Number(this->*Member, Kind, ProjectSettingRule(Member));
  };
  using V = TNavoProjectSettingsValues;
  number(&V::FProjectLength, fkLengthX);
  number(&V::FProjectBeam, fkLengthY);
  // The design waterline above the base line, which a mirror keeps above it.
  number(&V::FProjectDraft, fkSizedPlaceZ);
  t.Field(FMainparticularsHasBeenset);
  // Up to 3.20 the density was stored in the project's units, which follow it.
  t.Since(fv321, [&] { number(&V::FProjectWaterRelDensity, fkRatio); },
          [&] {
            // Saving can convert at once, but loading has to keep the raw number, because the
            // units come later in the record.
            t.As<float>(
                FProjectWaterRelDensity, [&](float density) { return DensityToUnits(FProjectUnits, density); },
                [](float density) { return density; });
          });
  number(&V::FProjectAppendageCoefficient, fkRatio);
  t.Field(FProjectShadeUnderwaterShip);
  t.Color(FProjectUnderWaterColor);
  t.As<int32_t>(FProjectUnits, OrdinalUpTo<TNavoUnitType>(fuImperial_FT));
  // Second half of the old density's loading, now that the units are known. Dividing by the factor
  // for a density of 1 undoes the conversion: with a factor of 2, a stored 2.05 becomes 1.025. A
  // factor of zero gives 1 instead of a division by zero.
  if (t.Loading() && t.Before(fv321)) {
    const float unit = DensityToUnits(FProjectUnits, 1.0f);
    FProjectWaterRelDensity = unit != 0.0f ? FProjectWaterRelDensity / unit : 1.0f;
  }
  t.Since(fv160, [&] {
    // Saving and loading transfer the location whatever this flag says, so the layout does not
    // depend on it; only a walk skips the number.
    t.Field(FUseDefaultMainframeLocation);
    // From the aft perpendicular, on its side after a mirror; at the default place the
    // stored number is not the location and follows nothing.
    if (!t.Walking() || !FUseDefaultMainframeLocation) number(&V::FProjectMainframeLocation, fkSizedPlaceX);
  });
  t.Since(fv165, FDisableModelCheck);
  t.Field(FProjectComment);
  t.Field(FProjectFileCreatedBy);
  if (t.Before(fv210)) return;
  t.As<int32_t>(FNavoHydrostaticCoefficients, OrdinalUpTo<TNavoHydrostaticCoeff>(fcActualData));
  TransferPreview(t, Preview, Image);
  t.Since(fv230, FProjectSimplifyIntersections);
  if (t.Before(fv250)) return;
  // The analyses' ranges are the user's, in the project's units: only the unit switch
  // converts them.
  for (float V::*range : {&V::FStartDraft, &V::FEndDraft, &V::FDraftStep, &V::FTrim}) number(range, fkOwnLength);
  t.Since(fv383, [&] {
    t.Custom([&](TNavoFileBuffer& d) { FWavesettings.SaveBinary(d, v); },
             [&](TNavoFileBuffer& s) { FWavesettings.LoadBinary(s, v); });
  });
  // The stability's ranges and default centre of gravity keep their numbers through
  // every change, the unit switch included.
  t.Numbers(FDisplacements, fkFixed);
  for (float V::*displacement : {&V::FMinimumDisplacement, &V::FMaximumDisplacement, &V::FDisplIncrement})
    number(displacement, fkFixed);
  t.Field(FUseDisplIncrements);
  t.Numbers(FAngles, fkAngle);
  t.Numbers(FStabTrims, fkFixed);
  t.Field(FFreeTrim);
  number(&V::FVCG, fkFixed);
  if (t.Before(fv299)) return;
  // From fv351 the list is stored at its own length; from fv299 up to then the file has exactly
  // three fixed records in its place.
  t.Since(
      fv351, [&] { TransferRecords(t, FDraftMarks, 4, [&] { return std::make_unique<TNavoDraftMark>(FOwner); }); },
      [&] { TransferOldDraftMarks(t); });
  if (t.Before(fv311)) return;
  t.Field(FExtendedReport);
  // Holds a place in the record, so that the fields after it are read from the right position.
  t.Reserved(false);
  t.As<int32_t>(FStabilityCalculations, OrdinalUpTo<TNavoStabilityCalculations>(tsSimplified));
  // Before 3.25 one trim only.
  t.Since(fv325, [&] { t.Numbers(FStabTrims, fkFixed); },
          [&] {
            t.As<float>(
                FStabTrims, [](const TFloatArray& trims) { return trims.empty() ? 0.0f : trims.front(); },
                [](float trim) { return TFloatArray{trim}; });
          });
  // A stored hhAuto is turned into hhPort on loading. FMaxVCGHeelingSide further down has no such
  // replacement.
  t.As<int32_t>(FHeelingSide, [](int32_t side) {
    const TNavoHydrostaticsHeel heel = OrdinalUpTo<TNavoHydrostaticsHeel>(hhStarboard)(side);
    return heel == hhAuto ? hhPort : heel;
  });
  // The plating's mean thickness, the strength's step, its largest moments and its
  // read-out points keep their numbers.
  number(&V::FProjectMeanShellThickness, fkFixed);
  t.Since(fv428, [&] {
    // Any byte other than fhActualThickness loads as fhMeanThickness, which is also the default.
    t.As<uint8_t>(FShellThicknessCompensation,
                  [](uint8_t mode) { return mode == fhActualThickness ? fhActualThickness : fhMeanThickness; });
  });
  number(&V::FCalculationStep, fkFixed);
  t.Since(fv323, [&] {
    number(&V::FMaxHoggingMoment, fkFixed);
    number(&V::FMaxSaggingMoment, fkFixed);
  });
  if (t.Before(fv313)) return;
  number(&V::FwindsilhouettePressure, fkPressure);
  for (float V::*range : {&V::FwindsilhouetteStartDraft, &V::FwindsilhouetteEndDraft, &V::FwindsilhouetteDraftStep})
    number(range, fkOwnLength);
  if (t.Before(fv320)) return;
  for (float V::*range : {&V::FMaxVCGStartDraft, &V::FMaxVCGEndDraft, &V::FMaxVCGDraftStep, &V::FMaxVCGStartTrim,
                          &V::FMaxVCGEndTrim, &V::FMaxVCGTrimStep})
    number(range, fkOwnLength);
  t.As<int32_t>(FMaxVCGHeelingSide, OrdinalUpTo<TNavoHydrostaticsHeel>(hhStarboard));
  t.Field(FMaxVCGShowPoints);
  t.Custom([&](TNavoFileBuffer& d) { SaveCriteria(d, v); }, [&](TNavoFileBuffer& s) { LoadCriteria(s, v); });
  if (t.Before(fv321)) return;
  // Up to 4.36 the descriptions were one or the other.
  t.As<uint8_t>(
      FPreferredTankDescription,
      [&](TNavoTankDescriptionType d) { return t.Before(fv437) && d > tdAbbreviation ? tdAbbreviation : d; },
      [](uint8_t d) { return d <= tdBoth ? static_cast<TNavoTankDescriptionType>(d) : tdBoth; });
  if (t.Before(fv340)) return;
  // The block stands ahead of fields that fv340 files already have, so it needs a guard around it
  // and not an early return, which would cost an fv400 file its GZ scale and all that follows.
  t.Since(fv431, [&] {
    // The tank tables' ranges keep their numbers.
    for (float V::*range : {&V::FTankCalibrationInterval, &V::FTankCalibrationStartTrim, &V::FTankCalibrationEndTrim,
                            &V::FTankCalibrationTrimStep})
      number(range, fkFixed);
    for (float V::*angle : {&V::FTankCalibrationHeelStart, &V::FTankCalibrationHeelEnd, &V::FTankCalibrationHeelStep})
      number(angle, fkAngle);
    t.As<int32_t>(FTankCalibrationMode, OrdinalUpTo<TNavoTankReportMode>(tmCalibrationNoSoundingPipe));
  });
  t.Field(FGZCurveScalesettings.RestrictScale);
  // The GZ graph's scale, heeling angles along and righting levers up, keeps its numbers.
  t.Number(FGZCurveScalesettings.MinX, fkAngle, kGZMinimumAngleRule);
  // The file order is MinX, MinY, MaxX, MaxY, whereas the struct declares both X limits first.
  // Following the declaration here would exchange MinY and MaxX in every stored file.
  t.Number(FGZCurveScalesettings.MinY, fkFixed, kGZMinimumValueRule);
  t.Number(FGZCurveScalesettings.MaxX, fkAngle, kGZMaximumAngleRule);
  t.Number(FGZCurveScalesettings.MaxY, fkFixed, kGZMaximumValueRule);
  if (t.Before(fv351)) return;
  t.As<int32_t>(FGrainStowageFactor, OrdinalUpTo<TNavoGrainStowageType>(gsLongTons));
  TransferOptionalSection(t, FGrainCriteria);
  if (t.Before(fv353)) return;
  t.Since(fv370, [&] {
    t.Field(FHeaderText);
    t.Field(FFooterText);
  });
  t.Since(fv373, [&] { TransferOptionalSection(t, FContainerCriteria); });
  t.Since(fv416, [&] { TransferOptionalSection(t, FAdditionalCriteria); });
  t.Since(fv376, [&] {
    // On saving this says whether a logo follows; on loading the file's flag replaces it. Without
    // a logo in the file, FKelvanoidLogo stays empty as Clear left it.
    bool logo = !FKelvanoidLogo.Empty();
    t.Field(logo);
    if (logo) t.Field(FKelvanoidLogo);
  });
  TransferRecords(t, FEnvelopes, 8, [&] { return std::make_unique<TNavoEnvelope>(FOwner); });
  // Only after loading: saving runs this same code on settings that are const to its caller, so
  // sorting there would reorder them unasked.
  if (t.Loading()) SortEnvelopes();
  t.Since(fv421, [&] {
    t.Field(FUseReadOutPoints);
    t.Numbers(FReadoutPoints, fkFixed);
  });
}

void TNavoProjectSettings::TransferPreview(TNavoFieldTransfer& t, const TJPEGImage* Preview, TJPEGImage* Image) {
  // Loading-computer files carry no preview. On load the stored choice stands: forcing
  // it back on would bring back a picture of the screen the user chose not to keep.
  bool withPreview = FSavePreview && !FOwner->LoadicatorFile();
  t.Field(withPreview);
  // The flag read is the one that was written, not the user's choice as such: a loading-computer
  // file stores false, so loading it turns FSavePreview off.
  if (t.Loading()) FSavePreview = withPreview;
  if (!withPreview) return;
  TJPEGImage picture;
  // The owner is asked for a picture only when saving without a given one.
  if (t.Saving()) picture = Preview != nullptr ? *Preview : FOwner->CreatePreviewImage();
  // The picture is read even when no Image was passed, because its bytes must be consumed to reach
  // the next field.
  t.Field(picture);
  if (t.Loading() && Image != nullptr) *Image = picture;
}

void TNavoProjectSettings::TransferOptionalSection(TNavoFieldTransfer& t,
                                                   std::unique_ptr<TNavoStoredCriterionSection>& Section) {
  bool present = Section != nullptr;
  t.Field(present);
  // Loading replaces whatever section was held: a fresh one from the owner when the flag is set,
  // otherwise none.
  if (t.Loading()) Section = present ? FOwner->NewCriterionSection() : nullptr;
  // A walk passes the set by: its criteria walk by their own lists.
  if (!present || t.Walking()) return;
  // Set before the section is saved or loaded, so that it carries the version of the record around
  // it.
  Section->FFileVersion = t.Buffer().Version();
  t.Custom([&](TNavoFileBuffer& d) { Section->SaveBinary(d); },
           [&](TNavoFileBuffer& s) {
             Section->LoadBinary(s);
             Section->SetNavoship(FOwner);
           });
}

void TNavoProjectSettings::TransferOldDraftMarks(TNavoFieldTransfer& t) {
  // Three records of 12 bytes: the enabled flag (padded to 4 bytes), the location and the
  // keel thickness. The marks get names and limits of their own.
  for (int32_t i = 0; i < 3; ++i) {
    // A missing mark still yields a record, made from null, so saving writes 36 bytes whatever the
    // count: with one mark, two such records follow it. Marks after the third are not written in
    // this form.
    std::array<uint8_t, 12> record =
        TNavoDraftMark::OldRecord(t.Saving() && i < NumberOfDraftMarks() ? FDraftMarks[static_cast<size_t>(i)].get()
                                                                          : nullptr);
    t.Raw(record.data(), 12);
    if (t.Saving()) continue;
    auto mark = std::make_unique<TNavoDraftMark>(FOwner);
    mark->FDescription = GetUserString(kOldDraftMarkNames[i]);
    mark->ReadOldRecord(record);
    // The project's draft stands earlier in the record, so it is already loaded here. A draft of 5
    // gives limits of 0.5 and 5.5.
    mark->FZMin = 0.1f * FProjectDraft;
    mark->FZMax = 1.1f * FProjectDraft;
    FDraftMarks.push_back(std::move(mark));
  }
}

void TNavoProjectSettings::SaveCriteria(TNavoFileBuffer& Destination, TNavoFileVersion Version) const {
  int32_t n = CriteriaCount();
  // Versions before fv424 store the first section only. This comes before the limit check, so
  // saving 300 sections to such a version brings no notice.
  if (Version < fv424 && n > 1) n = 1;
  if (n > kMaxStoredCriteria) {
    // The count is one byte: say so rather than lose sections without a word.
    TNavoNotices notices;
    notices.Add(FormatUserString(1099, {std::to_string(kMaxStoredCriteria), std::to_string(n)}),
                TNavoNoticeKind::Warning);
    if (FOwner != nullptr) FOwner->Notify(notices);
    // Count and loop must agree: uncapped, 300 sections would be announced by the byte as 44, and
    // a reader would take the rest for other fields.
    n = kMaxStoredCriteria;
  }
  Destination.Add(static_cast<uint8_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    TNavoStoredCriterionSection& section = *FCriteria[static_cast<size_t>(i)];
    // The method is const, but the sections are reached through pointers, so their version can
    // still be set.
    section.FFileVersion = Version;
    section.SaveBinary(Destination);
  }
}

void TNavoProjectSettings::LoadCriteria(TNavoFileBuffer& Source, TNavoFileVersion Version) {
  // The sections read replace the list and are not appended to it.
  ClearCriteria();
  uint8_t count = 0;
  Source.Load(count);
  // The error is tested before each section, so reading stops early when the file ends short of
  // the announced count. The section during which the error arose has been added by then.
  for (int32_t i = 0; i < count && !Source.Error(); ++i) {
    std::unique_ptr<TNavoStoredCriterionSection> section = FOwner->NewCriterionSection();
    section->FFileVersion = Version;
    section->LoadBinary(Source);
    section->SetNavoship(FOwner);
    FCriteria.push_back(std::move(section));
  }
}

}  // namespace navo
