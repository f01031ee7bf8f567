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
#include "controls/string_grid.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_strength_report.h"
#include "loading/load_case_summary.h"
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

constexpr TColor kSolutionHeader = RGBColor(150, 150, 150);
constexpr TColor kAngleColumn = RGBColor(192, 192, 192);
constexpr TColor kSuggestionValue = RGBColor(201, 186, 160);

// Thrown from the progress of a solve the user aborted; caught around the solve.
struct TSolveAborted {};

// The solver's messages in boxes, its progress on the runner, which may abort it.
class TEditorSolveMessages : public TNavoSolverMessages {
 public:
  explicit TEditorSolveMessages(TNavoCalculationRunner& Runner) : FRunner(Runner) {}
  void ShowMessage(TNavoSolverMessageKind Kind, int32_t, const std::string& Text) override {
    MessageDialog(Text, Kind == TNavoSolverMessageKind::Error ? mtError : mtInformation, ButtonSet({mbOK}), 0);
  }
  void Progress(int32_t, int32_t) override {
    if (!FRunner.Step()) throw TSolveAborted{};
  }

 private:
  TNavoCalculationRunner& FRunner;
};

// The rows of the criteria grid: a section row (Criterion -1) or a criterion of it.
struct TCriteriaRow {
  TNavoCriterionSection* Section = nullptr;
  int32_t Criterion = -1;
};
std::vector<TCriteriaRow> CriteriaRowsOf(TNavoLoadCase* Case) {
  std::vector<TCriteriaRow> rows;
  if (Case == nullptr) return rows;
  for (TNavoCriterionSection* s : Case->Criteria()) {
    if (s == nullptr) continue;
    rows.push_back({s, -1});
    for (int32_t i = 0; i < s->Count(); ++i) rows.push_back({s, i});
  }
  return rows;
}

}  // namespace

void TNavoLoadCasesDialog::BuildSolutionPanel(QWidget* Parent) {
  auto* layout = new QVBoxLayout(Parent);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl = Add<QTabWidget>("PageControl1", Parent);
  SolveGrid = Add<TNavoStringGrid>("SolveGrid");
  PageControl->addTab(SolveGrid, "Numerical data");
  Image1 = Add<QLabel>("Image1");
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setMinimumSize(200, 150);
  PageControl->addTab(Image1, "GZ curve");
  CriteriaGrid = Add<TNavoStringGrid>("CriteriaGrid");
  PageControl->addTab(CriteriaGrid, "Criteria");
  layout->addWidget(PageControl, 3);
  Suggestiongrid = Add<TNavoStringGrid>("Suggestiongrid", Parent);
  Suggestiongrid->setMaximumHeight(80);
  layout->addWidget(Suggestiongrid, 1);
  auto* view = new QWidget(Parent);
  BuildView(view);
  layout->addWidget(view, 4);
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { DrawGZPicture(); });
}

