// The faces that close a hull-cut compartment in its clipping planes (see
// section_closing.h): each plane's section of the hull, closed where the hull is open,
// cut back by the other planes and laid on the points of the cut shell.
#include "tanks/section_closing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/polyline.h"
#include "tanks/hull_openings.h"

namespace navo {

namespace {

constexpr double kSectionZero = 1e-5;
// How far a section point on the hull may lie from the cut shell's point it stands for.
constexpr float kHullSnap = 0.01f;

// A point of a section polygon and the surfaces it lies on: bit 0 the hull, bit k
// (1..6) clipping plane k, bit 7 the chord that closes an open section.
struct TSectionPoint {
  T3DCoordinate Coordinate;
  uint8_t PlaneData = 0;
  // A point made where the hull's section crosses another plane: the piece of the section
  // it lies on, from one edge of a hull face to another, which ties it to that face.
  bool OnHullPiece = false;
  T3DCoordinate PieceFrom{}, PieceTo{};
};
using TSectionPolygon = std::vector<TSectionPoint>;

constexpr uint8_t Bit(int32_t Member) { return static_cast<uint8_t>(1u << Member); }

double SectionDistance(const T3DCoordinate& P, const T3DPlane& Plane) {
  const double d = SignedDistanceDouble(P, Plane);
  return std::fabs(d) < kSectionZero ? 0.0 : d;
}

// The surfaces a crossing point between P and C shares with both. The hull counts only
// when one end lies on the hull alone or both lie on it with different company: two ends
// with the same planes besides the hull (the closing chord) do not run along the hull.
uint8_t SharedPlanes(uint8_t P, uint8_t C) {
  uint8_t common = P & C;
  const bool hull = P == Bit(0) || C == Bit(0) || ((P & C & Bit(0)) != 0 && P != C);
  if (!hull) common = static_cast<uint8_t>(common & ~Bit(0));
  return common;
}

// A crossing between P and C on the hull lies on the piece of the section that P or C
// was made on, or on the piece from P to C when both are the section's own points.
void TieToHullPiece(TSectionPoint& Crossing, const TSectionPoint& P, const TSectionPoint& C) {
  const TSectionPoint* made = P.OnHullPiece ? &P : (C.OnHullPiece ? &C : nullptr);
  Crossing.OnHullPiece = made != nullptr || ((P.PlaneData & C.PlaneData & Bit(0)) != 0);
  Crossing.PieceFrom = made != nullptr ? made->PieceFrom : P.Coordinate;
  Crossing.PieceTo = made != nullptr ? made->PieceTo : C.Coordinate;
}

// Keeps the part of the polygon behind plane J (numbered from 1) of section I.
TSectionPolygon ClipSection(const TSectionPolygon& Polygon, const T3DPlane& Plane, int32_t J, int32_t I) {
  if (!ValidPlane(Plane) || Polygon.empty()) return Polygon;
  TSectionPolygon result;
  const size_t n = Polygon.size();
  for (size_t k = 0; k < n; ++k) {
    const TSectionPoint& p = Polygon[(k + n - 1) % n];
    TSectionPoint c = Polygon[k];
    const double dp = SectionDistance(p.Coordinate, Plane), dc = SectionDistance(c.Coordinate, Plane);
    if ((dp < 0 && dc > 0) || (dp > 0 && dc < 0) || (dp != 0 && dc == 0)) {
      const double t = -dp / (dc - dp);
      TSectionPoint crossing;
      crossing.Coordinate = {static_cast<float>(p.Coordinate.X + t * (c.Coordinate.X - p.Coordinate.X)),
                             static_cast<float>(p.Coordinate.Y + t * (c.Coordinate.Y - p.Coordinate.Y)),
                             static_cast<float>(p.Coordinate.Z + t * (c.Coordinate.Z - p.Coordinate.Z))};
      crossing.PlaneData = J == I ? 0 : static_cast<uint8_t>(SharedPlanes(p.PlaneData, c.PlaneData) | Bit(J));
      if ((crossing.PlaneData & Bit(0)) != 0) TieToHullPiece(crossing, p, c);
      result.push_back(crossing);
      if (dc < 0) result.push_back(c);
      continue;
    }
    if (dc > 0) continue;
    if (dc == 0 && J != I) c.PlaneData = static_cast<uint8_t>(c.PlaneData | Bit(J));
    result.push_back(c);
  }
  return result;
}

// The distance of P from the segment A..B.
float SegmentDistance(const T3DCoordinate& P, const T3DCoordinate& A, const T3DCoordinate& B) {
  const double ab = PointDistance(A, B);
  double t = 0;
  if (ab > 0) {
    t = ((P.X - A.X) * static_cast<double>(B.X - A.X) + (P.Y - A.Y) * static_cast<double>(B.Y - A.Y) +
         (P.Z - A.Z) * static_cast<double>(B.Z - A.Z)) / (ab * ab);
    t = std::clamp(t, 0.0, 1.0);
  }
  const T3DCoordinate foot{static_cast<float>(A.X + t * (B.X - A.X)), static_cast<float>(A.Y + t * (B.Y - A.Y)),
                           static_cast<float>(A.Z + t * (B.Z - A.Z))};
  return PointDistance(foot, P);
}

// A polygon clipped where the section is not convex (a bulb below a flared bow, cut
// between the two) leaves the plane's line twice: from the flare down to the bulb and
// back up. The clip joins the pieces by a bridge along the line, an edge running back
// over another, which no shell edge matches. The polygon is split there: every point on
// a clipping plane that lies within another edge on that plane becomes a point of it,
// edges running both ways between the same points cancel, and what remains is traced
// into the pieces' own polygons. A polygon without a bridge comes back as it was.
std::vector<TSectionPolygon> SplitAtBridges(const TSectionPolygon& Polygon) {
  constexpr float kSame = 1e-5f;
  const auto sameLine = [](const TSectionPoint& A, const TSectionPoint& B) {
    return (A.PlaneData & B.PlaneData & static_cast<uint8_t>(0x7E)) != 0;
  };
  TSectionPolygon ring;
  bool inserted = false;
  const size_t n = Polygon.size();
  for (size_t k = 0; k < n; ++k) {
    const TSectionPoint& a = Polygon[k];
    const TSectionPoint& b = Polygon[(k + 1) % n];
    ring.push_back(a);
    if (!sameLine(a, b)) continue;
    // The points within the edge, in their order along it.
    std::vector<std::pair<float, const TSectionPoint*>> within;
    const float length = PointDistance(a.Coordinate, b.Coordinate);
    for (const TSectionPoint& p : Polygon) {
      if ((p.PlaneData & a.PlaneData & b.PlaneData & static_cast<uint8_t>(0x7E)) == 0) continue;
      const float fromA = PointDistance(p.Coordinate, a.Coordinate), fromB = PointDistance(p.Coordinate, b.Coordinate);
      if (fromA <= kSame || fromB <= kSame || fromA >= length || fromB >= length) continue;
      if (SegmentDistance(p.Coordinate, a.Coordinate, b.Coordinate) > kSame) continue;
      within.push_back({fromA, &p});
    }
    std::sort(within.begin(), within.end(), [](const auto& L, const auto& R) { return L.first < R.first; });
    for (const auto& [distance, p] : within) ring.push_back(*p);
    inserted = inserted || !within.empty();
  }
  if (!inserted) return {Polygon};
  // The points by place, and the edges between them that no edge runs back over.
  std::vector<size_t> node(ring.size());
  std::vector<size_t> firstOfNode;
  for (size_t k = 0; k < ring.size(); ++k) {
    size_t found = firstOfNode.size();
    for (size_t f = 0; f < firstOfNode.size() && found == firstOfNode.size(); ++f)
      if (PointDistance(ring[firstOfNode[f]].Coordinate, ring[k].Coordinate) <= kSame) found = f;
    if (found == firstOfNode.size()) firstOfNode.push_back(k);
    node[k] = found;
  }
  const size_t m = ring.size();
  std::vector<bool> live(m, true);
  for (size_t k = 0; k < m; ++k) {
    if (node[k] == node[(k + 1) % m]) live[k] = false;
    for (size_t j = 0; j < m && live[k]; ++j)
      if (j != k && live[j] && node[j] == node[(k + 1) % m] && node[(j + 1) % m] == node[k]) live[k] = live[j] = false;
  }
  std::vector<TSectionPolygon> pieces;
  std::vector<bool> used(m, false);
  for (size_t start = 0; start < m; ++start) {
    if (!live[start] || used[start]) continue;
    TSectionPolygon piece;
    size_t k = start;
    while (!used[k]) {
      used[k] = true;
      piece.push_back(ring[k]);
      // The next edge from where this one ends, the first after it in the ring.
      const size_t at = node[(k + 1) % m];
      size_t next = m;
      for (size_t step = 1; step <= m && next == m; ++step) {
        const size_t j = (k + step) % m;
        if (live[j] && !used[j] && node[j] == at) next = j;
      }
      if (next == m) break;
      k = next;
    }
    if (piece.size() > 2) pieces.push_back(std::move(piece));
  }
  return pieces;
}

// The segment of Chain (from point k to k + 1) that P lies on, or -1.
int32_t RimSegment(const TNavoMeshPointList& Chain, const T3DCoordinate& P) {
  int32_t found = -1;
  float best = 1e-3f;
  for (size_t k = 0; k + 1 < Chain.size(); ++k) {
    const float d = SegmentDistance(P, Chain[k]->Coordinate(), Chain[k + 1]->Coordinate());
    if (d < best) {
      best = d;
      found = static_cast<int32_t>(k);
    }
  }
  return found;
}

// The hull face whose boundary holds both ends of a piece of a section (each end lies on
// one of its edges), or null.
const TNavoPolyMeshFace* FaceOfPiece(const TNavoPolyMesh& Hull, const T3DCoordinate& From, const T3DCoordinate& To) {
  constexpr float kOnEdge = 1e-4f;
  const auto onBoundary = [](const TNavoMeshPointList& Ring, const T3DCoordinate& P) {
    for (size_t k = 0; k < Ring.size(); ++k)
      if (SegmentDistance(P, Ring[k]->Coordinate(), Ring[(k + 1) % Ring.size()]->Coordinate()) < kOnEdge) return true;
    return false;
  };
  for (const TNavoPolyMeshFace* face : Hull.FaceList()) {
    const TNavoMeshPointList& ring = face->Points();
    if (ring.size() < 3) continue;
    T3DCoordinate min = ring[0]->Coordinate(), max = min;
    for (const TNavoPolyMeshPoint* p : ring) GrowExtents(p->Coordinate(), min, max);
    const auto inside = [&min, &max](const T3DCoordinate& P) {
      return P.X >= min.X - kOnEdge && P.X <= max.X + kOnEdge && P.Y >= min.Y - kOnEdge && P.Y <= max.Y + kOnEdge &&
             P.Z >= min.Z - kOnEdge && P.Z <= max.Z + kOnEdge;
    };
    if (inside(From) && inside(To) && onBoundary(ring, From) && onBoundary(ring, To)) return face;
  }
  return nullptr;
}

// The corner that the cut shell has within one hull face on the planes a section point
// lies on. The shell is cut by the planes in turn, each across what the earlier ones left
// of the face, so its corner lies on the earlier plane's line across the face; on a warped
// face the later plane's line meets the same planes elsewhere. The face alone is cut as
// the shell is, and its point on those planes nearest to Near (there may be two where a
// plane crosses the face twice) is the corner.
std::optional<T3DCoordinate> ShellCornerInFace(const TNavoPolyMeshFace& Face, const TNavoPlaneArray& Planes,
                                               const std::vector<const T3DPlane*>& On, const T3DCoordinate& Near) {
  std::vector<T3DCoordinate> ring;
  for (const TNavoPolyMeshPoint* p : Face.Points()) ring.push_back(p->Coordinate());
  auto piece = std::make_unique<TNavoPolyMesh>();
  if (piece->AddFace(ring) == nullptr) return std::nullopt;
  for (const T3DPlane& plane : Planes) {
    if (!ValidPlane(plane)) continue;
    piece = piece->ClipPlane(plane, false);
    if (piece == nullptr || piece->NumberOfFaces() == 0) return std::nullopt;
  }
  std::optional<T3DCoordinate> corner;
  float best = std::numeric_limits<float>::max();
  for (const TNavoPolyMeshPoint* p : piece->PointList()) {
    const bool onPlanes = std::all_of(On.begin(), On.end(), [p](const T3DPlane* Plane) {
      return PlaneSide(p->Coordinate(), *Plane) == scOnPlane;
    });
    const float d = PointDistance(p->Coordinate(), Near);
    if (onPlanes && d < best) {
      best = d;
      corner = p->Coordinate();
    }
  }
  return corner;
}

// A hull point of a section is one of the cut shell's points. Where the hull is open (a
// deck not modelled) the section's closing line counts as hull too, but no shell point
// lies there: such a point is made like any other (null here).
//
// A corner, where the section meets another plane on the hull, is the shell's corner in
// the hull face it lies on (ShellCornerInFace), found from the face and the planes: on a
// warped face that the hull crosses at a grazing angle it lies well apart from where the
// section itself meets the plane. Any other hull point is the shell's point at it.
TNavoPolyMeshPoint* ShellPointOfSection(TNavoPolyMesh& Surface, int32_t HullPointCount, const TNavoPolyMesh& SectionHull,
                                        const TNavoPlaneArray& Planes, int32_t Own, const TSectionPoint& Point) {
  std::vector<const T3DPlane*> on;
  for (int32_t j = 1; j <= 6 && j <= static_cast<int32_t>(Planes.size()); ++j)
    if (j != Own && (Point.PlaneData & Bit(j)) != 0) on.push_back(&Planes[static_cast<size_t>(j - 1)]);
  TNavoPolyMeshPoint* point = nullptr;
  if (!on.empty()) {
    on.push_back(&Planes[static_cast<size_t>(Own - 1)]);
    T3DCoordinate near = Point.Coordinate;
    const TNavoPolyMeshFace* face =
        Point.OnHullPiece ? FaceOfPiece(SectionHull, Point.PieceFrom, Point.PieceTo) : nullptr;
    if (face != nullptr) near = ShellCornerInFace(*face, Planes, on, near).value_or(near);
    float best = kHullSnap;
    for (int32_t k = 0; k < HullPointCount; ++k) {
      TNavoPolyMeshPoint* candidate = Surface.Point(k);
      const bool onPlanes = std::all_of(on.begin(), on.end(), [candidate](const T3DPlane* Plane) {
        return PlaneSide(candidate->Coordinate(), *Plane) == scOnPlane;
      });
      const float d = PointDistance(candidate->Coordinate(), near);
      if (onPlanes && d < best) {
        best = d;
        point = candidate;
      }
    }
    if (point != nullptr) return point;
  }
  float best = kHullSnap;
  for (int32_t k = 0; k < HullPointCount && best > 0.0f; ++k) {
    TNavoPolyMeshPoint* candidate = Surface.Point(k);
    const float d = PointDistance(candidate->Coordinate(), Point.Coordinate);
    if (d <= best) {
      best = d;
      point = candidate;
    }
  }
  return point;
}

// How an open section of a breadth plane is closed. Its ends lie on the hull's open rims,
// one on the transom and one on the deck edge, say: the straight line between them runs
// through the hull, and would cut the compartment off below it. The hull is closed where
// it is open by its deck and its transom, so the section is closed along their rim, taken
// across onto the plane: the points between the two ends, From (the section's last point)
// first. A rim that passes the centre plane between them is not the way round; where the
// ends lie on no one rim, or on the same piece of it, the straight line closes the section
// (an empty answer).
std::vector<T3DCoordinate> ClosingAlongRims(const std::vector<TNavoMeshPointList>& Rims, const T3DPlane& Plane,
                                            const T3DCoordinate& From, const T3DCoordinate& To) {
  const float side = From.Y > 0 ? 1.0f : -1.0f;
  if (std::fabs(From.Y) < 1e-4f || From.Y * To.Y <= 0) return {};
  for (const TNavoMeshPointList& chain : Rims) {
    const int32_t from = RimSegment(chain, From), to = RimSegment(chain, To);
    if (from < 0 || to < 0) continue;
    if (from == to) return {};
    const bool loop = chain.size() > 3 && chain.front() == chain.back();
    const int32_t segments = static_cast<int32_t>(chain.size()) - 1;
    // The points met going up the chain from From's segment to To's, and going down.
    std::vector<T3DCoordinate> ways[2];
    bool open[2] = {loop || to > from, loop || to < from};
    for (int32_t k = from; open[0] && k != to;) {
      k = (k + 1) % segments;
      ways[0].push_back(chain[static_cast<size_t>(k)]->Coordinate());
    }
    for (int32_t k = from; open[1] && k != to; k = (k + segments - 1) % segments)
      ways[1].push_back(chain[static_cast<size_t>(k)]->Coordinate());
    for (int w = 0; w < 2; ++w)
      open[w] = open[w] && std::all_of(ways[w].begin(), ways[w].end(),
                                       [side](const T3DCoordinate& P) { return P.Y * side > -1e-4f; });
    const auto length = [&](const std::vector<T3DCoordinate>& Way) {
      double sum = 0;
      T3DCoordinate previous = From;
      for (const T3DCoordinate& p : Way) {
        sum += PointDistance(previous, p);
        previous = p;
      }
      return sum + PointDistance(previous, To);
    };
    int w = -1;
    if (open[0] && open[1]) w = length(ways[0]) <= length(ways[1]) ? 0 : 1;
    else if (open[0] || open[1]) w = open[0] ? 0 : 1;
    if (w < 0) return {};
    // Only where the rim bends does the closing leave the straight line: points on a
    // straight run of it would stand in the faces of the planes across it alone.
    std::vector<T3DCoordinate> bends;
    T3DCoordinate previous = From;
    for (size_t k = 0; k < ways[w].size(); ++k) {
      const T3DCoordinate p = ProjectPointOnPlane(ways[w][k], Plane);
      const T3DCoordinate next = k + 1 < ways[w].size() ? ProjectPointOnPlane(ways[w][k + 1], Plane) : To;
      if (PointLineDistance(p, previous, next) < 1e-4f) continue;
      bends.push_back(p);
      previous = p;
    }
    return bends;
  }
  return {};
}

// Lays one closed polygon of a plane's section into Surface as a face on the cut shell's
// points (see ShellPointOfSection) and the points made for the planes.
void AddSectionFace(TNavoPolyMesh& Surface, TNavoPolyMesh& SectionHull, const TNavoPlaneArray& Planes, int32_t Own,
                    int32_t HullPointCount, TNavoMeshPointList& Created, const TSectionPolygon& Polygon) {
  TNavoMeshPointList face;
  for (const TSectionPoint& sp : Polygon) {
    TNavoPolyMeshPoint* point = nullptr;
    if ((sp.PlaneData & Bit(0)) != 0) point = ShellPointOfSection(Surface, HullPointCount, SectionHull, Planes, Own, sp);
    if (point == nullptr) {
      float best = 0.001f;
      for (TNavoPolyMeshPoint* candidate : Created) {
        const float d = PointDistance(candidate->Coordinate(), sp.Coordinate);
        if (d < best) {
          best = d;
          point = candidate;
        }
      }
      if (point == nullptr) {
        point = Surface.AddPoint(sp.Coordinate);
        Created.push_back(point);
      }
    }
    if (face.empty() || face.back() != point) face.push_back(point);
  }
  if (face.size() < 3) return;
  // The face looks out of the compartment, to the side its plane cut away, whichever way
  // the hull's section happened to run: the open rim is taken from faces looking up
  // before the mesh is closed and turned as a whole.
  const T3DPlane& plane = Planes[static_cast<size_t>(Own - 1)];
  const T3DCoordinate normal = RingNormal(face);
  if (static_cast<double>(normal.X) * plane.a + static_cast<double>(normal.Y) * plane.b +
          static_cast<double>(normal.Z) * plane.c < 0)
    std::reverse(face.begin(), face.end());
  Surface.AddTriangulatedFace(face, true);
}

}  // namespace

void AddSectionFaces(TNavoPolyMesh& Surface, TNavoPolyMesh& SectionHull, const TNavoPlaneArray& Planes,
                     size_t PlaneIndex, int32_t HullPointCount, TNavoMeshPointList& Created) {
  const int32_t i = static_cast<int32_t>(PlaneIndex) + 1;
  TFasterList curves;
  SectionHull.IntersectPlane(Planes[PlaneIndex], curves);
  std::vector<std::unique_ptr<TNavoPolyLine>> owned;
  for (int32_t k = 0; k < curves.Count(); ++k) owned.emplace_back(static_cast<TNavoPolyLine*>(curves.Items(k)));
  const bool breadthPlane = i == 3 || i == 4;
  std::vector<TNavoMeshPointList> rims;
  if (breadthPlane && !owned.empty()) rims = OpenRims(SectionHull);

  for (const auto& curve : owned) {
    std::vector<T3DCoordinate> points;
    for (int32_t k = 0; k < curve->NumberOfPoints(); ++k) points.push_back(curve->Points(k));
    if (points.size() < 2) continue;
    const bool open = PointDistance(points.front(), points.back()) >= 1e-5f;
    // An open section of the hull reaching the centre plane (a half hull modelled on one
    // side, a deck not modelled) is closed across to it. One that never reaches it is a
    // plate's (a longitudinal bulkhead modelled as a surface): its line bounds nothing,
    // and taken across to the centre plane it would lay a face through the compartment.
    const bool reachesCentrePlane = std::any_of(points.begin(), points.end(), [](const T3DCoordinate& P) {
      return std::fabs(P.Y) <= kHullSnap;
    });
    if ((i == 1 || i == 2) && open && reachesCentrePlane) {
      if (points.front().Y > 0) points.insert(points.begin(), {points.front().X, 0.0f, points.front().Z});
      if (points.back().Y > 0) points.push_back({points.back().X, 0.0f, points.back().Z});
    }
    TSectionPolygon polygon;
    for (const T3DCoordinate& p : points) polygon.push_back({p, Bit(0)});
    const T3DCoordinate first = points.front(), last = points.back();
    const std::vector<T3DCoordinate> along = breadthPlane && PointDistance(first, last) > 1e-4f
                                                 ? ClosingAlongRims(rims, Planes[PlaneIndex], last, first)
                                                 : std::vector<T3DCoordinate>{};
    if (!along.empty()) {
      polygon.back().PlaneData = static_cast<uint8_t>(polygon.back().PlaneData | Bit(7));
      for (const T3DCoordinate& p : along) polygon.push_back({p, Bit(7)});
    } else if (PointDistance(first, last) > 1e-4f) {
      polygon.back().PlaneData = static_cast<uint8_t>(polygon.back().PlaneData | Bit(7));
      TSectionPoint closing{{(first.X + last.X) / 2, (first.Y + last.Y) / 2, (first.Z + last.Z) / 2}, Bit(7)};
      const bool mirrorEnds = std::fabs(first.X - last.X) < 0.001f && std::fabs(first.Z - last.Z) < 0.001f &&
                              std::fabs(first.Y + last.Y) < 0.001f;
      if (mirrorEnds && std::fabs(first.Y - last.Y) > 0.001f) closing.Coordinate.Y = 0.0f;
      polygon.push_back(closing);
    }
    const int32_t n = static_cast<int32_t>(Planes.size());
    const auto clip = [&](int32_t j) {
      if (j == i && i != 3 && i != 4) return true;
      if (polygon.size() < 2) return false;
      polygon = ClipSection(polygon, Planes[static_cast<size_t>(j - 1)], j, i);
      return true;
    };
    if (i == 5 || i == 6) {
      for (int32_t j = n; j >= 1; --j)
        if (!clip(j)) break;
    } else {
      for (int32_t j = 1; j <= n; ++j)
        if (!clip(j)) break;
    }
    if (polygon.size() <= 2) continue;
    for (const TSectionPolygon& piece : SplitAtBridges(polygon))
      AddSectionFace(Surface, SectionHull, Planes, i, HullPointCount, Created, piece);
  }
}

void CloseGapsInPlanes(TNavoPolyMesh& Surface, const TNavoPlaneArray& Planes) {
  constexpr double kInPlane = 1e-4;  // the tolerance the shell is cut with
  for (const TNavoMeshPointList& loop : OpenLoops(Surface)) {
    const bool inAPlane = std::any_of(Planes.begin(), Planes.end(), [&loop](const T3DPlane& Plane) {
      return ValidPlane(Plane) && std::all_of(loop.begin(), loop.end(), [&Plane](const TNavoPolyMeshPoint* P) {
               return std::fabs(SignedDistanceDouble(P->Coordinate(), Plane)) <= kInPlane;
             });
    });
    if (inAPlane) FillRing(Surface, loop);
  }
}

}  // namespace navo
