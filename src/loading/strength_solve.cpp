/*
 * Turns a list of weight records and a buoyancy function into shear force and bending moment along
 * the ship. Records are collected first through AddWeight; IntegrateLongitudinalStrength then cuts
 * the length into segments at their ends, sums weight and buoyancy per segment as linear loads,
 * integrates the difference twice and reads the curves out at the requested positions. The
 * calculation runs in double, while the results go into the float fields of the strength data.
 * Doubts about a record are gathered as flags on the record itself along the way and turned into
 * text near the end.
 */
#include "loading/strength_solve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/formatting.h"
#include "geometry/sorting.h"
#include "geometry/value_ranges.h"
#include "loading/solver/report_text.h"
#include "model/strength_envelope.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace strength_detail {

// A span shorter than this is a point: its weight goes over X ± kPointHalfSpan.
constexpr double kPointHalfSpan = 0.0001;
// How far a record's end may lie from the position it is matched to.
constexpr double kBoundaryMatch = 0.0001;

// The load per unit length along one record's span: linear from AftLoad to FrontLoad.
struct TLoadLine {
  double Aft = 0.0, Front = 0.0, AftLoad = 0.0, FrontLoad = 0.0;
  // Gives AftLoad for a span of no length instead of dividing by zero. X is not held to the span,
  // so callers ask within it.
  double At(double X) const {
    const double a = Front - Aft;
    return a > 0.0 ? AftLoad + (FrontLoad - AftLoad) * (X - Aft) / a : AftLoad;
  }
};

// Makes every span a proper one (a point becomes X ± kPointHalfSpan, flagged) so that
// its ends can be positions.
void MakeSpans(std::vector<TNavoWeightRecord>& Weights) {
  for (TNavoWeightRecord& r : Weights) {
    // Tanks keep their span because PositionsOf and the summing loop skip them as well.
    if (r.WeightType == wtTank || std::fabs(static_cast<double>(r.Front) - r.Aft) >= 0.000001) continue;
    const double x = r.Coordinate.X;
    // The new span is centred on the centre of gravity, not on the typed ends, so the weight keeps
    // its lever. With both ends at 10 and the centre at 12, the record is flagged as outside and
    // spread over 11.9999 to 12.0001.
    const bool outside = x < static_cast<double>(r.Aft) - 0.00001 || x > static_cast<double>(r.Front) + 0.00001;
    r.Errors.Include(outside ? beCogOutsideBoundaries : beBoundariesCoincide);
    r.Aft = static_cast<float>(x - kPointHalfSpan);
    r.Front = static_cast<float>(x + kPointHalfSpan);
  }
}

// The trapezium of a record over its span; flags a centre it cannot reach.
TLoadLine SpreadOf(TNavoWeightRecord& R) {
  TLoadLine line{R.Aft, R.Front, 0.0, 0.0};
  const double a = line.Front - line.Aft;
  const double w = R.Weight;
  const double x = R.Coordinate.X;
  // A point load keeps no lever to an attach point: it is spread evenly.
  const bool point = R.Errors.Contains(beBoundariesCoincide) || R.Errors.Contains(beCogOutsideBoundaries);
  // A crane load is an even load plus a part that adds no weight but a moment of w × (x - attach
  // point). With w = 10, a = 2 and a lever arm of 1, lever is 15 and the ends are -10 and 20:
  // still 10 in total, with a negative load at one end.
  if (R.WeightType == wtCraneLoad) {
    const double lever = point ? 0.0 : 6.0 * w * (x - R.CraneAttachpoint) / (a * a);
    line.AftLoad = w / a - lever;
    line.FrontLoad = w / a + lever;
    return line;
  }
  // A trapezium without negative load can have its centre between one third and two thirds of its
  // span; e runs from 0 to 1 over that stretch. With w = 12 over 0 to 6, a centre at 3 gives e =
  // 0.5 and 2 at both ends; a centre at 2 gives e = 0, so 4 aft and 0 in front.
  const double e = ((x - line.Aft) - a / 3.0) / (2.0 * a / 3.0 - a / 3.0);
  line.AftLoad = 2.0 * w / a * (1.0 - e);
  line.FrontLoad = 2.0 * w / a * e;
  // Beyond the tolerance one end load is negative. The record is flagged, yet its line is still
  // used, so weight and centre stay right.
  if (e < -0.001 || e > 1.001) R.Errors.Include(beInvalidWeightDistribution);
  return line;
}

