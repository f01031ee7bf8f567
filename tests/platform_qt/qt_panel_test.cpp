// The panel widget: sizes go to its client, paints show the client's picture, and the
// client's repaint requests reach the widget.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/qt/qt_panel.h"

namespace navo {
namespace {

struct TFakeClient : TPanelClient {
  int32_t Width = -1, Height = -1;
  int Paints = 0;
  TBitmap Picture;
  std::function<void()> Request;
  void PanelResized(int32_t W, int32_t H) override {
    Width = W;
    Height = H;
  }
  const TBitmap& PanelPaint() override {
    ++Paints;
    Picture.SetSize(Width, Height);
    Picture.Fill(RGBColor(10, 200, 30));
    return Picture;
  }
  void SetRepaintRequest(std::function<void()> R) override { Request = std::move(R); }
};

TEST(QtPanel, ShowsTheClientsPictureAtItsSize) {
  TFakeClient client;
  {
    TQtPanel panel(client);
    panel.resize(64, 48);
    ASSERT_TRUE(client.Request);
    // A hidden widget hands its resize over when it is first drawn.
    const QImage shot = panel.grab().toImage();
    EXPECT_EQ(client.Width, 64);
    EXPECT_EQ(client.Height, 48);
    EXPECT_GE(client.Paints, 1);
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(10, 200, 30));
    client.Request();  // schedules a repaint, no crash
  }
  EXPECT_FALSE(client.Request);  // the panel is gone
}

}  // namespace
}  // namespace navo
