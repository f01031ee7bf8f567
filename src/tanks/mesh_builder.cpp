// Turning a compartment's definition into its closed mesh: the hull cut between the
// clipping planes and closed by flat section faces in those planes, or a plain box;
// then the finishing steps every compartment shares (symmetry, holes, open rim, values).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "geometry/curves/polyline.h"
#include "geometry/intersections.h"
#include "foundation/model_space.h"
#include "tanks/hull_openings.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// A clipping plane that lies in a hull face (a flat bottom or side, or the centre plane,
// in which the whole centreline of the hull lies) leaves the cut undecided there: the face
// is on neither side of it. Such a plane is moved by this much (half a millimetre in a
// metric model), so that it crosses the hull cleanly; the points made on the moved plane
// are put back onto the plane as given once the mesh is closed.
constexpr float kPlaneShift = 0.0005f;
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

T3DCoordinate ToFloat(const TVector3d& P) { return ToCoordinate(P); }

bool BoxesOverlap(const TNavoHydrostaticFace& Face, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  return !(Face.Max.X < Min.X || Face.Min.X > Max.X || Face.Max.Y < Min.Y || Face.Min.Y > Max.Y ||
           Face.Max.Z < Min.Z || Face.Min.Z > Max.Z);
}

// Adds one subdivided hull face; Mirror takes its image in the centre plane, turned so
// that it still faces out.
void AddHullFace(TNavoPolyMesh& Mesh, const std::vector<TVector3d>& Child, bool Mirror) {
  std::vector<T3DCoordinate> ring;
  ring.reserve(Child.size());
  for (const TVector3d& p : Child) ring.push_back(ToFloat(Mirror ? Mirrored(p) : p));
  if (Mirror) std::reverse(ring.begin(), ring.end());
  if (TNavoPolyMeshFace* face = Mesh.AddFace(ring)) face->SetShellElement(true);
}

}  // namespace

// ---- Hull layers and planes ----

std::vector<int32_t> TNavoTankCompartment::AssembleLayers(const TNavoHydrostaticHull& Hull) {
  if (!FUseAllLayers && FLayers.empty()) FUseAllLayers = true;
  std::vector<int32_t> result;
  const auto take = [&](int32_t Index) {
    if (Index >= 0 && Index < static_cast<int32_t>(Hull.Layers.size()) &&
        !Hull.Layers[static_cast<size_t>(Index)].Faces.empty())
      result.push_back(Index);
  };
  if (FUseAllLayers) {
    for (size_t i = 0; i < Hull.Layers.size(); ++i)
      if (!FEnvelopeOnly || Hull.Layers[i].FUseInHydrostatics) take(static_cast<int32_t>(i));
  } else {
    for (const TLayerReference& reference : FLayers) take(LayerPosition(reference));
  }
  return result;
}

void TNavoTankCompartment::AdjustClippingPlanes(const TNavoHydrostaticHull& Hull, TNavoPlaneArray& Planes) {
  const std::vector<int32_t> layers = AssembleLayers(Hull);
  for (T3DPlane& plane : Planes) {
    if (!ValidPlane(plane)) continue;
    if (plane.b == -1.0f && plane.d == 0.0f) plane.d = kPlaneShift;  // the centre plane: always on the keel
    bool coincides = false;
    for (int32_t layer : layers) {
      for (const TNavoHydrostaticFace& face : Hull.Layers[static_cast<size_t>(layer)].Faces) {
        if (!PlaneIntersectsBox(ToFloat(face.Min), ToFloat(face.Max), plane)) continue;
        for (const auto& child : face.Children) {
          coincides = !child.empty() && std::all_of(child.begin(), child.end(), [&plane](const TVector3d& p) {
            return std::fabs(SignedDistanceDouble(ToFloat(p), plane)) < 1e-5;
          });
          if (coincides) break;
        }
        if (coincides) break;
      }
      if (coincides) break;
    }
    if (coincides) plane.d = plane.d > 0 ? plane.d - kPlaneShift : plane.d + kPlaneShift;
  }
}

std::unique_ptr<TNavoPolyMesh> TNavoTankCompartment::ShellMesh(const TNavoHydrostaticHull& Hull,
                                                               const T3DCoordinate& Min, const T3DCoordinate& Max) {
  auto mesh = std::make_unique<TNavoPolyMesh>();
  for (int32_t layer : AssembleLayers(Hull))
    for (const TNavoHydrostaticFace& face : Hull.Layers[static_cast<size_t>(layer)].Faces)
      if (BoxesOverlap(face, Min, Max))
        for (const auto& child : face.Children) AddHullFace(*mesh, child, false);
  return mesh;
}

