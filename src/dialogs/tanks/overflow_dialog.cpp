/*
 * Edits the overflows of a tank: a combo box picks one, input fields hold its description and
 * heights, and a grid holds its outline, which can also be generated as a circle. FActive is the
 * overflow being edited, and SetActiveOverflow is the one place that loads it into the widgets.
 * While FFilling is set, the combo and height handlers return at once, so loading is not mistaken
 * for input. Outline and height edits go to the overflow first and then through Changed, which
 * informs the tank, repaints the grid and calls the listener.
 */
#include "dialogs/tanks/overflow_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/rule_checked_input.h"
#include "controls/num_input.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/tanks/tank_point_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "platform/ui.h"
#include "tanks/tank.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// The label is named after the input with "Label" appended. SetActiveOverflow finds the labels by
// these names, so the two must be changed together.
TNavoNumInput* AddNumberRow(TNavoForm& Form, QWidget* Parent, QFormLayout& Layout, const char* Name, int32_t Caption,
                            int32_t Decimals) {
  auto* input = Form.Add<TNavoNumInput>(Name, Parent);
  input->SetDecimals(static_cast<uint16_t>(Decimals));
  auto* label = Form.Add<QLabel>(std::string(Name) + "Label", Parent);
  label->setText(UserText(Caption));
  Layout.addRow(label, input);
  return input;
}

T2DCoordinate Midpoint(const T2DCoordinate& A, const T2DCoordinate& B) {
  return {0.5f * (A.X + B.X), 0.5f * (A.Y + B.Y)};
}

}  // namespace

TNavoOverflowCircleDialog::TNavoOverflowCircleDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoOverflowCircleDialog") {
  SetCaption(GetUserString(4859));
  auto* form = new QFormLayout(Panel2);
  CentreX = AddNumberRow(*this, Panel2, *form, "NavoNumInput1", 4860, 3);
  CentreY = AddNumberRow(*this, Panel2, *form, "NavoNumInput2", 4861, 3);
  Radius = AddNumberRow(*this, Panel2, *form, "NavoNumInput3", 737, 3);
  NumberOfPoints = AddNumberRow(*this, Panel2, *form, "NavoNumInput4", 4862, 0);
  NumberOfPoints->SetDataType(dtInteger);
  // Three points are the fewest that enclose an area; the upper limit is the overflow's own.
  NumberOfPoints->SetMin(3);
  NumberOfPoints->SetMax(TNavoTankOverflow::kMaxCirclePoints);
  NumberOfPoints->SetValidate(true);
  NumberOfPoints->SetOutOfRangeMessage(true);
  resize(300, 180);
}

bool TNavoOverflowCircleDialog::Execute(TNavoOverflowCircleInput& Input) {
  CentreX->SetValue(Input.Centre.X);
  CentreY->SetValue(Input.Centre.Y);
  Radius->SetValue(Input.Radius);
  NumberOfPoints->SetValue(Input.NumberOfPoints);
  // On cancel Input keeps the values it came with, since it is written only below this line.
  if (ShowModal() != mrOk) return false;
  Input.Centre = {static_cast<float>(CentreX->Value()), static_cast<float>(CentreY->Value())};
  Input.Radius = static_cast<float>(Radius->Value());
  Input.NumberOfPoints = NumberOfPoints->AsInteger();
  return true;
}

