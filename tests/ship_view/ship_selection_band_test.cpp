// The model's answer to a Ctrl+left selection band on the Qt panel: what lies inside
// joins the selection, a band dragged leftwards also takes what it only crosses, nothing
// is deselected, and the body plan tests each item where it is drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "ship_panel_fixture.h"

namespace navo {
namespace {

class ShipSelectionBand : public test::ShipInteraction {
 protected:
  // A Ctrl+left drag from From to To.
  void Band(TPoint From, TPoint To) {
    Press(From, Qt::LeftButton, Qt::ControlModifier);
    Move(TPoint{(From.X + To.X) / 2, (From.Y + To.Y) / 2}, Qt::LeftButton, Qt::ControlModifier);
    Move(To, Qt::LeftButton, Qt::ControlModifier);
    Release(To);
  }
  // The rectangle round the pixels of Points, widened by Margin.
  void BandRound(std::initializer_list<TPoint> Points, int32_t Margin, bool Leftwards) {
    int32_t left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const TPoint& p : Points) {
      left = std::min(left, p.X - Margin);
      right = std::max(right, p.X + Margin);
      top = std::min(top, p.Y - Margin);
      bottom = std::max(bottom, p.Y + Margin);
    }
    if (Leftwards)
      Band(TPoint{right, top}, TPoint{left, bottom});
    else
      Band(TPoint{left, top}, TPoint{right, bottom});
  }
  int32_t Points() { return ship.Surface().NumberOfSelectedControlPoints(); }
  int32_t Edges() { return ship.Surface().NumberOfSelectedControlEdges(); }
  void ClearSelection() {
    for (const auto& p : ship.Surface().ControlPoints()) p->SetSelected(false);
    for (const auto& e : ship.Surface().ControlEdges()) e->SetSelected(false);
  }
};

TEST_F(ShipSelectionBand, InsideJoinsTheSelectionAndALeftwardBandTakesWhatItCrosses) {
  ship.Display().SetShowControlNet(true);
  // Station 4 from keel to sheer: five points and the four edges between them.
  struct TRow {
    const char* Name;
    bool Leftwards;
    int32_t Points, Edges;
  };
  for (const TRow& row : {TRow{"rightwards: whole items", false, 5, 4},
                          TRow{"leftwards: also the ten edges to stations 3 and 5", true, 5, 14}}) {
    SCOPED_TRACE(row.Name);
    ClearSelection();
    BandRound({PixelOf(4, 0), PixelOf(4, 4)}, 8, row.Leftwards);
    EXPECT_EQ(Points(), row.Points);
    EXPECT_EQ(Edges(), row.Edges);
    EXPECT_EQ(viewport->View().SelectState(), fsNone);
  }
  // A second band adds to the selection and deselects nothing.
  BandRound({PixelOf(6, 2)}, 4, false);
  EXPECT_EQ(Points(), 6);
  EXPECT_TRUE(test::TestHullPoint(ship, 4, 0)->Selected());
  EXPECT_TRUE(test::TestHullPoint(ship, 6, 2)->Selected());
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
  // Without the control net shown a band takes no points or edges.
  ClearSelection();
  ship.Display().SetShowControlNet(false);
  BandRound({PixelOf(4, 0), PixelOf(4, 4)}, 8, true);
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(Edges(), 0);
}

TEST_F(ShipSelectionBand, MarkersInsideWhenShownAndCurvesNever) {
  ship.Display().SetShowControlNet(false);
  TNavoMarker* marker = ship.NewMarker();
  marker->Curve().Add(MakePoint(10, 0, 6));
  marker->Curve().Add(MakePoint(30, 0, 6));
  const TPoint a = PixelOf(MakePoint(10, 0, 6)), b = PixelOf(MakePoint(30, 0, 6));
  ship.Display().SetShowMarkers(false);
  BandRound({a, b}, 6, false);
  EXPECT_FALSE(marker->Selected());
  ship.Display().SetShowMarkers(true);
  // Half of the marker: only a leftward band takes it.
  const TPoint middle = PixelOf(MakePoint(20, 0, 6));
  BandRound({a, middle}, 6, false);
  EXPECT_FALSE(marker->Selected());
  BandRound({a, middle}, 6, true);
  EXPECT_TRUE(marker->Selected());
}

TEST_F(ShipSelectionBand, BodyPlanTakesThePointWhereItIsDrawn) {
  Show(fvBodyplan);
  ship.Display().SetShowControlNet(true);
  // Station 2 lies aft of the main frame and is drawn mirrored, on the left.
  const T3DCoordinate aft = test::TestHullPoint(ship, 2, 3)->Coordinate();
  BandRound({PixelOf(aft)}, 2, false);
  EXPECT_FALSE(test::TestHullPoint(ship, 2, 3)->Selected()) << "the undrawn side";
  BandRound({PixelOf(MakePoint(aft.X, -aft.Y, aft.Z))}, 2, false);
  EXPECT_TRUE(test::TestHullPoint(ship, 2, 3)->Selected());
  // Station 6 lies forward and is drawn as it is.
  const T3DCoordinate fore = test::TestHullPoint(ship, 6, 3)->Coordinate();
  BandRound({PixelOf(fore)}, 2, false);
  EXPECT_TRUE(test::TestHullPoint(ship, 6, 3)->Selected());
}

}  // namespace
}  // namespace navo
