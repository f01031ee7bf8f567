#include "geometry/mesh/face_plane_crossings.h"

#include <algorithm>
#include <array>

namespace navo {

namespace {

// A place where the boundary passes from one side of the plane to the other: one
// crossing, or a run of corners on the plane whose neighbours lie on opposite sides. Low
// and High are its ends along the line (the same for a single crossing).
struct TCrossingEvent {
  TNavoRingCrossing Low, High;
  double LowPosition = 0, HighPosition = 0;
  size_t RingOrder = 0;
};

T3DCoordinate PointInsideEdge(const TNavoRingCorner& A, const TNavoRingCorner& B) {
  const double t = -A.Distance / (B.Distance - A.Distance);
  return {static_cast<float>(A.Point.X + t * (static_cast<double>(B.Point.X) - A.Point.X)),
          static_cast<float>(A.Point.Y + t * (static_cast<double>(B.Point.Y) - A.Point.Y)),
          static_cast<float>(A.Point.Z + t * (static_cast<double>(B.Point.Z) - A.Point.Z))};
}

// The places where the side changes, walking the ring once from a corner off the plane
// (so that no run of corners on the plane is cut in two).
std::vector<TCrossingEvent> SideChanges(const std::vector<TNavoRingCorner>& Ring) {
  std::vector<TCrossingEvent> events;
  const size_t n = Ring.size();
  size_t start = 0;
  while (start < n && Ring[start].Side == 0) ++start;
  if (start == n) return events;
  for (size_t k = 1; k <= n;) {
    const size_t i = (start + k) % n;
    const size_t prev = (i + n - 1) % n;
    if (Ring[i].Side != 0) {
      if (Ring[prev].Side != 0 && Ring[prev].Side != Ring[i].Side) {
        const TNavoRingCrossing crossing{PointInsideEdge(Ring[prev], Ring[i]), i, true};
        events.push_back({crossing, crossing, 0, 0, i});
      }
      ++k;
      continue;
    }
    // A run of corners on the plane, from i up to the corner before the next one off it.
    size_t last = k;
    while (Ring[(start + last + 1) % n].Side == 0) ++last;
    const size_t after = (start + last + 1) % n;
    if (Ring[prev].Side != Ring[after].Side) {
      TCrossingEvent event;
      event.RingOrder = i;
      event.Low = event.High = {Ring[i].Point, i, false};
      for (size_t m = k + 1; m <= last; ++m) {
        const size_t c = (start + m) % n;
        // Ends are sorted out once the line's direction is known.
        event.High = {Ring[c].Point, c, false};
      }
      events.push_back(event);
    }
    k = last + 1;
  }
  return events;
}

}  // namespace

std::vector<TNavoCrossingPair> PairPlaneCrossings(const std::vector<TNavoRingCorner>& Ring) {
  std::vector<TNavoCrossingPair> pairs;
  std::vector<TCrossingEvent> events = SideChanges(Ring);
  if (events.size() < 2) return pairs;

  // The line's direction: from the first place to the one farthest from it (all lie on
  // the line where the face is plane).
  const T3DCoordinate origin = events.front().Low.Point;
  const auto offset = [&origin](const T3DCoordinate& P) {
    return std::array<double, 3>{static_cast<double>(P.X) - origin.X, static_cast<double>(P.Y) - origin.Y,
                                 static_cast<double>(P.Z) - origin.Z};
  };
  std::array<double, 3> direction{0, 0, 0};
  double farthest = -1;
  for (const TCrossingEvent& e : events)
    for (const T3DCoordinate& p : {e.Low.Point, e.High.Point}) {
      const auto d = offset(p);
      const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      if (length > farthest) {
        farthest = length;
        direction = d;
      }
    }
  const auto position = [&](const T3DCoordinate& P) {
    const auto d = offset(P);
    return d[0] * direction[0] + d[1] * direction[1] + d[2] * direction[2];
  };
  for (TCrossingEvent& e : events) {
    e.LowPosition = position(e.Low.Point);
    e.HighPosition = position(e.High.Point);
    if (e.HighPosition < e.LowPosition) {
      std::swap(e.Low, e.High);
      std::swap(e.LowPosition, e.HighPosition);
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TCrossingEvent& A, const TCrossingEvent& B) { return A.LowPosition < B.LowPosition; });

  // Along the line the places alternate between entering and leaving the face; a run on
  // the plane is part of the boundary, so a piece starts after it and ends before it.
  for (size_t k = 0; k + 1 < events.size(); k += 2) {
    const TCrossingEvent& enter = events[k];
    const TCrossingEvent& leave = events[k + 1];
    if (!enter.High.InsideEdge && !leave.Low.InsideEdge && enter.High.Corner == leave.Low.Corner) continue;
    if (enter.RingOrder <= leave.RingOrder)
      pairs.push_back({enter.High, leave.Low});
    else
      pairs.push_back({leave.Low, enter.High});
  }
  std::sort(pairs.begin(), pairs.end(), [](const TNavoCrossingPair& A, const TNavoCrossingPair& B) {
    return A.First.Corner < B.First.Corner;
  });
  return pairs;
}

}  // namespace navo
