// The probabilistic calculation measures the ship and its tanks: the subdivision
// extents and waterline, which tanks lie in a zone, and per tank in a zone the distance
// of its most favourable inner boundary from the shell (b) and its lowest point (h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "damage/damage_host.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_strings.h"
#include "geometry/convex_hull.h"
#include "geometry/intersections.h"
#include "geometry/interpolation.h"
#include "geometry/mesh/mesh_cut.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// The zone ends moved inwards, so a bulkhead on a zone limit belongs to one zone only.
constexpr float kZoneInset = 0.001f;

// Brings a compartment to a state where its mesh can be measured. The second attempt is made only
// when the first one failed without an error; an empty surface counts as not built, so callers
// skip it.
bool Built(TNavoTankCompartment& Compartment) {
  if (!Compartment.Build() && !Compartment.Error()) Compartment.BuildIfNeeded();
  return !Compartment.Error() && Compartment.Surface().NumberOfPoints() > 0;
}

// The direction from A to B in plan as an angle from the x axis within ±π/2.
double PlanDirection(const T2DCoordinate& A, const T2DCoordinate& B) {
  const double dx = static_cast<double>(B.X) - A.X, dy = static_cast<double>(B.Y) - A.Y;
  // A line straight across the ship has no finite slope, and two equal points give 0. Since atan
  // ignores which way the line runs, swapping A and B changes the angle only for such transverse
  // lines.
  if (dx == 0.0) return dy > 0.0 ? std::numbers::pi / 2 : dy < 0.0 ? -std::numbers::pi / 2 : 0.0;
  return std::atan(dy / dx);
}

// What the sides of a b-value evaluation share: the zone ends, the waterline
// half-breadths there, the breadth and the rule set.
struct TBPlaneFrame {
  // The half-breadths are magnitudes, and starboard tanks are mirrored, so the plane search works
  // on positive y for both sides.
  double X1, X2, BwlX1, BwlMid, BwlX2, HalfBreadth;
  bool OldRules;
};

// F is the b value of a plane, and DA and DF are its distances from the waterline at the aft and
// forward zone ends. F = 0 means no usable plane has been found.
struct TBPlane {
  double F = 0.0, DA = 0.0, DF = 0.0;
};

// The planes through hull vertex Cur turning from the direction of its aft neighbour to
// that of its forward one, each judged by its mean distance from the shell, the ends
// limited against each other; the best of them. Only the outboard chain counts, where
// the hull runs from forward to aft.
TBPlane BestPlaneAtVertex(const TBPlaneFrame& W, const T2DCoordinate& Prev, const T2DCoordinate& Cur,
                          const T2DCoordinate& Next) {
  TBPlane best;
  if (!(Prev.X >= Cur.X && Cur.X >= Next.X)) return best;
  const double a1 = PlanDirection(Cur, Prev), a2 = PlanDirection(Next, Cur);
  // Steps of about 0.01 radian, at least two: a turn of 0.3 radian is tried at 31 angles, both
  // ends included.
  const int n = std::max(2, static_cast<int>(std::nearbyint(std::fabs(a2 - a1) / 0.01)));
  for (int k = 0; k <= n; ++k) {
    const double theta = a1 + (a2 - a1) * k / n;
    // A plane straight across the ship never meets the zone ends, and its tangent is unbounded.
    if (std::fabs(theta) >= std::numbers::pi / 2) continue;
    const double t = std::tan(theta);
    // Where the plane through Cur crosses the two zone ends.
    double yA = Cur.Y + t * (W.X1 - Cur.X), yF = Cur.Y + t * (W.X2 - Cur.X);
    if (W.OldRules) {
      yA = std::max(yA, 0.0);
      yF = std::max(yF, 0.0);
    } else {
      // Under SOLAS 2009 the plane may go no deeper than half the subdivision breadth from the
      // local waterline, instead of stopping at the centreline.
      yA = std::max(yA, W.BwlX1 - W.HalfBreadth);
      yF = std::max(yF, W.BwlX2 - W.HalfBreadth);
    }
    double dA = W.BwlX1 - yA, dF = W.BwlX2 - yF;
    if (dA <= 0.0) continue;
    // Neither end may lie more than twice as deep as the other: 5 and 2 become 4 and 2. A forward
    // distance of zero or less pulls the aft one down with it, so such a plane can't beat best.
    if (dA > 2.0 * dF)
      dA = 2.0 * dF;
    else if (dF > 2.0 * dA)
      dF = 2.0 * dA;
    // The end points are moved to the limited distances first, so the middle is measured on the
    // plane that is really used.
    yA = W.BwlX1 - dA;
    yF = W.BwlX2 - dF;
    const double yM = yA + (yF - yA) * 0.5;  // the middle of the zone
    // With a straight waterline at 10 and distances 4 and 2, the ends lie at 6 and 8 and the
    // middle at 7, so f = min(3, 8, 4) = 3.
    const double f = std::min({W.BwlMid - yM, 2.0 * dA, 2.0 * dF});
    if (f > best.F) best = {f, dA, dF};
  }
  return best;
}

