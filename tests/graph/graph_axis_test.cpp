#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "geometry/value_ranges.h"
#include "graph/graph.h"
#include "graph_recorder.h"
#include "platform/recording_canvas.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

TNavoGraphSeries* LineThrough(TNavoGraph& graph, std::initializer_list<std::pair<float, float>> points) {
  TNavoGraphSeries* series = graph.AddNewSeries();
  series->SetSeriesType(stLine);
  for (auto [x, y] : points) series->Add(x, y);
  return series;
}

// A graph whose axes were never named calls them by the language's words.
std::string TranslatedAxes(int32_t Number) { return "T" + std::to_string(Number); }

TEST(GraphAxis, UnnamedAxesAreNamedInTheLanguage) {
  const TNavoGraph english;
  EXPECT_EQ(english.XAxis(0)->Title(), "X-axis");
  EXPECT_EQ(english.YAxis(0)->Title(), "Y-axis");
  const test::TScopedTranslation language(TranslatedAxes);
  const TNavoGraph translated;
  EXPECT_EQ(translated.XAxis(0)->Title(), "T7013");
  EXPECT_EQ(translated.YAxis(0)->Title(), "T7014");
}

TEST(GraphAxis, Ranges) {
  struct Case {
    const char* what;
    int zeroAxes;  // vertical axes with DrawZeroAxis
    std::vector<std::pair<float, float>> points;
    float xMin, xMax, yMin, yMax;
  };
  const Case cases[] = {
      {"no series", 0, {}, 0, 1, 0, 1},
      {"data 0 .. 10", 0, {{0, 0}, {10, 10}}, -0.15f, 10.15f, -0.15f, 10.15f},
      {"two zero axes, data 2 .. 8", 2, {{2, 2}, {8, 8}}, 1.91f, 8.09f, -8.09f, 8.09f},
      {"one zero axis is not enough", 1, {{2, 2}, {8, 8}}, 1.91f, 8.09f, 1.91f, 8.09f},
      {"two zero axes, data -8 .. -2", 2, {{-8, -8}, {-2, -2}}, -8.09f, -1.91f, -8.09f, 8.09f},
  };
  for (const Case& c : cases) {
    TNavoGraph graph;
    if (c.zeroAxes > 0) graph.YAxis(0)->SetDrawZeroAxis(true);
    if (c.zeroAxes > 1) graph.AddAxis(adVertical)->SetDrawZeroAxis(true);
    if (!c.points.empty()) {
      TNavoGraphSeries* s = graph.AddNewSeries();
      for (auto [x, y] : c.points) s->Add(x, y);
    }
    graph.Initialize();
    EXPECT_NEAR(graph.XAxis(0)->Min(), c.xMin, 1e-5) << c.what;
    EXPECT_NEAR(graph.XAxis(0)->Max(), c.xMax, 1e-5) << c.what;
    EXPECT_NEAR(graph.YAxis(0)->Min(), c.yMin, 1e-5) << c.what;
    EXPECT_NEAR(graph.YAxis(0)->Max(), c.yMax, 1e-5) << c.what;
  }
}

TEST(GraphAxis, EmptyRangeAndStepOfNoSeries) {
  TNavoGraph graph;
  graph.Initialize();
  EXPECT_FLOAT_EQ(graph.XAxis(0)->Step(), 0.1f);  // the tick spacing of a range of 1
  EXPECT_EQ(graph.XAxis(0)->Decimals(), 2);
  // Every point at one place: the range is 0 and the scale 1e-6, not a division by 0.
  LineThrough(graph, {{3, 4}, {3, 4}});
  graph.Initialize();
  EXPECT_FLOAT_EQ(graph.XAxis(0)->Min(), 3);
  EXPECT_FLOAT_EQ(graph.XAxis(0)->Max(), 3);
  EXPECT_FLOAT_EQ(graph.XAxis(0)->Scale(), 1e-6f);
  graph.Redraw();
}

