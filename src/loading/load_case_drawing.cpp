// A load case drawn into a 3D viewport: the hull at the case's equilibrium, the
// non-buoyant tanks, draft marks, critical points, containers, general cargo, the
// waterline and every item. The hull, tanks, marks and points are the model's own: all
// that the drawing sets on them is put back when it ends, also when it throws.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "graph/text_optimizer.h"
#include "loading/containers_arrangement.h"
#include "loading/drawing_hooks.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/critical_point.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/calc_wave_drawing.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "stability/criterion_section.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Translucent surfaces are blended over the picture once it is drawn: the labels' boxes
// are marked nearest of all in the depth buffer, so that nothing is blended over them.
void KeepLabelsInFront(TNavoViewportInterface& Viewport, const TNavoTextOptimizer& Labels) {
  // A wireframe picture is left before its depth buffer is touched.
  if (Viewport.ViewportMode() == vmWireFrame) return;
  TNavoZBuffer& depth = Viewport.ZBuffer();
  for (int32_t i = 0; i < Labels.Count(); ++i) {
    const TNavoTextDawDataRecord& label = Labels.Label(i);
    // Summed in 64 bits so that an attach point far outside the picture cannot overflow. The box
    // is then cut to the buffer: a label 20 wide starting at -5 ends at 15, and columns 0 to 14
    // are marked.
    const int64_t left = static_cast<int64_t>(label.AttachPoint.X) + label.Translation.X;
    const int64_t top = static_cast<int64_t>(label.AttachPoint.Y) + label.Translation.Y;
    const int64_t right = std::min<int64_t>(left + label.TextWidth, depth.Width());
    const int64_t bottom = std::min<int64_t>(top + label.TextHeight, depth.Height());
    for (int64_t y = std::max<int64_t>(top, 0); y < bottom; ++y)
      for (int64_t x = std::max<int64_t>(left, 0); x < right; ++x)
        depth[static_cast<int32_t>(y)][x] = std::numeric_limits<float>::infinity();
  }
}

// A layer shown for the drawing, its visibility and transparency put back afterwards.
class TShownLayer {
 public:
  // The layer's visibility and blend value are read before the body changes them; the destructor
  // depends on these copies.
  TShownLayer(TNavoSubdivisionLayer& Layer, bool Transparent, int32_t Transparency)
      : FLayer(Layer), FVisible(Layer.Visible()), FAlpha(Layer.AlphaBlend) {
    FLayer.SetVisible(true);
    // The layer's own blend value is the upper limit: with 120 on the layer, a setting of 200
    // gives 120, 80 gives 80 and -5 gives 0.
    if (Transparent) FLayer.AlphaBlend = static_cast<uint8_t>(std::clamp<int32_t>(Transparency, 0, FAlpha));
  }
  ~TShownLayer() {
    FLayer.AlphaBlend = FAlpha;
    FLayer.SetVisible(FVisible);
  }
  // A copy would put the layer back a second time, possibly in the middle of another drawing.
  TShownLayer(const TShownLayer&) = delete;
  TShownLayer& operator=(const TShownLayer&) = delete;

 private:
  // Held by reference, so the layer has to outlive this object.
  TNavoSubdivisionLayer& FLayer;
  bool FVisible;
  uint8_t FAlpha;
};

// Markers are left out here although the critical point report lists them; weathertight points are
// drawn although the report omits them.
bool DrawnInLoadCase(const TNavoCriticalPoint& Point) {
  return Point.PointType() == ctDownFlooding || Point.PointType() == ctWeatherTight;
}

}  // namespace