// The half-breadth of the curves at X on the damaged side: the outermost crossing.
float HalfBreadthAt(const TNavoIntersection& Waterline, float X, bool Port) {
  // Stays 0 when no curve crosses X.
  float best = 0.0f;
  const T3DPlane plane{1.0f, 0.0f, 0.0f, -X};
  for (int32_t i = 0; i < Waterline.Count(); ++i) {
    TNavoIntersectionData data;
    if (!Waterline.Items(i)->IntersectPlane(plane, data)) continue;
    for (int32_t k = 0; k < data.NumberOfIntersections; ++k) {
      const float y = data.Points[static_cast<size_t>(k)].Y;
      // Port is positive y. A crossing exactly on the centreline counts for both sides.
      if (Port ? y >= 0.0f : y <= 0.0f) best = std::max(best, std::fabs(y));
    }
  }
  return best;
}

// Lowers Low and raises High by P when it lies on the damaged side.
void TakeHeight(const T3DCoordinate& P, bool Port, bool& Found, float& Low, float& High) {
  // The small margin lets points on the centreline count for either side despite rounding.
  if (Port ? P.Y < -0.0001f : P.Y > 0.0001f) return;
  Low = Found ? std::min(Low, P.Z) : P.Z;
  // High is compared with the caller's starting value even for the first point, so from a start of
  // 0 it never falls below the baseline.
  High = std::max(High, P.Z);
  Found = true;
}

}  // namespace

bool TNavoProbDamageStability::CalculateSubdivisionExtents(std::string* Error) {
  // Cleared first, and again on refusal, so a failed calculation leaves zeros instead of the
  // extents of an earlier one.
  AftTerminal = ForwardTerminal = SubdivisionBreadth = 0.0f;
  const auto refuse = [&](int32_t Why) {
    AftTerminal = ForwardTerminal = SubdivisionBreadth = 0.0f;
    if (Error != nullptr) *Error = GetUserString(Why);
    return false;
  };
  if (FOwner == nullptr) return refuse(2469);
  const float ds = FSummerDraft.Draft;
  if (!std::isfinite(ds) || ds <= 0.0f) return refuse(2470);
  TNavoLoadingHost& host = FOwner->LoadingHost();
  host.RefreshHydrostatics();
  TNavoHydrostaticCalc calc(host.HydrostaticHull(), host.HydrostaticSettings());
  calc.SetHeelingAngle(0.0f);
  calc.SetTrim(0.0f);
  calc.SetDraft(ds);
  calc.Calculate();
  // Breadth is read at the summer draft, before the same calculator is run again and its data
  // replaced.
  const float breadth = calc.Data().SubMax.Y - calc.Data().SubMin.Y;
  const auto top = static_cast<float>(Rules().MaxDamageHeight());
  // The terminals are taken at the greatest damage height rather than at the summer draft, so hull
  // that reaches further out above the waterline counts towards the length.
  calc.SetDraft(top);
  calc.Calculate();
  const float aft = calc.Data().SubMin.X, forward = calc.Data().SubMax.X;
  if (!std::isfinite(breadth) || !(breadth > 0.0f) || !std::isfinite(aft) || !std::isfinite(forward) ||
      !(forward > aft))
    return refuse(2471);
  // The three members are set together, after every check has passed.
  SubdivisionBreadth = breadth;
  AftTerminal = aft;
  ForwardTerminal = forward;
  return true;
}

// CalculateBFactor rebuilds the curve only when it is absent. After a change of hull or summer
// draft this must be called, or b is still measured from the old waterline.
void TNavoProbDamageStability::ForgetSubdivisionWaterline() { FSubdivisionWaterline.reset(); }

