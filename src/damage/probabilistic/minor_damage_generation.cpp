// The bottom damages of a minor damage set: a damage of the regulation's size on the
// keel at every lower corner of a compartment inside the set's box, shifted about the
// corner so that each group of tanks it can reach is met once.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "damage/damage_host.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "geometry/mesh/mesh_cut.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/loading_host.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

constexpr float kBoxTolerance = 1e-4f;

// The box of a side in signed coordinates.
struct TMinorBox {
  float Aft, Forward, YLow, YHigh;
  bool Overlaps(const T3DCoordinate& Min, const T3DCoordinate& Max) const {
    return Max.X >= Aft - kBoxTolerance && Min.X <= Forward + kBoxTolerance && Max.Y >= YLow - kBoxTolerance &&
           Min.Y <= YHigh + kBoxTolerance;
  }
  bool Holds(const T3DCoordinate& P) const {
    return P.X >= Aft - kBoxTolerance && P.X <= Forward + kBoxTolerance && P.Y >= YLow - kBoxTolerance &&
           P.Y <= YHigh + kBoxTolerance;
  }
};

struct TDamVol {
  T3DCoordinate Min, Max, Mid;
};

// The profile of the hull just beside the centre plane, whose lowest crossing at a
// position is the keel there.
class TKeelProfile {
 public:
  explicit TKeelProfile(TNavoModelOwner& Model) : FProfile(&Model) {
    FProfile.FIntersectionType = fiButtock;
    FProfile.FUseHydrostaticsSurfacesOnly = true;
    FProfile.FPlane = {0.0f, 1.0f, 0.0f, -0.001f};
    FProfile.Rebuild(Model.Surface());
  }
  std::optional<float> Height(float X) const {
    std::optional<float> low;
    const T3DPlane plane{1.0f, 0.0f, 0.0f, -X};
    for (int32_t i = 0; i < FProfile.Count(); ++i) {
      TNavoIntersectionData data;
      if (!FProfile.Items(i)->IntersectPlane(plane, data)) continue;
      for (int32_t k = 0; k < data.NumberOfIntersections; ++k) {
        const float z = data.Points[static_cast<size_t>(k)].Z;
        if (!low || z < *low) low = z;
      }
    }
    return low;
  }

 private:
  TNavoIntersection FProfile;
};

// A point where a face looking down meets one looking sideways and one looking along
// the ship: a lower corner of the compartment.
bool LowerCorner(const TNavoPolyMeshPoint& P) {
  bool down = false, side = false, along = false;
  for (int32_t f = 0; f < P.NumberOfFaces(); ++f) {
    const TNavoPolyMeshFace& face = *P.Face(f);
    const int32_t n = face.NumberOfpoints(), at = face.IndexOfPoint(&P);
    if (n < 3 || at < 0) continue;
    const T3DCoordinate normal = TriangleNormal(P.Coordinate(), face.Point((at + 1) % n)->Coordinate(),
                                                face.Point((at + n - 1) % n)->Coordinate());
    down = down || normal.Z < -0.7f;
    side = side || std::fabs(normal.Y) > 0.7f;
    along = along || std::fabs(normal.X) > 0.7f;
  }
  return down && side && along;
}

