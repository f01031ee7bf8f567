// The two iterative transformations of TNavoHullformTransformation.
#include <algorithm>
#include <cmath>

#include "commands/edit/hullform_transformation.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "model/intersection.h"
#include "model/project_settings.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

constexpr int32_t kTransformOperation = 1651;

// The box of the points, the slope of its diagonal in the y-z plane, and a point's move
// along that diagonal direction by a factor.
struct TMidshipBox {
  T3DCoordinate Min{}, Max{};
  double Slope = 0.0;

  explicit TMidshipBox(const std::vector<TNavoSubdivisionControlPoint*>& Points) {
    Min = Max = Points.front()->Coordinate();
    for (const TNavoSubdivisionControlPoint* p : Points) GrowExtents(p->Coordinate(), Min, Max);
    Slope = (static_cast<double>(Min.Z) - Max.Z) / (static_cast<double>(Max.Y) - Min.Y);
  }
  bool Usable() const { return Max.Y - Min.Y > 0.0f && Max.Z - Min.Z > 0.0f && std::isfinite(Slope) && Slope != 0.0; }

  // A factor above 1 pushes the point towards the bilge corner (never past the bottom or
  // the side), below 1 towards the centreline.
  T3DCoordinate Transform(const T3DCoordinate& V, double F) const {
    const double g = V.Z - Slope * V.Y;
    double h = (Min.Z - g) / Slope;
    if (h > Max.Y) h = Max.Y;
    const double ay = 0.0, az = g, by = h, bz = g + Slope * h;
    const double ab = std::hypot(by - ay, bz - az);
    if (!(ab > 0.0)) return V;
    const double m = std::hypot(V.Y - ay, V.Z - az) / ab;
    const double t = std::min(F * m, 1.0);
    return T3DCoordinate{V.X, static_cast<float>(ay + t * (by - ay)), static_cast<float>(az + t * (bz - az))};
  }
};

// The refusal of a step that would put one of Points at its new place Moved(k) beyond the
// model space, naming the first such point; empty when every place keeps the rule. A
// displacement many times the hull's own drives the shifts that far.
template <class TMoved>
std::string StepRefusal(const std::vector<TNavoSubdivisionControlPoint*>& Points, const TMoved& Moved) {
  TNavoPlacementCheck check(GetUserString(kTransformOperation));
  for (size_t k = 0; k < Points.size() && !check.Refused(); ++k)
    check.Point(Moved(k), [&] { return FormatUserString(1742, {std::to_string(Points[k]->VertexIndex())}); });
  return check.Refusal();
}

}  // namespace