// Draws in a fixed order: tanks, hull, marks and points, cargo, waterline, then items and their
// labels. When the case floats, model parts get a temporary hook that moves their coordinates to
// the solved position; otherwise they are drawn upright. Each hook lives in a scoped object, so an
// early exit or an exception also removes it.
void TNavoLoadCase::Draw(TNavoViewportInterface& Viewport) {
  if (FOwner == nullptr || FOwner->HullInUse > 0) return;
  TNavoLoadingHost& host = Host();
  const TNavoLoadCaseListDisplay& display = FOwner->Display();
  // Showing layers and activating tanks mark the model changed; a repaint must not.
  TNavoKeptChangedMark changed(host);
  // Both are needed: a solved case may have found no equilibrium, and then its heel, trim and
  // waterline must not be used.
  const bool floating = Solved() && EquilibriumFound();
  const TOnModelRequestTransformation place = [this](const T3DCoordinate& P) { return TransformPoint(P); };
  // An empty function means no transformation, so the part is drawn at its own coordinates.
  const auto placeIf = [&](bool On) { return On ? place : TOnModelRequestTransformation{}; };

  // Non-buoyant tanks: open to the sea, so filled to the waterline.
  for (int32_t i = 0; i < host.NumberOfTanks(); ++i) {
    TNavoTank* tank = host.GetTank(i);
    if (tank == nullptr || !tank->Active() || !tank->NonBuoyant()) continue;
    TNavoScopedValue<TOnModelRequestTransformation> hook(tank->OnRequestTransformation, placeIf(floating));
    // A case that does not float has no waterline, so the tank gets a horizontal plane a million
    // units from the origin, beyond the extent of a real ship.
    tank->Draw(Viewport, floating ? FSolution.WaterlinePlane : T3DPlane{0.0f, 0.0f, 1.0f, 1000000.0f});
  }
  // Moving the calculator is skipped when it already stands at the solved heel and trim.
  if (floating && (FHydrostatics->HeelingAngle() != FSolution.AngleOfHeel || FHydrostatics->Trim() != FSolution.Trim))
    SetPosition(FSolution.AngleOfHeel, FSolution.Trim);

  TNavoModelOwner* model = host.ModelOwner();
  if (model != nullptr) {
    TNavoSubdivisionSurface& surface = model->Surface();
    TFasterList layers;
    for (const auto& layer : surface.Layers())
      if (layer->ShowInLoadCase()) layers.Add(layer.get());
    // The surface's hook returns its result through a parameter, unlike the hook of tanks, marks
    // and points, so place cannot be reused here.
    TOnRequestTransformation moved;
    if (floating) moved = [this](T3DCoordinate P, T3DCoordinate& Result) { Result = TransformPoint(P); };
    TNavoScopedValue<TOnRequestTransformation> hullHook(surface.OnRequestTransformation, std::move(moved));
    host.ApplySurfaceSettings();
    const bool useWave = floating && FWaveSettings.UseWave();
    // The case's wave settings have to reach the calculator before the wave below is built from
    // it.
    if (useWave) FHydrostatics->Wavesettings().Assign(FWaveSettings);
    const TNavoCalcWave wave(*FHydrostatics);
    const TNavoPreferences& preferences = model->Preferences();
    if (display.ShowHull()) {
      TNavoScopedValue<bool> mirror(surface.DrawMirror, true);
      TNavoScopedValue<TColor> water(surface.UnderWaterColor, model->ProjectSettings().FProjectUnderWaterColor);
      TNavoScopedValue<bool> shade(surface.ShadeUnderWater, floating);
      // Without an equilibrium the surface's own plane is set again, which changes nothing.
      TNavoScopedValue<T3DPlane> plane(surface.WaterlinePlane,
                                       floating ? FSolution.WaterlinePlane : surface.WaterlinePlane);
      // A null pointer binds no wave, and the hull is then drawn against the flat plane.
      TNavoBoundWave bound(surface, useWave ? &wave : nullptr);
      for (int32_t i = 0; i < layers.Count(); ++i) {
        TNavoSubdivisionLayer& layer = *layers.ItemAs<TNavoSubdivisionLayer>(i);
        // Lives for one pass of the loop, so each layer is put back before the next one is shown.
        TShownLayer shown(layer, display.ShowTransparent(), preferences.FLoadCaseHullTransparency);
        layer.Draw(Viewport);
      }
    } else {
      Viewport.SetPenColor(preferences.FEdgeColor);
      Viewport.SetPenWidth(1);
      Viewport.SetPenStyle(psSolid);
      for (int32_t i = 0; i < layers.Count(); ++i) {
        const TNavoSubdivisionLayer& layer = *layers.ItemAs<TNavoSubdivisionLayer>(i);
        // With the hull hidden, only the crease edges of its control faces are drawn, which keeps
        // the outline visible around the cargo and tanks.
        for (TNavoSubdivisionControlFace* face : layer.Faces())
          for (TNavoSubdivisionEdge* edge : face->ControlEdges())
            if (edge->Crease()) edge->Draw(layer.Symmetric(), Viewport);
      }
    }

    const TNavoProjectSettings& project = model->ProjectSettings();
    for (int32_t i = 0; i < project.NumberOfDraftMarks(); ++i) {
      TNavoDraftMark& mark = *project.DraftMark(i);
      TNavoScopedValue<TOnModelRequestTransformation> hook(mark.OnRequestTransformation, placeIf(floating));
      mark.Draw(Viewport);
    }
    if (display.ShowCriticalPoints()) {
      // An unsolved case stands upright: its points are drawn where they are.
      const auto drawPoint = [&](TNavoCriticalPoint& Point) {
        if (!DrawnInLoadCase(Point)) return;
        TNavoScopedValue<TOnModelRequestTransformation> hook(Point.OnRequestTransformation, placeIf(floating));
        Point.Draw(Viewport);
      };
      for (int32_t i = 0; i < model->NumberOfCriticalPoints(); ++i)
        if (TNavoCriticalPoint* point = model->GetCriticalPoint(i)) drawPoint(*point);
      // Null when the project has no default set or the set cannot be evaluated; only the ship's
      // own points are drawn then.
      if (TNavoCriterionSection* section = DefaultCriteria())
        for (int32_t i = 0; i < section->NumberOfPoints(); ++i) drawPoint(*section->DownfloodingPoint(i));
    }
  }

  if (display.ShowContainers())
    if (TNavo2DContainerArrangement* containers = FOwner->Parts().ContainerArrangement())
      containers->Draw3D(Viewport, this);
  // The holds' arrangement draws general cargo only when it is of this derived type; otherwise the
  // cast gives null and nothing is drawn.
  if (display.ShowGeneralCargo())
    if (auto* cargo = dynamic_cast<TNavo2DGeneralCargoArrangement*>(FOwner->Parts().CargoHolds()))
      cargo->Draw3D(Viewport, this);

  // DrawWaterline uses the model without checking it and needs a valid waterline plane, so both
  // conditions are tested here.
  if (floating && model != nullptr) DrawWaterline(Viewport);
  // Items close together would print their labels over one another: the labels are placed
  // apart and written last, over everything drawn.
  TNavoTextOptimizer labels(Viewport.DrawingCanvas());
  // Items draw themselves now but only hand their labels to the collector, since placing them
  // apart needs the full set.
  for (const auto& item : FItems) item->Draw(Viewport, &labels);
  labels.Optimize(Viewport.DrawingCanvas().ClipRect());
  labels.Draw();
  // Has to follow Optimize, because the boxes marked are those of the labels' final translations.
  KeepLabelsInFront(Viewport, labels);
}

