// The control net's selection as a command found it, to put back when the command refuses:
// a refused command leaves the user's selection for another try, in the order it was made
// (several commands work on the last selected points).
#pragma once

#include <array>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

class TNavoKeptSelection {
 public:
  explicit TNavoKeptSelection(TNavoSubdivisionSurface& Surface) : FSurface(Surface) {
    for (int32_t kind : kKinds) FKept[static_cast<size_t>(kind)] = Surface.SelectionList(kind);
  }
  // The selected points, edges and faces are those kept, in the kept order.
  void Restore() {
    for (int32_t kind : kKinds) {
      const std::vector<void*>& kept = FKept[static_cast<size_t>(kind)];
      if (FSurface.SelectionList(kind) == kept) continue;
      while (!FSurface.SelectionList(kind).empty()) FSurface.SelectItem(kind, FSurface.SelectionList(kind).back(), false);
      for (void* item : kept) FSurface.SelectItem(kind, item, true);
    }
  }

 private:
  static constexpr std::array<int32_t, 3> kKinds = {TNavoSubdivisionSurface::kSelPoints,
                                                    TNavoSubdivisionSurface::kSelEdges,
                                                    TNavoSubdivisionSurface::kSelFaces};
  TNavoSubdivisionSurface& FSurface;
  std::array<std::vector<void*>, 4> FKept;
};

}  // namespace navo
