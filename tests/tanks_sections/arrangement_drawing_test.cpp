// The tank arrangement drawn: a load case's tanks filled up to their fluid planes (the
// picture saved as a PNG under the build folder for a look), picking the smallest
// section under the mouse, and undo by memory copy around an edit.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <stdexcept>

#include "foundation/file_buffer.h"
#include "model/weight_group.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "render/viewport.h"
#include "section_fixtures.h"
#include "ship/ship.h"
#include "support/qt_canvas_scope.h"
#include "support/test_hull.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

using tanktest::AddPlainBox;

constexpr TColor kBallast = RGBColor(0, 160, 0), kFuel = RGBColor(160, 60, 0);

// The test hull with a ballast tank (X 6 .. 16, port, 0.5 .. 2.5 high), a fuel tank (X
// 20 .. 28, both sides, 0.5 .. 3) and an empty void, each of its own weight group.
struct TLoadCaseShip {
  TNavoShip Ship;
  TNavoTank* Ballast = nullptr;
  TNavoTank* Fuel = nullptr;
  TNavoTank* Void = nullptr;

  TLoadCaseShip() {
    test::BuildTestHull(Ship);
    const int32_t ballast = sectiontest::AddColouredGroup(Ship, "Ballast water", kBallast);
    const int32_t fuel = sectiontest::AddColouredGroup(Ship, "Fuel oil", kFuel);
    Ballast = Ship.TankList().AddNewTank();
    Ballast->SetDescription("WB 1");
    Ballast->SetWeightGroupIndex(ballast);
    AddPlainBox(*Ballast, "6", "16", "0.5", "3.5", "0.5", "2.5", csPort, 1.0f);
    Fuel = Ship.TankList().AddNewTank();
    Fuel->SetDescription("FO 1");
    Fuel->SetWeightGroupIndex(fuel);
    AddPlainBox(*Fuel, "20", "28", "0", "2.5", "0.5", "3", csCenter, 1.0f);
    Void = Ship.TankList().AddNewTank();
    Void->SetDescription("Void");
    AddPlainBox(*Void, "30", "34", "0", "1.5", "1", "3", csCenter, 1.0f);
  }
};

// The load case drawn through Viewport as a plan on white, fitted to the arrangement,
// 1000 by 500 pixels.
TBitmap RenderLoadCase(TNavo2DTankArrangement& Arrangement, const std::vector<TNavoFilledTank>& LoadCase,
                       TNavoViewport& Viewport) {
  return sectiontest::RenderArrangement(Arrangement, Viewport, 1000, 500,
                                        [&](TNavoViewport& Sender) { Arrangement.DrawLoadCase(Sender, LoadCase); });
}

TEST(ArrangementDrawing, LoadCaseTanksFilledToTheirLevels) {
  test::QtCanvasScope qt;
  TLoadCaseShip model;
  TNavo2DTankArrangement arrangement(&model.Ship);
  arrangement.NewView(fvProfile)->SetDistance(1.5f);
  arrangement.SetDefaultViews({});
  const std::vector<TNavoFilledTank> loadCase{
      {model.Ballast, {0, 0, 1, -1.5f}, 50.0f},
      {model.Fuel, {0, 0, 1, -2.5f}, 80.0f},
  };
  TNavoViewport viewport;
  TBitmap picture = RenderLoadCase(arrangement, loadCase, viewport);
  const TNavo2DArrangementView& profile = *arrangement.AssembleViews(fvProfile)[0];
  const auto pixel = [&](float X, float Z) {
    const TPoint p = viewport.Project(profile.Project({X, 1.5f, Z}, false));
    return picture.Pixel(p.X, p.Y);
  };
  const auto light = [](TColor C) {
    return RGBColor(((C & 0xFF) + 705) / 4, (((C >> 8) & 0xFF) + 705) / 4, (((C >> 16) & 0xFF) + 705) / 4);
  };
  // Below its level a tank shows its group's colour, above it the pale tint; the void
  // is not in the load case and is drawn empty.
  EXPECT_EQ(pixel(11, 1.0f), kBallast);
  EXPECT_EQ(pixel(11, 2.0f), light(kBallast));
  EXPECT_EQ(pixel(24, 2.0f), kFuel);
  EXPECT_EQ(pixel(24, 2.8f), light(kFuel));
  EXPECT_EQ(pixel(32, 2.0f), model.Ship.Preferences().FArrangementEmptyTankColor);
  // Drawing changed no tank's flag and left the model unchanged.
  EXPECT_TRUE(model.Void->Active());

  const TBitmap report = arrangement.DrawToBitmap(1200, 600, loadCase);
  ASSERT_FALSE(report.Empty());
  TBitmap copy = report;
  const std::string path = std::string(NAVO_BINARY_DIR) + "/tank_arrangement_load_case.png";
  EXPECT_TRUE(BitmapImage(copy).save(QString::fromStdString(path)));
}

