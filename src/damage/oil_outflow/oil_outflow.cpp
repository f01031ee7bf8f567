// Settings, selected weight groups, tank volumes and the file block of the oil outflow.
#include "damage/oil_outflow/oil_outflow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "damage/oil_outflow/hull_faces.h"
#include "damage/oil_outflow/oil_outflow_host.h"
#include "foundation/finite_reads.h"
#include "foundation/model_space.h"
#include "geometry/units.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "model/put_within_rule.h"
#include "model/weight_group.h"
#include "tanks/tank.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

// The calculation is the accidental oil fuel outflow performance of MARPOL Annex I,
// Regulation 12A (resolution MEPC.141(54)), paragraph 11; the paragraph numbers at each
// rule below and in the files beside this one are that regulation's. The fixed figures
// (in metres and cubic metres) are its own: tanks of 30 m³ or less may be left out up to
// 600 m³ in all, no tank may hold more than 2500 m³, the mean outflow parameter allowed
// falls from 0.0157 to 0.01 at a total of 5000 m³, and the assumed bottom damage and bilge
// sizes are taken from the beam within its bounds.
namespace {
constexpr int32_t kMaxSubCompartments = 25;
constexpr double kSmallTankM3 = 30.0;
constexpr double kSmallTanksTotalM3 = 600.0;
// 12A.1: a ship with less oil fuel than this in all is not held to the regulation.
constexpr double kRegulatedOilFuelM3 = 600.0;
}  // namespace

bool TNavoProbOilOutflow::HeldToRegulation() const { return FTotalTankVolume * VolumeSI() >= kRegulatedOilFuelM3; }

TNavoProbOilOutflow::TNavoProbOilOutflow(TNavoModelOwner* Owner, TNavoOilOutflowHost* Host)
    : FOwner(Owner), FHost(Host), FWaterlineDB(std::make_unique<TNavoIntersection>(Owner)) {
  Clear();
}

TNavoProbOilOutflow::~TNavoProbOilOutflow() = default;

void TNavoProbOilOutflow::Clear() {
  FLightShipDraft = 1.0f;
  FSummerDraft = 1.5f;
  FDepth = 2.0f;
  FTankPermeability = 0.99f;
  FOilDensity = 1.0f;
  FSeaWaterDensity = 1.025f;
  FProbOilOutflowType = poSimplified;
  FNSubComp = 2;
  FWeightGroups.clear();
  FWaterlineDB->Clear();
  FShowTables = false;
  FUseActualTankDensity = false;
  FShipWithoutRudderStock = false;
  FAftTerminal = 0.0f;
  FForwardterminal = 1.0f;
}

void TNavoProbOilOutflow::MarkChanged() {
  if (FOwner != nullptr) FOwner->SetFileChanged(true);
}

void TNavoProbOilOutflow::SetLength(float& Field, float Value, const TNavoValueRule& Rule) {
  // What the file's reader would hold at the edge of the model space is not taken; a
  // height below the base is held on it.
  if (!InModelSpace(Value)) return;
  PutWithinRule(Rule, Value, nullptr);
  if (std::fabs(Value - Field) <= 0.00001f) return;
  Field = Value;
  MarkChanged();
}

void TNavoProbOilOutflow::SetNumberOfSubCompartments(int32_t Value) {
  Value = std::clamp(Value, 1, kMaxSubCompartments);
  if (Value == FNSubComp) return;
  FNSubComp = Value;
  MarkChanged();
}

void TNavoProbOilOutflow::SetProbOilOutflowType(TNavoProbOilOutflowType Value) {
  if (Value != poSimplified && Value != poHypSubComp) return;
  if (Value == FProbOilOutflowType) return;
  FProbOilOutflowType = Value;
  MarkChanged();
}

void TNavoProbOilOutflow::SetUseActualTankDensity(bool Value) {
  if (Value == FUseActualTankDensity) return;
  FUseActualTankDensity = Value;
  MarkChanged();
}

double TNavoProbOilOutflow::LengthSI() const {
  return FOwner != nullptr ? MetresPerUnit(FOwner->ProjectSettings().FProjectUnits) : 1.0;
}

int32_t TNavoProbOilOutflow::WeightDecimals() const { return FHost != nullptr ? FHost->WeightDecimals() : 3; }

float TNavoProbOilOutflow::BilgeTurnHeight() const {
  const double beam = FOwner != nullptr ? FOwner->ProjectSettings().FProjectBeam : 0.0;
  return static_cast<float>(std::min(beam / 10.0, 3.0 / LengthSI()));
}

// 12A.6: the distance h of oil fuel tanks above the bottom shell, B/20 within 0.76 .. 2 m.
float TNavoProbOilOutflow::HValue() const {
  const double beam = FOwner != nullptr ? FOwner->ProjectSettings().FProjectBeam : 0.0;
  return static_cast<float>(std::clamp(beam / 20.0, 0.76 / LengthSI(), 2.0 / LengthSI()));
}

