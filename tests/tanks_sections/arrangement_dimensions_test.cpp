// The dimensions of a selected object in a 2D arrangement view: the rotation handle's arc
// and angle text for angles of any size, and the vertical dimension's text turned beside
// a long line and level beside a short one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "support/test_viewport.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {
namespace {

TEST(ArrangementDimensions, AnglesComeIntoOneHalfTurnEitherSide) {
  const struct {
    double In, Out;
  } rows[] = {{190.0, -170.0}, {-190.0, 170.0}, {180.0, 180.0}, {-180.0, 180.0}, {540.0, 180.0},
              {725.0, 5.0},    {-725.0, -5.0},  {0.0, 0.0},     {359.0, -1.0}};
  for (const auto& row : rows) EXPECT_DOUBLE_EQ(TNavo2DArrangementView::HalfTurnAngle(row.In), row.Out) << row.In;
  // Huge angles end at once, inside the half turn.
  for (const double huge : {1e30, -1e30, 3.4e38}) {
    const double a = TNavo2DArrangementView::HalfTurnAngle(huge);
    EXPECT_GT(a, -180.0);
    EXPECT_LE(a, 180.0);
  }
  EXPECT_EQ(TNavo2DArrangementView::HalfTurnAngle(std::numeric_limits<double>::quiet_NaN()), 0.0);
  EXPECT_EQ(TNavo2DArrangementView::HalfTurnAngle(std::numeric_limits<double>::infinity()), 0.0);
}

// The last polyline of 41 points is the arc; the last text the angle.
struct TDrawnBox {
  std::vector<TPoint> Arc;
  std::string AngleText;
  size_t Squares = 0;
};

TDrawnBox DrawSelectedBox(float Angle) {
  TNavo2DArrangement arrangement;
  TNavo2DArrangementView view(&arrangement, fvPlan);
  TNavoTestViewport viewport(400, 400);
  viewport.View = fvPlan;
  viewport.Scale = 10.0f;
  view.DrawBoundingBox({100, 100, 300, 200}, viewport, true, {0.0f, 0.0f, 0.0f}, "", "", Angle);
  TDrawnBox drawn;
  for (const TCanvasRecord& r : viewport.Canvas().Records) {
    if (r.Call == TCanvasCall::Polyline && r.Points.size() == 41) drawn.Arc = r.Points;
    if (r.Call == TCanvasCall::TextOut) drawn.AngleText = r.Text;
    if (r.Call == TCanvasCall::Rectangle && r.Points[1].X - r.Points[0].X == 7) ++drawn.Squares;
  }
  return drawn;
}

TEST(ArrangementDimensions, TurnedBoxShowsTheArcAndTheAngleOfLessThanAHalfTurn) {
  // Attach point at the viewport's centre (200, 200); box 200 wide: radius 50, arc 40.
  const TDrawnBox turned = DrawSelectedBox(190.0f);
  ASSERT_EQ(turned.Arc.size(), 41u);
  EXPECT_EQ(turned.Arc.front(), (TPoint{240, 200}));
  // −170°: screen Y grows downward, so the arc's end lies above and left of the centre.
  EXPECT_EQ(turned.Arc.back(), (TPoint{200 + static_cast<int32_t>(std::nearbyint(40 * std::cos(-170 * std::numbers::pi / 180))),
                                       200 + static_cast<int32_t>(std::nearbyint(40 * std::sin(-170 * std::numbers::pi / 180)))}));
  EXPECT_LT(turned.Arc[20].Y, 200);
  EXPECT_EQ(turned.AngleText, "170.0\xC2\xB0");
  // Eight size handles and the rotation handle's end.
  EXPECT_EQ(turned.Squares, 9u);

  const TDrawnBox huge = DrawSelectedBox(1e30f);
  EXPECT_EQ(huge.Arc.size(), 41u);
  // Within one degree of rest: no arc and no text.
  const TDrawnBox still = DrawSelectedBox(0.5f);
  EXPECT_TRUE(still.Arc.empty());
  EXPECT_TRUE(still.AngleText.empty());
}

TEST(ArrangementDimensions, VerticalDimensionTextTurnsBesideALongLineOnly) {
  TNavo2DArrangement arrangement;
  TNavo2DArrangementView view(&arrangement, fvProfile);
  const auto textOf = [&](float Height) {
    TNavoTestViewport viewport(400, 400);
    viewport.View = fvPlan;
    viewport.Scale = 10.0f;
    view.DrawVerticalDimension({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, Height}, viewport, "12.345");
    const std::vector<TCanvasRecord> texts = viewport.Canvas().RecordsOf(TCanvasCall::TextOut);
    EXPECT_EQ(texts.size(), 1u);
    // Two arrows, each a line and a filled head.
    EXPECT_EQ(viewport.Canvas().CountOf(TCanvasCall::Polygon), 2u);
    return texts.empty() ? TCanvasRecord{} : texts[0];
  };
  const TCanvasRecord along = textOf(15.0f);
  EXPECT_EQ(along.Font.Orientation, 900);
  EXPECT_EQ(along.Font.Color, clRed);
  const TCanvasRecord level = textOf(0.3f);
  EXPECT_EQ(level.Font.Orientation, 0);
  // Level text stands right of the middle, a text height away.
  EXPECT_GT(level.Points[0].X, 200);
}

}  // namespace
}  // namespace navo
