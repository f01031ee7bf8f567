// The load-case editor and the tank editor read whole at the sizes they open at on
// screens of 1280 x 800 and 1600 x 1000 pixels and at those screens' full size: every
// tool bar button shown, no grid header or value cut short, the progress bar without a
// figure while nothing runs; and the labels of items close together in the load case's
// view placed apart. Pictures of each size are saved for looking at.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSize>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/progress_bar.h"
#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/recording_canvas.h"
#include "platform/ui.h"
#include "support/bitmap_canvas_scope.h"
#include "support/grid_input.h"
#include "support/readable_window.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

using Strings = std::vector<std::string>;

// The editor opens at three quarters of the screen, at least 1100 x 700; a user may
// give it the whole screen.
constexpr std::pair<int, int> kEditorSizes[] = {{1100, 700}, {1200, 750}, {1280, 800}, {1600, 1000}};

// Fixed items a metre apart: their labels in the view would fall on one another.
void AddCloseItems(test::TLoadingBarge& B, TNavoLoadCase& Case) {
  for (int i = 0; i < 4; ++i) {
    TNavoLoadCaseItem* item = B.Fixed(Case, 27.345f * static_cast<float>(i + 1), {48.0f + static_cast<float>(i), 0, 6});
    item->SetDescription("Deck cargo " + std::to_string(i + 1));
  }
}

int WindowFontPixels(const QWidget& Window) { return QFontInfo(Window.font()).pixelSize(); }

