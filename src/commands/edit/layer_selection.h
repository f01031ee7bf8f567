// The layer picker's list and rules, apart from its window: the layers that hold faces
// with a tick each, and what the ticks select (faces, or points by the shared-points
// rule). A picker that is kept refills the list when the layers changed, each layer
// keeping its tick; a layer that is gone leaves the list.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/edit_dialogs.h"

namespace navo {

class TNavoSubdivisionControlFace;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
class TNavoSubdivisionSurface;

class TNavoLayerSelection {
 public:
  struct TItem {
    TNavoSubdivisionLayer* Layer = nullptr;
    int32_t LayerID = 0;  // with the address, tells a layer from a later one at the same place
    bool Ticked = false;
  };

  // The layers of Surface that hold faces, in layer order; one listed before keeps its
  // tick, a new one starts ticked when visible. True when the list changed.
  bool Refill(TNavoSubdivisionSurface& Surface);
  // Every layer of Surface listed (also the empty ones), those in Ticked ticked: the
  // choice of layers a CFD mesh or a compartment works on.
  void Preset(TNavoSubdivisionSurface& Surface, const std::vector<TNavoSubdivisionLayer*>& Ticked);
  std::vector<TNavoSubdivisionLayer*> TickedLayers() const;
  const std::vector<TItem>& Items() const { return FItems; }
  int32_t NumberOfLayers() const { return static_cast<int32_t>(FItems.size()); }
  void SetTicked(int32_t Index, bool Value);

  // Points mode: a point on a seam counts when one of its faces is ticked (true) or only
  // when all are (false).
  bool IncludeSharedPoints = false;

  // Faces mode: every listed layer's faces take the layer's tick as their selection.
  void SelectFaces() const;
  // Points mode: the chosen points selected and the others deselected.
  void SelectPoints(TNavoSubdivisionSurface& Surface) const;
  // The rule of Mode applied to the model's selection (TNavoSelectMode::fsNone: nothing).
  void Apply(TNavoSubdivisionSurface& Surface, TNavoSelectMode Mode) const;
  // The ticked layers' faces, layer by layer.
  std::vector<TNavoSubdivisionControlFace*> SelectedFaces() const;
  // The points the points rule chooses, in the surface's order.
  std::vector<TNavoSubdivisionControlPoint*> SelectedPoints(TNavoSubdivisionSurface& Surface) const;
  // What a command asks of the picker in Mode: faces or points, as plain pointers.
  std::vector<void*> Chosen(TNavoSubdivisionSurface& Surface, TNavoSelectMode Mode) const;

 private:
  bool PointChosen(const TNavoSubdivisionControlPoint& Point) const;
  std::vector<TItem> FItems;
};

}  // namespace navo
