// Where an oil fuel tank lies against the hull: its side distances above the bilge turn,
// its distance to the shell at the waterline dB, its breadth position below dB with the
// bottom-shell test, and its height above the bottom shell.
#include <algorithm>
#include <cmath>

#include "damage/oil_outflow/hull_faces.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "foundation/user_string_format.h"
#include "geometry/curves/spline.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"

namespace navo {

namespace {

bool Positive(TNavoTankCompartment& Compartment) {
  if (Compartment.Sign() != csPositive) return false;
  if (!Compartment.Build() && !Compartment.Error()) Compartment.Rebuild();
  return !Compartment.Error() && Compartment.Surface().NumberOfPoints() > 0;
}

double ProjectBeam(const TNavoModelOwner* Owner) {
  return Owner != nullptr ? Owner->ProjectSettings().FProjectBeam : 0.0;
}

}  // namespace

// 12A.11.6.2: the bounds Xa, Xf, Zl, Zu (above the keel, no higher than the depth) and y
// of side damage.
void TNavoProbOilOutflow::CalculateSideDamageParameters(TNavoTank& Tank, double& X1, double& X2, double& Xa,
                                                        double& Xf, double& Zl, double& Zu, double& Yps,
                                                        double& Ysb) {
  const T3DCoordinate min = Tank.GetMin(), max = Tank.GetMax();
  X1 = min.X;
  X2 = max.X;
  Xa = (X1 - FAftTerminal) / Length();
  Xf = (X2 - FAftTerminal) / Length();
  Zl = std::min<double>(min.Z - FKeel, DepthAboveKeel());
  Zu = std::min<double>(max.Z - FKeel, DepthAboveKeel());
  CalculateYValue(Tank, {}, Yps, Ysb);
}

// 12A.11.7: the bounds Xa, Xf, Yp, Ys and z of bottom damage, and CDB (11.5.4).
void TNavoProbOilOutflow::CalculateBottomDamageParameters(TNavoHydrostaticsHeel Side, TNavoTank& Tank, double& X1,
                                                          double& X2, double& Xa, double& Xf, double& Yp, double& Ys,
                                                          double& Z, double& Cdb, bool& BoundedByBottom) {
  X1 = Tank.GetMin().X;
  X2 = Tank.GetMax().X;
  Xa = (X1 - FAftTerminal) / Length();
  Xf = (X2 - FAftTerminal) / Length();
  Z = CalculateZValue(Tank, {});
  CalculateYsYpValue(Tank, Side, Ys, Yp, BoundedByBottom);
  Cdb = BottomFactor(Tank, BoundedByBottom);
}

// ---- Side distances ----

void TNavoProbOilOutflow::CalculateYValue(TNavoTank& Tank, const TNavoPlaneList& Planes, double& Yps, double& Ysb) {
  Yps = Ysb = FBreadth_Bs;
  const double top = Tank.GetMax().Z;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (!Positive(c)) continue;
    double port = 0.0, starboard = 0.0;
    CalculateYValue(c, Planes, top, port, starboard);
    Yps = std::min(Yps, port);
    Ysb = std::min(Ysb, starboard);
  }
}

void TNavoProbOilOutflow::CalculateYValue(TNavoTankCompartment& Compartment, const TNavoPlaneList& Planes,
                                          double TankTop, double& Yps, double& Ysb) {
  Yps = Ysb = FBreadth_Bs;
  double h = BilgeTurnZ();
  if (TankTop - 0.0001 < h) h = TankTop - 0.0001;
  TNavoPlaneList cuts{KeepPlane(2, h, true)};
  cuts.insert(cuts.end(), Planes.begin(), Planes.end());
  const std::unique_ptr<TNavoPolyMesh> part = CutMesh(Compartment.Surface(), cuts);
  if (part != nullptr) PartSideDistances(*part, Compartment.Tank, Yps, Ysb);
}

double TNavoProbOilOutflow::SideCutHeight(TNavoTank& Tank) const {
  const double top = Tank.GetMax().Z;
  return std::min<double>(BilgeTurnZ(), top - 0.0001);
}

void TNavoProbOilOutflow::PartSideDistances(TNavoPolyMesh& Part, const TNavoTank* Tank, double& Yps, double& Ysb) {
  TNavoPolyMesh* part = &Part;
  const T3DCoordinate min = part->Min(), max = part->Max();
  std::vector<const TOilOutflowHullFace*> candidates;
  for (const TOilOutflowHullFace& face : FHullFaces)
    if (face.Max.X >= min.X && face.Min.X <= max.X && face.Max.Z >= min.Z && face.Min.Z <= max.Z)
      candidates.push_back(&face);
  const double beam = ProjectBeam(FOwner);
  for (const bool port : {true, false}) {
    double distance = beam;
    bool cast = false, hit = false;
    for (const TNavoPolyMeshPoint* p : part->PointList()) {
      const T3DCoordinate at = p->Coordinate();
      if (!(at.Z < FDepth - 0.0001f)) continue;
      cast = true;
      double d = 0.0;
      if (ShellDistance(candidates, at, port, d)) {
        hit = true;
        distance = std::min(distance, d);
      }
    }
    // No shell beside the tank (an open hull, a tank outside it): the side is taken as
    // breached rather than as far away.
    if (cast && !hit) {
      distance = 0.0;
      NoteSide(Tank, port ? hhPort : hhStarboard);
    }
    (port ? Yps : Ysb) = distance;
  }
}

