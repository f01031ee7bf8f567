// The settings of one project that travel with its model file: main dimensions, units,
// water density, analysis ranges, draft marks, wave, criteria, report texts and logo,
// and the project's name, designer, comment and author.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/jpeg_image.h"
#include "geometry/units.h"
#include "model/ship_units.h"
#include "model/draft_mark.h"
#include "model/stored_records.h"
#include "model/strength_envelope.h"
#include "model/hydrostatic_options.h"
#include "model/wave_settings.h"

namespace navo {

class TNavoModelOwner;

enum TNavoTankDescriptionType : uint8_t { tdDescription = 0, tdAbbreviation = 1, tdBoth = 2 };

struct TNavoGZCurveRestriction {
  bool RestrictScale = false;
  float MinX = 0.0f, MaxX = 0.0f, MinY = 0.0f, MaxY = 0.0f;
};

struct TNavoSpecialDraft {
  std::string Description;
  float MaxDraft = 0.0f;
};

// At most this many criteria sections fit the count byte of the model file.
inline constexpr int32_t kMaxStoredCriteria = 255;

// The project's settings held by value, as a new project has them: Clear restores this
// value, and these initialisers are the only place the defaults are written.
struct TNavoProjectSettingsValues {
  bool FMainparticularsHasBeenset = false;
  bool FDisableModelCheck = false;
  float FProjectAppendageCoefficient = 1.0f;
  float FProjectMeanShellThickness = 0.0f;
  float FProjectBeam = 1.0f;
  float FProjectDraft = 1.0f;
  float FProjectLength = 1.0f;
  float FProjectWaterRelDensity = 1.025f;
  float FProjectMainframeLocation = 0.0f;
  bool FUseDefaultMainframeLocation = true;
  TNavoHydrostaticsShellThicknes FShellThicknessCompensation = fhMeanThickness;
  std::string FHeaderText, FFooterText;
  std::string FProjectName, FProjectDesigner, FProjectComment, FProjectFileCreatedBy;
  bool FProjectShadeUnderwaterShip = true;
  bool FSavePreview = true;
  TNavoUnitType FProjectUnits = fuMetric_M;
  bool FProjectSimplifyIntersections = false;
  TNavoHydrostaticCoeff FNavoHydrostaticCoefficients = fcProjectSettings;
  float FStartDraft = 0.0f, FEndDraft = 1.0f, FDraftStep = 0.1f, FTrim = 0.0f;
  TNavoStabilityCalculations FStabilityCalculations = tsExact;
  bool FIncludeWavesInNonBouyantTanks = false;
  TFloatArray FDisplacements;
  float FMinimumDisplacement = 0.1f, FMaximumDisplacement = 1.0f, FDisplIncrement = 0.1f;
  bool FUseDisplIncrements = true;
  TFloatArray FAngles{0, 2, 5, 10, 15, 20, 30, 40, 50, 60};  // degrees
  TFloatArray FStabTrims{0};
  bool FFreeTrim = true;
  bool FExtendedReport = false;
  float FVCG = 1.0f;
  TNavoHydrostaticsHeel FHeelingSide = hhPort;
  TNavoTankDescriptionType FPreferredTankDescription = tdBoth;
  float FTankCalibrationInterval = 0.05f;
  float FTankCalibrationStartTrim = 0.0f, FTankCalibrationEndTrim = 0.0f, FTankCalibrationTrimStep = 0.5f;
  float FTankCalibrationHeelStart = 0.0f, FTankCalibrationHeelEnd = 0.0f, FTankCalibrationHeelStep = 5.0f;
  TNavoTankReportMode FTankCalibrationMode = tmVolumeTable;
  float FwindsilhouettePressure = 51.4f;
  float FwindsilhouetteStartDraft = 0.0f, FwindsilhouetteEndDraft = 1.0f, FwindsilhouetteDraftStep = 0.1f;
  TNavoGZCurveRestriction FGZCurveScalesettings;
  TNavoGrainStowageType FGrainStowageFactor = gsTonnes;
  std::vector<TNavoSpecialDraft> FSpecialDrafts;
  float FCalculationStep = 1.0f;
  float FMaxHoggingMoment = 0.0f, FMaxSaggingMoment = 0.0f;
  bool FUseReadOutPoints = false;
  TFloatArray FReadoutPoints;
  float FMaxVCGStartDraft = 0.0f, FMaxVCGEndDraft = 1.0f, FMaxVCGDraftStep = 1.0f;
  float FMaxVCGStartTrim = 0.0f, FMaxVCGEndTrim = 0.0f, FMaxVCGTrimStep = 1.0f;
  TNavoHydrostaticsHeel FMaxVCGHeelingSide = hhPort;
  bool FMaxVCGShowPoints = true;
};

class TNavoProjectSettings : public TNavoProjectSettingsValues {
 public:
  explicit TNavoProjectSettings(TNavoModelOwner* Owner);
  ~TNavoProjectSettings();

