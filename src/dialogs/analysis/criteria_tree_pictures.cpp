/*
 * Paints the icon of a criteria tree node as two pictures side by side, the state on the left and
 * the node's own on the right, and tells which of them a horizontal position hits. Drawing and hit
 * test share the same width constants, so a changed layout stays clickable in the right places.
 */
#include "dialogs/analysis/criteria_tree_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace navo {

namespace {

// A padlock in the 16 × 16 cell at Left: shut or with its shackle swung open.
void DrawPadlock(QPainter& P, int Left, bool Shut, const QColor& Body) {
  P.setPen(QPen(QColor(60, 60, 60), 1.6));
  P.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  const double x0 = Left + 4.5;
  const double x1 = Left + 11.5;
  shackle.moveTo(x0, 8);
  shackle.lineTo(x0, 5);
  // Half a circle from the left leg over the top to the right one; its box is 7 high from 1.5, so
  // it starts at height 5, just where the leg ended.
  shackle.arcTo(x0, 1.5, x1 - x0, 7, 180, -180);
  // The shut leg reaches 8, below the body's top edge at 7.5, and is covered by the body drawn
  // afterwards. The open one stops short and is then shifted aside and up.
  shackle.lineTo(x1, Shut ? 8 : 5.5);
  if (!Shut) shackle.translate(3, -1);
  P.drawPath(shackle);
  P.setPen(QPen(QColor(40, 40, 40), 1));
  P.setBrush(Body);
  P.drawRoundedRect(QRectF(Left + 2.5, 7.5, 11, 7.5), 1.5, 1.5);
  P.setBrush(QColor(40, 40, 40));
  P.drawEllipse(QPointF(Left + 8, 11), 1.1, 1.1);
}

void DrawNodePicture(QPainter& P, TCriteriaNodePicture Node) {
  const int left = kStatePictureWidth + kPictureGap;
  switch (Node) {
    case npLocked:
      DrawPadlock(P, left, true, QColor(214, 160, 40));
      break;
    case npOpen:
      DrawPadlock(P, left, false, QColor(90, 170, 90));
      break;
    case npBuiltIn: {
      // A closed book: part of the suite, never edited.
      P.setPen(QPen(QColor(40, 40, 90), 1));
      P.setBrush(QColor(80, 100, 170));
      P.drawRect(QRectF(left + 3.5, 1.5, 9, 13));
      P.setBrush(QColor(235, 235, 235));
      P.drawRect(QRectF(left + 10.5, 2.5, 2, 11));
      P.setPen(QPen(QColor(230, 230, 240), 1));
      P.drawLine(QPointF(left + 5.5, 5), QPointF(left + 8.5, 5));
      break;
    }
    case npNone:
      break;
  }
}

void DrawStatePicture(QPainter& P, TCriteriaStatePicture State) {
  // Nothing is painted, but the node's picture keeps its place, so icons stay aligned.
  if (State == spNone) return;
  const QRectF box(0.5, 1.5, 12, 12);
  if (State == spValidSet) {
    // A small table: a set whose criteria can be evaluated.
    P.setPen(QPen(QColor(40, 90, 40), 1));
    P.setBrush(QColor(200, 235, 200));
    P.drawRect(box);
    for (double y : {5.5, 9.5}) P.drawLine(QPointF(1, y), QPointF(12.5, y));
    P.drawLine(QPointF(5.5, 2), QPointF(5.5, 13.5));
    return;
  }
  // Every remaining state gets the empty white box; only the drawn state adds a curve to it.
  P.setPen(QPen(QColor(80, 80, 80), 1));
  P.setBrush(Qt::white);
  P.drawRect(box);
  if (State == spDrawn) {
    // A rising and falling righting-lever curve.
    P.setPen(QPen(QColor(200, 30, 30), 1.6));
    QPainterPath curve;
    curve.moveTo(2, 12);
    curve.cubicTo(4, 2, 8, 2, 11.5, 10);
    P.setBrush(Qt::NoBrush);
    P.drawPath(curve);
  }
}

}  // namespace

QIcon CriteriaNodeIcon(TCriteriaNodePicture Node, TCriteriaStatePicture State) {
  QPixmap pixmap(kPicturesWidth, kPicturesHeight);
  // A new pixmap has undefined content, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the icon.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawStatePicture(painter, State);
    DrawNodePicture(painter, Node);
  }
  return QIcon(pixmap);
}

// X is measured from the left edge of the icon. The gap between the pictures counts as text, so a
// click there hits neither picture.
TCriteriaTreeZone CriteriaTreeZone(int X) {
  if (X < 0) return TCriteriaTreeZone::Before;
  if (X < kStatePictureWidth) return TCriteriaTreeZone::State;
  if (X < kStatePictureWidth + kPictureGap) return TCriteriaTreeZone::Text;
  if (X < kPicturesWidth) return TCriteriaTreeZone::Node;
  return TCriteriaTreeZone::Text;
}

}  // namespace navo
