// A Qt scroll bar behind the platform's scroll bar: the bar stays the window's, this
// only passes positions, range and visibility on and reports the user's moves.
#pragma once

#include <QPointer>
#include <QScrollBar>

#include "platform/scroll_bar.h"

namespace navo {

class TQtScrollBar : public TScrollBar {
 public:
  // Bar may be destroyed first: the adapter then does nothing.
  explicit TQtScrollBar(QScrollBar* Bar);
  ~TQtScrollBar() override;
  TQtScrollBar(const TQtScrollBar&) = delete;
  TQtScrollBar& operator=(const TQtScrollBar&) = delete;

  int32_t Position() const override;
  void SetPosition(int32_t Value) override;
  void SetRange(int32_t Min, int32_t Max) override;
  void SetVisible(bool Value) override;

 private:
  QPointer<QScrollBar> FBar;
  QMetaObject::Connection FConnection;
  bool FSetting = false;
};

}  // namespace navo
