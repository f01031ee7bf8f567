/*
 * Draws a panel filled with its current colour and a small "..." button, and lets a left press on
 * that button replace the colour. Painting and hit testing both start from contentsRect() and the
 * same button rule, so the drawn button and the one that answers stay together. The question to
 * the user goes through one replaceable function shared by every swatch. SetColor changes the
 * colour without calling OnSelectColor; a colour chosen by the user does call it.
 */
#include "controls/color_picker.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "controls/control_types.h"
#include "platform/qt/event_guard.h"

namespace navo {

namespace {

std::optional<TColor> ChooseWithPlatformDialog(QWidget* owner, TColor initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), owner);
  if (!chosen.isValid()) return std::nullopt;
  return RGBColor(chosen.red(), chosen.green(), chosen.blue());
}

// QRect takes inclusive corners while Right and Bottom are exclusive, hence the - 1: Left 84 and
// Right 98 give columns 84 to 97, 14 pixels.
QRect ToQRect(const TRectI& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

}  // namespace

TNavoColorDialog::TNavoColorDialog(QWidget* parent) : QFrame(parent), FColor(clBtnFace) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(false);  // the swatch paints its own colour
}

QPixmap ColorButtonPicture() {
  QPixmap palette(12, 12);
  palette.fill(Qt::transparent);
  QPainter p(&palette);
  p.setBrush(Qt::lightGray);
  p.drawEllipse(1, 1, 10, 10);
  return palette;
}

// Returned by reference to a function-local static, so assigning to the result replaces the
// chooser for all swatches until it is assigned again.
TNavoColorDialog::TColorChooser& TNavoColorDialog::ColorChooser() {
  static TColorChooser chooser = ChooseWithPlatformDialog;
  return chooser;
}

void TNavoColorDialog::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  update();
}

TRectI TNavoColorDialog::ButtonArea() const {
  const QRect client = contentsRect();
  return ColorButtonArea({client.left(), client.top(), client.right() + 1, client.bottom() + 1});
}

void TNavoColorDialog::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends this painter before QFrame::paintEvent opens its own on the same
    // widget. The frame must come last, because the fill covers the whole of rect(), border
    // included.
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(FColor));
    const QRect button = ToQRect(ButtonArea());
    painter.fillRect(button, ToQColor(clBtnFace));
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button.adjusted(-1, -1, 1, 1);
    option.state = isEnabled() ? (QStyle::State_Enabled | QStyle::State_Raised) : QStyle::State_None;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    painter.setPen(ToQColor(isEnabled() ? clWindowText : clGrayText));
    painter.drawText(button, Qt::AlignCenter | Qt::TextSingleLine, "...");
  }
  QFrame::paintEvent(event);  // the bevel
}

void TNavoColorDialog::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  const QRect client = contentsRect();
  const QPoint at = event->position().toPoint();
  if (!OpensColorDialog({client.left(), client.top(), client.right() + 1, client.bottom() + 1}, at.x(), at.y(),
                        event->button() == Qt::LeftButton, isEnabled())) {
    return;
  }
  RunGuarded([this] {
    // An empty chooser counts as a cancelled dialog: the colour stays and no handler runs.
    std::optional<TColor> chosen = ColorChooser() ? ColorChooser()(this, FColor) : std::nullopt;
    if (!chosen) return;
    FColor = *chosen;
    update();
    // Called after FColor is stored, so a handler that reads Color() gets the new value. It also
    // runs when the user picks the same colour again.
    if (OnSelectColor) OnSelectColor(this);
  });
}

}  // namespace navo
