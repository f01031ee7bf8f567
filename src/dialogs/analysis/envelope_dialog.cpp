/*
 * Edits the envelopes directly in the ship's project settings and asks for the type of a new one.
 * SetActiveEnvelope is the hub: choosing, adding, deleting and changing rows all end there, and it
 * sizes the grid, matches the box and enables the actions. Cell supplies what the grid shows from
 * FActive, and typed text returns through SetCell. Prepare has to run first, because the handlers
 * reach the model through FShip.
 */
#include "dialogs/analysis/envelope_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "controls/dialog_tool_bar.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/analysis/envelope_rows.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "platform/typed_number.h"
#include "ship/ship.h"

namespace navo {

TNavoNewEnvelopeDialog::TNavoNewEnvelopeDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoNewEnvelopeDialog") {
  SetCaption(GetUserString(4250));
  auto* layout = new QVBoxLayout(Panel2);
  auto* label = Add<QLabel>("Label1", Panel2);
  label->setText(UserText(4251));
  ComboBox = Add<QComboBox>("ComboBox", Panel2);
  layout->addWidget(label);
  layout->addWidget(ComboBox);
  // Items go in by enum value and Execute casts the chosen index straight back, so the values must
  // run from zero without gaps in this order.
  for (int32_t t = etShearSea; t <= etSaggingDredging; ++t)
    ComboBox->addItem(QString::fromStdString(GetEnvelopeTypeName(static_cast<TNavoEnvelopeType>(t))));
  ComboBox->setCurrentIndex(0);
}

bool TNavoNewEnvelopeDialog::Execute(TNavoEnvelopeType& Type) {
  ComboBox->setCurrentIndex(0);
  // Type is left untouched unless the window closes with OK and an item is chosen.
  if (ShowModal() != mrOk || ComboBox->currentIndex() < 0) return false;
  Type = static_cast<TNavoEnvelopeType>(ComboBox->currentIndex());
  return true;
}

TNavoEnvelopeDialog::TNavoEnvelopeDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoEnvelopeDialog") {
  SetCaption(GetUserString(6400));
  Build();
  // The chooser exists only for the length of the call. AddEnvelope asks through this function, so
  // replacing it supplies a type without opening a window.
  AskType = [this](TNavoEnvelopeType& Type) {
    TNavoNewEnvelopeDialog dialog(this);
    return dialog.Execute(Type);
  };
}

void TNavoEnvelopeDialog::Build() {
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* toolBar = Add<QToolBar>("ToolBar1", Panel2);
  EnvelopeBox = Add<QComboBox>("EnvelopeBox", toolBar);
  EnvelopeBox->setMinimumWidth(220);
  toolBar->addWidget(EnvelopeBox);
  constexpr auto listed = TNavoActionListing::InForm;
  NewEnvelope = AddFormAction(*this, toolBar, {"NewEnvelope", GetUserString(3430), GetUserString(4252)}, listed);
  CopyEnvelope =
      AddFormAction(*this, toolBar, {"CopyEnvelope", GetUserString(4829), GetUserString(4253)}, listed);
  DeleteEnvelope =
      AddFormAction(*this, toolBar, {"DeleteEnvelope", GetUserString(3395), GetUserString(4254)}, listed);
  layout->addWidget(toolBar);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  Grid->SetColCount(ColumnCount<TNavoEnvelopeColumn>());
  // One row stands for "no envelope"; SetActiveEnvelope later makes room for the two header rows
  // and the points.
  Grid->SetRowCount(1);
  Grid->SetFixedCols(0);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) { return Cell(Col, Row); });
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    SetCell(Col, Row, Value);
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // Rows 0 and 1 are headers, so inserting needs a point row, except in an empty envelope, which
    // has none to start from.
    Allow = FActive != nullptr && (Row > 1 || FActive->Count() == 0);
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FActive == nullptr) return;
    // Grid row 2 is point 0, so the index is Row - 2, held between 0 and Count. With three points,
    // row 4 gives index 2 and row 9 is cut from 7 to 3.
    if (FActive->Count() == 0) FActive->Add(0, 0);
    else FActive->InsertPoint(std::clamp(Row - 2, 0, FActive->Count()));
    FShip->SetFileChanged(true);
    // Selecting the same envelope again reads its new Count and so resizes the grid.
    SetActiveEnvelope(FActive);
  };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // With three points only rows 2 to 4 may be deleted.
    Allow = FActive != nullptr && Row > 1 && Row - 2 < FActive->Count();
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FActive == nullptr) return;
    FActive->DeletePoint(Row - 2);
    FShip->SetFileChanged(true);
  };
  // The point itself goes in OnDeleteRow; the row count is matched to the remaining points only in
  // this later event.
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { SetActiveEnvelope(FActive); };

  // QComboBox emits activated only for a choice by the user, so the setCurrentIndex call in
  // SetActiveEnvelope does not come back here.
  connect(EnvelopeBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            SetActiveEnvelope(static_cast<TNavoEnvelope*>(EnvelopeBox->itemData(Index).value<void*>()));
            // The item that carries null hides the grid, and then there is nothing to focus.
            if (Grid->isVisible()) Grid->setFocus();
          }));
  connect(NewEnvelope, &QAction::triggered, this, GuardedHandler([this] { NewEnvelopeExecute(); }));
  connect(CopyEnvelope, &QAction::triggered, this, GuardedHandler([this] { CopyEnvelopeExecute(); }));
  connect(DeleteEnvelope, &QAction::triggered, this, GuardedHandler([this] { DeleteEnvelopeExecute(); }));
  setMinimumSize(520, 400);
}

