// Where the contents of a tank stand: its extreme points along a normal, its openings,
// and the fluid plane that holds a given volume.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "geometry/coordinates.h"
#include "geometry/interpolation.h"
#include "geometry/intersections.h"
#include "tanks/tank.h"

namespace navo {

namespace {

constexpr float kStopError = 0.0005f;
// The count is tested after each pass, so pass 75 may still be followed by one more: 76 volume
// computations at most.
constexpr int32_t kLastFreePass = 75;

// Drops points of a loop that add nothing to its outline: nearly on the line through
// their neighbours, or between neighbours that coincide. Ends stay.
void ThinLoop(std::vector<T3DCoordinate>& Loop) {
  size_t k = 1;
  while (k + 1 < Loop.size()) {
    const T3DCoordinate &p = Loop[k - 1], &q = Loop[k + 1];
    const float span = PointDistance(p, q);
    const float d = PointLineDistance(Loop[k], p, q);
    // At a span of 1 a point 0.0004 off the line gives 16 and goes, one 0.0006 off gives 36 and
    // stays. Longer spans are stricter: at 4 the limit is 0.00025. After an erase k stands still,
    // so the next point is tried against the same predecessor.
    if (static_cast<double>(span) * d * d * 1e8 < 25.0 || span < 0.00001f)
      Loop.erase(Loop.begin() + static_cast<std::ptrdiff_t>(k));
    else
      ++k;
  }
}

bool FiniteNormal(const T3DCoordinate& N) {
  return IsFinite(N) && (std::fabs(N.X) > 1e-6f || std::fabs(N.Y) > 1e-6f || std::fabs(N.Z) > 1e-6f);
}

}  // namespace

// Gathers the outlines of the open tops, then those of the overflows unless SpillOutOnly is set.
// The rim of an open top is made of crease edges with both ends among the open points, chained
// into loops. Points of separate openings follow each other with no mark between them.
void TNavoTank::ExtractOpenings(bool SpillOutOnly, TNavoCoordinateArray& Points, int32_t& NoPoints) {
  Points.clear();
  NoPoints = 0;
  for (const auto& c : FCompartments) {
    if (!c->OpenTop()) continue;
    c->BuildIfNeeded();
    if (c->OpenPoints().empty()) continue;
    const std::unordered_set<const TNavoPolyMeshPoint*> open(c->OpenPoints().begin(), c->OpenPoints().end());
    TNavoMeshEdgeList edges;
    for (TNavoPolyMeshEdge* e : c->Surface().EdgeList())
      if (e->Crease() && open.count(e->StartPoint()) != 0 && open.count(e->EndPoint()) != 0) edges.push_back(e);
    std::vector<TNavoMeshPointList> loops;
    c->Surface().IsolateEdges(edges, loops);
    for (TNavoMeshPointList& loop : loops) {
      // A closed loop names its first point twice; the copy goes, or the rotation below would
      // leave it in the middle.
      if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
      if (loop.empty()) continue;
      // The loop starts at its smallest X and, within 0.0001 of that, at the smaller Y: (0, 2),
      // (0, -1), (5, 0) starts at (0, -1). ThinLoop keeps the ends, so the starting point survives
      // the thinning.
      size_t start = 0;
      for (size_t k = 1; k < loop.size(); ++k) {
        const T3DCoordinate &p = loop[k]->Coordinate(), &s = loop[start]->Coordinate();
        if (p.X < s.X - 0.0001f || (std::fabs(p.X - s.X) <= 0.0001f && p.Y < s.Y)) start = k;
      }
      std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(start), loop.end());
      std::vector<T3DCoordinate> outline;
      for (const TNavoPolyMeshPoint* p : loop) outline.push_back(p->Coordinate());
      ThinLoop(outline);
      Points.insert(Points.end(), outline.begin(), outline.end());
    }
  }
  if (!SpillOutOnly)
    for (const auto& overflow : FOverflows) {
      const std::vector<T3DCoordinate> outline = overflow->Outline();
      Points.insert(Points.end(), outline.begin(), outline.end());
    }
  NoPoints = static_cast<int32_t>(Points.size());
}

