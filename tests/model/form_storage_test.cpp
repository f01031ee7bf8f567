/*
 * Checks that a ship remembers where a dialog stood and puts it back in proportion on a screen of
 * another size. A fake form keeps its bounds, panel and viewport settings in plain fields.
 * Form_Store reads them through the placement interface, and Form_Restore writes them into a
 * second form, whose fields are then compared. Entries are told apart by form, so one with another
 * name finds nothing and stays as it was.
 */
#include <gtest/gtest.h>

#include <map>

#include "model_fixture.h"

namespace navo {
namespace {

// A dialog with a splitter-resized panel and a viewport, on a screen of a given size.
class FakeForm : public TNavoFormPlacement {
 public:
  explicit FakeForm(TScreenSize Screen, std::string Name = "Dialog") : FScreen(Screen), FName(std::move(Name)) {}
  std::string ClassName() const override { return "TNavoTestDialog"; }
  std::string Name() const override { return FName; }
  TScreenSize Screen() const override { return FScreen; }
  TNavoFormBounds Bounds() const override { return FBounds; }
  void SetBounds(const TNavoFormBounds& Bounds) override { FBounds = Bounds; }
  TNavoWindowState WindowState() const override { return FState; }
  void SetWindowState(TNavoWindowState State) override { FState = State; }
  std::vector<TNavoPlacedComponent> RememberedComponents() const override {
    TNavoPlacedComponent panel{"Panel1", false, FPanel, {}};
    TNavoPlacedComponent viewport{"Viewport1", true, {}, FViewport};
    return {panel, viewport};
  }
  // Lists a button that RememberedComponents leaves out, so the form has more components than it
  // asks to have stored.
  std::vector<TNavoPlacedComponent> AllComponents() const override {
    auto all = RememberedComponents();
    all.push_back({"Button1", false, {}, {}});
    return all;
  }
  void SetComponentBounds(const std::string& Name, const TNavoFormBounds& Bounds) override {
    if (Name == "Panel1") FPanel = Bounds;
  }
  void SetViewportSettings(const std::string&, const TNavoViewportSettings& Settings, bool WithAngles) override {
    FViewport.View = Settings.View;
    FViewport.Mode = Settings.Mode;
    if (WithAngles) {
      FViewport.Angle = Settings.Angle;
      FViewport.Elevation = Settings.Elevation;
    }
  }

  TScreenSize FScreen;
  std::string FName;
  TNavoFormBounds FBounds{100, 50, 400, 300};
  TNavoWindowState FState = wsNormal;
  TNavoFormBounds FPanel{0, 0, 200, 300};
  // The order is view, mode, elevation, angle: here an elevation of 25 and an angle of 40.
  TNavoViewportSettings FViewport{kPerspectiveView, 2, 25.0f, 40.0f};
};

TEST(FormStorage, RestoresAtTheSameFractionsOfAnotherScreen) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  FakeForm stored({1000, 800});
  ship.Form_Store(stored);
  ship.Form_Store(stored);  // one entry, replaced
  EXPECT_EQ(ship.NumberOfFormPositions(), 1);

  FakeForm shown({2000, 1600});
  // Emptied first, so the values checked below can only come from the restore. On a screen twice
  // as large, left = 100 / 1000 * 2000 = 200 and top = 50 / 800 * 1600 = 100.
  shown.FBounds = {};
  shown.FPanel = {};
  shown.FViewport = {};
  ASSERT_TRUE(ship.Form_Restore(shown));
  EXPECT_EQ(shown.FBounds, (TNavoFormBounds{200, 100, 800, 600}));
  EXPECT_EQ(shown.FPanel, (TNavoFormBounds{0, 0, 400, 600}));
  EXPECT_EQ(shown.FViewport.View, kPerspectiveView);
  EXPECT_FLOAT_EQ(shown.FViewport.Angle, 40.0f);
  EXPECT_FLOAT_EQ(shown.FViewport.Elevation, 25.0f);

  FakeForm other({1000, 800}, "Other");
  other.FBounds = {1, 2, 3, 4};
  EXPECT_FALSE(ship.Form_Restore(other));
  EXPECT_EQ(other.FBounds, (TNavoFormBounds{1, 2, 3, 4}));
}

TEST(FormStorage, OtherViewsGetNoAngles) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  FakeForm stored({1000, 800});
  // View 1 is not the perspective view, so its view is restored but the angle of 40 is not: the
  // shown form keeps its own 6.
  stored.FViewport = {1, 0, 25.0f, 40.0f};
  ship.Form_Store(stored);
  FakeForm shown({1000, 800});
  shown.FViewport = {kPerspectiveView, 1, 5.0f, 6.0f};
  ASSERT_TRUE(ship.Form_Restore(shown));
  EXPECT_EQ(shown.FViewport.View, 1);
  EXPECT_FLOAT_EQ(shown.FViewport.Angle, 6.0f);
}

}  // namespace
}  // namespace navo