void TNavoProbDamageStability::BuildSubdivisionWaterline() {
  // Without an owner the waterline stays null, and CalculateBFactor then returns 0.
  if (FOwner == nullptr) return;
  TNavoLoadingHost& host = FOwner->LoadingHost();
  host.RefreshHydrostatics();
  TNavoHydrostaticCalc calc(host.HydrostaticHull(), host.HydrostaticSettings());
  calc.SetHeelingAngle(0.0f);
  calc.SetTrim(0.0f);
  calc.SetDraft(FSummerDraft.Draft);
  TNavoModelOwner& model = FOwner->ModelOwner();
  FSubdivisionWaterline = std::make_unique<TNavoIntersection>(&model);
  FSubdivisionWaterline->FIntersectionType = fiWaterline;
  FSubdivisionWaterline->FUseHydrostaticsSurfacesOnly = true;
  // Both sides are needed because HalfBreadthAt looks only at crossings on the damaged side.
  FSubdivisionWaterline->FCalcBothSidesofHull = true;
  FSubdivisionWaterline->FPlane = calc.WaterlinePlane();
  FSubdivisionWaterline->Rebuild(model.Surface());
}

bool TNavoProbDamageStability::CompartmentInZone(TNavoTankCompartment& Compartment, float X1, float X2,
                                                 TNavoHydrostaticsHeel Side) const {
  if (Compartment.Sign() == csNegative) return false;
  const T3DCoordinate min = Compartment.GetMin(), max = Compartment.GetMax();
  const float tol = 0.001f;
  // True when an end of the compartment matches the zone end on its own side, or when it straddles
  // a limit, lies inside or spans the zone. For a zone from 20 to 30, a tank from 25 to 35 is in,
  // while one from 30 to 40 only touches and is out.
  const bool inside = std::fabs(X1 - min.X) < tol || std::fabs(X2 - max.X) < tol ||
                      (min.X < X1 - tol && max.X > X1 + tol) || (min.X < X2 - tol && max.X > X2 + tol) ||
                      (min.X > X1 && max.X < X2) || (min.X < X1 && max.X > X2);
  if (!inside) return false;
  // SOLAS 2009 takes compartments of either side; the old rules want one that reaches past the
  // centreline onto the damaged side.
  if (FPreferences.CalculationType == fcSOLAS2009) return true;
  if (Side == hhPort) return max.Y > 1e-4f;
  if (Side == hhStarboard) return min.Y < -1e-4f;
  return false;
}

bool TNavoProbDamageStability::TankInZone(const TNavoTank& Tank, float X1, float X2,
                                          TNavoHydrostaticsHeel Side) const {
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment* c = Tank.Compartment(i);
    // One positive compartment in the zone is enough; negative ones can't bring a tank in.
    if (c != nullptr && c->Sign() == csPositive && CompartmentInZone(*c, X1, X2, Side)) return true;
  }
  return false;
}

float TNavoProbDamageStability::CalculateBFactor(const TNavoTank& Tank, float X1, float X2,
                                                 TNavoHydrostaticsHeel Side, TNavoBValueLines* Lines) {
  TNavoBValueLines lines;
  // The caller's lines are reset at once, so the early returns don't leave old values in them.
  if (Lines != nullptr) *Lines = lines;
  if (Side != hhPort && Side != hhStarboard) return 0.0f;
  const bool port = Side == hhPort;
  const float x1 = X1 + kZoneInset, x2 = X2 - kZoneInset;
  // The level limiting which part of the tank counts: the summer draft under the old rules, the
  // greatest damage height otherwise.
  const float zr = FPreferences.CalculationType == fcOldRules ? FSummerDraft.Draft
                                                              : static_cast<float>(Rules().MaxDamageHeight());
  if (FSubdivisionWaterline == nullptr) BuildSubdivisionWaterline();
  if (FSubdivisionWaterline == nullptr) return 0.0f;
  lines.BwlX1 = HalfBreadthAt(*FSubdivisionWaterline, x1, port);
  lines.BwlX2 = HalfBreadthAt(*FSubdivisionWaterline, x2, port);
  lines.BwlMid = HalfBreadthAt(*FSubdivisionWaterline, 0.5f * (x1 + x2), port);

  const T3DPlane level{0.0f, 0.0f, 1.0f, -zr};
  // The horizontal plane joins the cut only if the level passes through the box of a compartment
  // in the zone.
  bool cut = false;
  for (int32_t i = 0; i < Tank.NumberOfCompartments() && !cut; ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (CompartmentInZone(c, X1, X2, Side) && Built(c))
      cut = PlaneIntersectsBox(c.Surface().Min(), c.Surface().Max(), level);
  }
  std::vector<T3DPlane> planes{KeepPlane(0, x1, true), KeepPlane(0, x2, false)};
  if (cut) planes.push_back(KeepPlane(2, zr, false));
  TNavo2DCoordinateArray plan;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (!CompartmentInZone(c, x1, x2, Side) || !Built(c)) continue;
    const std::unique_ptr<TNavoPolyMesh> part = CutMesh(c.Surface(), planes);
    if (part == nullptr) continue;
    for (int32_t k = 0; k < part->NumberOfPoints(); ++k) {
      const T3DCoordinate& p = part->Point(k)->Coordinate();
      // Starboard points are mirrored to positive y, which lets one plane search serve both sides.
      plan.push_back({p.X, port ? p.Y : -p.Y});
    }
  }
  auto n = static_cast<int32_t>(plan.size());
  // Without a hull there is no inner boundary to measure, so b is 0, though the half-breadths
  // found so far are still handed back.
  if (!ConvexHull(plan, n)) {
    if (Lines != nullptr) *Lines = lines;
    return 0.0f;
  }
  const TBPlaneFrame frame{x1, x2, lines.BwlX1, lines.BwlMid, lines.BwlX2, SubdivisionBreadth / 2.0,
                           FPreferences.CalculationType == fcOldRules};
  TBPlane best;
  for (int32_t i = 0; i < n; ++i) {
    // Indices wrap around, so vertex 0 has the last hull vertex as its neighbour.
    const T2DCoordinate& prev = plan[static_cast<size_t>((i + n - 1) % n)];
    const T2DCoordinate& next = plan[static_cast<size_t>((i + 1) % n)];
    const TBPlane at = BestPlaneAtVertex(frame, prev, plan[static_cast<size_t>(i)], next);
    if (at.F > best.F) best = at;
  }
  lines.b1 = static_cast<float>(best.DA);
  lines.b2 = static_cast<float>(best.DF);
  // The lines go back in ship coordinates, negative to starboard; the returned b stays a positive
  // distance.
  if (!port) {
    for (float* v : {&lines.b1, &lines.b2, &lines.BwlX1, &lines.BwlMid, &lines.BwlX2}) *v = -*v;
  }
  if (Lines != nullptr) *Lines = lines;
  return static_cast<float>(best.F);
}

