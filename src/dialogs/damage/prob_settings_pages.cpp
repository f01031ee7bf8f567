// The probabilistic settings dialog's processor, dredger and passenger controls: each
// writes into the model at once, asking first where results depend on the value.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "damage/probabilistic/prob_settings.h"
#include "dialogs/damage/prob_damage_settings_dialog.h"
#include "dialogs/damage/prob_settings_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "platform/system_services.h"
#include "platform/typed_number.h"
#include "ship/ship.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Results of the drafts a dredger's hopper loading feeds.
constexpr uint8_t kHopperDrafts = dsPartial | dsSummer;

}  // namespace

// Page must already have a QFormLayout as its layout: the cast is unchecked, and the rows are
// appended below those already there.
void TNavoProbDamSettingsDialog::BuildGeneralExtras(QWidget* Page) {
  auto* form = static_cast<QFormLayout*>(Page->layout());
  CheckBox1 = Add<QCheckBox>("CheckBox1", Page);
  CheckBox1->setText(UserText(4666));
  Label14 = Add<QLabel>("Label14", Page);
  Label14->setText(UserText(4667));
  ComboBox5 = Add<QComboBox>("ComboBox5", Page);
  form->addRow(CheckBox1);
  form->addRow(Label14, ComboBox5);
  // The clicked signal comes from the user only, so setChecked in UpdateDredgerAndPassengers does
  // not write the preference back. The draft mask is 0 because threading affects no draft's
  // results.
  connect(CheckBox1, &QCheckBox::clicked, this, GuardedHandler([this](bool Checked) {
            FNavoship->ProbabilisticDamageStability().ChangeSetting(
                0, [&] { FNavoship->ProbabilisticDamageStability().Preferences().UseHyperThreading = Checked; });
            UpdateMenu();
          }));
  connect(ComboBox5, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            // Index 1 stores 1, and anything else, including -1 for no selection, stores 0.
            FNavoship->ProbabilisticDamageStability().ChangeSetting(
                0, [&] { FNavoship->ProbabilisticDamageStability().Preferences().CPULoad = Index == 1 ? 1 : 0; });
            UpdateMenu();
          }));
}