// The index of the position within kBoundaryMatch of X, or -1.
int PositionIndex(const std::vector<double>& Positions, double X) {
  // Positions must be ascending for the binary search. The nearest position in the window wins,
  // and the later one of two equally near.
  const auto it = std::lower_bound(Positions.begin(), Positions.end(), X - kBoundaryMatch);
  int best = -1;
  double bestDistance = kBoundaryMatch;
  for (auto p = it; p != Positions.end() && *p <= X + kBoundaryMatch; ++p) {
    const double d = std::fabs(*p - X);
    if (d <= bestDistance) {
      best = static_cast<int>(p - Positions.begin());
      bestDistance = d;
    }
  }
  return best;
}

// The division of the ship: both ends of the submerged extent, a point 0.001 inside each, the step
// multiples between them and the ends of the records. Because a record starts and stops at a
// position, its load is linear within each segment. Records may reach past SubMin or SubMax, and
// the positions then do too.
std::vector<double> PositionsOf(const TNavoStrengthInput& Input, const std::vector<TNavoWeightRecord>& Weights) {
  const double x0 = Input.SubMin, x1 = Input.SubMax;
  std::vector<double> values{x0 + 0.001, x1 - 0.001, x0, x1};
  const double step = CalculateStepSize(200, 400, static_cast<float>(x1 - x0));
  if (step > 0.0)
    for (double t = std::floor(x0 / step) + 1.0; t * step < x1; t += 1.0)
      if (t * step > x0) values.push_back(t * step);
  for (const TNavoWeightRecord& r : Weights) {
    if (r.WeightType == wtTank) continue;
    values.push_back(r.Aft);
    values.push_back(r.Front);
  }
  return SortedDistinct(std::move(values));
}

double Total(const TNavoBoundaryArray& Segments) {
  double sum = 0.0;
  for (const TNavoBoundary& s : Segments)
    sum += (static_cast<double>(s.WeightAft) + s.WeightFront) / 2.0 * (static_cast<double>(s.Front) - s.Aft);
  return sum;
}

// Shear force and moment at the positions from the net load, both closed to zero at the
// last position by a correction growing linearly from the first.
void IntegrateCurves(const std::vector<double>& X, const std::vector<double>& LoadAft,
                     const std::vector<double>& LoadFront, std::vector<double>& SF, std::vector<double>& M) {
  const size_t n = X.size();
  SF.assign(n, 0.0);
  M.assign(n, 0.0);
  for (size_t i = 0; i + 1 < n; ++i) {
    const double h = (X[i + 1] - X[i]) / 2.0;
    // Each segment has its own load at both ends, since the load may jump at a position where a
    // record begins or ends. The trapezium is exact for a linear load.
    SF[i + 1] = SF[i] + h * (LoadAft[i] + LoadFront[i]);
  }
  // The shear is quadratic over a segment of linear load: its exact integral is the
  // trapezium less h² times the load's rise over 12, so the moment does not hang on how
  // finely the ship is divided.
  const auto integrateMoment = [&] {
    for (size_t i = 0; i + 1 < n; ++i) {
      const double h = X[i + 1] - X[i];
      // For example, a load rising from 0 to 6 over h = 2 takes the shear from 0 to 6; the
      // trapezium gives 6, less 4 × 6 / 12 = 2, which is the exact 4.
      M[i + 1] = M[i] + h / 2.0 * (SF[i] + SF[i + 1]) - h * h * (LoadFront[i] - LoadAft[i]) / 12.0;
    }
  };
  integrateMoment();
  if (n <= 2) return;
  const double length = X[n - 1] - X[0];
  const double r = SF[n - 1];
  // A remainder of 6 over a length of 30 takes 2 off the shear at 10 from the first position and
  // the full 6 at the last.
  for (size_t j = 1; j < n; ++j) SF[j] -= r * (X[j] - X[0]) / length;
  // The moment has to be built again from the corrected shear before its own remainder is taken.
  // The h² term still holds, because the trapezium integrates the linear correction exactly.
  integrateMoment();
  const double q = M[n - 1];
  for (size_t j = 1; j < n; ++j) M[j] -= q * (X[j] - X[0]) / length;
}

