/*
 * Builds the tabbed settings window and passes entries between its controls and the ship's
 * probabilistic damage model. The constructor creates pages and handlers without a ship; Prepare
 * then binds one, fills the lists that depend on it and loads the values. The draught and minor
 * damage grids hold no data of their own: their cells are worked out from the model when asked
 * for. An edit goes from a handler through its checks to a model setter, and UpdateMenu then
 * reloads the controls. Some handlers use the ship pointer without testing it, so Prepare has to
 * run before the user can act.
 */
#include "dialogs/damage/prob_damage_settings_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "commands/damage/prob_damage_questions.h"
#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/damage/prob_settings_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "model/ship_units.h"
#include "platform/typed_number.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The order ties list positions to vessel types: UpdateMenu fills ComboBox2 in this order and the
// handler reads the choice back by position, so position 2 is fvSPS. The loops and range checks
// use a literal 4, which must follow the length of this array.
constexpr TNavoVesselType kVesselTypes[] = {fvCargo, fvPassenger, fvSPS, fvDredger};
// Stored as the outer boundary when the user types S or SHELL instead of a number.
constexpr float kShell = 10000.0f;

void InvalidValue() { MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0); }

constexpr int32_t kDeepestAboveLight = 4653;
// Shown when the typed boundary would leave the box with aft at or beyond forward, or inner at or
// beyond outer, and when the number does not fit a float.
constexpr int32_t kMinorDamageExtent = 4654;

// Tabs are numbered in the order of these calls, and that number is what Prepare and Execute take
// as their page: the general page is 0, the minor damages are 4. Moving a call changes which page
// callers open.
QWidget* Page(QTabWidget* Pages, TNavoForm& Form, const std::string& Name, int32_t Caption) {
  auto* page = Form.Add<QWidget>(Name, Pages);
  Pages->addTab(page, UserText(Caption));
  return page;
}

}  // namespace

TNavoProbDamSettingsDialog::TNavoProbDamSettingsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamSettingsDialog") {
  SetCaption(GetUserString(4655));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  PageControl1 = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl1);

  QWidget* generalPage = Page(PageControl1, *this, "TabSheet1", 3970);
  auto* general = new QFormLayout(generalPage);
  ComboBox1 = Add<QComboBox>("ComboBox1");
  ComboBox2 = Add<QComboBox>("ComboBox2");
  general->addRow(UserText(4656), ComboBox1);
  general->addRow(UserText(4657), ComboBox2);
  BuildGeneralExtras(generalPage);

  auto* draughts = new QVBoxLayout(Page(PageControl1, *this, "TabSheet2", 4658));
  Grid = Add<TNavoStringGrid>("Grid");
  draughts->addWidget(Grid);
  BuildDraughtGrid();

  BuildDredgerPage(Page(PageControl1, *this, "TabSheet3", 4659));

  QWidget* passengerPage = Page(PageControl1, *this, "TabSheet4", 4660);
  auto* passengers = new QFormLayout(passengerPage);
  NavoNumInput1 = Add<TNavoNumInput>("NavoNumInput1");
  NavoNumInput5 = Add<TNavoNumInput>("NavoNumInput5");
  NavoNumInput6 = Add<TNavoNumInput>("NavoNumInput6");
  for (TNavoNumInput* input : {NavoNumInput1, NavoNumInput5, NavoNumInput6}) input->SetDecimals(0);
  // This total is worked out by the model and filled in by UpdateMenu, so it takes no typing.
  NavoNumInput6->setEnabled(false);
  passengers->addRow(UserText(4661), NavoNumInput1);
  passengers->addRow(UserText(4662), NavoNumInput5);
  passengers->addRow(UserText(4663), NavoNumInput6);
  BuildPassengerExtras(passengerPage);

  auto* bottom = new QVBoxLayout(Page(PageControl1, *this, "TabSheet5", 4664));
  MinorDamGrid = Add<TNavoStringGrid>("MinorDamGrid");
  bottom->addWidget(MinorDamGrid);
  BuildMinorDamageGrid();

  // Qt emits activated only for a choice by the user, so the reload in UpdateMenu does not come
  // back here.
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this] {
            FNavoship->ProbabilisticDamageStability().SetCalculationType(
                ComboBox1->currentIndex() == 0 ? fcOldRules : fcSOLAS2009);
            UpdateMenu();
          }));
  connect(ComboBox2, &QComboBox::activated, this, GuardedHandler([this] {
            const int index = ComboBox2->currentIndex();
            if (index >= 0 && index < 4) FNavoship->ProbabilisticDamageStability().SetVesselType(kVesselTypes[index]);
            UpdateMenu();
          }));
  // Both numbers go to the model in one call. While UpdateMenu loads the fields one after the
  // other, the first is already new and the second still old; FLoading keeps such a mixed pair
  // from being stored.
  const auto persons = [this](QObject*) {
    if (FLoading || FNavoship == nullptr) return;
    TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    prob.SetPersons(NavoNumInput1->AsInteger(), NavoNumInput5->AsInteger());
    UpdateMenu();
  };
  NavoNumInput1->OnAfterSetValue = persons;
  NavoNumInput5->OnAfterSetValue = persons;
  resize(720, 420);
}