  TNavoModelOwner* Owner() const { return FOwner; }
  void Clear();
  void ClearCriteria();
  void AddCriteria(std::unique_ptr<TNavoStoredCriterionSection> Item);
  // Takes the section out of the list and hands it to the caller; null when absent.
  std::unique_ptr<TNavoStoredCriterionSection> DeleteCriteria(TNavoStoredCriterionSection* Section);
  int32_t CriteriaCount() const { return static_cast<int32_t>(FCriteria.size()); }
  TNavoStoredCriterionSection* Criteria(int32_t Index) const { return FCriteria.at(static_cast<size_t>(Index)).get(); }
  int32_t NumberOfDraftMarks() const { return static_cast<int32_t>(FDraftMarks.size()); }
  TNavoDraftMark* DraftMark(int32_t Index) const { return FDraftMarks.at(static_cast<size_t>(Index)).get(); }
  void AddDraftMark(std::unique_ptr<TNavoDraftMark> Mark) { FDraftMarks.push_back(std::move(Mark)); }
  // Takes Mark out of the list and releases it, marking the model changed; false
  // (nothing changed) for a mark the list does not hold.
  bool DeleteDraftMark(const TNavoDraftMark* Mark);
  // The marks' hull sections follow the hull: they are cut again when next used.
  void InvalidateDraftMarks() {
    for (auto& mark : FDraftMarks) mark->SetBuild(false);
  }
  int32_t NumberOfEnvelopes() const { return static_cast<int32_t>(FEnvelopes.size()); }
  TNavoEnvelope* Envelope(int32_t Index) const { return FEnvelopes.at(static_cast<size_t>(Index)).get(); }
  void AddEnvelope(std::unique_ptr<TNavoEnvelope> Envelope) { FEnvelopes.push_back(std::move(Envelope)); }
  void SortEnvelopes();
  // Removes Envelope from the list and releases it, marking the model changed; false
  // (nothing changed) for an envelope the list does not hold.
  bool DeleteEnvelope(const TNavoEnvelope* Envelope);

  // The record in the model file. Image receives the stored preview when given; Preview
  // is stored as the preview when given (else a picture of the main window).
  void LoadBinary(TNavoFileBuffer& Source, TJPEGImage* Image);
  // Warns when sections beyond the count byte's reach are left out.
  void SaveBinary(TNavoFileBuffer& Destination, const TJPEGImage* Preview) const;
  // The record's fields in file order, each number saying what it is, for saving,
  // loading and the whole-model changes' walk alike (the wave, the draft marks, the
  // envelopes and the criteria walk by their own lists).
  void TransferFields(TNavoFieldTransfer& t, const TJPEGImage* Preview, TJPEGImage* Image);

  float ProjectLength() const { return FProjectLength; }
  float ProjectBeam() const { return FProjectBeam; }
  float ProjectDraft() const { return FProjectDraft; }
  float ProjectWaterRelativeDensity() const { return FProjectWaterRelDensity; }
  float ProjectAppendageCoefficient() const { return FProjectAppendageCoefficient; }
  float ProjectMeanShellThickness() const { return FProjectMeanShellThickness; }
  float ProjectMainframeLocation() const;
  bool UseDefaultMainframeLocation() const { return FUseDefaultMainframeLocation; }
  TNavoUnitType ProjectUnits() const { return FProjectUnits; }
  bool MainparticularsHasBeenset() const { return FMainparticularsHasBeenset; }
  bool SavePreview() const { return FSavePreview; }
  const std::string& ProjectName() const { return FProjectName; }
  TNavoHydrostaticCoeff ProjectCoefficients() const { return FNavoHydrostaticCoefficients; }
  float Hydrostatics_DraftStep() const { return FDraftStep; }