// ---- Section faces ----

void TNavoTankCompartment::AddSectionFaces(const TNavoPolyMesh& HullMesh, const TNavoPlaneArray& Planes,
                                           size_t PlaneIndex, int32_t HullPointCount, TNavoMeshPointList& Created) {
  const int32_t i = static_cast<int32_t>(PlaneIndex) + 1;
  TFasterList curves;
  const_cast<TNavoPolyMesh&>(HullMesh).IntersectPlane(Planes[PlaneIndex], curves);
  std::vector<std::unique_ptr<TNavoPolyLine>> owned;
  for (int32_t k = 0; k < curves.Count(); ++k) owned.emplace_back(static_cast<TNavoPolyLine*>(curves.Items(k)));
  const bool breadthPlane = i == 3 || i == 4;
  std::vector<TNavoMeshPointList> rims;
  if (breadthPlane && !owned.empty()) rims = OpenRims(const_cast<TNavoPolyMesh&>(HullMesh));

  for (const auto& curve : owned) {
    std::vector<T3DCoordinate> points;
    for (int32_t k = 0; k < curve->NumberOfPoints(); ++k) points.push_back(curve->Points(k));
    if (points.size() < 2) continue;
    const bool open = PointDistance(points.front(), points.back()) >= 1e-5f;
    if ((i == 1 || i == 2) && open) {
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

    TNavoMeshPointList face;
    for (const TSectionPoint& sp : polygon) {
      TNavoPolyMeshPoint* point = nullptr;
      if ((sp.PlaneData & Bit(0)) != 0)
        point = ShellPointOfSection(*FSurface, HullPointCount, HullMesh, Planes, i, sp);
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
          point = FSurface->AddPoint(sp.Coordinate);
          Created.push_back(point);
        }
      }
      if (face.empty() || face.back() != point) face.push_back(point);
    }
    if (face.size() > 2) FSurface->AddTriangulatedFace(face, true);
  }
}

// ---- The builds ----

void TNavoTankCompartment::BuildMesh(const TNavoPlaneArray& Planes, const T3DCoordinate& Min,
                                     const T3DCoordinate& Max, const TNavoCoordinateArray& Points) {
  if (!RebuildAllowed()) return;
  TNavoTankHost* host = Host();
  const TNavoHydrostaticHull* hull = host != nullptr ? host->Hull() : nullptr;
  const bool useHull = (GetUsesShell() || FClipShell) && hull != nullptr && !hull->Layers.empty();
  if (!useHull) {
    BuildBox(Points);
    if (Planes.size() >= 3) CompleteSymmetry(Planes[2]);
    return;
  }
  BuildHullMesh(*hull, Planes, Min, Max);
  if (ClosesAsBuilt()) return;
  if (InteriorLayersTakePart(*hull)) {
    // A plate within the hull (a web, a wash bulkhead) that crosses the compartment splits
    // its space into cells that no single closed mesh bounds; the tank is the space the
    // shell encloses between the planes, plates or not. So it is cut from the envelope.
    struct TEnvelopeOnly {
      bool& Flag;
      ~TEnvelopeOnly() { Flag = false; }
    } envelope{FEnvelopeOnly};
    FEnvelopeOnly = true;
    FOpenPoints.clear();
    BuildHullMesh(*hull, Planes, Min, Max);
    if (ClosesAsBuilt()) return;
  }
  // A plate of a layer counted as hull (a web, a bracket) whose rim ends within the
  // compartment or beyond the shell bounds no part of it: taken away when the rest closes
  // without it. A hole in the shell still leaves the mesh open, and the tank in error.
  DropFacesBoundingNothing();
}

