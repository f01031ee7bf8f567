// Floating equilibrium: the draft for a displacement along the earth's vertical, and the
// trim that puts the centre of buoyancy above the centre of gravity.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/face_hierarchy.h"
#include "geometry/coordinates.h"
#include "geometry/intersections.h"
#include "geometry/sorting.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr double kTargetError = 0.00005;   // relative displacement error the solve aims at
constexpr double kAcceptedError = 0.0005;  // largest error of an accepted equilibrium

// The offset where a straight line through (F1, X1) and (F2, X2) reaches Target; the
// midpoint when the line is flat or leaves the bracket.
double Interpolate(double Target, double F1, double X1, double F2, double X2) {
  const double mid = 0.5 * (X1 + X2);
  if (F2 == F1) return mid;
  const double x = X1 + (Target - F1) * (X2 - X1) / (F2 - F1);
  if (!std::isfinite(x) || x < std::min(X1, X2) || x > std::max(X1, X2)) return mid;
  return x;
}

double DisplacementError(double Target, double F) {
  if (Target < 0.1) return std::fabs(Target - F);
  if (std::fabs(F) < 1e-6) return 0.15;  // nothing afloat: clearly off, without chance
  return std::fabs((Target - F) / Target);
}

// The leak point of the hull lowest by Height (a symmetric layer's mirrored too): where
// the water comes in first. False without a leak point.
template <class THeight>
bool LowestLeak(const TNavoHydrostaticHull& Hull, const THeight& Height, TVector3d& Point, double& Lowest) {
  bool found = false;
  for (const auto& layer : Hull.Layers) {
    if (!layer.FUseInHydrostatics) continue;
    for (const auto& face : layer.Faces)
      for (TVector3d p : face.LeakPoints)
        for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side) {
          if (side == 1) p.Y = -p.Y;
          const double h = Height(p);
          if (found && h >= Lowest) continue;
          found = true;
          Lowest = h;
          Point = p;
        }
  }
  return found;
}

}  // namespace

bool TNavoHydrostaticCalc::LowestLeakPoint(T3DCoordinate& Point) const {
  const TVector3d n = RotatePointBack(TVector3d{0.0, 0.0, 1.0});
  double hmin = 0.0, hmax = 0.0, lowest = 0.0;
  TVector3d leak;
  if (!HullHeightRange(FHull, FaceIndex(), n, hmin, hmax)) return false;
  if (!LowestLeak(FHull, [&](const TVector3d& P) { return LeakHeight(P, n); }, leak, lowest)) return false;
  // On a wave the hull's top may stand under a crest by up to half the wave's height.
  if (!(lowest < hmax + WaveAmplitude())) return false;
  Point = ToCoordinate(leak);
  return true;
}

struct TTrimTable {
  struct TEntry {
    double Trim, LCBdiff;
    double Water;  // water inflow at that trim
  };
  std::vector<TEntry> Entries;
  // Kept sorted by trim; an entry within 1e-6 of an existing trim replaces it.
  void Insert(const TEntry& Entry) {
    for (auto& e : Entries)
      if (std::fabs(e.Trim - Entry.Trim) < 1e-6) {
        e = Entry;
        return;
      }
    auto at = std::lower_bound(Entries.begin(), Entries.end(), Entry.Trim,
                               [](const TEntry& E, double T) { return E.Trim < T; });
    Entries.insert(at, Entry);
  }
  // The first neighbouring pair whose lever differences have strictly opposite signs.
  int SignChange() const {
    for (size_t i = 0; i + 1 < Entries.size(); ++i)
      if ((Entries[i].LCBdiff < 0.0 && Entries[i + 1].LCBdiff > 0.0) ||
          (Entries[i].LCBdiff > 0.0 && Entries[i + 1].LCBdiff < 0.0))
        return static_cast<int>(i);
    return -1;
  }
};

