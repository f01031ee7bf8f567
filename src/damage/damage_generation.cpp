// Generation of the deterministic damage cases: boxes stepped along the ship (a fixed
// length, stopped at bulkheads unless it penetrates them, or runs of bulkhead zones), each
// reaching from the side inboard to the penetration line and from the lowest hull point of
// its ends up to the damage height; every active buoyant tank the box reaches is damaged.
#include <algorithm>
#include <cmath>

#include "damage/damage_stability.h"
#include "foundation/user_string_format.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "loading/loading_host.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// More positions than a designer could mean: a damage length that small is a slip.
constexpr size_t kMaxPositions = 10000;

// Sorted, values closer than 1e-5 merged.
void SortMerged(TFloatArray& Values) {
  std::sort(Values.begin(), Values.end());
  Values.erase(std::unique(Values.begin(), Values.end(), [](float A, float B) { return std::fabs(A - B) < 1e-5f; }),
               Values.end());
}

// The lowest hull point of the station at X (hydrostatic layers), none without curves.
bool StationBottom(TNavoModelOwner& Model, float X, float& Z) {
  // Without a curve Z keeps the caller's value, so the result has to be tested before Z is read.
  TNavoIntersection cut(&Model);
  cut.FIntersectionType = fiStation;
  cut.FPlane = T3DPlane{1, 0, 0, -X};
  cut.FUseHydrostaticsSurfacesOnly = true;
  cut.Rebuild(Model.Surface());
  if (cut.Count() == 0) return false;
  Z = cut.Min().Z;
  return true;
}

// Height counts up from the bottom of each box, not from the baseline. Lines is borrowed, so the
// vector in GenerateSide has to outlive it.
struct TReach {
  TNavoHydrostaticsHeel Side;
  bool Symmetric;
  float Height;
  const std::vector<std::unique_ptr<TNavoSpline>>* Lines;
};

// The part of the compartment below Top: its vertices there and where its edges cross Top.
std::vector<T3DCoordinate> PointsBelow(TNavoPolyMesh& Mesh, float Top) {
  std::vector<T3DCoordinate> points;
  for (int32_t i = 0; i < Mesh.NumberOfPoints(); ++i)
    if (const TNavoPolyMeshPoint* p = Mesh.Point(i); p != nullptr && p->Coordinate().Z <= Top)
      points.push_back(p->Coordinate());
  for (int32_t i = 0; i < Mesh.NumberOfEdges(); ++i) {
    const TNavoPolyMeshEdge* e = Mesh.Edge(i);
    if (e == nullptr || e->StartPoint() == nullptr || e->EndPoint() == nullptr) continue;
    const T3DCoordinate a = e->StartPoint()->Coordinate(), b = e->EndPoint()->Coordinate();
    // Only edges with ends strictly on either side of Top are cut, which keeps the divisor below
    // from zero; an end on Top is a vertex taken already. Ends at 2 and 6 with Top at 3 give t =
    // 0.25.
    if ((a.Z - Top) * (b.Z - Top) >= 0.0f) continue;
    const float t = (Top - a.Z) / (b.Z - a.Z);
    points.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), Top});
  }
  return points;
}

// Cuts the penetration lines at the point's own station: on port a line at Y 6 makes a point at 7
// outboard, one at 5 not. A station that no line crosses gives false. Symmetric damage asks for
// the crossing only, whatever the point's Y.
bool Outboard(const TReach& R, const T3DCoordinate& P) {
  TNavoIntersectionData crossing;
  const T3DPlane station{1, 0, 0, -P.X};
  for (const auto& line : *R.Lines) {
    crossing = {};
    if (!line->IntersectPlane(station, crossing)) continue;
    if (R.Symmetric) return true;
    for (int32_t k = 0; k < crossing.NumberOfIntersections; ++k) {
      const float y = crossing.Points[static_cast<size_t>(k)].Y;
      if (R.Side == hhPort ? P.Y - y > 1e-4f : y - P.Y > 1e-4f) return true;
    }
  }
  return false;
}

