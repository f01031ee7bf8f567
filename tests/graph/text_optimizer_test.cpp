#include "graph/text_optimizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "support/recorded_texts.h"

namespace navo {
namespace {

// Text on the recording canvas: a font 10 pixels high makes characters 5 wide.
struct Fixture {
  TRecordingCanvas canvas{400, 300};
  TNavoTextOptimizer placer{canvas};
  Fixture() { canvas.Font.SetHeight(10); }
  TPoint Corner(int32_t i) const {
    const TNavoTextDawDataRecord& l = placer.Label(i);
    return {l.AttachPoint.X + l.Translation.X, l.AttachPoint.Y + l.Translation.Y};
  }
};

TEST(TextOptimizer, AddingDropsOutsidePointsAndRepeats) {
  Fixture f;
  f.placer.AddText(401, 10, "out");
  f.placer.AddText(10, -1, "out");
  f.placer.AddText(400, 300, "edge");  // the clip rectangle's edges count as inside
  f.placer.AddText(0, 0, "a");
  f.placer.AddText(0, 0, "a");
  f.placer.AddText(0, 2, "a");
  f.placer.AddText(0, 0, "b");
  ASSERT_EQ(f.placer.Count(), 4);
  EXPECT_EQ(f.placer.Label(0).Text, "edge");
  EXPECT_EQ(f.placer.Label(1).TextWidth, 5);
  EXPECT_EQ(f.placer.Label(1).TextHeight, 10);
  EXPECT_EQ(f.placer.Capacity(), 25);
  f.canvas.SetClipRect({50, 50, 60, 60});
  f.placer.AddText(10, 10, "clipped");
  EXPECT_EQ(f.placer.Count(), 4);
}

TEST(TextOptimizer, CapacityReportedInStepsOfTwentyFive) {
  Fixture f;
  for (int i = 0; i < 26; ++i) f.placer.AddText(i, 0, "x");
  EXPECT_EQ(f.placer.Capacity(), 50);
  f.placer.SetCapacity(10);
  EXPECT_EQ(f.placer.Count(), 10);
  f.placer.AddText(3, 0, "x");  // still held
  f.placer.AddText(20, 0, "x");  // dropped with the cut
  EXPECT_EQ(f.placer.Count(), 11);
  f.placer.SetCapacity(-5);
  EXPECT_EQ(f.placer.Capacity(), 0);
  EXPECT_EQ(f.placer.Count(), 0);
}

TEST(TextOptimizer, PlacementCases) {
  struct Case {
    const char* what;
    TRect dest;
    std::vector<std::pair<TPoint, std::string>> labels;
    bool optimize;
    std::vector<TPoint> corners;
  };
  const Case cases[] = {
      {"second of two moves down", {0, 0, 400, 300}, {{{100, 50}, "abcd"}, {{100, 50}, "efgh"}}, true,
       {{100, 50}, {100, 60}}},
      {"odd positions snap down to even offsets", {1, 1, 400, 300}, {{{100, 51}, "ab"}}, true, {{99, 51}}},
      {"near the bottom, falls back upward", {0, 0, 400, 300}, {{{100, 290}, "abcd"}, {{100, 290}, "efgh"}}, true,
       {{100, 290}, {100, 278}}},
      {"over the right edge, moved left", {0, 0, 400, 300}, {{{390, 10}, "abcd"}}, true, {{380, 10}}},
      // Snapped only: with the search, a label wider than the grid finds no room.
      {"wider than the destination, at its left edge", {10, 0, 30, 300}, {{{20, 10}, "abcdefgh"}}, false,
       {{10, 10}}},
      {"left of the destination, clamped to it", {100, 0, 400, 300}, {{{50, 10}, "ab"}, {{50, 10}, "cd"}}, true,
       {{100, 10}, {100, 20}}},
      {"snapping only: overlaps stay", {1, 1, 400, 300}, {{{100, 51}, "ab"}, {{100, 51}, "cd"}}, false,
       {{99, 51}, {99, 51}}},
      // Side by side in one row a label keeps a gap from the one before it: the second,
      // wanting to start where the first ends, goes to the next row rather than touch it.
      {"a label never touches its neighbour", {0, 0, 400, 300}, {{{100, 50}, "Hold"}, {{120, 50}, "Displ"}}, true,
       {{100, 50}, {120, 60}}},
      {"a gap's width apart, both stay", {0, 0, 400, 300}, {{{100, 50}, "Hold"}, {{126, 50}, "Displ"}}, true,
       {{100, 50}, {126, 50}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const auto& [p, text] : c.labels) f.placer.AddText(p.X, p.Y, text);
    f.placer.SetOptimizeText(c.optimize);
    f.placer.Optimize(c.dest);
    for (size_t i = 0; i < c.corners.size(); ++i) {
      EXPECT_EQ(f.Corner(static_cast<int32_t>(i)), c.corners[i]) << c.what << ", label " << i;
      EXPECT_TRUE(f.placer.Label(static_cast<int32_t>(i)).Placed) << c.what;
    }
  }
}

TEST(TextOptimizer, LabelsKeepOffTheLinesGivenAsObstacles) {
  Fixture f;
  // A label 20 x 10 at (100, 60) on a rising line through its place, a level line below.
  f.placer.AddText(100, 60, "abcd");
  const std::vector<TPoint> rising{{0, 120}, {200, 20}}, level{{0, 80}, {400, 80}};
  f.placer.AddObstacle(rising);
  f.placer.AddObstacle(level);
  f.placer.AddObstacle(std::vector<TPoint>{{5, 5}});  // a single point is no line
  f.placer.Optimize({0, 0, 400, 300});
  const TPoint corner = f.Corner(0);
  // The first free rows below the preferred one: the rising line takes y 60 to 71 there,
  // the level one 80 and 81.
  EXPECT_EQ(corner, (TPoint{100, 82}));
  // No pixel of either line runs through the text's box.
  for (const auto& line : {rising, level})
    for (int32_t x = corner.X; x < corner.X + 20; ++x) {
      const int32_t y = line[0].Y + (line[1].Y - line[0].Y) * (x - line[0].X) / (line[1].X - line[0].X);
      EXPECT_FALSE(y >= corner.Y && y < corner.Y + 10) << x;
    }
  // Cleared with the labels.
  f.placer.Clear();
  f.placer.AddText(100, 60, "abcd");
  f.placer.Optimize({0, 0, 400, 300});
  EXPECT_EQ(f.Corner(0), (TPoint{100, 60}));
}

// A legend's box over a label's place: the label goes below the whole box, not into it.
TEST(TextOptimizer, LabelsKeepOutOfBoxesGivenAsObstacles) {
  Fixture f;
  f.placer.AddText(100, 60, "abcd");
  f.placer.AddObstacle(TRect{90, 55, 150, 95});
  f.placer.AddObstacle(TRect{0, 0, 0, 10});  // no width: no box
  f.placer.AddObstacle(TRect{-50, -50, -1, -1});  // above and left of the destination
  f.placer.Optimize({0, 0, 400, 300});
  EXPECT_EQ(f.Corner(0), (TPoint{100, 96}));
  f.placer.AddText(0, 0, "ab");
  f.placer.Optimize({0, 0, 400, 300});
  EXPECT_EQ(f.Corner(1), (TPoint{0, 0}));
}

// A curve rising the whole height at the right edge takes every row under a label that
// wants to end there: the label moves left beside the curve, whole and clear of it.
TEST(TextOptimizer, ALineTakingEveryRowMovesTheLabelSideways) {
  Fixture f;
  const std::vector<TPoint> steep{{390, 300}, {390, 0}};
  f.placer.AddObstacle(steep);
  f.placer.AddText(380, 100, "Resistance");  // 50 wide: would run to 430
  f.placer.Optimize({0, 0, 400, 300});
  ASSERT_TRUE(f.placer.Label(0).Placed);
  const TPoint at = f.Corner(0);
  EXPECT_GE(at.X, 0);
  EXPECT_LE(at.X + 50, 390);
  EXPECT_GE(at.X + 50, 370);  // the nearest free columns, not the far side
  EXPECT_EQ(at.Y, 100);
}

TEST(TextOptimizer, FullDestinationLeavesLabelUnplaced) {
  Fixture f;
  for (int i = 0; i < 3; ++i) f.placer.AddText(0, i, "abcd");  // each fills the 20 × 10 destination
  f.placer.Optimize({0, 0, 20, 10});
  EXPECT_TRUE(f.placer.Label(0).Placed);
  EXPECT_FALSE(f.placer.Label(1).Placed);
  EXPECT_EQ(f.placer.Label(1).Translation, (TPoint{0, 0}));
  // A label wider than the destination's grid finds no room either.
  Fixture w;
  w.placer.AddText(20, 10, "abcdefgh");
  w.placer.Optimize({10, 0, 30, 300});
  EXPECT_FALSE(w.placer.Label(0).Placed);
  // An inverted destination has no room at all.
  Fixture g;
  g.placer.AddText(5, 5, "a");
  g.placer.Optimize({100, 100, 0, 0});
  EXPECT_FALSE(g.placer.Label(0).Placed);
  // A huge one is cut to the canvas.
  Fixture h;
  h.placer.AddText(5, 5, "a");
  h.placer.Optimize({-2000000000, -2000000000, 2000000000, 2000000000});
  EXPECT_TRUE(h.placer.Label(0).Placed);
}

TEST(TextOptimizer, LeaderMarginsAndDotRadius) {
  struct Case {
    TRect dest;
    TPoint margin;
  };
  const Case cases[] = {{{0, 0, 400, 300}, {3, 3}}, {{0, 0, 600, 1000}, {2, 4}}, {{0, 0, 1000, 800}, {4, 3}}};
  for (const Case& c : cases) {
    TRecordingCanvas canvas(1000, 1000);
    TNavoTextOptimizer placer(canvas);
    placer.AddText(100, 100, {50, 150}, true, "lbl");
    placer.Optimize(c.dest);
    EXPECT_EQ(placer.LeaderMargin(), c.margin);
    canvas.ClearRecords();
    placer.Draw();
    const auto dots = canvas.RecordsOf(TCanvasCall::Ellipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].Points, (std::vector<TPoint>{{48, 148}, {52, 152}}));  // radius 2
  }
}

TEST(TextOptimizer, DrawingSetsTheLabelsFontAndLeader) {
  TRecordingCanvas canvas(400, 300);
  TNavoTextOptimizer placer(canvas);
  canvas.Font.Name = "Arial";
  canvas.Font.SetHeight(10);
  canvas.Font.Color = 0x0000FF;
  canvas.Brush.SetStyle(bsClear);
  placer.AddText(100, 100, {200, 150}, true, "abcd");  // point right of the text
  canvas.Font.Name = "Courier New";
  canvas.Font.Style = fsBold;
  canvas.Font.SetHeight(12);
  canvas.Font.Color = 0x00FF00;
  canvas.Brush.SetColor(0x123456);
  placer.AddText(100, 200, {10, 150}, true, "xy");  // point left of it
  placer.Optimize({0, 0, 400, 300});
  canvas.ClearRecords();
  canvas.Font.Orientation = 450;  // not the labels': left alone
  placer.Draw();

  const auto texts = canvas.RecordsOf(TCanvasCall::TextOut);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Font.Name, "Arial");
  EXPECT_EQ(texts[0].Font.Height(), 10);
  EXPECT_EQ(texts[0].Font.Color, 0x0000FF);
  EXPECT_EQ(texts[0].Font.Style, 0);
  EXPECT_EQ(texts[0].Brush.Style(), bsClear);
  EXPECT_EQ(texts[1].Font.Name, "Courier New");
  EXPECT_EQ(texts[1].Font.Height(), 12);
  EXPECT_EQ(texts[1].Font.Style, fsBold);
  EXPECT_EQ(texts[1].Brush.Style(), bsSolid);
  EXPECT_EQ(texts[1].Brush.Color(), 0x123456);
  EXPECT_EQ(texts[0].Font.Orientation, 450);

