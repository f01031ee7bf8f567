// Closing what the hull leaves open in a compartment's mesh: the deck station by station,
// the transom in its plane.
#include "tanks/hull_openings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

#include "geometry/coordinates.h"

namespace navo {

std::vector<TNavoMeshPointList> OpenRims(TNavoPolyMesh& Mesh) {
  TNavoMeshEdgeList rims;
  for (TNavoPolyMeshEdge* edge : Mesh.EdgeList())
    if (edge->NumberOfFaces() == 1) rims.push_back(edge);
  std::vector<TNavoMeshPointList> chains;
  if (!rims.empty()) Mesh.IsolateEdges(rims, chains);
  return chains;
}

std::vector<TNavoMeshPointList> OpenLoops(TNavoPolyMesh& Mesh) {
  std::vector<TNavoMeshPointList> loops;
  for (TNavoMeshPointList& run : OpenRims(Mesh)) {
    if (run.size() <= 2 || run.front() != run.back()) continue;
    run.pop_back();
    loops.push_back(std::move(run));
  }
  return loops;
}

TNavoMeshPointList WithoutRepeats(const TNavoMeshPointList& Points) {
  TNavoMeshPointList ring;
  for (TNavoPolyMeshPoint* p : Points)
    if (ring.empty() || ring.back() != p) ring.push_back(p);
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  return ring;
}

T3DCoordinate RingNormal(const TNavoMeshPointList& Ring) {
  double nx = 0, ny = 0, nz = 0;
  for (size_t k = 0; k < Ring.size(); ++k) {
    const T3DCoordinate p = Ring[k]->Coordinate(), q = Ring[(k + 1) % Ring.size()]->Coordinate();
    nx += (static_cast<double>(p.Y) - q.Y) * (static_cast<double>(p.Z) + q.Z);
    ny += (static_cast<double>(p.Z) - q.Z) * (static_cast<double>(p.X) + q.X);
    nz += (static_cast<double>(p.X) - q.X) * (static_cast<double>(p.Y) + q.Y);
  }
  return {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
}

void FillRing(TNavoPolyMesh& Mesh, const TNavoMeshPointList& Ring) {
  const int32_t before = Mesh.NumberOfFaces();
  Mesh.AddTriangulatedFace(Ring, true);
  if (Mesh.NumberOfFaces() != before || Ring.size() < 3) return;
  // Thin: its area no more than a thousandth of its perimeter squared (a triangle whose
  // height is under a hundredth of its length or so).
  double perimeter = 0;
  for (size_t k = 0; k < Ring.size(); ++k)
    perimeter += PointDistance(Ring[k]->Coordinate(), Ring[(k + 1) % Ring.size()]->Coordinate());
  const double area = VectorLength(RingNormal(Ring)) / 2;
  if (area > 1e-3 * perimeter * perimeter) return;
  for (size_t k = 2; k < Ring.size(); ++k) {
    TNavoPolyMeshPoint* corners[3] = {Ring[0], Ring[k - 1], Ring[k]};
    if (corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2]) Mesh.AddFace(corners, 3);
  }
  for (size_t k = 0; k < Ring.size(); ++k)
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(Ring[k], Ring[(k + 1) % Ring.size()])) edge->SetCrease(true);
}