void TNavoProbDamSettingsDialog::BuildDraughtGrid() {
  Grid->SetColCount(ColumnCount<TNavoDraughtColumn>());
  Grid->SetRowCount(4);
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(0);
  // The fractions add up to 1. The loop below counts five columns by hand, so a new draught column
  // needs a width here and a higher count.
  const float widths[] = {0.32f, 0.17f, 0.17f, 0.17f, 0.17f};
  for (int32_t i = 0; i < 5; ++i) Grid->SetColWidthFraction(i, widths[i]);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) {
    const TNavoDraughtColumn column = ColumnAt<TNavoDraughtColumn>(Col);
    if (Row == 0) return DraughtHeaderCell(column);
    const std::optional<TNavoProbDamDraftType> draft = DraughtAtRow(Row);
    if (!draft) return TNavoGridCell{};
    // Before Prepare has run there are no settings to read, so the cell is made from a null
    // pointer.
    if (FNavoship == nullptr) return DraughtCell(column, *draft, nullptr, 0, false);
    const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    return DraughtCell(column, *draft, &prob.DraftSettings(*draft), FNavoship->WeightDecimals(),
                       prob.VesselType() == fvDredger);
  });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    SetDraughtText(Col, Row, Value);
  };
}

// Once the row is known to be a draught, every way out passes through UpdateMenu, so text that was
// refused is replaced by the stored value.
void TNavoProbDamSettingsDialog::SetDraughtText(int32_t Col, int32_t Row, const std::string& Text) {
  const std::optional<TNavoProbDamDraftType> draft = DraughtAtRow(Row);
  if (FNavoship == nullptr || !draft) return;
  const std::optional<long double> value = ReadTypedNumber(Text);
  if (!value) {
    InvalidValue();
    UpdateMenu();
    return;
  }
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  // The text is read with more range than the model keeps: 1e39 is a valid long double but becomes
  // infinity here, which the next test catches.
  const float v = static_cast<float>(*value);
  // A number beyond the float range is no draught either.
  if (!std::isfinite(v)) {
    InvalidValue();
    UpdateMenu();
    return;
  }
  switch (ColumnAt<TNavoDraughtColumn>(Col)) {
    case TNavoDraughtColumn::Draught: SetSubdivisionDraught(*draft, v); break;
    case TNavoDraughtColumn::Trim: StoredOrRefusalShown([&] { prob.SetTrim(*draft, v); }, v); break;
    case TNavoDraughtColumn::GM: StoredOrRefusalShown([&] { prob.SetGM(*draft, v); }, v); break;
    default: break;
  }
  UpdateMenu();
}

