// A load case's tanks drawn in the tank arrangement: each tank-like item's tanks filled to
// the item's fluid plane (filtered by weight group or group type), the picture split at
// that level in a profile view, and the bitmap taken at the drawing's aspect.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_tank_drawing.h"
#include "loading/weight_item.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/qt_canvas_scope.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

constexpr TColor kDrawnBallast = RGBColor(0, 150, 0), kDrawnFuel = RGBColor(170, 70, 0);

// A ballast tank X 0 .. 10, port 0 .. 3, Z 0 .. 4 and a fuel tank X 10 .. 20, centre
// −2 .. 2, Z 0 .. 9, each of its own group; a case with both (ballast 30 t, fuel 90 t)
// and a weight item. The profile view at Y 1 shows both; the drawing is 20 × 10.
struct TDrawnLoadCase {
  TNavoShip Ship;
  TNavoTank* Ballast = nullptr;
  TNavoTank* Fuel = nullptr;
  TNavoLoadCase* Case = nullptr;
  TNavoLoadCaseItem* BallastItem = nullptr;
  TNavoLoadCaseItem* FuelItem = nullptr;

  TDrawnLoadCase() {
    Ballast = AddTank("WB 1", kDrawnBallast, pdLiquids, "0", "10", "0", "3", "4", csPort);
    Fuel = AddTank("FO 1", kDrawnFuel, pdDryCargo, "10", "20", "0", "2", "9", csCenter);
    Case = Ship.LoadCases().NewLoadCase();
    BallastItem = AddItem(Ballast, 30.0f);
    FuelItem = AddItem(Fuel, 90.0f);
    TNavoWeightItem* stores = Ship.LoadCases().NewWeightItem();
    stores->SetWeight(5.0f);
    Case->NewItem(ltWeightList)->AddItem(stores);
  }
  TNavoTank* AddTank(const char* Name, TColor Color, TNavoWeightGroupType Type, const char* Aft, const char* Forward,
                     const char* Inside, const char* Outside, const char* Top, TNavoCompartmentSide Side) {
    TNavoWeightGroup* group = Ship.AddWeightGroup();
    group->SetColor(Color);
    group->SetWeightGroupType(Type);
    TNavoTank* tank = Ship.TankList().AddNewTank();
    tank->SetDescription(Name);
    tank->SetWeightGroupIndex(group->WeightGroupindex());
    tanktest::AddPlainBox(*tank, Aft, Forward, Inside, Outside, "0", Top, Side, 1.0f);
    return tank;
  }
  TNavoLoadCaseItem* AddItem(TNavoTank* Tank, float Weight) {
    TNavoLoadCaseItem* item = Case->NewItem(ltTank);
    item->AddItem(Tank);
    item->SetWeight(Weight);
    return item;
  }
  // The level the item's content stands at in its box of plan area Area.
  static float LevelOf(TNavoLoadCaseItem& Item, float Area) { return Item.OwnWeight() / Item.TankDensity() / Area; }
};

// One profile view at Y 1 and no legend, so the drawing is the tanks alone.
void ShowProfileOnly(TNavo2DTankArrangement& Arrangement) {
  Arrangement.SetShowLegend(false);
  Arrangement.NewView(fvProfile)->SetDistance(1.0f);
}

float PlaneLevel(const T3DPlane& P) { return -P.d / P.c; }

