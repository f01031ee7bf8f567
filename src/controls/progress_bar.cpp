/*
 * Paints a progress bar and keeps the clock of the run it shows. Setting the position clamps it,
 * adds the time since the last counted change and repaints at once. Painting then draws the bar
 * when the position is above the minimum, else a message once one has been shown, else an empty
 * panel. The split point and both labels are computed from the same position and limits, so
 * picture and figures agree.
 */
#include "controls/progress_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "controls/progress_text.h"

namespace navo {

namespace {

uint32_t SystemTickCount() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days. Unsigned subtraction
  // still gives the right interval: from 4294967290 to 10 is 16 ms.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The label drawn twice: white over the done part, black over the rest.
void DrawSplitText(QPainter& painter, const QRect& done, const QRect& rest, int x, int y, const QString& text) {
  const QFontMetrics metrics(painter.font());
  // Text drawn at a point sits on its baseline, while y is the top of the line, hence the added
  // ascent.
  const QPoint baseline(x, y + metrics.ascent());
  // Saving and restoring keeps this clip and pen from affecting whatever is drawn next, such as
  // the second label.
  painter.save();
  painter.setClipRect(done);
  painter.setPen(Qt::white);
  painter.drawText(baseline, text);
  painter.setClipRect(rest);
  painter.setPen(Qt::black);
  painter.drawText(baseline, text);
  painter.restore();
}

}  // namespace

void GradientRect(QPainter& painter, const QRect& rect, TColor topColor, TColor bottomColor) {
  if (rect.isEmpty()) return;
  const TColor top = ColorToRGB(topColor);
  const TColor bottom = ColorToRGB(bottomColor);
  const int height = rect.height();
  // Row by row, the top row in the top colour, as the system's two-vertex fill shades.
  for (int i = 0; i < height; ++i) {
    painter.fillRect(QRect(rect.left(), rect.top() + i, rect.width(), 1), ToQColor(GradientColor(top, bottom, i, height)));
  }
}

TNavoProgressBar::TNavoProgressBar(QWidget* parent) : QFrame(parent), TickCount(SystemTickCount) {
  // Qt no longer clears the background before a paint, so each of the three drawing methods must
  // first fill the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont larger = font();
  // A font sized in points reports a pixel size of -1. One sized in pixels grows by a point at 96
  // dpi: 16 px is 12 pt, and 13 pt gives 17 px.
  if (larger.pixelSize() > 0) {
    const long points = std::lrint(larger.pixelSize() * 72.0 / 96.0) + 1;
    larger.setPixelSize(static_cast<int>(std::lrint(points * 96.0 / 72.0)));
  } else {
    larger.setPointSizeF(larger.pointSizeF() + 1);
  }
  larger.setBold(true);
  setFont(larger);
}

void TNavoProgressBar::SetMax(uint32_t value) {
  FMax = value;
  // Lowering the maximum pulls the position down without touching the clock: 80 becomes 50 under a
  // maximum of 50.
  if (FPosition > FMax) FPosition = FMax;
  if (FPosition > FMin) update();
}

void TNavoProgressBar::SetPosition(uint32_t value) {
  value = std::clamp(value, FMin, std::max(FMin, FMax));
  // Repeating a position leaves FPrevious alone, so the waiting time is counted at the next
  // change. A repeated 0 goes through, so that it restarts the clock.
  if (value == FPosition && value != 0) return;
  FPosition = value;
  const uint32_t now = TickCount ? TickCount() : 0;
  if (FPosition > 0) {
    // The time between positions 0 and 1 is not counted.
    if (FPosition > 1) FElapsed += now - FPrevious;
    FPrevious = now;
  } else {
    FElapsed = 0;
    FPrevious = now;
  }
  // Painting happens before the call returns, so the bar moves even while a long job keeps the
  // event loop from running.
  repaint();
}

void TNavoProgressBar::SetProgressColor(TColor value) {
  if (value == FProgressColor) return;
  FProgressColor = value;
  update();
}

void TNavoProgressBar::SetColor(TColor value) {
  FColor = value;
  update();
}

void TNavoProgressBar::ShowMessage(const std::string& MessageText) {
  // During a run the text is dropped, not kept for later. Once accepted, a message stays: it shows
  // again when the position returns to 0.
  if (FPosition != 0) return;
  FMessageTxt = MessageText;
  FMessageShown = true;
  repaint();
}

std::string TNavoProgressBar::Label() const {
  if (FPosition <= FMin) return std::string();
  return ProgressLabel(FProgressMessage, ProgressFraction(FPosition, FMin, FMax));
}

std::string TNavoProgressBar::TimeLabel() const {
  if (FPosition <= FMin) return std::string();
  return ProgressTimeLabel(FElapsed, ProgressFraction(FPosition, FMin, FMax));
}

void TNavoProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  if (FPosition > FMin) {
    DrawBar(painter);
  } else if (FMessageShown) {
    DrawMessage(painter);
  } else {
    DrawPanel(painter);
  }
}

