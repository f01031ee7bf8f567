// The model in a viewport: one drag step (the test hull's control point moved through the
// model's mouse handling, the hull rebuilt as a drag rebuilds it, a shaded 1280 x 960
// view repainted) and one full repaint of each view, with the parts that make them up:
// the surface rebuild, the intersection rebuild and the drawing alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ship/view/ship_viewport.h"
#include "support/test_hull.h"

namespace {

using namespace navo;

constexpr int32_t kWidth = 1280, kHeight = 960;

struct TScene {
  TNavoShip Ship;
  TNavoShipViewport Viewport{Ship};
  explicit TScene(TNavoViewType View, TNavoViewportMode Mode) {
    test::BuildTestHull(Ship);
    test::AddTestHullIntersections(Ship);
    Ship.Display().SetShowControlNet(true);
    TNavoViewport& v = Viewport.View();
    v.SetViewType(View);
    if (View == fvPerspective) {
      v.SetAngle(-30);
      v.SetElevation(20);
    }
    v.SetViewportMode(Mode);
    v.SetClientSize(kWidth, kHeight);
    v.ZoomExtents();
    v.RenderToBitmap(kWidth, kHeight);
  }
};

// One drag step in the profile: a move of the armed point by a pixel, then the repaint
// the move asks for.
void BM_DragStep(benchmark::State& State) {
  TScene scene(fvProfile, vmShade);
  TNavoViewport& view = scene.Viewport.View();
  const TPoint at = view.Project(test::TestHullPoint(scene.Ship, 4, 3)->Coordinate());
  bool selected = false;
  scene.Ship.MouseDown(scene.Viewport, mbLeft, TShiftState{ssLeft}, at.X, at.Y, selected);
  int32_t dx = 3;
  scene.Ship.MouseMove(scene.Viewport, TShiftState{ssLeft}, at.X + dx, at.Y);
  for (auto _ : State) {
    dx = dx == 3 ? 4 : 3;
    scene.Ship.MouseMove(scene.Viewport, TShiftState{ssLeft}, at.X + dx, at.Y);
    benchmark::DoNotOptimize(view.RenderToBitmap(kWidth, kHeight));
  }
  scene.Ship.MouseUp(scene.Viewport, TShiftState{}, at.X + dx, at.Y);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// One drag step split in two, the minimum of 5 steps each: the evaluation (the move
// through the mouse handling, the hull rebuilt as the move leaves it to be rebuilt, the
// intersections cut again) and the drawing of the shaded 1280 x 960 view with
// everything built. The argument is the model's precision (0, the default, to 3);
// "level" is the hull's subdivision level at it, "points" the refined points drawn.
void BM_DragStepSplitMin5(benchmark::State& State) {
  TScene scene(fvProfile, vmShade);
  scene.Ship.SetPrecision(static_cast<TNavoPrecisionType>(State.range(0)));
  TNavoViewport& view = scene.Viewport.View();
  benchmark::DoNotOptimize(view.RenderToBitmap(kWidth, kHeight));
  TNavoSubdivisionSurface& surface = scene.Ship.Surface();
  const TNavoSubdivisionControlPoint* dragged = test::TestHullPoint(scene.Ship, 4, 3);
  const TPoint at = view.Project(dragged->Coordinate());
  bool selected = false;
  scene.Ship.MouseDown(scene.Viewport, mbLeft, TShiftState{ssLeft}, at.X, at.Y, selected);
  int32_t dx = 3;
  scene.Ship.MouseMove(scene.Viewport, TShiftState{ssLeft}, at.X + dx, at.Y);
  benchmark::DoNotOptimize(view.RenderToBitmap(kWidth, kHeight));
  const auto ms = [](auto Start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  };
  const T3DCoordinate from = dragged->Coordinate();
  double evaluation = 1e300, drawing = 1e300, step = 1e300;
  for (auto _ : State) {
    for (int run = 0; run < 5; ++run) {
      dx = dx == 3 ? 4 : 3;
      const auto start = std::chrono::steady_clock::now();
      scene.Ship.MouseMove(scene.Viewport, TShiftState{ssLeft}, at.X + dx, at.Y);
      if (!surface.Build()) surface.Rebuild();
      for (auto* list : {&scene.Ship.Stations(), &scene.Ship.Buttocks(), &scene.Ship.Waterlines(),
                         &scene.Ship.Diagonals()}) {
        for (int32_t i = 0; i < list->Count(); ++i) {
          if (!(*list)[i]->Build()) (*list)[i]->Rebuild();
        }
      }
      const double evaluated = ms(start);
      const auto drawStart = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(view.RenderToBitmap(kWidth, kHeight));
      const double drawn = ms(drawStart);
      evaluation = std::min(evaluation, evaluated);
      drawing = std::min(drawing, drawn);
      step = std::min(step, evaluated + drawn);
    }
  }
  const bool moved = dragged->Coordinate().X != from.X;
  scene.Ship.MouseUp(scene.Viewport, TShiftState{}, at.X + dx, at.Y);
  if (!moved) State.SkipWithError("the drag did not move the point");
  State.counters["evaluation_ms"] = evaluation;
  State.counters["drawing_ms"] = drawing;
  State.counters["step_ms"] = step;
  State.counters["level"] = surface.CurrentSubdivisionLevel();
  State.counters["points"] = surface.NumberOfPoints();
}
BENCHMARK(BM_DragStepSplitMin5)->DenseRange(fpLow, fpVeryHigh)->Unit(benchmark::kMillisecond)->Iterations(1);

// Where a drag step's time goes: the hull rebuilt at its precision, the intersections
// cut again, and the repaint with everything built.
void BM_DragPart_SurfaceRebuild(benchmark::State& State) {
  TScene scene(fvProfile, vmShade);
  for (auto _ : State) {
    scene.Ship.SetBuild(false);
    scene.Ship.Surface().Rebuild();
  }
}
BENCHMARK(BM_DragPart_SurfaceRebuild)->Unit(benchmark::kMillisecond);

// The same hull repainted after each rebuild: the rebuild, the intersections and the
// shading data of a new mesh, without the mouse handling.
void BM_DragPart_RebuildAndRepaint(benchmark::State& State) {
  TScene scene(fvProfile, vmShade);
  for (auto _ : State) {
    scene.Ship.SetBuild(false);
    benchmark::DoNotOptimize(scene.Viewport.View().RenderToBitmap(kWidth, kHeight));
  }
}
BENCHMARK(BM_DragPart_RebuildAndRepaint)->Unit(benchmark::kMillisecond);

void BM_DragPart_IntersectionRebuild(benchmark::State& State) {
  TScene scene(fvProfile, vmShade);
  for (auto _ : State) {
    for (auto* list : {&scene.Ship.Stations(), &scene.Ship.Buttocks(), &scene.Ship.Waterlines(), &scene.Ship.Diagonals()})
      for (int32_t i = 0; i < list->Count(); ++i) (*list)[i]->Rebuild();
  }
}
BENCHMARK(BM_DragPart_IntersectionRebuild)->Unit(benchmark::kMillisecond);

// A full repaint with everything built (what a repaint costs when nothing changed).
void BM_Repaint(benchmark::State& State) {
  const auto view = static_cast<TNavoViewType>(State.range(0));
  const auto mode = static_cast<TNavoViewportMode>(State.range(1));
  TScene scene(view, mode);
  for (auto _ : State) benchmark::DoNotOptimize(scene.Viewport.View().RenderToBitmap(kWidth, kHeight));
  static const char* const kViews[] = {"bodyplan", "profile", "plan", "perspective"};
  State.SetLabel(std::string(kViews[State.range(0)]) + (mode == vmWireFrame ? " wireframe" : " shaded"));
}
BENCHMARK(BM_Repaint)
    ->ArgsProduct({{fvBodyplan, fvProfile, fvPlan, fvPerspective}, {vmWireFrame, vmShade}})
    ->Unit(benchmark::kMillisecond);

// The frame alone: a shaded profile of a model without a hull (wallpaper, buffers, copy).
void BM_RepaintEmptyModel(benchmark::State& State) {
  TNavoShip ship;
  TNavoShipViewport viewport(ship);
  TNavoViewport& v = viewport.View();
  v.SetViewType(fvProfile);
  v.SetViewportMode(vmShade);
  v.SetClientSize(kWidth, kHeight);
  for (auto _ : State) benchmark::DoNotOptimize(v.RenderToBitmap(kWidth, kHeight));
}
BENCHMARK(BM_RepaintEmptyModel)->Unit(benchmark::kMillisecond);

}  // namespace