void TNavoLoadCasesDialog::BindSolutionGrids() {
  for (TNavoStringGrid* g : {NavoStringGrid1, SolveGrid, CriteriaGrid, Suggestiongrid, Totals}) {
    g->SetOptions(g->Options() & ~goEditing);
    g->SetHideSelection(true);
  }
  NavoStringGrid1->SetOverrideRow0(false);
  CriteriaGrid->SetOverrideRow0(false);
  NavoStringGrid1->SetRowCount(5);
  NavoStringGrid1->SetColCount(5);
  NavoStringGrid1->SetFixedRows(0);
  NavoStringGrid1->SetFixedCols(0);
  const float summaryWidths[5] = {0.3f, 0.2f, 0.02f, 0.3f, 0.18f};
  for (int32_t c = 0; c < 5; ++c) NavoStringGrid1->SetColWidthFraction(c, summaryWidths[c]);
  NavoStringGrid1->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    static const int32_t left[5] = {451, 452, 453, 327, 703}, right[5] = {437, 364, 365, 366, 550};
    if (Col == 0) Value = GetUserString(left[Row]);
    if (Col == 3) Value = GetUserString(right[Row]);
    if (Col != 1 && Col != 4) return;
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr || !lc->Solved() || !lc->EquilibriumFound()) {
      Value = "-";
      return;
    }
    const TNavoLoadCaseSolution& s = lc->Solution();
    if (Col == 1 && Row == 4) {
      Value = FormatWithSide(2, s.AngleOfHeel);
      return;
    }
    const float values[2][5] = {{s.TAft, s.Draft, s.TForward, s.Trim, 0},
                                {s.KM_0, s.GMSolid_Te, s.GG_Acc_Te, s.GM_Te, s.MaxVCG}};
    Value = report_text::Number(values[Col == 1 ? 0 : 1][Row], 3);
  };
  NavoStringGrid1->OnGetCellType = [](TNavoStringGrid*, int32_t Col, int32_t, TNavoCellType&, TAlignment& Align,
                                      bool&, std::string&, TColor&, TFontStyles&) {
    Align = Col == 1 || Col == 4 ? taRightJustify : taLeftJustify;
  };

  SolveGrid->SetColCount(7);
  SolveGrid->SetRowCount(2);
  SolveGrid->OnGetCellText = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, std::string& Value) {
    TNavoLoadCase* lc = ActiveLoadcase();
    if (lc == nullptr) return;
    const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
    if (Row == 0) {
      static const int32_t headers[7] = {295, 326, 327, 4, 328, 780, 779};
      Value = GetUserString(headers[Col]);
      return;
    }
    if (Row == 1) {
      Value = Col == 0 ? UnitText(AngleUnitLabel, units)
              : Col == 3 || Col >= 5 ? UnitText(WeightUnitLabel, units)
                                     : UnitText(LengthUnitLabel, units);
      return;
    }
    const TNavoLoadCaseSolution& s = lc->Solution();
    const int32_t i = Row - 2;
    if (i >= s.NGZData()) return;
    const TNavoLoadCaseData& d = s.Stabilitydata[static_cast<size_t>(i)];
    const int32_t wd = FNavoship->WeightDecimals();
    switch (Col) {
      case 0: Value = FormatWithSide(2, d.Angle); break;
      case 1: Value = report_text::Number(d.Draft, 3); break;
      case 2: Value = report_text::Number(d.Trim, 3); break;
      case 3: Value = report_text::Number(d.Displacement, wd); break;
      case 4: Value = report_text::Number(d.GZ, 3); break;
      case 5: Value = report_text::Number(d.HopperWeight, wd); break;
      case 6: Value = report_text::Number(d.WaterWeight, wd); break;
      default: break;
    }
  };
  SolveGrid->OnGetCellType = [](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Kind, TAlignment& Align,
                                bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = Col > 0 ? taRightJustify : taLeftJustify;
    if (Row <= 1) {
      Kind = ctHeader;
      Color = kSolutionHeader;
      Style = Row == 0 ? TFontStyles{fsBold} : TFontStyles{fsItalic};
    } else if (Col == 0) {
      Kind = ctHeader;
      Color = kAngleColumn;
    }
  };

  CriteriaGrid->SetColCount(2);
  CriteriaGrid->SetFixedRows(0);
  CriteriaGrid->SetFixedCols(0);
  CriteriaGrid->SetColWidthFraction(0, 0.8f);
  CriteriaGrid->SetColWidthFraction(1, 0.2f);
  CriteriaGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    TNavoLoadCase* lc = ActiveLoadcase();
    const std::vector<TCriteriaRow> rows = CriteriaRowsOf(lc);
    if (Row >= static_cast<int32_t>(rows.size())) return;
    const TCriteriaRow& r = rows[static_cast<size_t>(Row)];
    if (r.Criterion < 0) {
      if (Col == 0) Value = r.Section->Description();
      return;
    }
    TNavoCriterionbase* c = r.Section->Items(r.Criterion);
    if (Col == 0) Value = "   " + std::to_string(r.Criterion + 1) + ". " + c->Description();
    else if (lc->Solved() && lc->EquilibriumFound()) Value = YesNoText(c->Complies());
  };
  CriteriaGrid->OnGetCellType = [this](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                       TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles& Style) {
    TNavoLoadCase* lc = ActiveLoadcase();
    const std::vector<TCriteriaRow> rows = CriteriaRowsOf(lc);
    if (Row >= static_cast<int32_t>(rows.size())) return;
    const TCriteriaRow& r = rows[static_cast<size_t>(Row)];
    if (r.Criterion < 0) {
      Kind = ctHeader;
      Color = kSolutionHeader;
      Style = {fsBold};
    } else if (Col == 1 && lc->Solved() && lc->EquilibriumFound()) {
      Style = {fsBold};
      Align = taCenter;
      Color = r.Section->Items(r.Criterion)->Complies() ? RGBColor(0, 255, 0) : clRed;
    }
  };

  Suggestiongrid->SetRowCount(3);
  Suggestiongrid->SetColCount(4);
  Suggestiongrid->SetFixedCols(0);
  const float suggestionWidths[4] = {0.40f, 0.20f, 0.25f, 0.20f};
  for (int32_t c = 0; c < 4; ++c) Suggestiongrid->SetColWidthFraction(c, suggestionWidths[c]);
  Suggestiongrid->OnGetCellType = [](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                     TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = Col == 0 ? taLeftJustify : taRightJustify;
    if (Row == 0) {
      Kind = ctHeader;
      Color = kSolutionHeader;
      Style = {fsBold};
      return;
    }
    if (Col == 0 || Col == 1) Style = {fsBold};
    if (Col == 3) Style = {fsItalic};
    if (Col == 1 && Sender->Cells(1, Row) != "-") Color = kSuggestionValue;
  };
  Suggestiongrid->SetCells(0, 0, GetUserString(1015));
  Suggestiongrid->SetCells(1, 0, GetUserString(442));
  Suggestiongrid->SetCells(2, 0, GetUserString(1014));
  Suggestiongrid->SetCells(0, 1, GetUserString(36));
  Suggestiongrid->SetCells(0, 2, GetUserString(563));
  Suggestiongrid->SetCells(3, 2, "%");
}