// A segment of no width gives Y0, which avoids a division by zero.
double Interpolate(double X0, double Y0, double X1, double Y1, double X) {
  return X1 > X0 ? Y0 + (Y1 - Y0) * (X - X0) / (X1 - X0) : Y0;
}

// The three vectors run parallel: SF[i] and M[i] belong to X[i], and X is ascending.
struct TCurves {
  std::vector<double> X, SF, M;
};

TNavoReadoutData ReadOut(const TNavoLongitudinalStrengthData& Data, const TCurves& Curves, double X) {
  TNavoReadoutData r;
  r.Location = static_cast<float>(X);
  // WeightData, SacData and LoadData must have the same segments in the same order, as one index
  // serves all three. At a position shared by two segments the first one wins, so a jump in the
  // load shows its aft side.
  for (size_t i = 0; i < Data.WeightData.size(); ++i) {
    const TNavoBoundary& w = Data.WeightData[i];
    if (!(w.Aft <= X && X <= w.Front)) continue;
    const TNavoBoundary& b = Data.SacData[i];
    const TNavoBoundary& l = Data.LoadData[i];
    r.Weight = static_cast<float>(Interpolate(w.Aft, w.WeightAft, w.Front, w.WeightFront, X));
    r.Bonjean = static_cast<float>(Interpolate(b.Aft, b.WeightAft, b.Front, b.WeightFront, X));
    r.Load = static_cast<float>(Interpolate(l.Aft, l.WeightAft, l.Front, l.WeightFront, X));
    break;
  }
  const std::vector<double>& xs = Curves.X;
  // Outside the calculated positions the shear force and moment keep their defaults.
  if (xs.empty() || X < xs.front() || X > xs.back()) return r;
  size_t i = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), X) - xs.begin());
  // At the last position upper_bound finds nothing beyond X; stepping back makes the last segment
  // serve.
  if (i >= xs.size()) i = xs.size() - 1;
  const size_t k = i == 0 ? 0 : i - 1;
  r.ShearForce = static_cast<float>(Interpolate(xs[k], Curves.SF[k], xs[i], Curves.SF[i], X));
  r.Moment = static_cast<float>(Interpolate(xs[k], Curves.M[k], xs[i], Curves.M[i], X));
  return r;
}

// The output positions: the first position, the multiples of the step beyond it, the
// last position.
std::vector<double> OutputPositions(const std::vector<double>& X, double CalculationStep) {
  // A step that is not finite, or is below 0.01, becomes 0.01, so the loop below advances and
  // ends.
  const double s = std::max(std::isfinite(CalculationStep) ? CalculationStep : 0.0, 0.01);
  const double first = X.front(), last = X.back();
  std::vector<double> out{first};
  // trunc rounds towards zero, which for a negative first position lies beyond it, so the count
  // starts two steps earlier. With first = -3.2 and a step of 1 it starts at -5; -5 and -4 are
  // passed over and -3 is the first multiple kept.
  for (double t = std::trunc(first / s) - 2.0;; t += 1.0) {
    const double x = t * s;
    if (x >= last) break;
    if (x >= first && x - first > 0.001) out.push_back(x);
  }
  if (last - out.back() > 0.001) out.push_back(last);
  return out;
}

// Checks Value against the positive curve when it is positive and the negative one when
// it is negative; the ratio goes into Ratio and the largest into Check/Where.
void CheckAllowed(const std::vector<T2DCoordinate>& Positive, const std::vector<T2DCoordinate>& Negative,
                  float Location, float Value, float& Allowed, float& Ratio, float& Check, float& Where) {
  // Both outputs are cleared first, so a zero value or an allowed value near zero leaves a ratio
  // of 0 and never divides by it.
  Allowed = 0.0f;
  Ratio = 0.0f;
  if (Value == 0.0f) return;
  const std::vector<T2DCoordinate>& curve = Value > 0.0f ? Positive : Negative;
  Allowed = static_cast<float>(EnvelopeValueAt(curve, static_cast<int32_t>(curve.size()), Location));
  if (std::fabs(Allowed) <= 0.000001f) return;
  Ratio = std::fabs(Value / Allowed);
  // Check and Where carry over from call to call, which makes them the running maximum over the
  // points checked; of equal ratios the first stays.
  if (Ratio > Check) {
    Check = Ratio;
    Where = Location;
  }
}

