// Cargo in a 2D arrangement view: a container's corrugated side (one panel per foot, an
// odd number, never more stripes than half its pixels) with its description, and a
// general cargo object with its label, marks and, when selected, its dimensioned box,
// the object and its model keeping no drawing hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "containers_fixture.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/container_arrangement_view.h"
#include "loading/load_case.h"
#include "platform/colors.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using namespace loadtest;

constexpr TColor kStowedBlue = RGBColor(40, 90, 200);

TEST(CargoViewDrawing, CorrugationIsOnePanelPerFootOddAndBoundedByThePixels) {
  const struct {
    double Width;
    int32_t Pixels, Panels;
  } rows[] = {{6.0, 1000, 21}, {6.058, 1000, 21}, {12.192, 1000, 41}, {0.1, 1000, 1},
              {6.0, 10, 11},   {6.0, 9, 9},       {1e9, 200, 201},   {1e9, 0, 1}};
  for (const auto& row : rows)
    EXPECT_EQ(CorrugationPanels(row.Width, row.Pixels), row.Panels) << row.Width << " " << row.Pixels;
  EXPECT_EQ(CorrugationColor(RGBColor(100, 201, 0)), RGBColor(80, 161, 0));
}

TEST(CargoViewDrawing, SixMetreContainerShowsTwentyOnePanelsAndItsName) {
  TContainerModel model;
  model.AddBay(0.0f, 6.058f, 0, 1, 1);
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoContainer* box = StowContainer(*lc, cs20x8x86, kStowedBlue, {model.Arrangement().GetBay(0)->GetRowDeck(0)->GetSlot(0)});
  TNavo2DArrangementView* view = model.Arrangement().NewView(fvProfile);
  TNavoTestViewport viewport(400, 300);
  viewport.View = fvPlan;
  viewport.Scale = 20.0f;
  DrawContainer(*view, viewport, *box, kStowedBlue);
  const std::vector<TCanvasRecord> polygons = viewport.Canvas().RecordsOf(TCanvasCall::Polygon);
  ASSERT_EQ(polygons.size(), 11u);
  EXPECT_EQ(polygons[0].Brush.Color(), kStowedBlue);
  for (size_t i = 1; i < polygons.size(); ++i) {
    EXPECT_EQ(polygons[i].Pen.Style, psClear);
    EXPECT_EQ(polygons[i].Brush.Color(), CorrugationColor(kStowedBlue));
  }
  // Panel width e: the stripes are panels 2, 4 … 20 of 21.
  const double e = (polygons[0].Points[1].X - polygons[0].Points[0].X) / 21.0;
  EXPECT_NEAR(polygons[1].Points[0].X - polygons[0].Points[0].X, e, 1.0);
  EXPECT_NEAR(polygons[10].Points[1].X - polygons[0].Points[0].X, 20 * e, 1.0);
  const std::vector<TCanvasRecord> texts = viewport.Canvas().RecordsOf(TCanvasCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, box->Description());

  // In grey, the box and its stripes follow the arrangement's filter.
  model.Arrangement().SetShowGrayscale(true);
  viewport.Canvas().ClearRecords();
  DrawContainer(*view, viewport, *box, kStowedBlue);
  EXPECT_EQ(viewport.Canvas().RecordsOf(TCanvasCall::Polygon)[0].Brush.Color(), model.Arrangement().SetColor(kStowedBlue));
  EXPECT_NE(model.Arrangement().SetColor(kStowedBlue), kStowedBlue);
}

TEST(CargoViewDrawing, SelectedObjectShowsItsBoxAndLeavesNoHook) {
  TContainerModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  TNavoGeneralCargoObject* crate = lc->NewGeneralCargoObject(csLoaded);
  crate->SetCargoModel(model.List.CargoModels().OfType(gcBox));
  crate->SetDescription("crate");
  crate->SetUniformScale(false);
  crate->SetScale({4.0f, 2.0f, 3.0f});
  crate->SetTranslation({10.0f, 1.0f, 2.0f});
  bool hookCalled = false;
  crate->OnRequestTransformation = [&](T3DCoordinate P, T3DCoordinate& R) {
    hookCalled = true;
    R = P;
  };
  TNavo2DArrangementView* view = model.Arrangement().NewView(fvProfile);
  TNavoTestViewport viewport(400, 300);
  viewport.View = fvPlan;
  viewport.Scale = 10.0f;
  crate->DrawInView(*view, viewport, true, 7.86f);
  EXPECT_FALSE(hookCalled);
  EXPECT_TRUE(static_cast<bool>(crate->OnRequestTransformation));
  EXPECT_FALSE(static_cast<bool>(crate->CargoModel()->Surface().OnRequestTransformation));
  std::vector<std::string> texts;
  bool boldRed = false;
  for (const TCanvasRecord& r : viewport.Canvas().RecordsOf(TCanvasCall::TextOut)) {
    texts.push_back(r.Text);
    boldRed = boldRed || (r.Text == "crate" && r.Font.Color == clRed && (r.Font.Style & fsBold) != 0);
  }
  EXPECT_TRUE(boldRed);
  // Length and height written twice each beside the box.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "4.000"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "3.000"), 2);
  // Dash-dotted box and nine red handles.
  size_t handles = 0, boxes = 0;
  for (const TCanvasRecord& r : viewport.Canvas().RecordsOf(TCanvasCall::Rectangle)) {
    handles += r.Brush.Color() == clRed && r.Brush.Style() == bsSolid;
    boxes += r.Pen.Style == psDashDot;
  }
  EXPECT_EQ(handles, 9u);
  EXPECT_EQ(boxes, 1u);

  // Hoisted, it shows its hooks instead, and its height over the hatches when selected.
  crate->SetCraneAttachPoints({T3DCoordinate{0.0f, 0.0f, 0.5f}});
  crate->SetCargoState(csHoisting);
  crate->SetTranslation({10.0f, 1.0f, 12.0f});
  viewport.Canvas().ClearRecords();
  crate->DrawInView(*view, viewport, true, 7.86f);
  size_t hooks = 0;
  for (const TCanvasRecord& r : viewport.Canvas().RecordsOf(TCanvasCall::Polyline)) hooks += r.Points.size() == 25;
  EXPECT_EQ(hooks, 1u);
  texts.clear();
  for (const TCanvasRecord& r : viewport.Canvas().RecordsOf(TCanvasCall::TextOut)) texts.push_back(r.Text);
  // Lowest point 10.5, hatches at 7.86.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2.640"), texts.end());
}

}  // namespace
}  // namespace navo
