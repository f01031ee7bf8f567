#include "dialogs/loading/draft_readings_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "commands/loading/loading_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/draft_readings.h"
#include "dialogs/loading/draft_readings_rows.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "model/project_settings_rules.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/ship_units.h"
#include "ship/ship.h"

namespace navo {

TNavoDraftReadingsDialog::TNavoDraftReadingsDialog(QWidget* Parent)
    : TNavoDraftReadingsDialog(Parent, "TNavoDraftReadingsDialog") {}

TNavoDraftReadingsDialog::TNavoDraftReadingsDialog(QWidget* Parent, const std::string& ClassName)
    : TNavoForm(ClassName, Parent) {
  Build();
}

TNavoDraftReadingsDialog::~TNavoDraftReadingsDialog() = default;

void TNavoDraftReadingsDialog::Build() {
  SetCaption(GetUserString(4772));
  Layout = new QVBoxLayout(this);
  ToolBar = Add<QToolBar>("ToolBar1");
  ShowReport = AddFormAction(*this, ToolBar, {"ShowReport", GetUserString(3895), GetUserString(4773)},
                             TNavoActionListing::InForm);
  Layout->addWidget(ToolBar);
  DraftPage = new QWidget(this);
  auto* page = new QVBoxLayout(DraftPage);
  page->setContentsMargins(0, 0, 0, 0);
  DraftGrid = Add<TNavoStringGrid>("DraftGrid", DraftPage);
  HydrostaticsGrid = Add<TNavoStringGrid>("HydrostaticsGrid", DraftPage);
  HydrostaticsGrid->setMaximumHeight(120);
  page->addWidget(DraftGrid, 1);
  page->addWidget(HydrostaticsGrid);
  Layout->addWidget(DraftPage, 1);
  auto* panel = Add<QFrame>("Panel1");
  auto* buttons = new QHBoxLayout(panel);
  buttons->addStretch(1);
  OKButton = Add<QToolButton>("OKButton", panel);
  OKButton->setText(UserText(4774));
  CancelButton = Add<QToolButton>("CancelButton", panel);
  CancelButton->setText(UserText(4775));
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  Layout->addWidget(panel);
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(ShowReport, &QAction::triggered, this, GuardedHandler([this] {
            if (TNavoHydrostaticCalc* calc = Hydrostatics())
              TNavoEdit::OfShip(*FNavoship).Loading().Hydrostatics_DraftReadingsReport(*calc, FSpecDrafts);
          }));
  BindDraftGrid();
  BindHydrostaticsGrid();
  resize(760, 480);
}

bool TNavoDraftReadingsDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  const bool ok = ShowModal() == mrOk;
  Finish(ok);
  return ok;
}

void TNavoDraftReadingsDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  FHull = std::make_unique<TNavoHydrostaticHull>(HydrostaticHullFromSurface(Ship.Surface()));
  FSettings = std::make_unique<TNavoHydrostaticSettings>(HydrostaticSettingsFromProject(Ship.ProjectSettings()));
  FHydrostatics = std::make_unique<TNavoHydrostaticCalc>(*FHull, *FSettings);
  FSpecDrafts = DraftReadingsOf(Ship.ProjectSettings());
  DraftGrid->SetRowCount(static_cast<int32_t>(FSpecDrafts.size()) + 1);
  if (!FSpecDrafts.empty()) DraftGrid->FocusCell(ColumnIndex(TDraftReadingCol::ReadingPortside), 1);
  CalculateWaterlinePlane();
  UpdateMenu();
}

void TNavoDraftReadingsDialog::Finish(bool Ok) {
  if (Ok && FNavoship != nullptr)
    for (auto& records : FSpecDrafts) {
      TNavoDraftMark* mark = records[0].DraftMark;
      mark->SetDraftPS(ReadingValue(records[0].Value).value_or(0.0f));
      mark->SetDraftSB(ReadingValue(records[1].Value).value_or(0.0f));
    }
  FHydrostatics.reset();
}

void TNavoDraftReadingsDialog::FormShow() { DraftGrid->setFocus(); }

void TNavoDraftReadingsDialog::UpdateMenu() { ShowReport->setEnabled(DraftCalculated()); }

void TNavoDraftReadingsDialog::CalculateWaterlinePlane() {
  FPlane = FitReadingsPlane(FSpecDrafts);
  DraftGrid->viewport()->update();
  HydrostaticsGrid->viewport()->update();
  PlaneChanged();
  UpdateMenu();
}

TNavoHydrostaticCalc* TNavoDraftReadingsDialog::Hydrostatics() {
  if (!FPlane || FHydrostatics == nullptr) return nullptr;
  const TNavoReadingPosition p = ReadingPosition(*FPlane, FNavoship->ProjectSettings());
  TNavoHydrostaticCalc& calc = *FHydrostatics;
  if (std::fabs(calc.Draft() - p.MeanDraft()) > 1e-5f) calc.SetDraft(p.MeanDraft());
  if (std::fabs(calc.Trim() - p.Trim) > 1e-5f) calc.SetTrim(p.Trim);
  if (std::fabs(calc.HeelingAngle() - p.Heel) > 1e-5f) calc.SetHeelingAngle(p.Heel);
  if (!calc.Calculated()) calc.Calculate();
  return &calc;
}

