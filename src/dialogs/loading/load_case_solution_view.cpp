// The editor's right half: the solving actions under the runner (with Abort), and the
// display of the active case's solution, read from the case whenever a cell is painted.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/calculation_runner.h"
#include "controls/grid_cell_binding.h"
#include "controls/grid_with_note.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/load_case_solution_rows.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_strength_report.h"
#include "loading/load_case_summary.h"
#include "loading/solver/curve_end_text.h"
#include "loading/solver/report_text.h"
#include "loading/solver/solver_load_case.h"
#include "loading/suggestions.h"
#include "model/ship_units.h"
#include "platform/qt/qt_canvas.h"
#include "ship/ship.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

// Thrown from the progress of a solve the user aborted; caught around the solve.
struct TSolveAborted {};

// The solver's messages in boxes, its progress on the runner, which may abort it.
class TEditorSolveMessages : public TNavoSolverMessages {
 public:
  explicit TEditorSolveMessages(TNavoCalculationRunner& Runner) : FRunner(Runner) {}
  void ShowMessage(TNavoSolverMessageKind Kind, int32_t, const std::string& Text) override {
    MessageDialog(Text, Kind == TNavoSolverMessageKind::Error ? mtError : mtInformation, ButtonSet({mbOK}), 0);
  }
  // Called by the solver as it advances. When Step returns false the exception unwinds through the
  // solver and the runner's Run to SolveActive, which is the only place that catches it. The two
  // counts are not used, since the runner keeps its own.
  void Progress(int32_t, int32_t) override {
    if (!FRunner.Step()) throw TSolveAborted{};
  }

 private:
  TNavoCalculationRunner& FRunner;
};

}  // namespace

// Lays out the result tabs, the suggestion grid and the view from top to bottom with stretch
// factors 3, 1 and 4. The grids get their contents later, through BindSolutionGrids.
void TNavoLoadCasesDialog::BuildSolutionPanel(QWidget* Parent) {
  auto* layout = new QVBoxLayout(Parent);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = Add<QTabWidget>("PageControl1", Parent);
  const TNavoGridWithNote numbers = AddGridWithNote(*this, "SolveGrid", "CurveEndLabel", PageControl);
  SolveGrid = numbers.Grid;
  CurveEndLabel = numbers.Note;
  PageControl->addTab(numbers.Panel, UserText(4817));
  Image1 = Add<QLabel>("Image1");
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setMinimumSize(200, 150);
  PageControl->addTab(Image1, UserText(4818));
  CriteriaGrid = Add<TNavoStringGrid>("CriteriaGrid");
  PageControl->addTab(CriteriaGrid, UserText(375));
  layout->addWidget(PageControl, 3);
  Suggestiongrid = Add<TNavoStringGrid>("Suggestiongrid", Parent);
  Suggestiongrid->setMaximumHeight(80);
  layout->addWidget(Suggestiongrid, 1);
  auto* view = new QWidget(Parent);
  BuildView(view);
  layout->addWidget(view, 4);
  // The curve is drawn to the size the picture label has at that moment, so a tab change draws it
  // again at the current size.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { DrawGZPicture(); });
}

void TNavoLoadCasesDialog::BindSolutionGrids() {
  // These grids only display results, so editing is switched off by clearing that one option bit
  // and leaving the others as they are.
  for (TNavoStringGrid* g : {NavoStringGrid1, SolveGrid, CriteriaGrid, Suggestiongrid, Totals}) {
    g->SetOptions(g->Options() & ~goEditing);
    g->SetHideSelection(true);
  }
  BindEquilibriumGrid();
  BindStabilityTable();
  BindCriteriaGrid();
  BindSuggestionGrid();
}

