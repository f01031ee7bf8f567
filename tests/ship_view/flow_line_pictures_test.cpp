// Ten flow lines on the test hull (design draft 2 m), drawn with the hull in the profile and in perspective
// and written as PNGs to the build folder (flow_lines_<view>.png) for looking at.
#include <gtest/gtest.h>

#include <string>

#include "picture_files.h"
#include "platform/colors.h"
#include "render/viewport.h"
#include "support/test_hull.h"

namespace navo {
namespace {

TEST(FlowLinePictures, TenLinesOnTheTestHull) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  // A light design draft that the lines rise through before the transom.
  ship.ProjectSettings().SetProjectDraft(2.0f);
  for (int32_t i = 0; i < 10; ++i)
    ASSERT_NE(
        ship.AddFlowLine({12.0f + 2.5f * static_cast<float>(i), 1.5f + 0.045f * static_cast<float>(i)}, fvProfile),
        nullptr)
        << i;
  for (const auto& [name, type] : {std::pair{"profile", fvProfile}, std::pair{"perspective", fvPerspective}}) {
    SCOPED_TRACE(name);
    TNavoViewport view;
    view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
      Min = MakePoint(0, -test::kTestHullBeam / 2, 0);
      Max = MakePoint(test::kTestHullLength, test::kTestHullBeam / 2, test::kTestHullDepth);
    };
    view.OnRedraw = [&](TNavoViewport& Sender) { ship.DrawToViewport(Sender, clWhite); };
    view.SetWallpaperMode(wmSolid);
    if (type == fvPerspective) {
      view.SetAngle(-35);
      view.SetElevation(-20);
    }
    view.SetViewType(type);
    view.SetViewportMode(vmWireFrame);
    view.SetClientSize(900, 400);
    view.ZoomExtents();
    TBitmap picture = view.RenderToBitmap(900, 400);
    EXPECT_GT(test::PixelsOfColor(picture, RGBColor(0, 0, 255)), 1000);
    EXPECT_TRUE(test::SavePicture(picture, std::string("flow_lines_") + name));
  }
}

}  // namespace
}  // namespace navo
