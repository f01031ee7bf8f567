// The Qt widget that shows a panel client's picture: resizes go to the client, paints
// ask it for the picture, the client's repaint requests schedule an update, and the
// mouse, the wheel and the keys over the panel go to the client.
#pragma once

#include <QWidget>

#include "platform/panel.h"

namespace navo {

class TQtPanel : public QWidget {
 public:
  // The client must outlive the panel or be detached by destroying the panel first.
  explicit TQtPanel(TPanelClient& Client, QWidget* Parent = nullptr);
  ~TQtPanel() override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

 private:
  // Shows the cursor the client asks for.
  void ApplyCursor();
  TPanelClient& FClient;
};

// The platform's set of keys and buttons held, and its key code, for a Qt event's state.
TShiftState QtShiftState(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
uint16_t QtVirtualKey(int Key);

}  // namespace navo