bool TNavoHydrostaticCalc::SolveDraft(float Target, const TVolumeInput& Input, double& Error) {
  Error = 1.0;
  // The earth's upward direction in ship coordinates, and the hull's height range along it.
  const TVector3d n = RotatePointBack(TVector3d{0.0, 0.0, 1.0});
  double hmin = 0.0, hmax = 0.0;
  if (!HullHeightRange(FHull, FaceIndex(), n, hmin, hmax)) return false;
  // On a wave the hull is moved by the elevation, up to half the height either way.
  const double amplitude = WaveAmplitude();
  double top = hmax + amplitude;
  // No waterline above the lowest leak point as the water meets it (on a wave, the point
  // moved with the hull): the hull would fill there.
  TVector3d leak;
  if (double leakHeight = 0.0; LowestLeak(FHull, [&](const TVector3d& P) { return LeakHeight(P, n); }, leak, leakHeight))
    top = std::min(top, leakHeight);
  const double base = hmin;
  auto displacement = [&](double X) {
    CalculateVolumeAt({n, -(base + X)}, true, Input.Intact, Input.Damaged, Input.Openings, Input.Submerged,
                      Input.Hoppers);
    return static_cast<double>(FData.Displacement);
  };
  double lo = -amplitude, flo = 0.0;
  double hi = top - hmin - 0.0001;
  if (hi <= lo) return false;
  double fhi = displacement(hi);
  // With the waterline at the top every compartment the damage reaches has flooded; a
  // level below an opening may still carry the ship, so the critical heights decide too.
  const bool topCarries = !(Target > 1.005 * fhi);
  const double savedLo = lo, savedHi = hi, savedFhi = fhi;

  // The buoyancy jumps where openings, connections and hopper openings go under: bracket
  // the target between those heights first, just below each.
  std::vector<double> heights;
  for (const T3DCoordinate& p : Input.CriticalPoints) heights.push_back(Dot(n, ToVector3d(p)) - base);
  if (Input.Hoppers != nullptr) {
    const T3DPlane reference = ToPlane({n, -base});
    for (TNavoHopperRecord& hopper : *Input.Hoppers) {
      const int32_t count = ValidOpenings(hopper);
      if (count == 0) continue;
      int32_t index = -1;
      LowestPointIndex(reference, hopper.Openings, count, hopper.LowestOpening, index);
      heights.push_back(Dot(n, ToVector3d(hopper.LowestOpening)) - base);
    }
  }
  const bool noCritical = heights.empty();
  bool bracketed = false;
  for (double d : SortedDistinct(std::move(heights))) {
    const double x = 0.999 * d;
    if (x <= lo || x >= hi) continue;
    const double f = displacement(x);
    if (f < Target) {
      lo = x;
      flo = f;
    } else if (f > Target) {
      hi = x;
      fhi = f;
      bracketed = true;
      break;
    }
  }
  if (!topCarries && !bracketed) return false;

  double previous = -1.0;
  for (int k = 1; k <= 30; ++k) {
    const double x = (k >= 25 && k % 5 == 0) ? 0.5 * (lo + hi) : Interpolate(Target, flo, lo, fhi, hi);
    const double f = displacement(x);
    Error = DisplacementError(Target, f);
    if (Error <= kTargetError) return true;
    if (f < Target) {
      lo = x;
      flo = f;
    } else {
      hi = x;
      fhi = f;
    }
    // No progress any more: the interpolation has stalled, bisection takes over.
    if (std::fabs(Error - previous) < 1e-12) break;
    previous = Error;
  }
  // Across a jump of the buoyancy there is no draft to find by halving.
  if (!noCritical) return false;
  lo = savedLo;
  flo = 0.0;
  hi = savedHi;
  fhi = savedFhi;
  for (int k = 1; k <= 50 && std::fabs(hi - lo) >= 1e-7; ++k) {
    const double x = 0.5 * (lo + hi);
    const double f = displacement(x);
    Error = DisplacementError(Target, f);
    if (Error <= kTargetError) return true;
    if (f < Target)
      lo = x;
    else
      hi = x;
  }
  return Error <= kAcceptedError;
}