// Stores the light service or the deepest draught and keeps the partial one in step. Draft must be
// one of those two, as anything but fdLightService is handled as the deepest. All checks and the
// question come before the first store, so a refusal leaves all three draughts as they were.
void TNavoProbDamSettingsDialog::SetSubdivisionDraught(TNavoProbDamDraftType Draft, float Value) {
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const TNavoProbDamDraftType other = Draft == fdLightService ? fdSummer : fdLightService;
  // A negative draught is stored as 0, as the setter does; one beyond the model space is
  // refused by the setter's rule before anything is asked.
  Value = std::max(Value, 0.0f);
  if (!AcceptedByRule(kSubdivisionDraftRule, Value)) return;
  // Local copies, one of which takes the new value, so the pair is judged as it would become. With
  // light at 4.0, a deepest draught of 3.5 is refused because 3.5 <= 4.0.
  float light = prob.DraftSettings(fdLightService).Draft, deepest = prob.DraftSettings(fdSummer).Draft;
  (Draft == fdLightService ? light : deepest) = Value;
  // The draught being typed counts as known, so the pair is complete once the other one is set.
  // Until then there is nothing to compare with and no partial draught to derive.
  const bool both = prob.DraftSettings(other).DraftSet;
  if (both && deepest <= light) {
    MessageDialog(GetUserString(kDeepestAboveLight), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  // Entering the stored value again, within 0.0001, must not ask about losing results. A draught
  // not yet set goes on even when the number matches, so that it becomes set.
  if (std::fabs(Value - prob.DraftSettings(Draft).Draft) <= 1e-4f && prob.DraftSettings(Draft).DraftSet) return;
  // One question covers the draught and the partial draught that follows it; once the
  // results are gone the setters find nothing more to ask about.
  const uint8_t affected =
      static_cast<uint8_t>((Draft == fdLightService ? dsLight : dsSummer) | (both ? dsPartial : 0));
  // The question names what will change: a new deepest draught with the light one known gives
  // dsSummer and dsPartial.
  if (!prob.OK_ToRemoveResults(affected, -1)) return;
  // The partial draught below uses the local pair, which already holds the new value: light 4.0
  // and deepest 7.0 give 4.0 + 0.6 * 3.0 = 5.8.
  prob.SetDraft(Draft, Value);
  // The partial subdivision draught: the light service draught plus 60 % of the span to
  // the deepest subdivision draught.
  if (both) prob.SetDraft(fdPartial, light + 0.6f * (deepest - light));
}

void TNavoProbDamSettingsDialog::BuildMinorDamageGrid() {
  MinorDamGrid->SetColCount(ColumnCount<TNavoMinorDamageColumn>());
  MinorDamGrid->SetRowCount(1);
  MinorDamGrid->SetFixedCols(0);
  MinorDamGrid->SetFixedRows(0);
  MinorDamGrid->SetAllowInsert(true);
  const float widths[] = {0.05f, 0.30f, 0.30f, 0.125f, 0.125f, 0.125f, 0.125f, 0.15f, 0.09f};
  for (int32_t i = 0; i < 9; ++i) MinorDamGrid->SetColWidthFraction(i, widths[i]);
  // Row 0 is the header, so row 1 shows sets[0]. The set is looked up at each call and not kept,
  // because inserting and deleting change the list. Null means the header, a row past the end or
  // no ship.
  const auto setAt = [this](int32_t Row) -> TNavoProbDamageMinorDamageSet* {
    if (FNavoship == nullptr) return nullptr;
    const auto& sets = FNavoship->ProbabilisticDamageStability().MinorDamages();
    return Row >= 1 && Row <= static_cast<int32_t>(sets.size()) ? sets[Row - 1].get() : nullptr;
  };
  const auto solas2009 = [this] {
    return FNavoship != nullptr && FNavoship->ProbabilisticDamageStability().Preferences().CalculationType == fcSOLAS2009;
  };
  BindGridCells(*MinorDamGrid, [setAt, solas2009](int32_t Col, int32_t Row) {
    const TNavoMinorDamageColumn column = ColumnAt<TNavoMinorDamageColumn>(Col);
    return Row == 0 ? MinorDamageHeaderCell(column) : MinorDamageCell(column, Row, setAt(Row), solas2009());
  });
  // Sets can be added only under the SOLAS 2009 rules, but an existing one can be deleted under
  // either rule set. Without a ship this also answers no, which OnInsertRow relies on.
  MinorDamGrid->OnAllowInsertEvent = [solas2009](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = solas2009(); };
  MinorDamGrid->OnAllowDeleteEvent = [setAt](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = setAt(Row) != nullptr;
  };
  MinorDamGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t) {
    FNavoship->ProbabilisticDamageStability().NewMinorDamageSet();
    UpdateMinorDamages();
  };
  // Only the model's set goes here; the controls are reloaded in OnAfterDeleteEvent, once the grid
  // has finished its own deletion.
  MinorDamGrid->OnDeleteRow = [this, setAt](TNavoStringGrid*, int32_t Row) {
    FNavoship->ProbabilisticDamageStability().DeleteMinorDamageSet(setAt(Row));
  };
  MinorDamGrid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateMenu(); };
  MinorDamGrid->OnBeforeShowComboBox = [setAt](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    const QSignalBlocker block(Combo);
    // Emptied before the test, so a row without a set or another column offers no choices left
    // from an earlier cell.
    Combo->clear();
    const TNavoProbDamageMinorDamageSet* set = setAt(Row);
    if (set == nullptr || Col != ColumnIndex(TNavoMinorDamageColumn::Side)) return;
    for (TNavoCompartmentSide side : {csPort, csStarboard, csCenter})
      Combo->addItem(QString::fromStdString(GetCompartmentSideName(side)));
    // The side's numeric value serves as the list position, and OnClickComboBox casts it back. The
    // order of the items above must therefore match the enumerators' values 0, 1 and 2.
    Combo->setCurrentIndex(set->Side());
  };
  MinorDamGrid->OnClickComboBox = [this, setAt](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoProbDamageMinorDamageSet* set = setAt(Row);
    const int index = Combo->currentIndex();
    if (set == nullptr || Col != ColumnIndex(TNavoMinorDamageColumn::Side) || index < 0 || index > 2) return;
    set->SetSide(static_cast<TNavoCompartmentSide>(index));
    UpdateMenu();
  };
  MinorDamGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    SetMinorDamageText(Col, Row, Value);
  };
}