// Far from zero a tick index of double precision no longer moves when 1 is added: a
// single point at 1e9 has a range of 0 and a tiny step, so its ticks lie near 2^53.
TEST(GraphAxis, TicksFarFromZeroEnd) {
  for (float at : {1e9f, 9007199254740994.0f * 1e-7f, -3e10f}) {
    TNavoGraph graph;
    graph.SetBounds(300, 200);
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->Add(at, at);
    s->SetShowPoints(true);
    graph.Redraw();
    EXPECT_LE(Recorder(graph).CountOf(TCanvasCall::LineTo), 5000u);
  }
  TNavoGraph graph;
  TNavoGraphAxis* axis = graph.XAxis(0);
  axis->SetAutoScale(false);
  axis->SetMin(9007199254740994.0f);
  axis->SetMax(9007199254740994.0f);
  axis->SetStep(1);
  graph.Initialize();
  axis->Draw();
}

TEST(GraphAxis, DecimalsForStep) {
  const std::pair<float, int> cases[] = {{0.005f, 4}, {0.0099f, 4}, {0.01f, 3}, {0.099f, 3}, {0.1f, 2},
                                         {0.99f, 2},  {1, 1},       {9.99f, 1}, {10, 0},     {1e6f, 0},
                                         {-1, 4},     {NAN, 0}};
  for (auto [step, decimals] : cases) EXPECT_EQ(TNavoGraphAxis::DecimalsForStep(step), decimals) << step;
}

TEST(GraphAxis, MinAndMaxResetStep) {
  TNavoGraph graph;
  TNavoGraphAxis* axis = graph.XAxis(0);
  axis->SetAutoScale(false);
  axis->SetStep(7);
  EXPECT_EQ(axis->Decimals(), 0);  // not recomputed without AutoScale
  axis->SetMax(1);                 // 0 .. 1
  EXPECT_FLOAT_EQ(axis->Step(), 0.1f);
  EXPECT_EQ(axis->Decimals(), 2);
  axis->SetStep(0.5f);
  axis->SetMin(0);  // unchanged: Step stays
  EXPECT_FLOAT_EQ(axis->Step(), 0.5f);
  axis->SetMin(-1);
  EXPECT_FLOAT_EQ(axis->Step(), 0.1f);
  axis->SetStep(0.005f);
  EXPECT_EQ(axis->Decimals(), 2);  // without AutoScale the decimals stay
  axis->SetAutoScale(true);        // recomputes from the range
  EXPECT_FLOAT_EQ(axis->Step(), 0.1f);
}

TEST(GraphAxis, UpdateFontSizes) {
  TNavoGraph graph;
  TNavoGraphAxis* second = graph.AddAxis(adVertical);
  EXPECT_EQ(graph.XAxis(0)->Font().Size(), 13);  // 950 div 70
  EXPECT_EQ(second->TitleFont().Size(), 15);      // 950 div 60
  EXPECT_EQ(graph.Options().TitleFont().Size(), 19);
  graph.SetBounds(300, 200);
  EXPECT_EQ(graph.XAxis(0)->Font().Size(), 6);
  EXPECT_EQ(second->TitleFont().Size(), 7);
  EXPECT_EQ(graph.Options().TitleFont().Size(), 8);
  EXPECT_EQ(graph.XAxis(0)->TitleFont().Style, fsBold);
  EXPECT_EQ(graph.XAxis(0)->Font().Name, "Arial");
}

// 1300 × 950: tick 18, margin 15; tick labels 17 pixels high (13 points), titles 20
// (15 points), the graph title 25 (19 points); on the recording canvas a character is
// half as wide as the font is high.
TEST(GraphAxis, BandsAndFrame) {
  TNavoGraph graph;
  LineThrough(graph, {{0, 0}, {10, 100}});
  graph.Initialize();
  const TNavoGraphAxis* x = graph.XAxis(0);
  const TNavoGraphAxis* y = graph.YAxis(0);
  EXPECT_EQ(x->TickSize(), 18);
  EXPECT_EQ(x->Margin(), 15);
  EXPECT_EQ(x->Height(), 30 + 18 + 17 + 16);
  // y runs -1.5 .. 101.5 in steps of 10 (no decimals): "-2" and "102", 8 pixels a
  // character.
  EXPECT_FLOAT_EQ(y->Step(), 10);
  EXPECT_EQ(y->Width(), 30 + 18 + 3 * 8 + 16);
  EXPECT_EQ(graph.Frame(), (TRect{5 + 88, 5 + 28, 1295, 945 - 81}));
  EXPECT_EQ(x->Width(), graph.Frame().Right - graph.Frame().Left);
  EXPECT_EQ(y->Height(), graph.Frame().Bottom - graph.Frame().Top);
  EXPECT_FLOAT_EQ(x->Scale(), (1295 - 93 - 2) / 10.3f);
}