void TNavoLoadCasesDialog::BindEquilibriumGrid() {
  NavoStringGrid1->SetOverrideRow0(false);
  NavoStringGrid1->SetRowCount(kEquilibriumRows);
  SetGridColumns(*NavoStringGrid1, kEquilibriumColumns);
  NavoStringGrid1->SetFixedRows(0);
  NavoStringGrid1->SetFixedCols(0);
  // One function gives both the text and the look of a cell. It asks for the active case at each
  // call, so selecting another case needs only a repaint and no new binding.
  const auto cell = [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TEquilibriumCol>(Col);
    cell.Text = EquilibriumText(ActiveLoadcase(), col, Row);
    cell.Align = ColumnRule<TEquilibriumCol>(kEquilibriumColumns, col).Align;
    return cell;
  };
  BindGridTexts(*NavoStringGrid1, cell);
  BindGridLooks(*NavoStringGrid1, cell);
}

void TNavoLoadCasesDialog::BindStabilityTable() {
  // Starts with all seven columns and the two heading rows; OnSolveLoadCase later fits both counts
  // to the active case.
  SolveGrid->SetColCount(ColumnCount<TStabilityTableCol>());
  SolveGrid->SetRowCount(2);
  const auto cell = [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TStabilityTableCol>(Col);
    if (const TNavoLoadCase* lc = ActiveLoadcase())
      cell.Text = StabilityTableText(*lc, col, Row, FNavoship->ProjectSettings().ProjectUnits(),
                                     FNavoship->WeightDecimals());
    StabilityTableLook(col, Row, cell);
    return cell;
  };
  BindGridTexts(*SolveGrid, cell);
  BindGridLooks(*SolveGrid, cell);
}

void TNavoLoadCasesDialog::BindCriteriaGrid() {
  CriteriaGrid->SetOverrideRow0(false);
  SetGridColumns(*CriteriaGrid, kCriteriaColumns);
  CriteriaGrid->SetFixedRows(0);
  CriteriaGrid->SetFixedCols(0);
  const auto cell = [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    TNavoLoadCase* lc = ActiveLoadcase();
    const std::vector<TCriteriaRow> rows = CriteriaRowsOf(lc);
    // This return also covers a missing case: CriteriaRowsOf then gives no rows, so lc is not
    // dereferenced below. It is needed because UpdateCriteria keeps one grid row even when there
    // are no criteria.
    if (Row >= static_cast<int32_t>(rows.size())) return cell;
    const auto col = ColumnAt<TCriteriaCol>(Col);
    cell.Text = CriteriaText(*lc, rows[static_cast<size_t>(Row)], col);
    CriteriaLook(*lc, rows[static_cast<size_t>(Row)], col, cell);
    return cell;
  };
  BindGridTexts(*CriteriaGrid, cell);
  BindGridLooks(*CriteriaGrid, cell);
}

void TNavoLoadCasesDialog::BindSuggestionGrid() {
  Suggestiongrid->SetRowCount(kSuggestionRows);
  SetGridColumns(*Suggestiongrid, kSuggestionColumns);
  Suggestiongrid->SetFixedCols(0);
  // The texts are the grid's own, written by ShowSuggestion.
  BindGridLooks(*Suggestiongrid, [this](int32_t Col, int32_t Row) {
    // The look of a cell depends on the value cell of its row, so that text is read back from the
    // grid for each column.
    TNavoGridCell cell;
    SuggestionLook(ColumnAt<TSuggestionCol>(Col), Row,
                   Suggestiongrid->Cells(ColumnIndex(TSuggestionCol::Value), Row), cell);
    return cell;
  });
  const auto set = [this](TSuggestionCol Col, TSuggestionRow Row, const std::string& Text) {
    Suggestiongrid->SetCells(ColumnIndex(Col), ColumnIndex(Row), Text);
  };
  // Headings, row captions and the percent sign are written once here. The weight unit depends on
  // the project and is left to ShowSuggestion.
  for (const TSuggestionCol col : {TSuggestionCol::Label, TSuggestionCol::Value, TSuggestionCol::Difference})
    set(col, TSuggestionRow::Header, ColumnHeaderText(kSuggestionColumns, ColumnIndex(col)));
  set(TSuggestionCol::Label, TSuggestionRow::Weight, GetUserString(36));
  set(TSuggestionCol::Label, TSuggestionRow::Filling, GetUserString(563));
  set(TSuggestionCol::Unit, TSuggestionRow::Filling, "%");
}

