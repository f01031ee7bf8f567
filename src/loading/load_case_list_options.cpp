/*
 * Stores changes to the load-case list's drawing and calculation options and moves both to and
 * from the model file. Setters pass through a Set that ignores an equal value. Otherwise a display
 * change only reports Changed to the owner, while a calculation change first has the load cases
 * updated. Each Transfer bypasses Set, so loading triggers neither call, and its statement order
 * is the file layout.
 */
#include "loading/load_case_list_options.h"

#include "loading/load_case_list.h"
#include "model/model_reading.h"
#include "model/project_settings_rules.h"

namespace navo {

namespace {

TNavoNotices* NoticesOf(TNavoLoadCaseList* Owner) { return Owner != nullptr ? &Owner->Notices() : nullptr; }

}  // namespace

void TNavoLoadCaseListDisplay::Set(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoLoadCaseListDisplay::Transfer(TNavoFieldTransfer& T) {
  T.Field(FShowFixedLabels);
  T.Field(FShowTankLabels);
  T.Field(FShowCriticalPoints);
  T.Field(FShowEmptyTanks);
  T.Field(FShowHull);
  // Files without these fields leave the three flags as they were, true after Clear.
  if (T.Holds(fv323)) {
    T.Field(FShowContainers);
    T.Field(FShowTanks);
    T.Field(FShowGeneralCargo);
  }
  if (T.Holds(fv384)) T.Field(FShowTransparent);
}

float TNavoLoadCaseListOptions::GetAngle(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfAngles()) return 0.0f;
  return FAngles[static_cast<size_t>(Index)];
}

void TNavoLoadCaseListOptions::SetAngles(const TFloatArray& Value) {
  RefuseUnlessAccepted(kStabilityAngleRule, FirstRefusedOf(kStabilityAngleRule, Value));
  Set(FAngles, Value);
}

// T is deduced from both arguments, so they must have exactly the same type. Without an owner the
// value is just stored.
template <class T>
void TNavoLoadCaseListOptions::Set(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  if (FOwner == nullptr) return;
  FOwner->UpdateLoadCases();
  FOwner->Changed();
}

void TNavoLoadCaseListOptions::SetIncludeShiftOfCOG(bool Value) { Set(FIncludeShiftOfCOG, Value); }
void TNavoLoadCaseListOptions::SetHydrostaticsHeel(TNavoHydrostaticsHeel Value) { Set(FHydrostaticsHeel, Value); }
void TNavoLoadCaseListOptions::SetHopperStability(TNavoDamagStabCalculations Value) { Set(FHopperStability, Value); }
void TNavoLoadCaseListOptions::SetHopperCalculations(TNavoLoadCaseHopperCalc Value) {
  Set(FLoadCaseHopperCalc, Value);
}

void TNavoLoadCaseListOptions::Transfer(TNavoFieldTransfer& T) {
  T.Numbers(FAngles, fkAngle);
  // The stability curves are drawn over these angles: one that is none of a ship refuses the file.
  if (T.Loading()) RefuseUnlessAccepted<TNavoModelReadError>(kStabilityAngleRule, FirstRefusedOf(kStabilityAngleRule, FAngles));
  T.Field(FIncludeShiftOfCOG);
  if (T.Holds(fv336)) T.Reserved(false);
  if (T.Holds(fv343)) T.Field(FShowStabilityLimits);
  if (T.Holds(fv347)) {
    // The fallback passed here, as for the two enumerations below, is the value Clear sets.
    TransferOrdinal(T, FHopperStability, dsAddedWeight, dsAddedWeight, NoticesOf(FOwner), 5506);
    if (T.Version() <= fv402) T.Reserved(int32_t{1});
  }
  TransferOrdinal(T, FHydrostaticsHeel, hhStarboard, hhAuto, NoticesOf(FOwner), 5507);
  // This integer and FFreeTrim never share a file: version 418 holds the integer, 419 the flag.
  if (T.Version() <= fv418) T.Reserved(int32_t{0});
  if (T.Holds(fv419)) T.Field(FFreeTrim);
  if (T.Holds(fv425)) TransferOrdinal(T, FLoadCaseHopperCalc, fhDR28, fhDR67, NoticesOf(FOwner), 5508);
}

}  // namespace navo
