/*
 * Measures the hull below the design waterline for the hull-form transformations. The constructor
 * fixes the waterline plane and lays station cuts from the submerged aft end to the mainframe and
 * on to the fore end. IntegrateHalfBody rebuilds one half's cuts, turns them into section areas
 * and sums those with Simpson weights into volume, centroid, gyration and prismatic coefficient.
 * MeasureBuoyancy takes total volume and centre from the hydrostatics instead, and Evaluate joins
 * both. FMainArea is shared state: it has to be refreshed through GetMidshipCoefficient before the
 * halves are integrated, because their prismatic coefficients divide by it.
 */
#include "commands/edit/hullform_transformation.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/intersection.h"
#include "model/project_settings.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

// Each panel spans three stations and shares its outer ones with its neighbours, so weights add up
// there. For X = 0, 1, 2 the width h is 2 and r is 0.5, which gives 1, 4, 1; their sum 6, divided
// by 3, is the width again. With an even count the last station keeps weight 0.
std::vector<double> UnequalSimpsonWeights(const std::vector<double>& X) {
  const size_t n = X.size();
  std::vector<double> w(n, 0.0);
  for (size_t i = 0; i + 1 < n; i += 2) {
    if (i + 2 >= n) break;
    const double h = X[i + 2] - X[i];
    if (std::fabs(h) <= 1e-6) continue;
    double r = (X[i + 1] - X[i]) / h;
    // Both r and 1 - r are divisors below, so a middle station sitting on an end of its panel
    // would otherwise divide by zero.
    if (std::fabs(r) < 0.01) {
      r = r >= 0.0 ? 0.01 : -0.01;
    } else if (std::fabs(1.0 - r) < 0.01) {
      r = 0.99;
    }
    w[i] += h / 2 * (3 * r - 1) / r;
    w[i + 1] += h / 2 * 1 / (r * (1 - r));
    w[i + 2] += h / 2 * (2 - 3 * r) / (1 - r);
  }
  return w;
}

// With P = 0 these reduce to A = φ(1 - 2x̄) and B = φ(2x̄ - 3K²) / A. Areas falling linearly from
// the mainframe to nothing have φ = 1/2, x̄ = 1/3 and K² = 1/6, hence A = 1/6, B = 1/2 and C =
// 1/12. A zero divisor yields 0 for B or C, so callers have to test A themselves.
void CalculateLackenbyCoefficients(THalfBodyData& Half, double Phi, double XBar, double K, double P) {
  const double a = (1 - 2 * XBar) * Phi - (1 - Phi) * P;
  const double b = a == 0.0 ? 0.0 : Phi * (2 * XBar - 3 * K * K - (1 - 2 * XBar) * P) / a;
  const double c = P == 1.0 ? 0.0 : ((1 - Phi) * b - (1 - 2 * XBar) * Phi) / (1 - P);
  Half.A = static_cast<float>(a);
  Half.B = static_cast<float>(b);
  Half.C = static_cast<float>(c);
}

// The shift vanishes at U = 0 and U = 1, so the mainframe and the end of the half stay put. At U =
// 0.5 with A = 0.2 and DeltaPhi = 0.01 it is 0.5 × 0.5 / 0.2 × 0.01 = 0.0125 of the half length. A
// must not be 0.
double LackenbyShift(double U, double A, double DeltaPhi) { return (1 - U) * (U / A * DeltaPhi); }

TNavoHullformTransformation::TNavoHullformTransformation(TNavoShip& Ship) : FShip(Ship) {
  const TNavoProjectSettings& settings = Ship.ProjectSettings();
  FWaterlinePlane = T3DPlane{0, 0, 1, -settings.ProjectDraft()};
  // The plane has to be set before this call and before GetMidshipCoefficient, since both measure
  // against it.
  Ship.SubmergedHullExtents(FWaterlinePlane, FMin, FMax);
  GetMidshipCoefficient(FMainArea);
  const float mainframe = Mainframe();
  for (int32_t i = 0; i < kStationsPerHalf; ++i) {
    // t runs from 0 to 1 inclusive, so both halves own a cut at the mainframe, and x rises within
    // each list. The station positions are not recomputed later, even when points move.
    const float t = static_cast<float>(i) / (kStationsPerHalf - 1);
    FAftShip.push_back(MakeStation(FMin.X + t * (mainframe - FMin.X)));
    FForeShip.push_back(MakeStation(mainframe + t * (FMax.X - mainframe)));
  }
}

