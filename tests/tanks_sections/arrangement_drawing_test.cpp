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
#include "support/viewport_texts.h"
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

// A coaster's arrangement as the damage window draws it: a profile, a plan and one
// section of a double bottom and a wing tank each side, and the legend of their group. At
// the width of a 1280 pixel screen the legend once took the section grid's second cell,
// under the section, where the labels of the wing tanks and their leaders ran through it.
TEST(ArrangementDrawing, TheLegendStandsClearOfTheSectionLabels) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  const int32_t ballast = sectiontest::AddColouredGroup(ship, "Water ballast", kBallast);
  const auto tank = [&](const char* Name, const char* Y0, const char* Y1, const char* Z1, TNavoCompartmentSide Side) {
    TNavoTank* t = ship.TankList().AddNewTank();
    t->SetDescription(Name);
    t->SetWeightGroupIndex(ballast);
    AddPlainBox(*t, "6", "30", Y0, Y1, "0", Z1, Side, 1.0f);
  };
  tank("Double bottom", "0", "3", "0.6", csCenter);
  tank("Wing tank PS", "2.4", "3", "2.5", csPort);
  tank("Wing tank SB", "2.4", "3", "2.5", csStarboard);
  TNavo2DTankArrangement arrangement(&ship);
  arrangement.NewView(fvProfile)->SetDistance(0);
  arrangement.NewView(fvPlan)->SetDistance(0.5);
  arrangement.NewView(fvBodyplan)->SetDistance(18);
  test::TRecordedDrawing recorded;
  TNavoViewport viewport;
  // The viewport keeps the drawing routine: it lives as long as the viewport.
  const std::function<void(TNavoViewport&)> draw = [&](TNavoViewport& Sender) { arrangement.Draw(Sender); };
  sectiontest::RenderArrangement(arrangement, viewport, 830, 610, draw);
  std::vector<std::string> faults;
  for (const std::string& fault : test::UnreadableDrawing(viewport, 1))
    if (fault.find("Water ballast") != std::string::npos) faults.push_back(fault);
  // Nor does a text or a line cross the legend's frame.
  const TRecordingCanvas& canvas = test::TRecordedDrawing::Canvas(viewport);
  TRect legend{};
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::Rectangle))
    if (r.Brush.Color() == RGBColor(235, 235, 235)) legend = {r.Points[0].X, r.Points[0].Y, r.Points[1].X, r.Points[1].Y};
  ASSERT_GT(legend.Right, legend.Left);
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
    const TRect box = test::RecordedTextBox(r);
    const bool inside = box.Left >= legend.Left && box.Right <= legend.Right && box.Top >= legend.Top &&
                        box.Bottom <= legend.Bottom;
    if (!inside && box.Left < legend.Right && legend.Left < box.Right && box.Top < legend.Bottom && legend.Top < box.Bottom)
      faults.push_back("over the legend: " + r.Text);
  }
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::LineTo))
    if (test::SegmentMeetsBox(r.Points[0], r.Points[1], legend))
      faults.push_back("line through the legend from (" + std::to_string(r.Points[0].X) + ", " +
                       std::to_string(r.Points[0].Y) + ")");
  EXPECT_EQ(faults, std::vector<std::string>{});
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
