#include "controls/group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/control_types.h"

namespace navo {

TNavoGroupbox::TNavoGroupbox(QWidget* parent)
    : TNavoCaptionedGroup(RGBColor(150, 150, 150), {"Arial", 8, true, clBlack}, parent) {}

void TNavoGroupbox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor face = palette().color(backgroundRole());
  painter.fillRect(rect(), face);
  // Etched edge: a shadow line with a highlight line just inside and below it.
  painter.setPen(ToQColor(clBtnShadow));
  painter.drawRect(0, 0, width() - 2, height() - 2);
  painter.setPen(ToQColor(clBtnHighlight));
  painter.drawRect(1, 1, width() - 2, height() - 2);

  const QFont font = PaintedCaptionFont();
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(title());
  const int h = metrics.height();
  for (const THeaderLine& line : GroupHeaderLines(w, h, FBackgroundcolor)) {
    painter.setPen(QPen(ToQColor(line.Color), 1, Qt::SolidLine));
    // The platform's line stops one pixel short of its end point.
    if (line.X2 > line.X1) painter.drawLine(line.X1, line.Y, line.X2 - 1, line.Y);
  }
  painter.setFont(font);
  painter.setPen(ToQColor(FCaptionFont.Color));
  painter.drawText(5, 4 + metrics.ascent(), title());
}

}  // namespace navo