  // The number setters refuse a value that breaks its rule (project_settings_rules.h):
  // they throw TNavoRefusedValueError, naming the field, the value and the range, and
  // leave the settings unchanged.
  void SetProjectLength(float Value);
  void SetProjectBeam(float Value);
  void SetProjectDraft(float Value);
  void SetProjectWaterRelativeDensity(float Value);
  void SetProjectAppendageCoefficient(float Value);
  void SetProjectMeanShellThickness(float Value);
  void SetMaxHoggingMoment(float Value);
  void SetMaxSaggingMoment(float Value);
  void SetStabilityCalculations(TNavoStabilityCalculations Value);
  void SetProjectCoefficients(TNavoHydrostaticCoeff Value);
  void SetProjectSimplifyIntersections(bool Value);
  void SetProjectMainframeLocation(float Value);
  void SetHydrostatics_Startdraft(float Value);
  void SetHydrostatics_EndDraft(float Value);
  void SetHydrostatics_DraftStep(float Value);
  void SetHydrostatics_Trim(float Value);
  void SetProjectName(const std::string& Value);
  void SetProjectDesigner(const std::string& Value);
  void SetProjectComment(const std::string& Value);
  void SetProjectFileCreatedBy(const std::string& Value);
  void SetProjectShadeUnderwaterShip(bool Value);
  void SetProjectUnderWaterColor(TColor Value);
  void SetUseDefaultMainframeLocation(bool Value);
  void SetDisableModelCheck(bool Value);
  void SetSavePreview(bool Value);
  // Converts the settings and the whole model to the new unit system. A switch that would
  // carry a number beyond its rule is refused before anything changes
  // (TNavoOutsideModelSpaceError, naming the switch, the holder and the number).
  void SetProjectUnits(TNavoUnitType Value);
  // Takes Values (the numbers a window or a command worked out) as the settings' values
  // when every number keeps its rule; otherwise nothing changes and the refusal naming the
  // field, the value and the range is returned. The caller marks the model changed.
  std::string TakeValues(const TNavoProjectSettingsValues& Values);

  // Fields read and written directly by dialogs and calculations, beside the values of
  // TNavoProjectSettingsValues; Clear empties these by their own Clear.
  TJPEGImage FKelvanoidLogo;
  // A cleared project draws its underwater ship in the preferences' colour (light grey
  // without a model).
  TColor FProjectUnderWaterColor = 0;
  TNavoWaveSettings FWavesettings;
  std::unique_ptr<TNavoStoredCriterionSection> FAdditionalCriteria, FContainerCriteria, FGrainCriteria;

 private:
  void Changed();
  void ChangedWithLoadCases();
  // Refuses Value when it breaks Field's rule; false (nothing stored) when Value lies
  // within Tolerance of the stored value.
  bool StoreNear(float TNavoProjectSettingsValues::*Field, float Value, float Tolerance);
  void TransferPreview(TNavoFieldTransfer& t, const TJPEGImage* Preview, TJPEGImage* Image);
  void TransferOptionalSection(TNavoFieldTransfer& t, std::unique_ptr<TNavoStoredCriterionSection>& Section);
  void TransferOldDraftMarks(TNavoFieldTransfer& t);
  // Throws TNavoModelReadError, naming the field, the value and the range, for a number
  // read that breaks its rule.
  void RefuseUnphysicalNumbers() const;
  // The criteria sets behind a count byte.
  void SaveCriteria(TNavoFileBuffer& Destination, TNavoFileVersion Version) const;
  void LoadCriteria(TNavoFileBuffer& Source, TNavoFileVersion Version);

  TNavoModelOwner* FOwner;
  std::vector<std::unique_ptr<TNavoStoredCriterionSection>> FCriteria;
  std::vector<std::unique_ptr<TNavoDraftMark>> FDraftMarks;
  std::vector<std::unique_ptr<TNavoEnvelope>> FEnvelopes;
};

}  // namespace navo
