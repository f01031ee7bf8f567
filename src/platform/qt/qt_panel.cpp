#include "platform/qt/qt_panel.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

namespace navo {

TQtPanel::TQtPanel(TPanelClient& Client, QWidget* Parent) : QWidget(Parent), FClient(Client) {
  // The picture covers the whole client area: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPointer<TQtPanel> self(this);
  FClient.SetRepaintRequest([self] {
    if (self) self->update();
  });
  FClient.PanelResized(width(), height());
}

TQtPanel::~TQtPanel() { FClient.SetRepaintRequest({}); }

void TQtPanel::paintEvent(QPaintEvent*) {
  const TBitmap& picture = FClient.PanelPaint();
  QPainter painter(this);
  if (picture.Empty()) return;
  const QImage image(picture.Bits(), picture.Width(), picture.Height(), picture.BytesPerLine(), QImage::Format_RGB32);
  painter.drawImage(0, 0, image);
}

void TQtPanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FClient.PanelResized(Event->size().width(), Event->size().height());
}

}  // namespace navo
