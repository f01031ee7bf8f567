/*
 * Joins loose edges into runs of touching edges and turns each run into an ordered list of points.
 * A run takes one remaining edge and grows at its front or back until no remaining edge touches
 * either end; only then are its points worked out, by stepping from each edge to its other end.
 */
#include <algorithm>

#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_edge.h"

namespace navo {

namespace {

bool Touch(const TNavoSubdivisionEdge* A, const TNavoSubdivisionEdge* B) {
  return A->StartPoint() == B->StartPoint() || A->StartPoint() == B->EndPoint() || A->EndPoint() == B->StartPoint() ||
         A->EndPoint() == B->EndPoint();
}

// The points of a run of touching edges in order.
std::vector<TNavosubdivisionPoint*> RunPoints(const std::vector<TNavoSubdivisionEdge*>& Run) {
  std::vector<TNavosubdivisionPoint*> points;
  if (Run.size() == 1) return {Run[0]->StartPoint(), Run[0]->EndPoint()};
  // The first edge starts at the point it does not share with the second.
  TNavosubdivisionPoint* current = Run[0]->StartPoint();
  if (current == Run[1]->StartPoint() || current == Run[1]->EndPoint()) current = Run[0]->EndPoint();
  points.push_back(current);
  for (const TNavoSubdivisionEdge* edge : Run) {
    current = edge->OtherPoint(current);
    // An edge that does not continue from the current point ends the walk, and the points gathered
    // so far are kept.
    if (current == nullptr) break;
    points.push_back(current);
  }
  return points;
}

}  // namespace

std::vector<std::vector<TNavosubdivisionPoint*>> ChainEdges(std::vector<TNavoSubdivisionEdge*> Edges) {
  std::vector<std::vector<TNavosubdivisionPoint*>> chains;
  while (!Edges.empty()) {
    std::vector<TNavoSubdivisionEdge*> run{Edges.front()};
    Edges.erase(Edges.begin());
    bool attached = true;
    while (attached && !Edges.empty()) {
      attached = false;
      for (size_t i = 0; i < Edges.size(); ++i) {
        // A run of one edge has the same front and back, so the second edge goes in front: AB, BC,
        // CA become CA, BC, AB, walked as A, C, B, A.
        if (Touch(Edges[i], run.front())) {
          run.insert(run.begin(), Edges[i]);
        } else if (Touch(Edges[i], run.back())) {
          run.push_back(Edges[i]);
        } else {
          continue;
        }
        Edges.erase(Edges.begin() + static_cast<std::ptrdiff_t>(i));
        attached = true;
        // The scan restarts because the new end may touch edges already passed over.
        break;
      }
    }
    chains.push_back(RunPoints(run));
  }
  return chains;
}

}  // namespace navo
