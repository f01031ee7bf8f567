#include "ship/view/wind_silhouette_view.h"

#include <algorithm>
#include <string>

#include "geometry/formatting.h"
#include "geometry/viewport_interface.h"
#include "graph/cog_label.h"
#include "graph/text_optimizer.h"
#include "model/wind_silhouette.h"
#include "platform/colors.h"
#include "ship/ship.h"

namespace navo {

namespace {

TNavoWindSilhouetteItem* EditedItem(const TNavoWindSilhouette& Silhouette, int32_t ActiveItem) {
  return ActiveItem >= 0 && ActiveItem < Silhouette.Count() ? Silhouette.Items(ActiveItem) : nullptr;
}

std::string SilhouetteArea(float Value) {
  std::string text;
  FormatValue(-1, text, Value);
  return text;
}

// The edited contour's lateral and wind centres with their areas, and its points as
// squares numbered from 1. The texts go to Labels, each on a white box: they lie over the
// filled contours, often dark, and near the view's edges.
void DrawEditedItem(TNavoShip& Ship, TNavoViewportInterface& Viewport, TNavoWindSilhouetteItem& Item,
                    const T3DPlane& Plane, TNavoTextOptimizer& Labels) {
  const TNavoPreferences& preferences = Ship.Preferences();
  Viewport.SetFontName("Arial");
  Viewport.SetFontSize(6);
  const TNavoWindSilhouetteAreaData areas = Item.CalculateWindArea(Plane);
  if (areas.LateralArea > 1e-6f)
    DrawCOGLabel(Viewport, areas.LateralCE, SilhouetteArea(areas.LateralArea), preferences.FHydrostaticsFontColor,
                 preferences.FPointSize, &Labels);
  if (areas.WindArea > 1e-6f)
    DrawCOGLabel(Viewport, areas.WindCE, SilhouetteArea(areas.WindArea), preferences.FHydrostaticsFontColor,
                 preferences.FPointSize, &Labels);
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TRect clip = canvas.ClipRect();
  const int32_t size = preferences.FPointSize;
  const TNavoSpline& curve = Item.Curve();
  for (int32_t i = 0; i < curve.NumberOfPoints(); ++i) {
    const TPoint p = Viewport.Project(curve.Points(i));
    Viewport.SetPenColor(clBlack);
    Viewport.SetPenWidth(1);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetBrushColor(curve.Knuckle(i) ? preferences.FCornerPointColor : preferences.FRegularPointColor);
    Viewport.SetBrushStyle(bsSolid);
    canvas.Rectangle(p.X - size, p.Y - size, p.X + size, p.Y + size);
    Viewport.SetBrushColor(clWhite);
    Viewport.SetFontColor(clBlack);
    // A point at the view's edge keeps its number inside, beside it.
    const std::string number = std::to_string(i + 1);
    const TSize extent = canvas.TextExtent(number);
    Labels.AddText(std::clamp(p.X + size + 3, clip.Left, std::max(clip.Left, clip.Right - extent.cx)),
                   std::clamp(p.Y - size, clip.Top, std::max(clip.Top, clip.Bottom - extent.cy)), number);
    Viewport.SetBrushStyle(bsClear);
  }
}

}  // namespace

void DrawWindSilhouetteView(TNavoShip& Ship, TNavoViewportInterface& Viewport, TNavoWindSilhouette& Silhouette,
                            int32_t ActiveItem, bool Transparent, const std::function<void()>& Underlay) {
  const T3DPlane plane{0.0f, 0.0f, 1.0f, -Ship.ProjectSettings().ProjectDraft()};
  // The silhouette's and the edited contour's texts are placed together, apart and inside
  // the view, and written over everything else at the end: with one contour its centres
  // are the silhouette's, and the same text at the same place is written once.
  TNavoTextOptimizer labels(Viewport.DrawingCanvas());
  Silhouette.Draw(Viewport, plane, Transparent, &labels);
  if (Underlay) Underlay();
  for (int32_t i = 0; i < Silhouette.Count(); ++i) Silhouette.Items(i)->Draw(Viewport, plane, Transparent, false);
  if (TNavoWindSilhouetteItem* item = EditedItem(Silhouette, ActiveItem))
    DrawEditedItem(Ship, Viewport, *item, plane, labels);
  labels.Optimize(Viewport.DrawingCanvas().ClipRect());
  labels.Draw();
}

void WindSilhouetteViewExtents(TNavoShip& Ship, TNavoWindSilhouette& Silhouette, int32_t ActiveItem,
                               T3DCoordinate& Min, T3DCoordinate& Max) {
  Ship.HullExtents(Min, Max);
  if (TNavoWindSilhouetteItem* item = EditedItem(Silhouette, ActiveItem))
    item->Curve().Extents(Min, Max);
  else
    Silhouette.Extents(Min, Max);
}

}  // namespace navo