TEST(GraphAxis, RectsStackOutward) {
  TNavoGraph graph;
  TNavoGraphAxis* left2 = graph.AddAxis(adVertical);
  TNavoGraphAxis* right1 = graph.AddAxis(adVertical);
  right1->SetPosition(apMax);
  TNavoGraphAxis* right2 = graph.AddAxis(adVertical);
  right2->SetPosition(apMax);
  TNavoGraphAxis* top = graph.AddAxis(adHorizontal);
  top->SetPosition(apMax);
  TNavoGraphAxis* bottom2 = graph.AddAxis(adHorizontal);
  graph.Initialize();
  const TRect f = graph.Frame();
  const TNavoGraphAxis* left1 = graph.YAxis(0);
  const TNavoGraphAxis* bottom1 = graph.XAxis(0);
  EXPECT_EQ(left1->GetRect(), (TRect{f.Left - left1->Width(), f.Top, f.Left, f.Bottom}));
  EXPECT_EQ(left2->GetRect(),
            (TRect{f.Left - left1->Width() - left2->Width(), f.Top, f.Left - left1->Width(), f.Bottom}));
  EXPECT_EQ(right1->GetRect(), (TRect{f.Right, f.Top, f.Right + right1->Width(), f.Bottom}));
  EXPECT_EQ(right2->GetRect(), (TRect{f.Right + right1->Width(), f.Top, f.Right + right1->Width() + right2->Width(),
                                      f.Bottom}));
  EXPECT_EQ(bottom1->GetRect(), (TRect{f.Left, f.Bottom, f.Right, f.Bottom + bottom1->Height()}));
  EXPECT_EQ(bottom2->GetRect(), (TRect{f.Left, f.Bottom + bottom1->Height(), f.Right,
                                       f.Bottom + bottom1->Height() + bottom2->Height()}));
  EXPECT_EQ(top->GetRect(), (TRect{f.Left, f.Top - top->Height(), f.Right, f.Top}));
  // The bands together reach the graph's margin of 5 pixels.
  EXPECT_EQ(left2->GetRect().Left, 5);
  EXPECT_EQ(right2->GetRect().Right, 1295);
  EXPECT_EQ(bottom2->GetRect().Bottom, 945);
  // A hidden axis takes no room.
  left2->SetShow(false);
  graph.Initialize();
  EXPECT_EQ(left2->Width(), 0);
  EXPECT_EQ(graph.YAxis(0)->GetRect().Left, 5);
}

struct AxisDrawing {
  size_t lines = 0, grid = 0, ticks = 0, texts = 0, minor = 0;
};

// The calls of one horizontal axis at the bottom, by kind: the axis line is the one
// LineTo of the axis pen's width across the band, grid lines are dotted, ticks and minor
// ticks are short strokes.
AxisDrawing DrawAxis(TNavoGraph& graph, TNavoGraphAxis* axis) {
  graph.Initialize();
  TRecordingCanvas& canvas = Recorder(graph);
  canvas.ClearRecords();
  axis->Draw();
  AxisDrawing d;
  const int32_t tick = axis->TickSize();
  const int32_t minor = std::lround(0.6 * tick);
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::LineTo)) {
    const TPoint a = r.Points[0], b = r.Points[1];
    if (a.Y == b.Y) {
      ++d.lines;
    } else if (r.Pen.Style == psDot || r.Pen.Width == 2) {
      ++d.grid;
      EXPECT_EQ(a.Y, graph.Frame().Top);
      EXPECT_EQ(b.Y, graph.Frame().Bottom);
      EXPECT_GT(a.X, graph.Frame().Left);
      EXPECT_LT(a.X, graph.Frame().Right);
    } else if (std::abs(b.Y - a.Y) == tick) {
      ++d.ticks;
    } else {
      EXPECT_TRUE(std::abs(b.Y - a.Y) == minor || std::abs(b.Y - a.Y) == minor / 2) << a.Y << " " << b.Y;
      ++d.minor;
    }
  }
  d.texts = canvas.CountOf(TCanvasCall::TextOut);
  return d;
}

