// Angles at which openings and the deck edge go under water, and the freeboard of the
// deck line, from the model's critical points and the section's own openings.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/model_owner.h"
#include "model/critical_point.h"
#include "model/project_settings.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"
#include "stability/stability_hydrostatics.h"

namespace navo {

namespace {

// Points are matched by address, not by content; a null list skips nothing.
bool Skipped(const TNavoCriticalPoint* Point, const std::vector<const TNavoCriticalPoint*>* SkipOpenings) {
  return SkipOpenings != nullptr && std::find(SkipOpenings->begin(), SkipOpenings->end(), Point) != SkipOpenings->end();
}

// The deck line of one side at a station: the lowest deck point there, the end points
// beyond the ends.
T3DCoordinate DeckLineAtX(const std::vector<T3DCoordinate>& List, float X) {
  if (List.empty()) return T3DCoordinate{};
  // Beyond the ends the height and breadth of the end point are held, not extrapolated. List must
  // be sorted by X, because front and back are taken as the ends.
  if (List.size() == 1 || X <= List.front().X) return MakePoint(X, List.front().Y, List.front().Z);
  if (X >= List.back().X) return MakePoint(X, List.back().Y, List.back().Z);
  bool found = false;
  T3DCoordinate result{};
  // The search does not stop at the first hit: at a station shared by two segments both match, and
  // the lower point has to win.
  for (size_t i = 1; i < List.size(); ++i) {
    const T3DCoordinate& p1 = List[i - 1];
    const T3DCoordinate& p2 = List[i];
    if (!(std::min(p1.X, p2.X) <= X && X <= std::max(p1.X, p2.X))) continue;
    T3DCoordinate p;
    // Two points at practically the same station would make the division below blow up, so the
    // lower of them is taken directly.
    if (std::fabs(p2.X - p1.X) <= 0.00001f) {
      p = p1.Z <= p2.Z ? p1 : p2;
    } else {
      // Between stations 10 and 20, X = 14 gives t = 0.4.
      const float t = (X - p1.X) / (p2.X - p1.X);
      p = InterpolatePoint(p1, p2, t);
    }
    if (!found || p.Z < result.Z) result = p;
    found = true;
  }
  return result;
}

// DeckLineAtX relies on this order. Points within 0.00001 of each other in X count as one station,
// with the lower one first.
void SortDeckPoints(std::vector<T3DCoordinate>& List) {
  std::stable_sort(List.begin(), List.end(), [](const T3DCoordinate& a, const T3DCoordinate& b) {
    if (std::fabs(a.X - b.X) < 0.00001f) return a.Z < b.Z;
    return a.X < b.X;
  });
}

}  // namespace

// Fills the immersion angles, the freeboard and the deck line flag of Inputdata. Each angle is the
// smallest heel at which a point of its kind goes under, leaving out the points in SkipOpenings.
// Without a heel range everything stays zero and no deck line is reported.
void TNavoCriterionbase::CalculateDownfloodingAngles(TNavoCriteriaInput& Inputdata,
                                                     const std::vector<const TNavoCriticalPoint*>* SkipOpenings) const {
  Inputdata.DownfloodingAngle = 0.0f;
  Inputdata.DeckImmersionAngle = 0.0f;
  Inputdata.WTOpenImmersionAngle = 0.0f;
  Inputdata.Freeboard = 0.0f;
  Inputdata.DecklinePresent = false;
  if (Inputdata.NoAngles <= 0 || Inputdata.Data.empty()) return;
  // An opening that stays dry over the whole curve keeps this value, so the last heel calculated
  // acts as its limit. A curve ending at -60 degrees gives 60.
  const float last = std::min(180.0f, std::fabs(Inputdata.Data.back().Angle));
  Inputdata.DownfloodingAngle = last;
  Inputdata.WTOpenImmersionAngle = last;
  // A start above any real distance, for the minimum below to replace; without a deck line the
  // last step of the method sets it back to 0.
  Inputdata.Freeboard = 1000000.0f;

  std::vector<TNavoCriticalPoint*> extra;
  if (const TNavoCriterionSection* section = ParentSection())
    for (int32_t i = 0; i < section->NumberOfPoints(); ++i) extra.push_back(section->DownfloodingPoint(i));
  const TNavoModelOwner* ship = Inputdata.Navoship;
  const int32_t ownPoints = ship != nullptr ? ship->NumberOfCriticalPoints() : 0;
  // The section's own openings count also for a model without critical points of its own.
  if ((ownPoints > 0 || !extra.empty()) && Inputdata.Hydrostatics != nullptr) {
    std::vector<T3DPlane> planes;
    planes.reserve(Inputdata.Data.size());
    // One waterline plane for each heel of the curve, in the same order.
    for (const TNavoCriteriaRecord& r : Inputdata.Data) planes.push_back(r.Plane);
    for (int32_t i = 0; i < ownPoints; ++i)
      if (ship->GetCriticalPoint(i)->FPointType == ctDeckLine) {
        // A deck line in the model starts at 180 degrees, so one that never goes under reads 180
        // and not the last heel of the curve.
        Inputdata.DeckImmersionAngle = 180.0f;
        Inputdata.DecklinePresent = true;
        break;
      }
    const std::vector<TNavoCriticalpointData> entries =
        Inputdata.Hydrostatics->ProcessCriticalpoints(planes, true, extra);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->Object == nullptr || Skipped(it->Object, SkipOpenings)) continue;
      // The magnitude is used so that heel to either side compares alike.
      const float heel = std::fabs(it->Value);
      switch (it->Object->FPointType) {
        case ctDownFlooding: Inputdata.DownfloodingAngle = std::min(Inputdata.DownfloodingAngle, heel); break;
        case ctWeatherTight: Inputdata.WTOpenImmersionAngle = std::min(Inputdata.WTOpenImmersionAngle, heel); break;
        case ctDeckLine:
          // Reached when the deck line comes only from the section's own points, which the loop
          // over the model's points does not see. The first heel found then replaces the initial
          // 0, which a minimum could never leave.
          if (!Inputdata.DecklinePresent) {
            Inputdata.DeckImmersionAngle = heel;
            Inputdata.DecklinePresent = true;
          } else {
            Inputdata.DeckImmersionAngle = std::min(Inputdata.DeckImmersionAngle, heel);
          }
          // The freeboard is measured to the one plane in WaterlinePlane, not to the heeled planes
          // used for the angles.
          Inputdata.Freeboard =
              std::min(Inputdata.Freeboard, it->Object->DistanceToWlPlane(Inputdata.WaterlinePlane));
          break;
        default: break;
      }
    }
  }
  if (!Inputdata.DecklinePresent) Inputdata.Freeboard = 0.0f;
}

