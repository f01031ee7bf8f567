/*
 * Passes a QScrollBar's value changes on to OnChange, except those made through SetPosition and
 * SetRange, which raise FSetting while they run. Once the bar is destroyed, FBar reads as null and
 * Position answers 0.
 */
#include "platform/qt/qt_scroll_bar.h"

#include "platform/qt/event_guard.h"

namespace navo {

TQtScrollBar::TQtScrollBar(QScrollBar* Bar) : FBar(Bar) {
  if (!FBar) return;
  FConnection = QObject::connect(FBar, &QScrollBar::valueChanged, [this](int) {
    if (FSetting || !OnChange) return;
    RunGuarded([this] { OnChange(); });
  });
}

// The connected lambda captures this, so it must be cut off before the adapter goes.
TQtScrollBar::~TQtScrollBar() { QObject::disconnect(FConnection); }

int32_t TQtScrollBar::Position() const { return FBar ? FBar->value() : 0; }

void TQtScrollBar::SetPosition(int32_t Value) {
  if (!FBar) return;
  FSetting = true;
  FBar->setValue(Value);
  FSetting = false;
}

void TQtScrollBar::SetRange(int32_t Min, int32_t Max) {
  if (!FBar) return;
  // A new range can move the value: 80 becomes 50 under a maximum of 50.
  FSetting = true;
  FBar->setRange(Min, Max);
  FSetting = false;
}

void TQtScrollBar::SetVisible(bool Value) {
  if (FBar) FBar->setVisible(Value);
}

}  // namespace navo