TNavoHullformTransformation::~TNavoHullformTransformation() = default;

float TNavoHullformTransformation::Mainframe() const { return FShip.ProjectSettings().ProjectMainframeLocation(); }

std::unique_ptr<TNavoIntersection> TNavoHullformTransformation::MakeStation(float X) const {
  auto cut = std::make_unique<TNavoIntersection>(&FShip);
  cut->FIntersectionType = fiStation;
  cut->FUseHydrostaticsSurfacesOnly = true;
  cut->FPlane = T3DPlane{1, 0, 0, -X};
  return cut;
}

void TNavoHullformTransformation::RebuildCut(TNavoIntersection& Cut) {
  // The cut follows the hull as it is now, not a mesh the moved points left stale.
  if (!FShip.Surface().Build()) FShip.Surface().Rebuild();
  Cut.Rebuild();
}

// A failed or non-finite calculation counts as area 0, which lets an integration carry on past a
// station that has no section.
float HullformSectionArea(TNavoShip& Ship, TNavoIntersection& Cut, const T3DPlane& Plane) {
  TNavoModelTanks tanks;
  Ship.TankList().AssembleNonBuoyantTanks(tanks);
  float area = 0.0f;
  T3DCoordinate cog;
  T2DCoordinate inertia;
  if (!Cut.CalculateArea(Plane, area, cog, inertia, &tanks, nullptr)) return 0.0f;
  return std::isfinite(area) ? area : 0.0f;
}

// Area is written even when the coefficient comes back as 0 for want of a breadth or draught. An
// area of 18 on a beam of 10 and a draught of 2 gives 18 / 20 = 0.9.
float TNavoHullformTransformation::GetMidshipCoefficient(float& Area) {
  const TNavoProjectSettings& settings = FShip.ProjectSettings();
  std::unique_ptr<TNavoIntersection> cut = MakeStation(Mainframe());
  RebuildCut(*cut);
  Area = HullformSectionArea(FShip, *cut, FWaterlinePlane);
  double denominator = 0.0;
  if (settings.ProjectCoefficients() == fcActualData) {
    T3DCoordinate min, max;
    FShip.SubmergedHullExtents(FWaterlinePlane, min, max);
    // Y is a half-breadth, hence the factor 2.
    denominator = 2.0 * max.Y * settings.ProjectDraft();
  } else {
    denominator = static_cast<double>(settings.ProjectBeam()) * settings.ProjectDraft();
  }
  return denominator == 0.0 ? 0.0f : static_cast<float>(Area / denominator);
}

