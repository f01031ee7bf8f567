// A GHS geometry object drawn into a plan view: each visible part's sections as closed
// polygons in the part's colour on the sides its component names, the sounding tube in
// white, and the critical points marked. Hidden parts draw nothing. The pictures go to
// the build folder as ghs_drawing_<side>.png.
#include <gtest/gtest.h>

#include <string>

#include "exchange/formats/ghs_object.h"
#include "render/viewport.h"
#include "ship_view/picture_files.h"

namespace navo {
namespace {

constexpr TColor kHullColor = RGBColor(200, 30, 30);
constexpr TColor kBackground = RGBColor(20, 20, 20);
constexpr TColor kWhite = RGBColor(255, 255, 255);

// One tank part: a 20 ft wide box section at x = 150 and x = 160 on Side, a
// sounding tube from x = 155 up, and a critical point.
std::string GHSBox(const std::string& Side) {
  return "BOX\n*\nHULL\n2\n"
         "150,4\n0,0\n10,0\n10,10\n0,10\n"
         "160,4\n0,0\n10,0\n10,10\n0,10\n0,0,0\n"
         "**\nHULL.C\n" + Side + "\n1.0\n0,0,0\nHULL\n"
         "***\nT1\\FORE PEAK\nFUEL\n4\n0.9\n0,0,0\n1\nHULL.C\n2\n155,0,0\n155,0,10\n"
         "*CRT\nVENT\n155,5,12\n****\n";
}

struct TSidePixels {
  int32_t Above = 0, Below = 0;  // pixels of the colour above and below the centreline's row
};

TSidePixels CountBySide(const TBitmap& Picture, TColor Color, int32_t CentreY) {
  TSidePixels n;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x)
      if (Picture.Pixel(x, y) == Color) {
        if (y < CentreY - 1) ++n.Above;
        if (y > CentreY + 1) ++n.Below;
      }
  return n;
}

TEST(GHSDrawing, SectionsOnTheirSidesTubeAndPointsHiddenPartsNot) {
  struct TCase {
    const char* Name;
    const char* Side;
    bool Port, Starboard;
  };
  for (const TCase& c : {TCase{"centre", "0", true, true}, TCase{"port", "-1", true, false},
                         TCase{"starboard", "1", false, true}}) {
    SCOPED_TRACE(c.Name);
    TNavoGHSObject ghs;
    std::string message;
    TNavoNotices notices;
    ASSERT_TRUE(ghs.LoadFromText(GHSBox(c.Side), message, notices)) << message;
    ghs.Part(0)->Color = kHullColor;

    TNavoViewport view;
    view.SetWallpaperMode(wmSolid);
    view.SetColor(kBackground);
    view.SetViewType(fvPlan);
    view.SetViewportMode(vmWireFrame);
    view.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { ghs.Extents(Min, Max); };
    view.OnRedraw = [&](TNavoViewport& V) { ghs.DrawToViewport(V); };
    view.SetClientSize(600, 400);
    view.ZoomExtents();
    const TBitmap picture = view.RenderToBitmap(600, 400);
    EXPECT_TRUE(test::SavePicture(picture, std::string("ghs_drawing_") + c.Name));

    // The plan view puts port and starboard on either side of the centreline's row.
    const TPoint centre = view.Project({155, 0, 0}), port = view.Project({155, 10, 0});
    ASSERT_NE(centre.Y, port.Y);
    const bool portAbove = port.Y < centre.Y;
    const TSidePixels hull = CountBySide(picture, kHullColor, centre.Y);
    const int32_t onPort = portAbove ? hull.Above : hull.Below, onStarboard = portAbove ? hull.Below : hull.Above;
    EXPECT_EQ(onPort > 50, c.Port) << onPort;
    EXPECT_EQ(onStarboard > 50, c.Starboard) << onStarboard;
    // The box sections' outer edges lie at y = ±10 ft.
    if (c.Port) {
      EXPECT_EQ(picture.Pixel(view.Project({150, 10, 0}).X, port.Y), kHullColor);
    }

    // In the profile the tube stands white at x = 155 from z = 0 to 10.
    view.SetViewType(fvProfile);
    view.ZoomExtents();
    const TBitmap profile = view.RenderToBitmap(600, 400);
    EXPECT_TRUE(test::SavePicture(profile, std::string("ghs_drawing_profile_") + c.Name));
    const TPoint tubeFoot = view.Project({155, 0, 0}), tubeTop = view.Project({155, 0, 10});
    EXPECT_EQ(profile.Pixel(tubeFoot.X, (tubeFoot.Y + tubeTop.Y) / 2), kWhite);
    view.SetViewType(fvPlan);
    view.ZoomExtents();

    ghs.Part(0)->Visible = false;
    const TBitmap hidden = view.RenderToBitmap(600, 400);
    EXPECT_EQ(test::PixelsOfColor(hidden, kHullColor), 0);
  }
}

}  // namespace
}  // namespace navo