namespace {

// A ring taken as two sides along X: Ahead and Behind, each running from the aft end to
// the forward end, and the points of each end between the two sides.
struct TStationSides {
  TNavoMeshPointList Ahead, Behind, AftEnd, ForwardEnd;
};

// The sides of a ring: with the points at its aft and forward ends (runs of points at the
// least and greatest X), one side runs forward from the aft run's last point to the
// forward run's first, the other backward from the aft run's first point to the forward
// run's last. None when the ring goes back and forth along X.
std::optional<TStationSides> StationSides(const TNavoMeshPointList& Ring) {
  constexpr float kSameStation = 1e-4f;
  const size_t n = Ring.size();
  float least = std::numeric_limits<float>::max(), greatest = -least;
  for (const TNavoPolyMeshPoint* p : Ring) {
    least = std::min(least, p->Coordinate().X);
    greatest = std::max(greatest, p->Coordinate().X);
  }
  if (greatest - least <= kSameStation) return std::nullopt;
  // The first and last index of the run of points at X (in ring order), when they form one run.
  const auto run = [&](float X) -> std::optional<std::pair<size_t, size_t>> {
    const auto at = [&](size_t k) { return std::fabs(Ring[k % n]->Coordinate().X - X) <= kSameStation; };
    size_t first = 0;
    while (first < n && !(at(first) && !at(first + n - 1))) ++first;
    if (first == n) return std::nullopt;
    size_t last = first;
    while (at(last + 1)) ++last;
    size_t count = 0;
    for (size_t k = 0; k < n; ++k) count += at(k) ? 1 : 0;
    if (count != last - first + 1) return std::nullopt;
    return std::pair{first, last % n};
  };
  const auto aft = run(least), forward = run(greatest);
  if (!aft || !forward) return std::nullopt;
  const auto between = [&](size_t From, size_t To) {
    TNavoMeshPointList points;
    for (size_t k = From + 1; From != To && k % n != To; ++k) points.push_back(Ring[k % n]);
    return points;
  };
  TStationSides sides{{}, {}, between(aft->first, aft->second), between(forward->first, forward->second)};
  for (size_t k = aft->second;; ++k) {
    sides.Ahead.push_back(Ring[k % n]);
    if (k % n == forward->first) break;
  }
  for (size_t k = aft->first + n;; --k) {
    sides.Behind.push_back(Ring[k % n]);
    if (k % n == forward->second) break;
  }
  for (const TNavoMeshPointList* side : {&sides.Ahead, &sides.Behind})
    for (size_t k = 1; k < side->size(); ++k)
      if ((*side)[k]->Coordinate().X < (*side)[k - 1]->Coordinate().X - kSameStation) return std::nullopt;
  return sides;
}

// The height of a side at X, along its lines.
float SideHeight(const TNavoMeshPointList& Side, float X) {
  for (size_t k = 1; k < Side.size(); ++k) {
    const T3DCoordinate a = Side[k - 1]->Coordinate(), b = Side[k]->Coordinate();
    if (X > b.X && k + 1 < Side.size()) continue;
    if (b.X - a.X <= 1e-6f) return std::max(a.Z, b.Z);
    return a.Z + (b.Z - a.Z) * std::clamp((X - a.X) / (b.X - a.X), 0.0f, 1.0f);
  }
  return Side.front()->Coordinate().Z;
}

// The part of the hull's opening at one end of a ring: its end run between the two sides'
// first points (the hull's open transom, closed in its own plane by the line between its
// top corners). None where the run only lines the closing line (a section's chord across
// the deck), which the strips take.
std::optional<TNavoMeshPointList> EndCap(TNavoPolyMeshPoint* From, const TNavoMeshPointList& Run,
                                         TNavoPolyMeshPoint* To) {
  constexpr float kOffTheLine = 1e-3f;
  const bool spans = std::any_of(Run.begin(), Run.end(), [&](const TNavoPolyMeshPoint* p) {
    return PointLineDistance(p->Coordinate(), From->Coordinate(), To->Coordinate()) > kOffTheLine;
  });
  if (!spans) return std::nullopt;
  TNavoMeshPointList cap{From};
  cap.insert(cap.end(), Run.begin(), Run.end());
  cap.push_back(To);
  return WithoutRepeats(cap);
}

// The pieces that close a ring station by station: each from one pair of the sides'
// points to the next, where a side's next point comes first along X, or both where they
// stand at the same station. Where the deck runs straight across between the sides,
// pieces between paired points are flat. An end closed by a cap of its own is left out
// of the strips.
std::vector<TNavoMeshPointList> StationPieces(const TStationSides& Sides, bool AftCap, bool ForwardCap) {
  constexpr float kSameStation = 1e-4f;
  std::vector<TNavoMeshPointList> pieces;
  const size_t lastA = Sides.Ahead.size() - 1, lastB = Sides.Behind.size() - 1;
  size_t a = 0, b = 0;
  while (a < lastA || b < lastB) {
    size_t na = a, nb = b;
    if (a < lastA && b < lastB) {
      const float xa = Sides.Ahead[a + 1]->Coordinate().X, xb = Sides.Behind[b + 1]->Coordinate().X;
      na = xa <= xb + kSameStation ? a + 1 : a;
      nb = xb <= xa + kSameStation ? b + 1 : b;
    } else {
      (a < lastA ? na : nb) += 1;
    }
    TNavoMeshPointList piece{Sides.Behind[b]};
    if (a == 0 && b == 0 && !AftCap) piece.insert(piece.end(), Sides.AftEnd.begin(), Sides.AftEnd.end());
    piece.push_back(Sides.Ahead[a]);
    if (na != a) piece.push_back(Sides.Ahead[na]);
    if (na == lastA && nb == lastB && !ForwardCap)
      piece.insert(piece.end(), Sides.ForwardEnd.begin(), Sides.ForwardEnd.end());
    if (nb != b) piece.push_back(Sides.Behind[nb]);
    // Where the two sides start from one point (a deck edge meeting the centre plane in
    // a point, as at a pointed stern) the first step is a line: it encloses nothing.
    if (TNavoMeshPointList ring = WithoutRepeats(piece); ring.size() >= 3) pieces.push_back(std::move(ring));
    a = na;
    b = nb;
  }
  return pieces;
}

// A ring of three or more points that faces mostly along Axis (0 X, 2 Z), either way.
bool Faces(const TNavoMeshPointList& Ring, int Axis) {
  const T3DCoordinate n = RingNormal(Ring);
  const float along = Axis == 0 ? n.X : n.Z;
  return Ring.size() >= 3 && std::fabs(along) >= 0.7f * VectorLength(n);
}

}  // namespace

