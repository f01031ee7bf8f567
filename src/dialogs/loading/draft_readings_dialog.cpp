#include "dialogs/loading/draft_readings_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "controls/dialog_tool_bar.h"
#include "controls/string_grid.h"
#include "dialogs/loading/draft_readings.h"
#include "dialogs/tanks/cell_values.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/ship_units.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr TColor kLabelGrey = RGBColor(90, 90, 90);

}  // namespace

TNavoDraftReadingsDialog::TNavoDraftReadingsDialog(QWidget* Parent)
    : TNavoDraftReadingsDialog(Parent, "TNavoDraftReadingsDialog") {}

TNavoDraftReadingsDialog::TNavoDraftReadingsDialog(QWidget* Parent, const std::string& ClassName)
    : TNavoForm(ClassName, Parent) {
  Build();
}

TNavoDraftReadingsDialog::~TNavoDraftReadingsDialog() = default;

void TNavoDraftReadingsDialog::Build() {
  SetCaption("Draft readings");
  Layout = new QVBoxLayout(this);
  ToolBar = Add<QToolBar>("ToolBar1");
  ShowReport = Register(AddToolBarAction(ToolBar, this, "ShowReport", "Report", "Show a report of the current condition."),
                        "ShowReport");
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
  OKButton->setText("&Ok");
  CancelButton = Add<QToolButton>("CancelButton", panel);
  CancelButton->setText("&Cancel");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  Layout->addWidget(panel);
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(ShowReport, &QAction::triggered, this, GuardedHandler([this] {
            if (TNavoHydrostaticCalc* calc = Hydrostatics())
              TNavoEdit::Install(*FNavoship).Hydrostatics_DraftReadingsReport(*calc, FSpecDrafts);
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
  if (!FSpecDrafts.empty()) DraftGrid->FocusCell(2, 1);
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

void TNavoDraftReadingsDialog::BindDraftGrid() {
  DraftGrid->SetColCount(8);
  DraftGrid->SetRowCount(1);
  const float widths[8] = {0.10f, 0.40f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f};
  for (int32_t c = 0; c < 8; ++c) DraftGrid->SetColWidthFraction(c, widths[c]);
  const auto markAt = [this](int32_t Row) -> TNavoDraftMark* {
    return Row >= 1 && Row <= static_cast<int32_t>(FSpecDrafts.size()) ? FSpecDrafts[static_cast<size_t>(Row - 1)][0].DraftMark
                                                                        : nullptr;
  };
  DraftGrid->OnGetCellText = [this, markAt](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      static const int32_t headers[8] = {0, 298, 833, 834, 833, 834, 291, 292};
      if (Col > 0) Value = GetUserString(headers[Col]);
      return;
    }
    TNavoDraftMark* mark = markAt(Row);
    if (mark == nullptr) return;
    auto& records = FSpecDrafts[static_cast<size_t>(Row - 1)];
    if (Col == 0) Value = std::to_string(Row);
    else if (Col == 1) Value = mark->Description();
    else if (Col == 2 || Col == 3) Value = records[static_cast<size_t>(Col - 2)].Value;
    else if (!FPlane) Value = GetUserString(856);
    else {
      std::optional<float> tps, tsb;
      mark->CalculateDraft(*FPlane, tps, tsb);
      const std::optional<float> calculated = Col == 4 || Col == 6 ? tps : tsb;
      if (!calculated) return;
      if (Col <= 5) {
        Value = report_text::Number(*calculated, 3);
        return;
      }
      const std::optional<float> reading = ReadingValue(records[static_cast<size_t>(Col - 6)].Value);
      if (!reading) return;
      const float error = *reading - *calculated;
      Value = (error >= 0 ? "+" : "") + report_text::Number(error, 3);
    }
  };
  DraftGrid->OnSelectCell = [markAt](TNavoStringGrid*, int32_t Col, int32_t Row, bool& CanSelect) {
    CanSelect = (Col == 2 || Col == 3) && markAt(Row) != nullptr;
  };
  DraftGrid->OnAllowEditEvent = [markAt](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    TNavoDraftMark* mark = markAt(Row);
    Allow = (Col == 2 || Col == 3) && mark != nullptr && mark->FEnabled && mark->Visible();
  };
  DraftGrid->OnGetCellType = [this, markAt](TNavoStringGrid* Sender, int32_t Col, int32_t Row, TNavoCellType& Kind,
                                           TAlignment& Align, bool&, std::string&, TColor& Color, TFontStyles& Style) {
    Align = Col == 1 ? taLeftJustify : taRightJustify;
    if (Row == 0 || Col == 0) {
      Kind = ctHeader;
      Style = {fsBold};
      Align = taCenter;
      Color = Sender->FixedColor();
      return;
    }
    if (markAt(Row) == nullptr) return;
    if (Col == 2 || Col == 3) {
      const TNavoDraftMarkError error = FSpecDrafts[static_cast<size_t>(Row - 1)][static_cast<size_t>(Col - 2)].Error;
      if (error == deNoGeometry) Color = RGBColor(255, 0, 255);
      else if (error == deOutRange) Color = clRed;
    }
    if (Col >= 6) Sender->Canvas().FontColor = clRed;
  };
  DraftGrid->OnSetEditText = [this, markAt](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoDraftMark* mark = markAt(Row);
    if (mark == nullptr || (Col != 2 && Col != 3) || Text.empty()) return;
    auto& records = FSpecDrafts[static_cast<size_t>(Row - 1)];
    TNavoDraftMarkInputRecord& record = records[static_cast<size_t>(Col - 2)];
    if (Text == "-") {
      record.Value = "-";
    } else {
      float value = 0;
      if (!ReadLoadingValue(Text, value)) return;
      record.Value = report_text::Number(value, 3);
    }
    // A mark on the centre line reads the same on both sides.
    if (!mark->Symmetric()) records[static_cast<size_t>(3 - Col)] = record;
    CalculateWaterlinePlane();
    DraftGrid->UpdateRow(Row);
  };
}

void TNavoDraftReadingsDialog::BindHydrostaticsGrid() {
  HydrostaticsGrid->SetRowCount(5);
  HydrostaticsGrid->SetColCount(6);
  HydrostaticsGrid->SetFixedRows(0);
  HydrostaticsGrid->SetFixedCols(0);
  HydrostaticsGrid->SetOptions(HydrostaticsGrid->Options() & ~goEditing);
  HydrostaticsGrid->SetOverrideRow0(false);
  HydrostaticsGrid->SetHideSelection(true);
  const float widths[6] = {0.25f, 0.12f, 0.08f, 0.21f, 0.11f, 0.09f};
  for (int32_t c = 0; c < 6; ++c) HydrostaticsGrid->SetColWidthFraction(c, widths[c]);
  HydrostaticsGrid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (FNavoship == nullptr) return;
    const TNavoUnitType units = FNavoship->ProjectSettings().ProjectUnits();
    static const int32_t left[5] = {703, 451, 452, 453, 327}, right[5] = {3, 4, 395, 397, 709};
    if (Col == 0) Value = GetUserString(left[Row]);
    else if (Col == 3) Value = GetUserString(right[Row]);
    else if (Col == 2) Value = Row == 0 ? UnitText(AngleUnitLabel, units) : UnitText(LengthUnitLabel, units);
    else if (Col == 5)
      Value = Row == 0 ? UnitText(VolumeUnitLabel, units) : Row == 1 ? UnitText(WeightUnitLabel, units) : UnitText(LengthUnitLabel, units);
    if (Col != 1 && Col != 4) return;
    TNavoHydrostaticCalc* calc = Hydrostatics();
    if (calc == nullptr) {
      Value = "-";
      return;
    }
    const TNavoReadingPosition p = ReadingPosition(*FPlane, FNavoship->ProjectSettings());
    const int32_t wd = FNavoship->WeightDecimals();
    if (Col == 1) {
      const float values[5] = {p.Heel, p.TAft, p.MeanDraft(), p.TForward, p.TForward - p.TAft};
      Value = Row == 0 ? FormatWithSide(2, p.Heel) : report_text::Number(values[Row], 3);
      return;
    }
    if (Row == 0) Value = report_text::Number(calc->Data().MouldedVolume, wd);
    else if (Row == 1) Value = report_text::Number(calc->Data().Displacement, wd);
    else {
      const TNavoProjectSettings& project = FNavoship->ProjectSettings();
      const int32_t n = project.NumberOfDraftMarks();
      TNavoDraftMark* first = n > 0 ? project.DraftMark(0) : nullptr;
      TNavoDraftMark* last = n > 0 ? project.DraftMark(n - 1) : nullptr;
      const auto at = [this](TNavoDraftMark* Mark) -> std::optional<float> {
        return Mark != nullptr && Mark->FEnabled ? Mark->CalculateDraft(*FPlane) : std::nullopt;
      };
      const std::optional<float> aft = at(first), forward = at(last);
      if (Row == 2 && aft) Value = report_text::Number(*aft, 3);
      if (Row == 3 && forward) Value = report_text::Number(*forward, 3);
      if (Row == 4 && aft && forward) Value = report_text::Number(*forward - *aft, 3);
    }
  };
  HydrostaticsGrid->OnGetCellType = [](TNavoStringGrid* Sender, int32_t Col, int32_t, TNavoCellType&,
                                       TAlignment& Align, bool&, std::string&, TColor&, TFontStyles& Style) {
    if (Col == 1 || Col == 4) {
      Style = {fsBold};
      Align = taRightJustify;
    } else {
      Style = Col == 0 || Col == 3 ? TFontStyles{fsBold} : TFontStyles{fsItalic};
      Sender->Canvas().FontColor = kLabelGrey;
    }
  };
}

}  // namespace navo