// One point within the length and outboard of a line is enough. The extents are tried first,
// because collecting the points walks the whole mesh.
bool Reached(TNavoTank& Tank, const TReach& R, float Z1, float X1, float X2) {
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    TNavoTankCompartment* c = Tank.Compartment(i);
    if (c == nullptr || c->Sign() != csPositive) continue;
    c->BuildIfNeeded();
    const T3DCoordinate min = c->GetMin(), max = c->GetMax();
    if (!R.Symmetric && (R.Side == hhPort ? max.Y <= 1e-4f : min.Y >= -1e-4f)) continue;
    const float top = Z1 + R.Height;
    if (!(min.Z < top - 1e-4f)) continue;
    for (const T3DCoordinate& p : PointsBelow(c->Surface(), top))
      if (p.X >= X1 - 0.001f && p.X <= X2 + 0.001f && Outboard(R, p)) return true;
  }
  return false;
}

// The tank's lengthwise range meets the damage, more than by touching an end.
bool Considered(TNavoTank& Tank, float X1, float X2) {
  // A tank from 20 to 30 is left out for damage from 10 to 20, as 20 is not above 20.001, but
  // taken for 10 to 21.
  const float lo = Tank.GetMin().X, hi = Tank.GetMax().X;
  const auto inside = [lo, hi](float X) { return X > lo + 0.001f && X < hi - 0.001f; };
  return std::fabs(X1 - lo) <= 0.001f || std::fabs(X2 - hi) <= 0.001f || inside(X1) || inside(X2) ||
         (X1 < lo && X2 > hi) || (X1 > lo && X2 < hi);
}

// The first bulkhead behind the start more than a damage length from the one before it.
float BulkheadLimit(const TFloatArray& B, float X1, float X2, float L) {
  if (B.size() < 2) return X2;
  for (size_t i = 1; i < B.size(); ++i) {
    // Finds the bulkhead at or behind the start and measures from there, so B has to ascend. With
    // bulkheads at 0, 10, 14 and 30, a start at 5 and L of 12, the one at 10 is too near to 0, so
    // the damage ends at 14 rather than 17.
    if (!(std::fabs(X1 - B[i - 1]) <= 1e-4f || (B[i - 1] < X1 && X1 < B[i] - 0.001f))) continue;
    for (size_t j = i; j < B.size(); ++j)
      if (B[j] > X1 + 0.001f && B[j] - B[i - 1] > L) return B[j] < X2 ? B[j] : X2;
    return X2;
  }
  return X2;
}

}  // namespace

// Both halves of the hull are cut, because the starboard penetration lines come from the curve
// parts with negative Y.
void TNavoDamageStability::RebuildSubdivisionWaterline() {
  TNavoModelOwner& model = FOwner->ModelOwner();
  FSubdivisionWaterline = std::make_unique<TNavoIntersection>(&model);
  FSubdivisionWaterline->FIntersectionType = fiWaterline;
  FSubdivisionWaterline->FUseHydrostaticsSurfacesOnly = true;
  FSubdivisionWaterline->FCalcBothSidesofHull = true;
  FSubdivisionWaterline->FPlane = T3DPlane{0, 0, 1, -model.ProjectSettings().ProjectDraft()};
  FSubdivisionWaterline->Rebuild(model.Surface());
}

void TNavoDamageStability::ForgetSubdivisionWaterline() { FSubdivisionWaterline.reset(); }

// The pointers are taken from the kept waterline, so they should not be held across a rebuild or a
// forget, which destroy that object.
std::vector<TNavoSpline*> TNavoDamageStability::SubdivisionWaterlineCurves() {
  if (FSubdivisionWaterline == nullptr) RebuildSubdivisionWaterline();
  std::vector<TNavoSpline*> curves;
  for (int32_t i = 0; i < FSubdivisionWaterline->Count(); ++i) curves.push_back(FSubdivisionWaterline->Items(i));
  return curves;
}

