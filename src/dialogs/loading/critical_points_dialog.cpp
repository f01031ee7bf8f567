#include "dialogs/loading/critical_points_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/loading/critical_point_rows.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "loading/solver/report_text.h"
#include "model/critical_point.h"
#include "model/ship_units.h"
#include "platform/colors.h"
#include "platform/qt/qt_form_placement.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

constexpr int32_t kPointTypes = ctTankConnection + 1;

using PointCol = TCriticalPointCol;

}  // namespace

TNavoCriticalPointsDialog::TNavoCriticalPointsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoCriticalPointsDialog") {
  SetCaption(GetUserString(4754));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  CriticalPointReport = AddFormAction(*this, bar, {"CriticalPointReport", GetUserString(3895), GetUserString(4756)});
  PasteFromExcel = AddFormAction(*this, bar, {"PasteFromExcel", GetUserString(4757), GetUserString(4758)});
  AddCriticalPoint = AddFormAction(*this, bar, {"AddCriticalPoint", GetUserString(3397), GetUserString(4759)});
  connect(AddCriticalPoint, &QAction::triggered, this, GuardedHandler([this] { PointGrid->AppendRow(); }));
  connect(CriticalPointReport, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr) TNavoEdit::OfShip(*FNavoship).Loading().Criticalpoint_ShowReport();
          }));
  connect(PasteFromExcel, &QAction::triggered, this, GuardedHandler([this] { PasteFromExcelExecute(); }));
  PointGrid = Add<TNavoStringGrid>("PointGrid", Panel2);
  layout->addWidget(PointGrid, 1);
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, GuardedHandler([this] { UpdateMenu(); }));
  BindGrid();
  resize(860, 420);
}

bool TNavoCriticalPointsDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  TQtFormPlacement placement(this);
  Ship.Form_Restore(placement);
  const bool ok = ShowModal() == mrOk;
  Ship.Form_Store(placement);
  return ok;
}

void TNavoCriticalPointsDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  FCopyPoint = nullptr;
  UpdateCriticalPoints();
}

TNavoCriticalPoint* TNavoCriticalPointsDialog::PointAt(int32_t Row) const {
  if (FNavoship == nullptr || Row < 1 || Row > FNavoship->NumberOfCriticalPoints()) return nullptr;
  return FNavoship->GetCriticalPoint(Row - 1);
}

void TNavoCriticalPointsDialog::UpdateCriticalPoints() {
  const int32_t count = FNavoship != nullptr ? FNavoship->NumberOfCriticalPoints() : 0;
  PointGrid->SetRowCount(count + 1);
  for (int32_t r = 1; r <= count; ++r) PointGrid->SetObjects(ColumnIndex(PointCol::Description), r, PointAt(r));
  PointGrid->viewport()->update();
  UpdateMenu();
}

void TNavoCriticalPointsDialog::UpdateMenu() {
  CriticalPointReport->setEnabled(FNavoship != nullptr && FNavoship->NumberOfCriticalPoints() > 0);
  // Only whether there is text: the table is read when it is pasted, not at every update.
  PasteFromExcel->setEnabled(FNavoship != nullptr && !Ui().ClipboardText().empty());
}

void TNavoCriticalPointsDialog::PasteFromExcelExecute() {
  if (FNavoship == nullptr) return;
  TFloatGrid grid;
  int32_t cols = 0, rows = 0;
  if (!PasteGridFromClipboard(grid, cols, rows)) {
    if (!Ui().ClipboardText().empty()) ShowErrorDialog(GetUserString(222) + "!");
    return;
  }
  if (cols != 3) return;
  // Every pasted row is placed before any point is made.
  TNavoPlacementCheck check(GetUserString(4757));
  for (int32_t r = 0; r < rows; ++r)
    check.Point(T3DCoordinate{grid[r][0], grid[r][1], grid[r][2]},
                [r] { return FormatUserString(4760, {std::to_string(r + 1)}); });
  if (check.Refused()) {
    ShowErrorDialog(check.Refusal());
    return;
  }
  TNavoEdit& edit = TNavoEdit::OfShip(*FNavoship);
  for (int32_t r = 0; r < rows; ++r) {
    TNavoCriticalPoint* point = edit.Loading().Criticalpoint_New();
    point->SetPoint({grid[r][0], grid[r][1], grid[r][2]});
    point->SetPointType(ctDeckLine);
    point->SetSymmetric(true);
    point->SetDescription("DL_" + std::to_string(r + 1));
  }
  UpdateCriticalPoints();
}