// Works on rows already read out, so both lists must be filled before. Moment and shear are each
// checked only when both of their curves are present, since the sign of the value picks the curve.
void CheckEnvelopes(const TNavoStrengthAllowed& Allowed, TNavoLongitudinalStrengthData& Data) {
  const auto all = [&](const auto& Apply) {
    for (TNavoReadoutData& r : Data.Data) Apply(r);
    for (TNavoReadoutData& r : Data.ReadoutPoints) Apply(r);
  };
  if (!Allowed.Hogging.empty() && !Allowed.Sagging.empty())
    all([&](TNavoReadoutData& r) {
      CheckAllowed(Allowed.Hogging, Allowed.Sagging, r.Location, r.Moment, r.AllowedMom, r.Momentperc,
                   Data.MaxBMAllowedCheck, Data.MaxBMAllowedLocation);
    });
  if (!Allowed.ShearMin.empty() && !Allowed.ShearMax.empty())
    all([&](TNavoReadoutData& r) {
      CheckAllowed(Allowed.ShearMax, Allowed.ShearMin, r.Location, r.ShearForce, r.AllowedShear, r.ShearPerc,
                   Data.MaxSFAllowedCheck, Data.MaxSFAllowedLocation);
    });
}

// Searches the calculated positions rather than the output ones, so a peak between two output
// steps is not lost. The limits start from what Data already holds.
void FindExtremes(const TCurves& C, TNavoLongitudinalStrengthData& Data) {
  for (size_t i = 0; i < C.X.size(); ++i) {
    const auto sf = static_cast<float>(C.SF[i]), m = static_cast<float>(C.M[i]), x = static_cast<float>(C.X[i]);
    if (sf < Data.MinShearForce) Data.MinShearForce = sf, Data.MinShearLocation = x;
    if (sf > Data.MaxShearForce) Data.MaxShearForce = sf, Data.MaxShearLocation = x;
    if (m < Data.MinMoment) Data.MinMoment = m, Data.MinMomentLocation = x;
    if (m > Data.MaxMoment) Data.MaxMoment = m, Data.MaxMomentLocation = x;
  }
}

// Where the extent of a record's weight is typed.
std::string ExtentPlace(TNavoLongStrengthWeightType Type) {
  switch (Type) {
    case wtLightShip: return GetUserString(1211);
    case wtCraneLoad: return GetUserString(1212);
    default: return GetUserString(1213);
  }
}

// Returns one text with a numbered line per problem, or an empty one when nothing is flagged.
std::string FlaggedWeights(const std::vector<TNavoWeightRecord>& Weights) {
  const std::vector<std::string> problems = WeightRecordProblems(Weights);
  if (problems.empty()) return {};
  std::string text = GetUserString(1214);
  for (size_t i = 0; i < problems.size(); ++i) text += "\n" + FormatUserString(1210, {std::to_string(i + 1), problems[i]});
  return text;
}

}  // namespace strength_detail

std::string WeightRecordProblem(const TNavoWeightRecord& R) {
  using namespace strength_detail;
  std::vector<std::string> what;
  const std::string x = report_text::Number(R.Coordinate.X, 3);
  if (R.Errors.Contains(beBoundariesCoincide))
    what.push_back(FormatUserString(1215, {x, ExtentPlace(R.WeightType)}));
  if (R.Errors.Contains(beCogOutsideBoundaries))
    what.push_back(FormatUserString(1216, {x, ExtentPlace(R.WeightType)}));
  if (R.Errors.Contains(beBoundariesReversed))
    what.push_back(GetUserString(1217));
  if (R.Errors.Contains(beInvalidWeightDistribution))
    what.push_back(FormatUserString(1218, {x, report_text::Number(R.Aft, 3), report_text::Number(R.Front, 3),
                                           ExtentPlace(R.WeightType)}));
  std::string text = R.Name;
  // Each pass wraps the text so far, so several causes are chained behind the record's name in the
  // order tested above.
  for (size_t i = 0; i < what.size(); ++i) text = FormatUserString(i == 0 ? 1210 : 1219, {text, what[i]});
  return text;
}

