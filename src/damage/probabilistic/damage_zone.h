// One longitudinal damage zone of one side: its tanks with, per tank, the distance of
// the tank's inner boundary from the shell (b) and the height of its lowest point (h),
// and the highest point met over its tanks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "damage/probabilistic/prob_types.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "foundation/value_rules.h"
#include "platform/value_types.h"

namespace navo {

class TNavoTank;

// A zone's limits are places along the ship, its b values breadths from the shell (never
// below 0) and its h values heights within the model space.
inline constexpr TNavoValueRule kZoneLimitRule = LengthRule(7315 /* damage zone limit */);
inline constexpr TNavoValueRule kZoneBreadthRule = LengthFromZeroRule(7316 /* damage zone breadth */);
inline constexpr TNavoValueRule kZoneHeightRule = LengthRule(7317 /* damage zone height */);

class TNavoProbDamageZone {
 public:
  void Clear();
  int32_t NumberOfTanks() const { return static_cast<int32_t>(FTanks.size()); }
  TNavoTank* GetTank(int32_t Index) const;
  float BValue(int32_t Index) const;
  float HValue(int32_t Index) const;
  // The highest point of the zone's tanks (the trailing h entry); 0 without tanks.
  float HMax() const { return FHFactors.empty() ? 0.0f : FHFactors.back(); }

  // Empties the tanks and their values; limits and side stay.
  void ClearTanks();
  // Appends a tank with its values and raises the zone top to HMax when higher.
  void AddTank(TNavoTank* Tank, float B, float H, float TankHMax);
  // Removes the tank with its values; true when it was in the zone.
  bool DeleteTank(const TNavoTank* Tank);
  // The zone's distinct transverse limits, 0 and HalfBreadth added when fewer than two
  // tanks count, sorted and without leading zeros.
  using TCounts = std::function<bool(const TNavoTank*)>;
  void ExtractBValues(TFloatArray& Values, double HalfBreadth, const TCounts& Counts) const;

  // Tanks by their position in the model's tank list Tanks.
  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version, const std::vector<TNavoTank*>& Tanks) const;
  // Reads the record; a tank number outside Tanks drops the tank with its b and h,
  // with a warning.
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version, const std::vector<TNavoTank*>& Tanks,
                  std::vector<std::string>& Warnings);
  // The record's fields: the limits are places along the ship, each tank's b a breadth
  // from the shell and its h, like the zone top, a height.
  void Transfer(TNavoFieldTransfer& t, const std::vector<TNavoTank*>& Tanks, std::vector<std::string>& Warnings);

  // The b entries (one per tank) and the h entries (one per tank, then the zone top).
  // Refuses (TNavoRefusedValueError, nothing changed) a number outside its rule.
  const TFloatArray& BFactors() const { return FBFactors; }
  const TFloatArray& HFactors() const { return FHFactors; }
  void SetFactors(TFloatArray B, TFloatArray H);
  // Both limits within kZoneLimitRule, else refused as above.
  void SetLimits(float Aft, float Forward);

  float X1 = 0.0f, X2 = 0.0f;
  TNavoHydrostaticsHeel DamageSide = hhAuto;

 private:
  std::vector<TNavoTank*> FTanks;
  TFloatArray FBFactors;
  TFloatArray FHFactors;  // one per tank, then the zone top
};

}  // namespace navo
