#include "damage/probabilistic/prob_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/field_transfer.h"
#include "foundation/model_space.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "model/model_reading.h"
#include "model/project_settings_rules.h"

namespace navo {

namespace {

// The smallest record of a hopper density in the version's layout.
int32_t HopperRecordSize(TNavoFileVersion Version) {
  int32_t size = 4 + 1 + 4 + 12 + 4 + 12 + 4;
  if (Version > fv435) size += 4;
  if (Version >= fv384) size += 9 + (Version > fv400 ? 4 : 0);
  return size;
}

constexpr int32_t kMaxDensities = 255;

constexpr TNavoValueRule kAngle = AngleRule(3031 /* probabilistic heeling angle */);
constexpr TNavoValueRule kHopperWeightRule = LoadRule(3032 /* hopper weight */);

using TPrefs = TNavoProbDamagePreferences;

// A list of numbers, or one number of each record of a list, checked as one field.
template <class Item>
double FirstRefusedIn(const TNavoValueRule& Rule, const std::vector<Item>& Items, double (*Of)(const Item&)) {
  TFloatArray values;
  for (const Item& item : Items) values.push_back(static_cast<float>(Of(item)));
  return FirstRefusedOf(Rule, values);
}

using THopperRecord = TNavoDamStabHopperRecord;

// A number of a hopper record as checked: itself, or for a point its first coordinate that is
// no number or lies beyond the model space, else 0.
double CheckedValueOf(float V) { return static_cast<double>(V); }
double CheckedValueOf(const T3DCoordinate& P) {
  for (float v : {P.X, P.Y, P.Z})
    if (!InModelSpace(v)) return static_cast<double>(v);
  return 0.0;
}

// The numbers of the hopper loading records, each checked as one field over every record.
constexpr TNavoValueRule kRecordWeight = LoadRule(3022 /* hopper loading weight */);
constexpr TNavoValueRule kRecordCOG = LengthRule(3023 /* hopper loading centre of gravity */);
constexpr TNavoValueRule kRecordDisplacement = LoadRule(3024 /* hopper loading displacement */);
constexpr TNavoValueRule kRecordTotalCOG = LengthRule(3025 /* hopper loading total centre of gravity */);
constexpr TNavoValueRule kRecordGM = LengthRule(3026 /* hopper loading GM */);
constexpr TNavoValueRule kRecordFSM = LoadRule(3027 /* hopper free surface moment */);
constexpr TNavoValueRule kRecordGMAcc = LengthRule(3028 /* hopper loading corrected GM */);
constexpr TNavoValueRule kRecordDraft = LengthRule(3029 /* hopper loading draught */);

}  // namespace

// One density record either way; files up to 400 hold no derived loading.
void TNavoDamStabHopperRecord::Transfer(TNavoFieldTransfer& t) {
  t.Number(HopperDensity, fkRatio, kHopperDensityRule);
  if (t.Holds(fv436))
    t.Number(CalculationGM, fkLengthZ, kHopperCalculationGMRule);
  else if (t.Loading())
    CalculationGM = 1.0f;
  t.Field(Calculate);
  // The hopper loading derived at this density: its weight and centre, the loaded ship's
  // and its stability.
  t.Number(HopperWeight, fkWeight, kRecordWeight);
  t.Point(HopperCOG, pkPlace);
  t.Number(TotalDispl, fkWeight, kRecordDisplacement);
  t.Point(TotalCOG, pkPlace);
  t.Number(GM, fkLengthZ, kRecordGM);
  t.Since(fv384, [&] {
    t.Number(HopperFSM, fkMoment, kRecordFSM);
    t.Number(GM_acc, fkLengthZ, kRecordGMAcc);
    t.Field(Initialized);
    t.Since(fv401, [&] { t.Number(Draft, fkPlaceZ, kRecordDraft); });
  });
  if (t.Loading() && !t.Holds(fv401)) Initialized = false;
}

namespace {

// The reader of one member over all hopper records; a checked field's reader captures nothing,
// so the rule and the member are template arguments.
template <const TNavoValueRule& Rule, auto Member>
double FirstRefusedHopperRecord(const TPrefs& P) {
  return FirstRefusedIn<THopperRecord>(Rule, P.HopperDensities,
                                       [](const THopperRecord& R) { return CheckedValueOf(R.*Member); });
}

template <const TNavoValueRule& Rule, auto Member>
TNavoCheckedField<TPrefs> HopperRecordField() {
  return {Rule, &FirstRefusedHopperRecord<Rule, Member>};
}

}  // namespace

// The settings' one rule for the numbers they hold once read and put right: a zone limit,
// angle, weight, moment or hopper value that is no number or beyond any ship refuses the
// file, as every other record of the model does, rather than reach a calculation or a
// report.
const std::vector<TNavoCheckedField<TPrefs>>& ProbDamageSettingsFields() {
  static const std::vector<TNavoCheckedField<TPrefs>> fields = {
      {kUserZoneRule, [](const TPrefs& P) { return FirstRefusedOf(kUserZoneRule, P.UserZones); }},
      {kAngle, [](const TPrefs& P) { return FirstRefusedOf(kAngle, P.Angles); }},
      {kHopperWeightRule, [](const TPrefs& P) { return static_cast<double>(P.HopperWeight); }},
      {kDisplExclHopperRule, [](const TPrefs& P) { return static_cast<double>(P.DisplExlHopper); }},
      {kLCGExclHopperRule, [](const TPrefs& P) { return static_cast<double>(P.COGExclHopper.X); }},
      {kTCGExclHopperRule, [](const TPrefs& P) { return static_cast<double>(P.COGExclHopper.Y); }},
      {kVCGExclHopperRule, [](const TPrefs& P) { return static_cast<double>(P.COGExclHopper.Z); }},
      {kSurvivalCraftMomentRule,
       [](const TPrefs& P) { return static_cast<double>(P.MomentSurvivalCraft); }},
      HopperRecordField<kHopperDensityRule, &THopperRecord::HopperDensity>(),
      HopperRecordField<kHopperCalculationGMRule, &THopperRecord::CalculationGM>(),
      HopperRecordField<kRecordWeight, &THopperRecord::HopperWeight>(),
      HopperRecordField<kRecordCOG, &THopperRecord::HopperCOG>(),
      HopperRecordField<kRecordDisplacement, &THopperRecord::TotalDispl>(),
      HopperRecordField<kRecordTotalCOG, &THopperRecord::TotalCOG>(),
      HopperRecordField<kRecordGM, &THopperRecord::GM>(),
      HopperRecordField<kRecordFSM, &THopperRecord::HopperFSM>(),
      HopperRecordField<kRecordGMAcc, &THopperRecord::GM_acc>(),
      HopperRecordField<kRecordDraft, &THopperRecord::Draft>(),
      {kHopperContentsRule,
       [](const TPrefs& P) {
         return FirstRefusedIn<TNavoHopperContents>(kHopperContentsRule, P.HopperContents,
                                                    [](const TNavoHopperContents& H) { return double(H.Contents); });
       }},
  };
  return fields;
}

const std::vector<float>& ProbabilisticSolveAngles() {
  static const std::vector<float> angles{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
  return angles;
}

void TNavoProbDamagePreferences::Clear() {
  TNavoProbDamagePreferences fresh{TBare{}};
  fresh.Angles = {0, 5, 10, 20, 30, 40, 50};
  fresh.HopperDensities.assign(7, TNavoDamStabHopperRecord());
  for (size_t i = 0; i < fresh.HopperDensities.size(); ++i) {
    fresh.HopperDensities[i].HopperDensity = 1.0f + 0.2f * static_cast<float>(i);
    fresh.HopperDensities[i].Calculate = true;
  }
  *this = std::move(fresh);
}

int32_t TNavoProbDamagePreferences::NumberOfPersons(TNavoVesselType Vessel) const {
  return Vessel == fvPassenger || Vessel == fvSPS ? N1 + 2 * N2 : 0;
}

bool TNavoProbDamagePreferences::DeleteHopper(const TNavoTank* Tank) {
  const auto n = HopperContents.size();
  std::erase_if(HopperContents, [Tank](const TNavoHopperContents& h) { return h.Tank == Tank; });
  return HopperContents.size() != n;
}

void TNavoProbDamagePreferences::Transfer(TNavoFieldTransfer& t, const std::vector<TNavoTank*>& Tanks,
                                          int32_t WindSilhouettes, std::vector<std::string>& Warnings) {
  // An Int32 enumeration read back: outside 0 .. Last it becomes Fallback, with a warning.
  const auto clamped = [&]<class T>(T& Value, int32_t Last, int32_t Fallback, int32_t What) {
    t.As<int32_t>(Value, [&](int32_t Stored) {
      if (t.Buffer().Error() || (Stored >= 0 && Stored <= Last)) return static_cast<T>(Stored);
      Warnings.push_back(FormatUserString(2512, {GetUserString(What)}));
      return static_cast<T>(Fallback);
    });
  };
  clamped(CalculationType, fcSOLAS2009, fcSOLAS2009, 2513);
  if (t.Before(fv331)) {
    // Files before 331 number the kinds of generation otherwise.
    static constexpr int32_t kOld[] = {0, 0, 1, 1, 3, 3};
    static constexpr TNavoProbDamZoneGeneration kNew[] = {fzCompartment, fzTank, fzTankCoarse, fzUser};
    int32_t stored = kOld[std::clamp<int32_t>(ZoneGenerationType, 0, 5)];
    clamped(stored, 3, 0, 2514);
    if (t.Loading()) ZoneGenerationType = kNew[stored];
  } else {
    t.As<int32_t>(
        ZoneGenerationType,
        [&](TNavoProbDamZoneGeneration Type) {
          return t.Before(fv431) && Type == fzMinorDamagesOnly ? int32_t{fzUser} : int32_t{Type};
        },
        [&](int32_t Stored) {
          if (t.Buffer().Error() || (Stored >= 0 && Stored <= fzMinorDamagesOnly))
            return static_cast<TNavoProbDamZoneGeneration>(Stored);
          Warnings.push_back(FormatUserString(2512, {GetUserString(2514)}));
          return fzCompartmentCoarse;
        });
  }
  t.Since(fv431, IncludeMinorDamages);
  // The user's zone limits are places along the ship.
  TransferList(t, UserZones, 4, [&](float& X) { t.Number(X, fkPlaceX, kUserZoneRule); });
  t.Field(ZoneGenerationNoZones);
  t.Field(MaxDamagedZones);
  t.Field(UseTransverseSubdivision);
  t.Field(UseVerticalSubdivision);
  t.Field(ShowUniqueCasesOnly);
  TransferList(t, Angles, 4, [&](float& A) { t.Number(A, fkAngle, kAngle); });
  t.Field(ShowSummaryOfZones);
  t.Field(Decimals, [&](int32_t& N) {
    if (N >= 0 && N <= 10) return;
    Warnings.push_back(GetUserString(2519));
    N = 5;
  });
  if (t.Before(fv325)) return;
  clamped(ReportSide, hhStarboard, hhPort, 2515);
  if (t.Before(fv355)) return;
  clamped(OverflowMethod, 2, 2, 2516);
  t.Number(HopperWeight, fkWeight, kHopperWeightRule);
  if (t.Holds(fv358)) {
    if (t.Loading()) {
      const int32_t n = LoadCount(t.Buffer(), HopperRecordSize(static_cast<TNavoFileVersion>(t.Version())));
      if (n > kMaxDensities) throw TNavoModelReadError(GetUserString(2640));
      HopperDensities.assign(static_cast<size_t>(n), TNavoDamStabHopperRecord());
    } else {
      auto n = static_cast<int32_t>(HopperDensities.size());
      t.Field(n);
    }
    for (TNavoDamStabHopperRecord& r : HopperDensities) r.Transfer(t);
  } else {
    // 355 to 357 hold one density, calculated.
    TNavoDamStabHopperRecord single;
    single.Calculate = true;
    single.HopperDensity = 1.0f;
    for (const TNavoDamStabHopperRecord& r : HopperDensities)
      if (r.Calculate) {
        single.HopperDensity = r.HopperDensity;
        break;
      }
    t.Number(single.HopperDensity, fkRatio, kHopperDensityRule);
    if (t.Loading()) HopperDensities.assign(1, single);
  }
  if (t.Loading()) {
    bool badDensity = false;
    for (TNavoDamStabHopperRecord& r : HopperDensities)
      if (!std::isfinite(r.HopperDensity) || !(r.HopperDensity > 0.0f)) {
        r.HopperDensity = 1.0f;
        badDensity = true;
      }
    if (badDensity) Warnings.push_back(GetUserString(2520));
  }
  t.Since(fv356, [&] {
    clamped(HopperStability, 1, 1, 2517);
    // A dredger's weight and centre without its hoppers.
    t.Number(DisplExlHopper, fkWeight, kDisplExclHopperRule);
    t.Point(COGExclHopper, pkPlace);
    float reserved = 0.0f;
    t.Since(fv401, [&] { t.Number(reserved, fkFixed); });
  });
  if (t.Before(fv363)) return;
  t.Field(UseHyperThreading);
  t.Since(fv402, [&] { clamped(CPULoad, 1, 0, 2518); });
  TransferList(t, HopperContents, 8, [&](TNavoHopperContents& H) {
    t.As<int32_t>(
        H.Tank,
        [&](const TNavoTank* Tank) {
          const auto it = std::find(Tanks.begin(), Tanks.end(), Tank);
          return Tank == nullptr || it == Tanks.end() ? int32_t{-1} : static_cast<int32_t>(it - Tanks.begin());
        },
        [&](int32_t Index) {
          return Index >= 0 && Index < static_cast<int32_t>(Tanks.size()) ? Tanks[static_cast<size_t>(Index)]
                                                                            : nullptr;
        });
    t.Number(H.Contents, fkWeight, kHopperContentsRule);
  });
  if (t.Before(fv377)) return;
  t.Field(N1);
  t.Field(N2);
  if (t.Loading() && (N1 < 0 || N2 < 0)) {
    Warnings.push_back(GetUserString(2521));
    N1 = std::max(N1, 0);
    N2 = std::max(N2, 0);
  }
  t.Field(WindSilhouette, [&](int32_t& W) {
    if (W < -1 || W >= WindSilhouettes) W = -1;
  });
  // The heeling moment of launching survival craft.
  t.Number(MomentSurvivalCraft, fkMoment, kSurvivalCraftMomentRule);
}

void TNavoProbDamagePreferences::SaveBinary(TNavoFileBuffer& d, TNavoFileVersion Version,
                                            const std::vector<TNavoTank*>& Tanks) const {
  TNavoFieldTransfer t(d, trSave, Version);
  std::vector<std::string> none;
  const_cast<TNavoProbDamagePreferences*>(this)->Transfer(t, Tanks, 0, none);
}

void TNavoProbDamagePreferences::LoadBinary(TNavoFileBuffer& s, TNavoFileVersion Version,
                                            const std::vector<TNavoTank*>& Tanks, int32_t WindSilhouettes,
                                            std::vector<std::string>& Warnings) {
  Clear();
  TNavoFieldTransfer t(s, trLoad, Version);
  Transfer(t, Tanks, WindSilhouettes, Warnings);
  RefuseUnacceptedFields<TNavoModelReadError>(ProbDamageSettingsFields(), *this);
}

void TNavoProbDamageDraftSettings::Clear() {
  const float gm = GM;
  *this = TNavoProbDamageDraftSettings();
  GM = gm;
}

namespace {

void SetDraftValue(TNavoProbDamageDraftSettings& Settings, float& Field, const TNavoValueRule& Rule, float Value) {
  RefuseUnlessAccepted(Rule, Value);
  Field = Value;
  Settings.Initialized = false;
}

}  // namespace

void TNavoProbDamagePreferences::SetUserZones(TFloatArray Value) {
  for (float x : Value) RefuseUnlessAccepted(kUserZoneRule, x);
  std::sort(Value.begin(), Value.end());
  UserZones = std::move(Value);
}

void TNavoProbDamageDraftSettings::SetDraft(float Value) { SetDraftValue(*this, Draft, kSubdivisionDraftRule, Value); }
void TNavoProbDamageDraftSettings::SetTrim(float Value) { SetDraftValue(*this, Trim, kSubdivisionTrimRule, Value); }
void TNavoProbDamageDraftSettings::SetGM(float Value) { SetDraftValue(*this, GM, kSubdivisionGMRule, Value); }
void TNavoProbDamageDraftSettings::SetVCG(float Value) { SetDraftValue(*this, VCG, kSubdivisionVCGRule, Value); }

void TNavoProbDamageDraftSettings::Transfer(TNavoFieldTransfer& t) {
  t.Number(Draft, fkPlaceZ, kSubdivisionDraftRule);
  t.Number(Trim, fkTrim, kSubdivisionTrimRule);
  t.Number(VCG, fkPlaceZ, kSubdivisionVCGRule);
  t.Number(GM, fkLengthZ, kSubdivisionGMRule);
  t.Field(Initialized);
  t.Field(Calculate);
  t.Field(DraftSet);
  // The intact condition derived from them.
  t.Number(InitialDisplacement, fkWeight);
  t.Point(InitialCOG, pkPlace);
  t.Since(fv356, [&] {
    t.Number(TotalDisplacement, fkWeight);
    t.Point(TotalCOG, pkPlace);
  });
}

void TNavoProbDamageDraftSettings::SaveBinary(TNavoFileBuffer& d, TNavoFileVersion Version) const {
  TNavoFieldTransfer t(d, trSave, Version);
  const_cast<TNavoProbDamageDraftSettings*>(this)->Transfer(t);
}

void TNavoProbDamageDraftSettings::LoadBinary(TNavoFileBuffer& s, TNavoFileVersion Version,
                                              std::vector<std::string>& Warnings) {
  TNavoFieldTransfer t(s, trLoad, Version);
  Transfer(t);
  if (Version <= fv355) Initialized = false;
  if (!InModelSpace(Draft) || !InModelSpace(Trim) || !InModelSpace(GM)) {
    Warnings.push_back(GetUserString(2522));
    if (!InModelSpace(Draft)) Draft = 0.0f;
    if (!InModelSpace(Trim)) Trim = 0.0f;
    if (!InModelSpace(GM)) GM = 0.0f;
    Initialized = false;
  }
  // The intact condition worked out from them: no number there is a damaged file; a
  // centre beyond any ship (from a GM typed as large) is worked out again before use.
  RefuseNonFinite<TNavoModelReadError>(VCG, 3033 /* subdivision draft VCG */);
  RefuseNonFinite<TNavoModelReadError>(InitialDisplacement, 3034 /* subdivision draft initial displacement */);
  RefuseNonFinite<TNavoModelReadError>(TotalDisplacement, 3035 /* subdivision draft total displacement */);
  RefuseNonFinite<TNavoModelReadError>(InitialCOG, 3036 /* subdivision draft initial centre of gravity */);
  RefuseNonFinite<TNavoModelReadError>(TotalCOG, 3037 /* subdivision draft total centre of gravity */);
  const auto load = [](float V) { return std::fabs(V) <= kLargestStoredLoad; };
  if (!InModelSpace(VCG) || !InModelSpace(InitialCOG) || !InModelSpace(TotalCOG) || !load(InitialDisplacement) ||
      !load(TotalDisplacement)) {
    Warnings.push_back(GetUserString(2523));
    VCG = InitialDisplacement = TotalDisplacement = 0.0f;
    InitialCOG = TotalCOG = {};
    Initialized = false;
  }
}

}  // namespace navo