// Brings the result displays up to date with the active case. The two notes are refreshed for any
// sender, the grids and picture only when the active case is concerned. Done marks the end of a
// solve and adds the menu and the suggestion.
void TNavoLoadCasesDialog::OnSolveLoadCase(TNavoLoadCase* Sender, bool Done) {
  TNavoLoadCase* lc = ActiveLoadcase();
  const std::string end = lc != nullptr && FNavoship != nullptr
                              ? CurveEndText(lc->Solution().CurveEnd, FNavoship->ProjectSettings().ProjectUnits())
                              : std::string();
  CurveEndLabel->setText(QString::fromStdString(end));
  // An empty note is hidden, so it takes no room in the layout. The Max VCG note below follows the
  // same rule, and FitSummaryPanes runs after both have changed.
  CurveEndLabel->setVisible(!end.empty());
  const std::string maxVCG = MaxVCGMissingText(lc);
  MaxVCGLabel->setText(QString::fromStdString(maxVCG));
  MaxVCGLabel->setVisible(!maxVCG.empty());
  FitSummaryPanes();
  if (lc == nullptr) {
    SolveGrid->SetRowCount(0);
    DrawGZPicture();
    NavoStringGrid1->viewport()->update();
    return;
  }
  // A message from another case must not disturb what is shown. A null Sender counts as the active
  // case.
  if (Sender != nullptr && Sender != lc) return;
  DrawGZPicture();
  NavoStringGrid1->viewport()->update();
  CriteriaGrid->viewport()->update();
  // Curve points plus the headings and units rows: 10 points give 12 rows.
  const int32_t rows = lc->Solution().NGZData() + 2;
  SolveGrid->SetRowCount(rows);
  // The two heading rows are fixed only when data follows them; a case without curve points has
  // rows equal to 2 and gets no fixed rows.
  SolveGrid->SetFixedRows(rows > 2 ? 2 : 0);
  const int32_t cols = StabilityTableColumnCount(*lc);
  // The columns are set up again only when their number changes, between five and seven, so an
  // ordinary refresh leaves them alone.
  if (cols != SolveGrid->ColCount())
    SetGridColumns(*SolveGrid, std::span(kStabilityTableColumns).first(static_cast<size_t>(cols)));
  SolveGrid->viewport()->update();
  if (Done) {
    UpdateMenu();
    ShowSuggestion();
  }
}

void TNavoLoadCasesDialog::UpdateCriteria() {
  const size_t rows = CriteriaRowsOf(ActiveLoadcase()).size();
  // At least one row is kept, also without a case; the cell function leaves that row blank.
  CriteriaGrid->SetRowCount(std::max<int32_t>(1, static_cast<int32_t>(rows)));
  CriteriaGrid->viewport()->update();
}

void TNavoLoadCasesDialog::DrawGZPicture() {
  TNavoLoadCase* lc = ActiveLoadcase();
  std::optional<TBitmap> picture;
  // The picture's texts read no smaller than the window's own.
  if (lc != nullptr && lc->Solved() && Image1->width() > 10 && Image1->height() > 10)
    picture = lc->DrawGZCurve(Image1->width(), Image1->height(), nullptr, QFontInfo(font()).pixelSize());
  // The copy is deep, so the pixmap does not depend on the bitmap, which is gone when this method
  // returns.
  if (picture) Image1->setPixmap(QPixmap::fromImage(ConstBitmapImage(*picture).copy()));
  else Image1->clear();
}

