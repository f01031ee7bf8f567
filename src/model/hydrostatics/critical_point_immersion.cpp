/*
 * Measures critical points against waterline planes and sorts the outcome; a negative distance
 * means submerged. One overload takes a single plane and keeps the distance as Value. The other
 * walks a series of planes, finds where a point's distance turns negative and keeps the heel of
 * the plane interpolated there. Both store pointers into the caller's vectors, so these must not
 * be resized or destroyed while the result is in use.
 */
#include "model/hydrostatics/critical_point_immersion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/hydrostatics/waterline_drafts.h"

namespace navo {

namespace {

std::vector<const TNavoCriticalPointLocation*> AllPoints(const std::vector<TNavoCriticalPointLocation>& Points,
                                                         const std::vector<TNavoCriticalPointLocation>* Additional) {
  std::vector<const TNavoCriticalPointLocation*> all;
  for (const auto& p : Points) all.push_back(&p);
  if (Additional != nullptr)
    for (const auto& p : *Additional) all.push_back(&p);
  return all;
}

// Exchange sort: every later entry that is smaller than entry i trades places with it.
template <class Key>
void ExchangeSort(std::vector<TNavoCriticalpointData>& Data, Key K) {
  // Not stable: keys 2, 2, 1 swap the first and last entries, which leaves the two equal ones in
  // reverse order.
  for (size_t i = 0; i < Data.size(); ++i)
    for (size_t j = i + 1; j < Data.size(); ++j)
      if (K(Data[j]) < K(Data[i])) std::swap(Data[i], Data[j]);
}

// Heeling to either side measures the point against the plane mirrored in the centre plane
// too, which is measuring its mirror image against the plane: what a symmetric point does
// anyway. Markers only mark; they are measured where they are.
float SmallestDistance(const TNavoCriticalPointLocation& P, const T3DPlane& Plane, bool HeelBothSides) {
  TNavoCriticalPointLocation measured = P;
  if (HeelBothSides && P.FPointType != ctMarker) measured.FSymmetric = true;
  return measured.DistanceToWlPlane(Plane);
}

}  // namespace

void ProcessCriticalpoints(TNavoCriticalpointDataSorted& Data, const T3DPlane& Plane, bool HeelBothSides,
                           const std::vector<TNavoCriticalPointLocation>& Points,
                           const std::vector<TNavoCriticalPointLocation>* AdditionalPoints) {
  const auto all = AllPoints(Points, AdditionalPoints);
  // Returns before Data is touched, whereas the overload for a series empties it first.
  if (all.empty()) return;
  Data.Data.assign(all.size(), {});
  Data.NData = static_cast<int32_t>(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    Data.Data[i].Point = all[i];
    Data.Data[i].Value = SmallestDistance(*all[i], Plane, HeelBothSides);
  }
  ExchangeSort(Data.Data, [](const TNavoCriticalpointData& E) { return E.Value; });
}

void ProcessCriticalpoints(TNavoCriticalpointDataSorted& Data, const std::vector<T3DPlane>& Planes,
                           bool HeelBothSides, const std::vector<TNavoCriticalPointLocation>& Points,
                           const std::vector<TNavoCriticalPointLocation>* AdditionalPoints, float ProjectLength,
                           float ProjectMainframeLocation) {
  Data.NData = 0;
  Data.Data.clear();
  const auto all = AllPoints(Points, AdditionalPoints);
  if (all.empty() || Planes.empty()) return;
  auto add = [&](const TNavoCriticalPointLocation* P, const T3DPlane& Plane) {
    float heel = 0, ta = 0, tm = 0, tf = 0, trim = 0;
    WaterlinePlaneToDrafts(Plane, heel, ta, 0.0f, 0.0f, ProjectMainframeLocation, 0.0f, ProjectLength, 0.0f, tm, tf,
                           trim);
    Data.Data.push_back({P, heel, Plane});
    ++Data.NData;
  };
  for (const TNavoCriticalPointLocation* p : all) {
    std::vector<float> s;
    s.reserve(Planes.size());
    for (const T3DPlane& plane : Planes) s.push_back(SmallestDistance(*p, plane, HeelBothSides));
    // A point already under at the first plane gets this one entry; crossings after it has come up
    // again are not searched.
    if (s[0] < 0.0f) {
      add(p, Planes[0]);
      continue;
    }
    for (size_t k = 1; k < Planes.size(); ++k) {
      // A distance of exactly 0 counts as above, so the divisor below is greater than zero and t
      // stays between 0 and 1. Distances 0.3 and −0.1 give t = 0.3 / 0.4 = 0.75, three quarters of
      // the way to plane k. A point that surfaces and sinks again adds another entry.
      if (!(s[k - 1] >= 0.0f && s[k] < 0.0f)) continue;
      const double t = static_cast<double>(s[k - 1]) / (static_cast<double>(s[k - 1]) - s[k]);
      const T3DPlane& a = Planes[k - 1];
      const T3DPlane& b = Planes[k];
      const double na = a.a + t * (b.a - a.a), nb = a.b + t * (b.b - a.b), nc = a.c + t * (b.c - a.c);
      const double d = a.d + t * (b.d - a.d);
      // Normal and offset scaled together, so the plane still passes through the point.
      const double length = std::sqrt(na * na + nb * nb + nc * nc);
      // Opposite normals can cancel in the blend; with no direction left to normalise, the
      // crossing is dropped.
      if (length < 1e-12) continue;
      add(p, {static_cast<float>(na / length), static_cast<float>(nb / length), static_cast<float>(nc / length),
              static_cast<float>(d / length)});
    }
  }
  // Value keeps its sign, so −10 degrees comes before 15.
  ExchangeSort(Data.Data, [](const TNavoCriticalpointData& E) { return std::fabs(E.Value); });
}

}  // namespace navo
