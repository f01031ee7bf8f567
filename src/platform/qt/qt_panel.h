// The Qt widget that shows a panel client's picture: resizes go to the client, paints
// ask it for the picture, and the client's repaint requests schedule an update.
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

 private:
  TPanelClient& FClient;
};

}  // namespace navo
