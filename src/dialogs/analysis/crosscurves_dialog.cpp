/*
 * Lets the user set up a cross curves calculation, run it as often as wanted and keep the input.
 * Prepare fills the controls from the settings and remembers the ship, which the calculation
 * needs; Store writes the controls back, and Execute puts the modal dialog between the two. The
 * list widgets themselves hold the values, so adding a value means reading a list, extending it
 * and refilling it through its checked setter. CalculateExecute gathers a request from the
 * controls, runs it under the runner and turns the result into a report, without touching the
 * settings.
 */
#include "dialogs/analysis/crosscurves_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "commands/report_display.h"
#include "ship/hydrostatics/cross_curves.h"
#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/calculation_runner.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/progress_bar.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Reads the number stored with each item rather than its text, which is rounded for display: a
// value of 12.3456 shown as 12.346 comes back unrounded.
std::vector<float> ListValues(const QListWidget& Box) {
  std::vector<float> values;
  for (int i = 0; i < Box.count(); ++i) values.push_back(Box.item(i)->data(Qt::UserRole).toFloat());
  return values;
}

// Refilling deletes the old items, so the current row is lost and the delete buttons have to be
// updated afterwards. The list owns the items added here.
void FillList(QListWidget& Box, const std::vector<float>& Values, int32_t Decimals) {
  Box.clear();
  for (const float v : Values) {
    std::string text;
    FormatValue(Decimals, text, v);
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setData(Qt::UserRole, v);
    Box.addItem(item);
  }
}

}  // namespace

TNavoCrosscurvesDialog::TNavoCrosscurvesDialog(QWidget* Parent) : TNavoForm("TNavoCrosscurvesDialog", Parent) {
  Build();
}

// Defined here because the header only declares TNavoCalculationRunner, and the unique_ptr needs
// the complete type to delete it.
TNavoCrosscurvesDialog::~TNavoCrosscurvesDialog() = default;

