// The crane and general-cargo arrangements of a box barge rendered to pictures, saved as
// PNG in the build folder to be looked at: the cranes in their poses with their reach
// circles, the cargo objects with the selected one dimensioned, a weight marker.
#include <gtest/gtest.h>

#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane_arrangement.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_crane.h"
#include "loading_pictures.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "support/box_hull.h"
#include "support/qt_canvas_scope.h"

namespace navo {
namespace {

using namespace loadtest;

// Places cranes or cargo on a box barge with one load case, draws the arrangement to a bitmap,
// saves it and searches it for the objects' colours. Only the presence of a colour is tested; the
// layout is left to the eye. The order of the members matters: the Qt scope and the headless host
// are built before the ship and destroyed after it, and List refers into Ship.
struct TBarge {
  test::QtCanvasScope Qt;
  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoLoadCaseList& List = Ship.LoadCases();
  TNavoLoadCase* Case = nullptr;

  TBarge() {
    test::BuildBoxHull(Ship, 100.0f, 20.0f, 10.0f);
    Ship.Surface().RecalculateExtents();
    Ship.ProjectSettings().SetProjectLength(100.0f);
    Ship.ProjectSettings().SetProjectDraft(4.0f);
    Case = List.NewLoadCase();
  }
};

// Whether the picture holds pixels of Color.
bool Shows(const TBitmap& Picture, TColor Color) {
  // The match is exact, so a pixel blended with its surroundings does not count; a single match is
  // enough, and an empty picture gives false.
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x)
      if (Picture.Pixel(x, y) == Color) return true;
  return false;
}

TEST(ArrangementPictures, CranesAtWorkOnTheBarge) {
  TBarge barge;
  const TColor colors[] = {RGBColor(230, 150, 20), RGBColor(40, 110, 200)};
  TNavoLoadCaseItem* active = nullptr;
  for (int32_t i = 0; i < 2; ++i) {
    // The list takes ownership of the crane; the pointer it returns is only borrowed.
    TNavoLoadCrane* crane = barge.List.AddCrane(std::make_unique<TNavoLoadCrane>(&barge.List));
    // The cranes stand at (25, 6, 10) and (75, -6, 10), on opposite sides of the centreline.
    crane->SetAttachPoint({25.0f + 50.0f * i, 6.0f - 12.0f * i, 10.0f});
    crane->SetColor(colors[i]);
    // The crane holds its place and colour, while its pose in this load case is set on the item.
    TNavoLoadCaseItem* item = barge.Case->NewItem(ltCrane);
    item->AddItem(crane);
    // 60 and -120 degrees are half a turn apart, so the two cranes point in opposite directions.
    item->SetSlewingAngle(i == 0 ? 60.0f : -120.0f);
    item->SetRunningLength(6.0f);
    if (i == 0) active = item;
  }
  TNavo2DCraneArrangement& arrangement = barge.Ship.Loading().FCraneArrangement;
  arrangement.SetDefaultViews();
  const TBitmap picture = arrangement.DrawToBitmap(1200, 900, barge.Case, active);
  ASSERT_GT(picture.Width(), 0);
  ASSERT_TRUE(SavePicture(picture, "crane_arrangement.png"));
  EXPECT_TRUE(Shows(picture, colors[0]));
  EXPECT_TRUE(Shows(picture, colors[1]));
}

TEST(ArrangementPictures, GeneralCargoOnTheBarge) {
  TBarge barge;
  TNavo2DGeneralCargoArrangement& arrangement = barge.Ship.Loading().FGeneralCargoArrangement;
  const TColor colors[] = {RGBColor(200, 60, 60), RGBColor(60, 160, 60), RGBColor(60, 60, 200)};
  TNavoGeneralCargoObject* selected = nullptr;
  for (int32_t i = 0; i < 3; ++i) {
    TNavoGeneralCargoObject* object = barge.Case->NewGeneralCargoObject(csLoaded);
    object->SetCargoModel(barge.List.CargoModels().OfType(gcBox));
    // Switched off before the scale is set, because the three factors differ.
    object->SetUniformScale(false);
    object->SetScale({12.0f, 6.0f, 4.0f});
    // The centres run from (20, -4, 12) over (45, 0, 12) to (70, 4, 12). A box 4 high centred at
    // 12 has its underside at 10, the barge's depth.
    object->SetTranslation({20.0f + 25.0f * i, -4.0f + 4.0f * i, 12.0f});
    object->SetColor(colors[i]);
    object->SetWeight(40.0f + 10.0f * i);
    object->SetDescription("Module " + std::to_string(i + 1));
    if (i == 1) selected = object;
  }
  TNavoLoadCaseItem* weight = barge.Case->NewItem(arrangement.GetDefaultWeightGroup());
  weight->SetWeight(15.0f);
  // The limits 82 and 88 lie 3 to either side of the weight's position at 85.
  weight->SetData({85.0f, 3.0f, 11.0f}, 82.0f, 88.0f);
  weight->SetDescription("Spares");
  arrangement.NewView(fvProfile);
  // The plan's distance of 12 is the height of the modules' centres, and the body plan's 45 is the
  // lengthwise centre of the selected second module.
  arrangement.NewView(fvPlan)->SetDistance(12.0f);
  arrangement.NewView(fvBodyplan)->SetDistance(45.0f);
  // Unlike the crane arrangement, which gets them as arguments, this one needs its load case and
  // selected object set before drawing.
  arrangement.SetActiveLoadCase(barge.Case);
  arrangement.SetActiveObject(selected);
  const TBitmap picture = arrangement.DrawToBitmap(1200, 900);
  ASSERT_GT(picture.Width(), 0);
  ASSERT_TRUE(SavePicture(picture, "general_cargo_arrangement.png"));
  // The first and third modules are looked for, the two that are not selected.
  EXPECT_TRUE(Shows(picture, colors[0]));
  EXPECT_TRUE(Shows(picture, colors[2]));
}

}  // namespace
}  // namespace navo
