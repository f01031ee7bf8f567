/*
 * Keeps the tanks of a damage zone in step with their b and h values and moves the whole record to
 * and from a file. Three arrays run parallel by tank position, and the h array carries one extra
 * last entry, the zone top, which AddTank and DeleteTank keep at the end. Saving and loading share
 * Transfer, so the order of its calls is the layout of the record. Loading clears the zone first,
 * then repairs or drops what cannot be used and reports it through warnings.
 */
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

// Every number is checked before either array is moved, so a refusal leaves both as they were. B
// needs one entry per tank and H one more for the zone top, because the other methods index them
// by tank position.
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

// The bound is the tank count, not the array's length, so the trailing zone top is never handed
// out as a tank's h.
float TNavoProbDamageZone::HValue(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FHFactors[static_cast<size_t>(Index)] : 0.0f;
}

void TNavoProbDamageZone::AddTank(TNavoTank* Tank, float B, float H, float TankHMax) {
  // The old top is read before it is popped, then goes back behind the new tank's h. With h
  // entries 2, 3 and top 9, a tank with h 1 and highest point 11 gives 2, 3, 1, 11. An empty zone
  // starts from 0, so the top is never below 0 after its first tank.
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
  // The position is taken before the erase invalidates the iterator; it then serves all three
  // arrays.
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
  // With HalfBreadth 10, a single tank at b 2 gives 2, 0, 10, which sorts to 0, 2, 10 and ends as
  // 2, 10 once the leading zero is gone. With no counting tank only 10 is left.
  if (Values.size() < 2) {
    Values.push_back(0.0f);
    Values.push_back(static_cast<float>(HalfBreadth));
  }
  int32_t n = static_cast<int32_t>(Values.size());
  SortValues(Values, n, true);
  Values.resize(static_cast<size_t>(n));
  while (!Values.empty() && std::fabs(Values.front()) < 1e-6f) Values.erase(Values.begin());
}

void TNavoProbDamageZone::Transfer(TNavoFieldTransfer& t, const std::vector<TNavoTank*>& Tanks,
                                   std::vector<std::string>& Warnings) {
  const bool compact = t.Holds(fv351);
  // A mirror in y puts the zone on the other side; its holder moves it to that side's list.
  t.Side(DamageSide, hhPort, hhStarboard, hhPort, [&](int32_t Side) {
    if (Side >= hhAuto && Side <= hhStarboard) return true;
    Warnings.push_back(GetUserString(2500));
    return false;
  });
  t.Bounds(X1, X2, 0, &kZoneLimitRule, &kZoneLimitRule);
  // Limits beyond any ship count as no numbers: they would make probabilities of any
  // size.
  if (t.Loading() && (!InModelSpace(X1) || !InModelSpace(X2) || X2 < X1)) {
    // X1 is repaired first, so X2 is then compared with the repaired value. Limits 20 and 12
    // become 20 and 20, a zone without length.
    Warnings.push_back(GetUserString(2501));
    if (!InModelSpace(X1)) X1 = 0.0f;
    if (!InModelSpace(X2) || X2 < X1) X2 = X1;
  }
  // The tanks, each by its position in Tanks, with its b (a breadth from the shell) and
  // h (a height), then the zone top.
  auto n = static_cast<int32_t>(FTanks.size());
  if (t.Loading()) {
    // The bytes of one tank: its number in 2 or 4 bytes, then b and h in 4 each. They bound the
    // count by what the buffer still holds, so a corrupt count is caught before the loop.
    const int32_t entry = compact ? 10 : 12;
    if (compact) {
      uint16_t count = 0;
      t.Field(count);
      n = count;
      if (static_cast<int64_t>(n) * entry > t.Buffer().BytesLeft()) throw TNavoModelReadError(GetUserString(2640));
    } else {
      n = LoadCount(t.Buffer(), entry);
    }
  } else if (compact) {
    t.As<uint16_t>(n, [](uint16_t Count) { return static_cast<int32_t>(Count); });
  } else {
    t.Field(n);
  }
  bool dropped = false, beyond = false;
  for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) {
    const bool stored = !t.Loading();
    int32_t number = -1;
    if (stored) {
      const auto it = std::find(Tanks.begin(), Tanks.end(), FTanks[static_cast<size_t>(i)]);
      // A tank missing from Tanks is stored as -1. In the compact form 65535 reads back as -1
      // through the signed cast, and loading then drops the entry.
      number = it == Tanks.end() ? -1 : static_cast<int32_t>(it - Tanks.begin());
    }
    if (compact)
      t.As<uint16_t>(number, [](uint16_t Stored) { return static_cast<int32_t>(static_cast<int16_t>(Stored)); });
    else
      t.Field(number);
    // Loading reads into locals, so an entry that is dropped still uses up its bytes and the next
    // one starts at the right place, while the three arrays grow only together.
    float readB = 0.0f, readH = 0.0f;
    float& b = stored ? FBFactors[static_cast<size_t>(i)] : readB;
    float& h = stored ? FHFactors[static_cast<size_t>(i)] : readH;
    t.Number(b, fkLengthY, kZoneBreadthRule);
    t.Number(h, fkPlaceZ, kZoneHeightRule);
    if (stored) continue;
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
  // A zone without tanks has no top in its record, in either direction.
  if (n == 0) return;
  if (!t.Loading()) {
    t.Number(FHFactors.back(), fkPlaceZ, kZoneHeightRule);
    return;
  }
  float top = 0.0f;
  t.Number(top, fkPlaceZ, kZoneHeightRule);
  if (!InModelSpace(top)) {
    beyond = true;
    top = 0.0f;
  }
  FHFactors.push_back(top);
  // One warning stands for the whole record, however many tanks were dropped.
  if (dropped) Warnings.push_back(GetUserString(2502));
  if (beyond) Warnings.push_back(GetUserString(2503));
}

void TNavoProbDamageZone::SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version,
                                     const std::vector<TNavoTank*>& Tanks) const {
  TNavoFieldTransfer t(Destination, trSave, Version);
  std::vector<std::string> none;
  // Transfer is not const because loading fills the zone through it. With trSave it passes by the
  // branches that repair limits or append tanks.
  const_cast<TNavoProbDamageZone*>(this)->Transfer(t, Tanks, none);
}

void TNavoProbDamageZone::LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version,
                                     const std::vector<TNavoTank*>& Tanks, std::vector<std::string>& Warnings) {
  // Transfer appends what it reads, so tanks left from before would stay in front of the loaded
  // ones.
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Version);
  Transfer(t, Tanks, Warnings);
}

}  // namespace navo
