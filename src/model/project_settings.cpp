#include "model/project_settings.h"

#include <cmath>
#include <cstring>

#include "geometry/coordinates.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "model/model_owner.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"

namespace navo {

namespace {

const char* const kOldDraftMarkNames[3] = {"Aft mark", "Mid mark", "Forward mark"};

}  // namespace

TNavoProjectSettings::TNavoProjectSettings(TNavoModelOwner* Owner) : FOwner(Owner) {}

TNavoProjectSettings::~TNavoProjectSettings() = default;

void TNavoProjectSettings::Clear() {
  FMainparticularsHasBeenset = false;
  FDisableModelCheck = false;
  FProjectAppendageCoefficient = 1.0f;
  FProjectMeanShellThickness = 0.0f;
  FProjectBeam = 1.0f;
  FProjectDraft = 1.0f;
  FProjectLength = 1.0f;
  FProjectWaterRelDensity = 1.025f;
  FProjectMainframeLocation = 0.0f;
  FUseDefaultMainframeLocation = true;
  FShellThicknessCompensation = fhMeanThickness;
  FHeaderText.clear();
  FFooterText.clear();
  FKelvanoidLogo.Clear();
  FDraftMarks.clear();
  FProjectName.clear();
  FProjectDesigner.clear();
  FProjectComment.clear();
  FProjectFileCreatedBy.clear();
  FProjectShadeUnderwaterShip = true;
  FSavePreview = true;
  FProjectUnderWaterColor = FOwner != nullptr ? FOwner->Preferences().FUnderWaterColor : RGBColor(240, 240, 240);
  FProjectUnits = fuMetric_M;
  FProjectSimplifyIntersections = false;
  FNavoHydrostaticCoefficients = fcProjectSettings;
  FStartDraft = 0.0f;
  FEndDraft = 1.0f;
  FDraftStep = 0.1f;
  FTrim = 0.0f;
  FStabilityCalculations = tsExact;
  FWavesettings.Clear();
  FIncludeWavesInNonBouyantTanks = false;
  FDisplacements.clear();
  FMinimumDisplacement = 0.1f;
  FMaximumDisplacement = 1.0f;
  FDisplIncrement = 0.1f;
  FUseDisplIncrements = true;
  FAngles = {0, 2, 5, 10, 15, 20, 30, 40, 50, 60};
  FStabTrims = {0};
  FFreeTrim = true;
  FExtendedReport = false;
  FVCG = 1.0f;
  FHeelingSide = hhPort;
  FPreferredTankDescription = tdBoth;
  FTankCalibrationInterval = 0.05f;
  FTankCalibrationStartTrim = 0.0f;
  FTankCalibrationEndTrim = 0.0f;
  FTankCalibrationTrimStep = 0.5f;
  FTankCalibrationHeelStart = 0.0f;
  FTankCalibrationHeelEnd = 0.0f;
  FTankCalibrationHeelStep = 5.0f;
  FTankCalibrationMode = tmVolumeTable;
  FwindsilhouettePressure = 51.4f;
  FwindsilhouetteStartDraft = 0.0f;
  FwindsilhouetteEndDraft = 1.0f;
  FwindsilhouetteDraftStep = 0.1f;
  ClearCriteria();
  FAdditionalCriteria.reset();
  FContainerCriteria.reset();
  FGrainCriteria.reset();
  FGZCurveScalesettings = TNavoGZCurveRestriction();
  FGrainStowageFactor = gsTonnes;
  FSpecialDrafts.clear();
  FCalculationStep = 1.0f;
  FMaxHoggingMoment = 0.0f;
  FMaxSaggingMoment = 0.0f;
  FEnvelopes.clear();
  FUseReadOutPoints = false;
  FReadoutPoints.clear();
  FMaxVCGStartDraft = 0.0f;
  FMaxVCGEndDraft = 1.0f;
  FMaxVCGDraftStep = 1.0f;
  FMaxVCGStartTrim = 0.0f;
  FMaxVCGEndTrim = 0.0f;
  FMaxVCGTrimStep = 1.0f;
  FMaxVCGHeelingSide = hhPort;
  FMaxVCGShowPoints = true;
}

void TNavoProjectSettings::ClearCriteria() { FCriteria.clear(); }

void TNavoProjectSettings::AddCriteria(std::unique_ptr<TNavoStoredCriterionSection> Item) {
  if (Item == nullptr) return;
  for (const auto& s : FCriteria)
    if (s.get() == Item.get()) return;
  FCriteria.push_back(std::move(Item));
}

std::unique_ptr<TNavoStoredCriterionSection> TNavoProjectSettings::DeleteCriteria(TNavoStoredCriterionSection* Section) {
  for (auto it = FCriteria.begin(); it != FCriteria.end(); ++it) {
    if (it->get() != Section) continue;
    std::unique_ptr<TNavoStoredCriterionSection> taken = std::move(*it);
    FCriteria.erase(it);
    // Load cases that use the section as their default would lose it here; the load
    // cases are not part of the model yet.
    Changed();
    return taken;
  }
  return nullptr;
}

void TNavoProjectSettings::SortEnvelopes() {
  for (size_t i = 0; i < FEnvelopes.size(); ++i)
    for (size_t j = i + 1; j < FEnvelopes.size(); ++j)
      if (FEnvelopes[j]->FEnvelopeType < FEnvelopes[i]->FEnvelopeType) std::swap(FEnvelopes[i], FEnvelopes[j]);
}

float TNavoProjectSettings::ProjectMainframeLocation() const {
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

bool TNavoProjectSettings::StoreNear(float& Field, float Value, float Tolerance) {
  if (std::fabs(Field - Value) <= Tolerance) return false;
  Field = Value;
  return true;
}

void TNavoProjectSettings::SetProjectLength(float Value) {
  if (!StoreNear(FProjectLength, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectBeam(float Value) {
  if (!StoreNear(FProjectBeam, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectDraft(float Value) {
  if (!StoreNear(FProjectDraft, Value, 1e-5f)) return;
  FMainparticularsHasBeenset = true;
  Changed();
  if (FOwner != nullptr)
    FOwner->InvalidateFlowlines();
}
void TNavoProjectSettings::SetProjectAppendageCoefficient(float Value) {
  if (StoreNear(FProjectAppendageCoefficient, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectMeanShellThickness(float Value) {
  if (StoreNear(FProjectMeanShellThickness, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetMaxHoggingMoment(float Value) {
  if (StoreNear(FMaxHoggingMoment, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetMaxSaggingMoment(float Value) {
  if (StoreNear(FMaxSaggingMoment, Value, 1e-5f)) ChangedWithLoadCases();
}
void TNavoProjectSettings::SetProjectWaterRelativeDensity(float Value) {
  if (!StoreNear(FProjectWaterRelDensity, Value, 1e-6f)) return;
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

#define NAVO_EXACT_SETTER(Name, Field, Type) \
  void TNavoProjectSettings::Name(Type Value) { \
    if (Field == Value) return;                 \
    Field = Value;                              \
    Changed();                                  \
  }
NAVO_EXACT_SETTER(SetProjectMainframeLocation, FProjectMainframeLocation, float)
NAVO_EXACT_SETTER(SetHydrostatics_Startdraft, FStartDraft, float)
NAVO_EXACT_SETTER(SetHydrostatics_EndDraft, FEndDraft, float)
NAVO_EXACT_SETTER(SetHydrostatics_DraftStep, FDraftStep, float)
NAVO_EXACT_SETTER(SetHydrostatics_Trim, FTrim, float)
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
  const TNavoUnitType from = FProjectUnits;
  FProjectUnits = Value;
  // Ranges convert with the foot of 0.304801 m, the hull below with the exact foot of
  // 0.3048 m; the two differ by 3 parts per million, as the suite always did.
  for (float* f : {&FStartDraft, &FEndDraft, &FDraftStep, &FTrim, &FwindsilhouetteStartDraft, &FwindsilhouetteEndDraft,
                   &FwindsilhouetteDraftStep, &FMaxVCGStartDraft, &FMaxVCGEndDraft, &FMaxVCGDraftStep,
                   &FMaxVCGStartTrim, &FMaxVCGEndTrim, &FMaxVCGTrimStep})
    *f = ConvertLength(from, Value, *f);
  FwindsilhouettePressure = ConvertPressure(from, Value, FwindsilhouettePressure);
  const bool toImperial = Value == fuImperial_FT;
  const double f = toImperial ? 3.2808398950131235 : 0.3048;
  const double t = toImperial ? 0.03937008 : 25.4;
  if (FOwner == nullptr) return;
  TNavoSubdivisionSurface& surface = FOwner->Surface();
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer& layer = *surface.GetLayer(i);
    layer.MaterialDensity = ConvertDensity(from, Value, layer.MaterialDensity);
    layer.Thickness = static_cast<float>(layer.Thickness * t);
  }
  FOwner->ChangeProjectUnits(from, Value);
  // Weight items, load-case items, tanks and wind silhouettes convert themselves here
  // once those parts are in the model.
  const float ff = static_cast<float>(f);
  FOwner->Model_Scale(MakePoint(ff, ff, ff), true, true);
}

void TNavoProjectSettings::Scale(const T3DCoordinate& Factor) {
  FProjectBeam *= Factor.Y;
  FProjectDraft *= Factor.Z;
  FProjectLength *= Factor.X;
  FWavesettings.Scale(Factor);
  if (!FUseDefaultMainframeLocation) FProjectMainframeLocation *= Factor.X;
  for (auto& mark : FDraftMarks) mark->Scale(Factor);
}

void TNavoProjectSettings::Translate(const T3DCoordinate& Shift) {
  FProjectDraft += Shift.Z;
  FWavesettings.Translate(Shift);
  if (!FUseDefaultMainframeLocation) FProjectMainframeLocation += Shift.X;
  for (auto& mark : FDraftMarks) mark->Translate(Shift);
}

// ---- The record ----

void TNavoProjectSettings::SaveOptionalSection(TNavoFileBuffer& Destination,
                                               const std::unique_ptr<TNavoStoredCriterionSection>& Section) const {
  Destination.Add(Section != nullptr);
  if (Section == nullptr) return;
  Section->FFileVersion = Destination.Version();
  Section->SaveBinary(Destination);
}

void TNavoProjectSettings::LoadOptionalSection(TNavoFileBuffer& Source,
                                               std::unique_ptr<TNavoStoredCriterionSection>& Section) {
  bool present = false;
  Source.Load(present);
  Section.reset();
  if (!present) return;
  Section = std::make_unique<TNavoStoredCriterionSection>();
  Section->FFileVersion = Source.Version();
  Section->LoadBinary(Source);
}

void TNavoProjectSettings::SaveBinary(TNavoFileBuffer& Destination, const TJPEGImage* Preview) const {
  const TNavoFileVersion v = FOwner->FileVersion();
  Destination.Add(FProjectName);
  Destination.Add(FProjectDesigner);
  Destination.Add(FProjectLength);
  Destination.Add(FProjectBeam);
  Destination.Add(FProjectDraft);
  Destination.Add(FMainparticularsHasBeenset);
  Destination.Add(v <= fv320 ? DensityToUnits(FProjectUnits, FProjectWaterRelDensity) : FProjectWaterRelDensity);
  Destination.Add(FProjectAppendageCoefficient);
  Destination.Add(FProjectShadeUnderwaterShip);
  Destination.Add(FProjectUnderWaterColor);
  Destination.Add(static_cast<int32_t>(FProjectUnits));
  if (v >= fv160) {
    Destination.Add(FUseDefaultMainframeLocation);
    Destination.Add(FProjectMainframeLocation);
  }
  if (v >= fv165) Destination.Add(FDisableModelCheck);
  Destination.Add(FProjectComment);
  Destination.Add(FProjectFileCreatedBy);
  if (v < fv210) return;
  Destination.Add(static_cast<int32_t>(FNavoHydrostaticCoefficients));
  const bool withPreview = !FOwner->LoadicatorFile() && FSavePreview;
  Destination.Add(withPreview);
  if (withPreview) {
    if (Preview != nullptr)
      Destination.Add(*Preview);
    else
      Destination.Add(FOwner->CreatePreviewImage());
  }
  if (v >= fv230) Destination.Add(FProjectSimplifyIntersections);
  if (v < fv250) return;
  Destination.Add(FStartDraft);
  Destination.Add(FEndDraft);
  Destination.Add(FDraftStep);
  Destination.Add(FTrim);
  if (v >= fv383) FWavesettings.SaveBinary(Destination, v);
  Destination.Add(static_cast<int32_t>(FDisplacements.size()), FDisplacements);
  Destination.Add(FMinimumDisplacement);
  Destination.Add(FMaximumDisplacement);
  Destination.Add(FDisplIncrement);
  Destination.Add(FUseDisplIncrements);
  Destination.Add(static_cast<int32_t>(FAngles.size()), FAngles);
  Destination.Add(static_cast<int32_t>(FStabTrims.size()), FStabTrims);
  Destination.Add(FFreeTrim);
  Destination.Add(FVCG);
  if (v < fv299) return;
  if (v >= fv351) {
    Destination.Add(NumberOfDraftMarks());
    for (const auto& mark : FDraftMarks) mark->SaveBinary(Destination);
  } else {
    for (int32_t i = 0; i < 3; ++i) {
      uint8_t record[12] = {};
      if (i < NumberOfDraftMarks()) {
        const TNavoDraftMark& mark = *FDraftMarks[static_cast<size_t>(i)];
        record[0] = mark.FEnabled ? 1 : 0;
        std::memcpy(record + 4, &mark.FLocation, 4);
        std::memcpy(record + 8, &mark.FKeelThickness, 4);
      }
      Destination.Add(record, 12);
    }
  }
  if (v < fv311) return;
  Destination.Add(FExtendedReport);
  Destination.Add(false);
  Destination.Add(static_cast<int32_t>(FStabilityCalculations));
  if (v >= fv325)
    Destination.Add(static_cast<int32_t>(FStabTrims.size()), FStabTrims);
  else
    Destination.Add(FStabTrims.empty() ? 0.0f : FStabTrims.front());
  Destination.Add(static_cast<int32_t>(FHeelingSide));
  Destination.Add(FProjectMeanShellThickness);
  if (v >= fv428) Destination.Add(static_cast<uint8_t>(FShellThicknessCompensation));
  Destination.Add(FCalculationStep);
  if (v >= fv323) {
    Destination.Add(FMaxHoggingMoment);
    Destination.Add(FMaxSaggingMoment);
  }
  if (v < fv313) return;
  Destination.Add(FwindsilhouettePressure);
  Destination.Add(FwindsilhouetteStartDraft);
  Destination.Add(FwindsilhouetteEndDraft);
  Destination.Add(FwindsilhouetteDraftStep);
  if (v < fv320) return;
  for (float f : {FMaxVCGStartDraft, FMaxVCGEndDraft, FMaxVCGDraftStep, FMaxVCGStartTrim, FMaxVCGEndTrim,
                  FMaxVCGTrimStep})
    Destination.Add(f);
  Destination.Add(static_cast<int32_t>(FMaxVCGHeelingSide));
  Destination.Add(FMaxVCGShowPoints);
  {
    int32_t n = CriteriaCount();
    if (v < fv424 && n > 1) n = 1;
    if (n > kMaxStoredCriteria) {
      // The count is one byte: say so rather than lose sections without a word.
      MessageDialogRequest request;
      request.Msg = "Only the first " + std::to_string(kMaxStoredCriteria) + " of " + std::to_string(n) +
                    " stability criteria sets can be stored in the model file.";
      request.DlgType = mtWarning;
      request.Buttons = ButtonSet({mbOK});
      Ui().MessageDialog(request);
      n = kMaxStoredCriteria;
    }
    Destination.Add(static_cast<uint8_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      TNavoStoredCriterionSection& section = *FCriteria[static_cast<size_t>(i)];
      section.FFileVersion = v;
      section.SaveBinary(Destination);
    }
  }
  if (v < fv321) return;
  Destination.Add(static_cast<uint8_t>(v <= fv436 && FPreferredTankDescription > tdAbbreviation
                                           ? tdAbbreviation
                                           : FPreferredTankDescription));
  if (v < fv340) return;
  if (v >= fv431) {
    for (float f : {FTankCalibrationInterval, FTankCalibrationStartTrim, FTankCalibrationEndTrim,
                    FTankCalibrationTrimStep, FTankCalibrationHeelStart, FTankCalibrationHeelEnd,
                    FTankCalibrationHeelStep})
      Destination.Add(f);
    Destination.Add(static_cast<int32_t>(FTankCalibrationMode));
  }
  Destination.Add(FGZCurveScalesettings.RestrictScale);
  Destination.Add(FGZCurveScalesettings.MinX);
  Destination.Add(FGZCurveScalesettings.MinY);
  Destination.Add(FGZCurveScalesettings.MaxX);
  Destination.Add(FGZCurveScalesettings.MaxY);
  if (v < fv351) return;
  Destination.Add(static_cast<int32_t>(FGrainStowageFactor));
  SaveOptionalSection(Destination, FGrainCriteria);
  if (v < fv353) return;
  if (v >= fv370) {
    Destination.Add(FHeaderText);
    Destination.Add(FFooterText);
  }
  if (v >= fv373) SaveOptionalSection(Destination, FContainerCriteria);
  if (v >= fv416) SaveOptionalSection(Destination, FAdditionalCriteria);
  if (v >= fv376) {
    Destination.Add(!FKelvanoidLogo.Empty());
    if (!FKelvanoidLogo.Empty()) Destination.Add(FKelvanoidLogo);
  }
  Destination.Add(NumberOfEnvelopes());
  for (const auto& envelope : FEnvelopes) envelope->SaveBinary(Destination);
  if (v >= fv421) {
    Destination.Add(FUseReadOutPoints);
    Destination.Add(static_cast<int32_t>(FReadoutPoints.size()), FReadoutPoints);
  }
}

void TNavoProjectSettings::LoadBinary(TNavoFileBuffer& Source, TJPEGImage* Image) {
  Clear();
  const TNavoFileVersion v = FOwner->FileVersion();
  Source.Load(FProjectName);
  Source.Load(FProjectDesigner);
  Source.Load(FProjectLength);
  Source.Load(FProjectBeam);
  Source.Load(FProjectDraft);
  Source.Load(FMainparticularsHasBeenset);
  Source.Load(FProjectWaterRelDensity);
  Source.Load(FProjectAppendageCoefficient);
  Source.Load(FProjectShadeUnderwaterShip);
  Source.LoadColor(FProjectUnderWaterColor);
  FProjectUnits = LoadOrdinal<TNavoUnitType>(Source, fuImperial_FT);
  if (v <= fv320) {
    const float unit = DensityToUnits(FProjectUnits, 1.0f);
    FProjectWaterRelDensity = unit != 0.0f ? FProjectWaterRelDensity / unit : 1.0f;
  }
  if (v >= fv160) {
    Source.Load(FUseDefaultMainframeLocation);
    Source.Load(FProjectMainframeLocation);
  }
  if (v >= fv165) Source.Load(FDisableModelCheck);
  Source.Load(FProjectComment);
  Source.Load(FProjectFileCreatedBy);
  if (v < fv210) return;
  FNavoHydrostaticCoefficients = LoadOrdinal<TNavoHydrostaticCoeff>(Source, fcActualData);
  // The stored choice stands: forcing it back on would bring back a picture of the
  // screen the user chose not to keep in the file.
  Source.Load(FSavePreview);
  if (FSavePreview) {
    TJPEGImage preview;
    Source.Load(preview);
    if (Image != nullptr) *Image = preview;
  }
  if (v >= fv230) Source.Load(FProjectSimplifyIntersections);
  if (v < fv250) return;
  Source.Load(FStartDraft);
  Source.Load(FEndDraft);
  Source.Load(FDraftStep);
  Source.Load(FTrim);
  if (v >= fv383) FWavesettings.LoadBinary(Source, v);
  int32_t n = 0;
  Source.Load(n, FDisplacements);
  Source.Load(FMinimumDisplacement);
  Source.Load(FMaximumDisplacement);
  Source.Load(FDisplIncrement);
  Source.Load(FUseDisplIncrements);
  Source.Load(n, FAngles);
  Source.Load(n, FStabTrims);
  Source.Load(FFreeTrim);
  Source.Load(FVCG);
  if (v < fv299) return;
  if (v >= fv351) {
    const int32_t marks = LoadCount(Source, 4);
    for (int32_t i = 0; i < marks; ++i) {
      auto mark = std::make_unique<TNavoDraftMark>(FOwner);
      mark->LoadBinary(Source);
      FDraftMarks.push_back(std::move(mark));
    }
  } else {
    for (int32_t i = 0; i < 3; ++i) {
      uint8_t record[12] = {};
      Source.Load(record, 12);
      auto mark = std::make_unique<TNavoDraftMark>(FOwner);
      mark->FDescription = kOldDraftMarkNames[i];
      mark->FEnabled = record[0] != 0;
      std::memcpy(&mark->FLocation, record + 4, 4);
      std::memcpy(&mark->FKeelThickness, record + 8, 4);
      mark->FLowerLimit = 0.1f * FProjectDraft;
      mark->FUpperLimit = 1.1f * FProjectDraft;
      FDraftMarks.push_back(std::move(mark));
    }
  }
  if (v < fv311) return;
  Source.Load(FExtendedReport);
  bool reserved = false;
  Source.Load(reserved);
  FStabilityCalculations = LoadOrdinal<TNavoStabilityCalculations>(Source, tsSimplified);
  if (v >= fv325) {
    Source.Load(n, FStabTrims);
  } else {
    float trim = 0.0f;
    Source.Load(trim);
    FStabTrims = {trim};
  }
  FHeelingSide = LoadOrdinal<TNavoHydrostaticsHeel>(Source, hhStarboard);
  if (FHeelingSide == hhAuto) FHeelingSide = hhPort;
  Source.Load(FProjectMeanShellThickness);
  if (v >= fv428) {
    uint8_t mode = 0;
    Source.Load(mode);
    FShellThicknessCompensation = mode == fhActualThickness ? fhActualThickness : fhMeanThickness;
  }
  Source.Load(FCalculationStep);
  if (v >= fv323) {
    Source.Load(FMaxHoggingMoment);
    Source.Load(FMaxSaggingMoment);
  }
  if (v < fv313) return;
  Source.Load(FwindsilhouettePressure);
  Source.Load(FwindsilhouetteStartDraft);
  Source.Load(FwindsilhouetteEndDraft);
  Source.Load(FwindsilhouetteDraftStep);
  if (v < fv320) return;
  for (float* f : {&FMaxVCGStartDraft, &FMaxVCGEndDraft, &FMaxVCGDraftStep, &FMaxVCGStartTrim, &FMaxVCGEndTrim,
                   &FMaxVCGTrimStep})
    Source.Load(*f);
  FMaxVCGHeelingSide = LoadOrdinal<TNavoHydrostaticsHeel>(Source, hhStarboard);
  Source.Load(FMaxVCGShowPoints);
  {
    ClearCriteria();
    uint8_t count = 0;
    Source.Load(count);
    for (int32_t i = 0; i < count && !Source.Error(); ++i) {
      auto section = std::make_unique<TNavoStoredCriterionSection>();
      section->FFileVersion = v;
      section->LoadBinary(Source);
      FCriteria.push_back(std::move(section));
    }
  }
  if (v < fv321) return;
  {
    uint8_t description = 0;
    Source.Load(description);
    FPreferredTankDescription = description <= tdBoth ? static_cast<TNavoTankDescriptionType>(description) : tdBoth;
  }
  if (v < fv340) return;
  if (v >= fv431) {
    for (float* f : {&FTankCalibrationInterval, &FTankCalibrationStartTrim, &FTankCalibrationEndTrim,
                     &FTankCalibrationTrimStep, &FTankCalibrationHeelStart, &FTankCalibrationHeelEnd,
                     &FTankCalibrationHeelStep})
      Source.Load(*f);
    FTankCalibrationMode = LoadOrdinal<TNavoTankReportMode>(Source, tmCalibrationNoSoundingPipe);
  }
  Source.Load(FGZCurveScalesettings.RestrictScale);
  Source.Load(FGZCurveScalesettings.MinX);
  Source.Load(FGZCurveScalesettings.MinY);
  Source.Load(FGZCurveScalesettings.MaxX);
  Source.Load(FGZCurveScalesettings.MaxY);
  if (v < fv351) return;
  FGrainStowageFactor = LoadOrdinal<TNavoGrainStowageType>(Source, gsLongTons);
  LoadOptionalSection(Source, FGrainCriteria);
  if (v < fv353) return;
  if (v >= fv370) {
    Source.Load(FHeaderText);
    Source.Load(FFooterText);
  }
  if (v >= fv373) LoadOptionalSection(Source, FContainerCriteria);
  if (v >= fv416) LoadOptionalSection(Source, FAdditionalCriteria);
  if (v >= fv376) {
    bool logo = false;
    Source.Load(logo);
    if (logo) Source.Load(FKelvanoidLogo);
  }
  const int32_t envelopes = LoadCount(Source, 4);
  for (int32_t i = 0; i < envelopes; ++i) {
    auto envelope = std::make_unique<TNavoEnvelope>();
    envelope->LoadBinary(Source);
    FEnvelopes.push_back(std::move(envelope));
  }
  SortEnvelopes();
  if (v >= fv421) {
    Source.Load(FUseReadOutPoints);
    Source.Load(n, FReadoutPoints);
  }
}

}  // namespace navo