bool TNavoTankCompartment::DropFacesBoundingNothing() {
  TNavoPolyMesh& mesh = *FSurface;
  // How many faces each edge keeps; a face on an edge it alone keeps is dropped, which
  // may leave its neighbours alone on theirs: a plate goes from its free edge inwards.
  std::unordered_map<const TNavoPolyMeshEdge*, int32_t> kept;
  TNavoMeshFaceList loose;
  for (TNavoPolyMeshEdge* edge : mesh.EdgeList()) {
    kept[edge] = edge->NumberOfFaces();
    if (edge->NumberOfFaces() == 1) loose.push_back(edge->Face(0));
  }
  std::unordered_set<const TNavoPolyMeshFace*> dropped;
  TNavoMeshFaceList order;
  while (!loose.empty()) {
    TNavoPolyMeshFace* face = loose.back();
    loose.pop_back();
    if (!dropped.insert(face).second) continue;
    order.push_back(face);
    const TNavoMeshPointList& ring = face->Points();
    for (size_t k = 0; k < ring.size(); ++k) {
      TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ring[(k + ring.size() - 1) % ring.size()], ring[k]);
      if (edge == nullptr || --kept[edge] != 1) continue;
      for (TNavoPolyMeshFace* other : edge->Faces())
        if (dropped.count(other) == 0) loose.push_back(other);
    }
  }
  // What remains must close by itself, or the mesh stays as built and shows its gaps.
  const int32_t remaining = mesh.NumberOfFaces() - static_cast<int32_t>(order.size());
  if (order.empty() || remaining <= 2) return false;
  for (const auto& [edge, faces] : kept)
    if (faces != 0 && faces != 2) return false;
  std::erase_if(FOpenPoints, [&dropped](const TNavoPolyMeshPoint* p) {
    return std::all_of(p->Faces().begin(), p->Faces().end(),
                       [&dropped](const TNavoPolyMeshFace* f) { return dropped.count(f) != 0; });
  });
  for (TNavoPolyMeshFace* face : order) face->Delete();
  mesh.Rebuild();
  return true;
}

bool TNavoTankCompartment::InteriorLayersTakePart(const TNavoHydrostaticHull& Hull) {
  if (!FUseAllLayers) return false;
  bool interior = false, envelope = false;
  for (int32_t layer : AssembleLayers(Hull))
    (Hull.Layers[static_cast<size_t>(layer)].FUseInHydrostatics ? envelope : interior) = true;
  return interior && envelope;
}

bool TNavoTankCompartment::ClosesAsBuilt() {
  CloseHoles();
  if (!FSurface->Build()) FSurface->Rebuild();
  return FSurface->NumberOfFaces() > 2 && FSurface->Closed();
}

void TNavoTankCompartment::BuildHullMesh(const TNavoHydrostaticHull& Hull, const TNavoPlaneArray& Planes,
                                         const T3DCoordinate& Min, const T3DCoordinate& Max) {
  TNavoPlaneArray working = Planes;
  AdjustClippingPlanes(Hull, working);
  std::unique_ptr<TNavoPolyMesh> mesh = ShellMesh(Hull, Min, Max);
  FSurface->Clear();
  FCompartmentData.IncludesShell = false;
  for (const T3DPlane& plane : working) {
    if (!ValidPlane(plane)) continue;
    if (mesh == nullptr || mesh->NumberOfFaces() == 0) break;
    mesh = mesh->ClipPlane(plane, false);
  }
  if (mesh != nullptr && mesh->NumberOfFaces() > 0) {
    FSurface = std::move(mesh);
    FCompartmentData.IncludesShell = true;
    FCompartmentData.Min = FSurface->Min();
    FCompartmentData.Max = FSurface->Max();
  }
  const int32_t hullPoints = FSurface->NumberOfPoints();
  TNavoMeshPointList created;
  // The sections run through the whole of the chosen layers, both sides of the hull.
  TNavoPolyMesh sectionHull;
  for (int32_t layer : AssembleLayers(Hull)) {
    const TNavoHydrostaticLayer& l = Hull.Layers[static_cast<size_t>(layer)];
    for (const TNavoHydrostaticFace& face : l.Faces)
      for (const auto& child : face.Children) {
        AddHullFace(sectionHull, child, false);
        if (l.FSymmetric) AddHullFace(sectionHull, child, true);
      }
  }
  for (size_t k = 0; k < working.size(); ++k)
    if (ValidPlane(working[k])) AddSectionFaces(sectionHull, working, k, hullPoints, created);
  for (size_t k = 0; k < working.size() && k < Planes.size(); ++k) {
    if (SamePlane(working[k], Planes[k])) continue;
    for (TNavoPolyMeshPoint* p : FSurface->PointList()) {
      const double d = SignedDistanceDouble(p->Coordinate(), working[k]);
      if (d > -1e-5 && d < 1e-5) p->SetCoordinate(ProjectPointOnPlane(p->Coordinate(), Planes[k]));
    }
  }
  if (FOpenTop) CollectOpenPoints();
  if (!FSurface->Closed()) CloseHoles();
  CloseOpeningsAtTheTop(*FSurface);
  if (!FSurface->Build()) FSurface->Rebuild();
  if (Planes.size() >= 3) CompleteSymmetry(Planes[2]);
}

