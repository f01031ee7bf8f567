// Control curves along the chains of control edges that have none yet.
#include <algorithm>
#include <deque>
#include <memory>

#include "geometry/subdivision/subdivision_free_curves.h"

#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

bool ShareFace(const TNavoSubdivisionEdge* A, const TNavoSubdivisionEdge* B) {
  for (int32_t i = 0; i < A->NumberOfFaces(); ++i)
    for (int32_t k = 0; k < B->NumberOfFaces(); ++k)
      if (A->GetFace(i) == B->GetFace(k)) return true;
  return false;
}

// A chain ending in End at Point may go on there.
bool ChainPassesThrough(const TNavosubdivisionPoint* Point, const TNavoSubdivisionEdge* End) {
  const TNavoVertexType type = Point->VertexType();
  if (!Point->RegularPoint() || type == svCorner) return false;
  return End->Crease() || type == svRegular || type == svDart;
}

// The edge the chain takes next at Point after End; null when it ends there.
TNavoSubdivisionEdge* NextChainEdge(const TNavosubdivisionPoint* Point, const TNavoSubdivisionEdge* End,
                                    const std::deque<TNavoSubdivisionEdge*>& Chain) {
  if (!ChainPassesThrough(Point, End)) return nullptr;
  for (int32_t i = 0; i < Point->NumberOfEdges(); ++i) {
    TNavoSubdivisionEdge* e = Point->GetEdge(i);
    if (e == End || e->Curve() != nullptr || e->Crease() != End->Crease() || ShareFace(e, End)) continue;
    if (std::find(Chain.begin(), Chain.end(), e) != Chain.end()) continue;
    return e;
  }
  return nullptr;
}

TNavosubdivisionPoint* OtherEnd(const TNavoSubdivisionEdge* Edge, const TNavosubdivisionPoint* Point) {
  return Edge->StartPoint() == Point ? Edge->EndPoint() : Edge->StartPoint();
}

}  // namespace

int32_t AddCurvesAlongFreeEdges(TNavoSubdivisionSurface& Surface) {
  int32_t made = 0;
  // The count is read on every pass; curves add no edges.
  for (size_t i = 0; i < Surface.ControlEdges().size(); ++i) {
    TNavoSubdivisionEdge* first = Surface.ControlEdges()[i].get();
    if (first->Curve() != nullptr) continue;
    std::deque<TNavoSubdivisionEdge*> chain{first};
    std::deque<TNavosubdivisionPoint*> points{first->StartPoint(), first->EndPoint()};
    // Grown at both ends until neither goes on; a chain that closed on itself stops.
    for (bool grown = true; grown && points.front() != points.back();) {
      grown = false;
      if (TNavoSubdivisionEdge* e = NextChainEdge(points.front(), chain.front(), chain)) {
        points.push_front(OtherEnd(e, points.front()));
        chain.push_front(e);
        grown = true;
      } else if (TNavoSubdivisionEdge* e = NextChainEdge(points.back(), chain.back(), chain)) {
        points.push_back(OtherEnd(e, points.back()));
        chain.push_back(e);
        grown = true;
      }
    }
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&Surface);
    for (TNavosubdivisionPoint* p : points) curve->AddPoint(static_cast<TNavoSubdivisionControlPoint*>(p));
    for (TNavoSubdivisionEdge* e : chain) e->SetCurve(curve.get());
    Surface.AddControlCurve(std::move(curve));
    ++made;
  }
  return made;
}

}  // namespace navo