void TNavoCrosscurvesDialog::Build() {
  SetCaption(GetUserString(4257));
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = Add<QToolBar>("ToolBar1");
  Calculate = AddFormAction(*this, toolBar, {"Calculate", GetUserString(4617), ""}, TNavoActionListing::InForm);
  Abort = AddFormAction(*this, toolBar, {"Abort", GetUserString(521), GetUserString(4258)}, TNavoActionListing::InForm);
  toolBar->addSeparator();
  toolBar->addWidget(new QLabel(UserText(485)));
  HeelSide = Add<QComboBox>("ComboBox1");
  HeelSide->addItems({UserText(486), UserText(487)});
  toolBar->addWidget(HeelSide);
  layout->addWidget(toolBar);

  auto* groups = new QHBoxLayout;
  const QString titles[3] = {UserText(4259), UserText(4024), UserText(4261)};
  // Pointers to the member pointers let one loop build all three groups and still fill the named
  // members. Index 0 is displacement, 1 heel and 2 trim, the same numbering AddValue and
  // DeleteValue take as Group.
  QListWidget** boxes[3] = {&DisplBox, &HeelBox, &TrimBox};
  const char* boxNames[3] = {"DisplBox", "HeelBox", "TrimBox"};
  TNavoNumInput** inputs[3] = {&NavoNumInput1, &NavoNumInput5, &NavoNumInput6};
  // The numbers jump from 1 to 5 because inputs 2 to 4 are the start, end and step fields of the
  // first group.
  const int inputNumbers[3] = {1, 5, 6};
  for (int g = 0; g < 3; ++g) {
    auto* group = Add<QGroupBox>("GroupBox" + std::to_string(g + 1));
    group->setTitle(titles[g]);
    auto* grid = new QGridLayout(group);
    *boxes[g] = Add<QListWidget>(boxNames[g], group);
    *inputs[g] = Add<TNavoNumInput>("NavoNumInput" + std::to_string(inputNumbers[g]), group);
    (*inputs[g])->SetDecimals(g == 1 ? 2 : 3);
    (*inputs[g])->setMinimumWidth(70);
    AddButtons[g] = Add<QPushButton>("AddButton" + std::to_string(g + 1), group);
    AddButtons[g]->setText(UserText(3397));
    DeleteButtons[g] = Add<QPushButton>("DeleteButton" + std::to_string(g + 1), group);
    DeleteButtons[g]->setText(UserText(3395));
    grid->addWidget(*boxes[g], 0, 0, 1, 3);
    grid->addWidget(*inputs[g], 1, 0);
    grid->addWidget(AddButtons[g], 1, 1);
    grid->addWidget(DeleteButtons[g], 1, 2);
    if (g == 0) {
      CheckBox1 = Add<QCheckBox>("CheckBox1", group);
      CheckBox1->setText(UserText(4262));
      grid->addWidget(CheckBox1, 2, 0, 1, 3);
      const QString captions[3] = {UserText(4263), UserText(4264), UserText(4265)};
      TNavoNumInput** range[3] = {&NavoNumInput2, &NavoNumInput3, &NavoNumInput4};
      // Field i is named NavoNumInput(i + 2) and sits in grid row 3 + i, below the list, the add
      // row and the check box.
      for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], group), 3 + i, 0);
        *range[i] = Add<TNavoNumInput>("NavoNumInput" + std::to_string(i + 2), group);
        grid->addWidget(*range[i], 3 + i, 1, 1, 2);
      }
    }
    // g is captured by value, so each button keeps the group it was made for after the loop has
    // moved on.
    connect(AddButtons[g], &QPushButton::clicked, this, GuardedHandler([this, g] { AddValue(g); }));
    connect(DeleteButtons[g], &QPushButton::clicked, this, GuardedHandler([this, g] { DeleteValue(g); }));
    connect(*boxes[g], &QListWidget::currentRowChanged, this, [this] { UpdateMenu(); });
    groups->addWidget(group);
  }
  layout->addLayout(groups, 1);
  CheckBox2 = Add<QCheckBox>("CheckBox2");
  CheckBox2->setText(UserText(4266));
  layout->addWidget(CheckBox2);

  auto* panel = new QHBoxLayout;
  ProgressBar = Add<TNavoProgressBar>("ProgressBar");
  ProgressBar->SetPosition(0);
  panel->addWidget(ProgressBar, 1);
  OKButton = Add<QToolButton>("OKButton");
  OKButton->setText(UserText(3875));
  OKButton->setToolTip(UserText(4267));
  CancelButton = Add<QToolButton>("CancelButton");
  CancelButton->setText(UserText(519));
  CancelButton->setToolTip(UserText(4268));
  panel->addWidget(OKButton);
  panel->addWidget(CancelButton);
  layout->addLayout(panel);

  FRunner = std::make_unique<TNavoCalculationRunner>(this, Abort);
  FRunner->Lock(Calculate);
  FRunner->Lock(OKButton);
  FRunner->Lock(CancelButton);
  FRunner->SetProgressBar(ProgressBar);
  // Connected only after FRunner exists, because UpdateMenu asks it whether a calculation is
  // running.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { UpdateMenu(); });
  connect(Calculate, &QAction::triggered, this, GuardedHandler([this] { CalculateExecute(); }));
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  resize(640, 420);
}

// The check is repeated on reading because DeleteValue takes items out directly: a list emptied
// that way still yields the single 0.
std::vector<float> TNavoCrosscurvesDialog::GetDisplacements() const {
  return CheckedCrossCurveValues(ListValues(*DisplBox));
}
std::vector<float> TNavoCrosscurvesDialog::GetHeelingAngles() const { return CheckedHeelingAngles(ListValues(*HeelBox)); }
std::vector<float> TNavoCrosscurvesDialog::GetTrims() const { return CheckedCrossCurveValues(ListValues(*TrimBox)); }

// Before Prepare has set a ship there are no weight decimals to ask for, and 3 are used. The
// decimals affect only the text, not the stored value.
void TNavoCrosscurvesDialog::SetDisplacements(const std::vector<float>& Values) {
  FillList(*DisplBox, CheckedCrossCurveValues(Values), FNavoship != nullptr ? FNavoship->WeightDecimals() : 3);
}
void TNavoCrosscurvesDialog::SetHeelingAngles(const std::vector<float>& Values) {
  FillList(*HeelBox, CheckedHeelingAngles(Values), 2);
}
void TNavoCrosscurvesDialog::SetTrims(const std::vector<float>& Values) {
  FillList(*TrimBox, CheckedCrossCurveValues(Values), 3);
}