void TNavoTankCompartment::BuildBox(const TNavoCoordinateArray& Points) {
  FSurface->Clear();
  FOpenPoints.clear();
  if (Points.size() < 8) return;
  TNavoMeshPointList corners;
  for (size_t k = 0; k < 8; ++k) corners.push_back(FSurface->AddPoint(Points[k]));
  static constexpr int kFaces[6][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                       {3, 0, 4, 7}, {4, 5, 6, 7}, {0, 3, 2, 1}};
  for (int f = 0; f < 6; ++f) {
    TNavoMeshPointList ring;
    for (int k = 0; k < 4; ++k) ring.push_back(corners[static_cast<size_t>(kFaces[f][k])]);
    ring = WithoutRepeats(ring);
    if (ring.size() > 2) FSurface->AddFace(ring);
    if (f == 4 && FOpenTop && FSign == csPositive)
      for (TNavoPolyMeshPoint* p : ring)
        if (std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end()) FOpenPoints.push_back(p);
  }
  for (TNavoPolyMeshEdge* edge : FSurface->EdgeList()) edge->SetCrease(true);
}

void TNavoTankCompartment::CompleteSymmetry(const T3DPlane& Plane) {
  TNavoPolyMesh& mesh = *FSurface;
  if (!mesh.Build()) mesh.Rebuild();
  if (mesh.NumberOfPoints() == 0) return;
  const bool portSide = mesh.Min().Y >= -1e-4f;
  if (FCompartmentSide == csStarboard && portSide) {
    mesh.Mirror();
    CloseHoles();
    return;
  }
  if (FCompartmentSide == csCenter && portSide) {
    if (std::fabs(Plane.b) > 0.9999f && std::fabs(Plane.d) < 0.001f) {
      for (int32_t k = mesh.NumberOfFaces() - 1; k >= 0; --k) {
        TNavoPolyMeshFace* face = mesh.Face(k);
        const bool onPlane = std::all_of(face->Points().begin(), face->Points().end(), [&Plane](auto* p) {
          return PlaneSide(p->Coordinate(), Plane) == scOnPlane;
        });
        if (onPlane) face->Delete();
      }
      // A point left without faces went with them: the rim keeps only the mesh's own.
      const std::unordered_set<const TNavoPolyMeshPoint*> live(mesh.PointList().begin(), mesh.PointList().end());
      std::erase_if(FOpenPoints, [&live](const TNavoPolyMeshPoint* p) { return !live.contains(p); });
    }
    const int32_t nPoints = mesh.NumberOfPoints(), nEdges = mesh.NumberOfEdges(), nFaces = mesh.NumberOfFaces();
    const TNavoMeshPointList points(mesh.PointList().begin(), mesh.PointList().begin() + nPoints);
    const TNavoMeshEdgeList edges(mesh.EdgeList().begin(), mesh.EdgeList().begin() + nEdges);
    const TNavoMeshFaceList faces(mesh.FaceList().begin(), mesh.FaceList().begin() + nFaces);
    std::unordered_map<const TNavoPolyMeshPoint*, TNavoPolyMeshPoint*> mirrors;
    const std::unordered_set<const TNavoPolyMeshPoint*> open(FOpenPoints.begin(), FOpenPoints.end());
    for (TNavoPolyMeshPoint* p : points) {
      const bool onBoundary = std::any_of(p->Edges().begin(), p->Edges().end(),
                                          [](const TNavoPolyMeshEdge* e) { return e->NumberOfFaces() == 1; });
      if (PlaneSide(p->Coordinate(), Plane) == scOnPlane && onBoundary) {
        T3DCoordinate c = p->Coordinate();
        c.Y = 0.0f;
        p->SetCoordinate(c);
        mirrors[p] = p;
        continue;
      }
      TNavoPolyMeshPoint* image = mesh.AddPoint(Mirrored(p->Coordinate()));
      mirrors[p] = image;
      if (open.count(p) != 0) FOpenPoints.push_back(image);
    }
    for (TNavoPolyMeshFace* face : faces) {
      TNavoMeshPointList ring;
      const auto& model = face->Points();
      if (model.empty()) continue;
      ring.push_back(mirrors[model[0]]);
      for (size_t k = model.size() - 1; k >= 1; --k) ring.push_back(mirrors[model[k]]);
      if (TNavoPolyMeshFace* image = mesh.AddFace(ring)) image->SetShellElement(face->ShellElement());
    }
    for (TNavoPolyMeshEdge* edge : edges) {
      TNavoPolyMeshPoint* a = mirrors[edge->StartPoint()];
      TNavoPolyMeshPoint* b = mirrors[edge->EndPoint()];
      if (a == nullptr || b == nullptr) continue;
      if (TNavoPolyMeshEdge* image = TNavoPolyMesh::EdgeExists(a, b)) {
        image->SetCrease(edge->Crease());
        if (std::fabs(edge->StartPoint()->Coordinate().Y) <= 1e-6f &&
            std::fabs(edge->EndPoint()->Coordinate().Y) <= 1e-6f)
          image->SetCrease(false);
      }
    }
  }
  CloseHoles();
}