void TNavoProbDamSettingsDialog::SetMinorDamageText(int32_t Col, int32_t Row, const std::string& Text) {
  if (FNavoship == nullptr) return;
  const auto& sets = FNavoship->ProbabilisticDamageStability().MinorDamages();
  if (Row < 1 || Row > static_cast<int32_t>(sets.size())) return;
  TNavoProbDamageMinorDamageSet& set = *sets[Row - 1];
  const TNavoMinorDamageColumn column = ColumnAt<TNavoMinorDamageColumn>(Col);
  using enum TNavoMinorDamageColumn;
  if (column == Description) {
    set.SetDescription(Text);
  } else if (column == Aft || column == Forward || column == Inside || column == Outside) {
    std::optional<long double> value = ReadTypedNumber(Text);
    // Only the outer boundary accepts a word; case and surrounding blanks do not matter, so "
    // shell " gives 10000.
    if (!value && column == Outside) {
      QString word = QString::fromStdString(Text).trimmed().toUpper();
      if (word == "S" || word == "SHELL") value = kShell;
    }
    if (!value) {
      InvalidValue();
    } else {
      const float v = static_cast<float>(*value);
      // The typed value is tested together with the three stored boundaries, so the order of entry
      // matters. To move a box from 20-30 to 40-50, Forward has to be typed first, since an aft of
      // 40 is refused while forward is still 30.
      const float aft = column == Aft ? v : set.AftBoundary(), forward = column == Forward ? v : set.ForwardBoundary();
      // Transverse distances are kept without sign, so -3.5 is stored as 3.5; aft and forward keep
      // theirs.
      const float inner = column == Inside ? std::fabs(v) : set.InnerBoundary();
      const float outer = column == Outside ? std::fabs(v) : set.OuterBoundary();
      // A damage box without length or depth cannot be damaged.
      if (!std::isfinite(v) || aft >= forward || inner >= outer)
        MessageDialog(GetUserString(kMinorDamageExtent), mtError, ButtonSet({mbOK}), 0);
      else if (column == Aft) set.SetAftBoundary(v);
      else if (column == Forward) set.SetForwardBoundary(v);
      else if (column == Inside) set.SetInnerBoundary(inner);
      else set.SetOuterBoundary(outer);
    }
  }
  UpdateMenu();
}

