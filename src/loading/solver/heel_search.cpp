/*
 * Finds where the righting lever crosses zero, working only on records of heel, trim and lever.
 * The curve's entries become records, mirrored to the other side if needed; a neighbouring pair
 * around zero is picked from them, and a bracket object narrows that pair. The caller alternates
 * Next, which proposes a heel and trim, with Take, which receives the lever balanced there. When
 * no pair exists, the same records yield the explanation.
 */
#include "loading/solver/heel_search.h"

#include <algorithm>
#include <cmath>

#include "geometry/interpolation.h"

namespace navo {

std::vector<TEqRec> HeelSearchRecords(const std::vector<TNavoLoadCaseData>& Entries) {
  std::vector<TEqRec> records;
  float gz0 = 0.0f;
  bool haveUpright = false;
  for (const TNavoLoadCaseData& e : Entries) {
    records.push_back({e.Draft, e.Trim, e.Angle, e.KNSinPhi, e.GZ});
    if (!haveUpright && std::fabs(e.Angle) < 0.0001f) {
      gz0 = e.GZ;
      haveUpright = true;
    }
  }
  // Entry 0 is taken as the start of the curve and not mirrored. With levers 0.05 at 0 degrees and
  // 0.12 at 10, the mirror at -10 gets 2 * 0.05 - 0.12 = -0.02; the front is then no longer
  // positive, the loop stops, and -10 and 0 bracket zero.
  for (size_t i = 1; i < Entries.size(); ++i) {
    if (!(records.front().GZ > 0.0f)) break;
    const TNavoLoadCaseData& e = Entries[i];
    records.insert(records.begin(), TEqRec{e.Draft, e.Trim, -e.Angle, e.KNSinPhi, 2.0f * gz0 - e.GZ});
  }
  return records;
}

namespace {

bool Brackets(const TEqRec& L, const TEqRec& U) {
  return (L.GZ <= 0.0f && 0.0f <= U.GZ) || (L.GZ >= 0.0f && 0.0f >= U.GZ);
}

// The last test rejects two levers that are both zero, which Brackets accepts: a flat pair does
// not rise.
bool RisesThroughZero(const TEqRec& L, const TEqRec& U) { return L.GZ <= 0.0f && 0.0f <= U.GZ && U.GZ > L.GZ; }

}  // namespace

int32_t FindHeelBracket(const std::vector<TEqRec>& Records, bool Loll) {
  const auto n = static_cast<int32_t>(Records.size());
  if (!Loll) {
    for (int32_t i = 0; i + 1 < n; ++i)
      if (Brackets(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(i) + 1])) return i;
    return -1;
  }
  // Mirrored records may stand in front, so the upright one is looked up by its angle; without one
  // the search starts at the front.
  int32_t upright = 0;
  for (int32_t i = 0; i < n; ++i)
    if (std::fabs(Records[static_cast<size_t>(i)].Angle) < 0.0001f) {
      upright = i;
      break;
    }
  for (int32_t start : {upright, 0})
    for (int32_t i = start; i + 1 < n; ++i)
      if (RisesThroughZero(Records[static_cast<size_t>(i)], Records[static_cast<size_t>(i) + 1])) return i;
  return -1;
}

// With -0.02 at 0 degrees and 0.06 at 8, the line crosses zero at 2 degrees; once the upper weight
// is halved to 0.5, it crosses at 3.2, nearer the end that stayed.
void TNavoHeelBracket::Next(float& Heel, float& Trim) const {
  const float lower = FLower.GZ * FLowerWeight, upper = FUpper.GZ * FUpperWeight;
  // Equal levers give a line that never crosses zero, and interpolating on it would divide by
  // zero.
  if (lower == upper) {
    Heel = FLower.Angle;
    Trim = FLower.Trim;
    return;
  }
  Heel = LinearInterpolation(0.0f, lower, FLower.Angle, upper, FUpper.Angle, false);
  Trim = LinearInterpolation(0.0f, lower, FLower.Trim, upper, FUpper.Trim, false);
}

bool TNavoHeelBracket::Take(const TEqRec& Trial) {
  // The direction must be read before an end is overwritten, as it decides which end the trial
  // replaces.
  const bool rising = FLower.GZ <= 0.0f && 0.0f <= FUpper.GZ;
  const bool upper = (Trial.GZ > 0.0f) == rising;
  (upper ? FUpper : FLower) = Trial;
  (upper ? FUpperWeight : FLowerWeight) = 1.0f;
  const int32_t kept = upper ? -1 : 1;
  // The weight halves again each further time the same end stays, to a quarter after the next; a
  // replaced end starts at 1 again.
  if (kept == FLastKept) (upper ? FLowerWeight : FUpperWeight) *= 0.5f;
  FLastKept = kept;
  if (!(std::fabs(Trial.GZ) < FLeverTolerance)) return false;
  const TEqRec& other = upper ? FLower : FUpper;
  if (std::fabs(FUpper.Angle - FLower.Angle) <= kHeelSearchHeel) return true;
  // Estimates how far the crossing lies from the trial. For 0.0004 at 5 degrees, an other end of
  // -0.0796 at 4 puts it 0.005 away, which is accepted; -0.0016 there puts it 0.2 away, so the
  // search goes on.
  const float span = other.GZ - Trial.GZ;
  return span != 0.0f && std::fabs(Trial.GZ * (other.Angle - Trial.Angle) / span) <= kHeelSearchHeel;
}

TNavoNoEquilibrium NoBracketCause(const std::vector<TEqRec>& Records, bool Loll) {
  TNavoNoEquilibrium cause;
  if (Records.size() < 2) {
    cause.Cause = TNavoNoEquilibriumCause::TooFewHeels;
    // A single record gives both ends of the range; with none they stay 0, and the levers keep
    // their defaults.
    if (!Records.empty()) cause.FromAngle = cause.ToAngle = Records.front().Angle;
    return cause;
  }
  cause.Cause = Loll ? TNavoNoEquilibriumCause::NoRise : TNavoNoEquilibriumCause::OneSign;
  cause.FromAngle = cause.ToAngle = Records.front().Angle;
  cause.MinGZ = cause.MaxGZ = Records.front().GZ;
  for (const TEqRec& r : Records) {
    cause.FromAngle = std::min(cause.FromAngle, r.Angle);
    cause.ToAngle = std::max(cause.ToAngle, r.Angle);
    cause.MinGZ = std::min(cause.MinGZ, r.GZ);
    cause.MaxGZ = std::max(cause.MaxGZ, r.GZ);
  }
  return cause;
}

// The hopper method named after the dredger guideline "Richtlijn 28": spoil up to a
// density of 1.4 behaves as a liquid, from 2.0 on as a solid, and between the two the
// lever moves linearly with the density. The factors are 1/0.6 and 0.5/0.6 over that
// 0.6 span: all the way to the solid lever where the liquid one is the larger, else half
// way, to their mean.
float DR28Lever(float GZL, float GZS, float Rho) {
  if (Rho <= 1.4f) return GZL;
  // Sizes are compared without sign, so levers to either side are treated alike. At density 1.7, a
  // liquid lever of 0.5 and a solid one of 0.3 give about 0.40; swapped, they give about 0.35.
  const bool liquidLarger = std::fabs(GZL) >= std::fabs(GZS);
  if (Rho >= 2.0f) return liquidLarger ? GZS : (GZL + GZS) * 0.5f;
  const float f = liquidLarger ? 1.667f : 0.833f;
  return GZL + (GZS - GZL) * f * (Rho - 1.4f);
}

}  // namespace navo
