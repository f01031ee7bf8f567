// Chains of edges (ordering them end to start, splitting a set into connected chains)
// and the two edits built on them: a row of control points along a plane, and edges
// between selected control points.
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {
namespace {

// Turns loose edges into ordered chains and adds edges between control points, either where a
// plane crosses the net or through the selected points. The plane cut splits the crossed edges,
// joins new points that share a face, and can pass the resulting edges on to become control
// curves. For that, IsolateEdges groups the edges into chains, SortEdges gives them one direction,
// and each chain comes back as a list of points.
constexpr int32_t kEdgeAlreadyExistsString = 202;
constexpr int32_t kOperationNotAllowedString = 614;

bool SharesEndPoint(const TNavoSubdivisionEdge* A, const TNavoSubdivisionEdge* B) {
  return A->StartPoint() == B->StartPoint() || A->StartPoint() == B->EndPoint() ||
         A->EndPoint() == B->StartPoint() || A->EndPoint() == B->EndPoint();
}

}  // namespace

// Makes the end of each edge the start of the next; neighbours in the list must already share a
// point. The first pair settles the direction: with e0 running B to A and e1 running B to C, e0 is
// flipped and the chain reads A, B, C.
void TNavoSubdivisionSurface::SortEdges(TFasterList& Edges) {
  if (Edges.Count() < 2) return;
  auto* e0 = Edges.ItemAs<TNavoSubdivisionEdge>(0);
  auto* e1 = Edges.ItemAs<TNavoSubdivisionEdge>(1);
  if (e1->StartPoint() == e0->StartPoint()) {
    e0->SwapData();
  } else if (e0->StartPoint() == e1->EndPoint()) {
    e0->SwapData();
    e1->SwapData();
  } else if (e1->StartPoint() != e0->EndPoint() && e0->EndPoint() == e1->EndPoint()) {
    e1->SwapData();
  }
  for (int32_t k = 2; k < Edges.Count(); ++k) {
    auto* previous = Edges.ItemAs<TNavoSubdivisionEdge>(k - 1);
    auto* current = Edges.ItemAs<TNavoSubdivisionEdge>(k);
    if (previous->EndPoint() == current->EndPoint()) current->SwapData();
  }
}

// Points is left null for an empty list; otherwise it holds one point more than there are edges. A
// closed chain has its first point again at the end.
void TNavoSubdivisionSurface::SortEdges(TFasterList& Edges, std::unique_ptr<TFasterList>& Points) {
  Points.reset();
  if (Edges.Count() == 0) return;
  Points = std::make_unique<TFasterList>();
  Points->SetCapacity(Edges.Count() + 1);
  SortEdges(Edges);
  Points->Add(Edges.ItemAs<TNavoSubdivisionEdge>(0)->StartPoint());
  for (int32_t i = 0; i < Edges.Count(); ++i) Points->Add(Edges.ItemAs<TNavoSubdivisionEdge>(i)->EndPoint());
}

// Empties Source. Destination receives one point list per chain, released from its owner, so the
// caller must delete them, as AddControlCurves does through its unique_ptr.
void TNavoSubdivisionSurface::IsolateEdges(TFasterList& Source, TFasterList& Destination) {
  while (Source.Count() > 0) {
    TFasterList chain;
    chain.Add(Source.GetItem(0));
    Source.Delete(0);
    bool attached = true;
    while (attached && Source.Count() > 0) {
      attached = false;
      for (int32_t i = 0; i < Source.Count(); ++i) {
        auto* edge = Source.ItemAs<TNavoSubdivisionEdge>(i);
        if (SharesEndPoint(edge, chain.ItemAs<TNavoSubdivisionEdge>(0))) {
          chain.Insert(0, edge);
        } else if (SharesEndPoint(edge, chain.ItemAs<TNavoSubdivisionEdge>(chain.Count() - 1))) {
          chain.Add(edge);
        } else {
          continue;
        }
        // The scan starts again after each hit, since an edge passed over earlier may touch the
        // new end of the chain, and deleting shifts the indices behind i.
        Source.Delete(i);
        attached = true;
        break;
      }
    }
    std::unique_ptr<TFasterList> points;
    SortEdges(chain, points);
    Destination.Add(points.release());
  }
}

void TNavoSubdivisionSurface::InsertPlane(const T3DPlane& Plane, bool AddCurves) {
  auto distance = [&Plane](const TNavosubdivisionPoint* P) { return SignedDistance(P->Coordinate(), Plane); };
  // Edges appended by the splits are examined too; they end on the plane, so none of
  // them is crossed again.
  std::vector<TNavoSubdivisionControlPoint*> made;
  for (size_t i = 0; i < FControlEdges.size(); ++i) {
    TNavoSubdivisionControlEdge* edge = FControlEdges[i].get();
    if (!edge->Visible()) continue;
    const T3DCoordinate p1 = edge->StartPoint()->Coordinate();
    const T3DCoordinate p2 = edge->EndPoint()->Coordinate();
    const long double s1 = distance(edge->StartPoint());
    const long double s2 = distance(edge->EndPoint());
    // Both ends must lie more than 1e-5 from the plane, on opposite sides. An edge that merely
    // touches the plane is not split.
    if (!((s1 < -1e-5L && s2 > 1e-5L) || (s1 > 1e-5L && s2 < -1e-5L))) continue;
    // With s1 = -1 and s2 = 3, t is 0.25: the new point lies a quarter of the way from p1 to p2.
    const long double t = s1 == s2 ? 0.5L : -s1 / (s2 - s1);
    const T3DCoordinate p{static_cast<float>(p1.X + t * (static_cast<long double>(p2.X) - p1.X)),
                          static_cast<float>(p1.Y + t * (static_cast<long double>(p2.Y) - p1.Y)),
                          static_cast<float>(p1.Z + t * (static_cast<long double>(p2.Z) - p1.Z))};
    made.push_back(edge->InsertControlPoint(p));
  }
  if (made.empty()) return;

  // Creation order stands for identity order, so the result is the same on every run.
  std::sort(made.begin(), made.end(), [](const auto* A, const auto* B) { return A->Serial() < B->Serial(); });
  std::vector<TNavoSubdivisionControlPoint*> sortedMade = made;
  std::sort(sortedMade.begin(), sortedMade.end());
  auto isNew = [&](const TNavosubdivisionPoint* P) {
    return std::binary_search(sortedMade.begin(), sortedMade.end(), P);
  };
  TFasterList newEdges;
  for (TNavoSubdivisionControlPoint* p1 : made) {
    // f stays put after an insertion, because the split changes p1's faces and the same slot has
    // to be looked at again. EdgeExists rules out partners already joined, which brings the loop
    // to an end.
    for (int32_t f = 0; f < p1->NumberOfFaces();) {
      auto* face = static_cast<TNavoSubdivisionControlFace*>(p1->GetFace(f));
      TNavoSubdivisionControlPoint* p2 = nullptr;
      for (int32_t k = 0; k < face->NumberOfpoints(); ++k) {
        TNavosubdivisionPoint* q = face->GetPoint(k);
        if (q != p1 && isNew(q) && EdgeExists(p1, q) == nullptr) {
          p2 = static_cast<TNavoSubdivisionControlPoint*>(q);
          break;
        }
      }
      TNavoSubdivisionControlEdge* edge = p2 != nullptr ? face->InsertEdge(p1, p2) : nullptr;
      if (edge == nullptr) {
        ++f;
        continue;
      }
      edge->SetSelected(true);
      newEdges.Add(edge);
    }
  }

  if (AddCurves) AddControlCurves(newEdges);
  SetBuild(false);
}

// Edges is empty afterwards, since IsolateEdges consumes it. Returns the number of curves made.
int32_t TNavoSubdivisionSurface::AddControlCurves(TFasterList& Edges) {
  int32_t made = 0;
  TFasterList chains;
  IsolateEdges(Edges, chains);
  for (int32_t c = 0; c < chains.Count(); ++c) {
    std::unique_ptr<TFasterList> chain(chains.ItemAs<TFasterList>(c));
    if (chain->Count() < 2) continue;
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(this);
    for (int32_t k = 0; k < chain->Count(); ++k) {
      curve->AddPoint(chain->ItemAs<TNavoSubdivisionControlPoint>(k));
      if (k == 0) continue;
      if (TNavoSubdivisionEdge* e = EdgeExists(chain->ItemAs<TNavosubdivisionPoint>(k - 1),
                                               chain->ItemAs<TNavosubdivisionPoint>(k))) {
        e->SetCurve(curve.get());
      }
    }
    AddControlCurve(std::move(curve));
    ++made;
  }
  return made;
}

void TNavoSubdivisionSurface::Edge_Connect() {
  std::vector<void*>& selected = FSelections[kSelPoints];
  if (selected.size() < 2) return;
  // Pairs are taken from the end of the selection: with A, B and C selected and sharing a face, C
  // is joined to B and deselected, then B to A. The list shrinks on the way, so the number of
  // passes is fixed beforehand.
  const size_t passes = selected.size() - 1;
  for (size_t pass = 0; pass < passes && selected.size() >= 2; ++pass) {
    auto* p1 = static_cast<TNavoSubdivisionControlPoint*>(selected[selected.size() - 2]);
    auto* p2 = static_cast<TNavoSubdivisionControlPoint*>(selected[selected.size() - 1]);
    if (EdgeExists(p1, p2) != nullptr) {
      if (selected.size() == 2) {
        FNotices.Add(GetUserString(kEdgeAlreadyExistsString) + "!", TNavoNoticeKind::Warning);
      }
    } else if (p1->NumberOfFaces() > 0 && p2->NumberOfFaces() > 0) {
      for (TNavoSubdivisionFace* face : p1->Faces()) {
        if (face->IndexOfPoint(p2) < 0) continue;
        // One shared face is enough, and the break also keeps the loop from going on over a face
        // list that InsertEdge may have changed.
        static_cast<TNavoSubdivisionControlFace*>(face)->InsertEdge(p1, p2);
        p2->SetSelected(false);
        SetBuild(false);
        break;
      }
    } else {
      FNotices.Add(GetUserString(kOperationNotAllowedString) + "!");
    }
  }
  while (!selected.empty()) static_cast<TNavoSubdivisionControlPoint*>(selected.back())->SetSelected(false);
}

}  // namespace navo