// Cuts the shown hull layers with the equilibrium plane and draws the resulting curves. The cut is
// made in the hull's own coordinates, and only then are the curve points moved to the floating
// position.
void TNavoLoadCase::DrawWaterline(TNavoViewportInterface& Viewport) {
  TNavoModelOwner& model = *Host().ModelOwner();
  TNavoSubdivisionSurface& surface = model.Surface();
  TFasterList layers, curves;
  for (const auto& layer : surface.Layers())
    if (layer->ShowInLoadCase()) layers.Add(layer.get());
  if (layers.Count() == 0) return;
  {
    // The wave is bound for the cut alone: the block ends the binding before the curves are drawn.
    // Draw has already passed the case's wave settings to the calculator.
    const TNavoCalcWave wave(*FHydrostatics);
    TNavoBoundWave bound(surface, FWaveSettings.UseWave() ? &wave : nullptr);
    surface.IntersectPlane(FSolution.WaterlinePlane, true, layers, curves);
  }
  // The cut leaves its curves to the caller as plain pointers. They are taken into ownership here,
  // so they are freed also when drawing throws; the room is reserved first so that taking them
  // over needs no reallocation.
  std::vector<std::unique_ptr<TNavoSpline>> owned;
  owned.reserve(static_cast<size_t>(curves.Count()));
  for (int32_t i = 0; i < curves.Count(); ++i) owned.emplace_back(curves.ItemAs<TNavoSpline>(i));
  for (const auto& curve : owned) {
    // One step more than the hull's offset, so that the line is not lost in the hull surface it
    // lies on.
    curve->SetZBufferOffset(surface.ZBufferOffset() + 1);
    curve->SetPenWidth(2);
    for (int32_t p = 0; p < curve->NumberOfPoints(); ++p) curve->SetPoints(p, TransformPoint(curve->Points(p)));
    curve->Draw(Viewport);
  }
}

}  // namespace navo
