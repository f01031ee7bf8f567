// Developing a whole layer: one plate per group of faces connected through shared edges.
#include <algorithm>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

// Plates are appended to Destination; those already there stay. A layer without control faces adds
// none.
void TNavoSubdivisionLayer::Unroll(std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Destination) {
  TNavoSubdivisionSurface* surface = FOwner;
  std::vector<TNavoSubdivisionControlFace*> unassigned = FPatches;
  std::vector<std::vector<TNavoSubdivisionControlFace*>> groups;
  while (!unassigned.empty()) {
    std::vector<TNavoSubdivisionControlFace*> group{unassigned.back()};
    unassigned.pop_back();
    // The group is its own work list: faces added below are visited later by this same loop. It
    // goes by index because push_back may move the vector's storage.
    for (size_t g = 0; g < group.size(); ++g) {
      TNavoSubdivisionControlFace* face = group[g];
      const int32_t n = face->NumberOfpoints();
      for (int32_t k = 0; k < n; ++k) {
        TNavoSubdivisionEdge* edge = surface->EdgeExists(face->GetPoint(k), face->GetPoint((k + 1) % n));
        if (edge == nullptr) continue;
        for (TNavoSubdivisionFace* other : edge->Faces()) {
          // Only faces still unassigned are taken. This stops the search from going round in
          // circles and keeps out neighbours that are not in this layer's FPatches.
          auto found = std::find(unassigned.begin(), unassigned.end(), other);
          if (found == unassigned.end()) continue;
          group.push_back(*found);
          unassigned.erase(found);
        }
      }
    }
    groups.push_back(std::move(group));
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    auto plate = std::make_unique<TNavoDevelopedPatch>(this);
    plate->Unroll(groups[i]);
    std::string name = Name();
    if (groups.size() > 1) name += " " + LowerCase(GetUserString(198)) + " " + std::to_string(i + 1);
    plate->SetName(name);
    // A plate with a mirror line already shows both halves, so only a plate without one gets a
    // separate port copy.
    const bool addPort = !plate->Mirror() && FSymmetric;
    if (addPort) plate->SetName(name + " (SB)");
    // The pointer stays valid after the move, since only ownership passes to Destination and the
    // plate itself stays where it is.
    TNavoDevelopedPatch* starboard = plate.get();
    Destination.push_back(std::move(plate));
    if (!addPort) continue;
    auto port = std::make_unique<TNavoDevelopedPatch>(this);
    port->Assign(*starboard, true);
    port->SetName(name + " (P)");
    Destination.push_back(std::move(port));
  }
}

}  // namespace navo
