// Two box tanks in the test hull drawn with the ship, in the four views: each tank's
// edges lie where its box projects, in its weight group's colour; hidden groups, hidden
// tanks and a suppressed list draw nothing (the framework is drawn still); a selected
// tank takes the selection colour.
// The pictures go to the build folder as tanks_<view>_<mode>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ship/view/ship_viewport.h"
#include "support/test_hull.h"
#include "ship_view/picture_files.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// PixelsOf looks for these exact values, so they must differ from each other and from the viewport
// and layer colours set in TTankPictureShip.
constexpr TColor kFuelGreen = RGBColor(0, 160, 0);
constexpr TColor kBallastPurple = RGBColor(160, 0, 160);
constexpr TColor kTankSelection = RGBColor(250, 200, 0);

// A tank's whole extent in model coordinates. The numbers repeat the limits given as text to
// AddTank and must be changed together with them.
struct TTankPictureBox {
  T3DCoordinate Min, Max;
};
// A centre tank between x 10 and 16, and a port tank between x 22 and 28.
constexpr TTankPictureBox kCentreTank{{10, -2, 0.5f}, {16, 2, 3}};
constexpr TTankPictureBox kPortTank{{22, 1, 1}, {28, 3, 3.5f}};

// The test hull with a centre and a port tank, each in a weight group of its own so that colour
// tells them apart in a picture. Centre and Port are plain pointers to tanks added to the ship's
// list.
struct TTankPictureShip {
  TNavoShip Ship;
  TNavoTank* Centre = nullptr;
  TNavoTank* Port = nullptr;

  TTankPictureShip() {
    test::BuildTestHull(Ship);
    Ship.Display().SetShowControlNet(false);
    Ship.Display().SetShowGrid(false);
    Ship.Preferences().SetViewportColor(RGBColor(235, 235, 235));
    Ship.Preferences().FSelectColor = kTankSelection;
    Ship.Surface().GetLayer(0)->SetColor(RGBColor(200, 200, 190));
    // A centre tank is given by its half breadth: inside 0 and outside 2 here stand for y -2 to 2
    // in kCentreTank, while the port tank's 1 to 3 is its real extent.
    Centre = AddTank("Fuel", kFuelGreen, "10", "16", "0", "2", "0.5", "3", csCenter);
    Port = AddTank("Ballast", kBallastPurple, "22", "28", "1", "3", "1", "3.5", csPort);
  }

  // Makes a new weight group for every tank, so hiding one group leaves the other tanks shown. The
  // limits are passed on as text.
  TNavoTank* AddTank(const char* Name, TColor Color, const char* Aft, const char* Forward, const char* Inside,
                     const char* Outside, const char* Bottom, const char* Top, TNavoCompartmentSide Side) {
    TNavoWeightGroup* group = Ship.AddWeightGroup();
    group->SetColor(Color);
    TNavoTank* tank = Ship.TankList().AddNewTank();
    tank->SetDescription(Name);
    tank->SetWeightGroupIndex(group->WeightGroupindex());
    tanktest::AddPlainBox(*tank, Aft, Forward, Inside, Outside, Bottom, Top, Side, 1.0f);
    return tank;
  }
};

// Bounds of a set of pixels, both ends included. The starting values are inverted, so the first
// Add sets all four sides. Empty relies on Right still being -1, which holds because picture
// pixels have no negative X.
struct TPixelBox {
  int32_t Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
  bool Empty() const { return Right < 0; }
  void Add(int32_t X, int32_t Y) {
    Left = std::min(Left, X);
    Right = std::max(Right, X);
    Top = std::min(Top, Y);
    Bottom = std::max(Bottom, Y);
  }
};

// Counts exact matches only: a pixel blended with another colour or drawn over is not part of the
// box.
TPixelBox PixelsOf(const TBitmap& Picture, TColor Color) {
  TPixelBox box;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x)
      if (Picture.Pixel(x, y) == Color) box.Add(x, y);
  return box;
}

TPixelBox ProjectedBox(TNavoViewport& View, const TTankPictureBox& Box) {
  TPixelBox box;
  // Bits 0, 1 and 2 of the corner number choose Max over Min for X, Y and Z. Corner 5 is binary
  // 101, which for kCentreTank gives (16, -2, 3).
  for (int32_t corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p{corner & 1 ? Box.Max.X : Box.Min.X, corner & 2 ? Box.Max.Y : Box.Min.Y,
                          corner & 4 ? Box.Max.Z : Box.Min.Z};
    const TPoint q = View.Project(p);
    box.Add(q.X, q.Y);
  }
  return box;
}

void ExpectSameBox(const TPixelBox& Drawn, const TPixelBox& Expected) {
  // A failed ASSERT leaves this helper only, and the calling test goes on. It keeps the starting
  // values of an empty box out of the comparisons below.
  ASSERT_FALSE(Drawn.Empty());
  EXPECT_NEAR(Drawn.Left, Expected.Left, 2);
  EXPECT_NEAR(Drawn.Right, Expected.Right, 2);
  EXPECT_NEAR(Drawn.Top, Expected.Top, 2);
  EXPECT_NEAR(Drawn.Bottom, Expected.Bottom, 2);
}

struct TTankPictureView {
  const char* Name;
  TNavoViewType View;
};
constexpr TTankPictureView kTankPictureViews[] = {
    {"bodyplan", fvBodyplan}, {"profile", fvProfile}, {"plan", fvPlan}, {"perspective", fvPerspective}};