void TNavoEnvelopeDialog::Prepare(TNavoShip& Ship) {
  FShip = &Ship;
  // Cleared before FillBox so that no envelope from an earlier ship counts as the current one.
  FActive = nullptr;
  FillBox();
  const TNavoProjectSettings& p = Ship.ProjectSettings();
  SetActiveEnvelope(p.NumberOfEnvelopes() > 0 ? p.Envelope(p.NumberOfEnvelopes() - 1) : nullptr);
}

bool TNavoEnvelopeDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  if (ShowModal() != mrOk) return false;
  // Sorts all envelopes, not just the active one, since several may have been edited while the
  // window was open.
  SortAllPoints();
  return true;
}

void TNavoEnvelopeDialog::SortAllPoints() {
  const TNavoProjectSettings& p = FShip->ProjectSettings();
  for (int32_t i = 0; i < p.NumberOfEnvelopes(); ++i) p.Envelope(i)->SortPoints();
}

// Rebuilds the box from the model and drops FActive if the model no longer lists it. It selects no
// item, so callers follow it with SetActiveEnvelope.
void TNavoEnvelopeDialog::FillBox() {
  FUpdating = true;
  EnvelopeBox->clear();
  EnvelopeBox->addItem(QString::fromStdString(GetUserString(967)), QVariant::fromValue(static_cast<void*>(nullptr)));
  const TNavoProjectSettings& p = FShip->ProjectSettings();
  bool kept = false;
  for (int32_t i = 0; i < p.NumberOfEnvelopes(); ++i) {
    TNavoEnvelope* e = p.Envelope(i);
    EnvelopeBox->addItem(QString::fromStdString(GetEnvelopeTypeName(e->EnvelopeType())),
                         QVariant::fromValue(static_cast<void*>(e)));
    // FActive is compared by address and not read, so the test also works for an envelope that is
    // gone.
    kept |= e == FActive;
  }
  if (!kept) FActive = nullptr;
  FUpdating = false;
}

void TNavoEnvelopeDialog::SetActiveEnvelope(TNavoEnvelope* Value) {
  FActive = Value;
  const int index = EnvelopeBox->findData(QVariant::fromValue(static_cast<void*>(Value)));
  // An envelope the box does not list gives -1, which falls back to item 0, the one carrying null.
  // A new envelope therefore needs FillBox first, or the box would show no envelope while the grid
  // edits one.
  EnvelopeBox->setCurrentIndex(std::max(index, 0));
  if (FActive != nullptr) {
    Grid->SetColCount(ColumnCount<TNavoEnvelopeColumn>());
    // Two header rows come on top of the points: five points make seven rows.
    Grid->SetRowCount(FActive->Count() + 2);
    Grid->SetFixedRows(2);
    Grid->setVisible(true);
  } else {
    Grid->SetRowCount(1);
    Grid->setVisible(false);
  }
  Grid->viewport()->update();
  UpdateActions();
}

void TNavoEnvelopeDialog::UpdateActions() {
  CopyEnvelope->setEnabled(FActive != nullptr);
  DeleteEnvelope->setEnabled(FActive != nullptr);
}

// Built anew for each call, so a change of type or units shows at the next repaint. Before Prepare
// it returns the defaults.
TNavoEnvelopeRows TNavoEnvelopeDialog::Rows() const {
  TNavoEnvelopeRows rows;
  if (FActive != nullptr) rows.Type = FActive->EnvelopeType();
  if (FShip == nullptr) return rows;
  rows.Units = FShip->ProjectSettings().ProjectUnits();
  rows.WeightDecimals = FShip->WeightDecimals();
  return rows;
}

