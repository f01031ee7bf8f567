// Marking lines, picking and file output of a developed plate.
#include <cmath>
#include <unordered_set>

#include "foundation/faster_list.h"
#include "foundation/user_string_format.h"
#include "geometry/color_rules.h"
#include "geometry/coordinates.h"
#include "geometry/curves/chaining.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf_text.h"
#include "geometry/dxf_writer.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// A point where a face meets the plane, in developed coordinates, and whether the marking line has
// a knuckle there.
struct TMarkPoint {
  T2DCoordinate P;
  bool Knuckle = false;
};

}  // namespace

// Adds the line in which Plane cuts the plate to the marking lines. The cut is found face by face
// on the hull and carried over to the developed positions, then the pieces are joined, very short
// ones dropped, and the rest stored by the direction of the plane. The plate must have been
// unrolled first, and each call adds to the lists without clearing them.
void TNavoDevelopedPatch::IntersectPlane(const T3DPlane& Plane, TColor Color) {
  auto distance = [&Plane](const TNavosubdivisionPoint* P) { return SignedDistance(P->Coordinate(), Plane); };
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  // The list does not own its splines: each one put in with release() must later be deleted or
  // taken back into a unique_ptr.
  TFasterList pieces;
  // An edge lying in the plane belongs to two faces of the plate; it goes into the marking
  // line once, or the two faces would give it twice, once each way, and the pieces would
  // join into a line that doubles back on itself.
  std::unordered_set<const TNavoSubdivisionEdge*> edgesInPlane;
  for (TNavoSubdivisionFace* face : FDoneList) {
    std::vector<TMarkPoint> found;
    // A point of the plane ends one edge of the walk and starts the next: keep it once.
    auto add = [&found](const T2DCoordinate& P, bool Knuckle) {
      if (!found.empty() && found.back().P == P) return;
      found.push_back({P, Knuckle});
    };
    const int32_t n = face->NumberOfpoints();
    if (n == 0) continue;
    TNavosubdivisionPoint* previous = face->GetPoint(n - 1);
    long double dp = distance(previous);
    for (int32_t k = 0; k < n; ++k) {
      TNavosubdivisionPoint* current = face->GetPoint(k);
      const long double d = distance(current);
      const T2DCoordinate p2 = F2DCoordinates[IndexOfPoint(previous)].Coordinate;
      const T2DCoordinate c2 = F2DCoordinates[IndexOfPoint(current)].Coordinate;
      const TNavoSubdivisionEdge* edge = surface != nullptr ? surface->EdgeExists(previous, current) : nullptr;
      // A crossing needs both ends more than 1e-5 off the plane, on opposite sides. A point closer
      // than that counts as lying in the plane and is added when the walk arrives at it, so the
      // edge that leaves it adds nothing.
      if ((dp < -1e-5L && d > 1e-5L) || (dp > 1e-5L && d < -1e-5L)) {
        // The share of the edge covered at the crossing: distances 1 and −3 give t = 0.25. The
        // same share is then used along the developed edge.
        const long double t = -dp / (d - dp);
        add(T2DCoordinate{static_cast<float>(p2.X + t * (static_cast<long double>(c2.X) - p2.X)),
                          static_cast<float>(p2.Y + t * (static_cast<long double>(c2.Y) - p2.Y))},
            edge != nullptr && edge->Crease());
      } else if (std::fabs(dp) <= 1e-5L && std::fabs(d) <= 1e-5L) {
        if (edge == nullptr || edgesInPlane.insert(edge).second) {
          add(p2, previous->VertexType() != svRegular);
          add(c2, current->VertexType() != svRegular);
        }
      } else if (std::fabs(d) < 1e-5L) {
        add(c2, current->VertexType() != svRegular);
      }
      previous = current;
      dp = d;
    }
    // The walk is closed and can end where it began. A triangle with distances 0, 1, 0 finds the
    // third corner, the first and then the third again, and the repeat is dropped.
    if (found.size() >= 2) {
      const T2DCoordinate a = found.front().P, b = found.back().P;
      if (std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y) < 1e-4) found.pop_back();
    }
    // A face that touches the plane in one corner, or whose edge in the plane was already taken by
    // its neighbour, can be left with a single point and gives no piece.
    if (found.size() < 2) continue;
    auto spline = std::make_unique<TNavoSpline>();
    spline->SetColor(Color);
    for (const TMarkPoint& m : found) {
      spline->Add(T3DCoordinate{m.P.X, m.P.Y, 0.0f});
      if (m.Knuckle) spline->SetKnuckle(spline->NumberOfPoints() - 1, true);
    }
    pieces.Add(spline.release());
  }
  if (pieces.Count() > 1) {
    JoinSplines(false, pieces, 0.01f);
    // Runs backwards because Delete moves the later entries down.
    for (int32_t i = pieces.Count() - 1; i >= 0; --i) {
      auto* spline = pieces.ItemAs<TNavoSpline>(i);
      if (spline->NumberOfPoints() <= 1) continue;
      const T3DCoordinate min = spline->Min(), max = spline->Max();
      // The distance is squared, so this drops pieces whose box has a diagonal under about 0.032.
      // A piece that was alone from the start does not come through here and is kept whatever its
      // length.
      if (SquaredDistance(min, max) < 0.001f) {
        pieces.Delete(i);
        delete spline;
      }
    }
  }
  std::vector<std::unique_ptr<TNavoSpline>>* list = nullptr;
  // The tests suppose a plane normal of unit length. One component near ±1 means a plane square to
  // that axis; a normal such as (0, 0.6, 0.8) counts as a diagonal. For any other direction list
  // stays null.
  if (std::fabs(Plane.a) > 0.9999f) {
    list = &FStations;
  } else if (std::fabs(Plane.b) > 0.9999f) {
    list = &FButtocks;
  } else if (std::fabs(Plane.c) > 0.9999f) {
    list = &FWaterlines;
  } else if (std::fabs(Plane.b) > 0.5f && std::fabs(Plane.c) > 0.5f) {
    list = &FDiagonals;
  }
  for (int32_t i = 0; i < pieces.Count(); ++i) {
    // Ownership is taken before the test on list, so a spline that fits no list is freed here.
    std::unique_ptr<TNavoSpline> spline(pieces.ItemAs<TNavoSpline>(i));
    if (list == nullptr) continue;
    std::unique_ptr<TNavoSpline> mirrored;
    if (FMirror) {
      mirrored = std::make_unique<TNavoSpline>();
      mirrored->SetColor(spline->Color());
      for (int32_t k = 0; k < spline->NumberOfPoints(); ++k) {
        // The image is made in developed coordinates, before rotation and translation, and point k
        // keeps its number so that the knuckles can be copied by index.
        mirrored->Add(MirrorPoint(spline->Points(k), FMirrorPlane));
        if (spline->Knuckle(k)) mirrored->SetKnuckle(k, true);
      }
    }
    list->push_back(std::move(spline));
    if (mirrored) list->push_back(std::move(mirrored));
  }
  pieces.Clear();
}