TNavoTransformOutcome TNavoHullformTransformation::TransformLackenby(
    const std::vector<TNavoSubdivisionControlPoint*>& Points, float NewVolume, float DesiredLCB,
    int32_t MaxIterations, const TIterationHook& Hook) {
  TNavoTransformOutcome outcome;
  const double mainframe = Mainframe();
  // A tenth of the stop the method was first given: a change of displacement of a few per
  // cent then comes out as asked to a thousandth of itself.
  constexpr double kVolumeStop = 1e-5;
  int32_t i = 1;
  double eV = 1.0, eL = 1.0;
  const auto fail = [&](TNavoTransformResult Result) {
    outcome.Result = Result;
    outcome.Iterations = i;
    return outcome;
  };
  if (!(NewVolume > 0.0f) || !std::isfinite(NewVolume) || !std::isfinite(DesiredLCB)) return fail(TNavoTransformResult::ZeroDivisor);
  while ((eV > kVolumeStop || eL > 5e-5) && i <= MaxIterations) {
    // The mainframe section follows the points next to it.
    GetMidshipCoefficient(FMainArea);
    THalfBodyData aft, fore;
    IntegrateHalfBody(FWaterlinePlane, FAftShip, nullptr, aft, FMainArea);
    IntegrateHalfBody(FWaterlinePlane, FForeShip, nullptr, fore, FMainArea);
    double V = 0.0, LCB = 0.0;
    MeasureBuoyancy(V, LCB);
    if (!(V > 0.0)) {
      ++i;
      continue;
    }
    const double L = static_cast<double>(aft.Length) + fore.Length;
    if (FMainArea == 0.0f || L == 0.0 || aft.Length == 0.0f || fore.Length == 0.0f)
      return fail(TNavoTransformResult::ZeroDivisor);
    const double Cp = V / (L * FMainArea);
    const double Vd = NewVolume;
    const double Cpd = Vd / (L * FMainArea);
    eV = std::fabs((Vd - V) / Vd);
    eL = std::fabs(DesiredLCB - LCB) <= 0.002 ? 4.9e-5 : std::fabs((DesiredLCB - LCB) / L);
    if (eV <= kVolumeStop && eL <= 5e-5) break;
    // Fractions of the half lengths from the mainframe; the gyration is about it already.
    CalculateLackenbyCoefficients(aft, aft.Prismatic, (mainframe - aft.Centroid) / aft.Length,
                                  aft.Gyration / aft.Length, 0.0);
    CalculateLackenbyCoefficients(fore, fore.Prismatic, (fore.Centroid - mainframe) / fore.Length,
                                  fore.Gyration / fore.Length, 0.0);
    // A half as full as a box (φ = 1, centroid at its middle) has A = 0: there is nothing
    // to shift by. Rounding leaves such an A a little off 0, so near 0 counts as 0.
    constexpr float kNoCoefficient = 1e-4f;
    if (std::fabs(aft.A) < kNoCoefficient || std::fabs(fore.A) < kNoCoefficient ||
        std::fabs(aft.B + fore.B) < kNoCoefficient)
      return fail(TNavoTransformResult::ZeroDivisor);
    // The whole ship's change, its centre measured from the mainframe in half lengths as
    // the halves' are; the true radius of gyration needs no multiplier on the LCB step.
    const double dCp = Cpd - Cp;
    const double xBar = (LCB - mainframe) / (L / 2);
    const double xBarD = (DesiredLCB - mainframe) / (L / 2);
    const double dxBar = xBarD - xBar;
    const double BF = fore.B, BA = aft.B;
    const double dPhiA = 2 * ((BF - xBar) * dCp - (Cp + dCp) * dxBar) / (BF + BA);
    const double dPhiF = 2 * ((BA + xBar) * dCp + (Cp + dCp) * dxBar) / (BF + BA);
    if (!std::isfinite(dPhiA) || !std::isfinite(dPhiF)) return fail(TNavoTransformResult::ZeroDivisor);
    // All new positions first, so that a shift that is no number moves nothing.
    std::vector<float> newX(Points.size());
    for (size_t k = 0; k < Points.size(); ++k) {
      const double X = Points[k]->Coordinate().X;
      const bool aftPoint = X < mainframe;
      const THalfBodyData& half = aftPoint ? aft : fore;
      const double dPhi = aftPoint ? dPhiA : dPhiF;
      const double u = aftPoint ? (mainframe - X) / half.Length : (X - mainframe) / half.Length;
      const double du = LackenbyShift(u, half.A, dPhi);
      const double moved = aftPoint ? mainframe - (u + du) * half.Length : mainframe + (u + du) * half.Length;
      if (!std::isfinite(moved) || !std::isfinite(static_cast<float>(moved))) return fail(TNavoTransformResult::ZeroDivisor);
      newX[k] = static_cast<float>(moved);
    }
    const auto placed = [&](size_t k) {
      T3DCoordinate p = Points[k]->Coordinate();
      p.X = newX[k];
      return p;
    };
    outcome.Refusal = StepRefusal(Points, placed);
    if (!outcome.Refusal.empty()) return fail(TNavoTransformResult::Refused);
    for (size_t k = 0; k < Points.size(); ++k) Points[k]->SetCoordinate(placed(k));
    outcome.Moved = true;
    FShip.SetBuild(false);
    ++i;
    if (Hook && !Hook(i - 1)) return fail(TNavoTransformResult::Aborted);
  }
  outcome.Iterations = i;
  outcome.Result = eV <= kVolumeStop && eL <= 5e-5 && i <= MaxIterations ? TNavoTransformResult::Converged
                                                                    : TNavoTransformResult::NotConverged;
  return outcome;
}