void TNavoLoadCasesDialog::OnSolveLoadCase(TNavoLoadCase* Sender, bool Done) {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr) {
    SolveGrid->SetRowCount(0);
    DrawGZPicture();
    NavoStringGrid1->viewport()->update();
    return;
  }
  if (Sender != nullptr && Sender != lc) return;
  DrawGZPicture();
  NavoStringGrid1->viewport()->update();
  CriteriaGrid->viewport()->update();
  const int32_t rows = lc->Solution().NGZData() + 2;
  SolveGrid->SetRowCount(rows);
  SolveGrid->SetFixedRows(rows > 2 ? 2 : 0);
  const int32_t cols = lc->ContainsOpenTanks() ? 7 : 5;
  if (cols != SolveGrid->ColCount()) {
    SolveGrid->SetColCount(cols);
    const float widths[7] = {0.15f, 0.15f, 0.15f, 0.18f, 0.15f, 0.18f, 0.17f};
    for (int32_t c = 0; c < cols; ++c) SolveGrid->SetColWidthFraction(c, widths[c]);
  }
  SolveGrid->viewport()->update();
  if (Done) {
    UpdateMenu();
    ShowSuggestion();
  }
}

void TNavoLoadCasesDialog::UpdateCriteria() {
  const size_t rows = CriteriaRowsOf(ActiveLoadcase()).size();
  CriteriaGrid->SetRowCount(std::max<int32_t>(1, static_cast<int32_t>(rows)));
  CriteriaGrid->viewport()->update();
}

void TNavoLoadCasesDialog::DrawGZPicture() {
  TNavoLoadCase* lc = ActiveLoadcase();
  std::optional<TBitmap> picture;
  // The picture's texts read no smaller than the window's own.
  if (lc != nullptr && lc->Solved() && Image1->width() > 10 && Image1->height() > 10)
    picture = lc->DrawGZCurve(Image1->width(), Image1->height(), nullptr, QFontInfo(font()).pixelSize());
  if (picture) Image1->setPixmap(QPixmap::fromImage(ConstBitmapImage(*picture).copy()));
  else Image1->clear();
}

void TNavoLoadCasesDialog::ShowSuggestion() {
  for (int32_t r = 1; r <= 2; ++r) {
    Suggestiongrid->SetCells(1, r, "-");
    Suggestiongrid->SetCells(2, r, "-");
  }
  if (FNavoship != nullptr) {
    std::string unit;
    WeightUnitLabel(FNavoship->ProjectSettings().ProjectUnits(), unit);
    Suggestiongrid->SetCells(3, 1, unit);
  }
  TNavoLoadCase* lc = ActiveLoadcase();
  TNavoLoadCaseItem* item = ActiveLoadItem();
  if (lc == nullptr || item == nullptr || !lc->Solved()) return;
  const int32_t wd = FNavoship->WeightDecimals();
  float newWeight = 0;
  if (!SuggestedWeight(*item, SuggestionBasisOf(*lc, wd), newWeight)) return;
  Suggestiongrid->SetCells(1, 1, report_text::Number(newWeight, wd));
  const float diff = newWeight - item->Weight();
  Suggestiongrid->SetCells(2, 1, (diff >= 0 ? "+" : "") + report_text::Number(diff, wd));
  const float max = item->MaxTankWeight();
  if (max != 0.0f) {
    const float pct = newWeight / max * 100.0f;
    Suggestiongrid->SetCells(1, 2, report_text::Number(pct, 1));
    Suggestiongrid->SetCells(2, 2, report_text::Number(pct - item->TankProperties().FillPercentage, 1));
  }
}

void TNavoLoadCasesDialog::SolveActive(bool BendingMoment) {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr || FRunner->Running()) return;
  // An abort leaves the case as it was before: solved flag and solution record.
  const TNavoLoadCaseSolution saved = lc->Solution();
  TEditorSolveMessages messages(*FRunner);
  bool aborted = false;
  try {
    const int32_t steps = lc->Owner()->CalculationOptions().NumberOfAngles() + 2;
    FRunner->Run(static_cast<uint32_t>(steps), [&] {
      if (BendingMoment) lc->SolveBendingMoment(messages);
      else lc->SolveLoadCase(messages);
    });
  } catch (const TSolveAborted&) {
    aborted = true;
  }
  if (aborted) {
    lc->Solution() = saved;
    MessageDialog(GetUserString(294) + "!", mtInformation, ButtonSet({mbOK}), 0);
  }
  UpdateMenu();
  OnSolveLoadCase(lc, true);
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