TEST(GraphAxis, TicksGridAndMinorTicks) {
  struct Case {
    float min, max, step;
    size_t lines, grid, ticks, texts, minor;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // 0 .. 10 by 1: ticks -1 .. 11, of which 0 .. 10 lie on the frame; grid strictly
      // inside (1 .. 10: 10 is 2 pixels short of the right edge); minor ticks 0 .. 100.
      {0, 10, 1, 1, 10, 11, 11, 101},
      // 249 steps: still drawn, with every eighth figure: figures of three digits at
      // the font of 13 points need more than 5 pixels each.
      {0, 247, 1, 1, 247, 248, 31, 0},
      {0, 248, 1, 1, 0, 0, 0, 0},           // 250: the axis line only
      {-1e30f, 1e30f, 1, 1, 0, 0, 0, 0},    // far beyond Int32
      {nan, 10, 1, 1, 0, 0, 0, 0},
      {0, 10, std::numeric_limits<float>::infinity(), 1, 0, 0, 0, 0},
      {0, 10, 0, 0, 0, 0, 0, 0},  // no step: nothing
  };
  for (const Case& c : cases) {
    TNavoGraph graph;
    TNavoGraphAxis* axis = graph.XAxis(0);
    axis->SetAutoScale(false);
    axis->SetShowTitle(false);
    axis->SetMin(c.min);
    axis->SetMax(c.max);
    axis->SetStep(c.step);
    const AxisDrawing d = DrawAxis(graph, axis);
    EXPECT_EQ(d.lines, c.lines) << c.min << " .. " << c.max << " by " << c.step;
    EXPECT_EQ(d.grid, c.grid) << c.min << " .. " << c.max << " by " << c.step;
    EXPECT_EQ(d.ticks, c.ticks) << c.min << " .. " << c.max << " by " << c.step;
    EXPECT_EQ(d.texts, c.texts) << c.min << " .. " << c.max << " by " << c.step;
    // Minor ticks run to the frame's edges, up to 2 pixels past the last value.
    if (c.max == 247) {
      EXPECT_GE(d.minor, 2471u);
      EXPECT_LE(d.minor, 2480u);
      continue;
    }
    EXPECT_EQ(d.minor, c.minor) << c.min << " .. " << c.max << " by " << c.step;
  }
}

TEST(GraphAxis, TickLabelsAndZeroLine) {
  TNavoGraph graph;
  TNavoGraphAxis* axis = graph.XAxis(0);
  axis->SetAutoScale(false);
  axis->SetShowTitle(false);
  axis->SetDrawZeroAxis(true);
  axis->SetShowGrid(false);
  axis->SetMin(-2);
  axis->SetMax(2);
  axis->SetStep(1);
  axis->SetDecimals(1);
  graph.Initialize();
  TRecordingCanvas& canvas = Recorder(graph);
  canvas.ClearRecords();
  axis->Draw();
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) texts.push_back(r.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"-2.0", "-1.0", "0.0", "1.0", "2.0"}));
  size_t zeroLines = 0;
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::LineTo))
    if (r.Pen.Width == 2 && r.Pen.Color == clGray && r.Pen.Style == psSolid) ++zeroLines;
  EXPECT_EQ(zeroLines, 1u);
}

TEST(GraphAxis, SameXYScale) {
  for (bool keepInMiddle : {false, true}) {
    TNavoGraph graph;
    TNavoGraphSeries* s = LineThrough(graph, {{0, 0}, {10, 10}});
    s->SetSameXYScale(true);
    graph.XAxis(0)->SetKeepInMiddle(keepInMiddle);
    graph.Initialize();
    const TNavoGraphAxis* x = graph.XAxis(0);
    const TNavoGraphAxis* y = graph.YAxis(0);
    const TRect f = graph.Frame();
    // The frame is wider than high: y is the more compressed axis and x follows it.
    const float yScale = (f.Bottom - f.Top - 2) / 10.3f;
    EXPECT_FLOAT_EQ(y->Scale(), yScale);
    EXPECT_FLOAT_EQ(x->Scale(), yScale);
    const double length = (f.Right - f.Left - 2) / yScale;
    EXPECT_NEAR(x->Max() - x->Min(), length, 1e-3);
    if (keepInMiddle) {
      EXPECT_NEAR((x->Min() + x->Max()) / 2, 5.0, 1e-4);
    } else {
      const double ratio = length / 10.3;
      EXPECT_NEAR(x->Min(), -0.15 * ratio, 1e-4);
      EXPECT_NEAR(x->Max(), 10.15 * ratio, 1e-3);
    }
    EXPECT_FLOAT_EQ(y->Min(), -0.15f);
    // Equal data steps span equal pixels.
    const TPoint a = s->ScreenPos({0, 0}), b = s->ScreenPos({10, 10});
    EXPECT_NEAR(b.X - a.X, a.Y - b.Y, 1);
  }
}