TNavoOverflowDialog::TNavoOverflowDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoOverflowDialog") {
  SetCaption(GetUserString(4863));
  auto* layout = new QVBoxLayout(Panel2);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  NewOverflow = AddFormAction(*this, bar, {"NewOverflow", GetUserString(3430), GetUserString(4865)});
  DeleteOverflow = AddFormAction(*this, bar, {"DeleteOverflow", GetUserString(3395), GetUserString(4866)});
  Circle = AddFormAction(*this, bar, {"Circle", GetUserString(4867), GetUserString(4868)});
  connect(NewOverflow, &QAction::triggered, this, GuardedHandler([this] { NewOverflowExecute(); }));
  connect(DeleteOverflow, &QAction::triggered, this, GuardedHandler([this] { DeleteOverflowExecute(); }));
  connect(Circle, &QAction::triggered, this, GuardedHandler([this] { CircleExecute(); }));
  auto* form = new QFormLayout();
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  auto* comboLabel = Add<QLabel>("Label1", Panel2);
  comboLabel->setText(UserText(4869));
  form->addRow(comboLabel, ComboBox1);
  Edit1 = Add<QLineEdit>("Edit1", Panel2);
  auto* editLabel = Add<QLabel>("Label2", Panel2);
  editLabel->setText(UserText(298));
  form->addRow(editLabel, Edit1);
  MinHeight = AddNumberRow(*this, Panel2, *form, "NavoNumInput1", 4870, 3);
  MaxHeight = AddNumberRow(*this, Panel2, *form, "NavoNumInput2", 552, 3);
  layout->addLayout(form);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid, 1);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, GuardedHandler([this](int Index) {
            // Rebuilding the list or setting the index from code also emits this signal; without
            // the test FActive would jump to another overflow while the widgets are being filled.
            if (FFilling) return;
            SetActiveOverflow(FTank != nullptr ? FTank->Overflow(Index) : nullptr);
          }));
  connect(Edit1, &QLineEdit::editingFinished, this, GuardedHandler([this] {
            // The signal also comes when the field merely loses focus, so an unchanged description
            // is ignored and the tank is not notified.
            if (FActive == nullptr || FActive->Description() == Edit1->text().toStdString()) return;
            FActive->SetDescription(Edit1->text().toStdString());
            FTank->Notify({tnFileChanged});
            // The new name has to appear in the combo box, whose items are rebuilt from scratch.
            // That loses the selection, so the overflow is remembered and made active again.
            TNavoTankOverflow* active = FActive;
            FillOverflowList();
            SetActiveOverflow(active);
          }));
  // A height beyond the model space is refused, named, and the input shows the kept one.
  MinHeight->OnAfterSetValue = [this](QObject*) {
    // Ignores values set by SetActiveOverflow itself and input while no overflow is chosen.
    if (FActive == nullptr || FFilling) return;
    // Tested as a double before the cast, so the rule sees the value before float rounding.
    const double value = static_cast<double>(MinHeight->StoredValue());
    if (!AcceptedByRule(kOverflowHeightRule, value)) {
      SetActiveOverflow(FActive);
      return;
    }
    FActive->SetMinHeight(static_cast<float>(value));
    Changed();
  };
  MaxHeight->OnAfterSetValue = [this](QObject*) {
    // Works like the handler for the lower height, against the same rule; the two heights are not
    // compared with each other here.
    if (FActive == nullptr || FFilling) return;
    const double value = static_cast<double>(MaxHeight->StoredValue());
    if (!AcceptedByRule(kOverflowHeightRule, value)) {
      SetActiveOverflow(FActive);
      return;
    }
    FActive->SetMaxHeight(static_cast<float>(value));
    Changed();
  };
  // CircleExecute gets its circle only through this callable. Another one assigned in its place
  // supplies the input without this window, and an empty one makes the command do nothing.
  AskCircle = [this](TNavoOverflowCircleInput& Input) {
    TNavoOverflowCircleDialog dialog(this);
    return dialog.Execute(Input);
  };
  // Needs Grid to exist. The row callbacks test FActive, so they can be bound before a tank is
  // set.
  BindGrid();
  resize(420, 420);
}

bool TNavoOverflowDialog::Execute(TNavoTank& Tank) {
  Prepare(Tank);
  return ShowModal() == mrOk;
}

// Tank is kept by pointer and must outlive the use of the dialog. The list is filled first because
// activating an overflow selects its entry by index.
void TNavoOverflowDialog::Prepare(TNavoTank& Tank) {
  FTank = &Tank;
  FillOverflowList();
  SetActiveOverflow(Tank.Overflow(0));
}