// The next trim to try, from the trims tried so far and their lever differences (B − G
// along the ship): where two neighbours change sign, the zero of the line between them;
// after one trial, half the difference as trim; else extrapolated from the end of the
// table whose differences shrink towards zero. A step never turns the ship more than
// 10° in trim at once, so a far extrapolation cannot leave the hull, and a step the
// wrong way is replaced by a small one the way the lever points.
double TNavoHydrostaticCalc::NextTrim(const TTrimTable& Table, double Bx, double Gx, double Current) const {
  const double L = FSettings.ProjectLength;
  const double heel = std::fabs(static_cast<double>(FHeelingAngle));
  const double s = heel <= 90.0 ? 1.0 : -1.0;
  double c = 1.0;
  if (std::fabs(heel - 90.0) < 1.0) c = std::max(0.001, std::cos(heel * kRadiansPerDegree));
  const double maxStep = std::tan(10.0 * kRadiansPerDegree) * L / c;
  auto limit = [maxStep](double T, double Reference) {
    return std::clamp(T, Reference - maxStep, Reference + maxStep);
  };
  const auto& e = Table.Entries;
  const size_t n = e.size();
  double t = Current;
  bool check = true;
  if (n == 1) {
    t = e[0].Trim - s * 0.5 * e[0].LCBdiff;
    check = false;
  } else if (const int i = Table.SignChange(); i >= 0) {
    const auto& a = e[static_cast<size_t>(i)];
    const auto& b = e[static_cast<size_t>(i) + 1];
    t = a.LCBdiff == b.LCBdiff ? 0.5 * (a.Trim + b.Trim)
                               : a.Trim + (0.0 - a.LCBdiff) * (b.Trim - a.Trim) / (b.LCBdiff - a.LCBdiff);
    if (std::fabs(t - Current) < 1e-5) t = 0.5 * (a.Trim + b.Trim);
    check = false;
  } else {
    auto extrapolate = [&](const TTrimTable::TEntry& A, const TTrimTable::TEntry& B) {
      if (A.LCBdiff == B.LCBdiff) return Current;
      return A.Trim - A.LCBdiff * (B.Trim - A.Trim) / (B.LCBdiff - A.LCBdiff);
    };
    if (e[0].Trim < -9999999999.0) {
      t = 0.05 * L + e[n - 1].Trim;
    } else if (e[n - 1].Trim > 9999999999.0) {
      t = e[0].Trim - 0.05 * L;
    } else if ((e[0].LCBdiff < 0 && e[1].LCBdiff < 0 && e[0].LCBdiff > e[1].LCBdiff) ||
               (e[0].LCBdiff > 0 && e[1].LCBdiff > 0 && e[0].LCBdiff < e[1].LCBdiff)) {
      t = limit(extrapolate(e[0], e[1]), Current);
    } else if ((e[n - 2].LCBdiff < 0 && e[n - 1].LCBdiff < 0 && e[n - 2].LCBdiff < e[n - 1].LCBdiff) ||
               (e[n - 2].LCBdiff > 0 && e[n - 1].LCBdiff > 0 && e[n - 2].LCBdiff > e[n - 1].LCBdiff)) {
      t = limit(extrapolate(e[n - 2], e[n - 1]), Current);
    } else {
      t = limit(Current - e[n - 1].LCBdiff * L, Current);
    }
  }
  if (check && heel < 90.0 && !((t < 1e-6 && Gx < Bx) || (t > 1e-6 && Gx > Bx))) {
    // Not towards the side the lever asks for: a small step that way instead.
    t = limit(Current - s * 0.1 * (Bx - Gx), t);
  }
  t = std::clamp(t, -1e10, 1e10);
  if (std::fabs(t - Current) < 1e-5) t = Current - s * 0.5 * (Bx - Gx);
  return t;
}

namespace {

// Critical heights: the connections of every tank the damage can reach, and the openings
// of tanks; a symmetric point on both sides.
std::vector<T3DCoordinate> CriticalPoints(const TNavoModelTanks& DamagedTanks, const TNavoConnectionList* Openings) {
  std::vector<T3DCoordinate> points;
  TNavoModelTanks reachable = DamagedTanks;
  AssembleConnectedTanks(reachable);
  auto add = [&](const TNavoTankConnection& C) {
    points.push_back(C.Location.FPoint);
    if (C.Location.FSymmetric) points.push_back({C.Location.FPoint.X, -C.Location.FPoint.Y, C.Location.FPoint.Z});
  };
  for (const TNavoModelTank* tank : reachable)
    if (tank != nullptr)
      for (const TNavoTankConnection* c : tank->AssembleConnections())
        if (c != nullptr && c->ConnectedTo != nullptr) add(*c);
  if (Openings != nullptr)
    for (const TNavoTankConnection* o : *Openings)
      if (o != nullptr && (o->Location.FPointType == ctDownFlooding || o->Location.FPointType == ctWeatherTight) &&
          o->ConnectsTank != nullptr)
        add(*o);
  return points;
}

}  // namespace

double TNavoHydrostaticCalc::LeverDifference(const T3DCoordinate& CG, bool CompensateCG, TVector3d& G) const {
  G = CompensateCG ? RotatePoint(ToVector3d(CG)) : ToVector3d(CG);
  TVector3d B = ToVector3d(FData.CenterOfBuoyancy);
  if (FSettings.StabilityCalculations == tsExact) {
    B = RotatePoint(B);
  } else if (CompensateCG) {
    G = ToVector3d(CG);
  }
  return B.X - G.X;
}

