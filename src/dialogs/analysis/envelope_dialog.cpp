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
#include "controls/string_grid.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "platform/typed_number.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr TColor kEnvelopeHeadColor = 0x808080;

bool IsShearEnvelope(TNavoEnvelopeType Type) { return Type == etShearSea || Type == etShearHarbour; }
bool IsDredgingEnvelope(TNavoEnvelopeType Type) { return Type >= etShearDredging; }

std::string EnvelopeFixed(long double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

}  // namespace

TNavoNewEnvelopeDialog::TNavoNewEnvelopeDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoNewEnvelopeDialog") {
  SetCaption("New envelope");
  auto* layout = new QVBoxLayout(Panel2);
  auto* label = Add<QLabel>("Label1", Panel2);
  label->setText("Select the type of envelope  for the new envelope");
  ComboBox = Add<QComboBox>("ComboBox", Panel2);
  layout->addWidget(label);
  layout->addWidget(ComboBox);
  for (int32_t t = etShearSea; t <= etSaggingDredging; ++t)
    ComboBox->addItem(QString::fromStdString(GetEnvelopeTypeName(static_cast<TNavoEnvelopeType>(t))));
  ComboBox->setCurrentIndex(0);
}

bool TNavoNewEnvelopeDialog::Execute(TNavoEnvelopeType& Type) {
  ComboBox->setCurrentIndex(0);
  if (ShowModal() != mrOk || ComboBox->currentIndex() < 0) return false;
  Type = static_cast<TNavoEnvelopeType>(ComboBox->currentIndex());
  return true;
}

TNavoEnvelopeDialog::TNavoEnvelopeDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoEnvelopeDialog") {
  SetCaption("Envelopes");
  Build();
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
  const auto action = [this, toolBar](const char* Name, const char* Caption, const char* Hint) {
    return Register(AddToolBarAction(toolBar, this, Name, Caption, Hint), Name);
  };
  NewEnvelope = action("NewEnvelope", "New", "Add a new envelope to the list.");
  CopyEnvelope = action("CopyEnvelope", "Copy", "Copy the current envelope to a new one");
  DeleteEnvelope = action("DeleteEnvelope", "Delete", "Delete the currently selected envelope.");
  layout->addWidget(toolBar);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  Grid->SetColCount(3);
  Grid->SetRowCount(1);
  Grid->SetFixedCols(0);
  Grid->SetOptions(Grid->Options() | goEditing);
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    Value = CellText(Col, Row);
  };
  Grid->OnGetCellType = [](TNavoStringGrid*, int32_t, int32_t Row, TNavoCellType& Type, TAlignment& Align, bool&,
                           std::string&, TColor& Color, TFontStyles&) {
    Align = taRightJustify;
    if (Row < 2) {
      Type = ctHeader;
      Color = kEnvelopeHeadColor;
    }
  };
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = Allow && FActive != nullptr && Row > 1;
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    SetCell(Col, Row, Value);
  };
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = FActive != nullptr && (Row > 1 || FActive->Count() == 0);
  };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FActive == nullptr) return;
    if (FActive->Count() == 0) FActive->Add(0, 0);
    else FActive->InsertPoint(std::clamp(Row - 2, 0, FActive->Count()));
    FShip->SetFileChanged(true);
    SetActiveEnvelope(FActive);
  };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = FActive != nullptr && Row > 1 && Row - 2 < FActive->Count();
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FActive == nullptr) return;
    FActive->DeletePoint(Row - 2);
    FShip->SetFileChanged(true);
  };
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) { SetActiveEnvelope(FActive); };

  connect(EnvelopeBox, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            SetActiveEnvelope(static_cast<TNavoEnvelope*>(EnvelopeBox->itemData(Index).value<void*>()));
            if (Grid->isVisible()) Grid->setFocus();
          }));
  connect(NewEnvelope, &QAction::triggered, this, GuardedHandler([this] { NewEnvelopeExecute(); }));
  connect(CopyEnvelope, &QAction::triggered, this, GuardedHandler([this] { CopyEnvelopeExecute(); }));
  connect(DeleteEnvelope, &QAction::triggered, this, GuardedHandler([this] { DeleteEnvelopeExecute(); }));
  setMinimumSize(520, 400);
}

void TNavoEnvelopeDialog::Prepare(TNavoShip& Ship) {
  FShip = &Ship;
  FActive = nullptr;
  FillBox();
  const TNavoProjectSettings& p = Ship.ProjectSettings();
  SetActiveEnvelope(p.NumberOfEnvelopes() > 0 ? p.Envelope(p.NumberOfEnvelopes() - 1) : nullptr);
}

bool TNavoEnvelopeDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  if (ShowModal() != mrOk) return false;
  SortAllPoints();
  return true;
}