// The lower corners of the compartments inside the box on the side, ascending in x.
std::vector<T3DCoordinate> CornerPoints(const std::vector<TNavoTank*>& Tanks, const TMinorBox& Box, bool Port) {
  std::vector<T3DCoordinate> corners;
  for (TNavoTank* tank : Tanks) {
    if (!Box.Overlaps(tank->GetMin(), tank->GetMax())) continue;
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i) {
      TNavoTankCompartment& c = *tank->Compartment(i);
      c.BuildIfNeeded();
      if (c.Error() || c.Surface().NumberOfPoints() == 0) continue;
      const T3DCoordinate min = c.Surface().Min(), max = c.Surface().Max();
      if (!Box.Overlaps(min, max)) continue;
      std::vector<T3DPlane> planes;
      if (min.X < Box.Aft && max.X > Box.Aft) planes.push_back(KeepPlane(0, Box.Aft, true));
      if (min.X < Box.Forward && max.X > Box.Forward) planes.push_back(KeepPlane(0, Box.Forward, false));
      if (min.Y < Box.YLow && max.Y > Box.YLow) planes.push_back(KeepPlane(1, Box.YLow, true));
      if (min.Y < Box.YHigh && max.Y > Box.YHigh) planes.push_back(KeepPlane(1, Box.YHigh, false));
      std::unique_ptr<TNavoPolyMesh> clipped;
      if (!planes.empty()) {
        clipped = CutMesh(c.Surface(), planes);
        if (clipped == nullptr) continue;
      }
      const TNavoPolyMesh& mesh = clipped != nullptr ? *clipped : c.Surface();
      for (int32_t k = 0; k < mesh.NumberOfPoints(); ++k) {
        const TNavoPolyMeshPoint& p = *mesh.Point(k);
        const T3DCoordinate& q = p.Coordinate();
        if ((Port ? q.Y <= -1e-5f : q.Y >= 1e-5f) || !Box.Holds(q) || !LowerCorner(p)) continue;
        const bool known = std::any_of(corners.begin(), corners.end(),
                                       [&q](const T3DCoordinate& k) { return PointDistance(k, q) < 0.001f; });
        if (!known) corners.push_back(q);
      }
    }
  }
  std::stable_sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
  return corners;
}

// The damages of the regulation's size about a corner on the keel that reach the box.
void CandidateVolumes(float X, float Y, float Keel, float L, float T, float V, const TMinorBox& Box,
                      std::vector<TDamVol>& Volumes) {
  const auto take = [&](float Xs, float Ys) {
    if (!(Xs + L >= Box.Aft && Xs < Box.Forward && Ys + T >= Box.YLow && Ys < Box.YHigh)) return;
    const T3DCoordinate min{Xs, Ys, Keel}, max{Xs + L, Ys + T, Keel + V};
    Volumes.push_back({min, max, {(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2}});
  };
  const float delta = 0.0015f;
  const auto shifted = [&](float Xbase) {
    for (const float ybase : {Y - T, Y})
      for (const float xoff : {delta, -delta})
        for (const float yoff : {delta, -delta}) take(Xbase + xoff, ybase + yoff);
  };
  shifted(X - L);
  shifted(X);
  take(X - L / 2, Y - T / 2);
  shifted(X - L / 2);
  shifted(X + L / 2);
}

bool Inside(const T3DCoordinate& P, const TDamVol& V) {
  return P.X >= V.Min.X && P.X <= V.Max.X && P.Y >= V.Min.Y && P.Y <= V.Max.Y && P.Z >= V.Min.Z && P.Z <= V.Max.Z;
}

// The tanks a damage volume reaches, in tank order.
TNavoTanks ReachedTanks(const std::vector<TNavoTank*>& Tanks, const TDamVol& V) {
  TNavoTanks reached;
  for (TNavoTank* tank : Tanks) {
    const T3DCoordinate min = tank->GetMin(), max = tank->GetMax();
    if (Inside(min, V) && Inside(max, V)) {
      reached.push_back(tank);
      continue;
    }
    if (max.X < V.Min.X || min.X > V.Max.X || max.Y < V.Min.Y || min.Y > V.Max.Y || max.Z < V.Min.Z ||
        min.Z > V.Max.Z)
      continue;
    bool hit = false;
    for (int32_t i = 0; i < tank->NumberOfCompartments() && !hit; ++i) {
      TNavoTankCompartment& c = *tank->Compartment(i);
      if (c.Sign() != csPositive) continue;
      c.BuildIfNeeded();
      if (c.Error()) continue;
      const TNavoPolyMesh& mesh = c.Surface();
      for (int32_t k = 0; k < mesh.NumberOfPoints() && !hit; ++k) hit = Inside(mesh.Point(k)->Coordinate(), V);
    }
    if (hit) reached.push_back(tank);
  }
  return reached;
}

}  // namespace