void TNavoOverflowDialog::FillOverflowList() {
  // QComboBox reports an index change when it is cleared and again when the first item is added,
  // so the flag has to cover the whole rebuild.
  FFilling = true;
  ComboBox1->clear();
  for (int32_t i = 0; FTank != nullptr && i < FTank->NumberOfOverflows(); ++i)
    ComboBox1->addItem(QString::fromStdString(FTank->Overflow(i)->Description()));
  FFilling = false;
}

// Safe to call again with the overflow that is already active: it then reloads the fields from the
// model, which is how refused heights are reset and a new circle is shown.
void TNavoOverflowDialog::SetActiveOverflow(TNavoTankOverflow* Value) {
  FActive = Value;
  // Stays at -1 when Value is null or not in the tank, which leaves the combo box without a
  // selection.
  int32_t index = -1;
  for (int32_t i = 0; FTank != nullptr && i < FTank->NumberOfOverflows(); ++i)
    if (FTank->Overflow(i) == Value) index = i;
  // Covers every field set below; otherwise the height handlers could write values back while only
  // part of the fields are loaded.
  FFilling = true;
  ComboBox1->setCurrentIndex(index);
  Edit1->setText(Value != nullptr ? QString::fromStdString(Value->Description()) : QString());
  MinHeight->SetValue(Value != nullptr ? Value->MinHeight() : 0.0f);
  MaxHeight->SetValue(Value != nullptr ? Value->MaxHeight() : 0.0f);
  FFilling = false;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, MinHeight, MaxHeight}) w->setEnabled(Value != nullptr);
  // A label that is not found under its name is passed over silently and would keep its old
  // enabled state.
  for (const char* label : {"Label2", "NavoNumInput1Label", "NavoNumInput2Label"})
    if (auto* l = findChild<QLabel*>(label)) l->setEnabled(Value != nullptr);
  // One row more than there are points, for the heading; without an overflow only the heading is
  // left.
  Grid->SetRowCount(Value != nullptr ? static_cast<int32_t>(Value->Coordinates().size()) + 1 : 1);
  Grid->viewport()->update();
  UpdateMenu();
}

void TNavoOverflowDialog::UpdateMenu() {
  DeleteOverflow->setEnabled(FActive != nullptr);
  Circle->setEnabled(FActive != nullptr);
  NewOverflow->setEnabled(FTank != nullptr);
}

// The tank is told first, so a listener that reads it in OnChanged meets the new state. The row
// count is not adjusted here: callers that add points must do that themselves.
void TNavoOverflowDialog::Changed() {
  if (FTank != nullptr) FTank->OverflowsChanged();
  Grid->viewport()->update();
  if (OnChanged) OnChanged();
}

void TNavoOverflowDialog::NewOverflowExecute() {
  if (FTank == nullptr) return;
  TNavoTankOverflow* added = FTank->AddNewOverflow();
  // The combo box must contain the new overflow before it is activated, or no entry would be found
  // for it.
  FillOverflowList();
  SetActiveOverflow(added);
  Changed();
}

void TNavoOverflowDialog::DeleteOverflowExecute() {
  if (FTank == nullptr || FActive == nullptr) return;
  // Read before the list is rebuilt, because the rebuild resets the current index.
  const int32_t index = ComboBox1->currentIndex();
  FTank->DeleteOverflow(FActive);
  // The pointer refers to an overflow the tank has just deleted, so it is dropped before anything
  // else can use it.
  FActive = nullptr;
  FillOverflowList();
  const int32_t count = FTank->NumberOfOverflows();
  // The overflow that moved into the freed place becomes active, or the new last one: deleting
  // index 2 of three leaves two, and min(2, 1) picks index 1. With none left, the fields are
  // cleared and disabled.
  SetActiveOverflow(count == 0 ? nullptr : FTank->Overflow(std::min(index, count - 1)));
  if (OnChanged) OnChanged();
}

