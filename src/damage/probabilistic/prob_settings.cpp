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

// An Int32 enumeration read back: outside 0 .. Last it becomes Fallback, with a warning.
int32_t LoadClamped(TNavoFileBuffer& Source, int32_t Last, int32_t Fallback, int32_t What,
                    std::vector<std::string>& Warnings) {
  int32_t value = 0;
  Source.Load(value);
  if (Source.Error() || (value >= 0 && value <= Last)) return value;
  Warnings.push_back(FormatUserString(2512, {GetUserString(What)}));
  return Fallback;
}

void LoadFloats(TNavoFileBuffer& Source, TFloatArray& Values) {
  const int32_t n = LoadCount(Source, 4);
  Values.assign(static_cast<size_t>(n), 0.0f);
  for (float& v : Values) Source.Load(v);
}

void AddFloats(TNavoFileBuffer& Destination, const TFloatArray& Values) {
  Destination.Add(static_cast<int32_t>(Values.size()), Values);
}

// One density record either way; files up to 400 hold no derived loading.
void TransferHopperRecord(TNavoFieldTransfer& t, TNavoDamStabHopperRecord& r) {
  t.Field(r.HopperDensity);
  if (t.Holds(fv436))
    t.Field(r.CalculationGM);
  else if (t.Loading())
    r.CalculationGM = 1.0f;
  t.Field(r.Calculate);
  t.Field(r.HopperWeight);
  t.Field(r.HopperCOG);
  t.Field(r.TotalDispl);
  t.Field(r.TotalCOG);
  t.Field(r.GM);
  if (t.Holds(fv384)) {
    t.Field(r.HopperFSM);
    t.Field(r.GM_acc);
    t.Field(r.Initialized);
    if (t.Holds(fv401)) t.Field(r.Draft);
  }
  if (t.Loading() && !t.Holds(fv401)) r.Initialized = false;
}

// The smallest record of a hopper density in the version's layout.
int32_t HopperRecordSize(TNavoFileVersion Version) {
  int32_t size = 4 + 1 + 4 + 12 + 4 + 12 + 4;
  if (Version > fv435) size += 4;
  if (Version >= fv384) size += 9 + (Version > fv400 ? 4 : 0);
  return size;
}

