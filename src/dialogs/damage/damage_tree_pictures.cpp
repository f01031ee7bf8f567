/*
 * Draws the tree pictures in code and hands them out by number, from a table shared by all
 * callers.
 */
#include "dialogs/damage/damage_tree_pictures.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace navo {

namespace {

// The box is common to all pictures; the half-pixel offsets centre its thin outline on whole
// pixels.
QIcon DrawDamageTreePicture(TDamageTreePicture Picture) {
  QPixmap pixmap(kDamageTreePictureSize, kDamageTreePictureSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 2.5, 11, 11));
  if (Picture == dpTicked) {
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 11), QPointF(11.5, 4.5)}));
  } else if (Picture == dpSome) {
    p.fillRect(QRectF(5, 5, 6, 6), QColor(0, 128, 0));
  }
  return QIcon(pixmap);
}

}  // namespace

const QIcon& DamageTreePicture(int Picture) {
  // Built on the first call and kept. The order must follow the enum's values, which index it.
  static const QIcon pictures[] = {DrawDamageTreePicture(dpBox), DrawDamageTreePicture(dpTicked),
                                   DrawDamageTreePicture(dpSome)};
  return pictures[std::clamp(Picture, 0, 2)];
}

}  // namespace navo