// Splits each waterline curve where it crosses the centre plane, keeps the pieces whose middle
// lies on the wanted side and moves them inboard by the penetration, straight along Y.
std::vector<std::unique_ptr<TNavoSpline>> TNavoDamageStability::CalculateDamagePenetration(TNavoHydrostaticsHeel Side) {
  std::vector<std::unique_ptr<TNavoSpline>> lines;
  const float penetration = FPreferences->DamagePenetration();
  const T3DPlane centre{0, 1, 0, 0};
  for (TNavoSpline* curve : SubdivisionWaterlineCurves()) {
    curve->SetFragments(std::max(1000, 15 * curve->NumberOfPoints()));
    std::vector<double> breaks = PlaneCrossingBreaks(*curve, centre);
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
      const double t0 = breaks[k], t1 = breaks[k + 1];
      const T3DCoordinate mid = curve->Value(static_cast<long double>(0.5 * (t0 + t1)));
      if (Side == hhPort ? mid.Y <= 1e-4f : mid.Y >= -1e-4f) continue;
      auto piece = std::make_unique<TNavoSpline>();
      // The steps follow the length of the piece: one spanning 0.25 of the parameter at 1000
      // fragments gets 250, one spanning 1 is held to 500.
      const int32_t n = std::clamp(static_cast<int32_t>(std::ceil((t1 - t0) * curve->Fragments())), 2, 500);
      for (int32_t i = 0; i <= n; ++i) {
        T3DCoordinate p = curve->Value(static_cast<long double>(t0 + (t1 - t0) * i / n));
        // The line stops at the centreline: with a penetration of 3, a Y of 8 becomes 5 and a Y of
        // 2 becomes 0.
        p.Y = Side == hhPort ? std::max(p.Y - penetration, 0.0f) : std::min(p.Y + penetration, 0.0f);
        piece->Add(p);
      }
      lines.push_back(std::move(piece));
    }
  }
  return lines;
}

// An empty Message is the sign of success. A run that finds no damage leaves it empty too, and
// then the earlier cases are gone.
bool TNavoDamageStability::GenerateDamageCases(std::string& Message) {
  Message.clear();
  // The cases there were come back when the settings cannot give damages.
  auto port = std::move(FPortCases);
  auto starboard = std::move(FStarboardCases);
  ClearDamageCases();
  RebuildSubdivisionWaterline();
  TNavoTanks tanks;
  AssembleTanks(tanks);
  GenerateSide(hhPort, tanks, Message);
  if (Message.empty() && !FPreferences->UseSymmetricDamages()) GenerateSide(hhStarboard, tanks, Message);
  if (!Message.empty()) {
    FPortCases = std::move(port);
    FStarboardCases = std::move(starboard);
    return false;
  }
  FPreferences->SetNeedsRegenerate(false);
  return true;
}