// Builds its own layout, unlike the general and passenger pages, so Page must arrive without one.
// The form has to stay the first item in that layout, because UpdateDredgerAndPassengers finds the
// labels through itemAt(0).
void TNavoProbDamSettingsDialog::BuildDredgerPage(QWidget* Page) {
  auto* layout = new QVBoxLayout(Page);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  NavoNumInput2 = Add<TNavoNumInput>("NavoNumInput2", Page);
  NavoNumInput3 = Add<TNavoNumInput>("NavoNumInput3", Page);
  NavoNumInput4 = Add<TNavoNumInput>("NavoNumInput4", Page);
  for (TNavoNumInput* input : {NavoNumInput2, NavoNumInput3, NavoNumInput4}) input->SetDecimals(3);
  ComboBox3 = Add<QComboBox>("ComboBox3", Page);
  ComboBox6 = Add<QComboBox>("ComboBox6", Page);
  form->addRow(UserText(4668), NavoNumInput2);
  form->addRow(UserText(4669), NavoNumInput3);
  form->addRow(UserText(4670), NavoNumInput4);
  form->addRow(UserText(4671), ComboBox3);
  form->addRow(UserText(4043), ComboBox6);
  auto* grids = new QHBoxLayout;
  layout->addLayout(grids, 1);
  auto* densities = Add<QGroupBox>("GroupBox1", Page);
  densities->setTitle(UserText(4673));
  auto* hoppers = Add<QGroupBox>("GroupBox2", Page);
  hoppers->setTitle(UserText(4674));
  grids->addWidget(densities);
  grids->addWidget(hoppers);
  DensGrid = Add<TNavoStringGrid>("DensGrid", densities);
  (new QVBoxLayout(densities))->addWidget(DensGrid);
  HopperGrid = Add<TNavoStringGrid>("HopperGrid", hoppers);
  (new QVBoxLayout(hoppers))->addWidget(HopperGrid);
  BuildDensityGrid();
  BuildHopperGrid();

  // Common write path of the dredger inputs and combo boxes: Drafts names the drafts whose results
  // hang on the value, and Change edits the preferences inside ChangeSetting. The menu is
  // refreshed afterwards whether or not the change went through, so the controls show what is
  // really stored.
  const auto change = [this](uint8_t Drafts, const std::function<void(TNavoProbDamagePreferences&)>& Change) {
    if (FLoading || FNavoship == nullptr) return;
    TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    prob.ChangeSetting(Drafts, [&] { Change(prob.Preferences()); });
    UpdateMenu();
  };
  // An unchanged value asks nothing; one the settings would refuse is refused, by name,
  // and the input shows the setting again.
  using TField = float& (*)(TNavoProbDamagePreferences&);
  // Field is a plain function that returns a reference to the setting, so one handler serves all
  // three inputs and looks the setting up again on each edit. Rule is captured by reference and
  // must outlive the input, which is why lasting rule objects are passed and not temporaries.
  const auto bind = [this, change](TNavoNumInput* Input, const TNavoValueRule& Rule, TField Field) {
    Input->OnAfterSetValue = [this, change, Input, &Rule, Field](QObject*) {
      // While FLoading is set, values put in by the program are not taken for typing.
      if (FLoading || FNavoship == nullptr) return;
      float& stored = Field(FNavoship->ProbabilisticDamageStability().Preferences());
      const double typed = static_cast<double>(Input->Value());
      if (!AcceptedByRule(Rule, typed)) {
        Input->SetValue(stored);
        return;
      }
      const auto v = static_cast<float>(typed);
      // The stored value is a float, so a small difference counts as unchanged: with 2.5 stored,
      // an edit that differs by 0.000005 neither touches the results nor calls ChangeSetting,
      // while 2.501 does both.
      if (std::fabs(v - stored) > 1e-5f)
        change(kHopperDrafts, [v, Field](TNavoProbDamagePreferences& P) { Field(P) = v; });
    };
  };
  bind(NavoNumInput2, kDisplExclHopperRule, [](TNavoProbDamagePreferences& P) -> float& { return P.DisplExlHopper; });
  bind(NavoNumInput3, kLCGExclHopperRule, [](TNavoProbDamagePreferences& P) -> float& { return P.COGExclHopper.X; });
  bind(NavoNumInput4, kVCGExclHopperRule, [](TNavoProbDamagePreferences& P) -> float& { return P.COGExclHopper.Z; });
  // Choosing the entry already in force must not put results at stake, so it only refreshes; a
  // real change refreshes through the change helper.
  connect(ComboBox3, &QComboBox::activated, this, GuardedHandler([this, change](int Index) {
            if (Index != FNavoship->ProbabilisticDamageStability().Preferences().OverflowMethod)
              change(kHopperDrafts, [Index](TNavoProbDamagePreferences& P) { P.OverflowMethod = Index; });
            else UpdateMenu();
          }));
  connect(ComboBox6, &QComboBox::activated, this, GuardedHandler([this, change](int Index) {
            if (Index != FNavoship->ProbabilisticDamageStability().Preferences().HopperStability)
              change(kHopperDrafts, [Index](TNavoProbDamagePreferences& P) { P.HopperStability = Index; });
            else UpdateMenu();
          }));
}