// Draft and trim in turn: at each trim the draft that floats the displacement, then the
// lever between the centres of buoyancy and gravity along the ship decides the next trim,
// until that lever is within Ltol (at most 31 trims).
TNavoHydrostaticCalc::TEquilibrium TNavoHydrostaticCalc::FindEquilibrium(float Displacement,
                                                                         const TVolumeInput& Input,
                                                                         const T3DCoordinate& CG, bool CompensateCG,
                                                                         bool FreeToTrim, double Ltol) {
  const bool exact = FSettings.StabilityCalculations == tsExact;
  TEquilibrium found;
  found.G = ToVector3d(CG);
  double& dx = found.LeverDifference;
  TTrimTable table;
  for (int pass = 1; pass <= 31; ++pass) {
    if (!SolveDraft(Displacement, Input, found.DisplacementError)) {
      FErrors.Include(feNotEnoughBuoyancy);
      found.Solved = false;
      break;
    }
    dx = LeverDifference(CG, CompensateCG, found.G);
    if (!FreeToTrim) {
      dx = 0.0;
      break;
    }
    if (std::fabs(dx) <= Ltol) break;
    table.Insert({FTrim, dx, FData.WaterInflow});
    const TVector3d B = exact ? RotatePoint(ToVector3d(FData.CenterOfBuoyancy)) : ToVector3d(FData.CenterOfBuoyancy);
    SetTrim(static_cast<float>(NextTrim(table, B.X, found.G.X, FTrim)));
  }
  if (found.Solved && std::fabs(dx) > Ltol) SettleAtSignChange(table, Displacement, Input, CG, CompensateCG, Ltol, found);
  return found;
}

void TNavoHydrostaticCalc::SettleAtSignChange(const TTrimTable& Table, float Displacement, const TVolumeInput& Input,
                                              const T3DCoordinate& CG, bool CompensateCG, double Ltol,
                                              TEquilibrium& Found) {
  const int i = Table.SignChange();
  if (i < 0) return;
  const auto& a = Table.Entries[static_cast<size_t>(i)];
  const auto& b = Table.Entries[static_cast<size_t>(i) + 1];
  if (!(std::fabs(a.Trim - b.Trim) < 0.001)) return;
  SetTrim(static_cast<float>(0.5 * (a.Trim + b.Trim)));
  Found.Solved = SolveDraft(Displacement, Input, Found.DisplacementError);
  if (!Found.Solved) FErrors.Include(feNotEnoughBuoyancy);
  double& dx = Found.LeverDifference;
  dx = Found.Solved ? LeverDifference(CG, CompensateCG, Found.G) : dx;
  // The sign change brackets the equilibrium within the trim step.
  if (Found.Solved && std::fabs(dx) > Ltol) dx = std::min(std::fabs(dx), std::fabs(a.LCBdiff - b.LCBdiff));
}

TNavoHydrostaticsHeel TNavoHydrostaticCalc::HeelSide(const T3DCoordinate& CG, const TVolumeInput& Input) {
  // The side the centre of gravity lies on, seen from the centre of buoyancy of the ship
  // upright with every room the balance took off its buoyancy taken off: a flooded wing
  // moves it to the other side, and G may lie on either side of it. Only a symmetric hull
  // with nothing taken off floats with it on the centre line. On it, the side the ship is
  // heeled to.
  const TNavoModelTanks& intact = Input.Intact != nullptr ? *Input.Intact : FNonBuoyantTanks;
  const bool takenOff = !intact.empty() || (Input.Damaged != nullptr && !Input.Damaged->empty()) ||
                        (Input.Hoppers != nullptr && !Input.Hoppers->empty());
  bool symmetric = true;
  for (const auto& layer : FHull.Layers)
    if (layer.FUseInHydrostatics && !layer.Faces.empty() && !layer.FSymmetric) symmetric = false;
  double upright = 0.0;
  if (std::fabs(FHeelingAngle) < 1e-5f) {
    // The position found is the upright one.
    upright = symmetric && !takenOff ? 0.0 : FData.CenterOfBuoyancy.Y;
  } else if (!symmetric || takenOff) {
    // The centre of buoyancy upright at the draft and trim found.
    const TNavoHydrostaticsData kept = FData;
    const TNavoHydrostaticErrors keptErrors = FErrors;
    const float heel = FHeelingAngle;
    SetHeelingAngle(0.0f);
    // On copies of the hoppers, so their lowest openings stay those of the position found.
    TNavoHopperData hoppers = Input.Hoppers != nullptr ? *Input.Hoppers : TNavoHopperData{};
    CalculateVolumeAt(WaterlinePlane3d(), true, Input.Intact, Input.Damaged, Input.Openings, nullptr,
                      Input.Hoppers != nullptr ? &hoppers : nullptr);
    upright = FData.CenterOfBuoyancy.Y;
    SetHeelingAngle(heel);
    FData = kept;
    FErrors = keptErrors;
  }
  const double side = static_cast<double>(CG.Y) - upright;
  if (side < -0.0001) return hhStarboard;
  if (side > 0.0001) return hhPort;
  return FHeelingAngle < 0.0f ? hhStarboard : hhPort;
}