TDraftMarkReadings* TNavoDraftReadingsDialog::ReadingsAt(int32_t Row) {
  return Row >= 1 && Row <= static_cast<int32_t>(FSpecDrafts.size()) ? &FSpecDrafts[static_cast<size_t>(Row - 1)]
                                                                      : nullptr;
}

TNavoGridCell TNavoDraftReadingsDialog::DraftCell(int32_t Col, int32_t Row) {
  TNavoGridCell cell;
  const auto col = ColumnAt<TDraftReadingCol>(Col);
  const TDraftMarkReadings* readings = ReadingsAt(Row);
  if (Row == 0) cell.Text = ColumnHeaderText(kDraftReadingColumns, Col);
  else if (readings != nullptr) cell.Text = DraftReadingText(*readings, col, Row, FPlane);
  DraftReadingLook(readings, col, Row, PaletteOf(*DraftGrid), cell);
  cell.Editable = readings != nullptr && DraftReadingEditable(*readings, col);
  return cell;
}

void TNavoDraftReadingsDialog::BindDraftGrid() {
  SetGridColumns(*DraftGrid, kDraftReadingColumns);
  DraftGrid->SetRowCount(1);
  BindGridCells(*DraftGrid, [this](int32_t Col, int32_t Row) { return DraftCell(Col, Row); });
  DraftGrid->OnSelectCell = [this](TNavoStringGrid*, int32_t Col, int32_t Row, bool& CanSelect) {
    CanSelect = IsReadingColumn(ColumnAt<TDraftReadingCol>(Col)) && ReadingsAt(Row) != nullptr;
  };
  DraftGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TDraftMarkReadings* readings = ReadingsAt(Row);
    const auto col = ColumnAt<TDraftReadingCol>(Col);
    if (readings == nullptr || !IsReadingColumn(col) || Text.empty()) return;
    std::optional<float> value;
    if (Text != "-") {
      // A reading is a draught at the mark: the mark's reading keeps the model space's rule.
      const TNavoValueRule& rule =
          col == TDraftReadingCol::ReadingPortside ? kPortDraftReadingRule : kStarboardDraftReadingRule;
      float typed = 0;
      if (!EnteredRuledFloat(Text, rule, typed)) return;
      value = typed;
    }
    SetDraftReading(*readings, col, value);
    CalculateWaterlinePlane();
    DraftGrid->UpdateRow(Row);
  };
}

std::optional<TReadingFigures> TNavoDraftReadingsDialog::Figures() {
  TNavoHydrostaticCalc* calc = Hydrostatics();
  if (calc == nullptr) return std::nullopt;
  TReadingFigures figures;
  figures.Position = ReadingPosition(*FPlane, FNavoship->ProjectSettings());
  figures.MouldedVolume = calc->Data().MouldedVolume;
  figures.Displacement = calc->Data().Displacement;
  const TNavoProjectSettings& project = FNavoship->ProjectSettings();
  const int32_t n = project.NumberOfDraftMarks();
  const auto at = [this](TNavoDraftMark* Mark) -> std::optional<float> {
    return Mark != nullptr && Mark->FEnabled ? Mark->CalculateDraft(*FPlane) : std::nullopt;
  };
  figures.AftMarkDraught = at(n > 0 ? project.DraftMark(0) : nullptr);
  figures.ForwardMarkDraught = at(n > 0 ? project.DraftMark(n - 1) : nullptr);
  return figures;
}

void TNavoDraftReadingsDialog::BindHydrostaticsGrid() {
  HydrostaticsGrid->SetRowCount(kReadingFiguresRows);
  SetGridColumns(*HydrostaticsGrid, kReadingFiguresColumns);
  HydrostaticsGrid->SetFixedRows(0);
  HydrostaticsGrid->SetFixedCols(0);
  HydrostaticsGrid->SetOptions(HydrostaticsGrid->Options() & ~goEditing);
  HydrostaticsGrid->SetOverrideRow0(false);
  HydrostaticsGrid->SetHideSelection(true);
  // The figures are worked out for their texts only.
  BindGridTexts(*HydrostaticsGrid, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TReadingFiguresCol>(Col);
    if (FNavoship != nullptr)
      cell.Text = ReadingFiguresText(col, Row, FNavoship->ProjectSettings().ProjectUnits(), FNavoship->WeightDecimals(),
                                     IsFigureColumn(col) ? Figures() : std::nullopt);
    return cell;
  });
  BindGridLooks(*HydrostaticsGrid, [](int32_t Col, int32_t) {
    TNavoGridCell cell;
    ReadingFiguresLook(ColumnAt<TReadingFiguresCol>(Col), cell);
    return cell;
  });
}

}  // namespace navo
