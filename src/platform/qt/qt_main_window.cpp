/*
 * Gives access to the Qt main window's placement, state and toolbars, and renders its contents as
 * a small JPEG. The window is borrowed, and its values are read from it on each call, so nothing
 * here can go stale.
 */
#include "platform/qt/qt_main_window.h"

#include <QBuffer>
#include <QPixmap>
#include <QToolBar>
#include <cmath>

namespace navo {

int32_t TQtMainWindow::Left() const { return FWindow->geometry().left(); }
int32_t TQtMainWindow::Top() const { return FWindow->geometry().top(); }
int32_t TQtMainWindow::Width() const { return FWindow->geometry().width(); }
int32_t TQtMainWindow::Height() const { return FWindow->geometry().height(); }

TNavoWindowState TQtMainWindow::WindowState() const {
  if (FWindow->isMinimized()) return wsMinimized;
  if (FWindow->isMaximized()) return wsMaximized;
  return wsNormal;
}

void TQtMainWindow::SetWindowState(TNavoWindowState State) {
  switch (State) {
    case wsNormal: FWindow->setWindowState(Qt::WindowNoState); break;
    case wsMinimized: FWindow->setWindowState(Qt::WindowMinimized); break;
    case wsMaximized: FWindow->setWindowState(Qt::WindowMaximized); break;
  }
}

void TQtMainWindow::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FWindow->setGeometry(Left, Top, Width, Height);
}

std::vector<TNavoToolbarPlacement> TQtMainWindow::Toolbars() const {
  std::vector<TNavoToolbarPlacement> result;
  for (QToolBar* bar : FWindow->findChildren<QToolBar*>()) {
    TNavoToolbarPlacement p;
    p.Name = bar->objectName().toStdString();
    p.Visible = bar->isVisible();
    p.Docked = !bar->isFloating();
    // A docked bar is placed relative to its parent, a floating one in screen coordinates.
    const QPoint origin = p.Docked ? bar->pos() : bar->mapToGlobal(QPoint(0, 0));
    p.Left = origin.x();
    p.Top = origin.y();
    p.Width = bar->width();
    p.Height = bar->height();
    result.push_back(p);
  }
  return result;
}

void TQtMainWindow::PlaceToolbar(const std::string& Name, bool Visible, int32_t, int32_t, int32_t, int32_t) {
  // Docked toolbars are laid out by the window; only their visibility comes back.
  for (QToolBar* bar : FWindow->findChildren<QToolBar*>()) {
    // Only the first bar with this name is changed; an unknown name does nothing.
    if (bar->objectName().toStdString() != Name) continue;
    bar->setVisible(Visible);
    return;
  }
}

QSize PreviewSize(int Width, int Height) {
  if (Width <= 0 || Height <= 0) return {};
  // Pictures no wider than 4:3 are bound by the height, wider ones by the width. 1600 x 900 gives
  // 400 x 225, and 600 x 800 gives 225 x 300. Smaller pictures are enlarged to the same limits.
  if (static_cast<double>(Width) / Height <= 4.0 / 3.0)
    return {static_cast<int>(std::nearbyint(Width * 300.0 / Height)), 300};
  return {400, static_cast<int>(std::nearbyint(Height * 400.0 / Width))};
}

std::vector<uint8_t> TQtMainWindow::PreviewJpeg() const {
  const QPixmap grab = FWindow->grab();
  const QSize size = PreviewSize(grab.width(), grab.height());
  // Also catches a very narrow window whose scaled side rounds to 0, such as 1 x 1000; the result
  // is then an empty vector.
  if (size.isEmpty()) return {};
  // The size already carries the proportions, so the aspect ratio need not be kept again here.
  const QImage fitted = grab.toImage().convertToFormat(QImage::Format_RGB888).scaled(
      size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!fitted.save(&buffer, "JPEG", 90)) return {};
  return {bytes.begin(), bytes.end()};
}

}  // namespace navo
