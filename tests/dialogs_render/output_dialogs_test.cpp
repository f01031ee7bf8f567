// The background blending and save-image dialogs, driven offscreen.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/render/background_blend_dialog.h"
#include "dialogs/render/save_image_dialog.h"
#include "render/viewport.h"

namespace navo {
namespace {

// Drives two modal dialogs by queuing a zero-delay timer before Execute, so the steps run inside
// the dialog's own event loop and end by pressing a button. The blending tests share a small
// viewport whose background starts at opacity 128 and whose change event is counted. That lets
// them tell the live preview apart from a confirmed change. The save-image tests check the size
// estimate and how the two side fields correct each other.
struct TBlendFixture {
  TNavoViewport Viewport;
  TBitmap Picture{4, 4};
  int Changes = 0;
  TBlendFixture() {
    Viewport.SetClientSize(100, 80);
    Viewport.SetViewType(fvProfile);
    Viewport.BackgroundImage().AssignData(&Picture, fvProfile, {}, 1, 1, false, 0, -1, 128, 100, 30, true, false);
    // Hooked up last, so nothing the setup does above is counted. The handler captures this, so a
    // fixture must not be copied or moved.
    Viewport.OnChangeBackground = [this](TNavoViewport&) { ++Changes; };
  }
};

TEST(BackgroundBlendDialog, ShowsThePercentageAndSetsTheOpacityAtOnce) {
  for (const bool ok : {true, false}) {
    TBlendFixture f;
    TNavoBackgroundBlendDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_EQ(dialog.Caption(), "Background blending.");
      EXPECT_EQ(dialog.TrackBar1->value(), 128);
      // 128 of 255 is 50.2 %, shown without decimals.
      EXPECT_EQ(dialog.Label2->text().toStdString(), "50%");
      dialog.TrackBar1->setValue(255);
      EXPECT_EQ(dialog.Label2->text().toStdString(), "100%");
      dialog.TrackBar1->setValue(0);
      EXPECT_EQ(dialog.Label2->text().toStdString(), "0%");
      EXPECT_EQ(f.Viewport.BackgroundImage().Alpha(), 0);
      EXPECT_EQ(f.Changes, 0);  // moving the bar is no change of the model yet
      if (ok) dialog.OKButtonClick();
      else dialog.CancelButtonClick();
    });
    EXPECT_EQ(dialog.Execute(f.Viewport), ok);
    // Dragging already set the viewport to 0, so Cancel has to put 128 back, while OK keeps the 0
    // and reports it once.
    EXPECT_EQ(f.Viewport.BackgroundImage().Alpha(), ok ? 0 : 128);
    EXPECT_EQ(f.Changes, ok ? 1 : 0);
  }
}

TEST(BackgroundBlendDialog, OkOnTheOpacityItStartedWithTellsTheOwnerNothing) {
  TBlendFixture f;
  TNavoBackgroundBlendDialog dialog;
  QTimer::singleShot(0, &dialog, [&] {
    dialog.TrackBar1->setValue(40);
    dialog.TrackBar1->setValue(128);  // and back
    dialog.OKButtonClick();
  });
  EXPECT_TRUE(dialog.Execute(f.Viewport));
  EXPECT_EQ(f.Viewport.BackgroundImage().Alpha(), 128);
  EXPECT_EQ(f.Changes, 0);
}

TEST(SaveImageDialog, TheEstimateFollowsTheSizes) {
  const struct {
    int32_t Width, Height;
    // Three bytes a pixel: 400 x 300 gives 360000 bytes, or 351.6 KB, rounded to 352; 2000 x 1000
    // gives 5.72 MB.
    const char* Text;
  } cases[] = {{400, 300, "352 KB"}, {2000, 1000, "5.72 MB"}, {1, 1, "0 KB"}, {16384, 16384, "768.00 MB"}};
  for (const auto& c : cases) EXPECT_EQ(ImageSizeEstimate(c.Width, c.Height), c.Text);
  TSaveImageDialog dialog;
  dialog.SetImageWidth(400);
  dialog.SetImageHeight(300);
  EXPECT_EQ(dialog.Label6->text().toStdString(), "352 KB");
}

TEST(SaveImageDialog, SidesAreWholePixelsAndKeepTheAspect) {
  TSaveImageDialog dialog;
  dialog.SetImageWidth(200);
  dialog.SetImageHeight(100);
  dialog.SetFilename("/tmp/view.bmp");
  QTimer::singleShot(0, &dialog, [&] {
    // Typing: digits only; the sign and separators are dropped.
    dialog.Edit1->clear();
    QTest::keyClicks(dialog.Edit1, "3-0.0,");
    EXPECT_EQ(dialog.Edit1->text().toStdString(), "300");
    dialog.WidthEditExit();
    EXPECT_EQ(dialog.ImageHeight(), 150);
    // Leaving a field corrects its value first and then derives the other side at the 2:1 ratio,
    // so height 0 becomes 1 and width 2.
    dialog.Edit2->setText("0");
    dialog.HeightEditExit();
    EXPECT_EQ(dialog.ImageHeight(), 1);  // no height 0
    EXPECT_EQ(dialog.ImageWidth(), 2);
    dialog.Edit1->setText("99999");  // beyond the limit
    dialog.WidthEditExit();
    EXPECT_EQ(dialog.ImageWidth(), kMaxExportSide);
    EXPECT_EQ(dialog.ImageHeight(), kMaxExportSide / 2);
    dialog.Edit2->clear();
    EXPECT_EQ(dialog.ImageHeight(), 1);  // empty reads as 1
    dialog.OKButtonClick();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Filename(), "/tmp/view.bmp");
}

}  // namespace
}  // namespace navo
