// The cross curves of stability: KN sin(ø) of the hull floating freely, for a set of
// displacements, heeling angles and initial trims, and their report (a table or detailed
// tables, a graph and the displacement at which the first downflooding point goes under
// at each angle). Each displacement starts upright at its initial trim; the heeled
// equilibria of one displacement are independent and spread over threads through the
// stability-curve series, with the same numbers on any thread count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "platform/bitmap.h"

namespace navo {

class TNavoShip;

struct TCrossCurveRecord {
  bool BalanceFound = false;
  float Angle = 0, Displacement = 0, Draft = 0, Trim = 0, LCB = 0, TCB = 0, VCB = 0, KNSinPhi = 0;
  T3DPlane Plane{0, 0, 0, 0};  // the equilibrium's waterline; all zero when none was found
};

// The most displacements, angles and trims one calculation takes.
inline constexpr int32_t kMaxCrossCurveValues = 1000;

struct TNavoCrossCurvesRequest {
  std::vector<float> Displacements, Angles, Trims;  // as the lists hold them, checked
  int32_t HeelSide = 0;                             // 0 port, 1 starboard, -1 either
  bool ExtendedReport = false;
  unsigned Threads = 0;  // 0: every processor
};

// Sorted ascending, neighbours closer than 1e-5 thinned; empty becomes the single 0.
std::vector<float> CheckedCrossCurveValues(std::vector<float> Values);
// As above, then the negative angles dropped and 0 put first when missing.
std::vector<float> CheckedHeelingAngles(std::vector<float> Values);

// Why the request cannot run ("" when it can): a displacement that is not above 0 or not
// finite, an angle or trim that is not finite, too many values.
std::string CrossCurvesProblem(const TNavoCrossCurvesRequest& Request);
uint32_t CrossCurvesSteps(const TNavoCrossCurvesRequest& Request);

// Per initial trim: Records[a * displacements + d] for angle a and displacement d.
struct TNavoCrossCurvesTrim {
  float Trim = 0;
  std::vector<float> Angles;  // as calculated: 89.9 for 90 in waves
  std::vector<TCrossCurveRecord> Records;
};

// False when Step (told the equilibria done after each displacement) returns false.
bool CalculateCrossCurves(TNavoShip& Ship, const TNavoCrossCurvesRequest& Request,
                          std::vector<TNavoCrossCurvesTrim>& Result, const std::function<bool(uint32_t)>& Step = nullptr);

// The whole report; one graph picture per trim joins Images.
void WriteCrossCurvesReport(TNavoShip& Ship, const TNavoCrossCurvesRequest& Request,
                            const std::vector<TNavoCrossCurvesTrim>& Result, std::vector<std::string>& Lines,
                            std::vector<TBitmap>& Images);

}  // namespace navo