std::vector<T3DCoordinate> MarkingLineSamples(TNavoDevelopedPatch& Plate, TNavoSpline& Spline) {
  std::vector<T3DCoordinate> samples;
  // At least one fragment avoids a division by zero. Four fragments give five samples, at 0, 0.25,
  // 0.5, 0.75 and 1.
  const int32_t fragments = std::max(Spline.Fragments(), 1);
  for (int32_t i = 0; i <= fragments; ++i) {
    const T3DCoordinate p = Spline.Value(static_cast<long double>(i) / fragments);
    T2DCoordinate q{p.X, p.Y};
    // The stored line is not flipped for the screen, so Y is negated here, before ConvertTo3D
    // turns and moves the point. Plates with a mirror line are left as they are.
    if (Plate.MirrorOnScreen() && !Plate.Mirror()) q.Y = -q.Y;
    samples.push_back(Plate.ConvertTo3D(q));
  }
  return samples;
}

void TNavoDevelopedPatch::SaveToDXF(std::vector<std::string>& Strings) {
  // The hull layer's name may hold characters no DXF layer name takes ("Plate 1/A");
  // a name with nothing left goes on the default layer.
  std::string layer = KeepAlphanumeric(FOwner != nullptr ? FOwner->Name() : std::string());
  if (layer.empty()) layer = "0";
  const int32_t color = FindDXFColorIndex(FOwner != nullptr ? FOwner->Color() : 0);
  TNavoDXFWriter writer(Strings);
  // Each boundary chain is written at its displayed position, with the mirrored half as a polyline
  // of its own. The marking lines below follow the same Show options as the drawing.
  for (const auto& chain : BoundaryChains()) {
    std::vector<T3DCoordinate> points;
    for (const TNavosubdivisionPoint* p : chain) points.push_back(GetPlatePoint(IndexOfPoint(p)));
    writer.Polyline2D(layer, color, points);
    if (!FMirror) continue;
    points.clear();
    for (const TNavosubdivisionPoint* p : chain) points.push_back(GetMirroredPlatePoint(IndexOfPoint(p)));
    writer.Polyline2D(layer, color, points);
  }
  const struct {
    bool Show;
    const std::vector<std::unique_ptr<TNavoSpline>>* List;
    const char* Layer;
  } marks[] = {{ShowStations, &FStations, "stations"},
               {ShowButtocks, &FButtocks, "buttocks"},
               {ShowWaterlines, &FWaterlines, "waterlines"},
               {ShowDiagonals, &FDiagonals, "diagonals"}};
  for (const auto& mark : marks) {
    if (!mark.Show) continue;
    for (const auto& spline : *mark.List) {
      writer.Polyline2D(mark.Layer, FindDXFColorIndex(spline->Color()), MarkingLineSamples(*this, *spline));
    }
  }
}

