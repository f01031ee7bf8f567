/*
 * Measures the righting-lever curve for the stability criteria, partly on the spline and partly on
 * the table of computed heels. Routines on the spline work in curve parameters from 0 to 1, so a
 * caller with heel angles first converts them through GZCurveRange or AngleToParameter. Maxima,
 * peaks and areas then come from evenly spaced parameters, with heeling arms subtracted as a power
 * of the cosine. The vanishing angle, the equilibrium and the waterline planes are interpolated
 * linearly between table entries. MirrorGZCurve is the exception that changes its input, by adding
 * points to the spline.
 */
#include "stability/gz_curve.h"

#include <algorithm>
#include <cmath>

#include "geometry/interpolation.h"
#include "geometry/intersections.h"
#include "graph/graph_series.h"
#include "stability/stability_hydrostatics.h"

namespace navo {

namespace {


// A power of 0 gives a constant arm at every heel, as SignedPower returns 1. An arm of 0.2 with
// power 1 is 0.1 at 60°.
double ArmAt(float Angle, float Arm, float Power) {
  return Arm * SignedPower(std::cos(Angle * kRadiansPerDegree), Power);
}

float SampleParameter(float T0, float T1, int32_t I, int32_t N) {
  // Each parameter is computed from the ends in double precision, so rounding does not add up over
  // the steps.
  return static_cast<float>(T0 + (static_cast<double>(T1) - T0) * I / N);
}

// The plane a fraction F of the way from A to B, coefficient by coefficient.
T3DPlane BlendPlanes(const T3DPlane& A, const T3DPlane& B, float F) {
  return MakePlane(A.a + F * (B.a - A.a), A.b + F * (B.b - A.b), A.c + F * (B.c - A.c), A.d + F * (B.d - A.d));
}

}  // namespace

double SignedPower(double Base, double Exponent) {
  if (std::fabs(Base) < 1e-15) Base = 0.0;
  if (std::fabs(Exponent) < 1e-15) Exponent = 0.0;
  // The exponent is tested before the base, which makes 0^0 equal 1. A zero base with a negative
  // exponent gives 0 instead of a division by zero.
  if (Exponent == 0.0) return 1.0;
  if (Base == 0.0) return 0.0;
  const double magnitude = std::fabs(Base);
  // The logarithm exists only for positive numbers, so the power is taken of the magnitude and the
  // sign is put back afterwards.
  double result = Exponent < 0.0 ? 1.0 / std::exp(-Exponent * std::log(magnitude))
                                 : std::exp(Exponent * std::log(magnitude));
  // Half of an even integer is whole. For (-2)^3 the half is 1.5, so the result turns to -8.
  const double half = Exponent / 2.0;
  if (Base < 0.0 && half != std::trunc(half)) result = -result;
  return result;
}

bool AngleToParameter(TNavoSpline& Spline, float& T, float Angle) {
  T = 0.0f;
  TNavoIntersectionData crossings;
  // The plane x - Angle = 0 meets the curve where its heel equals Angle. T is already 0 here,
  // which is what a failed search leaves.
  if (!Spline.IntersectPlane(MakePlane(1.0f, 0.0f, 0.0f, -Angle), crossings) ||
      crossings.NumberOfIntersections < 1)
    return false;
  T = crossings.Parameters[static_cast<size_t>(crossings.NumberOfIntersections - 1)];
  return true;
}

void MirrorGZCurve(TNavoCriteriaInput& Inputdata, float Angle) {
  if (Inputdata.GZCurve == nullptr) return;
  TNavoSpline& spline = *Inputdata.GZCurve;
  // The lever at upright is the centre of the mirroring; it stays 0 when the table has no entry at
  // zero heel.
  float gz0 = 0.0f;
  for (const TNavoCriteriaRecord& r : Inputdata.Data)
    if (std::fabs(r.Angle) < 0.0001f) {
      gz0 = r.GZ;
      break;
    }
  // The index counts from 1 and starts at the second point, as the first is the one mirrored
  // about.
  int32_t i = 2;
  while (i <= spline.NumberOfPoints()) {
    T3DCoordinate p = spline.Points(i - 1);
    p.X = -std::fabs(p.X);
    p.Y = 2.0f * gz0 - p.Y;
    const T3DCoordinate first = spline.Points(0);
    // With levers 0.1 at 0° and 0.3 at 10°, the mirrored point is -0.1 at -10°. The first point is
    // then no longer positive, so with Angle 0 nothing more is added.
    if ((first.X > p.X && first.Y > 0.0f) || (first.X > Angle && std::fabs(Angle) > 0.00001f)) {
      spline.InsertPoint(0, p);
      // The insertion at the front moves all points up by one, so the next original point is two
      // further on.
      i += 2;
    } else {
      i += 1;
    }
  }
}

// On failure GZ holds the lever of the last sample, not a peak, so callers must look at the result
// first.
bool FindFirstGZPeak(TNavoSpline& Spline, float& GZ, float& Angle, float T0, float T1) {
  Angle = 0.0f;
  GZ = 0.0f;
  T3DCoordinate previous = Spline.Value(T0);
  T3DCoordinate highest = previous;
  GZ = previous.Y;
  for (int32_t i = 1; i <= kGZSamples; ++i) {
    const T3DCoordinate p = Spline.Value(SampleParameter(T0, T1, i, kGZSamples));
    GZ = p.Y;
    // The drop is measured between neighbouring samples. On a flat top it shows some samples late,
    // and a curve that falls by less than this at each step yields no peak.
    if (previous.X > 0.0f && previous.Y > 0.0f && previous.Y - 0.0001f > p.Y) {
      // The drop shows only once the curve has passed its top; the top is the highest
      // sample before it.
      Angle = highest.X;
      GZ = highest.Y;
      return true;
    }
    if (p.Y > highest.Y) highest = p;
    previous = p;
  }
  return false;
}

float CalculateVanishingAngle(const TNavoCriteriaInput& Inputdata) {
  const auto& data = Inputdata.Data;
  if (Inputdata.NoAngles <= 1 || data.size() <= 1) return 0.0f;
  // A ship whose righting lever is never positive has no range of stability at all.
  if (std::none_of(data.begin(), data.end(), [](const TNavoCriteriaRecord& r) { return r.GZ > 0.0f; }))
    return 0.0f;
  // The last angle stands if no fall is found, and the smallest crossing replaces it otherwise.
  float result = data.back().Angle;
  for (size_t i = 1; i < data.size(); ++i) {
    const TNavoCriteriaRecord& prev = data[i - 1];
    const TNavoCriteriaRecord& cur = data[i];
    // However small the last positive lever, the curve falls through zero after it.
    if (!(prev.GZ > 0.0f && cur.GZ <= 0.0f)) continue;
    // The lever is the abscissa here and the angle the value: 0.1 at 50° and -0.1 at 60° give 55°.
    // The test before it ensures that the two levers differ. Falls at negative heel are passed
    // over.
    const float x = LinearInterpolation(0.0f, prev.GZ, prev.Angle, cur.GZ, cur.Angle, false);
    if (x >= 0.0f && x < result) result = x;
  }
  return result;
}

void MaxResidualLever(TNavoSpline& Spline, float& Max, float& Angle, float T0, float T1, float Arm, float Power) {
  auto residual = [&](float t, float& angle) {
    const T3DCoordinate p = Spline.Value(t);
    angle = p.X;
    return static_cast<float>(p.Y - ArmAt(p.X, Arm, Power));
  };
  int32_t best = 0;
  for (int32_t i = 0; i <= kGZSamples; ++i) {
    float angle = 0.0f;
    const float r = residual(SampleParameter(T0, T1, i, kGZSamples), angle);
    // The first sample sets Max whatever the caller passed in, and the strict comparison keeps the
    // first of equal levers.
    if (i == 0 || r > Max) {
      Max = r;
      Angle = angle;
      best = i;
    }
  }
  // A maximum at either end has no sample on both sides to narrow between. This also ends the case
  // where T0 equals T1.
  if (best == 0 || best == kGZSamples) return;
  // A top between samples: narrow the two steps around the best sample by golden
  // sections, so the angle of the maximum does not depend on the sample spacing.
  float a = SampleParameter(T0, T1, best - 1, kGZSamples);
  float b = SampleParameter(T0, T1, best + 1, kGZSamples);
  constexpr float kGolden = 0.618034f;
  // Each pass keeps 0.618 of the interval. Over the whole curve it starts at 2/1500, about 0.0013,
  // and falls below 1e-7 after some 20 passes; the limit of 30 ends the loop in any case.
  for (int32_t k = 0; k < 30 && b - a > 1e-7f; ++k) {
    const float c = b - kGolden * (b - a);
    const float d = a + kGolden * (b - a);
    float ac = 0.0f, ad = 0.0f;
    if (residual(c, ac) >= residual(d, ad))
      b = d;
    else
      a = c;
  }
  float angle = 0.0f;
  const float r = residual((a + b) / 2.0f, angle);
  // The narrowed point is taken only if it is higher, so the result is never below the best
  // sample.
  if (r > Max) {
    Max = r;
    Angle = angle;
  }
}

void FindMaxGZ(TNavoSpline& Spline, float& Max, float& Angle, float T0, float T1) {
  // An arm of 0 takes nothing off, so the residual lever is GZ itself.
  MaxResidualLever(Spline, Max, Angle, T0, T1, 0.0f, 0.0f);
}

bool MaxAtRisingEnd(TNavoSpline& Spline, float Angle) {
  if (Spline.NumberOfPoints() < 2) return false;
  const T3DCoordinate end = Spline.Value(1.0L), before = Spline.Value(0.999L);
  // An angle within 0.001° of the last heel counts as the end, and the rise is judged over the
  // last thousandth of the parameter.
  return !(Angle < end.X - 0.001f) && end.Y > before.Y;
}

bool HeelingArmIntersections(TNavoSpline& Spline, int32_t& Count, TNavo2DCoordinateArray& Points, float T0,
                             float T1, float ArmA, float PowerA, float ArmB, float PowerB) {
  Count = 0;
  Points.clear();
  if (Spline.NumberOfPoints() < 2) return false;
  auto arm = [&](float angle) { return static_cast<float>(ArmAt(angle, ArmA, PowerA) + ArmAt(angle, ArmB, PowerB)); };
  T3DCoordinate p0 = Spline.Value(0.0L);
  float a0 = arm(p0.X);
  // A sample that lies exactly on the arm between samples on opposite sides is a
  // crossing too; the segment test sees only crossings strictly inside.
  float sideBefore = p0.Y - a0;
  bool onArm = false;
  T2DCoordinate onArmPoint;
  for (int32_t i = 1; i <= kCrossingSamples; ++i) {
    const T3DCoordinate p = Spline.Value(SampleParameter(T0, T1, i, kCrossingSamples));
    const float a = arm(p.X);
    const float side = p.Y - a;
    T2DCoordinate crossing;
    // Curve and arm are both treated as straight between two neighbouring heels, so the crossing
    // is as exact as the sample spacing allows.
    if (SegmentsIntersectXY(p0.X, p0.Y, p.X, p.Y, p0.X, a0, p.X, a, crossing)) {
      Points.push_back(crossing);
    } else if (onArm && side != 0.0f && (side > 0.0f) != (sideBefore > 0.0f)) {
      Points.push_back(onArmPoint);
    }
    // Sides of -0.1, 0, 0.1 give one crossing at the middle sample; -0.1, 0, -0.1 is a touch and
    // gives none. Through a run of zeros the first point and the side before the run are kept. A
    // start on the arm has no side before it and is not counted.
    if (side == 0.0f) {
      if (!onArm) onArmPoint = T2DCoordinate{p.X, p.Y};
      onArm = sideBefore != 0.0f || onArm;
    } else {
      onArm = false;
      sideBefore = side;
    }
    p0 = p;
    a0 = a;
  }
  Count = static_cast<int32_t>(Points.size());
  return Count > 0;
}

bool FindEquilibriumWaterline(const TNavoCriteriaInput& Inputdata, float& Heel, float& Draft, T3DPlane& Plane,
                              float& Trim) {
  Heel = 0.0f;
  Draft = 0.0f;
  Trim = 0.0f;
  if (Inputdata.NoAngles <= 1 || Inputdata.Data.size() <= 1 || Inputdata.Hydrostatics == nullptr) return false;
  // Works on a copy, because mirrored entries are put in front and the input must stay as it is.
  std::vector<TNavoCriteriaRecord> table = Inputdata.Data;
  float gz0 = 0.0f;
  for (const TNavoCriteriaRecord& r : table)
    if (std::fabs(r.Angle) < 0.0001f) {
      gz0 = r.GZ;
      break;
    }
  if (table.front().GZ > 0.0f) {
    size_t j = 2;
    while (j <= table.size()) {
      // Taken by value, since the insertion below may move the table's storage.
      TNavoCriteriaRecord r = table[j - 1];
      r.Angle = -std::fabs(r.Angle);
      r.GZ = 2.0f * gz0 - r.GZ;
      // The entry heeled the other way floats at the mirror image of its waterline.
      r.Plane.b = -r.Plane.b;
      if (r.Angle < table.front().Angle && table.front().GZ > 0.0f) {
        table.insert(table.begin(), r);
        // As in MirrorGZCurve, the insertion shifts the entries, so two steps lead to the next
        // original one.
        j += 2;
      } else {
        j += 1;
      }
    }
  }
  bool found = false;
  for (size_t i = 1; i < table.size(); ++i) {
    const TNavoCriteriaRecord& prev = table[i - 1];
    const TNavoCriteriaRecord& cur = table[i];
    if (!(prev.GZ <= 0.0f && cur.GZ >= 0.0f)) continue;
    // Levers of -0.1 and 0.3 give a fraction of 0.25. The difference is zero only when both levers
    // are, and the middle is then taken.
    const float f = cur.GZ - prev.GZ == 0.0f ? 0.5f : (0.0f - prev.GZ) / (cur.GZ - prev.GZ);
    Plane = BlendPlanes(prev.Plane, cur.Plane, f);
    // The loop goes on after a hit, so a later rise overwrites the plane and the drafts of an
    // earlier one.
    Inputdata.Hydrostatics->WaterlinePlaneToDrafts(Plane, Heel, Draft, Trim);
    found = true;
  }
  return found;
}

namespace {
// Expects entries in ascending angle and uses the first pair that encloses the angle.
bool PlaneBetween(const std::vector<TNavoCriteriaRecord>& Data, T3DPlane& Plane, float Angle) {
  for (size_t i = 1; i < Data.size(); ++i) {
    const TNavoCriteriaRecord& prev = Data[i - 1];
    const TNavoCriteriaRecord& cur = Data[i];
    if (!(prev.Angle <= Angle && Angle <= cur.Angle)) continue;
    // Two entries at practically the same heel would divide by zero, so their planes are averaged.
    const float f = std::fabs(cur.Angle - prev.Angle) <= 0.00001f ? 0.5f : (Angle - prev.Angle) / (cur.Angle - prev.Angle);
    Plane = BlendPlanes(prev.Plane, cur.Plane, f);
    return true;
  }
  return false;
}
}  // namespace

bool WaterlinePlaneAtAngle(const TNavoCriteriaInput& Inputdata, T3DPlane& Plane, float Angle) {
  if (PlaneBetween(Inputdata.Data, Plane, Angle)) return true;
  // The mirror image is a fallback: a table with its own entries at that negative heel has already
  // answered.
  if (Angle < 0.0f && PlaneBetween(Inputdata.Data, Plane, -Angle)) {
    Plane.b = -Plane.b;
    return true;
  }
  return false;
}

float IntegrateHeelingArm(float Power, float Arm, float From, float To) {
  // The step is signed, so a To below From gives the area with its sign reversed.
  const double step = (static_cast<double>(To) - From) / kHeelingArmSteps;
  double area = 0.0;
  double previous = ArmAt(From, Arm, Power);
  for (int32_t i = 1; i <= kHeelingArmSteps; ++i) {
    const double current = ArmAt(static_cast<float>(From + step * i), Arm, Power);
    // Trapezoids over degrees, scaled to radians: a constant arm of 0.1 from 0° to 30° gives 0.1 ×
    // 0.5236 = 0.0524.
    area += 0.5 * (previous + current) * step * kRadiansPerDegree;
    previous = current;
  }
  return static_cast<float>(area);
}

float IntegrateGZCurve(TNavoSpline& Spline, float T0, float T1) {
  if (T1 < T0) return 0.0f;
  double area = 0.0;
  T3DCoordinate previous = Spline.Value(T0);
  for (int32_t i = 1; i <= kGZSamples; ++i) {
    const T3DCoordinate p = Spline.Value(SampleParameter(T0, T1, i, kGZSamples));
    // Equal parameter steps are not equal heel steps, so each trapezoid uses its own difference in
    // heel. Stretches below the axis count as negative.
    area += 0.5 * (static_cast<double>(previous.Y) + p.Y) * (static_cast<double>(p.X) - previous.X) * kRadiansPerDegree;
    previous = p;
  }
  return static_cast<float>(area);
}

// On a curve from 0° to 60°, a range of -10 to 30 starts at parameter 0 and ends at that of 30°.
// T1 may already be set when the result is false, so the result must be checked before either is
// used.
bool GZCurveRange(TNavoSpline& Spline, float From, float To, float& T0, float& T1) {
  T0 = 0.0f;
  T1 = 0.0f;
  if (Spline.NumberOfPoints() < 2 || !(From < To)) return false;
  const float first = Spline.Points(0).X;
  const float last = Spline.Points(Spline.NumberOfPoints() - 1).X;
  if (From >= last) return false;
  if (From > first && !AngleToParameter(Spline, T0, From)) return false;
  T1 = 1.0f;
  // A failed lookup of To leaves T1 at 0, so it is set back to the end of the curve.
  if (To < last && !AngleToParameter(Spline, T1, To)) T1 = 1.0f;
  if (To <= first) return false;
  return T1 > T0;
}

void AddHeelingArmSeries(TNavoGraphSeries& Series, float Power, float Arm, float From, float To) {
  for (int32_t i = 0; i <= kCrossingSamples; ++i) {
    // The arm is a function of the angle, so its points are spaced evenly in heel, unlike those of
    // the curve below.
    const auto angle = static_cast<float>(From + (static_cast<double>(To) - From) * i / kCrossingSamples);
    Series.Add(angle, static_cast<float>(ArmAt(angle, Arm, Power)));
  }
}

void AddGZCurveSeries(TNavoSpline& Spline, TNavoGraphSeries& Series, float T0, float T1) {
  for (int32_t i = 0; i <= kCrossingSamples; ++i) {
    const T3DCoordinate p = Spline.Value(SampleParameter(T0, T1, i, kCrossingSamples));
    Series.Add(p.X, p.Y);
  }
}

}  // namespace navo