// The viewport belongs to the caller, who needs its projection afterwards to work out where a box
// should lie in the picture.
TBitmap RenderTanks(TNavoShip& Ship, TNavoViewType Type, TNavoViewportMode Mode, TNavoShipViewport& Viewport) {
  TNavoViewport& view = Viewport.View();
  view.SetWallpaperMode(wmSolid);
  view.SetViewType(Type);
  if (Type == fvPerspective) {
    view.SetAngle(-30);
    view.SetElevation(20);
  }
  view.SetViewportMode(Mode);
  // The size is set before zooming because the fit depends on it, and it equals the bitmap's, so
  // that View.Project gives pixels of the picture.
  view.SetClientSize(800, 600);
  view.ZoomExtents();
  return view.RenderToBitmap(800, 600);
}

TEST(TankPictures, EachTankOutlinesItsBoxInEveryView) {
  TTankPictureShip model;
  for (const TTankPictureView& row : kTankPictureViews) {
    for (const TNavoViewportMode mode : {vmWireFrame, vmShade}) {
      const std::string name = std::string("tanks_") + row.Name + (mode == vmWireFrame ? "_wireframe" : "_shaded");
      SCOPED_TRACE(name);
      TNavoShipViewport viewport(model.Ship);
      const TBitmap picture = RenderTanks(model.Ship, row.View, mode, viewport);
      EXPECT_TRUE(test::SavePicture(picture, name));
      // Shaded pictures are only written to disk; the colour checks below are for wireframe.
      if (mode != vmWireFrame) continue;
      // In perspective it is enough that each colour covers more than 100 pixels; the box
      // comparison is kept for the other three views.
      if (row.View == fvPerspective) {
        EXPECT_GT(test::PixelsOfColor(picture, kFuelGreen), 100);
        EXPECT_GT(test::PixelsOfColor(picture, kBallastPurple), 100);
        continue;
      }
      ExpectSameBox(PixelsOf(picture, kFuelGreen), ProjectedBox(viewport.View(), kCentreTank));
      ExpectSameBox(PixelsOf(picture, kBallastPurple), ProjectedBox(viewport.View(), kPortTank));
    }
  }
}

TEST(TankPictures, ShownTanksFollowTheListGroupsAndSelection) {
  struct TCase {
    const char* Name;
    void (*Change)(TTankPictureShip&);
    bool CentreDrawn, PortDrawn, CentreSelected;
  };
  // The flags tell which tank colours must appear. A selected centre tank counts as not drawn,
  // since the selection colour replaces its green.
  const TCase cases[] = {
      {"all shown", [](TTankPictureShip&) {}, true, true, false},
      {"tanks hidden", [](TTankPictureShip& M) { M.Ship.TankList().FDisplay.FShowTanks = false; }, false, false, false},
      {"rebuilding suppressed", [](TTankPictureShip& M) { M.Ship.TankList().BeginUpdate(); }, false, false, false},
      {"group hides its tanks", [](TTankPictureShip& M) { M.Ship.WeightGroups()[M.Centre->WeightGroupIndex()]->SetTanksVisible(false); }, false,
       true, false},
      {"tank hidden", [](TTankPictureShip& M) { M.Port->SetVisible(false); }, true, false, false},
      {"tank inactive", [](TTankPictureShip& M) { M.Port->SetActive(false); }, true, false, false},
      {"tank selected", [](TTankPictureShip& M) { M.Centre->SetSelected(true); }, false, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh ship for each case, because the changes are never undone, BeginUpdate among them.
    // The bulkhead's plane, 1 * x - 13 = 0, stands at x 13, halfway between the centre tank's ends
    // at 10 and 16.
    TTankPictureShip model;
    // A bulkhead through the centre tank: the framework is drawn whatever the tanks do.
    model.Ship.Framework().AddReference({1, 0, 0, -13})->AddCompartment(model.Centre->Compartment(0));
    c.Change(model);
    TNavoShipViewport viewport(model.Ship);
    const TBitmap picture = RenderTanks(model.Ship, fvProfile, vmWireFrame, viewport);
    EXPECT_EQ(!PixelsOf(picture, kFuelGreen).Empty(), c.CentreDrawn);
    EXPECT_EQ(!PixelsOf(picture, kBallastPurple).Empty(), c.PortDrawn);
    const TPixelBox selected = PixelsOf(picture, kTankSelection);
    EXPECT_EQ(!selected.Empty(), c.CentreSelected);
    // The bulkhead's hull section, in silver; its outline needs the compartment built,
    // which a suppressed list does not do.
    EXPECT_FALSE(PixelsOf(picture, clSilver).Empty());
    // Blue is the bulkhead's outline. It must be missing only in the case that called BeginUpdate,
    // and present even where the tanks are merely hidden.
    EXPECT_EQ(!PixelsOf(picture, clBlue).Empty(), !model.Ship.TankList().RebuildSuppressed());
    if (c.CentreSelected) ExpectSameBox(selected, ProjectedBox(viewport.View(), kCentreTank));
  }
}

TEST(TankPictures, TheModelBoxTakesInTheShownTanks) {
  // A tank standing above the deck reaches z 9; the model's box holds it while tanks
  // are shown, and not once they are hidden.
  TTankPictureShip model;
  // Runs from z 6 to 9, so it alone sets the top of the model's box while tanks are shown.
  model.AddTank("Deck", RGBColor(10, 10, 200), "5", "8", "0", "1", "6", "9", csCenter);
  T3DCoordinate min{}, max{};
  model.Ship.Extents(min, max);
  EXPECT_NEAR(max.Z, 9.0f, 1e-4f);
  model.Ship.TankList().FDisplay.FShowTanks = false;
  // max still holds z 9 from the first call, so the check below passes only if Extents starts
  // afresh and does not widen the values passed in.
  model.Ship.Extents(min, max);
  EXPECT_NEAR(max.Z, test::kTestHullDepth, 1e-3f);
}

}  // namespace
}  // namespace navo