double TNavoProbOilOutflow::MaxIndividualCapacity() const { return 2500.0 / VolumeSI(); }

// 12A.11.1: the mean oil outflow parameter allowed for a total oil fuel volume C.
double TNavoProbOilOutflow::RequiredValue() const {
  const double c = FTotalTankVolume * VolumeSI();
  return c >= 5000.0 ? 0.01 : 0.0157 - 0.00000114 * c;
}

// ---- Weight groups ----

TNavoWeightGroup* TNavoProbOilOutflow::WeightGroup(int32_t Index) const {
  return Index >= 0 && Index < NumberOfWeightGroups() ? FWeightGroups[static_cast<size_t>(Index)] : nullptr;
}

int32_t TNavoProbOilOutflow::IndexOfWeightGroup(const TNavoWeightGroup* Group) const {
  const auto at = std::find(FWeightGroups.begin(), FWeightGroups.end(), Group);
  return at == FWeightGroups.end() ? -1 : static_cast<int32_t>(at - FWeightGroups.begin());
}

void TNavoProbOilOutflow::AddWeightGroup(TNavoWeightGroup* Group) {
  if (Group == nullptr || IndexOfWeightGroup(Group) >= 0) return;
  FWeightGroups.push_back(Group);
  MarkChanged();
}

void TNavoProbOilOutflow::DeleteWeightGroup(TNavoWeightGroup* Group) {
  const int32_t at = IndexOfWeightGroup(Group);
  if (at < 0) return;
  FWeightGroups.erase(FWeightGroups.begin() + at);
  MarkChanged();
}

// ---- Tanks and volumes ----

void TNavoProbOilOutflow::AssembleTanks(std::vector<TNavoTank*>& Dest) const {
  Dest.clear();
  if (FOwner == nullptr || FHost == nullptr) return;
  for (const TNavoWeightGroup* group : FWeightGroups)
    for (int32_t i = 0; i < FHost->NumberOfTanks(); ++i) {
      TNavoTank* tank = FHost->GetTank(i);
      if (tank == nullptr || !tank->Active() || tank->NonBuoyant()) continue;
      if (FOwner->WeightGroups()[tank->WeightGroupIndex()] == group) Dest.push_back(tank);
    }
}

double TNavoProbOilOutflow::TankVolume(TNavoTank& Tank, bool& SmallTank) const {
  // 12A.11.2.2 and 11.2.4: filled to 98 % at a permeability of 0.99. The permeability a
  // tank would hold (a Single), applied to each compartment's space without touching the
  // tank.
  const double permeability = static_cast<float>(FTankPermeability * 0.98f);
  double volume = 0.0;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment* c = Tank.Compartment(i);
    const double v = std::clamp(permeability, 0.0, 1.0) * c->GrossVolume();
    volume += c->Sign() == csNegative ? -v : v;
  }
  SmallTank = volume * VolumeSI() <= kSmallTankM3;
  return volume;
}

double TNavoProbOilOutflow::TankVolume(TNavoTank& Tank) const {
  bool small = false;
  return TankVolume(Tank, small);
}

double TNavoProbOilOutflow::TankVolumeBelow(TNavoTank& Tank, double Height) const {
  const T3DPlane plane{0.0f, 0.0f, 1.0f, static_cast<float>(-Height)};
  const double v = Tank.CalculateVolume(std::vector<T3DPlane>{plane}, FTankPermeability).Volume;
  return std::max(v, 0.0);
}

// 12A.11.2.3: the oil's nominal density, 1 t/m³; with UseActualTankDensity the tank's
// own, for oil restricted to a lesser density.
double TNavoProbOilOutflow::TankDensity(const TNavoTank& Tank) const {
  if (!FUseActualTankDensity) return FOilDensity;
  const double density = Tank.RelativeDensity();
  return std::isfinite(density) && density >= 0.0001 ? density : 0.0001;
}

double TNavoProbOilOutflow::CalculateVolume(const std::vector<TNavoTank*>& Tanks) const {
  double total = 0.0;
  for (TNavoTank* tank : Tanks) total += TankVolume(*tank);
  return total;
}

double TNavoProbOilOutflow::MaxIndividualTankCapacity(const std::vector<TNavoTank*>& Tanks) const {
  double largest = 0.0;
  for (TNavoTank* tank : Tanks) largest = std::max(largest, TankVolume(*tank));
  return largest;
}

