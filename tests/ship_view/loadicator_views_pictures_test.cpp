// The loading computer's profile and body plan, read from ezdxf drawings, drawn upright,
// at 5 degrees heel and at 1 m trim with the water shaded below the waterline; written
// as PNGs to the build folder (loadicator_<attitude>.png) for looking at.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "picture_files.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/loadicator_drawings.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// One set of imported drawings serves all three rows: only the attitude passed to Draw changes.
// The picture is saved before its pixels are checked, so a failing row still leaves an image to
// look at.
TEST(LoadicatorViewPictures, UprightHeeledAndTrimmedWithTheWaterBelowTheWaterline) {
  test::ScratchFolder folder("navo_loadicator_pictures");
  ASSERT_TRUE(test::WriteLoadicatorDrawings(folder.Path()));
  TNavoShip ship;
  TNavoLoadicatorData& data = ship.LoadicatorData();
  std::string message;
  ASSERT_TRUE(data.ProfileView().ImportDXF((folder.Path() / "profile.dxf").string(), false, message)) << message;
  ASSERT_TRUE(data.BodyplanView().ImportDXF((folder.Path() / "bodyplan.dxf").string(), true, message)) << message;

  // One metre of trim over a length of 40 m is atan(1/40), about 1.43 degrees; the trim row passes
  // it negated.
  const float trimDegrees = static_cast<float>(std::atan(1.0 / 40.0) * 180.0 / std::numbers::pi);
  struct TRow {
    const char* Name;
    std::optional<TNavoLoadicatorAttitude> Attitude;
  };
  // An empty attitude stands for the upright drawing without any water, which the loop checks
  // separately.
  const TRow rows[] = {{"upright", std::nullopt},
                       {"heel_5", TNavoLoadicatorAttitude{0.0f, 5.0f, 2.5f, 0.0f}},
                       {"trim_1m", TNavoLoadicatorAttitude{-trimDegrees, 0.0f, 2.5f, 0.0f}}};
  const TColor water = RGBColor(140, 195, 210), lines = RGBColor(80, 80, 80);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TNavoViewport view;
    // The box starts inside out, with the minimum at 1e9 and the maximum at -1e9, so that the
    // first real coordinate taken in replaces both ends and no default origin widens the frame.
    view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
      Min = MakePoint(1e9f, 1e9f, 1e9f);
      Max = MakePoint(-1e9f, -1e9f, -1e9f);
      data.Extents(Min, Max);
    };
    view.OnRedraw = [&](TNavoViewport& Sender) { data.Draw(Sender, row.Attitude); };
    view.SetWallpaperMode(wmSolid);
    view.SetViewType(fvProfile);
    view.SetViewportMode(vmWireFrame);
    view.SetClientSize(900, 300);
    view.ZoomExtents();
    TBitmap picture = view.RenderToBitmap(900, 300);
    EXPECT_TRUE(test::SavePicture(picture, std::string("loadicator_") + row.Name));
    EXPECT_GT(test::PixelsOfColor(picture, lines), 1500);
    // Without an attitude there is no waterline height to read, so this row must leave the loop
    // before the dereference below.
    if (!row.Attitude) {
      EXPECT_EQ(test::PixelsOfColor(picture, water), 0);
      continue;
    }
    // Water fills the width below the waterline and nothing above it.
    const int32_t waterline = view.Project(MakePoint(0, 0, row.Attitude->WaterlineHeight)).Y;
    // The waterline has to fall well inside the 300 pixel picture, or one of the two counts would
    // have almost no rows to look at.
    ASSERT_GT(waterline, 10);
    ASSERT_LT(waterline, 290);
    int32_t above = 0, below = 0;
    // Pixel rows grow downwards, so a smaller y lies above the waterline.
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) == water) (y < waterline ? above : below) += 1;
    EXPECT_EQ(above, 0);
    // At least half of the area under the line must be water, the drawing's lines covering some of
    // it: a waterline at row 200 asks for more than 900 * 100 / 2 = 45,000 pixels.
    EXPECT_GT(below, 900 * (300 - waterline) / 2);
  }
}

// A loading-computer model draws its profile in the profile view and its body plan in
// the body plan; other models draw neither.
TEST(LoadicatorViewPictures, TheModelDrawsItsViewsOnlyAsALoadingComputerFile) {
  test::ScratchFolder folder("navo_loadicator_model");
  ASSERT_TRUE(test::WriteLoadicatorDrawings(folder.Path()));
  TNavoShip ship;
  std::string message;
  TNavoLoadicatorData& data = ship.LoadicatorData();
  ASSERT_TRUE(data.ProfileView().ImportDXF((folder.Path() / "profile.dxf").string(), false, message)) << message;
  ASSERT_TRUE(data.BodyplanView().ImportDXF((folder.Path() / "bodyplan.dxf").string(), false, message)) << message;
  const TColor lines = RGBColor(80, 80, 80);
  for (const TNavoViewType type : {fvProfile, fvBodyplan}) {
    for (const bool loadicator : {false, true}) {
      // Doubling the view type and adding the flag gives each of the four combinations its own
      // trace number.
      SCOPED_TRACE(static_cast<int>(type) * 2 + loadicator);
      ship.SetLoadicatorFile(loadicator);
      TNavoViewport view;
      // Fixed extents keep the frame the same whether or not the model is a loading-computer file,
      // so only the flag can change the line count.
      view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
        Min = MakePoint(-1, -6, -1);
        Max = MakePoint(42, 6, 8);
      };
      view.OnRedraw = [&](TNavoViewport& Sender) { ship.DrawToViewport(Sender, clWhite); };
      view.SetWallpaperMode(wmSolid);
      view.SetViewType(type);
      view.SetViewportMode(vmWireFrame);
      view.SetClientSize(600, 300);
      view.ZoomExtents();
      const TBitmap picture = view.RenderToBitmap(600, 300);
      if (loadicator)
        EXPECT_GT(test::PixelsOfColor(picture, lines), type == fvProfile ? 800 : 150);
      else
        EXPECT_EQ(test::PixelsOfColor(picture, lines), 0);
    }
  }
}

}  // namespace
}  // namespace navo
