// Sections of the submerged hull: the main frame, the waterplane with its moments of
// inertia and the metacentres, the form coefficients, the sectional area curve and the
// lateral plane.
#include "model/hydrostatics/hydrostatic_calc.h"

#include <cmath>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "model/hydrostatics/section_integrals.h"
#include "model/intersection.h"

namespace navo {

namespace {

// A section integrated on the hull moved by the wave goes back to ship coordinates by the
// mean of the elevation over it (the tanks' cuts taken off it are in ship coordinates).
TVector3d ShipCoordinatesShift(const TSectionCut& Cut, const TSectionIntegrals& Section, double Area) {
  if (Cut.Wave == nullptr || !(Area > 0.0)) return {};
  return Cut.WaveNormal * (Section.Lift / Area);
}

}  // namespace

TSectionCut TNavoHydrostaticCalc::SectionCut(const TPlane3d& Plane) const {
  TSectionCut cut;
  cut.Cut = Plane;
  if (FWavesettings.UseWave()) {
    cut.Wave = &FWavesettings;
    cut.WaveNormal = FData.WaterlinePlane.c == 0.0f && FData.WaterlinePlane.b == 0.0f
                         ? TVector3d{0.0, 0.0, 1.0}
                         : ToPlane3d(FData.WaterlinePlane).N;
  }
  return cut;
}

void TNavoHydrostaticCalc::SubmergedSection(const TPlane3d& Plane, const TSectionCut& Cut, const TVector3d& U,
                                            const TVector3d& V, bool WithTanks, double& Area, double& CU,
                                            double& CV) const {
  const double shell = FSettings.ShellThicknesCompensation == fhMeanThickness ? FSettings.ProjectMeanShellThickness : 0.0;
  TSectionCut cut = Cut;
  cut.Clip = true;
  cut.ClipPlane = Plane;
  cut.AxisU = U;
  cut.AxisV = V;
  const TSectionIntegrals s = IntegrateSection(FHull, cut);
  TPolygonMoments m = s.Moments;
  // The non-buoyant tanks' cuts come off the main frame and the sectional areas as they
  // come off the volume.
  if (WithTanks) m.Add(TankSectionMoments(FNonBuoyantTanks, ToPlane(Cut.Cut), ToPlane(Plane), fiStation, nullptr), -1.0);
  Area = m.A;
  CU = CV = 0.0;
  if (Area > 0.0) {
    const TVector3d back = ShipCoordinatesShift(cut, s, Area);
    CU = m.Su / Area + Dot(back, U);
    CV = m.Sv / Area + Dot(back, V);
    Area += s.Girth * shell;
  } else {
    Area = 0.0;
  }
}

double TNavoHydrostaticCalc::StationArea(double X) const {
  if (!std::isfinite(X)) return 0.0;
  // On a wave a station's points are lowered within the station, by as much along the
  // waterline's normal as the hull's elsewhere. Moved along a trimmed normal they would
  // leave it lengthwise: a station that close to a flat end would miss the end face, and
  // the buoyancy missed would depend on the step between stations.
  TSectionCut cut = SectionCut({{1.0, 0.0, 0.0}, -X});
  const TVector3d n = cut.WaveNormal;
  if (cut.Wave != nullptr && 1.0 - n.X * n.X > 1e-12)
    cut.WaveNormal = TVector3d{0.0, n.Y, n.Z} * (1.0 / (1.0 - n.X * n.X));
  double area = 0.0, cy = 0.0, cz = 0.0;
  SubmergedSection(WaterlinePlane3d(), cut, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, true, area, cy, cz);
  return area;
}

void TNavoHydrostaticCalc::CalculateSections(const TPlane3d& Plane) {
  const bool metric = FSettings.ProjectUnits == fuMetric_M;
  const double shell = FSettings.ShellThicknesCompensation == fhMeanThickness ? FSettings.ProjectMeanShellThickness : 0.0;
  const TVector3d ex{1.0, 0.0, 0.0}, ey{0.0, 1.0, 0.0}, ez{0.0, 0.0, 1.0};
  const double ls = static_cast<double>(FData.SubMax.X) - FData.SubMin.X;
  const double bs = static_cast<double>(FData.SubMax.Y) - FData.SubMin.Y;
  const bool actual = FSettings.ProjectCoefficients == fcActualData;
  const double draft = FDraft;

  // The submerged part of a section of the hull, its centroid in (u, v); a station's
  // tank cuts taken off when WithTanks.
  auto below = [&](const TPlane3d& CutPlane, const TVector3d& U, const TVector3d& V, double& Area, double& CU,
                   double& CV, bool WithTanks = false) {
    SubmergedSection(Plane, SectionCut(CutPlane), U, V, WithTanks, Area, CU, CV);
  };

  const bool all = FCalculations.Contains(hcAll);
  if (FData.TotVolume > 0.0f && FErrors.Empty() && (all || FCalculations.Contains(hcMainframe))) {
    const double x = FSettings.ProjectMainframeLocation;
    double area = 0, cy = 0, cz = 0;
    below({ex, -x}, ey, ez, area, cy, cz, true);
    FData.Mainframearea = static_cast<float>(area);
    FData.MainFrameCOG = ToCoordinate({x, cy, cz});
    const double divisor = actual ? draft * bs : static_cast<double>(FSettings.ProjectBeam) * draft;
    if (divisor != 0.0) FData.MainframeCoeff = static_cast<float>(area / divisor);
  }

  if (FData.TotVolume > 0.0f && FErrors.Empty() && (all || FCalculations.Contains(hcWaterline))) {
    // Integrated in the earth's horizontal plane, so a steep heel keeps its waterplane.
    TSectionCut cut = SectionCut(Plane);
    cut.AxisU = RotatePointBack(ex);
    cut.AxisV = RotatePointBack(ey);
    const TSectionIntegrals s = IntegrateSection(FHull, cut);
    TPolygonMoments m = s.Moments;
    m.Add(TankSectionMoments(FNonBuoyantTanks, ToPlane(Plane), ToPlane(Plane), fiWaterline, this), -1.0);
    double area = m.A;
    if (area > 0.0) {
      const double cu = m.Su / area, cv = m.Sv / area;
      const double level = RotatePoint(Plane.N * -Plane.D).Z;
      FData.WaterplaneMomInertia = {static_cast<float>(m.Ivv - cv * cv * area),
                                    static_cast<float>(m.Iuu - cu * cu * area)};
      area += s.Girth * shell;
      FData.Waterplanearea = static_cast<float>(area);
      FData.WaterplaneCOG =
          ToCoordinate(RotatePointBack(TVector3d{cu, cv, level}) + ShipCoordinatesShift(cut, s, m.A));
      if (s.HasBow) FData.WaterplaneEntranceAngle = static_cast<float>(s.BowAngle);
    }
    FData.TonImmersionUnit = WeightOfVolume(FSettings.ProjectUnits, FData.Waterplanearea * (metric ? 0.01f : 1.0f / 12.0f),
                                            FSettings.ProjectWaterRelativeDensity);
    const double divisor = actual ? bs * ls : static_cast<double>(FSettings.ProjectBeam) * FSettings.ProjectLength;
    if (divisor != 0.0) FData.WaterplaneCoeff = static_cast<float>(FData.Waterplanearea / divisor);
    const double moulded = FData.MouldedVolume;
    if (moulded != 0.0) {
      const double bmt = FData.WaterplaneMomInertia.X / moulded;
      const double bml = FData.WaterplaneMomInertia.Y / moulded;
      FData.BMtransverse = static_cast<float>(bmt);
      FData.KMtransverse = static_cast<float>(FData.CenterOfBuoyancy.Z + bmt);
      FData.BMLongitudinal = static_cast<float>(bml);
      FData.KMlongitudinal = static_cast<float>(FData.CenterOfBuoyancy.Z + bml);
      const double length = FSettings.ProjectLength;
      const double unit = metric ? 0.01 : 1.0 / 12.0;
      const double arm = length == 0.0 ? 0.0 : std::sin(std::atan(unit / length));
      FData.MomentToChangeTrimUnit = static_cast<float>(
          static_cast<double>(FData.Displacement) * (static_cast<double>(FData.KMlongitudinal) - FData.CenterOfBuoyancy.Z) *
          arm);
    }
  }

  if (draft != 0.0) {
    const double total = FData.TotVolume;
    if (FData.Waterplanearea != 0.0f)
      FData.VertPrismCoefficient = static_cast<float>(FData.MouldedVolume / (draft * FData.Waterplanearea));
    const double block = actual ? draft * bs * ls
                                : static_cast<double>(FSettings.ProjectLength) * FSettings.ProjectBeam * draft;
    const double prism = static_cast<double>(FData.Mainframearea) * (actual ? ls : FSettings.ProjectLength);
    if (block != 0.0) FData.BlockCoefficient = static_cast<float>(total / block);
    if (prism != 0.0) FData.PrismCoefficient = static_cast<float>(total / prism);
  }

  if (FCalculations.Contains(hcSAC) && !FSettings.Stations.empty()) {
    const int n = static_cast<int>(FSettings.Stations.size());
    std::vector<T2DCoordinate> sac(static_cast<size_t>(n));
    int first = n - 1, last = 0;
    bool any = false;
    for (int i = 0; i < n; ++i) {
      const double x = FSettings.Stations[static_cast<size_t>(i)];
      double area = 0, cy = 0, cz = 0;
      below({ex, -x}, ey, ez, area, cy, cz, true);
      sac[static_cast<size_t>(i)] = {static_cast<float>(x), static_cast<float>(area)};
      if (sac[static_cast<size_t>(i)].Y != 0.0f) {
        if (!any) first = i;
        last = i;
        any = true;
      }
    }
    if (last < n - 1) ++last;
    if (first > 0) --first;
    if (last - first + 1 > 0)
      FData.SAC.assign(sac.begin() + first, sac.begin() + last + 1);
    else
      FData.SAC.clear();
  }

  if (FCalculations.Contains(hcLateralArea)) {
    double area = 0, cx = 0, cz = 0;
    below({ey, -0.001}, ex, ez, area, cx, cz);
    FData.LateralArea = static_cast<float>(area);
    FData.LateralCOG = area > 0.0 ? ToCoordinate({cx, 0.001, cz}) : ToCoordinate({0.0, 0.001, 0.0});
  }
}

}  // namespace navo
