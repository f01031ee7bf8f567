// The suite's group box: a frame whose caption sits on a shaded, slanted header.
#pragma once

#include <QGroupBox>

#include <string>

#include "controls/custom_control_rules.h"

namespace navo {

class TNavoGroupbox : public QGroupBox {
  Q_OBJECT

 public:
  explicit TNavoGroupbox(QWidget* parent = nullptr);

  std::string Caption() const { return title().toStdString(); }
  void SetCaption(const std::string& value) { setTitle(QString::fromStdString(value)); }
  TColor BackgroundColor() const { return FBackgroundcolor; }
  void SetBackgroundColor(TColor value);
  const TNavoFontSpec& CaptionFont() const { return FCaptionFont; }
  void SetCaptionFont(const TNavoFontSpec& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor FBackgroundcolor;
  TNavoFontSpec FCaptionFont;
};

}  // namespace navo
