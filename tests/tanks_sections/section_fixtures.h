// Tanks for the section tests: plain boxes and a horizontal cylinder faceted as a
// regular N-gon, cut by no hull, a view of a given type in an arrangement of its own, and
// an arrangement rendered through a viewport for pixel tests.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "model/weight_group.h"
#include "platform/colors.h"
#include "render/viewport.h"
#include "ship/ship.h"

#include "tanks/extrusion_compartment.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/boolean_tank_data.h"
#include "tanks/tank_fixtures.h"

namespace navo::sectiontest {

// A cylinder along X from X0 to X1 of radius R about (0, Zc): the section is a regular
// N-gon with vertices at the top and bottom (N even).
inline TNavoTankExtrusionCompartment& AddCylinder(TNavoTank& Tank, int N, double R, double Zc, float X0, float X1) {
  auto& e = *static_cast<TNavoTankExtrusionCompartment*>(Tank.AddNewCompartment(ctExtruded));
  e.SetPermeability(1.0f);
  e.TrvCurve().Points.clear();
  for (int k = 0; k <= N / 2; ++k) {
    const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / N;
    const double y = k == 0 || k == N / 2 ? 0.0 : R * std::cos(a);
    e.TrvCurve().Add(static_cast<float>(y), static_cast<float>(Zc + R * std::sin(a)));
  }
  e.AftCurve().Points.clear();
  e.AftCurve().Add(X0, static_cast<float>(Zc - R));
  e.AftCurve().Add(X0, static_cast<float>(Zc + R));
  e.FrontCurve().Points.clear();
  e.FrontCurve().Add(X1, static_cast<float>(Zc - R));
  e.FrontCurve().Add(X1, static_cast<float>(Zc + R));
  e.SetBuild(false);
  return e;
}

inline double NGonArea(int N, double R) { return N * R * R / 2 * std::sin(2 * std::numbers::pi / N); }

// The view's section of Tank, built.
inline std::unique_ptr<TNavoBooleanTankData> SectionOf(TNavo2DArrangementView& View, TNavoTank& Tank) {
  auto section = std::make_unique<TNavoBooleanTankData>(&View, &Tank);
  section->Rebuild();
  return section;
}

// A new weight group of the ship with that name and colour; its index.
inline int32_t AddColouredGroup(TNavoShip& Ship, const char* Name, TColor Color) {
  TNavoWeightGroup* group = Ship.AddWeightGroup();
  group->SetDescription(Name);
  group->SetColor(Color);
  return Ship.WeightGroups().Count() - 1;
}

// The arrangement drawn by Draw through Viewport as a plan on white, fitted to the
// arrangement's extents, Width by Height pixels.
inline TBitmap RenderArrangement(TNavo2DArrangement& Arrangement, TNavoViewport& Viewport, int32_t Width,
                                 int32_t Height, const std::function<void(TNavoViewport&)>& Draw) {
  Viewport.SetViewType(fvPlan);
  Viewport.SetColor(clWhite);
  Viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    Arrangement.Extents(Min, Max);
  };
  Viewport.OnRedraw = [&](TNavoViewport& Sender) { Draw(Sender); };
  Viewport.ZoomExtents();
  return Viewport.RenderToBitmap(Width, Height);
}

}  // namespace navo::sectiontest