float TNavoProbDamageStability::CalculateHFactor(const TNavoTank& Tank, float X1, float X2,
                                                 TNavoHydrostaticsHeel Side, float& HMax) const {
  // HMax doubles as the running maximum for TakeHeight, so it has to start at 0.
  HMax = 0.0f;
  if (Side != hhPort && Side != hhStarboard) return 0.0f;
  const bool port = Side == hhPort;
  const float x1 = X1 + kZoneInset, x2 = X2 - kZoneInset;
  bool found = false;
  float low = 0.0f;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (!Built(c)) continue;
    const TNavoPolyMesh& mesh = c.Surface();
    for (int32_t k = 0; k < mesh.NumberOfPoints(); ++k) {
      const T3DCoordinate& p = mesh.Point(k)->Coordinate();
      if (p.X >= x1 && p.X <= x2) TakeHeight(p, port, found, low, HMax);
    }
    // Edges crossing a zone end give the tank's section there.
    for (int32_t k = 0; k < mesh.NumberOfEdges(); ++k) {
      const TNavoPolyMeshEdge& e = *mesh.Edge(k);
      T3DCoordinate p = e.StartPoint()->Coordinate(), q = e.EndPoint()->Coordinate();
      // With the ends ordered by X, one strict test finds a crossing and keeps the divisor above
      // zero. An edge from X = 10 to 20 meets a zone end at 14 at a fraction of 0.4.
      if (p.X > q.X) std::swap(p, q);
      for (const float x : {x1, x2})
        if (p.X < x && x < q.X) TakeHeight(InterpolatePoint(p, q, (x - p.X) / (q.X - p.X)), port, found, low, HMax);
    }
  }
  // A lowest point below the baseline counts as 0, the same value as when the tank has no point in
  // the zone.
  return found ? std::max(low, 0.0f) : 0.0f;
}

void TNavoProbDamageStability::CalculateSubdivisionFactors(TNavoProbDamageZone& Zone) {
  std::vector<TNavoTank*> tanks;
  // The tanks are copied out first because ClearTanks empties the list being read; each is then
  // added again with its new factors.
  for (int32_t i = 0; i < Zone.NumberOfTanks(); ++i) tanks.push_back(Zone.GetTank(i));
  Zone.ClearTanks();
  for (TNavoTank* tank : tanks) {
    const float b = FPreferences.UseTransverseSubdivision ? CalculateBFactor(*tank, Zone.X1, Zone.X2, Zone.DamageSide)
                                                          : 0.0f;
    float top = 0.0f;
    const float h = CalculateHFactor(*tank, Zone.X1, Zone.X2, Zone.DamageSide, top);
    // The height is calculated even when vertical subdivision is off, because top is stored in
    // either case.
    Zone.AddTank(tank, b, FPreferences.UseVerticalSubdivision ? h : 0.0f, top);
  }
}

}  // namespace navo