void TNavoCrosscurvesDialog::AddValue(int Group) {
  TNavoNumInput* inputs[3] = {NavoNumInput1, NavoNumInput5, NavoNumInput6};
  const float value = static_cast<float>(inputs[Group]->Value());
  // Rejects NaN and infinity in all three groups, but zero and negative values only for
  // displacements, since angles and trims may have either.
  if (!std::isfinite(value) || (Group == 0 && value <= 0)) {
    // A ship of no displacement does not float: nothing is added.
    MessageDialog(GetUserString(Group == 0 ? 3007 : 222), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  if (Group == 0) {
    std::vector<float> v = ListValues(*DisplBox);
    // Without this, adding 5000 to a list that shows only the placeholder would give 0 and 5000
    // instead of 5000 alone.
    std::erase_if(v, [](float D) { return D <= 0; });  // the 0 an empty list stands for
    v.push_back(value);
    SetDisplacements(v);
  } else if (Group == 1) {
    std::vector<float> v = ListValues(*HeelBox);
    // Appending is enough, since the setter sorts the list. The new value may therefore end up
    // anywhere in it.
    v.push_back(value);
    SetHeelingAngles(v);
  } else {
    std::vector<float> v = ListValues(*TrimBox);
    v.push_back(value);
    SetTrims(v);
  }
  UpdateMenu();
  // The focus returns to the input so that several values can be typed one after another.
  inputs[Group]->setFocus();
}

void TNavoCrosscurvesDialog::DeleteValue(int Group) {
  QListWidget* boxes[3] = {DisplBox, HeelBox, TrimBox};
  QListWidget& box = *boxes[Group];
  const int row = box.currentRow();
  // Without a current item the row is -1 and there is nothing to remove.
  if (row < 0) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete box.takeItem(row);
  // Selects the item that moved into the gap, or the new last one. Deleting row 3 of 4 items
  // leaves 3, and min(3, 2) selects row 2, so repeated clicks keep deleting.
  if (box.count() > 0) box.setCurrentRow(std::min(row, box.count() - 1));
  UpdateMenu();
}

// Displacements come either from the list or from the range, so the check box enables one set of
// controls and disables the other. The delete buttons also need a current row.
void TNavoCrosscurvesDialog::UpdateMenu() {
  const bool incremental = CheckBox1->isChecked();
  DeleteButtons[1]->setEnabled(HeelBox->currentRow() >= 0);
  DeleteButtons[2]->setEnabled(TrimBox->currentRow() >= 0);
  NavoNumInput1->setEnabled(!incremental);
  AddButtons[0]->setEnabled(!incremental);
  DisplBox->setEnabled(!incremental);
  DeleteButtons[0]->setEnabled(!incremental && DisplBox->currentRow() >= 0);
  for (TNavoNumInput* e : {NavoNumInput2, NavoNumInput3, NavoNumInput4}) e->setEnabled(incremental);
  // This can be called while a calculation runs, and Abort must then stay as the runner set it.
  if (!FRunner->Running()) Abort->setEnabled(false);
}

void TNavoCrosscurvesDialog::Prepare(TNavoShip& Ship, const TNavoAnalysisSettings& Settings) {
  // The ship comes first because SetDisplacements below asks it for the decimals. Only its address
  // is kept, so it must outlive every later use of the dialog.
  FNavoship = &Ship;
  // A negative count would wrap around in the unsigned type, -1 becoming 65535, so it is raised to
  // 0 first.
  const auto decimals = static_cast<uint16_t>(std::max(0, Ship.WeightDecimals()));
  for (TNavoNumInput* e : {NavoNumInput1, NavoNumInput2, NavoNumInput3, NavoNumInput4}) e->SetDecimals(decimals);
  SetDisplacements(Settings.Displacements);
  SetHeelingAngles(Settings.Angles);
  SetTrims(Settings.Trims);
  NavoNumInput2->SetValue(Settings.MinimumDisplacement);
  NavoNumInput3->SetValue(Settings.MaximumDisplacement);
  NavoNumInput4->SetValue(Settings.DisplIncrement);
  CheckBox1->setChecked(Settings.UseDisplIncrements);
  CheckBox2->setChecked(Settings.ExtendedReport);
  HeelSide->setCurrentIndex(Settings.HeelSide);
  // Called explicitly because setChecked emits toggled only when the state changes, which would
  // leave the controls stale if the box already had the right state.
  UpdateMenu();
}

// Both the displacement list and the range are stored whichever one is active, so switching the
// check box later finds the other still filled.
void TNavoCrosscurvesDialog::Store(TNavoAnalysisSettings& Settings) const {
  Settings.Displacements = GetDisplacements();
  Settings.Angles = GetHeelingAngles();
  Settings.Trims = GetTrims();
  Settings.MinimumDisplacement = static_cast<float>(NavoNumInput2->StoredValue());
  Settings.MaximumDisplacement = static_cast<float>(NavoNumInput3->StoredValue());
  Settings.DisplIncrement = static_cast<float>(NavoNumInput4->StoredValue());
  Settings.UseDisplIncrements = CheckBox1->isChecked();
  Settings.ExtendedReport = CheckBox2->isChecked();
  Settings.HeelSide = HeelSide->currentIndex();
}

// On Cancel the settings keep their old content, even if calculations were run and reported
// meanwhile.
bool TNavoCrosscurvesDialog::Execute(TNavoShip& Ship, TNavoAnalysisSettings& Settings) {
  Prepare(Ship, Settings);
  if (ShowModal() != mrOk) return false;
  Store(Settings);
  return true;
}

void TNavoCrosscurvesDialog::CalculateExecute() {
  // Needs the ship from Prepare, and a second start during a run is ignored.
  if (FNavoship == nullptr || FRunner->Running()) return;
  TNavoShip& ship = *FNavoship;
  TNavoCrossCurvesRequest request;
  request.Angles = GetHeelingAngles();
  request.Trims = GetTrims();
  request.HeelSide = HeelSide->currentIndex();
  request.ExtendedReport = CheckBox2->isChecked();
  if (CheckBox1->isChecked()) {
    // The range is expanded straight into the request, with kMaxCrossCurveValues as limit. If it
    // yields no values the calculation is not started.
    if (!TypedRange(*NavoNumInput2, *NavoNumInput3, *NavoNumInput4, kMaxCrossCurveValues, GetUserString(2402),
                    request.Displacements))
      return;
  } else {
    request.Displacements = GetDisplacements();
  }
  // An empty text means the request can be calculated; any other is shown as the reason it cannot.
  if (const std::string problem = CrossCurvesProblem(request); !problem.empty()) {
    MessageDialog(problem, mtError, ButtonSet({mbOK}), 0);
    return;
  }
  std::vector<TNavoCrossCurvesTrim> result;
  const bool finished = FRunner->Run(CrossCurvesSteps(request), [&] {
    // Each progress report returns the runner's answer to the calculation, which is how an abort
    // reaches it. The locals are captured by reference, which works because Run returns only when
    // the work is over.
    CalculateCrossCurves(ship, request, result, [this](uint32_t Done) { return FRunner->Step(Done); });
  });
  // Whatever result holds by now may be incomplete and is dropped.
  if (!finished) {
    MessageDialog(GetUserString(294) + "!", mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  std::vector<std::string> lines;
  std::vector<TBitmap> images;
  WriteCrossCurvesReport(ship, request, result, lines, images);
  std::vector<const TBitmap*> pictures;
  // The pointers refer to elements of images, so they are collected only after the report has
  // filled it, and images must not grow or go away before ShowReport returns.
  for (const TBitmap& b : images) pictures.push_back(&b);
  ShowReport(TNavoEdit::OfShip(ship), lines, report_text::Text(658), pictures);
}

}  // namespace navo