TNavoTransformOutcome TNavoHullformTransformation::TransformMidship(
    const std::vector<TNavoSubdivisionControlPoint*>& Points, float DesiredCoeff, int32_t MaxIterations,
    const TIterationHook& Hook) {
  TNavoTransformOutcome outcome;
  const auto fail = [&](TNavoTransformResult Result) {
    outcome.Result = Result;
    return outcome;
  };
  if (Points.size() <= 2 || !std::isfinite(DesiredCoeff) || !(DesiredCoeff > 0.0f)) return fail(TNavoTransformResult::TooFewPoints);
  if (!TMidshipBox(Points).Usable()) return fail(TNavoTransformResult::TooFewPoints);
  const TNavoProjectSettings& settings = FShip.ProjectSettings();
  const double draft = settings.ProjectDraft();
  float area = 0.0f;
  double cm = GetMidshipCoefficient(area);
  if (!(draft > 0.0) || !(cm > 0.0)) return fail(TNavoTransformResult::NoSection);
  std::unique_ptr<TNavoIntersection> cut = MakeStation(Mainframe());
  const T3DPlane plane{0, 0, 1, static_cast<float>(-draft)};
  double e = std::fabs(cm - DesiredCoeff);
  int32_t i = 1;
  while (e > 1e-4 && i <= MaxIterations) {
    const TMidshipBox box(Points);
    if (!box.Usable()) return fail(TNavoTransformResult::TooFewPoints);
    cm = GetMidshipCoefficient(area);
    if (!(cm > 0.0)) return fail(TNavoTransformResult::NoSection);
    double F = DesiredCoeff / cm;
    double breadth = static_cast<double>(settings.ProjectBeam()) * draft;
    if (settings.ProjectCoefficients() == fcActualData) {
      T3DCoordinate min, max;
      FShip.SubmergedHullExtents(FWaterlinePlane, min, max);
      breadth = 2.0 * max.Y * draft;
    }
    if (!(breadth > 0.0)) return fail(TNavoTransformResult::NoSection);
    // Trials on the midship section alone: the factor that gives the desired coefficient.
    for (int32_t k = 0; k <= 100; ++k) {
      RebuildCut(*cut);
      double Yt = 0.0;
      for (const TNavoSubdivisionControlPoint* p : Points) Yt = std::max(Yt, static_cast<double>(box.Transform(p->Coordinate(), F).Y));
      if (!(Yt > 0.0)) return fail(TNavoTransformResult::TooFewPoints);
      const double scale = box.Max.Y / Yt;
      for (int32_t c = 0; c < cut->Count(); ++c) {
        TNavoSpline* curve = cut->Items(c);
        for (int32_t j = 0; j < curve->NumberOfPoints(); ++j) {
          T3DCoordinate q = box.Transform(curve->Points(j), F);
          q.Y = static_cast<float>(q.Y * scale);
          curve->SetPoints(j, q);
        }
      }
      const double trial = HullformSectionArea(FShip, *cut, plane) / breadth;
      F += (DesiredCoeff - trial) / 10;
      if (!std::isfinite(F)) return fail(TNavoTransformResult::ZeroDivisor);
      if (std::fabs(DesiredCoeff - trial) < 1e-4) break;
    }
    if (std::fabs(F - 1) > 1e-5) {
      std::vector<T3DCoordinate> moved;
      double Yt = 0.0;
      for (const TNavoSubdivisionControlPoint* p : Points) {
        moved.push_back(box.Transform(p->Coordinate(), F));
        Yt = std::max(Yt, static_cast<double>(moved.back().Y));
      }
      if (!(Yt > 0.0)) return fail(TNavoTransformResult::TooFewPoints);
      // The largest half-breadth of the points stays where it was.
      const double scale = box.Max.Y / Yt;
      for (T3DCoordinate& p : moved) p.Y = static_cast<float>(p.Y * scale);
      outcome.Refusal = StepRefusal(Points, [&](size_t k) { return moved[k]; });
      if (!outcome.Refusal.empty()) return fail(TNavoTransformResult::Refused);
      for (size_t k = 0; k < Points.size(); ++k) Points[k]->SetCoordinate(moved[k]);
      outcome.Moved = true;
    }
    FShip.SetBuild(false);
    cm = GetMidshipCoefficient(area);
    e = std::fabs(cm - DesiredCoeff);
    ++i;
    if (Hook && !Hook(i - 1)) {
      outcome.Reached = static_cast<float>(cm);
      outcome.Iterations = i;
      return fail(TNavoTransformResult::Aborted);
    }
  }
  outcome.Reached = static_cast<float>(cm);
  outcome.Iterations = i;
  outcome.Result = e <= 1e-4 ? TNavoTransformResult::Converged : TNavoTransformResult::NotConverged;
  return outcome;
}

}  // namespace navo