TEST(ArrangementDrawing, FilledTanksAreLabelledAtTheirCentroids) {
  // Labels left where they are asked for: just above each filled section's centroid,
  // starting at it. The void is drawn empty and gets none.
  test::QtCanvasScope qt;
  TLoadCaseShip model;
  TNavo2DTankArrangement arrangement(&model.Ship);
  arrangement.NewView(fvProfile)->SetDistance(1.5f);
  arrangement.SetOptimizeText(false);
  const std::vector<TNavoFilledTank> loadCase{{model.Ballast, {0, 0, 1, -1.5f}, 50.0f},
                                              {model.Fuel, {0, 0, 1, -2.5f}, 80.0f}};
  TNavoViewport viewport;
  const TBitmap picture = RenderLoadCase(arrangement, loadCase, viewport);
  const TNavo2DArrangementView& profile = *arrangement.AssembleViews(fvProfile)[0];
  // Dark pixels in the box of 40 by 12 pixels that ends at the centroid's projection.
  const auto darkAbove = [&](float X, float Z) {
    const TPoint p = viewport.Project(profile.Project({X, 1.5f, Z}, false));
    int32_t dark = 0;
    for (int32_t y = p.Y - 12; y <= p.Y; ++y)
      for (int32_t x = p.X; x < p.X + 40; ++x) {
        const TColor c = picture.Pixel(x, y);
        dark += (c & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
      }
    return dark;
  };
  EXPECT_GT(darkAbove(11, 1.5f), 8);    // WB 1: X 6 .. 16, Z 0.5 .. 2.5
  EXPECT_GT(darkAbove(24, 1.75f), 8);   // FO 1: X 20 .. 28, Z 0.5 .. 3
  EXPECT_EQ(darkAbove(32, 2.0f), 0);    // the void: X 30 .. 34, Z 1 .. 3
}

TEST(ArrangementDrawing, PickingFindsTheSmallestSection) {
  TNavoShip ship;
  TNavoTank* big = ship.TankList().AddNewTank();
  AddPlainBox(*big, "0", "20", "0", "3", "0", "6", csPort, 1.0f);
  TNavoTank* small = ship.TankList().AddNewTank();
  AddPlainBox(*small, "8", "12", "0", "3", "2", "4", csPort, 1.0f);
  TNavo2DTankArrangement arrangement(&ship);
  arrangement.SetShowLegend(false);
  arrangement.NewView(fvProfile)->SetDistance(1);
  TNavoViewport viewport;
  viewport.SetViewType(fvPlan);
  viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    arrangement.Extents(Min, Max);
  };
  viewport.OnRedraw = [&](TNavoViewport& Sender) { arrangement.Draw(Sender); };
  viewport.ZoomExtents();
  viewport.RenderToBitmap(600, 300);
  TNavo2DArrangementView& profile = *arrangement.GetView(0);
  struct Case {
    T3DCoordinate At;
    TNavoTank* Tank;
  } cases[] = {{{10, 1, 3}, small}, {{4, 1, 3}, big}, {{10, 1, 5}, big},
               // On the small section's outline (X 8 .. 12, Z 2 .. 4): its left side is
               // in it, its right, top and bottom sides are not.
               {{8, 1, 3}, small}, {{12, 1, 3}, big}, {{10, 1, 4}, big}, {{10, 1, 2}, big}};
  for (const Case& c : cases) {
    const TPoint p = viewport.Project(profile.Project(c.At, false));
    TNavo2DArrangementView* view = nullptr;
    TNavoTank* item = nullptr;
    arrangement.MouseDown(viewport, p.X, p.Y, view, item);
    EXPECT_EQ(item, c.Tank) << c.At.X << " " << c.At.Z;
    EXPECT_EQ(view, &profile);
  }
  TNavo2DArrangementView* view = &profile;
  TNavoTank* item = big;
  arrangement.MouseDown(viewport, -50, -50, view, item);
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(item, nullptr);
}

std::vector<uint8_t> Snapshot(const TNavo2DTankArrangement& A) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  A.SaveBinary(buffer);
  return std::vector<uint8_t>(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
}

TEST(ArrangementDrawing, EditUndoesByMemoryCopy) {
  TNavo2DTankArrangement arrangement;
  arrangement.NewView(fvProfile)->SetDistance(2);
  arrangement.SetLayoutType(ltHorizontal);
  const std::vector<uint8_t> before = Snapshot(arrangement);
  const auto change = [&] {
    arrangement.NewView(fvPlan)->SetDistance(3);
    arrangement.GetView(0)->SetDistance(7);
    arrangement.SetShowHull(false);
  };
  EXPECT_FALSE(arrangement.Edit([&] {
    change();
    return false;
  }));
  EXPECT_EQ(Snapshot(arrangement), before);
  EXPECT_THROW(arrangement.Edit([&]() -> bool {
    change();
    throw std::runtime_error("dialog failed");
  }),
               std::runtime_error);
  EXPECT_EQ(Snapshot(arrangement), before);
  EXPECT_TRUE(arrangement.Edit([&] {
    change();
    return true;
  }));
  EXPECT_EQ(arrangement.NumberOfViews(), 2);
  EXPECT_FALSE(arrangement.ShowHull());
}

}  // namespace
}  // namespace navo