void TNavoProbOilOutflow::FilterSmallTanks(std::vector<TNavoTank*>& Tanks, std::vector<TNavoTank*>& SmallTanks) const {
  SmallTanks.clear();
  double taken = 0.0;
  for (size_t i = Tanks.size(); i-- > 0;) {
    bool small = false;
    const double v = TankVolume(*Tanks[i], small);
    if (!small || (taken + v) * VolumeSI() >= kSmallTanksTotalM3) continue;
    taken += v;
    SmallTanks.push_back(Tanks[i]);
    Tanks.erase(Tanks.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::reverse(SmallTanks.begin(), SmallTanks.end());
}

// ---- File ----

void TNavoProbOilOutflow::Transfer(TNavoFieldTransfer& t) {
  // The draughts and the depth are heights on the hull; a draught or depth that is no
  // number refuses the file, named.
  for (const auto& [height, rule] : {std::pair{&FLightShipDraft, &kOilOutflowLightShipDraftRule},
                                     std::pair{&FSummerDraft, &kOilOutflowSummerDraftRule},
                                     std::pair{&FDepth, &kOilOutflowDepthRule}}) {
    t.Number(*height, fkPlaceZ, *rule);
    if (t.Loading()) RefuseNonFinite<TNavoModelReadError>(*height, rule->FieldText);
  }
  // The regulation's permeability and relative densities follow nothing.
  for (const auto& [value, rule] : {std::pair{&FTankPermeability, &kOilOutflowTankPermeabilityRule},
                                    std::pair{&FOilDensity, &kOilOutflowOilDensityRule},
                                    std::pair{&FSeaWaterDensity, &kOilOutflowSeaWaterDensityRule}}) {
    t.Number(*value, fkRatio, *rule);
    if (t.Loading() && !t.Buffer().Error()) RefuseUnlessAccepted<TNavoModelReadError>(*rule, *value);
  }
  if (t.Loading()) {
    // A draft or depth beyond any ship gives heights whose products overflow: it is held
    // at the nearest bound of its rule, where they stay numbers. One below the base is
    // kept, for the calculation to refuse by name.
    bool beyond = false;
    for (const auto& [length, rule] : {std::pair{&FLightShipDraft, &kOilOutflowLightShipDraftRule},
                                       std::pair{&FSummerDraft, &kOilOutflowSummerDraftRule},
                                       std::pair{&FDepth, &kOilOutflowDepthRule}})
      if (!InModelSpace(*length)) beyond = PutWithinRule(*rule, *length, nullptr) || beyond;
    if (beyond)
      FReadNotices.Add(FormatUserString(1164, {std::to_string(static_cast<int32_t>(kModelSpaceLimit))}),
                       TNavoNoticeKind::Warning);
  }
  t.Since(fv410, [&] {
    t.As<int32_t>(FProbOilOutflowType, [&](int32_t Method) {
      if (Method == poSimplified || Method == poHypSubComp) return static_cast<TNavoProbOilOutflowType>(Method);
      FReadNotices.Add(FormatUserString(1165, {std::to_string(Method)}), TNavoNoticeKind::Warning);
      return poSimplified;
    });
    t.Field(FNSubComp, [&](int32_t& N) {
      if (N >= 1 && N <= kMaxSubCompartments) return;
      FReadNotices.Add(FormatUserString(1166, {std::to_string(N)}), TNavoNoticeKind::Warning);
      N = std::clamp(N, 1, kMaxSubCompartments);
    });
  });
  t.Since(fv417, FUseActualTankDensity);
  t.Since(fv423, FShipWithoutRudderStock);
  t.Custom(
      [&](TNavoFileBuffer& Destination) {
        Destination.Add(static_cast<int32_t>(FWeightGroups.size()));
        for (const TNavoWeightGroup* group : FWeightGroups)
          Destination.Add(FOwner != nullptr ? FOwner->WeightGroups().IndexOf(group) : int32_t{-1});
      },
      [&](TNavoFileBuffer& Source) {
        const int32_t n = LoadCount(Source, 4);
        bool repeated = false;
        for (int32_t i = 0; i < n && !Source.Error(); ++i) {
          int32_t index = -1;
          Source.Load(index);
          TNavoWeightGroup* group = FOwner != nullptr && !Source.Error() ? FOwner->WeightGroups()[index] : nullptr;
          if (group == nullptr) continue;
          if (IndexOfWeightGroup(group) >= 0) {
            repeated = true;
            continue;
          }
          FWeightGroups.push_back(group);
        }
        if (repeated) FReadNotices.Add(GetUserString(1167), TNavoNoticeKind::Warning);
      });
}

void TNavoProbOilOutflow::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, FOwner != nullptr ? FOwner->FileVersion() : CurrentFileVersion);
  const_cast<TNavoProbOilOutflow*>(this)->Transfer(t);
}

void TNavoProbOilOutflow::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  FReadNotices.Clear();
  TNavoFieldTransfer t(Source, trLoad, FOwner != nullptr ? FOwner->FileVersion() : CurrentFileVersion);
  Transfer(t);
}

}  // namespace navo
