// The scroll bars beside the view as camera angle and elevation: they follow the camera,
// turn it when the user moves them, show only in perspective, and outlive the view.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>

#include "platform/qt/qt_scroll_bar.h"
#include "ship_panel_fixture.h"

namespace navo {
namespace {

class ViewportScrollbars : public test::ShipInteraction {
 protected:
  void SetUp() override {
    test::ShipInteraction::SetUp();
    horizontal = std::make_unique<QScrollBar>(Qt::Horizontal);
    vertical = std::make_unique<QScrollBar>(Qt::Vertical);
    horAdapter = std::make_unique<TQtScrollBar>(horizontal.get());
    vertAdapter = std::make_unique<TQtScrollBar>(vertical.get());
    viewport->View().SetHorScrollbar(horAdapter.get());
    viewport->View().SetVertScrollbar(vertAdapter.get());
  }
  void TearDown() override {
    if (viewport) {
      viewport->View().SetHorScrollbar(nullptr);
      viewport->View().SetVertScrollbar(nullptr);
    }
    test::ShipInteraction::TearDown();
  }
  std::unique_ptr<QScrollBar> horizontal, vertical;
  std::unique_ptr<TQtScrollBar> horAdapter, vertAdapter;
};

TEST_F(ViewportScrollbars, ShowOnlyInPerspectiveAtTheStandardCamera) {
  EXPECT_EQ(horizontal->minimum(), -180);
  EXPECT_EQ(horizontal->maximum(), 180);
  EXPECT_EQ(vertical->minimum(), -180);
  EXPECT_EQ(vertical->maximum(), 180);
  struct TRow {
    TNavoViewType View;
    int Angle, Elevation;
    bool Shown;
  };
  for (const TRow& row : {TRow{fvPerspective, 20, 20, true}, TRow{fvBodyplan, 0, 0, false},
                          TRow{fvPlan, 90, 90, false}, TRow{fvProfile, 90, 0, false}}) {
    SCOPED_TRACE(row.View);
    Show(row.View);
    EXPECT_EQ(horizontal->value(), row.Angle);
    EXPECT_EQ(vertical->value(), row.Elevation);
    EXPECT_EQ(!horizontal->isHidden(), row.Shown);
    EXPECT_EQ(!vertical->isHidden(), row.Shown);
  }
}

TEST_F(ViewportScrollbars, UserMovesTurnTheCameraAndTheCameraMovesTheBars) {
  Show(fvPerspective);
  horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_FLOAT_EQ(viewport->View().Angle(), 21.0f);
  vertical->setValue(-45);  // as a drag of the thumb
  EXPECT_FLOAT_EQ(viewport->View().Elevation(), -45.0f);
  // A camera angle between whole degrees shows rounded and does not move the camera back.
  viewport->View().SetAngle(33.4f);
  EXPECT_EQ(horizontal->value(), 33);
  EXPECT_FLOAT_EQ(viewport->View().Angle(), 33.4f);
  // The middle-button turn moves the bars with the camera: 400 pixels from 100 wraps to -160.
  viewport->View().SetAngle(100.0f);
  Press(TPoint{100, 100}, Qt::MiddleButton);
  Move(TPoint{500, 100}, Qt::MiddleButton);
  Release(TPoint{500, 100}, Qt::MiddleButton);
  EXPECT_FLOAT_EQ(viewport->View().Angle(), -160.0f);
  EXPECT_EQ(horizontal->value(), -160);
}

TEST_F(ViewportScrollbars, UnboundOrDestroyedBarsAreLeftAlone) {
  Show(fvPerspective);
  // A bar replaced by another no longer turns the view.
  QScrollBar other(Qt::Horizontal);
  TQtScrollBar otherAdapter(&other);
  viewport->View().SetHorScrollbar(&otherAdapter);
  horizontal->setValue(70);
  EXPECT_FLOAT_EQ(viewport->View().Angle(), 20.0f);
  other.setValue(70);
  EXPECT_FLOAT_EQ(viewport->View().Angle(), 70.0f);
  viewport->View().SetHorScrollbar(horAdapter.get());
  // A bar the window destroyed first leaves an adapter that does nothing.
  vertical.reset();
  viewport->View().SetElevation(10.0f);
  EXPECT_EQ(vertAdapter->Position(), 0);
  // A view destroyed while its bars live unbinds them.
  panel.reset();
  viewport.reset();
  horizontal->setValue(5);
  EXPECT_FALSE(horAdapter->OnChange);
}

}  // namespace
}  // namespace navo
