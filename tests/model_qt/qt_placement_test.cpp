/*
 * Runs form placement, the main window's preview and the decoding of stored pictures against real
 * Qt widgets. A dialog's layout goes through a placement object into a ship and out again into a
 * second dialog with the same object names, on a screen of another size. The preview tests grab a
 * shown window as JPEG bytes, which are then loaded, offered to the ship through the installed
 * main window, or damaged and decoded again.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "foundation/jpeg_image.h"
#include "ship/ship.h"
#include "platform/qt/qt_form_placement.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_stored_picture.h"
#include "platform/ui.h"

namespace navo {
namespace {

// A stand-in viewport widget that keeps its view settings.
class ViewportWidget : public QWidget, public TNavoViewportSettingsHost {
 public:
  using QWidget::QWidget;
  TNavoViewportSettings ViewportSettings() const override { return Settings; }
  // View and mode are taken on each call, the angles only on request, so a caller can restore a
  // view without turning it.
  void SetViewportSettings(const TNavoViewportSettings& Value, bool WithAngles) override {
    Settings.View = Value.View;
    Settings.Mode = Value.Mode;
    if (WithAngles) {
      Settings.Angle = Value.Angle;
      Settings.Elevation = Value.Elevation;
    }
  }
  TNavoViewportSettings Settings;
};

// Each instance builds the same tree under the same object names, which is what lets a layout
// stored from one be applied to another. The child widgets belong to form through Qt's parent
// links and are deleted with it.
struct Dialog {
  Dialog() {
    form.setObjectName("LinesDialog");
    auto* layout = new QVBoxLayout(&form);
    splitter = new QSplitter(Qt::Horizontal, &form);
    splitter->setObjectName("Splitter1");
    panel = new QLabel("panel", splitter);
    panel->setObjectName("Panel1");
    viewport = new ViewportWidget(splitter);
    viewport->setObjectName("Viewport1");
    layout->addWidget(splitter);
  }
  QDialog form;
  QSplitter* splitter;
  QLabel* panel;
  ViewportWidget* viewport;
};

TEST(QtFormPlacement, DialogComesBackAtItsFractionsOnAnotherScreenWithItsPerspective) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  Dialog first;
  first.form.setGeometry(100, 60, 500, 400);
  // The third value is the elevation and the fourth the angle, as the checks on the second dialog
  // show.
  first.viewport->Settings = {kPerspectiveView, 2, 20.0f, 35.0f};
  first.form.show();
  first.splitter->setSizes({150, 350});
  TQtFormPlacement stored(&first.form, TScreenSize{1000, 800});
  ship.Form_Store(stored);
  const int panelWidth = first.panel->width();

  Dialog second;
  second.form.setGeometry(0, 0, 100, 100);
  second.form.show();
  TQtFormPlacement shown(&second.form, TScreenSize{2000, 1600});
  ASSERT_TRUE(ship.Form_Restore(shown));
  // Position and size scale with the screen: left 100 of 1000 becomes 200 of 2000, and height 400
  // of 800 becomes 800 of 1600.
  EXPECT_EQ(second.form.geometry(), QRect(200, 120, 1000, 800));
  EXPECT_EQ(second.viewport->Settings.View, kPerspectiveView);
  EXPECT_FLOAT_EQ(second.viewport->Settings.Angle, 35.0f);
  EXPECT_FLOAT_EQ(second.viewport->Settings.Elevation, 20.0f);
  EXPECT_GT(panelWidth, 0);

  Dialog never;
  // Renamed before the placement is made: the ship has stored nothing under this name, so the
  // restore reports false.
  never.form.setObjectName("Unknown");
  TQtFormPlacement unknown(&never.form);
  EXPECT_FALSE(ship.Form_Restore(unknown));
}

TEST(QtMainWindow, PreviewIsTheWindowsOwnPictureFittedInto400By300) {
  EXPECT_EQ(PreviewSize(800, 600), QSize(400, 300));
  // The tighter side sets the scale: 400/1000 = 0.4 against 300/500 = 0.6, so 0.4 gives 400 x 200.
  EXPECT_EQ(PreviewSize(1000, 500), QSize(400, 200));
  EXPECT_EQ(PreviewSize(300, 600), QSize(150, 300));
  EXPECT_TRUE(PreviewSize(0, 10).isEmpty());

  QMainWindow window;
  window.resize(640, 320);
  auto* bar = window.addToolBar("File");
  bar->setObjectName("FileBar");
  window.show();
  TQtMainWindow main(&window);
  TJPEGImage image;
  ASSERT_TRUE(image.LoadFromBytes(main.PreviewJpeg()));
  EXPECT_EQ(image.Width(), 400);
  EXPECT_EQ(image.Height(), 200);
  ASSERT_EQ(main.Toolbars().size(), 1u);
  // The name comes from the object name, not from the title "File".
  EXPECT_EQ(main.Toolbars()[0].Name, "FileBar");
  EXPECT_TRUE(main.Toolbars()[0].Docked);

  // The model's preview comes from the installed main window; without one it is empty.
  ScopedHeadlessUi ui;
  TNavoShip ship;
  EXPECT_TRUE(ship.CreatePreviewImage().Empty());
  SetMainWindow(&main);
  EXPECT_EQ(ship.CreatePreviewImage().Width(), 400);
  // The installed pointer outlives this test unless cleared, while main is a local.
  SetMainWindow(nullptr);
}

TEST(QtStoredPicture, DecodesWithinItsLimitsOnly) {
  QMainWindow window;
  window.resize(200, 100);
  window.show();
  std::vector<uint8_t> jpeg = TQtMainWindow(&window).PreviewJpeg();
  const QImage image = DecodeStoredPicture(jpeg);
  // A window smaller than the frame is enlarged: 200 x 100 doubles to 400 x 200.
  EXPECT_EQ(image.size(), QSize(400, 200));
  // A frame header that claims 65000 x 65000 pixels is refused before anything is made.
  std::vector<uint8_t> huge = jpeg;
  // Finds the baseline frame header (FF C0). Its length and precision take the next three bytes,
  // then come height and width, high byte first: 0xFDE8 is 65000. The bound on i + 8 keeps the
  // last write inside the buffer.
  for (size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0xFD;
      huge[i + 6] = 0xE8;
      huge[i + 7] = 0xFD;
      huge[i + 8] = 0xE8;
      break;
    }
  }
  EXPECT_TRUE(DecodeStoredPicture(huge).isNull());
  EXPECT_TRUE(DecodeStoredPicture(std::vector<uint8_t>{1, 2, 3}).isNull());
  EXPECT_TRUE(DecodeStoredPicture({}).isNull());
}

}  // namespace
}  // namespace navo