// Heaviest first, with equal weights left in their list order. Compartment records are left out
// even when flagged. The pointers refer into Weights, which stays unchanged meanwhile.
std::vector<std::string> WeightRecordProblems(const std::vector<TNavoWeightRecord>& Weights) {
  std::vector<const TNavoWeightRecord*> flagged;
  for (const TNavoWeightRecord& r : Weights)
    if (!r.Errors.Empty() && r.WeightType != wtCompartment) flagged.push_back(&r);
  std::stable_sort(flagged.begin(), flagged.end(),
                   [](const TNavoWeightRecord* A, const TNavoWeightRecord* B) { return A->Weight > B->Weight; });
  std::vector<std::string> problems;
  for (const TNavoWeightRecord* r : flagged) problems.push_back(WeightRecordProblem(*r));
  return problems;
}

std::string TNavoStrengthProblems::Text() const {
  std::string text;
  for (const std::string& line : Lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void AddWeight(TNavoLongitudinalStrengthData& Data, const std::string& Name, TNavoLongStrengthWeightType WeightType,
               const T3DCoordinate& COG, float CraneAttachpoint, float Front, float Aft, float Weight) {
  // Written as a negation so that a weight that is not a number is dropped too; negative weights
  // are kept.
  if (!(std::fabs(Weight) > 0.0001f)) return;
  TNavoWeightRecord r;
  r.Name = Name;
  r.Weight = Weight;
  r.WeightType = WeightType;
  r.Coordinate = COG;
  r.CraneAttachpoint = CraneAttachpoint;
  r.Aft = Aft;
  r.Front = Front;
  if (r.Aft > r.Front) {
    std::swap(r.Aft, r.Front);
    r.Errors.Include(beBoundariesReversed);
  }
  // Widens the span until the centre lies within its middle third, which SpreadOf needs for a load
  // without negative ends. Crane loads are exempt because SpreadOf gives them their moment by a
  // lever instead.
  if (r.Front - r.Aft > 0.0001f && WeightType != wtCraneLoad) {
    const double x = COG.X;
    double aft = r.Aft, front = r.Front;
    // The end far from the centre stays and the near one moves. For 0 to 9 with the centre at 1,
    // aft becomes 9 - 8 × 1.5 = -3, and 1 is then one third along; with the centre at 8, front
    // becomes 12.
    if (aft + (front - aft) / 3.0 > x) aft = front - (front - x) / (2.0 / 3.0);
    if (aft + 2.0 / 3.0 * (front - aft) < x) front = aft + (x - aft) / (2.0 / 3.0);
    r.Aft = static_cast<float>(aft);
    r.Front = static_cast<float>(front);
  }
  Data.Weights.push_back(std::move(r));
}

TNavoStrengthProblems IntegrateLongitudinalStrength(const TNavoStrengthInput& Input,
                                                    TNavoLongitudinalStrengthData& Data) {
  using namespace strength_detail;
  TNavoStrengthProblems problems;
  const double x0 = Input.SubMin, x1 = Input.SubMax;
  // The extent must exceed 0.002 so that the two points 0.001 inside its ends stay apart and in
  // order. The negated comparison belongs to the same test. On failure Data is left untouched.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !(x1 - x0 > 0.002) || !Input.Buoyancy) {
    problems.Lines.push_back(GetUserString(2063));
    return problems;
  }
  // Must come before PositionsOf, which takes the spans' ends as positions. It changes the records
  // in Data itself.
  MakeSpans(Data.Weights);
  const std::vector<double> x = PositionsOf(Input, Data.Weights);
  const size_t segments = x.size() - 1;
  Data.WeightData.assign(segments, {});
  for (size_t i = 0; i < segments; ++i)
    Data.WeightData[i] = {static_cast<float>(x[i]), 0.0f, static_cast<float>(x[i + 1]), 0.0f};
  Data.SacData = Data.WeightData;

  // Buoyancy: none outside the submerged extent; an end station counts only for the
  // segment inside the hull.
  std::vector<double> bAft(segments, 0.0), bFront(segments, 0.0);
  for (size_t i = 0; i < segments; ++i) {
    if (x[i + 1] <= x0 || x[i] >= x1) continue;
    // Clamping means Buoyancy is never asked for a station outside the submerged extent.
    bAft[i] = Input.Buoyancy(std::clamp(x[i], x0, x1));
    bFront[i] = Input.Buoyancy(std::clamp(x[i + 1], x0, x1));
  }

  std::vector<double> wAft(segments, 0.0), wFront(segments, 0.0);
  for (TNavoWeightRecord& r : Data.Weights) {
    if (r.WeightType == wtTank) continue;
    const int first = PositionIndex(x, r.Aft), last = PositionIndex(x, r.Front);
    if (first < 0 || last < 0 || last <= first) {
      // A record whose ends match no pair of positions is reported and adds no weight, so the
      // buoyancy below is scaled to the weight that remains.
      problems.Lines.push_back(FormatUserString(2064, {r.Name}));
      continue;
    }
    // SpreadOf may flag the record, which is why the flagged weights are collected after this
    // loop.
    const TLoadLine line = SpreadOf(r);
    for (int s = first; s < last; ++s) {
      wAft[static_cast<size_t>(s)] += line.At(x[static_cast<size_t>(s)]);
      wFront[static_cast<size_t>(s)] += line.At(x[static_cast<size_t>(s) + 1]);
    }
  }

  const auto total = [&](const std::vector<double>& A, const std::vector<double>& F) {
    double sum = 0.0;
    for (size_t i = 0; i < segments; ++i) sum += (A[i] + F[i]) / 2.0 * (x[i + 1] - x[i]);
    return sum;
  };
  const double weight = total(wAft, wFront), buoyancy = total(bAft, bFront);
  // Buoyancy is scaled to the total weight, so the net load sums to about zero and the later
  // closing corrections stay small. A weight of 1000 against a buoyancy of 800 multiplies the
  // buoyancy by 1.25. With no buoyancy it is left as it is.
  if (buoyancy != 0.0 && std::isfinite(weight / buoyancy))
    for (size_t i = 0; i < segments; ++i) {
      bAft[i] *= weight / buoyancy;
      bFront[i] *= weight / buoyancy;
    }

  std::vector<double> lAft(segments), lFront(segments);
  Data.LoadData = Data.WeightData;
  for (size_t i = 0; i < segments; ++i) {
    lAft[i] = wAft[i] - bAft[i];
    lFront[i] = wFront[i] - bFront[i];
    Data.WeightData[i].WeightAft = static_cast<float>(wAft[i]);
    Data.WeightData[i].WeightFront = static_cast<float>(wFront[i]);
    Data.SacData[i].WeightAft = static_cast<float>(bAft[i]);
    Data.SacData[i].WeightFront = static_cast<float>(bFront[i]);
    Data.LoadData[i].WeightAft = static_cast<float>(lAft[i]);
    Data.LoadData[i].WeightFront = static_cast<float>(lFront[i]);
  }

  TCurves curves;
  curves.X = x;
  IntegrateCurves(x, lAft, lFront, curves.SF, curves.M);

  // ReadOut needs the three load arrays filled in above. The rows are appended, so a second run on
  // the same Data would add to those of the first.
  for (double at : OutputPositions(x, Input.CalculationStep)) Data.Data.push_back(ReadOut(Data, curves, at));
  const std::string flagged = FlaggedWeights(Data.Weights);
  if (!flagged.empty()) problems.Lines.push_back(flagged);
  for (float at : Input.ReadoutPoints) Data.ReadoutPoints.push_back(ReadOut(Data, curves, at));
  CheckEnvelopes(Input.Allowed, Data);
  FindExtremes(curves, Data);
  return problems;
}

}  // namespace navo