constexpr int32_t kMaxDensities = 255;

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
  static constexpr TNavoValueRule kAngle = AngleRule(3031 /* probabilistic heeling angle */);
  static const std::vector<TNavoCheckedField<TPrefs>> fields = {
      {kUserZoneRule, [](const TPrefs& P) { return FirstRefusedOf(kUserZoneRule, P.UserZones); }},
      {kAngle, [](const TPrefs& P) { return FirstRefusedOf(kAngle, P.Angles); }},
      {LoadRule(3032 /* hopper weight */), [](const TPrefs& P) { return static_cast<double>(P.HopperWeight); }},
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

void TNavoProbDamagePreferences::SaveBinary(TNavoFileBuffer& d, TNavoFileVersion Version,
                                            const std::vector<TNavoTank*>& Tanks) const {
  d.Add(static_cast<int32_t>(CalculationType));
  int32_t zoneType = ZoneGenerationType;
  if (Version < fv331) {
    // Files before 331 number the kinds of generation otherwise.
    static constexpr int32_t kOld[] = {0, 0, 1, 1, 3, 3};
    zoneType = kOld[std::clamp<int32_t>(ZoneGenerationType, 0, 5)];
  } else if (Version <= fv430 && zoneType == fzMinorDamagesOnly) {
    zoneType = fzUser;
  }
  d.Add(zoneType);
  if (Version > fv430) d.Add(IncludeMinorDamages);
  AddFloats(d, UserZones);
  d.Add(ZoneGenerationNoZones);
  d.Add(MaxDamagedZones);
  d.Add(UseTransverseSubdivision);
  d.Add(UseVerticalSubdivision);
  d.Add(ShowUniqueCasesOnly);
  AddFloats(d, Angles);
  d.Add(ShowSummaryOfZones);
  d.Add(Decimals);
  if (Version < fv325) return;
  d.Add(static_cast<int32_t>(ReportSide));
  if (Version < fv355) return;
  d.Add(OverflowMethod);
  d.Add(HopperWeight);
  if (Version > fv357) {
    d.Add(static_cast<int32_t>(HopperDensities.size()));
    TNavoFieldTransfer t(d, trSave, Version);
    for (const TNavoDamStabHopperRecord& r : HopperDensities) TransferHopperRecord(t, const_cast<TNavoDamStabHopperRecord&>(r));
  } else {
    // 355 to 357 hold one density, calculated.
    float density = 1.0f;
    for (const TNavoDamStabHopperRecord& r : HopperDensities)
      if (r.Calculate) {
        density = r.HopperDensity;
        break;
      }
    d.Add(density);
  }
  if (Version > fv355) {
    d.Add(HopperStability);
    d.Add(DisplExlHopper);
    d.Add(COGExclHopper);
    if (Version > fv400) d.Add(0.0f);
  }
  if (Version < fv363) return;
  d.Add(UseHyperThreading);
  if (Version > fv401) d.Add(CPULoad);
  d.Add(static_cast<int32_t>(HopperContents.size()));
  for (const TNavoHopperContents& h : HopperContents) {
    const auto it = std::find(Tanks.begin(), Tanks.end(), h.Tank);
    d.Add(h.Tank == nullptr || it == Tanks.end() ? int32_t{-1} : static_cast<int32_t>(it - Tanks.begin()));
    d.Add(h.Contents);
  }
  if (Version < fv377) return;
  d.Add(N1);
  d.Add(N2);
  d.Add(WindSilhouette);
  d.Add(MomentSurvivalCraft);
}

void TNavoProbDamagePreferences::LoadBinary(TNavoFileBuffer& s, TNavoFileVersion Version,
                                            const std::vector<TNavoTank*>& Tanks, int32_t WindSilhouettes,
                                            std::vector<std::string>& Warnings) {
  LoadFields(s, Version, Tanks, WindSilhouettes, Warnings);
  RefuseUnacceptedFields<TNavoModelReadError>(ProbDamageSettingsFields(), *this);
}

void TNavoProbDamagePreferences::LoadFields(TNavoFileBuffer& s, TNavoFileVersion Version,
                                            const std::vector<TNavoTank*>& Tanks, int32_t WindSilhouettes,
                                            std::vector<std::string>& Warnings) {
  Clear();
  CalculationType =
      static_cast<TNavoProbDamCalculationType>(LoadClamped(s, fcSOLAS2009, fcSOLAS2009, 2513, Warnings));
  if (Version < fv331) {
    static constexpr TNavoProbDamZoneGeneration kNew[] = {fzCompartment, fzTank, fzTankCoarse, fzUser};
    ZoneGenerationType = kNew[LoadClamped(s, 3, 0, 2514, Warnings)];
  } else {
    ZoneGenerationType = static_cast<TNavoProbDamZoneGeneration>(
        LoadClamped(s, fzMinorDamagesOnly, fzCompartmentCoarse, 2514, Warnings));
  }
  if (Version > fv430) s.Load(IncludeMinorDamages);
  LoadFloats(s, UserZones);
  s.Load(ZoneGenerationNoZones);
  s.Load(MaxDamagedZones);
  s.Load(UseTransverseSubdivision);
  s.Load(UseVerticalSubdivision);
  s.Load(ShowUniqueCasesOnly);
  LoadFloats(s, Angles);
  s.Load(ShowSummaryOfZones);
  s.Load(Decimals);
  if (Decimals < 0 || Decimals > 10) {
    Warnings.push_back(GetUserString(2519));
    Decimals = 5;
  }
  if (Version < fv325) return;
  ReportSide = static_cast<TNavoHydrostaticsHeel>(LoadClamped(s, hhStarboard, hhPort, 2515, Warnings));
  if (Version < fv355) return;
  OverflowMethod = LoadClamped(s, 2, 2, 2516, Warnings);
  s.Load(HopperWeight);
  if (Version > fv357) {
    const int32_t n = LoadCount(s, HopperRecordSize(Version));
    if (n > kMaxDensities) throw TNavoModelReadError(GetUserString(2640));
    HopperDensities.assign(static_cast<size_t>(n), TNavoDamStabHopperRecord());
    TNavoFieldTransfer t(s, trLoad, Version);
    for (TNavoDamStabHopperRecord& r : HopperDensities) TransferHopperRecord(t, r);
  } else {
    TNavoDamStabHopperRecord single;
    s.Load(single.HopperDensity);
    single.Calculate = true;
    HopperDensities.assign(1, single);
  }
  bool badDensity = false;
  for (TNavoDamStabHopperRecord& r : HopperDensities)
    if (!std::isfinite(r.HopperDensity) || !(r.HopperDensity > 0.0f)) {
      r.HopperDensity = 1.0f;
      badDensity = true;
    }
  if (badDensity) Warnings.push_back(GetUserString(2520));
  if (Version > fv355) {
    HopperStability = LoadClamped(s, 1, 1, 2517, Warnings);
    s.Load(DisplExlHopper);
    s.Load(COGExclHopper);
    if (Version > fv400) {
      float reserved = 0.0f;
      s.Load(reserved);
    }
  }
  if (Version < fv363) return;
  s.Load(UseHyperThreading);
  if (Version > fv401) CPULoad = LoadClamped(s, 1, 0, 2518, Warnings);
  const int32_t hoppers = LoadCount(s, 8);
  for (int32_t i = 0; i < hoppers && !s.Error(); ++i) {
    int32_t index = -1;
    TNavoHopperContents h;
    s.Load(index);
    s.Load(h.Contents);
    h.Tank = index >= 0 && index < static_cast<int32_t>(Tanks.size()) ? Tanks[static_cast<size_t>(index)] : nullptr;
    HopperContents.push_back(h);
  }
  if (Version < fv377) return;
  s.Load(N1);
  s.Load(N2);
  if (N1 < 0 || N2 < 0) {
    Warnings.push_back(GetUserString(2521));
    N1 = std::max(N1, 0);
    N2 = std::max(N2, 0);
  }
  s.Load(WindSilhouette);
  if (WindSilhouette < -1 || WindSilhouette >= WindSilhouettes) WindSilhouette = -1;
  s.Load(MomentSurvivalCraft);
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

void TNavoProbDamageDraftSettings::SaveBinary(TNavoFileBuffer& d, TNavoFileVersion Version) const {
  d.Add(Draft);
  d.Add(Trim);
  d.Add(VCG);
  d.Add(GM);
  d.Add(Initialized);
  d.Add(Calculate);
  d.Add(DraftSet);
  d.Add(InitialDisplacement);
  d.Add(InitialCOG);
  if (Version > fv355) {
    d.Add(TotalDisplacement);
    d.Add(TotalCOG);
  }
}

void TNavoProbDamageDraftSettings::LoadBinary(TNavoFileBuffer& s, TNavoFileVersion Version,
                                              std::vector<std::string>& Warnings) {
  s.Load(Draft);
  s.Load(Trim);
  s.Load(VCG);
  s.Load(GM);
  s.Load(Initialized);
  s.Load(Calculate);
  s.Load(DraftSet);
  s.Load(InitialDisplacement);
  s.Load(InitialCOG);
  if (Version > fv355) {
    s.Load(TotalDisplacement);
    s.Load(TotalCOG);
  } else {
    Initialized = false;
  }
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
