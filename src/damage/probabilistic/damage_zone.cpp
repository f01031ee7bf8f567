#include "damage/probabilistic/damage_zone.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/file_versions.h"
#include "foundation/model_space.h"
#include "foundation/user_strings.h"
#include "geometry/sorting.h"
#include "model/model_reading.h"

namespace navo {

void TNavoProbDamageZone::Clear() {
  X1 = X2 = 0.0f;
  DamageSide = hhAuto;
  ClearTanks();
}

void TNavoProbDamageZone::ClearTanks() {
  FTanks.clear();
  FBFactors.clear();
  FHFactors.clear();
}

void TNavoProbDamageZone::SetFactors(TFloatArray B, TFloatArray H) {
  for (float b : B) RefuseUnlessAccepted(kZoneBreadthRule, b);
  for (float h : H) RefuseUnlessAccepted(kZoneHeightRule, h);
  FBFactors = std::move(B);
  FHFactors = std::move(H);
}

void TNavoProbDamageZone::SetLimits(float Aft, float Forward) {
  RefuseUnlessAccepted(kZoneLimitRule, Aft);
  RefuseUnlessAccepted(kZoneLimitRule, Forward);
  X1 = Aft;
  X2 = Forward;
}

TNavoTank* TNavoProbDamageZone::GetTank(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FTanks[static_cast<size_t>(Index)] : nullptr;
}

float TNavoProbDamageZone::BValue(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FBFactors[static_cast<size_t>(Index)] : 0.0f;
}

float TNavoProbDamageZone::HValue(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FHFactors[static_cast<size_t>(Index)] : 0.0f;
}

void TNavoProbDamageZone::AddTank(TNavoTank* Tank, float B, float H, float TankHMax) {
  const float top = std::max(HMax(), TankHMax);
  if (!FHFactors.empty()) FHFactors.pop_back();
  FTanks.push_back(Tank);
  FBFactors.push_back(B);
  FHFactors.push_back(H);
  FHFactors.push_back(top);
}

bool TNavoProbDamageZone::DeleteTank(const TNavoTank* Tank) {
  const auto it = std::find(FTanks.begin(), FTanks.end(), Tank);
  if (it == FTanks.end()) return false;
  const auto i = it - FTanks.begin();
  FTanks.erase(it);
  FBFactors.erase(FBFactors.begin() + i);
  FHFactors.erase(FHFactors.begin() + i);  // the zone top stays last
  return true;
}

void TNavoProbDamageZone::ExtractBValues(TFloatArray& Values, double HalfBreadth, const TCounts& Counts) const {
  Values.clear();
  for (size_t i = 0; i < FTanks.size(); ++i)
    if (!Counts || Counts(FTanks[i])) Values.push_back(FBFactors[i]);
  if (Values.size() < 2) {
    Values.push_back(0.0f);
    Values.push_back(static_cast<float>(HalfBreadth));
  }
  int32_t n = static_cast<int32_t>(Values.size());
  SortValues(Values, n, true);
  Values.resize(static_cast<size_t>(n));
  while (!Values.empty() && std::fabs(Values.front()) < 1e-6f) Values.erase(Values.begin());
}

void TNavoProbDamageZone::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version,
                                     const std::vector<TNavoTank*>& Tanks) const {
  const bool compact = Version >= fv351;
  Destination.Add(static_cast<int32_t>(DamageSide));
  Destination.Add(X1);
  Destination.Add(X2);
  const auto n = static_cast<int32_t>(FTanks.size());
  if (compact)
    Destination.Add(static_cast<uint16_t>(n));
  else
    Destination.Add(n);
  for (size_t i = 0; i < FTanks.size(); ++i) {
    const auto it = std::find(Tanks.begin(), Tanks.end(), FTanks[i]);
    const auto number = it == Tanks.end() ? -1 : static_cast<int32_t>(it - Tanks.begin());
    if (compact)
      Destination.Add(static_cast<uint16_t>(number));
    else
      Destination.Add(number);
    Destination.Add(FBFactors[i]);
    Destination.Add(FHFactors[i]);
  }
  if (n > 0) Destination.Add(HMax());
}

void TNavoProbDamageZone::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version,
                                     const std::vector<TNavoTank*>& Tanks, std::vector<std::string>& Warnings) {
  Clear();
  const bool compact = Version >= fv351;
  int32_t side = 0;
  Source.Load(side);
  if (side < hhAuto || side > hhStarboard) {
    Warnings.push_back(GetUserString(2500));
    side = hhPort;
  }
  DamageSide = static_cast<TNavoHydrostaticsHeel>(side);
  Source.Load(X1);
  Source.Load(X2);
  // Limits beyond any ship count as no numbers: they would make probabilities of
  // any size.
  if (!InModelSpace(X1) || !InModelSpace(X2) || X2 < X1) {
    Warnings.push_back(GetUserString(2501));
    if (!InModelSpace(X1)) X1 = 0.0f;
    if (!InModelSpace(X2) || X2 < X1) X2 = X1;
  }
  int32_t n = 0;
  const int32_t entry = compact ? 10 : 12;
  if (compact) {
    uint16_t count = 0;
    Source.Load(count);
    n = count;
    if (static_cast<int64_t>(n) * entry > Source.BytesLeft()) throw TNavoModelReadError(GetUserString(2640));
  } else {
    n = LoadCount(Source, entry);
  }
  bool dropped = false, beyond = false;
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t number = -1;
    if (compact) {
      int16_t raw = 0;
      Source.Load(&raw, 2);
      number = raw;
    } else {
      Source.Load(number);
    }
    float b = 0.0f, h = 0.0f;
    Source.Load(b);
    Source.Load(h);
    if (number < 0 || number >= static_cast<int32_t>(Tanks.size())) {
      dropped = true;
      continue;
    }
    // A b- or h-value is a distance within the ship; any other gives factors of any size.
    if (!InModelSpace(b) || !InModelSpace(h)) {
      beyond = true;
      continue;
    }
    FTanks.push_back(Tanks[static_cast<size_t>(number)]);
    FBFactors.push_back(b);
    FHFactors.push_back(h);
  }
  float top = 0.0f;
  if (n > 0) Source.Load(top);
  if (!InModelSpace(top)) {
    beyond = true;
    top = 0.0f;
  }
  if (!FTanks.empty() || n > 0) FHFactors.push_back(top);
  if (dropped) Warnings.push_back(GetUserString(2502));
  if (beyond) Warnings.push_back(GetUserString(2503));
}

}  // namespace navo
