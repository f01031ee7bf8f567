/*
 * Resets and checks the state that criteria are judged against, and builds the GZ spline from it.
 * CheckCriteriaTable turns the first problem CriteriaTableProblem finds into an exception.
 * BuildGZCurve does not check the records it reads, so a caller that needs a finite, ascending
 * table has to run the check first.
 */
#include "stability/criteria_input.h"

#include <cmath>

#include "foundation/user_string_format.h"
#include "stability/stability_error.h"

namespace navo {

// The mapping is its own inverse, so it serves both directions: to starboard 20 becomes -20 and
// -20 becomes 20. hhAuto leaves the sign alone.
float ShipHeel(const TNavoCriteriaInput& Inputdata, float Angle) {
  return Inputdata.HeelingSide == hhStarboard ? -Angle : Angle;
}

void ClearCriteriaInput(TNavoCriteriaInput& Inputdata) {
  Inputdata.Draft = 0.0f;
  Inputdata.Trim = 0.0f;
  Inputdata.Lwl = 0.0f;
  Inputdata.HeelingAngle = 0.0f;
  Inputdata.Displacement = 0.0f;
  Inputdata.GMt = 0.0f;
  Inputdata.KM = 0.0f;
  Inputdata.HeelingSide = hhAuto;
  Inputdata.WaterlinePlane = T3DPlane{};
  Inputdata.WindSilhouette = nullptr;
  Inputdata.COG = T3DCoordinate{};
  Inputdata.NoAngles = 0;
  Inputdata.Data.clear();
  // Gives up this input's share of the spline; a copy of the input that still holds it keeps it
  // alive.
  Inputdata.GZCurve = nullptr;
  Inputdata.VanishingStabAngle = 0.0f;
  Inputdata.DownfloodingAngle = 0.0f;
  Inputdata.DeckImmersionAngle = 0.0f;
  Inputdata.WTOpenImmersionAngle = 0.0f;
  Inputdata.Range = 0.0f;
  Inputdata.MaxGZ = 0.0f;
  Inputdata.DrawStabilityLimits = false;
  Inputdata.CurveCutShort = false;
  Inputdata.CurveEnd = 0.0f;
}

// The magnitude is compared, so with CurveEnd 40 a heel of -41 is beyond too; the negated test
// also counts a NaN angle as beyond.
bool BeyondCurveEnd(const TNavoCriteriaInput& Inputdata, float Angle) {
  // A thousandth of a degree: the table's own last angle is still on the curve.
  return Inputdata.CurveCutShort && !(std::fabs(Angle) <= Inputdata.CurveEnd + 0.001f);
}

namespace {
bool Finite(const TNavoCriteriaRecord& R) {
  for (float v : {R.Angle, R.GZ, R.KNSinPhi, R.Plane.a, R.Plane.b, R.Plane.c, R.Plane.d, R.KGSinphi, R.GGSinphi,
                  R.TCGcosphi})
    if (!std::isfinite(v)) return false;
  return true;
}
}  // namespace

std::string CriteriaTableProblem(const TNavoCriteriaInput& Inputdata) {
  if (Inputdata.NoAngles < 0 || static_cast<size_t>(Inputdata.NoAngles) != Inputdata.Data.size())
    return FormatUserString(2540, {std::to_string(Inputdata.Data.size()), std::to_string(Inputdata.NoAngles)});
  for (size_t i = 0; i < Inputdata.Data.size(); ++i) {
    if (!Finite(Inputdata.Data[i]))
      return FormatUserString(2541, {std::to_string(i + 1)});
    // The negated greater-than refuses equal angles as well: 10, 10 fails at entry 2, counted from
    // 1.
    if (i > 0 && !(Inputdata.Data[i].Angle > Inputdata.Data[i - 1].Angle))
      return FormatUserString(2542, {std::to_string(i + 1)});
  }
  return {};
}

void CheckCriteriaTable(const TNavoCriteriaInput& Inputdata) {
  const std::string problem = CriteriaTableProblem(Inputdata);
  if (!problem.empty()) throw TNavoStabilityError(problem);
}

std::shared_ptr<TNavoSpline> BuildGZCurve(const TNavoCriteriaInput& Inputdata) {
  auto spline = std::make_shared<TNavoSpline>();
  spline->SetCapacity(static_cast<int32_t>(Inputdata.Data.size()));
  for (const TNavoCriteriaRecord& r : Inputdata.Data) spline->Add(MakePoint(r.Angle, r.GZ, 0.0f));
  return spline;
}

}  // namespace navo