void TNavoDevelopedPatch::SaveToTextFile(std::vector<std::string>& Strings) {
  const auto chains = BoundaryChains();
  Strings.push_back("");
  Strings.push_back(FormatUserString(6002, {FName}));
  bool any = false;
  float minX = 0.0f, minY = 0.0f;
  // First pass: finds the smallest X and Y over both halves. The flag makes the first point set
  // them; starting from 0 would be wrong for a plate lying wholly at positive coordinates.
  auto take = [&](const T3DCoordinate& P) {
    if (!any || P.X < minX) minX = P.X;
    if (!any || P.Y < minY) minY = P.Y;
    any = true;
  };
  for (const auto& chain : chains) {
    for (const TNavosubdivisionPoint* p : chain) {
      take(GetPlatePoint(IndexOfPoint(p)));
      if (FMirror) take(GetMirroredPlatePoint(IndexOfPoint(p)));
    }
  }
  // One offset serves all outlines, so they keep their place relative to each other and no value
  // is negative: with minX = −2, a point at X = 1.5 is written as 3.5.
  auto line = [&](const T3DCoordinate& P) {
    return FormatFixed(static_cast<long double>(P.X) - minX, 7, 3) + " " +
           FormatFixed(static_cast<long double>(P.Y) - minY, 7, 3);
  };
  for (size_t c = 0; c < chains.size(); ++c) {
    if (c > 0) Strings.push_back("");
    for (const TNavosubdivisionPoint* p : chains[c]) Strings.push_back(line(GetPlatePoint(IndexOfPoint(p))));
    if (!FMirror) continue;
    // An empty line separates one outline from the next, also between a half and its mirror image.
    Strings.push_back("");
    for (const TNavosubdivisionPoint* p : chains[c]) Strings.push_back(line(GetMirroredPlatePoint(IndexOfPoint(p))));
  }
}

// Gives the distance in pixels from the cursor to the nearest edge, interior edges and mirrored
// half included, or 1000000 when no edge could be measured. A cursor inside a large face is
// therefore not at distance zero.
int32_t TNavoDevelopedPatch::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  long double best = 1000000.0L;
  auto measure = [&](const T3DCoordinate& A, const T3DCoordinate& B) {
    float t = 0.0f;
    const float distance = CursorDistanceToSegment(Viewport.Project(A), Viewport.Project(B), X, Y, t);
    best = std::min<long double>(best, std::nearbyint(distance));
  };
  for (const TNavoSubdivisionEdge* edge : FEdges) {
    const int32_t a = IndexOfPoint(edge->StartPoint());
    const int32_t b = IndexOfPoint(edge->EndPoint());
    if (a < 0 || b < 0) continue;
    measure(GetPlatePoint(a), GetPlatePoint(b));
    if (FMirror) measure(GetMirroredPlatePoint(a), GetMirroredPlatePoint(b));
  }
  return static_cast<int32_t>(best);
}

}  // namespace navo