  // Placed up and to the right of the point by the margin (3, 3): corner (103, 97) snaps
  // to (102, 96); the leader runs along the bottom edge, then to the point.
  EXPECT_EQ(texts[0].Points[0], (TPoint{102, 96}));
  const auto moves = canvas.RecordsOf(TCanvasCall::MoveTo);
  const auto lines = canvas.RecordsOf(TCanvasCall::LineTo);
  ASSERT_EQ(moves.size(), 2u);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(moves[0].Points[0], (TPoint{102, 106}));
  EXPECT_EQ(lines[0].Points[1], (TPoint{122, 106}));
  EXPECT_EQ(lines[1].Points[1], (TPoint{200, 150}));
  EXPECT_EQ(lines[1].Pen.Color, 0x0000FF);
  EXPECT_EQ(lines[1].Pen.Width, 1);
  EXPECT_EQ(lines[1].Pen.Style, psSolid);
  // The second text (12 wide per character) leaves from its right end toward the left.
  EXPECT_EQ(texts[1].Points[0], (TPoint{102, 196}));
  EXPECT_EQ(moves[1].Points[0], (TPoint{114, 208}));
  EXPECT_EQ(lines[2].Points[1], (TPoint{102, 208}));
  EXPECT_EQ(lines[3].Points[1], (TPoint{10, 150}));
  const auto dots = canvas.RecordsOf(TCanvasCall::Ellipse);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].Brush.Color(), clWhite);
  EXPECT_EQ(dots[0].Brush.Style(), bsSolid);
  EXPECT_EQ(dots[0].Pen.Color, 0x0000FF);
  EXPECT_EQ(dots[1].Points, (std::vector<TPoint>{{8, 148}, {12, 152}}));
}