// The editor shown on the barge with tanks, a long description and items close together,
// to be solved against a criteria set.
struct TBargeEditor {
  TBargeEditor() {
    b.AddCriteria(0.15f);
    d.Prepare(b.Ship);
    d.Action("NewLoadcase")->trigger();
    lc = d.ActiveLoadcase();
    d.Action("AddUnusedTanks")->trigger();
    b.Fixed(*lc, 5000, {50, 0, 6})->SetDescription("Deadweight of the cargo in the holds");
    AddCloseItems(b, *lc);
    lc->SetDefaultCriteria(0);
    d.UpdateActiveLoadcase();
    test::TypeInto(*d.Grid, 4, d.RowOf(lc->GetItem(1)), "50");
    test::ShowAtSize(d, 1100, 700);
  }
  ~TBargeEditor() { d.Finish(); }
  void Solve() {
    d.Action("SolveLoadCase")->trigger();
    QApplication::processEvents();
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoLoadCasesDialog d;
  TNavoLoadCase* lc = nullptr;
};

TEST(ReadableLoadingWindows, TheLoadCaseEditorShowsEveryButtonAndWholeTextsAtItsSizes) {
  TBargeEditor e;
  EXPECT_EQ(e.d.ProgressBar->Label(), "");  // idle: no figure before the solve
  e.Solve();
  ASSERT_TRUE(e.lc->Solved());
  EXPECT_EQ(e.d.ProgressBar->Label(), "");  // nor after it
  for (const auto& [width, height] : kEditorSizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(e.d, width, height);
    EXPECT_EQ(test::ButtonsNotShown(e.d), Strings{});
    EXPECT_EQ(test::CutGridTexts(e.d), Strings{});
    test::SavePicture(e.d, "load_case_editor");
  }
}

// The texts every bitmap canvas made while it lives writes, kept when the canvas is gone:
// a graph draws on a canvas of its own and drops it with itself.
class KeptTexts : public test::TBitmapCanvasFactoryScope {
 public:
  KeptTexts()
      : TBitmapCanvasFactoryScope([this](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> {
          return std::make_unique<TKeepingCanvas>(Bitmap, Texts);
        }) {}
  std::vector<TCanvasRecord> Texts;

 private:
  class TKeepingCanvas : public TRecordingCanvas {
   public:
    TKeepingCanvas(TBitmap& Bitmap, std::vector<TCanvasRecord>& Kept) : TRecordingCanvas(Bitmap), FKept(Kept) {}
    ~TKeepingCanvas() override {
      for (const TCanvasRecord& r : RecordsOf(TCanvasCall::TextOut)) FKept.push_back(r);
    }

   private:
    std::vector<TCanvasRecord>& FKept;
  };
};

// The box a recorded text covers by the recording canvas's metric; a text turned a
// quarter counter-clockwise runs upward from its point.
TRect TextBox(const TCanvasRecord& Text) {
  const int32_t h = Text.Font.Height(), w = std::max(1, h / 2) * static_cast<int32_t>(Text.Text.size());
  const TPoint at = Text.Points[0];
  if (Text.Font.Orientation == 900) return {at.X, at.Y - w, at.X + h, at.Y};
  return {at.X, at.Y, at.X + w, at.Y + h};
}

// "text: height" for each text lower than Pixels; "a / b" for each two that overprint.
Strings TextsBelow(const std::vector<TCanvasRecord>& Texts, int Pixels) {
  Strings low;
  for (const TCanvasRecord& r : Texts)
    if (r.Font.Height() < Pixels) low.push_back(r.Text + ": " + std::to_string(r.Font.Height()));
  return low;
}
Strings OverprintedTexts(const std::vector<TCanvasRecord>& Texts) {
  Strings over;
  for (size_t i = 0; i < Texts.size(); ++i)
    for (size_t j = i + 1; j < Texts.size(); ++j) {
      const TRect a = TextBox(Texts[i]), c = TextBox(Texts[j]);
      if (a.Right <= c.Left || c.Right <= a.Left || a.Bottom <= c.Top || c.Bottom <= a.Top) continue;
      over.push_back(Texts[i].Text + " / " + Texts[j].Text);
    }
  return over;
}

TEST(ReadableLoadingWindows, TheGZCurvesTextsAreAtTheEditorsFontAndApart) {
  TBargeEditor e;
  e.Solve();
  ASSERT_TRUE(e.lc->Solved());
  e.d.PageControl->setCurrentWidget(e.d.Image1);
  for (const auto& [width, height] : kEditorSizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(e.d, width, height);
    KeptTexts kept;
    e.d.DrawGZPicture();
    // Title, the axes' titles and figures, and the curves' names.
    ASSERT_GT(kept.Texts.size(), 10u);
    EXPECT_EQ(TextsBelow(kept.Texts, WindowFontPixels(e.d)), Strings{});
    EXPECT_EQ(OverprintedTexts(kept.Texts), Strings{});
  }
}

// "grid (col, row): text" for each cell with a text that is not wholly in the grid's view.
Strings TextsOutOfView(TNavoStringGrid& Grid) {
  Strings out;
  for (int32_t row = 0; row < Grid.RowCount(); ++row)
    for (int32_t col = 0; col < Grid.ColCount(); ++col) {
      std::string text = Grid.Cells(col, row);
      if (Grid.OnGetCellText) Grid.OnGetCellText(&Grid, col, row, text);
      if (text.empty()) continue;
      const TRect cell = Grid.CellRect(col, row);
      if (cell.Right > cell.Left && cell.Left >= 0 && cell.Right <= Grid.viewport()->width() &&
          cell.Bottom <= Grid.viewport()->height())
        continue;
      out.push_back(Grid.objectName().toStdString() + " (" + std::to_string(col) + ", " + std::to_string(row) +
                    "): " + text);
    }
  return out;
}

TEST(ReadableLoadingWindows, TheTotalsAndTheEquilibriumShowWholeAtTheSizeTheEditorOpensAt) {
  TBargeEditor e;
  e.Solve();
  ASSERT_TRUE(e.lc->Solved());
  for (const QSize screen : {QSize(1280, 800), QSize(1600, 1000)}) {
    const QSize size = e.d.OpeningSize(screen);
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    test::ShowAtSize(e.d, size.width(), size.height());
    for (TNavoStringGrid* grid : {e.d.Totals, e.d.NavoStringGrid1}) {
      EXPECT_EQ(TextsOutOfView(*grid), Strings{});
      EXPECT_EQ(test::CutGridTexts(*grid), Strings{});
      EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << grid->objectName().toStdString();
    }
    // The items keep most of the room.
    EXPECT_GE(e.d.Grid->VisibleRowCount(), 10);
  }
}

// The texts the case's drawing writes in a profile view 400 x 200 pixels large.
std::vector<TCanvasRecord> LabelsInProfile(TNavoLoadCase& Case) {
  TNavoTestViewport viewport(400, 200);
  viewport.View = fvProfile;
  viewport.Scale = 3.0f;
  viewport.ModelMin = {0, -10, 0};
  viewport.ModelMax = {100, 10, 10};
  Case.Draw(viewport);
  return viewport.Canvas().RecordsOf(TCanvasCall::TextOut);
}

TEST(ReadableLoadingWindows, LabelsOfItemsCloseTogetherArePlacedApart) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  AddCloseItems(b, *lc);
  const std::vector<TCanvasRecord> texts = LabelsInProfile(*lc);
  // The four items, and the light-ship item a new load case starts with.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(OverprintedTexts(texts), Strings{});
}

// Perceived brightness, 0 to 255.
double Brightness(TColor Color) {
  return 0.299 * (Color & 0xFF) + 0.587 * ((Color >> 8) & 0xFF) + 0.114 * ((Color >> 16) & 0xFF);
}

TEST(ReadableLoadingWindows, ItemLabelsAreWrittenOnABackingThatContrastsWithTheirText) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  AddCloseItems(b, *lc);
  b.Fixed(*lc, 0, {20, 0, 4})->SetDescription("Empty");  // written in grey
  const std::vector<TCanvasRecord> texts = LabelsInProfile(*lc);
  ASSERT_GE(texts.size(), 5u);
  for (const TCanvasRecord& r : texts) {
    SCOPED_TRACE(r.Text);
    EXPECT_EQ(r.Brush.Style(), bsSolid);
    EXPECT_GT(std::fabs(Brightness(r.Brush.Color()) - Brightness(r.Font.Color)), 120.0);
  }
}

TEST(ReadableLoadingWindows, TheTankEditorShowsEveryButtonAtItsSizes) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoTankEditDialog d;
  d.Prepare(b.Ship);
  // Opened at its own size on either screen; the whole of each screen.
  for (const auto& [width, height] : {std::pair{1100, 680}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(d, width, height);
    EXPECT_EQ(test::ButtonsNotShown(d), Strings{});
    EXPECT_EQ(test::CutGridTexts(d), Strings{});
    test::SavePicture(d, "tank_editor");
  }
  d.hide();
}

}  // namespace
}  // namespace navo