TNavoGridCell TNavoCriticalPointsDialog::PointCell(int32_t Col, int32_t Row) const {
  if (Row == 0) return HeaderRowCell(ColumnHeaderText(kCriticalPointColumns, Col));
  TNavoGridCell cell;
  const TNavoCriticalPoint* p = PointAt(Row);
  if (p == nullptr) return cell;
  const auto col = ColumnAt<TCriticalPointCol>(Col);
  cell.Text = CriticalPointText(*p, col);
  const bool current = PointGrid->Col() == Col && PointGrid->Row() == Row;
  CriticalPointLook(*p, col, current, PaletteOf(*PointGrid), cell);
  cell.Editable = CriticalPointEditable(col);
  return cell;
}

void TNavoCriticalPointsDialog::BindGrid() {
  SetGridColumns(*PointGrid, kCriticalPointColumns);
  PointGrid->SetFixedCols(0);
  PointGrid->SetFitCols(true);
  PointGrid->SetAllowInsert(true);
  PointGrid->SetEmptyHint(GetUserString(1089));
  // The narrow check-box columns widen to their headers ("Symmetric") rather than cut them.
  PointGrid->SetFitTexts(true);
  BindGridCells(*PointGrid, [this](int32_t Col, int32_t Row) { return PointCell(Col, Row); });
  PointGrid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoCriticalPoint* p = PointAt(Row);
    if (p == nullptr) return;
    const auto col = ColumnAt<TCriticalPointCol>(Col);
    if (col == PointCol::Description) {
      p->SetDescription(Text);
      return;
    }
    const int32_t axis = CriticalPointAxis(col);
    float value = 0;
    if (axis < 0 || !EnteredFloat(Text, value)) return;
    T3DCoordinate point = p->Point();
    Component(point, axis) = value;
    try {
      p->SetPoint(point);
    } catch (const TNavoRefusedValueError& refusal) {
      ShowErrorDialog(refusal.what());
    }
  };
  PointGrid->OnBeforeShowComboBox = [this](TNavoStringGrid*, int32_t Col, int32_t Row, QComboBox* Combo) {
    OfferChoices(ColumnAt<TCriticalPointCol>(Col), Row, Combo);
  };
  PointGrid->OnClickComboBox = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row, QComboBox* Combo) {
    PointChosen(ColumnAt<TCriticalPointCol>(Col), Row, Combo->currentIndex());
    Sender->UpdateRow(Row);
  };
  PointGrid->OnButtonPressed = [this](TNavoStringGrid* Sender, int32_t Col, int32_t Row) {
    TNavoCriticalPoint* p = PointAt(Row);
    if (p == nullptr) return;
    ToggleCriticalPointCheck(*p, ColumnAt<TCriticalPointCol>(Col));
    Sender->UpdateRow(Row);
  };
  BindGridRows();
}

void TNavoCriticalPointsDialog::OfferChoices(TCriticalPointCol Column, int32_t Row, QComboBox* Combo) {
  TNavoCriticalPoint* p = PointAt(Row);
  Combo->clear();
  FOffered.clear();
  if (p == nullptr) return;
  if (Column == PointCol::Type) {
    for (int32_t t = 0; t < kPointTypes; ++t)
      Combo->addItem(QString::fromStdString(GetCriticalPointTypeName(static_cast<TNavoCriticalPointType>(t))));
    Combo->setCurrentIndex(p->PointType());
    return;
  }
  if (Column != PointCol::Connects && Column != PointCol::ConnectedTo) return;
  // A point never connects a tank to itself.
  TNavoModelTanks tanks;
  FNavoship->TankList().AssembleActiveTanks(tanks);
  const bool connects = Column == PointCol::Connects;
  TNavoModelTank* other = connects ? p->FConnectedTo : p->FConnectstank;
  TNavoModelTank* chosen = connects ? p->FConnectstank : p->FConnectedTo;
  if (!connects) {
    FOffered.push_back(nullptr);
    Combo->addItem(QString::fromStdString(GetUserString(725)));
  }
  for (TNavoModelTank* tank : tanks) {
    if (tank == other) continue;
    FOffered.push_back(tank);
    Combo->addItem(QString::fromStdString(CriticalPointTankName(tank)));
  }
  Combo->setMaxVisibleItems(15);
  for (size_t i = 0; i < FOffered.size(); ++i)
    if (FOffered[i] == chosen) Combo->setCurrentIndex(static_cast<int>(i));
}

void TNavoCriticalPointsDialog::PointChosen(TCriticalPointCol Column, int32_t Row, int Index) {
  TNavoCriticalPoint* p = PointAt(Row);
  if (p == nullptr || Index < 0) return;
  const bool tank = Column == PointCol::Connects || Column == PointCol::ConnectedTo;
  if (Column == PointCol::Type) {
    if (Index < kPointTypes) p->SetPointType(static_cast<TNavoCriticalPointType>(Index));
  } else if (tank && static_cast<size_t>(Index) < FOffered.size()) {
    (Column == PointCol::Connects ? p->FConnectstank : p->FConnectedTo) = FOffered[static_cast<size_t>(Index)];
    FNavoship->SetFileChanged(true);
  }
}

