// The preferences' wallpaper behind the model in every hull window of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <cstdlib>
#include <span>
#include <string>

#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "model/preferences.h"
#include "platform/qt/qt_picture_reader.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {
namespace {

const QColor kWallpaperColour(200, 20, 20);

// A JPEG of Width x Height pixels of one colour.
QByteArray JpegOf(int Width, int Height) {
  QImage picture(Width, Height, QImage::Format_RGB32);
  picture.fill(kWallpaperColour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPG");
  return bytes;
}

bool NearWallpaper(QColor Colour) {
  return std::abs(Colour.red() - kWallpaperColour.red()) < 24 && std::abs(Colour.green() - kWallpaperColour.green()) < 24 &&
         std::abs(Colour.blue() - kWallpaperColour.blue()) < 24;
}

class HullWindowWallpaper : public ::testing::Test {
 protected:
  void SetUp() override { InstallQtPictureCodecs(); }
  // The main window on a new model whose preferences hold Picture as the wallpaper.
  void Start(const QByteArray& Picture) {
    TNavoPreferences& preferences = form.NavoShip().Preferences();
    preferences.FWallpaperMode = wmWallpaper;
    ASSERT_TRUE(preferences.FWallpaper.LoadFromBytes(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(Picture.constData()), static_cast<size_t>(Picture.size()))));
    form.resize(1280, 800);
    form.show();
    form.StartNewModel();
    QApplication::processEvents();
  }

  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(HullWindowWallpaper, EveryHullWindowShowsThePreferredPicture) {
  Start(JpegOf(40, 30));
  ASSERT_EQ(form.HullWindows().size(), 4u);
  for (TNavoHullWindow* window : form.HullWindows()) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    TNavoViewport& view = *window->Viewport();
    EXPECT_EQ(view.WallpaperMode(), wmWallpaper);
    EXPECT_EQ(view.Wallpaper().Width(), 40);
    // Drawn: the corner of the window, where no part of the model lies, is the picture's.
    const QImage shown = window->Panel()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(NearWallpaper(shown.pixelColor(3, 3))) << shown.pixelColor(3, 3).name().toStdString();
  }
  if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
    form.grab().save(QString::fromStdString(std::string(dir) + "/hull_windows_wallpaper.png"));
}

}  // namespace
}  // namespace navo