void TNavoProbDamSettingsDialog::UpdateMinorDamages() {
  const int32_t sets =
      FNavoship != nullptr ? static_cast<int32_t>(FNavoship->ProbabilisticDamageStability().MinorDamages().size()) : 0;
  // One row more than there are sets, for the header: three sets give four rows. With no sets the
  // header stands alone and is not fixed.
  MinorDamGrid->SetRowCount(sets + 1);
  MinorDamGrid->SetFixedRows(sets > 0 ? 1 : 0);
  MinorDamGrid->viewport()->update();
}

void TNavoProbDamSettingsDialog::UpdateMenu() {
  if (FNavoship == nullptr) return;
  // Stays set until all controls are loaded, so that the persons handler ignores values that come
  // from the model.
  FLoading = true;
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  {
    const QSignalBlocker b1(ComboBox1), b2(ComboBox2);
    ComboBox1->clear();
    ComboBox1->addItem(QString::fromStdString(GetUserString(642)));
    ComboBox1->addItem(QString::fromStdString(GetUserString(643)));
    ComboBox1->setCurrentIndex(prob.Preferences().CalculationType == fcOldRules ? 0 : 1);
    ComboBox2->clear();
    // A vessel type outside the list shows the first entry.
    int selected = 0;
    for (int i = 0; i < 4; ++i) {
      ComboBox2->addItem(QString::fromStdString(GetVesselTypeName(kVesselTypes[i])));
      if (kVesselTypes[i] == prob.VesselType()) selected = i;
    }
    ComboBox2->setCurrentIndex(selected);
  }
  NavoNumInput1->SetValue(prob.Preferences().N1);
  NavoNumInput5->SetValue(prob.Preferences().N2);
  NavoNumInput6->SetValue(prob.Preferences().NumberOfPersons(prob.VesselType()));
  const bool passenger = prob.VesselType() == fvPassenger || prob.VesselType() == fvSPS;
  NavoNumInput1->setEnabled(passenger);
  NavoNumInput5->setEnabled(passenger);
  UpdateDredgerAndPassengers();
  Grid->viewport()->update();
  UpdateMinorDamages();
  FLoading = false;
}

// Defined here, where the question scope is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TNavoProbDamSettingsDialog::~TNavoProbDamSettingsDialog() = default;

void TNavoProbDamSettingsDialog::Prepare(TNavoShip& Ship, int32_t Page) {
  // The old scope ends before the new one begins. Assigning alone would create the new scope first
  // and destroy the old one after it.
  FQuestions.reset();
  FNavoship = &Ship;
  FQuestions = std::make_unique<TNavoProbQuestionsScope>(Ship.ProbabilisticDamageStability());
  // A page number out of range opens the nearest page: -1 gives the first, 9 the last.
  PageControl1->setCurrentIndex(std::clamp(Page, 0, PageControl1->count() - 1));
  // Has to come before the size is read, as the grid gets one row per hopper plus the header.
  Ship.ProbabilisticDamageStability().BuildHopperList();
  const size_t hoppers = Ship.ProbabilisticDamageStability().Preferences().HopperContents.size();
  HopperGrid->SetRowCount(static_cast<int32_t>(hoppers) + 1);
  {
    const QSignalBlocker block(ComboBox4);
    ComboBox4->clear();
    // This fixed entry takes position 0, so wind silhouette i stands at position i + 1.
    ComboBox4->addItem(QString::fromStdString(GetUserString(447)));
    for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i)
      ComboBox4->addItem(QString::fromStdString(Ship.GetWindSilhouette(i)->ShownName()));
  }
  UpdateMenu();
}

// False does not mean that the model is unchanged: entries were stored as they were made, so
// putting them back after a cancel is up to the caller.
bool TNavoProbDamSettingsDialog::Execute(TNavoShip& Ship, int32_t Page) {
  Prepare(Ship, Page);
  return ShowModal() == mrOk;
}

}  // namespace navo