void TNavoOverflowDialog::CircleExecute() {
  if (FActive == nullptr || !AskCircle) return;
  // The defaults of this struct are what the circle dialog shows at first; the present outline is
  // not read back into it.
  TNavoOverflowCircleInput input;
  if (!AskCircle(input)) return;
  // A radius of 0 gives all points at the centre: no outline to spill through.
  if (!FActive->SetCircle(input.Centre, input.Radius, input.NumberOfPoints)) {
    ShowErrorDialog(GetUserString(222) + "!");
    return;
  }
  // The circle may have a different number of points, so the grid needs its row count set again;
  // Changed alone only repaints.
  SetActiveOverflow(FActive);
  Changed();
}

void TNavoOverflowDialog::BindGrid() {
  using Column = TNavoOverflowColumn;
  Grid->SetColCount(ColumnCount<Column>());
  Grid->SetFixedCols(0);
  Grid->SetFitCols(true);
  Grid->SetAllowInsert(true);
  const float widths[ColumnCount<Column>()] = {0.1f, 0.4f, 0.4f};
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) Grid->SetColWidthFraction(c, widths[c]);
  // Holds for rows that stand for a point, from 1 to the number of points, and is false without an
  // active overflow. The callbacks rely on it before they use FActive or index with Row - 1.
  const auto inOutline = [this](int32_t Row) {
    return FActive != nullptr && Row >= 1 && Row <= static_cast<int32_t>(FActive->Coordinates().size());
  };
  BindGridCells(*Grid, [this, inOutline](int32_t Col, int32_t Row) {
    const T2DCoordinate* point = inOutline(Row) ? &FActive->Coordinates()[static_cast<size_t>(Row - 1)] : nullptr;
    return OverflowCell(ColumnAt<Column>(Col), Row, point);
  });
  Grid->OnSetEditText = [this, inOutline](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    if (!inOutline(Row)) return;
    // The outline is changed as a copy and handed back whole through SetCoordinates, so a refused
    // value leaves the overflow untouched.
    std::vector<T2DCoordinate> points = FActive->Coordinates();
    float* coordinate = EditedCoordinate(points[static_cast<size_t>(Row - 1)], ColumnAt<Column>(Col));
    if (coordinate == nullptr) return;
    float value = 0;
    if (!EnteredRuledFloat(Text, kOverflowCoordinateRule, value)) return;
    *coordinate = value;
    FActive->SetCoordinates(std::move(points));
    Changed();
  };
  // Unlike deletion, insertion is allowed at any row once an overflow is active, so an empty
  // outline can be given its first point.
  Grid->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FActive != nullptr; };
  Grid->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) {
    if (FActive == nullptr) return;
    std::vector<T2DCoordinate> points = FActive->Coordinates();
    const int32_t count = static_cast<int32_t>(points.size());
    // Rows past the end are brought back to the last point. For the square (0,0), (2,0), (2,2),
    // (0,2), row 3 inserts (2,1) between the second and third points, and row 1 puts (0,1) in
    // front. A single point is duplicated.
    const int32_t at = std::clamp(Row, 1, std::max(count, 1));
    // The outline is closed: before the first point lies the stretch from the last one.
    if (count == 0) points.push_back({0, 0});
    else if (at == 1) points.insert(points.begin(), Midpoint(points.back(), points.front()));
    else points.insert(points.begin() + (at - 1), Midpoint(points[static_cast<size_t>(at - 2)],
                                                           points[static_cast<size_t>(at - 1)]));
    FActive->SetCoordinates(std::move(points));
    // Counted from the overflow, because the local vector has been moved from and its size can no
    // longer be relied on.
    Grid->SetRowCount(static_cast<int32_t>(FActive->Coordinates().size()) + 1);
    Changed();
  };
  Grid->OnAllowDeleteEvent = [inOutline](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = inOutline(Row);
  };
  Grid->OnDeleteRow = [this, inOutline](TNavoStringGrid*, int32_t Row) {
    // Keeps the erase below within the vector, whatever row the grid passes.
    if (!inOutline(Row)) return;
    std::vector<T2DCoordinate> points = FActive->Coordinates();
    points.erase(points.begin() + (Row - 1));
    FActive->SetCoordinates(std::move(points));
    UpdateMenu();
    Changed();
  };
}

}  // namespace navo