// Cuts must be in order of x, because the first and last are taken as the ends of the half. The
// plane must be horizontal with a z factor of 1, as the waterline height is read straight from its
// d.
void TNavoHullformTransformation::IntegrateHalfBody(const T3DPlane& Plane,
                                                    const std::vector<std::unique_ptr<TNavoIntersection>>& Cuts,
                                                    std::vector<T2DCoordinate>* AreaCurve, THalfBodyData& Data,
                                                    float MainArea) {
  const TNavoProjectSettings& settings = FShip.ProjectSettings();
  const double waterline = -Plane.d;
  const double mainframe = Mainframe();
  std::vector<double> x, area;
  double halfBreadth = 0.0;
  for (const auto& cut : Cuts) {
    RebuildCut(*cut);
    for (int32_t c = 0; c < cut->Count(); ++c) {
      TNavoSpline* curve = cut->Items(c);
      for (int32_t k = 0; k <= 100; ++k) {
        // The breadth is the largest of 101 samples per curve, taken strictly below the waterline.
        const T3DCoordinate p = curve->Value(k / 100.0L);
        if (p.Z < waterline && p.Y > halfBreadth) halfBreadth = p.Y;
      }
    }
    area.push_back(HullformSectionArea(FShip, *cut, Plane));
    // MakeStation stores -X in the plane, so negating d recovers the station's x.
    x.push_back(-cut->FPlane.d);
  }
  // Results of an earlier run are cleared first; with no cuts they stay at zero.
  Data = THalfBodyData{};
  if (x.empty()) return;
  const std::vector<double> w = UnequalSimpsonWeights(x);
  if (AreaCurve != nullptr)
    for (size_t i = 0; i < x.size(); ++i) AreaCurve->push_back(T2DCoordinate{static_cast<float>(x[i]), static_cast<float>(area[i])});
  double s0 = 0.0, s1 = 0.0, s2 = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    s0 += w[i] * area[i];
    s1 += w[i] * area[i] * x[i];
    // About the mainframe: the radius of gyration that Lackenby's B asks for.
    s2 += w[i] * area[i] * (x[i] - mainframe) * (x[i] - mainframe);
  }
  // The division by 3 that the weights leave to their user.
  const double volume = s0 / 3;
  Data.Volume = static_cast<float>(volume);
  if (volume != 0.0) {
    Data.Centroid = static_cast<float>(s1 / (3 * volume));
    Data.Gyration = static_cast<float>(std::sqrt(std::fabs(s2) / (3 * volume)));
  }
  if (settings.ProjectCoefficients() == fcActualData) {
    Data.Length = static_cast<float>(x.back() - x.front());
    Data.Breadth = static_cast<float>(2 * halfBreadth);
  } else {
    // The middle of the stations tells which half this is. With the mainframe at 10 and a project
    // length of 22, stations from 10 to 20 count as fore with length 12, and stations from 0 to 10
    // as aft with length 10.
    const bool fore = (x.front() + x.back()) / 2 >= mainframe;
    Data.Length = static_cast<float>(fore ? settings.ProjectLength() - mainframe : mainframe);
    Data.Breadth = settings.ProjectBeam();
  }
  Data.Prismatic = MainArea == 0.0f || Data.Length == 0.0f ? 0.0f : static_cast<float>(volume / (MainArea * Data.Length));
}

// Nothing here asks for the surface to be built. Evaluate and TransformLackenby integrate the
// halves first, and RebuildCut sees to it there.
void TNavoHullformTransformation::MeasureBuoyancy(double& Volume, double& LCB) {
  // The station cuts read spline-smoothed sections: their integral lies apart from the
  // faceted hull the hydrostatics integrate, by a gap that moves with the hull by more
  // than the accuracy a change of displacement is asked to. Volume and centre are
  // therefore those of the hydrostatics; the cuts still give the shape of the halves.
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(FShip.Surface());
  TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(FShip.ProjectSettings());
  // The volume before the appendage coefficient, which the desired volume leaves out too.
  settings.ProjectAppendageCoefficient = 1.0f;
  TNavoHydrostaticCalc calc(hull, settings);
  TNavoModelTanks tanks;
  FShip.TankList().AssembleNonBuoyantTanks(tanks);
  calc.CalculateVolume(FWaterlinePlane, &tanks, nullptr);
  Volume = calc.Data().TotVolume;
  LCB = calc.Data().CenterOfBuoyancy.X;
}

TNavoHullformTransformation::TCurrent TNavoHullformTransformation::Evaluate(std::vector<T2DCoordinate>* AreaCurve) {
  TCurrent current;
  // IntegrateHalfBody only appends, so the curve is emptied once here and then receives the aft
  // stations followed by the fore ones, the mainframe appearing twice.
  if (AreaCurve != nullptr) AreaCurve->clear();
  current.Cm = GetMidshipCoefficient(FMainArea);
  IntegrateHalfBody(FWaterlinePlane, FAftShip, AreaCurve, current.Aft, FMainArea);
  IntegrateHalfBody(FWaterlinePlane, FForeShip, AreaCurve, current.Fore, FMainArea);
  double volume = 0.0, lcb = 0.0;
  MeasureBuoyancy(volume, lcb);
  current.Volume = static_cast<float>(volume);
  current.Breadth = std::max(current.Aft.Breadth, current.Fore.Breadth);
  current.Length = current.Aft.Length + current.Fore.Length;
  // Without positive volume, LCB and Cp stay at 0.
  if (current.Volume > 0.0f) {
    current.LCB = static_cast<float>(lcb);
    if (current.Length * FMainArea != 0.0f) current.Cp = current.Volume / (current.Length * FMainArea);
  }
  const double box = static_cast<double>(current.Length) * current.Breadth * FShip.ProjectSettings().ProjectDraft();
  current.Cb = box == 0.0 ? 0.0f : static_cast<float>(current.Volume / box);
  return current;
}

}  // namespace navo
