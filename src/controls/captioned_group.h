// What the suite's group box and radio group share: a frame whose caption is painted in
// a font of its own on a header in a colour of its own.
#pragma once

#include <QGroupBox>

#include <string>

#include "controls/custom_control_rules.h"

class QFont;

namespace navo {

class TNavoCaptionedGroup : public QGroupBox {
  Q_OBJECT

 public:
  std::string Caption() const { return title().toStdString(); }
  void SetCaption(const std::string& value) { setTitle(QString::fromStdString(value)); }
  TColor BackgroundColor() const { return FBackgroundcolor; }
  void SetBackgroundColor(TColor value);
  const TNavoFontSpec& CaptionFont() const { return FCaptionFont; }
  void SetCaptionFont(const TNavoFontSpec& value);

 protected:
  TNavoCaptionedGroup(TColor background, const TNavoFontSpec& captionFont, QWidget* parent);

  // The font the caption is painted in; the caption font is capped first, and stays so.
  QFont PaintedCaptionFont();

  TColor FBackgroundcolor;
  TNavoFontSpec FCaptionFont;
};

}  // namespace navo