void TNavoTankCompartment::CloseHoles() {
  TNavoPolyMesh& mesh = *FSurface;
  for (const TNavoMeshPointList& run : OpenLoops(mesh)) {
    const size_t n = run.size();
    if (n <= 2) continue;
    float smallest = std::numeric_limits<float>::max();
    for (size_t p = 0; p < n; ++p)
      for (size_t k = 0; k < n; ++k) {
        const size_t from = (k + n - 1) % n;
        if (p == k || p == from) continue;
        smallest = std::min(smallest, PointLineDistance(run[p]->Coordinate(), run[from]->Coordinate(),
                                                        run[k]->Coordinate()));
      }
    if (smallest < 0.001f && n == 3) {
      mesh.AddFace(run);
      continue;
    }
    const T3DPlane plane = PlaneFromPoints(run[0]->Coordinate(), run[1]->Coordinate(), run[2]->Coordinate());
    bool planar = ValidPlane(plane);
    for (size_t k = 4; k <= n && planar; ++k)
      planar = SamePlane(plane, PlaneFromPoints(run[0]->Coordinate(), run[k - 2]->Coordinate(),
                                                run[k - 1]->Coordinate()));
    if (planar) mesh.AddTriangulatedFace(run, true);
  }
}

void TNavoTankCompartment::CollectOpenPoints() {
  FOpenPoints.clear();
  TNavoPolyMesh& mesh = *FSurface;
  std::unordered_set<const TNavoPolyMeshFace*> visited;
  for (TNavoPolyMeshFace* seed : mesh.FaceList()) {
    if (visited.count(seed) != 0) continue;
    TNavoMeshFaceList patch{seed};
    visited.insert(seed);
    for (size_t k = 0; k < patch.size(); ++k) {
      const auto& ring = patch[k]->Points();
      for (size_t m = 0; m < ring.size(); ++m) {
        const TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(ring[(m + ring.size() - 1) % ring.size()], ring[m]);
        if (edge == nullptr || edge->Crease()) continue;
        for (TNavoPolyMeshFace* other : edge->Faces())
          if (visited.insert(other).second) patch.push_back(other);
      }
    }
    const bool upward = std::all_of(patch.begin(), patch.end(), [](const TNavoPolyMeshFace* f) {
      return f->AverageNormal().Z >= (f->ShellElement() ? 0.001f : 0.999f);
    });
    if (!upward) continue;
    const std::unordered_set<const TNavoPolyMeshFace*> inPatch(patch.begin(), patch.end());
    for (const TNavoPolyMeshFace* face : patch) {
      const auto& ring = face->Points();
      for (size_t m = 0; m < ring.size(); ++m) {
        TNavoPolyMeshPoint* a = ring[(m + ring.size() - 1) % ring.size()];
        TNavoPolyMeshPoint* b = ring[m];
        const TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(a, b);
        if (edge == nullptr) continue;
        const auto inside = std::count_if(edge->Faces().begin(), edge->Faces().end(),
                                          [&inPatch](const TNavoPolyMeshFace* f) { return inPatch.count(f) != 0; });
        if (inside != 1) continue;
        for (TNavoPolyMeshPoint* p : {a, b})
          if (std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end()) FOpenPoints.push_back(p);
      }
    }
  }
}

void TNavoTankCompartment::FinishBuild() {
  CloseHoles();
  TNavoPolyMesh& mesh = *FSurface;
  if (!mesh.Build()) mesh.Rebuild();
  FError = !(mesh.NumberOfFaces() > 2 && mesh.Closed());
  if (!FError) {
    FCompartmentData.IncludesShell = std::any_of(mesh.FaceList().begin(), mesh.FaceList().end(),
                                                 [](const TNavoPolyMeshFace* f) { return f->ShellElement(); });
    FCompartmentData.Min = mesh.Min();
    FCompartmentData.Max = mesh.Max();
    FMaxVolume = mesh.MaxVolume();
    FCentreOfGravity = mesh.COG();
    // A closed mesh whose faces all but cancel out can put its centre beyond any ship: it
    // holds nothing, and is in error rather than holding a centre its file would refuse.
    if (!InModelSpace(FCentreOfGravity)) {
      FError = true;
      FMaxVolume = 0.0f;
      FCentreOfGravity = {};
    }
  }
  FBuild = true;
  if (Tank != nullptr) Tank->SoundingPipe().Rebuild(*Tank);
}

}  // namespace navo