void TNavoProbDamageMinorDamageSet::BuildDamageCases() {
  ClearDamageCases();
  if (FDamageType != dtSingleBottom || FOwner == nullptr || FOwner->Owner() == nullptr) return;
  if (FOwner->Preferences().CalculationType != fcSOLAS2009) return;
  const TNavoLoadingHost& host = FOwner->Owner()->LoadingHost();
  std::vector<TNavoTank*> tanks;
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) tanks.push_back(host.GetTank(i));
  if (FSide == csPort || FSide == csCenter) GenerateSide(hhPort, tanks);
  if (FSide == csStarboard || FSide == csCenter) GenerateSide(hhStarboard, tanks);
  HalveSymmetricPairs();
}

void TNavoProbDamageMinorDamageSet::GenerateSide(TNavoHydrostaticsHeel Side, const std::vector<TNavoTank*>& Tanks) {
  const bool port = Side == hhPort;
  const TMinorBox box{FAftBoundary, FForwardBoundary, port ? FInnerBoundary : -FOuterBoundary,
                      port ? FOuterBoundary : -FInnerBoundary};
  const TKeelProfile keel(FOwner->Owner()->ModelOwner());
  std::vector<TDamVol> volumes;
  for (const T3DCoordinate& corner : CornerPoints(Tanks, box, port)) {
    // A corner beside no keel has no bottom to be damaged from.
    const std::optional<float> z = keel.Height(corner.X);
    if (!z) continue;
    float l = 0.0f, t = 0.0f, v = 0.0f;
    DamageExtents(corner.X, l, t, v);
    if (corner.Z > *z + v) continue;
    CandidateVolumes(corner.X, corner.Y, *z, l, t, v, box, volumes);
  }
  // Ascending in x, the outermost first where x is equal.
  for (size_t i = 0; i < volumes.size(); ++i)
    for (size_t j = i + 1; j < volumes.size(); ++j) {
      const float dx = volumes[j].Mid.X - volumes[i].Mid.X;
      if (dx < 0.0f || (std::fabs(dx) < 0.001f && std::fabs(volumes[j].Mid.Y) > std::fabs(volumes[i].Mid.Y)))
        std::swap(volumes[i], volumes[j]);
    }
  TNavoProbCaseList& list = Damages(Side);
  for (const TDamVol& v : volumes) {
    const TNavoTanks reached = ReachedTanks(Tanks, v);
    if (reached.empty()) continue;
    TNavoProbDamageCase& c = AddDamage(Side);
    c.SetExtents(v.Min.X, v.Max.X, v.Min.Y, v.Max.Y);
    c.AddTanks(reached);
    const bool known = std::any_of(list.begin(), list.end() - 1, [&c](const auto& o) { return o->SimilarCase(c); });
    if (known)
      list.pop_back();
    else
      c.SetSpan(static_cast<int32_t>(list.size()), 0, 0, 0);
  }
}

// A symmetric arrangement damaged from both sides gives each damage twice: of each pair
// one member stays, the port and the starboard one in turn.
void TNavoProbDamageMinorDamageSet::HalveSymmetricPairs() {
  std::vector<TNavoProbDamageCase*> paired;
  std::vector<const TNavoProbDamageCase*> drop;
  int32_t k = 0;
  for (const auto& p : FPortDamages)
    for (const auto& s : FStarboardDamages) {
      if (std::find(paired.begin(), paired.end(), s.get()) != paired.end() || !p->SimilarCase(*s)) continue;
      paired.push_back(s.get());
      ++k;
      drop.push_back(k % 2 == 1 ? p.get() : s.get());
      break;
    }
  for (TNavoProbCaseList* list : {&FPortDamages, &FStarboardDamages})
    std::erase_if(*list, [&drop](const auto& c) { return std::find(drop.begin(), drop.end(), c.get()) != drop.end(); });
}

}  // namespace navo