TNavoGridCell TNavoEnvelopeDialog::Cell(int32_t Col, int32_t Row) const {
  const TNavoEnvelopeColumn column = ColumnAt<TNavoEnvelopeColumn>(Col);
  const TNavoEnvelopeRows rows = Rows();
  if (Row < TNavoEnvelopeRows::kHeaderRows) {
    TNavoGridCell cell = rows.HeaderCell(column, Row);
    if (FActive == nullptr) cell.Text.clear();
    return cell;
  }
  if (FActive == nullptr) {
    TNavoGridCell cell = rows.PointCell(column, nullptr);
    // Point cells are editable by default; without an envelope there is nowhere to store what is
    // typed.
    cell.Editable = false;
    return cell;
  }
  const int32_t point = Row - TNavoEnvelopeRows::kHeaderRows;
  // GetPoint is asked only for an existing index. A row beyond the points passes null on and comes
  // out blank.
  const T2DCoordinate p = point < FActive->Count() ? FActive->GetPoint(point) : T2DCoordinate{};
  return rows.PointCell(column, point < FActive->Count() ? &p : nullptr);
}

void TNavoEnvelopeDialog::SetCell(int32_t Col, int32_t Row, const std::string& Text) {
  const TNavoEnvelopeColumn column = ColumnAt<TNavoEnvelopeColumn>(Col);
  const int32_t point = Row - TNavoEnvelopeRows::kHeaderRows;
  // Header rows give a negative index, row 1 for instance -1, and are ignored here along with rows
  // past the last point.
  if (FActive == nullptr || column == TNavoEnvelopeColumn::Count || point < 0 || point >= FActive->Count()) return;
  const std::optional<long double> typed = ReadTypedNumber(Text);
  T2DCoordinate p = FActive->GetPoint(point);
  // Unreadable text is passed as NaN, which SetPointValue refuses, so it and a number too large
  // for a float share one message.
  if (!Rows().SetPointValue(column, p, typed ? static_cast<double>(*typed) : NAN)) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  FActive->SetPoint(point, p);
  FShip->SetFileChanged(true);
  // Both value columns show the same stored Y, so typing in one changes the other and more than
  // the edited cell needs repainting.
  Grid->viewport()->update();
}

TNavoEnvelope* TNavoEnvelopeDialog::AddEnvelope(const TNavoEnvelope* Source) {
  TNavoEnvelopeType type = etShearSea;
  // Both questions come before any change: stopping at the type or at the duplicate warning leaves
  // the model as it was.
  if (!AskType || !AskType(type)) return nullptr;
  TNavoProjectSettings& p = FShip->ProjectSettings();
  bool exists = false;
  for (int32_t i = 0; i < p.NumberOfEnvelopes(); ++i) exists |= p.Envelope(i)->EnvelopeType() == type;
  // Two envelopes of one type are allowed, but only after the user confirms.
  if (exists && MessageDialog(GetUserString(974) + ".\r\n" + GetUserString(87), mtWarning,
                              ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return nullptr;
  auto envelope = std::make_unique<TNavoEnvelope>(FShip);
  // Ownership moves to the project settings below; this plain pointer is kept to select the
  // envelope afterwards.
  TNavoEnvelope* added = envelope.get();
  if (Source != nullptr) added->Assign(*Source);
  // Set after Assign, so the chosen type holds whatever the copy brought with it.
  added->SetEnvelopeType(type);
  // A new envelope starts with one point, which gives the grid a row to type in.
  if (Source == nullptr) added->Add(0, 0);
  p.AddEnvelope(std::move(envelope));
  // Sorting may move the new envelope, so it is selected by pointer and not by index.
  p.SortEnvelopes();
  FActive = added;
  FillBox();
  SetActiveEnvelope(added);
  FShip->SetFileChanged(true);
  return added;
}

void TNavoEnvelopeDialog::NewEnvelopeExecute() { AddEnvelope(nullptr); }

void TNavoEnvelopeDialog::CopyEnvelopeExecute() {
  if (FActive != nullptr) AddEnvelope(FActive);
}

void TNavoEnvelopeDialog::DeleteEnvelopeExecute() {
  if (FActive == nullptr ||
      MessageDialog(GetUserString(975) + "?", mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  TNavoEnvelope* gone = FActive;
  FActive = nullptr;  // nothing may point at what goes
  FShip->ProjectSettings().DeleteEnvelope(gone);
  FillBox();
  const TNavoProjectSettings& p = FShip->ProjectSettings();
  // After a deletion the first envelope becomes active, whereas Prepare picks the last. When none
  // is left, null hides the grid.
  SetActiveEnvelope(p.NumberOfEnvelopes() > 0 ? p.Envelope(0) : nullptr);
}

}  // namespace navo