void TNavoEnvelopeDialog::SortAllPoints() {
  const TNavoProjectSettings& p = FShip->ProjectSettings();
  for (int32_t i = 0; i < p.NumberOfEnvelopes(); ++i) p.Envelope(i)->SortPoints();
}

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
    kept |= e == FActive;
  }
  if (!kept) FActive = nullptr;
  FUpdating = false;
}

void TNavoEnvelopeDialog::SetActiveEnvelope(TNavoEnvelope* Value) {
  FActive = Value;
  const int index = EnvelopeBox->findData(QVariant::fromValue(static_cast<void*>(Value)));
  EnvelopeBox->setCurrentIndex(std::max(index, 0));
  if (FActive != nullptr) {
    Grid->SetColCount(3);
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

int32_t TNavoEnvelopeDialog::ValueDecimals() const {
  if (FActive == nullptr) return 0;
  return std::max(FShip->WeightDecimals() - (IsShearEnvelope(FActive->EnvelopeType()) ? 1 : 2), 0);
}

double TNavoEnvelopeDialog::DisplayFactor() const {
  // The stored values are kN and kN*m; the weight column shows them as the unit label
  // says, long tons and ton*ft in imperial projects.
  double factor = 1.0 / static_cast<double>(kGravity);
  if (FShip->ProjectSettings().ProjectUnits() == fuImperial_FT) {
    factor /= static_cast<double>(kLongTonInTonnes);
    if (FActive != nullptr && !IsShearEnvelope(FActive->EnvelopeType())) factor /= static_cast<double>(kFootInMetres);
  }
  return factor;
}

std::string TNavoEnvelopeDialog::CellText(int32_t Col, int32_t Row) const {
  if (FActive == nullptr) return "";
  const TNavoEnvelopeType type = FActive->EnvelopeType();
  const TNavoUnitType units = FShip->ProjectSettings().ProjectUnits();
  std::string text;
  if (Row == 0) {
    if (Col == 0) return GetUserString(236);
    if (IsDredgingEnvelope(type)) return "";
    if (IsShearEnvelope(type)) return GetUserString(496);
    return GetUserString(type == etHoggingSea || type == etHoggingHarbour ? 498 : 497);
  }
  if (Row == 1) {
    if (Col == 0) LengthUnitLabel(units, text);
    else if (IsDredgingEnvelope(type)) text.clear();
    else if (Col == 1) text = IsShearEnvelope(type) ? "(kN)" : "(kN*m)";
    else if (IsShearEnvelope(type)) WeightUnitLabel(units, text);
    else MomentUnitLabel(units, text);
    return text;
  }
  if (Row - 2 >= FActive->Count()) return "";
  const T2DCoordinate p = FActive->GetPoint(Row - 2);
  if (Col == 0) return EnvelopeFixed(p.X, 3);
  if (Col == 1) return EnvelopeFixed(p.Y, ValueDecimals());
  return EnvelopeFixed(static_cast<long double>(p.Y) * DisplayFactor(), ValueDecimals() + 1);
}

void TNavoEnvelopeDialog::SetCell(int32_t Col, int32_t Row, const std::string& Text) {
  if (FActive == nullptr || Row < 2 || Row - 2 >= FActive->Count() || Col < 0 || Col > 2) return;
  const std::optional<long double> typed = ReadTypedNumber(Text);
  const double value = typed ? static_cast<double>(*typed) : NAN;
  const double stored = Col == 2 ? value / DisplayFactor() : value;
  if (!std::isfinite(static_cast<float>(stored))) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  T2DCoordinate p = FActive->GetPoint(Row - 2);
  (Col == 0 ? p.X : p.Y) = static_cast<float>(stored);
  FActive->SetPoint(Row - 2, p);
  FShip->SetFileChanged(true);
  Grid->viewport()->update();
}

TNavoEnvelope* TNavoEnvelopeDialog::AddEnvelope(const TNavoEnvelope* Source) {
  TNavoEnvelopeType type = etShearSea;
  if (!AskType || !AskType(type)) return nullptr;
  TNavoProjectSettings& p = FShip->ProjectSettings();
  bool exists = false;
  for (int32_t i = 0; i < p.NumberOfEnvelopes(); ++i) exists |= p.Envelope(i)->EnvelopeType() == type;
  if (exists && MessageDialog(GetUserString(974) + ".\r\n" + GetUserString(87), mtWarning,
                              ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return nullptr;
  auto envelope = std::make_unique<TNavoEnvelope>(FShip);
  TNavoEnvelope* added = envelope.get();
  if (Source != nullptr) added->Assign(*Source);
  added->SetEnvelopeType(type);
  if (Source == nullptr) added->Add(0, 0);
  p.AddEnvelope(std::move(envelope));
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
  SetActiveEnvelope(p.NumberOfEnvelopes() > 0 ? p.Envelope(0) : nullptr);
}

}  // namespace navo