TEST(GraphAxis, EntitiesInTitles) {
  TNavoGraph graph;
  graph.XAxis(0)->SetTitle("Heel &deg; a &lt;b&gt; c");
  graph.YAxis(0)->SetTitle("&deg");
  graph.Options().SetTitle("T &lt; decoded &deg;");
  graph.Redraw();
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : Recorder(graph).RecordsOf(TCanvasCall::TextOut)) texts.push_back(r.Text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Heel \u00B0 a <b> c"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "\u00B0"), texts.end());
  // The graph's own title is decoded like the axis titles.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "T < decoded \u00B0"), texts.end());
  // The vertical title is written upward.
  for (const TCanvasRecord& r : Recorder(graph).RecordsOf(TCanvasCall::TextOut)) {
    if (r.Text == "\u00B0") {
      EXPECT_EQ(r.Font.Orientation, 900);
    }
  }
  EXPECT_EQ(graph.Canvas().Font.Orientation, 0);
}

// Entities that are no number leave a title as it is, codes of no character show the
// replacement character, and drawing goes on.
TEST(GraphAxis, BadEntitiesInTitlesStay) {
  const std::pair<std::string, std::string> cases[] = {
      {"&#", "&#"},           {"&#x41", "&#x41"},   {"&#99999999999", "\uFFFD"}, {"&#0", "\uFFFD"},
      {"&#55296;", "\uFFFD"}, {"&#;", "&#;"},       {"&", "&"},
  };
  for (const auto& [title, shown] : cases) {
    TNavoGraph graph;
    graph.XAxis(0)->SetTitle(title);
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetName(title);
    s->SetShowName(true);
    s->Add(0, 0);
    s->Add(1, 1);
    graph.Redraw();
    size_t seen = 0;
    for (const TCanvasRecord& r : Recorder(graph).RecordsOf(TCanvasCall::TextOut)) seen += r.Text == shown;
    EXPECT_EQ(seen, 2u) << title;
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(GraphAxis, LabelsOfTwoAxesDoNotOverprintAtTheCorners) {
  // Both axes label the corner point of the frame (here with the same value). In a small
  // graph the two labels cover one another; the one written first stays, the other is
  // left out, and every other label is written.
  const struct {
    int32_t Width, Height, FontSize;
  } cases[] = {{160, 120, 0}, {120, 300, 10}, {240, 120, 10}, {1300, 950, 0}};
  for (const auto& c : cases) {
    TNavoGraph graph;
    graph.SetBounds(c.Width, c.Height);
    for (TNavoGraphAxis* axis : {graph.XAxis(0), graph.YAxis(0)}) {
      axis->SetAutoScale(false);
      axis->SetMin(1000);
      axis->SetMax(2000);
      axis->SetStep(500);
      axis->SetDecimals(0);
      if (c.FontSize > 0) axis->Font().SetSize(c.FontSize);
    }
    graph.Redraw();
    TRecordingCanvas& canvas = Recorder(graph);
    std::vector<std::pair<std::string, TRect>> labels;
    for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
      if (r.Text.find_first_not_of("0123456789") != std::string::npos) continue;  // titles
      canvas.Font = r.Font;
      const TSize size = canvas.TextExtent(r.Text);
      labels.push_back({r.Text, {r.Points[0].X, r.Points[0].Y, r.Points[0].X + size.cx, r.Points[0].Y + size.cy}});
    }
    const bool small = c.Width < 1000;
    EXPECT_EQ(labels.size(), small ? 5u : 6u) << c.Width;
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(RectanglesOverlap(labels[i].second, labels[j].second))
            << c.Width << "x" << c.Height << ": " << labels[i].first << " and " << labels[j].first;
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The figures' boxes of the recorded text calls made by one axis's Draw, by the recording
// canvas's metric.
std::vector<std::pair<std::string, TRect>> FigureBoxes(TNavoGraph& graph, TNavoGraphAxis* axis) {
  TRecordingCanvas& canvas = Recorder(graph);
  canvas.ClearRecords();
  axis->Draw();
  std::vector<std::pair<std::string, TRect>> boxes;
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
    canvas.Font = r.Font;
    const TSize size = canvas.TextExtent(r.Text);
    boxes.push_back({r.Text, {r.Points[0].X, r.Points[0].Y, r.Points[0].X + size.cx, r.Points[0].Y + size.cy}});
  }
  return boxes;
}

TEST(GraphAxis, FiguresTooCloseForTheirFontAreThinnedOut) {
  // A righting-lever curve in a small picture with figures at a window's font: the
  // automatic step of 0.1 would put figures 9 pixels apart, the fixed step of 2 degrees
  // 15 pixels apart. The automatic step doubles, the fixed one writes every other figure
  // or fewer; either way every figure stands clear of the next and 0 keeps its figure.
  for (const int32_t font : {0, 13, 20}) {
    TNavoGraph graph;
    graph.SetBounds(560, 170);
    graph.SetSmallestTextHeight(font);
    LineThrough(graph, {{0, 0}, {30, 1.9f}, {60, 0.8f}});
    for (TNavoGraphAxis* axis : {graph.XAxis(0), graph.YAxis(0)}) axis->SetShowTitle(false);
    TNavoGraphAxis* angles = graph.XAxis(0);
    angles->SetAutoScale(false);
    angles->SetMin(0);
    angles->SetMax(60);
    angles->SetStep(2);
    graph.Initialize();
    const TNavoGraphAxis* levers = graph.YAxis(0);
    const float fine = AxisTickSpacing(levers->Max() - levers->Min());
    const float ratio = levers->Step() / fine;
    EXPECT_FLOAT_EQ(ratio, std::exp2(std::round(std::log2(ratio)))) << font;  // a power of two
    EXPECT_EQ(levers->Decimals(), TNavoGraphAxis::DecimalsForStep(levers->Step()));
    for (TNavoGraphAxis* axis : {graph.XAxis(0), graph.YAxis(0)}) {
      const auto boxes = FigureBoxes(graph, axis);
      ASSERT_GE(boxes.size(), 3u) << font;
      bool zero = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        zero = zero || std::stod(boxes[i].first) == 0;
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(RectanglesOverlap(boxes[i].second, boxes[j].second))
              << font << ": " << boxes[i].first << " and " << boxes[j].first;
      }
      EXPECT_TRUE(zero) << font;
    }
  }
  // A graph of the default size has room for every figure of its automatic steps.
  TNavoGraph large;
  LineThrough(large, {{0, 0}, {30, 1.9f}, {60, 0.8f}});
  large.Initialize();
  EXPECT_FLOAT_EQ(large.YAxis(0)->Step(), AxisTickSpacing(large.YAxis(0)->Max() - large.YAxis(0)->Min()));
  EXPECT_FLOAT_EQ(large.XAxis(0)->Step(), AxisTickSpacing(large.XAxis(0)->Max() - large.XAxis(0)->Min()));
}

TEST(GraphAxis, SmallestTextHeightRaisesEveryText) {
  TNavoGraph graph;
  graph.SetBounds(300, 200);  // fonts of 6, 7 and 8 points: 8 to 11 pixels
  graph.SetSmallestTextHeight(15);
  EXPECT_EQ(graph.XAxis(0)->Font().Height(), 15);
  EXPECT_EQ(graph.YAxis(0)->TitleFont().Height(), 15);
  EXPECT_EQ(graph.Options().TitleFont().Height(), 15);
  graph.SetBounds(1300, 950);  // larger than the floor: the graph's own sizes
  EXPECT_EQ(graph.XAxis(0)->Font().Size(), 13);
  EXPECT_EQ(graph.Options().TitleFont().Size(), 19);
  graph.SetBounds(300, 200);
  TNavoGraphSeries* curve = LineThrough(graph, {{0, 0}, {10, 5}, {20, 2}});
  curve->SetShowName(true);
  curve->SetName("Curve");
  TNavoGraphSeries* point = graph.AddNewSeries();
  point->SetSeriesType(stPoint);
  point->Add(10, 5, "Top", paAuto);
  point->Add(0, 10);  // room above the labels: those above the frame are left out
  graph.Redraw();
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : Recorder(graph).RecordsOf(TCanvasCall::TextOut)) {
    texts.push_back(r.Text);
    EXPECT_GE(r.Font.Height(), 15) << r.Text;
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Curve"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Top"), texts.end());
}

}  // namespace
}  // namespace navo