// Labels with leaders whose leaders ran through another label, or through their own text:
// drawn, no line of any leader passes over a pixel of any text's box, judged on what the
// canvas recorded.
TEST(TextOptimizer, NoLeaderRunsThroughALabel) {
  struct TLabel {
    TPoint Point;
    std::string Text;
    bool Centred;  // over the point, as a curve's name; else up and to its right
  };
  struct Case {
    const char* what;
    TRect dest;
    std::vector<TLabel> labels;
  };
  const Case cases[] = {
      // Near the bottom the second label finds room only above the first, and its leader
      // runs down through it to a point under it.
      {"a label pushed above its neighbour", {0, 0, 400, 290}, {{{100, 288}, "Static=1.0", false}, {{104, 288}, "Gust=1.5", false}}},
      // The second label below the first: the first's leader runs along its top.
      {"two labels at one point", {0, 0, 400, 300}, {{{100, 100}, "abcd", false}, {{100, 100}, "efgh", false}}},
      // The second name moves down over its own point: its leader ran up through it.
      {"a name pushed over its own point", {0, 0, 400, 300}, {{{200, 100}, "Steady", true}, {{200, 100}, "Gusty", true}}},
      // A third label whose place lies where the second's leader runs.
      {"a label on another's leader",
       {0, 0, 400, 300},
       {{{100, 150}, "first", false}, {{100, 150}, "second", false}, {{96, 150}, "third", false}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.canvas.Brush.SetStyle(bsClear);
    for (const TLabel& l : c.labels) {
      const TSize size = f.canvas.TextExtent(l.Text);
      if (l.Centred)
        f.placer.AddText(l.Point.X - size.cx / 2, l.Point.Y - size.cy, l.Point, true, l.Text);
      else
        f.placer.AddText(l.Point.X, l.Point.Y - 12, l.Point, true, l.Text);
    }
    f.placer.Optimize(c.dest);
    f.canvas.ClearRecords();
    f.placer.Draw();
    ASSERT_EQ(f.canvas.CountOf(TCanvasCall::TextOut), c.labels.size()) << c.what;
    EXPECT_EQ(test::LinesThroughTexts(f.canvas), std::vector<std::string>{}) << c.what;
    for (int32_t i = 0; i < f.placer.Count(); ++i) {
      EXPECT_TRUE(f.placer.Label(i).Placed) << c.what;
      const TRect box = test::RecordedTextBox(f.canvas.RecordsOf(TCanvasCall::TextOut)[static_cast<size_t>(i)]);
      EXPECT_TRUE(box.Left >= c.dest.Left && box.Top >= c.dest.Top && box.Right <= c.dest.Right &&
                  box.Bottom <= c.dest.Bottom)
          << c.what << ", label " << i;
    }
  }
}

// Random label sets checked by comparing every pair of rectangles, not by the grid.
TEST(TextOptimizer, RandomSetsNeverOverlapAndStayInside) {
  std::mt19937 random(141);
  auto between = [&](int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(random); };
  for (int set = 0; set < 500; ++set) {
    TRecordingCanvas canvas(between(1, 300), between(1, 300));
    const TRect clip = canvas.ClipRect();
    TNavoTextOptimizer placer(canvas);
    const TRect dest = between(0, 3) == 0 ? clip
                                          : TRect{between(-20, clip.Right), between(-20, clip.Bottom),
                                                  between(-20, clip.Right + 20), between(-20, clip.Bottom + 20)};
    const int32_t n = between(1, 400);
    std::vector<TPoint> used;
    for (int32_t i = 0; i < n; ++i) {
      canvas.Font.SetHeight(between(1, 24));
      TPoint p;
      switch (between(0, 5)) {
        case 0: p = {clip.Left, between(clip.Top, clip.Bottom)}; break;
        case 1: p = {clip.Right, between(clip.Top, clip.Bottom)}; break;
        case 2: p = {between(clip.Left, clip.Right), between(0, 1) ? clip.Top : clip.Bottom}; break;
        case 3:
          if (!used.empty()) {
            p = used[between(0, static_cast<int32_t>(used.size()) - 1)];
            break;
          }
          [[fallthrough]];
        default: p = {between(clip.Left - 5, clip.Right + 5), between(clip.Top - 5, clip.Bottom + 5)};
      }
      used.push_back(p);
      placer.AddText(p.X, p.Y, {between(0, clip.Right), between(0, clip.Bottom)}, between(0, 1) == 1,
                     std::string(between(0, 30), 'w'));
    }
    placer.Optimize(dest);
    struct Box {
      int64_t l, t, r, b;
    };
    std::vector<Box> boxes;
    const int64_t destWidth = int64_t{dest.Right} - dest.Left, destHeight = int64_t{dest.Bottom} - dest.Top;
    for (int32_t i = 0; i < placer.Count(); ++i) {
      const TNavoTextDawDataRecord& l = placer.Label(i);
      if (!l.Placed) {
        ASSERT_EQ(l.Translation, (TPoint{0, 0})) << "set " << set;
        continue;
      }
      const Box b{int64_t{l.AttachPoint.X} + l.Translation.X, int64_t{l.AttachPoint.Y} + l.Translation.Y,
                  int64_t{l.AttachPoint.X} + l.Translation.X + l.TextWidth,
                  int64_t{l.AttachPoint.Y} + l.Translation.Y + l.TextHeight};
      if (l.TextWidth <= destWidth) {
        ASSERT_TRUE(b.l >= dest.Left && b.r <= dest.Right) << "set " << set << " label " << i;
      } else {
        ASSERT_EQ(b.l, dest.Left) << "set " << set << " label " << i;
      }
      if (l.TextHeight <= destHeight) {
        ASSERT_TRUE(b.t >= dest.Top && b.b <= dest.Bottom) << "set " << set << " label " << i;
      } else {
        ASSERT_EQ(b.t, dest.Top) << "set " << set << " label " << i;
      }
      if (b.r > b.l && b.b > b.t) boxes.push_back(b);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        ASSERT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b) << "set " << set << ": " << i << " and " << j;
      }
  }
}

// Labels with leaders among lines and boxes drawn under them, on a few fixed drawings:
// where each one ends up, as placed when the search was last changed on purpose. Any move
// here moves labels in graphs and report pictures.
TEST(TextOptimizer, PlacementsWithLeadersAndObstacles) {
  struct TLabel {
    TPoint At;
    TPoint Point;  // the leader's, when it has one
    bool Leader;
    std::string Text;
  };
  struct Case {
    const char* what;
    TRect dest;
    std::vector<std::vector<TPoint>> lines;
    std::vector<TRect> boxes;
    std::vector<TLabel> labels;
    std::vector<TPoint> corners;  // (-1, -1) for a label left without a place
  };
  const Case cases[] = {
      {"labels with leaders round one point",
       {0, 0, 400, 300},
       {},
       {},
       {{{100, 100}, {100, 112}, true, "first"},
        {{100, 100}, {100, 112}, true, "second"},
        {{96, 104}, {96, 116}, true, "third"},
        {{104, 96}, {104, 108}, true, "fourth"},
        {{100, 100}, {100, 112}, true, "fifth"}},
       {{102, 96}, {102, 84}, {108, 108}, {106, 120}, {102, 72}}},
      {"a text moved off an earlier leader's point",
       {0, 0, 400, 300},
       {},
       {},
       {{{140, 60}, {150, 72}, true, "abcd"}, {{146, 68}, {}, false, "efghij"}, {{150, 72}, {}, false, "k"}},
       {{142, 56}, {154, 68}, {150, 78}}},
      {"among a curve and a legend",
       {0, 0, 300, 200},
       {{{0, 180}, {100, 120}, {200, 60}, {300, 20}}, {{0, 150}, {300, 150}}},
       {{200, 100, 290, 190}},
       {{{90, 115}, {90, 127}, true, "GZ=0.35"},
        {{100, 110}, {100, 122}, true, "Max GZ"},
        {{195, 50}, {195, 62}, true, "Vanishing"},
        {{205, 105}, {205, 117}, true, "inside the legend"},
        {{10, 140}, {}, false, "Heeling arm"},
        {{120, 140}, {120, 152}, true, "Equilibrium"}},
       {{104, 120}, {92, 98}, {198, 64}, {208, 190}, {10, 176}, {122, 136}}},
      {"more labels than the room holds",
       {0, 0, 60, 40},
       {},
       {},
       {{{10, 10}, {10, 22}, true, "aaaa"},
        {{12, 12}, {12, 24}, true, "bbbbbb"},
        {{30, 20}, {30, 32}, true, "ccc"},
        {{5, 30}, {5, 38}, true, "dddddddd"},
        {{40, 5}, {40, 17}, true, "ee"},
        {{0, 0}, {}, false, "ffffffffffff"}},
       {{12, 6}, {16, 20}, {32, 30}, {-1, -1}, {42, 2}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const auto& line : c.lines) f.placer.AddObstacle(line);
    for (const TRect& box : c.boxes) f.placer.AddObstacle(box);
    for (const TLabel& l : c.labels) f.placer.AddText(l.At.X, l.At.Y, l.Point, l.Leader, l.Text);
    f.placer.Optimize(c.dest);
    ASSERT_EQ(f.placer.Count(), static_cast<int32_t>(c.corners.size())) << c.what;
    for (size_t i = 0; i < c.corners.size(); ++i) {
      const int32_t k = static_cast<int32_t>(i);
      const TPoint at = f.placer.Label(k).Placed ? f.Corner(k) : TPoint{-1, -1};
      EXPECT_EQ(at, c.corners[i]) << c.what << ", label " << i;
    }
  }
}

TEST(TextOptimizer, TwentyThousandLabels) {
  TRecordingCanvas canvas(1300, 950);
  canvas.Font.SetHeight(10);
  TNavoTextOptimizer placer(canvas);
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i)
    placer.AddText(static_cast<int32_t>(random() % 1300), static_cast<int32_t>(random() % 950), {0, 0}, true,
                   "label " + std::to_string(i % 500));
  placer.Optimize({20, 5, 1295, 930});
  int32_t placed = 0;
  for (int32_t i = 0; i < placer.Count(); ++i) placed += placer.Label(i).Placed;
  EXPECT_GT(placed, 1000);
  EXPECT_LT(placed, placer.Count());
  placer.Draw();
}

}  // namespace
}  // namespace navo