void TNavoTank::CalcMinMaxValues(const T3DPlane& Plane, bool IncludeOverflows, TNavoTankProperties& Properties) {
  Properties.LowestPoint = {};
  Properties.ContainsOpenings = false;
  // A plane that is not a number has no lowest point and no draft.
  if (!IsFinite(Plane)) {
    Properties.HighestPoint = {};
    Properties.MaxDraft = 0.0f;
    return;
  }
  bool first = true;
  float min = 0.0f, max = 0.0f;
  for (const auto& c : FCompartments) {
    // Compartments already in error are not tried again, and those in error after the attempt add
    // no points.
    if (!c->Build() && !c->Error()) c->Rebuild();
    if (c->Error()) continue;
    for (const TNavoPolyMeshPoint* p : c->Surface().PointList()) {
      const float d = PlaneDistance(p->Coordinate(), Plane);
      if (first) {
        min = max = d;
        Properties.LowestPoint = Properties.HighestPoint = p->Coordinate();
        first = false;
      } else if (d < min) {
        min = d;
        Properties.LowestPoint = p->Coordinate();
      } else if (d > max) {
        max = d;
        Properties.HighestPoint = p->Coordinate();
      }
    }
  }
  // Signed distances of 2 and 7 give a draft of 5; without a single point it stays 0.
  Properties.MaxDraft = max - min;
  TNavoCoordinateArray openings;
  int32_t count = 0;
  ExtractOpenings(!IncludeOverflows, openings, count);
  if (count > 0) {
    Properties.ContainsOpenings = true;
    LowestPoint(Plane, openings, count, Properties.LowestSpillingPoint);
  }
}

// Brackets the target between the lowest point, with no volume, and either the lowest opening or
// the top of the tank, then narrows the bracket by regula falsi. True can also mean a capped fill,
// which only the report tells apart. After a failed search Properties is empty, while Plane holds
// the last trial.
bool TNavoTank::CalculateFillingLevel(float Volume, float Permeability, const T3DCoordinate& PlaneNormal,
                                      bool IncludeOverflows, T3DPlane& Plane, TNavoMeshProperties& Properties,
                                      TNavoFillingReport* Report) {
  TNavoFillingReport report;
  Properties = {};
  if (!FiniteNormal(PlaneNormal) || !std::isfinite(Volume) || Volume < 0.0f || !std::isfinite(Permeability)) {
    if (Report != nullptr) *Report = report;
    return false;
  }
  const T3DCoordinate& n = PlaneNormal;
  Plane = PlaneFromPointNormal({}, n);
  TNavoTankProperties extremes;
  CalcMinMaxValues(Plane, IncludeOverflows, extremes);
  const T3DCoordinate lowest = extremes.LowestPoint;
  // Level 0 passes through the lowest point; with a normal of unit length a level is a distance
  // along it.
  const auto planeAt = [&](float Level) {
    return PlaneFromPointNormal({lowest.X + Level * n.X, lowest.Y + Level * n.Y, lowest.Z + Level * n.Z}, n);
  };
  float lowerLevel = 0.0f, lowerVolume = 0.0f, upperLevel = extremes.MaxDraft, upperVolume = 0.0f;
  if (extremes.ContainsOpenings) {
    Plane = PlaneFromPointNormal(extremes.LowestSpillingPoint, n);
    Properties = CalculateVolume(Plane, Permeability);
    upperVolume = Properties.Volume;
    upperLevel = -PlaneDistance(lowest, Plane);
    // With 80 below the lowest opening and a target of 100, the plane stays at the opening,
    // Properties describe the 80 and no pass is made.
    if (Volume > upperVolume) {
      report.Capped = true;
      if (Report != nullptr) *Report = report;
      return true;
    }
  } else {
    // The top of the bracket is measured the way every trial is.
    upperVolume = CalculateVolume(planeAt(upperLevel + 1.0f), Permeability).Volume;
  }
  float error = 0.0f, slope = 0.0f;
  int32_t pass = 0;
  do {
    ++pass;
    // Passes 10, 20 and so on hand the last measured slope to the step; the others hand it zero.
    const float bias = pass > 2 && pass % 10 == 0 ? slope : 0.0f;
    const float level = RegulaFalsiStep(Volume, lowerVolume, lowerLevel, upperVolume, upperLevel, bias);
    Plane = planeAt(level);
    Properties = CalculateVolume(Plane, Permeability);
    const float v = Properties.Volume;
    // Below 0.1 the miss is absolute, since a relative one would grow without bound near zero and
    // divide by zero for an empty tank.
    error = Volume < 0.1f ? std::fabs(Volume - v) : std::fabs((Volume - v) / Volume);
    error *= 10.0f;
    // A trial with the same volume as the lower end has no slope to divide out; a steep value with
    // the sign of the level difference stands in.
    slope = v != lowerVolume ? (level - lowerLevel) / (v - lowerVolume)
                             : (level - lowerLevel > 0 ? 1e6f : (level - lowerLevel < 0 ? -1e6f : 0.0f));
    if (error > kStopError) {
      // The trial replaces the end on its own side of the target, so the target stays between the
      // two volumes.
      if (v >= Volume) {
        upperLevel = level;
        upperVolume = v;
      } else {
        lowerLevel = level;
        lowerVolume = v;
      }
    }
  } while (error > kStopError && pass <= kLastFreePass);
  report.Passes = pass;
  // When the passes run out, a miss up to ten times the limit still counts as found: 0.004 is
  // taken, 0.006 is not.
  if (error > kStopError && error < 0.005f) error = 0.00005f;
  if (Report != nullptr) *Report = report;
  if (error <= kStopError) return true;
  Properties = {};
  return false;
}

}  // namespace navo
