// The containers' share of a load case's wind silhouette: the side view of the boxes
// standing on deck, as rectangles the silhouette's own contours are drawn with.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/sorting.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/loading_host.h"
#include "model/wind_silhouette.h"

namespace navo {

namespace container_silhouette_detail {

// The position of Value among Levels (SortedDistinct), which hold it within 1e-5.
size_t LevelIndex(const std::vector<double>& Levels, float Value) {
  const auto at = std::lower_bound(Levels.begin(), Levels.end(), Value - 1e-5);
  return static_cast<size_t>(at - Levels.begin());
}

}  // namespace container_silhouette_detail

bool TNavo2DContainerArrangement::UpdateWindSilhouette(TNavoLoadCase* LoadCase) {
  using namespace container_silhouette_detail;
  if (LoadCase == nullptr || LoadCase->Locked()) return false;
  TNavoWindSilhouette* silhouette = LoadCase->Host().WindSilhouette(LoadCase->WindSilhouetteIndex());
  if (silhouette == nullptr || !silhouette->AllowAutomaticUpdate()) return false;
  bool changed = false;
  for (int32_t i = silhouette->Count() - 1; i >= 0; --i)
    if (silhouette->Items(i)->FSilhouetteType == wtContainers) {
      silhouette->RemoveItem(silhouette->Items(i));
      changed = true;
    }

  // The case's boxes standing on deck, each once; what stands in the hold takes no wind.
  std::vector<const TNavoContainer*> boxes;
  for (const auto& bay : FBays)
    for (const auto& row : bay->RowsDeck())
      for (int32_t i = 0; i < row->Count(); ++i)
        for (const TNavoContainer* c : row->GetSlot(i)->FContainers)
          if (c != nullptr && c->Owner() == LoadCase && std::find(boxes.begin(), boxes.end(), c) == boxes.end())
            boxes.push_back(c);
  std::vector<double> xs, zs;
  std::vector<T3DCoordinate> mins, maxs;
  for (const TNavoContainer* c : boxes) {
    T3DCoordinate min, max;
    c->Extents(min, max);
    mins.push_back(min);
    maxs.push_back(max);
    xs.insert(xs.end(), {min.X, max.X});
    zs.insert(zs.end(), {min.Z, max.Z});
  }
  xs = SortedDistinct(std::move(xs));
  zs = SortedDistinct(std::move(zs));
  // Cell (i, k) reaches from xs[i] to xs[i + 1] and from zs[k] to zs[k + 1].
  std::vector<std::vector<bool>> filled(xs.size(), std::vector<bool>(zs.size(), false));
  for (size_t b = 0; b < boxes.size(); ++b)
    for (size_t i = LevelIndex(xs, mins[b].X); i < LevelIndex(xs, maxs[b].X); ++i)
      for (size_t k = LevelIndex(zs, mins[b].Z); k < LevelIndex(zs, maxs[b].Z); ++k) filled[i][k] = true;

  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t k = 0; k < zs.size(); ++k) {
      if (!filled[i][k]) continue;
      size_t j = k;
      while (j < zs.size() && filled[i][j]) ++j;
      // Boxes touching one above the other make one rectangle; the gap between stacked
      // boxes parts them.
      TNavoWindSilhouetteItem* item = silhouette->AddItem();
      item->FSilhouetteType = wtContainers;
      item->FDescription = GetUserString(702);
      TNavoSpline& curve = item->Curve();
      const auto x0 = static_cast<float>(xs[i]), x1 = static_cast<float>(xs[i + 1]);
      const auto z0 = static_cast<float>(zs[k]), z1 = static_cast<float>(zs[j]);
      for (const T3DCoordinate& p : {T3DCoordinate{x0, 0.0f, z0}, T3DCoordinate{x1, 0.0f, z0},
                                     T3DCoordinate{x1, 0.0f, z1}, T3DCoordinate{x0, 0.0f, z1}}) {
        curve.Add(p);
        curve.SetKnuckle(curve.NumberOfPoints() - 1, true);
      }
      changed = true;
      k = j;
    }
  if (changed) LoadCase->Changed();
  return changed;
}

}  // namespace navo