void TNavoProbOilOutflow::NoteSide(const TNavoTank* Tank, TNavoHydrostaticsHeel Side) {
  const std::string name = Tank != nullptr ? Tank->GetPreferredDescription() : std::string();
  const std::string text = FormatUserString(Side == hhPort ? 2072 : 2073, {name});
  if (std::find(FNotes.begin(), FNotes.end(), text) == FNotes.end()) FNotes.push_back(text);
}

// ---- Yb ----

namespace {

struct TStretch {
  std::vector<T3DCoordinate> Points;
};

// The waterline's polyline split where it crosses x = X0, x = X1 and y = 0.
std::vector<TStretch> SplitCurve(const std::vector<T3DCoordinate>& Points, double X0, double X1) {
  std::vector<TStretch> stretches(1);
  if (Points.empty()) return {};
  stretches.back().Points.push_back(Points.front());
  const auto cross = [](double A, double B, double V) { return (A - V) * (B - V) < 0.0; };
  for (size_t i = 1; i < Points.size(); ++i) {
    const T3DCoordinate a = Points[i - 1], b = Points[i];
    std::vector<double> ts;
    for (double v : {X0, X1})
      if (cross(a.X, b.X, v)) ts.push_back((v - a.X) / (static_cast<double>(b.X) - a.X));
    if (cross(a.Y, b.Y, 0.0)) ts.push_back(-a.Y / (static_cast<double>(b.Y) - a.Y));
    std::sort(ts.begin(), ts.end());
    for (double t : ts) {
      if (t <= 0.00001 || t >= 0.99999) continue;
      const T3DCoordinate p = InterpolatePoint(a, b, static_cast<float>(t));
      stretches.back().Points.push_back(p);
      stretches.push_back({{p}});
    }
    stretches.back().Points.push_back(b);
  }
  return stretches;
}

T3DCoordinate StretchMiddle(const TStretch& S) {
  const size_t n = S.Points.size();
  return n % 2 == 1 ? S.Points[n / 2] : MidPoint(S.Points[n / 2 - 1], S.Points[n / 2]);
}

}  // namespace

double TNavoProbOilOutflow::CalculateYbValue(TNavoTank& Tank, TNavoHydrostaticsHeel Side) {
  double yb = ProjectBeam(FOwner);
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i)
    if (Positive(*Tank.Compartment(i))) yb = std::min(yb, CalculateYbValue(*Tank.Compartment(i), Side));
  return yb;
}

double TNavoProbOilOutflow::CalculateYbValue(TNavoTankCompartment& Compartment, TNavoHydrostaticsHeel Side) {
  const double beam = ProjectBeam(FOwner);
  if (!FWaterlineDB->Build()) FWaterlineDB->Rebuild();
  TNavoPolyMesh& mesh = Compartment.Surface();
  const T3DCoordinate min = mesh.Min(), max = mesh.Max();
  const bool port = Side == hhPort;
  bool any = false;
  double result = 0.0;
  for (int32_t k = 0; k < FWaterlineDB->Count(); ++k) {
    const TNavoSpline* curve = FWaterlineDB->Items(k);
    std::vector<T3DCoordinate> points;
    for (int32_t i = 0; i < curve->NumberOfPoints(); ++i) points.push_back(curve->Points(i));
    for (const TStretch& stretch : SplitCurve(points, min.X - 0.001, max.X + 0.001)) {
      const T3DCoordinate middle = StretchMiddle(stretch);
      if (middle.X < min.X || middle.X >= max.X) continue;
      if (port ? !(middle.Y > 0.0f) : !(middle.Y < 0.0f)) continue;
      bool counted = false;
      double smallest = 0.0;
      for (size_t j = 1; j < stretch.Points.size(); ++j) {
        const T3DCoordinate a = stretch.Points[j - 1], b = stretch.Points[j];
        const double lo = std::min(a.X, b.X), hi = std::max(a.X, b.X);
        for (const TNavoPolyMeshPoint* p : mesh.PointList()) {
          const T3DCoordinate v = p->Coordinate();
          if (v.X < lo || v.X > hi) continue;
          double y;
          if (std::fabs(static_cast<double>(b.X) - a.X) < 1e-10)
            y = std::fabs(a.Y) > std::fabs(b.Y) ? a.Y : b.Y;
          else
            y = a.Y + (b.Y - a.Y) * ((v.X - a.X) / (static_cast<double>(b.X) - a.X));
          double d = port ? y - v.Y : v.Y - y;
          // A tank on the shell is 0 from it; rounding may put its points a little outside.
          if (d < 0.0 && d > -0.0001) d = 0.0;
          if (d < 0.0) continue;
          smallest = counted ? std::min(smallest, d) : d;
          counted = true;
        }
      }
      if (!counted) continue;
      result = any ? std::max(result, smallest) : smallest;
      any = true;
    }
  }
  return any ? result : beam;
}

