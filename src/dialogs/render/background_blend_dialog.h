// Sets how strongly a view's background picture shows against the view's colour: a
// track bar of the opacity, shown in the view at once. OK reports the change to the
// view's owner when the opacity changed; Cancel puts it back.
#pragma once

#include <QLabel>
#include <QSlider>

#include "controls/standard_dialog.h"

namespace navo {

class TNavoViewport;

class TNavoBackgroundBlendDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoBackgroundBlendDialog(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;  // "Visibility of image"
  QSlider* TrackBar1 = nullptr;  // 0 .. 255
  QLabel* Label2 = nullptr;  // the percentage

  // Shows the opacity of Viewport's background picture; true for OK.
  bool Execute(TNavoViewport& Viewport);

 private:
  void TrackBarChanged(int Position);

  TNavoViewport* FViewport = nullptr;
};

}  // namespace navo