// The cells are not copied into the grid: they are computed from HopperDensities on demand, with
// grid row n showing list entry n - 1 and row 0 the headings. UpdateDredgerAndPassengers keeps the
// row count in step with the list.
void TNavoProbDamSettingsDialog::BuildDensityGrid() {
  DensGrid->SetColCount(ColumnCount<TNavoDensityColumn>());
  DensGrid->SetRowCount(1);
  DensGrid->SetFixedCols(0);
  DensGrid->SetAllowInsert(true);
  const float widths[] = {0.25f, 0.45f, 0.30f};
  for (int32_t i = 0; i < 3; ++i) DensGrid->SetColWidthFraction(i, widths[i]);
  // Evaluated on each call, so a change of vessel type takes effect without rebuilding the grid.
  const auto dredger = [this] {
    return FNavoship != nullptr && FNavoship->ProbabilisticDamageStability().VesselType() == fvDredger;
  };
  // Returns null for the header, for rows past the end and without a ship. With two densities,
  // rows 1 and 2 give entries 0 and 1, and row 3 gives null. The pointer goes stale when the list
  // grows or shrinks, so callers fetch it anew and do not keep it.
  const auto record = [this](int32_t Row) -> TNavoDamStabHopperRecord* {
    if (FNavoship == nullptr) return nullptr;
    auto& list = FNavoship->ProbabilisticDamageStability().Preferences().HopperDensities;
    return Row >= 1 && Row <= static_cast<int32_t>(list.size()) ? &list[Row - 1] : nullptr;
  };
  BindGridCells(*DensGrid, [record, dredger](int32_t Col, int32_t Row) {
    const TNavoDensityColumn column = ColumnAt<TNavoDensityColumn>(Col);
    return Row == 0 ? DensityHeaderCell(column) : DensityCell(column, Row, record(Row), dredger());
  });
  DensGrid->OnAllowInsertEvent = [dredger](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = dredger(); };
  // The size test keeps the last density from being deleted, and the record test keeps the header
  // row out. The tests run left to right: a non-null record also proves that FNavoship is set
  // before it is used.
  DensGrid->OnAllowDeleteEvent = [this, record, dredger](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = dredger() && record(Row) != nullptr &&
            FNavoship->ProbabilisticDamageStability().Preferences().HopperDensities.size() > 1;
  };
  DensGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    // The grid row counts the header, so the list index is one lower: an insert at row 3 passes
    // index 2.
    FNavoship->ProbabilisticDamageStability().InsertDensity(Row - 1);
    UpdateMenu();
  };
  // The engine asks before that density's results go; a refusal shows the row again.
  DensGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    FNavoship->ProbabilisticDamageStability().DeleteDensity(Row - 1);
  };
  // The refresh waits for this event and not OnDeleteRow, so it runs once the grid has finished
  // its own part of the deletion and sets the row count from the list.
  DensGrid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateMenu(); };
  DensGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    SetDensityText(Col, Row, Text);
  };
  // Clicks in other columns, on the header or for another vessel type are ignored. Switching a
  // density on or off makes none of the stored results wrong, hence the 0 mask.
  DensGrid->OnButtonPressed = [this, record, dredger](TNavoStringGrid*, int32_t Col, int32_t Row) {
    TNavoDamStabHopperRecord* r = record(Row);
    if (Col != ColumnIndex(TNavoDensityColumn::Use) || r == nullptr || !dredger()) return;
    FNavoship->ProbabilisticDamageStability().ChangeSetting(0, [r] { r->Calculate = !r->Calculate; });
    UpdateMenu();
  };
}

// Handles typing in the density and GM columns: the text is read as a number, checked against the
// column's rule, compared with the stored value and only then written. Each path past the row
// check ends in UpdateMenu, so rejected or refused text is replaced by the stored value.
void TNavoProbDamSettingsDialog::SetDensityText(int32_t Col, int32_t Row, const std::string& Text) {
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  auto& list = prob.Preferences().HopperDensities;
  // This check guards the list indexing below; row 0 is the header and holds no density.
  if (prob.VesselType() != fvDredger || Row < 1 || Row > static_cast<int32_t>(list.size())) return;
  const std::optional<long double> value = ReadTypedNumber(Text);
  const TNavoDensityColumn column = ColumnAt<TNavoDensityColumn>(Col);
  // Text that is no number gets its own message, since there is no value yet to hold against a
  // rule.
  if (!value) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    UpdateMenu();
    return;
  }
  if (!AcceptedByRule(column == TNavoDensityColumn::Density ? kHopperDensityRule : kHopperCalculationGMRule,
                      static_cast<double>(*value))) {
    UpdateMenu();
    return;
  }
  const float v = static_cast<float>(*value);
  const int32_t index = Row - 1;
  // Typing 1.8 over a stored 1.8 falls within the tolerance and does nothing. The GM branch uses a
  // coarser 1e-4, below the three decimals its cell shows.
  if (column == TNavoDensityColumn::Density && std::fabs(v - list[index].HopperDensity) > 1e-5f) {
    // Only this density's deepest-draught results belong to the old density.
    if (prob.OK_ToRemoveResults(dsSummer, index))
      prob.ChangeSetting(0, [&] {
        list[index].HopperDensity = v;
        list[index].Initialized = false;
      });
  } else if (column == TNavoDensityColumn::GM && std::fabs(v - list[index].CalculationGM) > 1e-4f) {
    // Unlike a density, a GM change puts the results of both hopper drafts at stake, for the whole
    // list.
    prob.ChangeSetting(kHopperDrafts, [&] { list[index].CalculationGM = v; });
  }
  UpdateMenu();
}