// Measures the deck line's height above Plane in the way FreeboardType asks, from the model's own
// deck points only. A result of 0 can be a real freeboard, so callers must look at NoDeckLine to
// tell it from a missing deck line.
float TNavoCriterionbase::CalculateFreeboard(const T3DPlane& Plane, TNavoFreeboardType FreeboardType,
                                             bool& NoDeckLine) const {
  NoDeckLine = true;
  if (FNavoship == nullptr) return 0.0f;
  std::vector<const TNavoCriticalPoint*> deck;
  for (int32_t i = 0; i < FNavoship->NumberOfCriticalPoints(); ++i)
    if (FNavoship->GetCriticalPoint(i)->FPointType == ctDeckLine) deck.push_back(FNavoship->GetCriticalPoint(i));
  if (deck.empty()) return 0.0f;
  NoDeckLine = false;
  if (FreeboardType == ftMinimum) {
    // The first point's distance serves as the start, which is possible because deck is not empty
    // here.
    float result = deck.front()->DistanceToWlPlane(Plane);
    for (const TNavoCriticalPoint* p : deck) result = std::min(result, p->DistanceToWlPlane(Plane));
    return result;
  }
  std::vector<T3DCoordinate> positive, negative;
  for (const TNavoCriticalPoint* p : deck) {
    // A symmetric point lies on both sides; on a wave each side's point is measured where
    // the wave has moved it, as the point's own distance does.
    const T3DCoordinate c = p->FPoint;
    // A symmetric point at Y = 4 enters as 4 on one side and -4 on the other; a one-sided point at
    // Y = 4 enters the positive list only. A point on the centreline joins both.
    if (c.Y >= 0.0f || p->FSymmetric) positive.push_back(p->WaveDisplaced(MakePoint(c.X, std::fabs(c.Y), c.Z)));
    if (c.Y <= 0.0f || p->FSymmetric) negative.push_back(p->WaveDisplaced(MakePoint(c.X, -std::fabs(c.Y), c.Z)));
  }
  // Sorting comes after the wave displacement, which may move the points, and before DeckLineAtX,
  // which needs them in order.
  SortDeckPoints(positive);
  SortDeckPoints(negative);
  if (FreeboardType == ftAverage) {
    // The side with more points is walked so that none of its stations is missed; the other side
    // is interpolated there. Equal counts walk the positive side.
    const bool walkNegative = negative.size() > positive.size() || positive.empty();
    const std::vector<T3DCoordinate>& walked = walkNegative ? negative : positive;
    const std::vector<T3DCoordinate>& other = walkNegative ? positive : negative;
    bool first = true;
    float result = 0.0f;
    for (const T3DCoordinate& p : walked) {
      const float d1 = PlaneDistance(p, Plane);
      const float d2 = PlaneDistance(DeckLineAtX(other, p.X), Plane);
      const float mean = (d1 + d2) / 2.0f;
      // The result is the lowest of the two-sided means, not a mean along the ship. Sides of 1.2
      // and 1.8 give 1.5 at a station, and stations of 2.0, 1.5 and 1.7 give 1.5.
      if (first || mean < result) result = mean;
      first = false;
    }
    return result;
  }
  // The remaining types look at the mainframe station alone. Sides of 1.2 and 1.8 give 1.5 as the
  // midship average and 1.2 otherwise.
  const float x = FNavoship->ProjectSettings().ProjectMainframeLocation();
  const float dp = PlaneDistance(DeckLineAtX(positive, x), Plane);
  const float dn = PlaneDistance(DeckLineAtX(negative, x), Plane);
  return FreeboardType == ftAverageMidships ? (dp + dn) / 2.0f : std::min(dp, dn);
}

}  // namespace navo
