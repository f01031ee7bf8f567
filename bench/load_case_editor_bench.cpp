// The load-case editor and the weight-items window with 10,000 items in one group of the
// box barge: the editor's rows rebuilt for the case, one page of its item grid painted
// after scrolling a page on, and the weight-items window prepared, shown and painted, then
// paged through, as a user scrolls such a list. The windows are shown offscreen at
// 1280 × 800 and 1000 × 700, so a page is what their layouts give the grids.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

#include "controls/string_grid.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/weight_item_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"

namespace {

using namespace navo;

constexpr int32_t kItems = 10000;

QApplication& EditorApplication() {
  static int argc = 1;
  static char name[] = "load_case_editor_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

// Paints the grid's visible page into an image of its size, as the screen would.
void PaintPage(TNavoStringGrid& Grid, QImage& Page) {
  Page.fill(Qt::white);
  Grid.viewport()->render(&Page);
}

// Scrolls Grid a page on (back to the top past the end) and paints the page.
void NextPage(TNavoStringGrid& Grid, QImage& Page) {
  const int32_t page = std::max(1, Grid.VisibleRowCount());
  Grid.SetTopRow(Grid.TopRow() + page > Grid.RowCount() - page ? 1 : Grid.TopRow() + page);
  PaintPage(Grid, Page);
}

struct TEditorWithItems {
  ScopedHeadlessUi Ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
  TEditorWithItems() {
    D.Prepare(B.Ship);
    TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
    for (int32_t i = 0; i < kItems; ++i)
      B.Fixed(*lc, 1.0f + static_cast<float>(i % 50), {static_cast<float>(i % 100), 0.5f, 3.0f});
    D.UpdateLoadCases();
    D.SetActiveLoadcase(lc);
    D.resize(1280, 800);
    D.show();
    QApplication::processEvents();
  }
};

void BM_EditorRowsOf10000Items(benchmark::State& State) {
  EditorApplication();
  TEditorWithItems e;
  for (auto _ : State) e.D.UpdateActiveLoadcase();
  State.counters["rows"] = static_cast<double>(e.D.Grid->RowCount());
}
BENCHMARK(BM_EditorRowsOf10000Items)->Unit(benchmark::kMillisecond);

void BM_EditorGridPageOf10000Items(benchmark::State& State) {
  EditorApplication();
  TEditorWithItems e;
  QImage page(e.D.Grid->viewport()->size(), QImage::Format_ARGB32);
  for (auto _ : State) NextPage(*e.D.Grid, page);
  State.counters["rows_per_page"] = static_cast<double>(e.D.Grid->VisibleRowCount());
}
BENCHMARK(BM_EditorGridPageOf10000Items)->Unit(benchmark::kMillisecond);

struct TWeightListWithItems {
  ScopedHeadlessUi Ui;
  test::TLoadingBarge B;
  TWeightListWithItems() {
    for (int32_t i = 0; i < kItems; ++i) {
      TNavoWeightItem* w = B.Ship.LoadCases().NewWeightItem();
      w->SetWeightGroup(B.Cargo);
      w->SetDescription("Item " + std::to_string(i + 1));
      w->SetWeight(1.0f + static_cast<float>(i % 50));
      w->SetCoordinate({static_cast<float>(i % 100), 0.5f, 3.0f});
    }
  }
  void Show(TNavoWeightItemDialog& D) {
    D.Prepare(B.Ship);
    D.ComboBox2->setCurrentIndex(D.ComboBox2->findText("Cargo"));
    D.FillWeightList();
    D.resize(1000, 700);
    D.show();
    QApplication::processEvents();
  }
};

void BM_WeightItemsWindowOpenedWith10000Items(benchmark::State& State) {
  EditorApplication();
  TWeightListWithItems w;
  int32_t rows = 0;
  for (auto _ : State) {
    TNavoWeightItemDialog d;
    w.Show(d);
    QImage page(d.WeightGrid->viewport()->size(), QImage::Format_ARGB32);
    PaintPage(*d.WeightGrid, page);
    rows = d.WeightGrid->RowCount();
  }
  State.counters["rows"] = rows;
}
BENCHMARK(BM_WeightItemsWindowOpenedWith10000Items)->Unit(benchmark::kMillisecond);

void BM_WeightItemsWindowPageOf10000Items(benchmark::State& State) {
  EditorApplication();
  TWeightListWithItems w;
  TNavoWeightItemDialog d;
  w.Show(d);
  QImage page(d.WeightGrid->viewport()->size(), QImage::Format_ARGB32);
  for (auto _ : State) NextPage(*d.WeightGrid, page);
  State.counters["rows_per_page"] = static_cast<double>(d.WeightGrid->VisibleRowCount());
}
BENCHMARK(BM_WeightItemsWindowPageOf10000Items)->Unit(benchmark::kMillisecond);

}  // namespace