// Shows one row per entry of HopperContents, again read on demand with row n showing entry n - 1.
// Rows can't be added or removed by the user; only the Spoil column takes typing.
void TNavoProbDamSettingsDialog::BuildHopperGrid() {
  HopperGrid->SetColCount(ColumnCount<TNavoHopperColumn>());
  HopperGrid->SetRowCount(1);
  HopperGrid->SetFixedCols(0);
  const float widths[] = {0.10f, 0.50f, 0.50f};
  for (int32_t i = 0; i < 3; ++i) HopperGrid->SetColWidthFraction(i, widths[i]);
  const auto entry = [this](int32_t Row) -> TNavoHopperContents* {
    if (FNavoship == nullptr) return nullptr;
    auto& list = FNavoship->ProbabilisticDamageStability().Preferences().HopperContents;
    return Row >= 1 && Row <= static_cast<int32_t>(list.size()) ? &list[Row - 1] : nullptr;
  };
  // The ship is tested here as well, because the grid can ask for cells before one is set; the
  // decimals then fall back to 0.
  BindGridCells(*HopperGrid, [this, entry](int32_t Col, int32_t Row) {
    const TNavoHopperColumn column = ColumnAt<TNavoHopperColumn>(Col);
    if (Row == 0) return HopperHeaderCell(column);
    return HopperCell(column, Row, entry(Row), FNavoship != nullptr ? FNavoship->WeightDecimals() : 0);
  });
  HopperGrid->OnAllowInsertEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  HopperGrid->OnAllowDeleteEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  HopperGrid->OnSetEditText = [this, entry](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoHopperContents* e = entry(Row);
    if (ColumnAt<TNavoHopperColumn>(Col) != TNavoHopperColumn::Spoil || e == nullptr) return;
    const std::optional<long double> value = ReadTypedNumber(Text);
    if (!value) {
      MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    } else if (AcceptedByRule(kHopperContentsRule, std::fabs(static_cast<double>(*value)))) {
      // The sign is dropped both for the rule check and for storing, so typing -250 is accepted as
      // 250 if the rule allows 250.
      const float v = std::fabs(static_cast<float>(*value));
      if (std::fabs(v - e->Contents) > 1e-5f)
        FNavoship->ProbabilisticDamageStability().ChangeSetting(kHopperDrafts, [e, v] { e->Contents = v; });
    }
    // Repaints in all cases, so refused text gives way to the stored weight; a full UpdateMenu is
    // not called here.
    HopperGrid->viewport()->update();
  };
}

// Like the general page, Page must already have a QFormLayout. ComboBox4 is created empty here, so
// its first item and the silhouettes after it have to be added before an index can be shown.
void TNavoProbDamSettingsDialog::BuildPassengerExtras(QWidget* Page) {
  auto* form = static_cast<QFormLayout*>(Page->layout());
  ComboBox4 = Add<QComboBox>("ComboBox4", Page);
  ComboBox4->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  NavoNumInput7 = Add<TNavoNumInput>("NavoNumInput7", Page);
  NavoNumInput7->SetDecimals(2);
  Label12 = Add<QLabel>("Label12", Page);
  auto* moment = new QHBoxLayout;
  moment->addWidget(NavoNumInput7);
  moment->addWidget(Label12);
  form->addRow(UserText(4675), ComboBox4);
  form->addRow(UserText(4676), moment);
  // Passenger ships are judged with these moments: their results go with a change.
  connect(ComboBox4, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
            // The first item stands for no silhouette and is stored as -1; the others shift down
            // by one, so item 3 stores silhouette 2. UpdateDredgerAndPassengers adds the one back.
            const int32_t silhouette = Index <= 0 ? -1 : Index - 1;
            if (silhouette != prob.Preferences().WindSilhouette)
              prob.ChangeSetting(dsAllDrafts, [&] { prob.Preferences().WindSilhouette = silhouette; });
            UpdateMenu();
          }));
  NavoNumInput7->OnAfterSetValue = [this](QObject*) {
    if (FLoading || FNavoship == nullptr) return;
    TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    const double typed = static_cast<double>(NavoNumInput7->Value());
    // A refused moment returns to the stored one and leaves before the comparison, so no results
    // are at stake.
    if (!AcceptedByRule(kSurvivalCraftMomentRule, typed)) {
      NavoNumInput7->SetValue(prob.Preferences().MomentSurvivalCraft);
      return;
    }
    const auto v = static_cast<float>(typed);
    if (std::fabs(v - prob.Preferences().MomentSurvivalCraft) > 1e-5f)
      prob.ChangeSetting(dsAllDrafts, [&] { prob.Preferences().MomentSurvivalCraft = v; });
    UpdateMenu();
  };
}