void TNavoProgressBar::DrawBar(QPainter& painter) {
  const QRect client = rect();
  const QRect r = client.adjusted(1, 1, -1, -1);
  const int32_t left = r.left();
  const int32_t right = r.left() + r.width();  // just outside, as the platform counts
  // In a widget 202 wide, left is 1 and right 201. Position 25 of 0 to 100 gives x = 51, so done
  // covers 1 to 50 and rest 51 to 200 with no gap or overlap.
  const int32_t x = ProgressSplitX(left, right, FPosition, FMin, FMax);
  const QRect done(left, r.top(), x - left, r.height());
  const QRect rest(x, r.top(), right - x, r.height());
  painter.fillRect(client, ToQColor(FColor));
  painter.fillRect(rest, Qt::white);
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
  painter.drawRect(rest.adjusted(0, 0, -1, -1));
  const TColor top = ColorToRGB(FProgressColor);
  // Multiplying before dividing matters in integers, where 8 / 10 alone would be 0. The default
  // 12, 42, 76 darkens to 9, 33, 60.
  const TColor bottom = RGBColor(RedOf(top) * 8 / 10, GreenOf(top) * 8 / 10, BlueOf(top) * 8 / 10);
  GradientRect(painter, done, top, bottom);
  painter.setBrush(Qt::NoBrush);
  // Drawn after the gradient, which would otherwise cover the frame on the done side.
  painter.drawRect(r.adjusted(0, 0, -1, -1));

  const QFontMetrics metrics(painter.font());
  const QString label = QString::fromStdString(Label());
  const int textHeight = metrics.height();
  const int y = (r.top() + r.top() + r.height() - textHeight) / 2;
  const int labelX = (left + right - metrics.horizontalAdvance(label)) / 2;
  DrawSplitText(painter, done, rest, labelX, y, label);
  const QString time = QString::fromStdString(TimeLabel());
  if (time.isEmpty()) return;
  DrawSplitText(painter, done, rest, right - metrics.horizontalAdvance(time) - 10, y, time);
}

void TNavoProgressBar::DrawMessage(QPainter& painter) {
  const QRect r = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(rect(), ToQColor(FColor));
  painter.setPen(Qt::black);
  painter.setBrush(FMessageTxt.empty() ? QBrush(ToQColor(FColor)) : QBrush(Qt::white));
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  if (FMessageTxt.empty()) return;
  QString text = QString::fromStdString(FMessageTxt);
  text.remove(QLatin1Char('\r'));
  // Broken only at its own line breaks, from the top left.
  painter.drawText(r.adjusted(10, 1, -10, -1), Qt::AlignLeft | Qt::AlignTop, text);
}

void TNavoProgressBar::DrawPanel(QPainter& painter) {
  const QRect r = rect();
  painter.fillRect(r, ToQColor(FColor));
  // A raised one-pixel bevel.
  painter.setPen(ToQColor(clBtnHighlight));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  // The shadow lines come last, so the corners shared with the highlight end up in the shadow
  // colour.
  painter.setPen(ToQColor(clBtnShadow));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace navo
