// The test hull in a ship viewport on a Qt panel, with synthetic mouse and key events
// sent to the panel as the window system would.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "geometry/coordinates.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "ship/view/ship_viewport.h"
#include "support/test_hull.h"

namespace navo::test {

constexpr int32_t kPanelWidth = 800, kPanelHeight = 600;

// Each test gets its own ship, seen in profile through a viewport and a panel built on that
// viewport's view. The mouse helpers all end in Send, and QApplication::sendEvent returns only
// once the event has been handled, so a test can check the model straight after a call.
class ShipInteraction : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildTestHull(ship);
    viewport = std::make_unique<TNavoShipViewport>(ship);
    panel = std::make_unique<TQtPanel>(viewport->View());
    panel->resize(kPanelWidth, kPanelHeight);
    Show(fvProfile);
    // Cleared last, so that a FileChanged() seen later comes from the test's own actions and not
    // from building the hull.
    ship.SetFileChanged(false);
  }
  // The panel was built on the viewport's view, so it goes first, while that view still exists.
  void TearDown() override {
    panel.reset();
    viewport.reset();
  }
  void Show(TNavoViewType View) {
    viewport->View().SetViewType(View);
    viewport->View().ZoomExtents();
    viewport->View().PanelPaint();
  }
  // The pixel holds for the current view type and zoom only; take it again after a call to Show.
  TPoint PixelOf(const T3DCoordinate& P) { return viewport->View().Project(P); }
  TPoint PixelOf(int32_t I, int32_t R) { return PixelOf(TestHullPoint(ship, I, R)->Coordinate()); }

  // Button is the one that caused the event and Held the state after it, as Qt reports them: a
  // press includes its button in Held, a release no longer does, and a move has no causing button.
  void Send(QEvent::Type Type, TPoint At, Qt::MouseButton Button, Qt::MouseButtons Held,
            Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    const QPointF local(At.X, At.Y);
    QMouseEvent event(Type, local, panel->mapToGlobal(local), Button, Held, Modifiers);
    QApplication::sendEvent(panel.get(), &event);
  }
  void Press(TPoint At, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, At, Button, Button, Modifiers);
  }
  void Move(TPoint At, Qt::MouseButtons Held = Qt::LeftButton, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    Send(QEvent::MouseMove, At, Qt::NoButton, Held, Modifiers);
  }
  void Release(TPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    Send(QEvent::MouseButtonRelease, At, Button, Qt::NoButton);
  }
  // The modifiers go with the press only; the release is sent without them.
  void Click(TPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    Press(At, Qt::LeftButton, Modifiers);
    Release(At);
  }
  void KeyRelease(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyRelease, Key, Modifiers);
    QApplication::sendEvent(panel.get(), &event);
  }
  void KeyPress(int Key, Qt::KeyboardModifiers Modifiers) {
    QKeyEvent event(QEvent::KeyPress, Key, Modifiers);
    QApplication::sendEvent(panel.get(), &event);
  }
  int32_t SelectedPoints() {
    return static_cast<int32_t>(ship.Surface().SelectionList(TNavoSubdivisionSurface::kSelPoints).size());
  }
  bool ModelIsFinite() {
    for (const auto& p : ship.Surface().ControlPoints())
      if (!IsFinite(p->Coordinate())) return false;
    return true;
  }

  // Declared first, so it is in place before the ship is constructed and is destroyed after it.
  ScopedHeadlessUi ui;
  TNavoShip ship;
  std::unique_ptr<TNavoShipViewport> viewport;
  std::unique_ptr<TQtPanel> panel;
};

}  // namespace navo::test