// ---- Ys, Yp and the bottom shell ----

void TNavoProbOilOutflow::CalculateYsYpValue(TNavoTankCompartment& Compartment, double& Ymin, double& Ymax,
                                             bool& Found, bool& BoundedByBottom) {
  Found = BoundedByBottom = false;
  if (!Positive(Compartment)) return;
  const std::unique_ptr<TNavoPolyMesh> part = CutMesh(Compartment.Surface(), {KeepPlane(2, dB(), false)});
  if (part == nullptr) return;
  const T3DCoordinate min = part->Min(), max = part->Max();
  Ymin = min.Y;
  Ymax = max.Y;
  Found = true;
  const auto* box = dynamic_cast<const TNavoTankBoxCompartment*>(&Compartment);
  if (box == nullptr || box->ExternalTank() != nullptr || box->ExternalTankMissing()) return;
  for (const TNavoPolyMeshFace* face : Compartment.Surface().FaceList())
    if (face->ShellElement() && face->AverageNormal().Z < -0.05f) {
      BoundedByBottom = true;
      return;
    }
}

void TNavoProbOilOutflow::CalculateYsYpValue(TNavoTank& Tank, TNavoHydrostaticsHeel Side, double& Ys, double& Yp,
                                             bool& BoundedByBottom) {
  Ys = Yp = 0.0;
  BoundedByBottom = false;
  bool first = true;
  const double half = FBreadth_Bb / 2.0;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    double ymin = 0.0, ymax = 0.0;
    bool found = false, bounded = false;
    CalculateYsYpValue(*Tank.Compartment(i), ymin, ymax, found, bounded);
    if (!found) continue;
    BoundedByBottom = BoundedByBottom || bounded;
    const double yp = Side == hhPort ? half - ymin : half + ymax;
    const double ys = Side == hhPort ? half - ymax : half + ymin;
    Ys = first ? ys : std::min(Ys, ys);
    Yp = first ? yp : std::max(Yp, yp);
    first = false;
  }
  Ys = std::clamp<double>(Ys, 0.0, FBreadth_Bb);
  Yp = std::clamp<double>(Yp, 0.0, FBreadth_Bb);
}

// ---- z ----

double TNavoProbOilOutflow::CalculateZValue(TNavoTank& Tank, const TNavoPlaneList& Planes) {
  double z = DepthAboveKeel();
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i)
    if (Positive(*Tank.Compartment(i))) z = std::min(z, CalculateZValue(*Tank.Compartment(i), Planes));
  return z;
}

double TNavoProbOilOutflow::CalculateZValue(TNavoTankCompartment& Compartment, const TNavoPlaneList& Planes) {
  const std::unique_ptr<TNavoPolyMesh> part = CutMesh(Compartment.Surface(), Planes);
  return part != nullptr ? PartZValue(*part) : DepthAboveKeel();
}

double TNavoProbOilOutflow::PartZValue(TNavoPolyMesh& Part) const {
  const T3DCoordinate min = Part.Min(), max = Part.Max();
  double hull = 0.0;
  if (!LowestHullZ(FHullFaces, min.X, max.X, max.Z, hull)) return DepthAboveKeel();
  return std::max(0.0, min.Z - hull);
}

// ---- Cdb ----

// 12A.11.5.4: 0.6 for a tank bounded from below by spaces holding no oil, else 1.
double TNavoProbOilOutflow::BottomFactor(TNavoTank& Tank, bool BoundedByBottom) const {
  return BoundedByBottom || RestsOnOilTank(Tank) ? 1.0 : 0.6;
}

// A bottom face of the tank whose centre lies just above another oil fuel tank.
bool TNavoProbOilOutflow::RestsOnOilTank(TNavoTank& Tank) const {
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment& c = *Tank.Compartment(i);
    if (!Positive(c)) continue;
    for (const TNavoPolyMeshFace* face : c.Surface().FaceList()) {
      if (face->AverageNormal().Z > -0.5f) continue;
      T3DCoordinate below = face->Centre();
      below.Z -= 0.01f;
      for (TNavoTank* other : FOilTanks) {
        if (other == &Tank) continue;
        for (int32_t k = 0; k < other->NumberOfCompartments(); ++k) {
          TNavoTankCompartment& o = *other->Compartment(k);
          if (!Positive(o)) continue;
          const T3DCoordinate min = o.GetMin(), max = o.GetMax();
          if (below.X >= min.X && below.X <= max.X && below.Y >= min.Y && below.Y <= max.Y && below.Z >= min.Z &&
              below.Z <= max.Z)
            return true;
        }
      }
    }
  }
  return false;
}

}  // namespace navo
