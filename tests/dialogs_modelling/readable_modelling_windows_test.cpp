// Modelling windows as they meet the eye: the layer dialog's and the draft-mark grid's
// headers and values shown whole at the sizes the windows open at and at the full size
// of screens of 1280 x 800 and 1600 x 1000 pixels, the hull windows' labels whole and
// apart on a loaded barge, and the hull windows carrying the program's own picture.
// Pictures of each size are saved for looking at.
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit.h"
#include "dialogs/modelling/action_pictures.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/layer_properties_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_start.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/draft_mark.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "dialogs_modelling/loaded_barge_file.h"
#include "render/viewport.h"
#include "support/readable_window.h"
#include "support/scratch_folder.h"
#include "support/viewport_texts.h"

namespace navo {
namespace {

using Strings = std::vector<std::string>;

TEST(ReadableModellingWindows, TheLayerDialogsHeadersAndValuesAreWhole) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.Surface().ActiveLayer()->SetName("Hull");
  ship.Surface().AddNewLayer()->SetName("Deck house and superstructure");
  TNavoLayerPropertiesDialog dialog;
  bool driven = false;
  QTimer::singleShot(0, &dialog, [&] {
    for (const auto& [width, height] : {std::pair{760, 320}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      test::ShowAtSize(dialog, width, height);
      EXPECT_EQ(test::CutGridTexts(dialog), Strings{});
      EXPECT_EQ(test::ButtonsNotShown(dialog), Strings{});
      test::SavePicture(dialog, "layer_properties");
    }
    driven = true;
    dialog.CancelButton->click();
  });
  dialog.Execute(ship, TNavoEdit::OfShip(ship));
  EXPECT_TRUE(driven);
}

TEST(ReadableModellingWindows, TheDraftMarkGridsHeadersAndValuesAreWhole) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.ProjectSettings().SetProjectLength(100.0f);
  for (const auto& [x, name] : {std::pair{5.0f, "Aft"}, std::pair{95.0f, "Forward, port and starboard"}}) {
    auto mark = std::make_unique<TNavoDraftMark>(&ship);
    mark->FDescription = name;
    mark->FLocation = x;
    mark->FZMax = 10;
    ship.ProjectSettings().AddDraftMark(std::move(mark));
  }
  TNavoProjectSettingsDialog dialog;
  dialog.Prepare(ship, 1);  // the main dimensions, where the draft marks are
  for (const auto& [width, height] : {std::pair{720, 520}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(dialog, width, height);
    ASSERT_TRUE(dialog.DraftmarksGrid->isVisible());
    EXPECT_EQ(test::CutGridTexts(*dialog.DraftmarksGrid), Strings{});
    test::SavePicture(dialog, "project_settings_draft_marks");
  }
  dialog.hide();
}

// "crossed: text" for each waterline, base or hydrostatic label ("LCF=50.00") of the last
// paint that a line runs through while the label lets the lines show (a clear brush): at
// the view's edge the first sit over the hull's side, and the others among its lines.
Strings CrossedLabels(TNavoViewport& View) {
  const TRecordingCanvas& canvas = test::TRecordedDrawing::Canvas(View);
  std::vector<std::pair<TPoint, TPoint>> segments;
  for (const TCanvasRecord& r : canvas.Records) {
    if (r.Call == TCanvasCall::LineTo && r.Points.size() == 2) segments.emplace_back(r.Points[0], r.Points[1]);
    if (r.Call == TCanvasCall::Polyline)
      for (size_t i = 1; i < r.Points.size(); ++i) segments.emplace_back(r.Points[i - 1], r.Points[i]);
  }
  // Whether the segment passes through the box's inside, found by clipping it to the box.
  const auto crosses = [](const TRect& Box, TPoint A, TPoint B) {
    double t0 = 0, t1 = 1;
    const double dx = B.X - A.X, dy = B.Y - A.Y;
    const auto clip = [&](double P, double Q) {
      if (P == 0) return Q > 0;
      const double t = Q / P;
      if (P < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      return t0 < t1;
    };
    return clip(-dx, A.X - (Box.Left + 1)) && clip(dx, (Box.Right - 1) - A.X) && clip(-dy, A.Y - (Box.Top + 1)) &&
           clip(dy, (Box.Bottom - 1) - A.Y);
  };
  Strings faults;
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
    if (!r.Text.starts_with("DWL ") && !r.Text.starts_with("Base ") && r.Text.find('=') == std::string::npos)
      continue;
    if (r.Brush.Style() == bsSolid) continue;
    const TRect box = test::RecordedTextBox(r);
    for (const auto& [a, b] : segments)
      if (crosses(box, a, b)) {
        faults.push_back("crossed: " + r.Text);
        break;
      }
  }
  return faults;
}

// The hull windows on the loading windows' barge read from its file, at the full size of
// both screens: the tanks' names (the hold and the tank behind it in the body plan), the
// grid's labels (the design waterline's at both ends of its line, which lie at the view's
// edges) and every other text whole inside its view, none over another.
TEST(ReadableModellingWindows, TheHullWindowsLabelsAreWholeAndApart) {
  ScopedHeadlessUi ui;
  test::ScratchFolder folder;
  const std::string file = folder.File("barge.nbm");
  ASSERT_TRUE(test::SaveLoadedBarge(file));
  InitializeModeller();
  // After start-up, which installs the program's own canvas.
  test::TRecordedDrawing recorded;
  const std::unique_ptr<TMainForm> started = CreateModellerWindow(file, true);
  TMainForm& form = *started;
  ASSERT_EQ(form.HullWindows().size(), 4u);
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1600, 1000}}) {
    test::ShowAtSize(form, width, height);
    for (TNavoHullWindow* window : form.HullWindows()) {
      TNavoViewport& view = *window->Viewport();
      SCOPED_TRACE(std::to_string(view.ViewType()) + " at " + std::to_string(width) + " x " + std::to_string(height));
      EXPECT_EQ(test::CutOrOverprinted(view), Strings{});
      EXPECT_EQ(CrossedLabels(view), Strings{});
      std::string texts;
      for (const TCanvasRecord& r : test::TRecordedDrawing::Canvas(view).RecordsOf(TCanvasCall::TextOut))
        texts += r.Text + "|";
      if (view.ViewType() == fvBodyplan) {
        EXPECT_NE(texts.find("Hold 1|"), std::string::npos) << texts;
        EXPECT_NE(texts.find("DWL "), std::string::npos) << texts;
      }
    }
    test::SavePicture(form, "hull_windows_loaded_barge");
  }
}

QImage PictureAt(const QIcon& Icon, int Size) {
  return Icon.pixmap(QSize(Size, Size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ReadableModellingWindows, HullWindowsCarryTheProgramsPicture) {
  ScopedHeadlessUi ui;
  InitializeModeller();
  const std::unique_ptr<TMainForm> started = CreateModellerWindow("", true);
  TMainForm& form = *started;
  ASSERT_FALSE(form.HullWindows().empty());
  const QImage program = PictureAt(ProgramPicture(), 16);
  ASSERT_FALSE(program.isNull());
  for (TNavoHullWindow* window : form.HullWindows()) EXPECT_EQ(PictureAt(window->windowIcon(), 16), program);
  EXPECT_EQ(PictureAt(form.windowIcon(), 16), program);
}

}  // namespace
}  // namespace navo
