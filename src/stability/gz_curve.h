// Measurements on the righting-lever (GZ) curve: peaks, zero and heeling-arm crossings,
// areas, the vanishing angle and the waterline at an angle. The curve is the
// interpolating spline through (heel in degrees, GZ, 0); every routine samples it in
// equal steps of the curve parameter, never of the angle, with fixed sample counts, so
// each costs a fixed number of evaluations.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "stability/criteria_input.h"

namespace navo {

class TNavoGraphSeries;

inline constexpr int32_t kGZSamples = 1500;        // peaks, maxima, areas
inline constexpr int32_t kCrossingSamples = 100;   // crossings and drawn curves
inline constexpr int32_t kHeelingArmSteps = 100;   // heeling-arm areas

// Base^Exponent keeping the sign of a negative base for every exponent but even
// integers: (−8)^(1/3) = −2, (−2)^2 = 4, 0^0 = 1. Magnitudes below 1e-15 count as 0.
double SignedPower(double Base, double Exponent);

// The curve parameter at a heel angle: the last crossing of the curve with the plane
// x = Angle. False, T = 0, when the curve does not reach the angle.
bool AngleToParameter(TNavoSpline& Spline, float& T, float Angle);

// Extends the input's curve to negative heel by point-mirroring it about its zero-heel
// point, while the curve's first point is above zero or lies above Angle (< 0).
void MirrorGZCurve(TNavoCriteriaInput& Inputdata, float Angle);

// The first peak of the curve between T0 and T1: the highest sample before the first
// drop of more than 0.0001 among samples at positive heel and positive GZ. False, Angle
// 0, when the curve never drops.
bool FindFirstGZPeak(TNavoSpline& Spline, float& GZ, float& Angle, float T0, float T1);

// The smallest angle from upright at which the table's GZ falls through zero, linear
// between table entries; the last angle when it never does; 0 for fewer than two entries
// and for a table that is never positive.
float CalculateVanishingAngle(const TNavoCriteriaInput& Inputdata);

// The largest GZ − Arm·cos^Power between T0 and T1 and its angle (first of equal maxima),
// the top narrowed between the samples around it.
void MaxResidualLever(TNavoSpline& Spline, float& Max, float& Angle, float T0, float T1, float Arm, float Power);
void FindMaxGZ(TNavoSpline& Spline, float& Max, float& Angle, float T0, float T1);
// Whether a largest lever found at Angle lies at the curve's last heel with the lever
// still rising there: the curve was not followed to its top, which lies further on.
bool MaxAtRisingEnd(TNavoSpline& Spline, float Angle);

// The crossings of the curve with the arm ArmA·cos^PowerA + ArmB·cos^PowerB, in the
// order of the curve parameter, each as (angle, lever). True when there is one.
bool HeelingArmIntersections(TNavoSpline& Spline, int32_t& Count, TNavo2DCoordinateArray& Points, float T0,
                             float T1, float ArmA, float PowerA, float ArmB, float PowerB);

// The equilibrium from the table where GZ rises through zero (the last rise counts),
// with the plane interpolated between the table's planes. False for fewer than two
// entries, without a rise, or without hydrostatics.
bool FindEquilibriumWaterline(const TNavoCriteriaInput& Inputdata, float& Heel, float& Draft, T3DPlane& Plane,
                              float& Trim);

// The waterline plane at a heel angle, interpolated in the table; a negative angle takes
// the mirror image of the plane at the positive one.
bool WaterlinePlaneAtAngle(const TNavoCriteriaInput& Inputdata, T3DPlane& Plane, float Angle);

// Area under Arm·cos^Power from From to To (degrees), in length × radians.
float IntegrateHeelingArm(float Power, float Arm, float From, float To);
// Area under the curve from T0 to T1 (0 when T1 < T0), in length × radians.
float IntegrateGZCurve(TNavoSpline& Spline, float T0, float T1);
// The parameter range of the heel range From .. To on the curve. False, the range empty,
// when From is beyond the curve or at or above To; To beyond the curve ends at its end.
bool GZCurveRange(TNavoSpline& Spline, float From, float To, float& T0, float& T1);

void AddHeelingArmSeries(TNavoGraphSeries& Series, float Power, float Arm, float From, float To);
void AddGZCurveSeries(TNavoSpline& Spline, TNavoGraphSeries& Series, float T0, float T1);

}  // namespace navo
