/*
 * Keeps a list of surface layers with a tick each and turns the ticks into a choice of control
 * faces or points. Refill or Preset builds the list from the surface, SetTicked changes it, and
 * then Apply sets the selection flags on the surface while Chosen only returns the elements. Both
 * routes decide on points through PointChosen, so they agree on which points belong. The items
 * hold plain layer pointers that are followed later, so the list has to be refilled once layers
 * have been removed.
 */
#include "commands/edit/layer_selection.h"

#include <algorithm>

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

// Returns whether the set or order of layers changed; ticks do not count. A layer seen for the
// first time starts ticked if it is visible.
bool TNavoLayerSelection::Refill(TNavoSubdivisionSurface& Surface) {
  std::vector<TItem> items;
  for (int32_t i = 0; i < Surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer* layer = Surface.GetLayer(i);
    if (layer->Count() == 0) continue;
    TItem item{layer, layer->LayerID(), layer->Visible()};
    // Old pointers are only compared here, not followed, so a layer that is already gone does no
    // harm. Requiring the same ID too keeps a different layer at a reused address from inheriting
    // its tick.
    const auto before = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& Old) {
      return Old.Layer == layer && Old.LayerID == layer->LayerID();
    });
    if (before != FItems.end()) item.Ticked = before->Ticked;
    items.push_back(item);
  }
  // The sizes are compared first because std::equal reads as many old items as there are new ones.
  // This must precede the move, which replaces the old list.
  const bool changed = items.size() != FItems.size() ||
                       !std::equal(items.begin(), items.end(), FItems.begin(), [](const TItem& A, const TItem& B) {
                         return A.Layer == B.Layer && A.LayerID == B.LayerID;
                       });
  FItems = std::move(items);
  return changed;
}

// Unlike Refill, this lists layers with a Count of 0 as well, and ignores both visibility and
// earlier ticks.
void TNavoLayerSelection::Preset(TNavoSubdivisionSurface& Surface, const std::vector<TNavoSubdivisionLayer*>& Ticked) {
  FItems.clear();
  for (int32_t i = 0; i < Surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer* layer = Surface.GetLayer(i);
    FItems.push_back({layer, layer->LayerID(), std::find(Ticked.begin(), Ticked.end(), layer) != Ticked.end()});
  }
}

std::vector<TNavoSubdivisionLayer*> TNavoLayerSelection::TickedLayers() const {
  std::vector<TNavoSubdivisionLayer*> layers;
  for (const TItem& item : FItems)
    if (item.Ticked) layers.push_back(item.Layer);
  return layers;
}

void TNavoLayerSelection::SetTicked(int32_t Index, bool Value) {
  if (Index >= 0 && Index < NumberOfLayers()) FItems[Index].Ticked = Value;
}

// Faces of unticked layers are deselected too, while faces of layers outside the list keep their
// state.
void TNavoLayerSelection::SelectFaces() const {
  for (const TItem& item : FItems)
    for (TNavoSubdivisionControlFace* face : item.Layer->Faces())
      if (face->Selected() != item.Ticked) face->SetSelected(item.Ticked);
}

// For a point between a ticked and an unticked layer, IncludeSharedPoints decides: with it one
// ticked face is enough, without it every face must be ticked. A layer missing from the list
// counts as unticked.
bool TNavoLayerSelection::PointChosen(const TNavoSubdivisionControlPoint& Point) const {
  const auto ticked = [&](const TNavoSubdivisionFace* Face) {
    const TNavoSubdivisionLayer* layer = static_cast<const TNavoSubdivisionControlFace*>(Face)->Layer();
    return std::any_of(FItems.begin(), FItems.end(), [&](const TItem& I) { return I.Ticked && I.Layer == layer; });
  };
  const auto& faces = Point.Faces();
  if (IncludeSharedPoints) return std::any_of(faces.begin(), faces.end(), ticked);
  // This is true for a point without faces, so callers rule such points out beforehand.
  return std::all_of(faces.begin(), faces.end(), ticked);
}

void TNavoLayerSelection::SelectPoints(TNavoSubdivisionSurface& Surface) const {
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* point = Surface.GetControlPoint(i);
    // A point without faces belongs to no layer, and its selection is left as it was.
    if (point->NumberOfFaces() == 0) continue;
    const bool chosen = PointChosen(*point);
    if (point->Selected() != chosen) point->SetSelected(chosen);
  }
}

// Any other mode changes nothing.
void TNavoLayerSelection::Apply(TNavoSubdivisionSurface& Surface, TNavoSelectMode Mode) const {
  if (Mode == TNavoSelectMode::fsFaces) SelectFaces();
  if (Mode == TNavoSelectMode::fsPoints) SelectPoints(Surface);
}

std::vector<TNavoSubdivisionControlFace*> TNavoLayerSelection::SelectedFaces() const {
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (const TItem& item : FItems)
    if (item.Ticked) faces.insert(faces.end(), item.Layer->Faces().begin(), item.Layer->Faces().end());
  return faces;
}

// Follows the same rule as SelectPoints but leaves the selection flags untouched.
std::vector<TNavoSubdivisionControlPoint*> TNavoLayerSelection::SelectedPoints(TNavoSubdivisionSurface& Surface) const {
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* point = Surface.GetControlPoint(i);
    if (point->NumberOfFaces() > 0 && PointChosen(*point)) points.push_back(point);
  }
  return points;
}

// The pointers lose their type, so the caller has to cast them back according to the Mode it
// passed: control faces for fsFaces, control points for fsPoints. Other modes give an empty list.
std::vector<void*> TNavoLayerSelection::Chosen(TNavoSubdivisionSurface& Surface, TNavoSelectMode Mode) const {
  std::vector<void*> chosen;
  if (Mode == TNavoSelectMode::fsFaces)
    for (TNavoSubdivisionControlFace* face : SelectedFaces()) chosen.push_back(face);
  if (Mode == TNavoSelectMode::fsPoints)
    for (TNavoSubdivisionControlPoint* point : SelectedPoints(Surface)) chosen.push_back(point);
  return chosen;
}

}  // namespace navo
