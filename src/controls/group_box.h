// The suite's group box: a frame whose caption sits on a shaded, slanted header.
#pragma once

#include "controls/captioned_group.h"

namespace navo {

class TNavoGroupbox : public TNavoCaptionedGroup {
  Q_OBJECT

 public:
  explicit TNavoGroupbox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace navo