void TNavoLoadCasesDialog::ShowSuggestion() {
  const auto set = [this](TSuggestionCol Col, TSuggestionRow Row, const std::string& Text) {
    Suggestiongrid->SetCells(ColumnIndex(Col), ColumnIndex(Row), Text);
  };
  // Dashes are written first, so each early return below leaves a clean "no suggestion" instead of
  // figures from the item shown before.
  for (const TSuggestionRow r : {TSuggestionRow::Weight, TSuggestionRow::Filling}) {
    set(TSuggestionCol::Value, r, "-");
    set(TSuggestionCol::Difference, r, "-");
  }
  if (FNavoship != nullptr)
    set(TSuggestionCol::Unit, TSuggestionRow::Weight,
        UnitText(WeightUnitLabel, FNavoship->ProjectSettings().ProjectUnits()));
  TNavoLoadCase* lc = ActiveLoadcase();
  TNavoLoadCaseItem* item = ActiveLoadItem();
  if (lc == nullptr || item == nullptr || !lc->Solved()) return;
  const int32_t wd = FNavoship->WeightDecimals();
  float newWeight = 0;
  // Without a suggested weight the dashes stay. Otherwise newWeight is the basis of both the
  // weight row and the filling row.
  if (!SuggestedWeight(*item, SuggestionBasisOf(*lc, wd), newWeight)) return;
  set(TSuggestionCol::Value, TSuggestionRow::Weight, report_text::Number(newWeight, wd));
  // New weight minus present weight, so a positive figure means weight to add. The plus sign is
  // put in front by hand: 120 against 100 shows as +20, with the ship's weight decimals.
  const float diff = newWeight - item->Weight();
  set(TSuggestionCol::Difference, TSuggestionRow::Weight, (diff >= 0 ? "+" : "") + report_text::Number(diff, wd));
  const float max = item->MaxTankWeight();
  // A zero maximum would make the division below meaningless, so the filling row keeps its dashes.
  if (max != 0.0f) {
    // A suggestion of 50 in a tank that takes 200 gives 25 percent; with a present filling of 20
    // percent the difference shown is 5.
    const float pct = newWeight / max * 100.0f;
    set(TSuggestionCol::Value, TSuggestionRow::Filling, report_text::Number(pct, 1));
    set(TSuggestionCol::Difference, TSuggestionRow::Filling,
        report_text::Number(pct - item->TankProperties().FillPercentage, 1));
  }
}

// Solves the active case, or its bending moment, under the runner and then refreshes the window. A
// call while a run is in progress is ignored, so two solves cannot overlap.
void TNavoLoadCasesDialog::SolveActive(bool BendingMoment) {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr || FRunner->Running()) return;
  // An abort leaves the case as it was before: solved flag and solution record.
  const TNavoLoadCaseSolution saved = lc->Solution();
  TEditorSolveMessages messages(*FRunner);
  bool aborted = false;
  try {
    // The runner's length is the number of angles plus two: 9 angles give 11 steps.
    const int32_t steps = lc->Owner()->CalculationOptions().NumberOfAngles() + 2;
    FRunner->Run(static_cast<uint32_t>(steps), [&] {
      if (BendingMoment) lc->SolveBendingMoment(messages);
      else lc->SolveLoadCase(messages);
    });
  } catch (const TSolveAborted&) {
    aborted = true;
  }
  if (aborted) {
    // The saved solution goes back before OnSolveLoadCase reads the case, so the grids do not show
    // a half-finished curve.
    lc->Solution() = saved;
    MessageDialog(GetUserString(294) + "!", mtInformation, ButtonSet({mbOK}), 0);
  }
  UpdateMenu();
  OnSolveLoadCase(lc, true);
  // The report opens only after a completed bending moment run, and only when
  // BendingMomentReportPage returns true.
  if (!aborted && BendingMoment) {
    TNavoEditorSummaryHost host(*FNavoship, this, false);
    THTMLStringArray lines;
    std::vector<TBitmap> images;
    if (BendingMomentReportPage(*lc, host.Messages(), host.ReportSettings(), host.ReportFont(), lines, images))
      host.ShowReport(GetUserString(493), lines, images);
  }
  ShowSolvedView();
  Refresh();
}

// Shows the stability report of the active case without solving it again. Nothing opens when there
// is no case or when StabilityReportPage returns false.
void TNavoLoadCasesDialog::ShowActiveReport() {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr) return;
  TNavoEditorSummaryHost host(*FNavoship, this, false);
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  if (StabilityReportPage(*lc, host.ReportSettings(), host.ReportFont(), lines, images))
    host.ShowReport(GetUserString(657), lines, images);
}

}  // namespace navo
