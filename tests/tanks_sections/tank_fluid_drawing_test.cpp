// A tank drawn against its fluid plane in a shaded view: opaque below the plane, faint
// above it, the boundary where the plane crosses the walls, upright, heeled and trimmed;
// in a wireframe view the fluid surface is outlined at the level. The pictures go to the
// build folder as tank_fluid_<case>.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <numbers>
#include <string>

#include "model/weight_group.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/qt_canvas_scope.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

constexpr TColor kFluidTankColor = RGBColor(0, 60, 200);

// A centre box tank, X 0 .. 10, Y −3 .. 3, Z 0 .. 4, of a group in kFluidTankColor.
struct TFluidTankShip {
  TNavoShip Ship;
  TNavoTank* Tank = nullptr;
  TFluidTankShip() {
    TNavoWeightGroup* group = Ship.AddWeightGroup();
    group->SetColor(kFluidTankColor);
    Tank = Ship.TankList().AddNewTank();
    Tank->SetWeightGroupIndex(group->WeightGroupindex());
    tanktest::AddPlainBox(*Tank, "0", "10", "0", "3", "0", "4", csCenter, 1.0f);
  }
};

TBitmap RenderAgainstPlane(TNavoTank& Tank, const T3DPlane& Plane, TNavoViewType Type, TNavoViewportMode Mode,
                           TNavoViewport& Viewport) {
  Viewport.SetViewType(Type);
  Viewport.SetViewportMode(Mode);
  Viewport.SetColor(clWhite);
  Viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { Tank.Extents(Min, Max); };
  Viewport.OnRedraw = [&](TNavoViewport& Sender) { Tank.Draw(Sender, Plane); };
  Viewport.ZoomExtents();
  return Viewport.RenderToBitmap(600, 400);
}

int32_t Brightness(TColor C) { return RedOf(C) + GreenOf(C) + BlueOf(C); }

// The row between From and To (screen rows, From below To) where the picture's column X
// turns from the brightness at From to the brightness at To: the first row past the
// midway brightness.
int32_t FillBoundaryRow(const TBitmap& Picture, int32_t X, int32_t From, int32_t To) {
  const int32_t below = Brightness(Picture.Pixel(X, From)), above = Brightness(Picture.Pixel(X, To));
  const int32_t midway = (below + above) / 2;
  for (int32_t y = From; y >= To; --y)
    if ((Brightness(Picture.Pixel(X, y)) > midway) == (above > midway)) return y;
  return -1;
}

struct TFluidCase {
  const char* Name;
  TNavoViewType View;
  double Heel, Trim;  // degrees
  double Level;       // the plane's height at the origin of its tilt, (5, 0)
  // Two model points (x, y) at which the boundary is looked for.
  double X1, Y1, X2, Y2;
};

constexpr TFluidCase kFluidCases[] = {
    {"upright_profile", fvProfile, 0, 0, 1.5, 2, 0, 8, 0},
    {"upright_bodyplan", fvBodyplan, 0, 0, 2.5, 5, -2, 5, 2},
    {"heeled_bodyplan", fvBodyplan, 15, 0, 2.0, 5, -2, 5, 2},
    {"trimmed_profile", fvProfile, 0, 3, 2.0, 1.5, 0, 8.5, 0},
};

// The fluid plane through (5, 0, Level) heeled about X and trimmed about Y, its normal up.
T3DPlane FluidPlane(const TFluidCase& C) {
  const double heel = C.Heel * std::numbers::pi / 180, trim = C.Trim * std::numbers::pi / 180;
  const double a = std::sin(trim), b = std::sin(heel) * std::cos(trim), c = std::cos(heel) * std::cos(trim);
  return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
          static_cast<float>(-(a * 5 + c * C.Level))};
}

double LevelAt(const T3DPlane& P, double X, double Y) { return -(P.d + P.a * X + P.b * Y) / P.c; }

TEST(TankFluidDrawing, ShadedTankTurnsFaintWhereTheFluidPlaneCrossesItsWalls) {
  test::QtCanvasScope qt;
  for (const TFluidCase& c : kFluidCases) {
    SCOPED_TRACE(c.Name);
    TFluidTankShip model;
    const T3DPlane plane = FluidPlane(c);
    TNavoViewport viewport;
    TBitmap picture = RenderAgainstPlane(*model.Tank, plane, c.View, vmShade, viewport);
    EXPECT_TRUE(BitmapImage(picture).save(
        QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/tank_fluid_" + c.Name + ".png")));
    for (const auto& [x, y] : {std::pair{c.X1, c.Y1}, std::pair{c.X2, c.Y2}}) {
      const double level = LevelAt(plane, x, y);
      const TPoint at = viewport.Project({static_cast<float>(x), static_cast<float>(y), static_cast<float>(level)});
      const TPoint bottom = viewport.Project({static_cast<float>(x), static_cast<float>(y), 0.2f});
      const TPoint top = viewport.Project({static_cast<float>(x), static_cast<float>(y), 3.8f});
      // Below the level the tank is opaque, above it faint and so lighter.
      EXPECT_LT(Brightness(picture.Pixel(bottom.X, bottom.Y)) + 30, Brightness(picture.Pixel(top.X, top.Y)));
      EXPECT_NEAR(FillBoundaryRow(picture, at.X, bottom.Y, top.Y), at.Y, 2) << "at x " << x << ", y " << y;
    }
  }
}

TEST(TankFluidDrawing, WireframeOutlinesTheFluidSurfaceAtItsLevel) {
  test::QtCanvasScope qt;
  TFluidTankShip model;
  const TFluidCase& c = kFluidCases[3];
  const T3DPlane plane = FluidPlane(c);
  TNavoViewport viewport;
  const TBitmap picture = RenderAgainstPlane(*model.Tank, plane, c.View, vmWireFrame, viewport);
  for (const double x : {2.0, 5.0, 8.0}) {
    const TPoint at =
        viewport.Project({static_cast<float>(x), 0.0f, static_cast<float>(LevelAt(plane, x, 0))});
    int32_t nearest = 1 << 20;
    for (int32_t y = 0; y < picture.Height(); ++y)
      if (picture.Pixel(at.X, y) == kFluidTankColor && std::abs(y - at.Y) < std::abs(nearest - at.Y)) nearest = y;
    EXPECT_NEAR(nearest, at.Y, 2) << "at x " << x;
  }
}

TEST(TankFluidDrawing, PlaneMissingTheTankDrawsItWholeOpaqueOrFaint) {
  // Below the whole tank the fluid plane leaves it faint; above it, opaque.
  test::QtCanvasScope qt;
  int32_t brightness[2] = {};
  for (const int side : {0, 1}) {
    TFluidTankShip model;
    const T3DPlane plane{0, 0, 1, side == 0 ? 1.0f : -9.0f};
    TNavoViewport viewport;
    const TBitmap picture = RenderAgainstPlane(*model.Tank, plane, fvProfile, vmShade, viewport);
    const TPoint mid = viewport.Project({5, 0, 2});
    brightness[side] = Brightness(picture.Pixel(mid.X, mid.Y));
  }
  EXPECT_GT(brightness[0], brightness[1] + 25);
}

}  // namespace
}  // namespace navo
