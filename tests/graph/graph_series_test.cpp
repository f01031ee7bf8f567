/*
 * Checks how a graph's series hold their points, turn them into curves and draw them. The tests
 * build their own TNavoGraph, fill series through Add or SeriesThrough, and then either ask a
 * series for values directly or draw the graph and read back the calls its recording canvas kept.
 * A draw has to come before the canvas or ScreenPos is read, since both depend on the layout it
 * makes. The spline tests likewise call Rebuild before they compare Parameters and CurvePoints
 * with Value. Expected sizes in pixels are worked out from the default graph unless a test calls
 * SetBounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "graph/graph.h"
#include "graph_recorder.h"
#include "platform/recording_canvas.h"

namespace navo {
namespace {

// Adds the points in the order given, without texts; an empty list leaves a series with no points.
// The graph keeps the series, so the returned pointer is good only until the series is deleted or
// the graph is cleared.
TNavoGraphSeries* SeriesThrough(TNavoGraph& graph, TNavoSeriesType type,
                                std::initializer_list<std::pair<float, float>> points) {
  TNavoGraphSeries* series = graph.AddNewSeries();
  series->SetSeriesType(type);
  for (auto [x, y] : points) series->Add(x, y);
  return series;
}

TEST(GraphSeries, Defaults) {
  TNavoGraph graph;
  TNavoGraphSeries* first = graph.AddNewSeries();
  TNavoGraphSeries* second = graph.AddNewSeries();
  // Default names count from 1 while SeriesIndex counts from 0, so the second series is "Series 2"
  // at index 1.
  EXPECT_EQ(first->Name(), "Series 1");
  EXPECT_EQ(second->Name(), "Series 2");
  EXPECT_EQ(first->SeriesType(), stSpline);
  EXPECT_EQ(first->PointType(), ptSquare);
  EXPECT_EQ(second->PointType(), ptCircle);
  EXPECT_EQ(first->XAxis(), graph.XAxis(0));
  EXPECT_EQ(first->YAxis(), graph.YAxis(0));
  EXPECT_EQ(first->Width(), 2);  // round(2250 × 0.00075)
  // A dashed pen brings the reported width down from 2 to 1.
  first->SetPenStyle(psDash);
  EXPECT_EQ(first->Width(), 1);
  EXPECT_EQ(second->SeriesIndex(), 1);
  // The later series moves down to fill the gap, so an index kept across a deletion names another
  // series. The pointer first must not be used after this.
  graph.DeleteSeries(first);
  EXPECT_EQ(graph.Count(), 1);
  EXPECT_EQ(second->SeriesIndex(), 0);
  // An index outside the list gives null, whether too high or negative, so callers can test the
  // result.
  EXPECT_EQ(graph.Series(5), nullptr);
  EXPECT_EQ(graph.XAxis(-1), nullptr);
}

TEST(GraphSeries, CapacityGrowsInStepsAndCuts) {
  TNavoGraph graph;
  TNavoGraphSeries* s = graph.AddNewSeries();
  // The 26th point is one more than 25 places can hold, and the capacity then stands at 50.
  for (int i = 0; i < 26; ++i) s->Add(static_cast<float>(i), 0);
  EXPECT_EQ(s->Capacity(), 50);
  // A capacity below the number of points drops the points beyond it: of 26, 10 are left.
  s->SetCapacity(10);
  EXPECT_EQ(s->NumberOfPoints(), 10);
  // A negative capacity counts as 0 and empties the series, which must still be drawable.
  s->SetCapacity(-3);
  EXPECT_EQ(s->Capacity(), 0);
  EXPECT_EQ(s->NumberOfPoints(), 0);
  graph.Redraw();
}

TEST(GraphSeries, AutomaticColours) {
  TNavoGraph graph;
  // Seven colours are handed out in turn, so the eighth series gets the first one, 0x0000FF,
  // again.
  const TColor expected[] = {0x0000FF, 0xC0B400, 0x00C000, 0xEB2300, 0x000000, 0xC000C0, 0x0080FF, 0x0000FF};
  for (int i = 0; i < 8; ++i) graph.AddNewSeries();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(graph.Series(i)->Color(), expected[i]) << i;
  // A series with its own colour does not count.
  graph.Series(0)->SetColor(0x123456);
  EXPECT_EQ(graph.Series(0)->Color(), 0x123456);
  // Automatic colours are not fixed when a series is added: series 1 had 0xC0B400, and becomes the
  // first automatic one once series 0 has a colour of its own.
  EXPECT_EQ(graph.Series(1)->Color(), 0x0000FF);
}

TEST(GraphSeries, LineValue) {
  TNavoGraph graph;
  TNavoGraphSeries* s = SeriesThrough(graph, stLine, {{0, 0}, {1, 2}, {5, 4}});
  // The parameter of a line runs evenly over its segments, not over their lengths. With two
  // segments, 0.5 × 2 = 1 falls on the middle point, though the first segment is only a third of
  // the whole length; 0.75 × 2 = 1.5 falls halfway along the second, at (3, 3).
  EXPECT_EQ(s->Value(0.5f), (T2DCoordinate{1, 2}));
  EXPECT_EQ(s->Value(0.75f), (T2DCoordinate{3, 3}));
  EXPECT_EQ(s->Value(0), (T2DCoordinate{0, 0}));
  EXPECT_EQ(s->Value(1), (T2DCoordinate{5, 4}));
  // Parameters outside 0 .. 1 are held to the nearer end, and NaN gives the first point.
  EXPECT_EQ(s->Value(-3), (T2DCoordinate{0, 0}));
  EXPECT_EQ(s->Value(std::numeric_limits<float>::quiet_NaN()), (T2DCoordinate{0, 0}));
  EXPECT_EQ(s->Value(7), (T2DCoordinate{5, 4}));
  // With one point every parameter gives that point; with none the result is (0, 0).
  TNavoGraphSeries* one = SeriesThrough(graph, stLine, {{2, 3}});
  EXPECT_EQ(one->Value(0.4f), (T2DCoordinate{2, 3}));
  TNavoGraphSeries* none = SeriesThrough(graph, stSpline, {});
  EXPECT_EQ(none->Value(0.4f), (T2DCoordinate{0, 0}));
  // Separate points form no curve, so Value gives (0, 0) even though the series has points.
  TNavoGraphSeries* points = SeriesThrough(graph, stPoint, {{2, 3}, {4, 5}});
  EXPECT_EQ(points->Value(0.5f), (T2DCoordinate{0, 0}));
}

TEST(GraphSeries, SplineThroughItsPoints) {
  TNavoGraph graph;
  TNavoGraphSeries* s = SeriesThrough(graph, stSpline, {{0, 0}, {1, 3}, {2, 1}, {4, 4}});
  // Parameters and CurvePoints are read directly below, without a draw, so they have to be brought
  // up to date first.
  s->Rebuild();
  const std::vector<float>& t = s->Parameters();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t.front(), 0);
  EXPECT_EQ(t.back(), 1);
  // Centripetal parameters: square roots of chord lengths.
  const double c1 = std::sqrt(std::sqrt(10.0)), c2 = std::sqrt(std::sqrt(5.0)), c3 = std::sqrt(std::sqrt(13.0));
  // The chords are √10, √5 and √13 long, their roots about 1.778, 1.495 and 1.899, so t[1] is
  // about 1.778 / 5.172 = 0.344.
  EXPECT_NEAR(t[1], c1 / (c1 + c2 + c3), 1e-6);
  // TotalLength is the sum of these roots, not the length of the curve on the plane.
  EXPECT_NEAR(s->TotalLength(), c1 + c2 + c3, 1e-5);
  // The curve must pass through its points: Value at a point's own parameter gives the point back.
  for (size_t i = 0; i < t.size(); ++i) {
    const T2DCoordinate p = s->Value(t[i]);
    EXPECT_NEAR(p.X, s->CurvePoints()[i].X, 1e-5);
    EXPECT_NEAR(p.Y, s->CurvePoints()[i].Y, 1e-5);
  }
}

// A spline is drawn as one polyline of 250 samples however few points it has, provided there are
// at least two. The cases with repeated points give chords of length zero, and with all points
// equal a total length of zero, where a division by length would yield NaN.
TEST(GraphSeries, SplineDrawing) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> points;
    // Zero means that no polyline may be drawn at all.
    size_t polylinePoints;
  };
  const Case cases[] = {
      {"four points", {{0, 0}, {1, 3}, {2, 1}, {4, 4}}, 250},
      {"two points", {{0, 0}, {10, 5}}, 250},
      {"one point: no line", {{3, 3}}, 0},
      {"repeated point", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}}, 250},
      {"all one point", {{1, 1}, {1, 1}, {1, 1}}, 250},
  };
  for (const Case& c : cases) {
    TNavoGraph graph;
    TNavoGraphSeries* s = graph.AddNewSeries();
    for (auto [x, y] : c.points) s->Add(x, y);
    graph.Redraw();
    const auto lines = Recorder(graph).RecordsOf(TCanvasCall::Polyline);
    ASSERT_EQ(lines.size(), c.polylinePoints ? 1u : 0u) << c.what;
    if (!c.polylinePoints) continue;
    EXPECT_EQ(lines[0].Points.size(), c.polylinePoints) << c.what;
    // Starting from 0 is enough because no case has a negative X.
    float highest = 0;
    for (auto [x, y] : c.points) highest = std::max(highest, x);
    for (int i = 0; i < 250; ++i) {
      // Dividing by 249 puts the first of the 250 samples at 0 and the last at 1, so both ends are
      // tested.
      const T2DCoordinate p = s->Value(i / 249.0f);
      ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << c.what;
      // The spline may swing past the outermost points a little, but by no more than 0.1.
      ASSERT_GE(p.X, -0.1f) << c.what;
      ASSERT_LE(p.X, highest + 0.1f) << c.what;
    }
  }
  // Two points make a straight line: every sample on the segment.
  TNavoGraph graph;
  TNavoGraphSeries* s = SeriesThrough(graph, stSpline, {{0, 0}, {10, 5}});
  for (int i = 0; i < 250; ++i) {
    const T2DCoordinate p = s->Value(i / 249.0f);
    EXPECT_NEAR(p.Y, p.X / 2, 1e-5);
    // Equal steps of the parameter are also equal steps along the segment: sample 83 is a third of
    // the way, at X = 3.33.
    EXPECT_NEAR(p.X, 10 * (i / 249.0), 1e-4);
  }
}

// A curve whose points run one way in X never turns back between them, however its
// values jump; a smooth one keeps its spline, and a contour free to run both ways in X
// keeps turning back.
TEST(GraphSeries, SplinesOfPointsRunningOneWayNeverTurnBack) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> points;
  };
  // The cases cover both directions, sudden jumps in Y, and two points with the same X, where the
  // curve rises from 2 to 50 straight up.
  const Case cases[] = {
      {"a step", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 100}, {6, 100}, {7, 100}, {8, 100}, {9, 100}}},
      {"a jump and a fall", {{5, 1}, {6, 1.2f}, {7, 1.3f}, {7.5f, 40}, {8, 41}, {9, 42}, {10, 3}, {11, 3.1f}}},
      {"a step run backwards", {{9, 100}, {8, 100}, {7, 100}, {6, 100}, {5, 100}, {4, 0}, {3, 0}, {2, 0}}},
      {"a repeated speed", {{0, 0}, {1, 1}, {2, 2}, {2, 50}, {3, 51}, {4, 52}}},
  };
  for (const Case& c : cases) {
    TNavoGraph graph;
    graph.SetBounds(800, 600);
    TNavoGraphSeries* s = graph.AddNewSeries();
    for (auto [x, y] : c.points) s->Add(x, y);
    graph.Redraw();
    const auto lines = Recorder(graph).RecordsOf(TCanvasCall::Polyline);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    const std::vector<TPoint>& drawn = lines[0].Points;
    // The first and last points tell the direction, as each case runs one way throughout.
    const bool backwards = c.points.front().first > c.points.back().first;
    // Compared in the pixels actually drawn. Equal neighbours are allowed, since close samples
    // round to the same column and a vertical rise stays in one.
    for (size_t i = 1; i < drawn.size(); ++i) {
      if (backwards) {
        ASSERT_LE(drawn[i].X, drawn[i - 1].X) << c.what << " at " << i;
      } else {
        ASSERT_GE(drawn[i].X, drawn[i - 1].X) << c.what << " at " << i;
      }
    }
    // Still through every point.
    s->Rebuild();
    // Keeping the curve from turning back must not pull it off its points. Y has the wider
    // tolerance because its values reach 100.
    for (size_t i = 0; i < s->Parameters().size(); ++i) {
      const T2DCoordinate p = s->Value(s->Parameters()[i]);
      EXPECT_NEAR(p.X, s->CurvePoints()[i].X, 1e-4) << c.what << " " << i;
      EXPECT_NEAR(p.Y, s->CurvePoints()[i].Y, 1e-3) << c.what << " " << i;
    }
  }
  // A smooth rising curve stays a spline: between its points it bends off the chords.
  TNavoGraph graph;
  TNavoGraphSeries* smooth = SeriesThrough(graph, stSpline, {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
  smooth->Rebuild();
  const std::vector<float> t = smooth->Parameters();
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    const T2DCoordinate p = smooth->Value((t[i] + t[i + 1]) / 2);
    const T2DCoordinate a = smooth->CurvePoints()[i], b = smooth->CurvePoints()[i + 1];
    // The chord's height at the curve's own X, as the middle parameter need not lie at the middle
    // X. Between (1, 1) and (2, 4) the chord is at 2.5 where X is 1.5.
    const double chord = a.Y + (p.X - a.X) * (b.Y - a.Y) / (b.X - a.X);
    EXPECT_GT(std::fabs(p.Y - chord), 1e-3) << i;
  }
  // A closed contour still turns back in X, as a contour does.
  TNavoGraphSeries* contour =
      SeriesThrough(graph, stSpline, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}});
  float lowest = 0;
  // The four chords are equal, so the point at X = -1 has parameter 0.5, between samples 124 and
  // 125. The samples only come close to it, hence the limit of -0.99.
  for (int i = 0; i < 250; ++i) lowest = std::min(lowest, contour->Value(i / 249.0f).X);
  EXPECT_LT(lowest, -0.99f);
}

// The series are added in mixed order, with polygons after curves, so that the recorded order
// shows the sorting done by the drawing and not the order of adding.
TEST(GraphSeries, PolygonsFirstAndEverythingClipped) {
  TNavoGraph graph;
  SeriesThrough(graph, stLine, {{0, 0}, {1, 1}});
  TNavoGraphSeries* polygon = SeriesThrough(graph, stPolygon, {{0, 0}, {1, 0}, {1, 1}});
  SeriesThrough(graph, stSpline, {{0, 1}, {1, 0}});
  // This one leaves no Polygon call on the canvas, which is why the expected order holds a single
  // Polygon for two polygon series.
  TNavoGraphSeries* translucent = SeriesThrough(graph, stPolygon, {{0, 0}, {0, 1}, {1, 1}});
  translucent->SetPolygonAlpha(100);
  SeriesThrough(graph, stPoint, {{0.5f, 0.5f}})->SetPointType(ptSquare);
  graph.Redraw();
  const auto& records = Recorder(graph).Records;
  std::vector<TCanvasCall> order;
  bool clipped = false;
  // Replays the calls while tracking whether a clip is in force, so each shape is judged by the
  // clip at the moment it was drawn.
  for (const TCanvasRecord& r : records) {
    if (r.Call == TCanvasCall::SetClipRect) {
      clipped = true;
      EXPECT_EQ(r.Points, (std::vector<TPoint>{{graph.Frame().Left, graph.Frame().Top},
                                               {graph.Frame().Right, graph.Frame().Bottom}}));
    }
    if (r.Call == TCanvasCall::ResetClipRect) clipped = false;
    if (r.Call == TCanvasCall::Polyline || r.Call == TCanvasCall::Polygon || r.Call == TCanvasCall::Rectangle) {
      if (r.Call == TCanvasCall::Rectangle && !clipped) continue;  // the frame
      EXPECT_TRUE(clipped) << CanvasCallName(r.Call);
      order.push_back(r.Call);
    }
  }
  // The opaque polygon, then the line and the spline, then the point symbol (square).
  EXPECT_EQ(order, (std::vector<TCanvasCall>{TCanvasCall::Polygon, TCanvasCall::Polyline, TCanvasCall::Polyline,
                                             TCanvasCall::Rectangle}));
  const auto polygons = Recorder(graph).RecordsOf(TCanvasCall::Polygon);
  EXPECT_EQ(polygons[0].Brush.Color(), polygon->Color());
  EXPECT_EQ(polygons[0].Pen.Color, polygon->Color());
  // The clip is lifted as the very last call, so it does not linger on the canvas after the draw.
  EXPECT_EQ(records.back().Call, TCanvasCall::ResetClipRect);
}

TEST(GraphSeries, NamesSpreadAlongCurves) {
  TNavoGraph graph;
  TNavoGraphSeries* a = SeriesThrough(graph, stLine, {{0, 0}, {10, 10}});
  SeriesThrough(graph, stPoint, {{1, 1}, {2, 2}});
  TNavoGraphSeries* b = SeriesThrough(graph, stSpline, {{0, 10}, {10, 0}});
  SeriesThrough(graph, stLine, {{5, 5}});  // one point: not counted
  TNavoGraphSeries* polygon = SeriesThrough(graph, stPolygon, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  a->SetShowName(true);
  b->SetShowName(true);
  b->SetName("GZ &deg;");
  polygon->SetShowName(true);
  std::vector<TNavoTextDawDataRecord> labels;
  // Copies the labels out of the text optimizer during the draw, in the order in which the series
  // handed them over.
  graph.OnRedraw = [&](TNavoGraph& sender) {
    for (int32_t i = 0; i < sender.TextOptimizer()->Count(); ++i) labels.push_back(sender.TextOptimizer()->Label(i));
  };
  graph.Redraw();
  // The polygon was added last but its label comes first. The point series and the line with one
  // point take no share, so two curves remain and sit at 1/3 and 2/3.
  ASSERT_EQ(labels.size(), 3u);
  // Drawn polygons first; then the two curves at 1/3 and 2/3 of their lengths.
  const TPoint p0 = polygon->ScreenPos({2, 0}), p1 = polygon->ScreenPos({2, 2});
  // The polygon's label points at the middle of its edge from (2, 0) to (2, 2), in whole pixels.
  EXPECT_EQ(labels[0].LeaderPt, (TPoint{(p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2}));
  EXPECT_EQ(labels[1].LeaderPt, a->ScreenPos(a->Value(1.0f / 3)));
  EXPECT_EQ(labels[2].LeaderPt, b->ScreenPos(b->Value(2.0f / 3)));
  // HTML entities in a name are turned into characters before the label is stored.
  EXPECT_EQ(labels[2].Text, "GZ \u00B0");
  EXPECT_EQ(labels[1].FontColor, a->Color());
  EXPECT_EQ(labels[1].FontHeight, 19);  // round(2250 × 0.0085)
  // The text starts centred over the leader's point, with its lower edge on it.
  EXPECT_EQ(labels[1].AttachPoint, (TPoint{labels[1].LeaderPt.X - labels[1].TextWidth / 2,
                                           labels[1].LeaderPt.Y - labels[1].TextHeight}));
  EXPECT_TRUE(labels[1].DrawLeader);
}

// Two points at the same place with the same text must give two symbols but one label.
TEST(GraphSeries, PointSymbolsAndLabels) {
  struct Case {
    TNavoPointType type;
    TCanvasCall call;
    // Canvas calls for one symbol: a cross takes two lines, the other shapes one call each.
    size_t count;
  };
  const Case cases[] = {{ptSquare, TCanvasCall::Rectangle, 1},  {ptCircle, TCanvasCall::Ellipse, 1},
                        {ptTriangle, TCanvasCall::Polygon, 1},  {ptDownTriangle, TCanvasCall::Polygon, 1},
                        {ptCross, TCanvasCall::LineTo, 2},      {ptDiagCross, TCanvasCall::LineTo, 2},
                        {ptDiamond, TCanvasCall::Polygon, 1}};
  for (const Case& c : cases) {
    TNavoGraph graph;
    // With optimizing off the labels stay where they are first put, so their position can be
    // checked exactly.
    graph.SetOptimizeText(false);
    TNavoGraphSeries* s = graph.AddNewSeries();
    s->SetSeriesType(stPoint);
    s->SetPointType(c.type);
    s->Add(1, 1, "P1", paAuto);
    s->Add(1, 1, "P1", paAuto);  // coincident, same text: one label
    graph.Redraw();
    TRecordingCanvas& canvas = Recorder(graph);
    const TPoint p = s->ScreenPos({1, 1});
    // The symbols come after the frame, inside the clip: take the calls after SetClipRect.
    size_t start = 0;
    for (size_t i = 0; i < canvas.Records.size(); ++i)
      if (canvas.Records[i].Call == TCanvasCall::SetClipRect) start = i;
    size_t count = 0;
    for (size_t i = start; i < canvas.Records.size(); ++i) {
      const TCanvasRecord& r = canvas.Records[i];
      if (r.Call != c.call || r.Pen.Color == 0x005A5A) continue;  // not the label's leader
      if (r.Call == TCanvasCall::Ellipse && r.Brush.Color() == clWhite) continue;  // the leader's dot
      ++count;
      for (const TPoint& q : r.Points) {
        EXPECT_LE(std::abs(q.X - p.X), 5);  // a = round(2250 × 0.00225) = 5
        EXPECT_LE(std::abs(q.Y - p.Y), 5);
      }
    }
    // Twice the calls of one symbol, because both coincident points are drawn.
    EXPECT_EQ(count, 2 * c.count) << static_cast<int>(c.type);
    size_t labels = 0;
    for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut))
      if (r.Text == "P1") {
        ++labels;
        EXPECT_EQ(r.Font.Color, 0x005A5A);
        EXPECT_EQ(r.Font.Height(), 14);  // round(2250 × 0.00625)
        EXPECT_EQ(r.Points[0], (TPoint{p.X, p.Y - 17}));  // round(1.2 × 14) above, not moved
      }
    EXPECT_EQ(labels, 1u);
  }
}

// Runs each series type with zero, one and two good points followed by three bad ones, which are
// non-finite in X only, in Y only and in both. With no good point at all the axis must still get a
// finite range.
TEST(GraphSeries, BadPointsAndSizesDrawSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (TNavoSeriesType type : {stPoint, stLine, stSpline, stPolygon}) {
    for (int n = 0; n <= 2; ++n) {
      TNavoGraph graph;
      TNavoGraphSeries* s = graph.AddNewSeries();
      s->SetSeriesType(type);
      s->SetShowPoints(true);
      s->SetShowName(true);
      // The translucent fill is drawn in a different way from the opaque one, so polygons take
      // that path here.
      s->SetPolygonAlpha(type == stPolygon ? 128 : 255);
      for (int i = 0; i < n; ++i) s->Add(static_cast<float>(i), static_cast<float>(i * i), "p", paAuto);
      s->Add(nan, 1);
      s->Add(1, inf);
      s->Add(-inf, nan);
      graph.Redraw();
      // Non-finite points are left out of the ranges.
      EXPECT_TRUE(std::isfinite(graph.XAxis(0)->Min()) && std::isfinite(graph.XAxis(0)->Max()));
      // Only the n finite points reach the curve, whatever the series type.
      EXPECT_EQ(s->CurvePoints().size(), static_cast<size_t>(n));
    }
  }
}

TEST(GraphSeries, ExtremeGraphs) {
  // No pixels at all, and more pixels than a graph may take: layout, no picture.
  for (auto [w, h] : {std::pair{0, 0}, {-5, 10}, {100000, 100000}, {20000, 10}, {2147483647, 2147483647}}) {
    // The sizes cover zero, a negative side, and products too large for 32 bits. 20000 × 10 is
    // only 200,000 pixels, fewer than many graphs that are drawn, so the number of pixels alone
    // does not decide.
    TNavoGraph graph;
    graph.SetBounds(w, h);
    SeriesThrough(graph, stSpline, {{0, 0}, {1, 1}, {2, 0}})->SetShowName(true);
    TNavoGraphSeries* p = SeriesThrough(graph, stPolygon, {{0, 0}, {1, 1}, {2, 0}});
    p->SetPolygonAlpha(100);
    const TBitmap picture = graph.DrawToBitmap();
    EXPECT_TRUE(picture.Empty()) << w << " x " << h;
    EXPECT_TRUE(graph.BufferImage().Empty());
  }
  // Data near 1e12 spanning 1: a float cannot tell the points apart.
  TNavoGraph graph;
  // Near 1e12 neighbouring floats are 65536 apart, so adding 1 or 0.5 changes nothing and both
  // points are equal. The range of the data is then zero wide, and the scale must still come out
  // finite.
  TNavoGraphSeries* s = SeriesThrough(graph, stSpline, {{1e12f, 1e12f}, {1e12f + 1, 1e12f + 0.5f}});
  s->SetShowPoints(true);
  graph.SetBounds(200, 100);
  const TBitmap picture = graph.DrawToBitmap();
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_TRUE(std::isfinite(graph.XAxis(0)->Scale()));
}

TEST(GraphSeries, AMillionPoints) {
  TNavoGraph graph;
  graph.SetBounds(400, 300);
  TNavoGraphSeries* spline = graph.AddNewSeries();
  TNavoGraphSeries* line = graph.AddNewSeries();
  line->SetSeriesType(stLine);
  for (int i = 0; i < 1000000; ++i) {
    const float x = i * 1e-3f;
    spline->Add(x, std::sin(x));
    line->Add(x, std::cos(x));
  }
  // Exactly a million: the capacity grows by fixed steps, where doubling from 25 would have
  // overshot.
  EXPECT_EQ(spline->Capacity(), 1000000);
  graph.Redraw();
  // The spline was added first, so its polyline is the first one; its 250 samples do not grow with
  // the number of points.
  EXPECT_EQ(Recorder(graph).RecordsOf(TCanvasCall::Polyline)[0].Points.size(), 250u);
}

TEST(GraphSeries, DynamicUpdateRedrawsOnEveryPoint) {
  TNavoGraph graph;
  graph.SetBounds(200, 100);
  graph.SetDynamicUpdate(true);
  int redraws = 0;
  graph.OnRedraw = [&](TNavoGraph&) { ++redraws; };
  TNavoGraphSeries* s = graph.AddNewSeries();
  s->Add(0, 0);
  s->Add(1, 1);
  // One redraw for each Add; adding the empty series caused none.
  EXPECT_EQ(redraws, 2);
  // Clear also switches dynamic updating off and removes the series, so s must not be used after
  // it.
  graph.Clear();
  EXPECT_FALSE(graph.DynamicUpdate());
  EXPECT_EQ(graph.Count(), 0);
}

}  // namespace
}  // namespace navo
