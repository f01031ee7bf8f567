// The drawing of how a tank's b is found, on a recording canvas in a plan view of the
// zoned barge's zone x 40-50: the wing tank (b 0) writes its b and draws no inner line,
// label or outline; the centre tank draws the red inner line 4 m inboard with "4.000";
// the grey waterplane is the damaged half under the old rules and the band to B/2 under
// the 2009 rules. Both drawings are replayed into PNGs to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>

#include "damage/probabilistic/prob_reports.h"
#include "damage_probabilistic/zoned_barge.h"
#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using probtest::TZonedBarge;

constexpr TColor kWaterplane = 14474460;

class BFactorDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    B.Prob.Preferences().MaxDamagedZones = 1;
    ASSERT_TRUE(B.Prob.BuildDamageCases().Generated());
    View.View = fvPlan;
    View.Scale = 9.0f;
    View.ModelMin = {0.0f, -10.0f, 0.0f};
    View.ModelMax = {100.0f, 10.0f, 10.0f};
    View.Origin = {500, 200};
  }
  std::vector<TCanvasRecord> Draw(TNavoTank* Tank, TNavoHydrostaticsHeel Side = hhPort) {
    View.Canvas().Records.clear();
    DrawBFactor(B.Prob, View, *Tank, 40.0f, 50.0f, Side);
    return View.Canvas().Records;
  }
  // The records replayed onto a white picture, saved under Name.
  void SavePng(const std::vector<TCanvasRecord>& Records, const std::string& Name) {
    test::QtCanvasScope qt;
    TBitmap picture(View.Width(), View.Height());
    TQtCanvas canvas(picture);
    canvas.Brush.SetColor(clWhite);
    canvas.FillRect({0, 0, picture.Width(), picture.Height()});
    for (const TCanvasRecord& r : Records) {
      canvas.Pen = r.Pen;
      canvas.Brush = r.Brush;
      canvas.Font = r.Font;
      if (r.Call == TCanvasCall::Polyline) canvas.Polyline(r.Points);
      if (r.Call == TCanvasCall::Polygon) canvas.Polygon(r.Points);
      if (r.Call == TCanvasCall::TextOut) canvas.TextOut(r.Points[0].X, r.Points[0].Y, r.Text);
      if (r.Call == TCanvasCall::LineTo) {
        canvas.MoveTo(r.Points[0].X, r.Points[0].Y);
        canvas.LineTo(r.Points[1].X, r.Points[1].Y);
      }
    }
    const std::string png = std::string(NAVO_BINARY_DIR) + "/" + Name + ".png";
    EXPECT_TRUE(ConstBitmapImage(picture).save(QString::fromStdString(png), "PNG"));
  }
  static std::vector<const TCanvasRecord*> Find(const std::vector<TCanvasRecord>& Records,
                                                bool (*Match)(const TCanvasRecord&)) {
    std::vector<const TCanvasRecord*> found;
    for (const TCanvasRecord& r : Records)
      if (Match(r)) found.push_back(&r);
    return found;
  }
  static bool Red(const TCanvasRecord& R) { return R.Call == TCanvasCall::Polyline && R.Pen.Color == 255; }
  static bool Text(const TCanvasRecord& R) { return R.Call == TCanvasCall::TextOut; }
  static bool Hatch(const TCanvasRecord& R) { return R.Call == TCanvasCall::Polygon && R.Brush.Style() == bsDiagCross; }
  static bool Waterplane(const TCanvasRecord& R) {
    return R.Call == TCanvasCall::Polygon && R.Brush.Color() == kWaterplane && R.Brush.Style() == bsSolid;
  }

  TZonedBarge B;
  TNavoTestViewport View{1000, 400};
};

TEST_F(BFactorDrawing, WingTankWritesItsBAndNothingElse) {
  const std::vector<TCanvasRecord> records = Draw(B.Tank(5, 0));
  const auto texts = Find(records, Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->Points[0], (TPoint{10, 10}));
  EXPECT_EQ(texts[0]->Text, "0.0000");
  EXPECT_TRUE(Find(records, Red).empty());
  EXPECT_TRUE(Find(records, Hatch).empty());
  SavePng(records, "b_factor_wing");
}

TEST_F(BFactorDrawing, CentreTankShowsTheInnerLineFourMetresInboard) {
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    const std::vector<TCanvasRecord> records = Draw(B.Tank(5, 4), side);
    const auto texts = Find(records, Text);
    ASSERT_EQ(texts.size(), 2u) << side;
    EXPECT_EQ(texts[0]->Text, "4.0000");
    EXPECT_EQ(texts[1]->Text, "4.000");
    const auto red = Find(records, Red);
    ASSERT_EQ(red.size(), 1u);
    const float y = side == hhPort ? 6.0f : -6.0f;
    ASSERT_EQ(red[0]->Points.size(), 2u);
    EXPECT_NEAR(red[0]->Points[0].Y, View.Project({50.0f, y, 0.0f}).Y, 1);
    EXPECT_NEAR(red[0]->Points[1].Y, View.Project({40.0f, y, 0.0f}).Y, 1);
    EXPECT_EQ(red[0]->Points[1].X, View.Project({40.0f, y, 0.0f}).X);
    // The label sits halfway between the shell and the inner line.
    EXPECT_NEAR(texts[1]->Points[0].Y, View.Project({45.0f, side == hhPort ? 8.0f : -8.0f, 0.0f}).Y, 1);
    const auto hatch = Find(records, Hatch);
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0]->Pen.Width, 2);
    if (side == hhPort) SavePng(records, "b_factor_centre_2009");
  }
}

TEST_F(BFactorDrawing, WaterplaneByRuleSet) {
  const auto waterplane = [this]() {
    const std::vector<TCanvasRecord> records = Draw(B.Tank(5, 4));
    std::vector<TCanvasRecord> planes;
    for (const TCanvasRecord* r : Find(records, Waterplane)) planes.push_back(*r);
    return std::pair{planes, records};
  };
  const auto [band, solas] = waterplane();
  ASSERT_FALSE(band.empty());
  const int32_t centre = View.Project({0.0f, 0.0f, 0.0f}).Y;
  for (const TCanvasRecord& r : band) {
    ASSERT_EQ(r.Points.size(), 202u);
    // Out along the port waterline, back at B/2 inboard of it: on the centre line where
    // the barge is full breadth, beyond it where the ends narrow.
    for (size_t i = 0; i <= 100; ++i) EXPECT_LE(r.Points[i].Y, centre + 1) << i;
    for (size_t i = 101; i < r.Points.size(); ++i) EXPECT_GE(r.Points[i].Y, centre - 1) << i;
    EXPECT_NEAR(r.Points[151].Y, centre, 1);
  }
  B.Prob.Preferences().CalculationType = fcOldRules;
  const auto [half, old] = waterplane();
  ASSERT_FALSE(half.empty());
  for (const TCanvasRecord& r : half) {
    ASSERT_EQ(r.Points.size(), 102u);
    EXPECT_EQ(r.Points.front(), r.Points.back());
    for (const TPoint& p : r.Points) EXPECT_LE(p.Y, centre + 1);
  }
  SavePng(old, "b_factor_centre_old_rules");
}

TEST_F(BFactorDrawing, NoSideDrawsNothing) {
  EXPECT_TRUE(Draw(B.Tank(5, 4), hhAuto).empty());
}

}  // namespace
}  // namespace navo