bool TNavoHydrostaticCalc::Balance(float Displacement, const T3DCoordinate& CG, bool CompensateCG, bool FreeToTrim,
                                   TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output,
                                   const TNavoModelTanks* NonBuoyantTanks, const TNavoModelTanks* DamagedTanks,
                                   const TNavoConnectionList* Openings, TNavoConnectionList* SubmTankConn,
                                   TNavoHopperData* Hoppers) {
  FData = {};
  Output = {};
  FLastDisplacementError = 0.0;
  FLastLeverResidual = 0.0;
  FBalanceMessage.clear();
  const double L = FSettings.ProjectLength;
  if (!(Displacement > 0.0f) || !std::isfinite(Displacement) || !IsFinite(CG) || !std::isfinite(FTrim) ||
      !std::isfinite(FHeelingAngle) || !UsableSettings()) {
    SetCalculated(false);
    FErrors.Include(feNothingSubmerged);
    return false;
  }
  const double ltol = std::clamp(1e-5 * L, 0.001, 0.025);
  // The search integrates the hull at many waterlines: through the index over its faces.
  struct TThroughIndex {
    bool& Flag;
    const bool Before;
    ~TThroughIndex() { Flag = Before; }
  } const throughIndex{FThroughIndex, FThroughIndex};
  FThroughIndex = true;
  TVolumeInput input{NonBuoyantTanks, DamagedTanks, Openings, SubmTankConn, Hoppers, {}};
  if (DamagedTanks != nullptr) input.CriticalPoints = CriticalPoints(*DamagedTanks, Openings);
  const bool exact = FSettings.StabilityCalculations == tsExact;
  const TEquilibrium found = FindEquilibrium(Displacement, input, CG, CompensateCG, FreeToTrim, ltol);
  const double dx = found.LeverDifference, error = found.DisplacementError;
  TVector3d G = found.G;
  FLastDisplacementError = error;
  FLastLeverResidual = std::fabs(dx);
  const bool result = found.Solved && std::fabs(dx) <= ltol && error <= kAcceptedError && FErrors.Empty();
  if (!result && !FErrors.Contains(feMakingWater)) return false;

  if (!exact) G = RotatePoint(G);
  CalculateOfficialDraft(FData.WaterlinePlane);
  Output.WaterlinePlane = FData.WaterlinePlane;
  Output.Draft = FDraft;
  Output.Volume = FData.TotVolume;
  Output.Displacement = FData.Displacement;
  Output.CenterOfBuoyancy = FData.CenterOfBuoyancy;
  Output.Angle = FHeelingAngle;
  Output.Trim = FTrim;
  Output.WaterInflow = FData.WaterInflow;
  const TVector3d Bh = RotatePoint(ToVector3d(FData.CenterOfBuoyancy));
  Output.KNSinPhi = static_cast<float>(Bh.Y);
  if (HeelTo == hhAuto) HeelTo = HeelSide(CG, input);
  if (HeelTo == hhStarboard) {
    Output.GZ = static_cast<float>(G.Y - Bh.Y);
    Output.KNSinPhi = static_cast<float>(-Bh.Y);
  } else if (HeelTo == hhPort) {
    Output.GZ = static_cast<float>(Bh.Y - G.Y);
  } else {
    FBalanceMessage = GetUserString(1239);
  }
  Output.COG = ToCoordinate(G);
  return result;
}

bool TNavoHydrostaticCalc::Balance(float Displacement, TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output) {
  const bool result = Balance(Displacement, T3DCoordinate{}, false, false, HeelTo, Output);
  Output.GZ = 0.0f;
  return result;
}

}  // namespace navo