void TNavoCriticalPointsDialog::BindGridRows() {
  PointGrid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FNavoship == nullptr) return;
    TNavoCriticalPoint* point = TNavoEdit::OfShip(*FNavoship).Loading().Criticalpoint_New();
    if (FNavoship->NumberOfCriticalPoints() > 1) point->Move(std::max(0, Row - 1));
    UpdateCriticalPoints();
  };
  PointGrid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = PointAt(Row) != nullptr;
  };
  PointGrid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    TNavoCriticalPoint* p = PointAt(Row);
    if (p == nullptr) return;
    if (p == FCopyPoint) FCopyPoint = nullptr;
    p->Delete();
    UpdateMenu();
  };
  PointGrid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    if (TNavoCriticalPoint* p = PointAt(Row)) FCopyPoint = p;
  };
  PointGrid->OnCtrlV = [this](TNavoStringGrid* Sender, int32_t, int32_t Row) {
    TNavoCriticalPoint* p = PointAt(Row);
    if (p == nullptr || FCopyPoint == nullptr || p == FCopyPoint) return;
    p->Assign(*FCopyPoint);
    Sender->UpdateRow(Row);
    FNavoship->SetFileChanged(true);
  };
}


TNavoExtractCriticalPointsDialog::TNavoExtractCriticalPointsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoExtractCriticalPointsDialog") {
  SetCaption(GetUserString(1650));
  auto* grid = new QGridLayout(Panel2);
  auto* typeLabel = Add<QLabel>("Label1", Panel2);
  typeLabel->setText(UserText(4761));
  ComboBox = Add<QComboBox>("ComboBox", Panel2);
  grid->addWidget(typeLabel, 0, 0);
  grid->addWidget(ComboBox, 0, 1, 1, 2);
  CheckBox1 = Add<QCheckBox>("CheckBox1", Panel2);
  CheckBox1->setText(UserText(331));
  grid->addWidget(CheckBox1, 1, 1);
  const int32_t captions[3] = {3818, 3819, 3820};
  TNavoNumInput** inputs[3] = {&Edit1, &Edit2, &Edit3};
  for (int32_t i = 0; i < 3; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 2), Panel2);
    label->setText(UserText(captions[i]));
    *inputs[i] = Add<TNavoNumInput>("Edit" + std::to_string(i + 1), Panel2);
    (*inputs[i])->SetDecimals(3);
    grid->addWidget(label, i + 2, 0);
    grid->addWidget(*inputs[i], i + 2, 1);
    grid->addWidget(Add<QLabel>("_Label" + std::to_string(3 * i + 3), Panel2), i + 2, 2);
  }
  resize(360, 200);
}

void TNavoExtractCriticalPointsDialog::Prepare(TNavoShip& Ship, const TNavoExtractCriticalPointsInput& Input) {
  std::string unit;
  LengthUnitLabel(Ship.ProjectSettings().ProjectUnits(), unit);
  for (const char* name : {"_Label3", "_Label6", "_Label9"})
    if (auto* label = findChild<QLabel*>(name)) label->setText(QString::fromStdString(unit));
  ComboBox->clear();
  for (int32_t t = 0; t < kPointTypes; ++t)
    ComboBox->addItem(QString::fromStdString(GetCriticalPointTypeName(static_cast<TNavoCriticalPointType>(t))));
  ComboBox->setCurrentIndex(Input.PointType >= 0 && Input.PointType < kPointTypes ? Input.PointType : 0);
  CheckBox1->setChecked(Input.Symmetric);
  Edit1->SetValue(Input.Offset.X);
  Edit2->SetValue(Input.Offset.Y);
  Edit3->SetValue(Input.Offset.Z);
}

TNavoExtractCriticalPointsInput TNavoExtractCriticalPointsDialog::Values() {
  TNavoExtractCriticalPointsInput input;
  input.PointType = ComboBox->currentIndex();
  input.Symmetric = CheckBox1->isChecked();
  input.Offset = {static_cast<float>(Edit1->Value()), static_cast<float>(Edit2->Value()),
                  static_cast<float>(Edit3->Value())};
  return input;
}

bool TNavoExtractCriticalPointsDialog::Execute(TNavoShip& Ship, TNavoExtractCriticalPointsInput& Input) {
  Prepare(Ship, Input);
  if (ShowModal() != mrOk) return false;
  Input = Values();
  return true;
}

}  // namespace navo
