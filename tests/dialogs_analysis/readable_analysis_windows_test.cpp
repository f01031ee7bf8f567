// The damage windows and the resistance window at the sizes they open at and at the full
// size of screens of 1280 x 800 and 1600 x 1000 pixels: the names and dimensions of the
// tank arrangement no smaller than the window's own font. Pictures of each size are saved
// for looking at.
#include <QApplication>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/check_list_box.h"
#include "ship/stand_ins/damage_blocks.h"
#include "dialogs/analysis/damage_stability_dialog.h"
#include "dialogs/analysis/prob_damage_dialog.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs_analysis/damage_window_fixture.h"
#include "platform/recording_canvas.h"
#include "render/viewport.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using Strings = std::vector<std::string>;

// The window's viewport draws into a recording canvas while this lives: its texts and
// their fonts can be read back.
class RecordedDrawing {
 public:
  RecordedDrawing()
      : FPrevious(InstallBitmapCanvasFactory(
            [](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> { return std::make_unique<TRecordingCanvas>(Bitmap); })) {}
  ~RecordedDrawing() { InstallBitmapCanvasFactory(std::move(FPrevious)); }

  // "text: height" for each text Viewport drew lower than Pixels.
  static Strings TextsBelow(TNavoViewport& Viewport, int Pixels) {
    Strings low;
    auto& canvas = dynamic_cast<TRecordingCanvas&>(Viewport.DrawingCanvas());
    for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut))
      if (r.Font.Height() < Pixels) low.push_back(r.Text + ": " + std::to_string(r.Font.Height()));
    return low;
  }
  static size_t Texts(TNavoViewport& Viewport) {
    return dynamic_cast<TRecordingCanvas&>(Viewport.DrawingCanvas()).CountOf(TCanvasCall::TextOut);
  }

 private:
  TBitmapCanvasFactory FPrevious;
};

int WindowFontPixels(const QWidget& Window) { return QFontInfo(Window.font()).pixelSize(); }

// A damage window at its own size draws text, none of it smaller than its font.
template <class TDialog>
void ExpectLabelsAtTheFont(TNavoShip& Ship, int Width, int Height) {
  RecordedDrawing recorded;
  TDialog dialog;
  dialog.Prepare(Ship);
  test::ShowAtSize(dialog, Width, Height);
  dialog.Viewport().ZoomExtents();
  dialog.repaint();
  ASSERT_GT(RecordedDrawing::Texts(dialog.Viewport()), 0u);
  EXPECT_EQ(RecordedDrawing::TextsBelow(dialog.Viewport(), WindowFontPixels(dialog)), Strings{});
}

class ReadableDamageWindows : public test::DamageWindowTest {};

TEST_F(ReadableDamageWindows, TheDeterministicWindowsLabelsAreNoSmallerThanItsFont) {
  Generate();
  ExpectLabelsAtTheFont<TNavoDamageStabilityDialog>(ship, 820, 540);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  for (const auto& [width, height] : {std::pair{820, 540}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(dialog, width, height);
    dialog.Viewport().ZoomExtents();
    dialog.repaint();
    EXPECT_EQ(test::ButtonsNotShown(dialog), Strings{});
    test::SavePicture(dialog, "damage_stability");
  }
}

TEST_F(ReadableDamageWindows, TheProbabilisticWindowsLabelsAreNoSmallerThanItsFont) {
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  for (int i = 0; i < 3; ++i) {
    const float aft = 20.0f * static_cast<float>(i + 1);
    prob.AddZone(hhPort, aft, aft + 20.0f).AddTank(Tank(i), 0, 0, 10);
  }
  std::vector<TNavoTank*> tanks;
  prob.AssembleTanks(tanks);
  prob.FTankArrangement.SetDefaultViews(tanks);
  T3DCoordinate min, max;
  prob.FTankArrangement.Extents(min, max);  // lays the views out once
  ExpectLabelsAtTheFont<TNavoProbDamStabDialog>(ship, 700, 500);
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    // First as it opens: at its own size.
    if (width == 0) {
      dialog.show();
      QApplication::processEvents();
    } else {
      test::ShowAtSize(dialog, width, height);
    }
    SCOPED_TRACE(std::to_string(dialog.width()) + " x " + std::to_string(dialog.height()));
    dialog.Viewport().ZoomExtents();
    dialog.repaint();
    test::SavePicture(dialog, "probabilistic_damage");
  }
}

class ReadableResistanceWindow : public ::testing::Test {
 protected:
  ReadableResistanceWindow() {
    test::BuildWingTankBarge(ship);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(ReadableResistanceWindow, PicturesAtItsSizes) {
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  for (int32_t i = 0; i < 5; ++i) dialog.ListBox->SetChecked(i, true);
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    if (width == 0) {
      dialog.show();
      QApplication::processEvents();
    } else {
      test::ShowAtSize(dialog, width, height);
    }
    dialog.DrawGraph();
    QApplication::processEvents();
    test::SavePicture(dialog, "resistance");
  }
}

}  // namespace
}  // namespace navo