void TNavoDamageStability::GenerateSide(TNavoHydrostaticsHeel Side, const TNavoTanks& Tanks, std::string& Message) {
  const TNavoDamageStabilityPreferences& settings = *FPreferences;
  TNavoModelOwner& model = FOwner->ModelOwner();
  T3DCoordinate hullMin{}, hullMax{};
  FOwner->HydrostaticsExtents(hullMin, hullMax);
  const std::vector<std::unique_ptr<TNavoSpline>> lines = CalculateDamagePenetration(Side);
  const TReach reach{Side, settings.UseSymmetricDamages(), settings.DamageHeight(), &lines};

  // The limits passed here leave height and length open, so what counts is the side and the
  // penetration line.
  TNavoTanks candidates;
  for (TNavoTank* t : Tanks)
    if (t->Active() && Reached(*t, reach, 1e10f, -1e10f, 1e10f)) candidates.push_back(t);
  TFloatArray positions;
  for (TNavoTank* t : candidates)
    for (int32_t i = 0; i < t->NumberOfCompartments(); ++i)
      if (TNavoTankCompartment* c = t->Compartment(i)) {
        positions.push_back(c->GetMin().X);
        positions.push_back(c->GetMax().X);
      }
  const float L = std::fabs(settings.DamageLength());
  const bool byBulkheads = settings.UseBulkheadForDamageLength();
  if (byBulkheads) {
    TFloatArray stations = settings.Bulkheads();
    if (!positions.empty()) {
      stations.push_back(*std::min_element(positions.begin(), positions.end()));
      stations.push_back(*std::max_element(positions.begin(), positions.end()));
    }
    positions = stations;
  } else if (!positions.empty()) {
    SortMerged(positions);
    const float S = positions.front(), E = positions.back();
    positions = {S, E};
    // A length of 0 gives one damage from S to E.
    if (L > 0.0f) {
      if (static_cast<double>(E - S) / L > static_cast<double>(kMaxPositions)) {
        std::string length;
        FormatValue(-1, length, L);
        Message = FormatUserString(2525, {length, std::to_string(kMaxPositions)});
        return;
      }
      // With S at 0, E at 100 and L of 30 the boxes start at 0, 30, 60 and 90, the last one ending
      // at 100. Multiplying keeps rounding from adding up, and a step within 0.001 of E would
      // leave a sliver.
      for (int64_t k = 1;; ++k) {
        const float x = S + static_cast<float>(k) * L;
        if (!(x < E - 0.001f)) break;
        positions.push_back(x);
      }
    }
  }
  SortMerged(positions);
  const int32_t n = static_cast<int32_t>(positions.size());
  if (n < 2) return;
  // With five stations and two zones the boxes run over stations 0 to 2, 1 to 3 and 2 to 4. More
  // zones than there are become one box over all stations.
  const int32_t zones = byBulkheads ? std::min(settings.NumberOfDamagedZones(), n - 1) : 1;
  auto& list = Side == hhPort ? FPortCases : FStarboardCases;
  for (int32_t k = 0; k + zones < n; ++k) {
    float x1 = positions[static_cast<size_t>(k)], x2 = 0;
    if (byBulkheads) {
      x2 = positions[static_cast<size_t>(k + zones)];
    } else {
      x2 = L > 0.0f ? std::min(x1 + L, positions.back()) : positions.back();
      if (!settings.PenetrateBulkheads() && L > 0.0f) x2 = BulkheadLimit(settings.Bulkheads(), x1, x2, L);
    }
    float z1 = 0, bottom = 0;
    // The ends are sampled 0.01 inside the box, so that an end on the hull's extreme can still
    // find a section. The higher bottom counts, but at least 0: bottoms of 0.3 and 1.2 give 1.2.
    for (float x : {x1 + 0.01f, x2 - 0.01f})
      if (StationBottom(model, x, bottom)) z1 = std::max(z1, bottom);
    auto made = std::make_unique<TNavoDetDamageCase>(FOwner.get(), this);
    for (TNavoTank* t : candidates)
      if (Considered(*t, x1, x2) && Reached(*t, reach, z1, x1, x2)) made->AddTank(t);
    if (made->NumberOfTanks() == 0) continue;
    // Of similar cases the first along the ship stays. Only this side's list is searched, so port
    // and starboard may hold the same damage.
    if (std::any_of(list.begin(), list.end(), [&made](const auto& C) { return C->SimilarCase(*made); })) continue;
    made->SetDamageSide(Side);
    // The cap at the hull's top touches the recorded extents only; Reached worked with the full
    // damage height.
    made->SetExtents(x1, x2, z1, std::min(z1 + settings.DamageHeight(), hullMax.Z));
    made->SetAutoGenerated(true);
    made->SetCalculate(true);
    list.push_back(std::move(made));
  }
}

}  // namespace navo