// Where a compartment reaches above the hull's open deck, the sections leave the deck's
// part open: it runs along the deck edge and the sections' closing lines, which close the
// hull straight across at the deck edge's height. It is closed as the deck closes the
// hull, station by station (StationPieces). Only an opening that is the mesh's top is
// the deck's: every piece faces up or down, not sideways, and no point of the mesh rises
// above it; a hole in the side or the bottom of the shell stays open. Where the
// compartment reaches beyond an end of the hull that is open (a transom), the opening
// runs down that end too: the end is closed across the length, in its own plane, and
// the deck from the end's top corners on.
void CloseOpeningsAtTheTop(TNavoPolyMesh& Mesh) {
  for (const TNavoMeshPointList& run : OpenLoops(Mesh)) {
    if (run.size() < 4) continue;
    const std::optional<TStationSides> sides = StationSides(run);
    if (!sides) continue;
    const std::optional<TNavoMeshPointList> aft = EndCap(sides->Behind.front(), sides->AftEnd, sides->Ahead.front());
    const std::optional<TNavoMeshPointList> forward =
        EndCap(sides->Ahead.back(), sides->ForwardEnd, sides->Behind.back());
    if ((aft && !Faces(*aft, 0)) || (forward && !Faces(*forward, 0))) continue;
    const std::vector<TNavoMeshPointList> pieces = StationPieces(*sides, aft.has_value(), forward.has_value());
    const bool level =
        std::all_of(pieces.begin(), pieces.end(), [](const TNavoMeshPointList& Piece) { return Faces(Piece, 2); });
    if (!level) continue;
    float start = run.front()->Coordinate().X, fore = start;
    for (const TNavoPolyMeshPoint* p : run) {
      start = std::min(start, p->Coordinate().X);
      fore = std::max(fore, p->Coordinate().X);
    }
    const std::unordered_set<const TNavoPolyMeshPoint*> onRun(run.begin(), run.end());
    const bool top = std::none_of(Mesh.PointList().begin(), Mesh.PointList().end(), [&](const TNavoPolyMeshPoint* p) {
      const T3DCoordinate c = p->Coordinate();
      if (onRun.count(p) != 0 || c.X < start || c.X > fore) return false;
      return c.Z > std::min(SideHeight(sides->Ahead, c.X), SideHeight(sides->Behind, c.X)) + 1e-3f;
    });
    if (!top) continue;
    for (const std::optional<TNavoMeshPointList>& cap : {aft, forward})
      if (cap) FillRing(Mesh, *cap);
    for (const TNavoMeshPointList& piece : pieces) FillRing(Mesh, piece);
  }
}

}  // namespace navo