TEST(LoadCaseTankDrawing, TankItemsGiveTheirTanksWithTheirFluidPlanes) {
  ScopedHeadlessUi ui;
  TDrawnLoadCase model;
  const std::vector<TNavoFilledTank> all = LoadCaseFilledTanks(*model.Case);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Tank, model.Ballast);
  EXPECT_EQ(all[1].Tank, model.Fuel);
  EXPECT_NEAR(PlaneLevel(all[0].FluidPlane), TDrawnLoadCase::LevelOf(*model.BallastItem, 30.0f), 1e-3);
  EXPECT_NEAR(PlaneLevel(all[1].FluidPlane), TDrawnLoadCase::LevelOf(*model.FuelItem, 40.0f), 1e-3);
  EXPECT_NEAR(all[0].Percentage, 100.0f * TDrawnLoadCase::LevelOf(*model.BallastItem, 30.0f) / 4.0f, 0.05f);

  struct TFilterCase {
    const char* Name;
    const TNavoWeightGroup* Group;
    std::vector<TNavoWeightGroupType> Types;
    TNavoTank* Only;  // null: none
  };
  const TNavoWeightGroup* fuelGroup = model.Ship.GetWeightGroup(model.Fuel->WeightGroupIndex());
  const TFilterCase filters[] = {
      {"fuel group", fuelGroup, {}, model.Fuel},
      {"ballast type", nullptr, {pdLiquids}, model.Ballast},
      {"fuel group but ballast type", fuelGroup, {pdLiquids}, nullptr},
  };
  for (const TFilterCase& f : filters) {
    SCOPED_TRACE(f.Name);
    const std::vector<TNavoFilledTank> kept = LoadCaseFilledTanks(*model.Case, f.Group, f.Types);
    ASSERT_EQ(kept.size(), f.Only != nullptr ? 1u : 0u);
    if (f.Only != nullptr) {
      EXPECT_EQ(kept[0].Tank, f.Only);
    }
  }
}

TEST(LoadCaseTankDrawing, ProfileFillsEachTankUpToItsLevel) {
  ScopedHeadlessUi ui;
  test::QtCanvasScope qt;
  TDrawnLoadCase model;
  TNavo2DTankArrangement arrangement(&model.Ship);
  ShowProfileOnly(arrangement);
  const std::vector<TNavoFilledTank> filled = LoadCaseFilledTanks(*model.Case);
  TNavoViewport viewport;
  viewport.SetViewType(fvPlan);
  viewport.SetColor(clWhite);
  viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    arrangement.Extents(Min, Max);
  };
  viewport.OnRedraw = [&](TNavoViewport& Sender) { arrangement.DrawLoadCase(Sender, filled); };
  viewport.ZoomExtents();
  TBitmap picture = viewport.RenderToBitmap(1000, 500);
  EXPECT_TRUE(BitmapImage(picture).save(
      QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_tank_levels.png")));
  const TNavo2DArrangementView& profile = *arrangement.GetView(0);
  struct TColumn {
    float X;
    TNavoLoadCaseItem* Item;
    float Area;
    TColor Color;
  } columns[] = {{5, model.BallastItem, 30, kDrawnBallast}, {15, model.FuelItem, 40, kDrawnFuel}};
  for (const TColumn& c : columns) {
    const float level = TDrawnLoadCase::LevelOf(*c.Item, c.Area);
    const TPoint at = viewport.Project(profile.Project({c.X, 1.0f, level}, false));
    const TPoint bottom = viewport.Project(profile.Project({c.X, 1.0f, 0.1f}, false));
    // The highest row of the tank's own colour in its column lies at the level.
    int32_t top = bottom.Y;
    while (top > 0 && picture.Pixel(at.X, top - 1) == c.Color) --top;
    EXPECT_EQ(picture.Pixel(at.X, bottom.Y), c.Color);
    EXPECT_NEAR(top, at.Y, 2) << "at x " << c.X;
  }
}

TEST(LoadCaseTankDrawing, BitmapTakesTheDrawingsAspect) {
  ScopedHeadlessUi ui;
  test::QtCanvasScope qt;
  TDrawnLoadCase model;
  TNavo2DTankArrangement arrangement(&model.Ship);
  ShowProfileOnly(arrangement);
  struct TSizeCase {
    int32_t Width, Height, ExpectedWidth, ExpectedHeight;
  } sizes[] = {{400, 100, 200, 100}, {400, 400, 400, 200}, {1000, 500, 1000, 500}};
  for (const TSizeCase& s : sizes) {
    TBitmap bitmap = DrawLoadCaseToBitmap(arrangement, *model.Case, s.Width, s.Height);
    EXPECT_EQ(bitmap.Width(), s.ExpectedWidth) << s.Width << " x " << s.Height;
    EXPECT_EQ(bitmap.Height(), s.ExpectedHeight) << s.Width << " x " << s.Height;
    if (s.Width == 1000) {
      EXPECT_TRUE(BitmapImage(bitmap).save(
          QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_tank_bitmap.png")));
    }
  }
}

}  // namespace
}  // namespace navo