// Copies the model into the controls and sets which of them can be used. FNavoship must be set, as
// it is used without a test. Nothing is written to the model, so it can run after any change,
// refused ones included.
void TNavoProbDamSettingsDialog::UpdateDredgerAndPassengers() {
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const TNavoProbDamagePreferences& p = prob.Preferences();
  const bool threads = ProcessorCount() > 1;
  CheckBox1->setEnabled(threads);
  CheckBox1->setChecked(p.UseHyperThreading);
  {
    // Clearing and refilling moves the current index; the blockers keep those passing values from
    // reaching listeners, and they end with this block.
    const QSignalBlocker b3(ComboBox3), b5(ComboBox5), b6(ComboBox6), b4(ComboBox4);
    ComboBox5->clear();
    for (int32_t s : {947, 948}) ComboBox5->addItem(QString::fromStdString(GetUserString(s)));
    ComboBox5->setCurrentIndex(p.CPULoad == 1 ? 1 : 0);
    ComboBox3->clear();
    for (int32_t s : {524, 551, 552}) ComboBox3->addItem(QString::fromStdString(GetUserString(s)));
    // A stored value outside the list is clamped for display only: 7 shows the third entry while
    // the preference keeps 7 until the user picks one.
    ComboBox3->setCurrentIndex(std::clamp(p.OverflowMethod, 0, 2));
    ComboBox6->clear();
    for (int32_t s : {783, 785}) ComboBox6->addItem(QString::fromStdString(GetUserString(s)));
    ComboBox6->setCurrentIndex(std::clamp(p.HopperStability, 0, 1));
    const int silhouette = p.WindSilhouette + 1;
    // Silhouette -1 gives item 0. An index past the end, such as a silhouette no longer in the
    // list, also falls back to item 0 without changing the preference.
    ComboBox4->setCurrentIndex(silhouette >= 0 && silhouette < ComboBox4->count() ? silhouette : 0);
  }
  // The load choice needs both several processors and the option switched on. On a single
  // processor the check box can still show a stored tick, but both controls are disabled.
  const bool load = threads && p.UseHyperThreading;
  Label14->setEnabled(load);
  ComboBox5->setEnabled(load);
  // The cast is to an unsigned type, so a negative count has to be cut to 0 first; -1 would become
  // 65535 decimals.
  NavoNumInput2->SetDecimals(static_cast<uint16_t>(std::max(0, FNavoship->WeightDecimals())));
  NavoNumInput2->SetValue(p.DisplExlHopper);
  NavoNumInput3->SetValue(p.COGExclHopper.X);
  NavoNumInput4->SetValue(p.COGExclHopper.Z);
  NavoNumInput7->SetValue(p.MomentSurvivalCraft);
  std::string unit;
  MomentUnitLabel(FNavoship->ProjectSettings().ProjectUnits(), unit);
  Label12->setText(QString::fromStdString(unit));
  const bool dredger = prob.VesselType() == fvDredger;
  for (QWidget* w : {static_cast<QWidget*>(NavoNumInput2), static_cast<QWidget*>(NavoNumInput3),
                     static_cast<QWidget*>(NavoNumInput4), static_cast<QWidget*>(ComboBox3),
                     static_cast<QWidget*>(ComboBox6)}) {
    w->setEnabled(dredger);
    // The label follows its field. The cast yields null if the page's first layout item is no
    // form, and labelForField yields null for a field without a label; both are skipped.
    if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout()->itemAt(0)->layout()))
      if (QWidget* label = form->labelForField(w)) label->setEnabled(dredger);
  }
  const bool passenger = prob.VesselType() == fvPassenger || prob.VesselType() == fvSPS;
  // NavoNumInput6 sits in the list but is excluded by the condition, so it is disabled for every
  // vessel type.
  for (QWidget* w : {static_cast<QWidget*>(ComboBox4), static_cast<QWidget*>(NavoNumInput7),
                     static_cast<QWidget*>(Label12), static_cast<QWidget*>(NavoNumInput6)})
    w->setEnabled(passenger && w != NavoNumInput6);
  const int32_t densities = static_cast<int32_t>(p.HopperDensities.size());
  DensGrid->SetRowCount(densities + 1);
  // The header row is fixed only when there is a row below it: three densities give four rows with
  // one fixed, none gives a single row that is not fixed.
  DensGrid->SetFixedRows(densities > 0 ? 1 : 0);
  DensGrid->viewport()->update();
  HopperGrid->viewport()->update();
}

}  // namespace navo
