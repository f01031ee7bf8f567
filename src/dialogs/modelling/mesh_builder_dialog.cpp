#include "dialogs/modelling/mesh_builder_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/exchange/point_file_commands.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "geometry/mesh/poly_mesh.h"
#include "model/cfd_mesh.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Each tool bar action: its name, the user strings of its caption and hint, and whether it
// stays pressed.
struct TMeshAction {
  const char* Name;
  int32_t Caption;
  int32_t Hint;
  bool Checkable;
};
constexpr TMeshAction kMeshActions[] = {
    {"NewMesh", 3904, 3905, false},        {"Save", 3304, 3907, false},      {"ViewBodyplan", 3659, 3909, true},
    {"ViewProfile", 3660, 3911, true},     {"ViewPlan", 3912, 3913, true},   {"ViewPerspective", 3661, 3915, true},
    {"Shade", 3668, 3917, true},
};
// The property rows: label (a user string), input name, decimals (0: a count with "-" and "+").
struct TMeshInput {
  int32_t Label;
  const char* Name;
  int32_t Decimals;
};
constexpr TMeshInput kMeshInputs[] = {
    {137, "NavoNumInput1", 0},  {138, "NavoNumInput2", 0},  {3918, "NavoNumInput3", 3}, {3919, "NavoNumInput4", 3},
    {1038, "NavoNumInput5", 3}, {1039, "NavoNumInput6", 3}, {3920, "NavoNumInput7", 0},
};
constexpr const char* kStepNames[6] = {"SpeedButton1", "SpeedButton2", "SpeedButton5",
                                       "SpeedButton6", "SpeedButton3", "SpeedButton7"};

}  // namespace

TNavoMeshBuilderDialog::TNavoMeshBuilderDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoMeshBuilderDialog"), FViewport(std::make_unique<TNavoViewport>()) {
  SetCaption(GetUserString(3921));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  for (const TMeshAction& a : kMeshActions) {
    const std::string_view name = a.Name;
    if (name == "ViewBodyplan" || name == "Shade") bar->addSeparator();
    AddFormAction(*this, bar, {name, GetUserString(a.Caption), GetUserString(a.Hint), a.Checkable});
  }
  auto* row = new QHBoxLayout;
  layout->addLayout(row, 1);
  ListBox = Add<QListWidget>("ListBox", Panel2);
  ListBox->installEventFilter(this);
  row->addWidget(ListBox);
  auto* panel = new QFrame(Panel2);
  panel->setObjectName("Panel4");
  auto* grid = new QGridLayout(panel);
  row->addWidget(panel);
  grid->addWidget(new QLabel(UserText(3922), panel), 0, 0);
  NavoEdit1 = Add<controls::TNavoEdit>("NavoEdit1", panel);
  grid->addWidget(NavoEdit1, 0, 1, 1, 3);
  for (int32_t i = 0; i < 7; ++i) {
    const int r = i + 1 + (i == 6 ? 2 : 0);
    grid->addWidget(new QLabel(UserText(kMeshInputs[i].Label), panel), r, 0);
    Inputs[i] = Add<TNavoNumInput>(kMeshInputs[i].Name, panel);
    Inputs[i]->SetDecimals(static_cast<uint16_t>(kMeshInputs[i].Decimals));
    Inputs[i]->SetValidate(false);
    Inputs[i]->SetOutOfRangeMessage(false);
    if (kMeshInputs[i].Decimals == 0) Inputs[i]->SetDataType(dtInteger);
    grid->addWidget(Inputs[i], r, 1);
    Inputs[i]->OnAfterSetValue = [this, i](QObject*) { RunGuarded([&] { InputChanged(i); }); };
    if (kMeshInputs[i].Decimals != 0) continue;
    const int32_t step = i == 6 ? 2 : i;
    for (int32_t k = 0; k < 2; ++k) {
      QToolButton*& button = StepButtons[2 * step + k];
      button = Add<QToolButton>(kStepNames[2 * step + k], panel);
      button->setText(k == 0 ? "-" : "+");
      grid->addWidget(button, r, 2 + k);
      connect(button, &QToolButton::clicked, this, GuardedHandler([this, i, k] { Step(i, k == 0 ? -1 : 1); }));
    }
  }
  grid->addWidget(new QLabel(UserText(3923), panel), 7, 0);
  ComboBox1 = Add<QComboBox>("ComboBox1", panel);
  ComboBox1->addItems({UserText(3924), UserText(62), UserText(3925), UserText(64)});
  grid->addWidget(ComboBox1, 7, 1, 1, 3);
  grid->addWidget(new QLabel(UserText(342), panel), 8, 0);
  ColDlg = Add<TNavoColorDialog>("ColDlg", panel);
  grid->addWidget(ColDlg, 8, 1, 1, 3);
  CheckBox1 = Add<QCheckBox>("CheckBox1", panel);
  CheckBox1->setText(UserText(3926));
  CheckBox2 = Add<QCheckBox>("CheckBox2", panel);
  CheckBox2->setText(UserText(3927));
  CheckBox6 = Add<QCheckBox>("CheckBox6", panel);
  CheckBox6->setText(UserText(3928));
  SpeedButton4 = Add<QToolButton>("SpeedButton4", panel);
  SpeedButton4->setText(UserText(582));
  SpeedButton4->setToolTip(UserText(3929));
  grid->addWidget(CheckBox1, 10, 0, 1, 4);
  grid->addWidget(CheckBox2, 11, 0, 1, 4);
  grid->addWidget(CheckBox6, 12, 0, 1, 3);
  grid->addWidget(SpeedButton4, 12, 3);
  grid->addWidget(new QLabel(UserText(3930), panel), 13, 0, 1, 2);
  Label10 = Add<QLabel>("Label10", panel);
  Label10->setText("[-]");
  grid->addWidget(Label10, 13, 2, 1, 2);
  BuildMessage = Add<QLabel>("BuildMessage", panel);
  BuildMessage->setWordWrap(true);
  grid->addWidget(BuildMessage, 14, 0, 1, 4);
  grid->setRowStretch(15, 1);
  FPanel = new TQtPanel(*FViewport, Panel2);
  FPanel->setObjectName("Viewport");
  FPanel->setMinimumSize(240, 200);
  row->addWidget(FPanel, 1);
  FViewport->OnRedraw = [this](TNavoViewport&) {
    if (FNavoship == nullptr) return;
    FNavoship->DrawToViewport(*FViewport, FViewport->Color());
    for (int32_t i = 0; i < FNavoship->NumberOfCFDMeshes(); ++i) FNavoship->GetCFDMesh(i)->Draw(*FViewport);
  };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FNavoship != nullptr) FNavoship->HullExtents(Min, Max);
  };

  connect(ListBox, &QListWidget::currentRowChanged, this, GuardedHandler([this](int Row) {
            if (FUpdating || FNavoship == nullptr) return;
            SetActiveMesh(Row >= 0 && Row < FNavoship->NumberOfCFDMeshes() ? FNavoship->GetCFDMesh(Row) : nullptr);
          }));
  NavoEdit1->OnAfterEdit = [this](QObject*) {
    RunGuarded([this] {
      if (FUpdating || FActiveMesh == nullptr || NavoEdit1->Text().empty()) return;
      if (NavoEdit1->Text() == FActiveMesh->Description()) return;
      FActiveMesh->SetDescription(NavoEdit1->Text());
      UpdateMeshes();
    });
  };
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this](int Index) {
            if (FActiveMesh == nullptr || Index < 0) return;
            FActiveMesh->SetMethod(static_cast<TNavoCFDMeshMethod>(Index));
            Changed();
          }));
  ColDlg->OnSelectColor = [this](QObject*) {
    RunGuarded([this] {
      if (FActiveMesh == nullptr) return;
      FActiveMesh->SetColor(ColDlg->Color());
      Changed();
    });
  };
  const auto flag = [this](QCheckBox* Box, auto Apply) {
    connect(Box, &QCheckBox::clicked, this, GuardedHandler([this, Apply] {
              if (FUpdating || FActiveMesh == nullptr) return;
              Apply(*FActiveMesh);
              UpdateMeshProperties();
              Changed();
            }));
  };
  flag(CheckBox1, [](TNavoCFDMesh& M) { M.FShowNormals = !M.FShowNormals; });
  flag(CheckBox2, [](TNavoCFDMesh& M) { M.SetCloseAtTop(!M.CloseAtTop()); });
  flag(CheckBox6, [](TNavoCFDMesh& M) { M.SetUseAllLayers(!M.UseAllLayers()); });
  connect(SpeedButton4, &QToolButton::clicked, this, GuardedHandler([this] {
            if (FActiveMesh == nullptr || !FEdit->Modelling().CFDMesh_EditLayerSelection(*FActiveMesh)) return;
            UpdateMeshProperties();
            Changed();
          }));
  connect(Action("NewMesh"), &QAction::triggered, this, GuardedHandler([this] {
            TNavoCFDMesh* mesh = FEdit->Modelling().CFDMesh_New();
            mesh->SetDescription(GetUserString(3904));
            UpdateMeshes();
            SetActiveMesh(mesh);
            UpdateMenu();
          }));
  connect(Action("Save"), &QAction::triggered, this, GuardedHandler([this] { File_ExportCFDMesh(*FEdit); }));
  const TNavoViewType views[4] = {fvBodyplan, fvProfile, fvPlan, fvPerspective};
  const char* viewNames[4] = {"ViewBodyplan", "ViewProfile", "ViewPlan", "ViewPerspective"};
  for (int32_t i = 0; i < 4; ++i)
    connect(Action(viewNames[i]), &QAction::triggered, this, GuardedHandler([this, view = views[i]] {
              FViewport->SetViewType(view);
              FViewport->ZoomExtents();
              UpdateMenu();
            }));
  connect(Action("Shade"), &QAction::triggered, this, GuardedHandler([this] {
            FViewport->SetViewportMode(FViewport->ViewportMode() == vmWireFrame ? vmShade : vmWireFrame);
            UpdateMenu();
          }));
  resize(820, 460);
}

TNavoMeshBuilderDialog::~TNavoMeshBuilderDialog() {
  delete FPanel;  // before the viewport it shows
  FPanel = nullptr;
}

QAction* TNavoMeshBuilderDialog::Action(const std::string& Name) const { return FindNamedAction(*this, Name); }

void TNavoMeshBuilderDialog::Changed() {
  FViewport->Invalidate();
  UpdateMenu();
}

void TNavoMeshBuilderDialog::InputChanged(int32_t Index) {
  if (FUpdating || FActiveMesh == nullptr) return;
  TNavoNumInput& input = *Inputs[Index];
  const long double value = input.Value();
  const float length = static_cast<float>(value);
  switch (Index) {
    case 0: FActiveMesh->SetColCount(input.AsInteger()); break;
    case 1: FActiveMesh->SetRowCount(input.AsInteger()); break;
    case 2: FActiveMesh->SetBottom(length); break;
    case 3: FActiveMesh->SetTop(length); break;
    case 4: FActiveMesh->SetAftLocation(length); break;
    case 5: FActiveMesh->SetForwardLocation(length); break;
    default: FActiveMesh->SetTopPanels(input.AsInteger()); break;
  }
  UpdateMeshProperties();  // the setters' limits show at once
  Changed();
}

void TNavoMeshBuilderDialog::Step(int32_t Index, int32_t By) {
  if (FActiveMesh == nullptr) return;
  if (Index == 0) FActiveMesh->SetColCount(FActiveMesh->ColCount() + By);
  else if (Index == 1) FActiveMesh->SetRowCount(FActiveMesh->RowCount() + By);
  else FActiveMesh->SetTopPanels(FActiveMesh->TopPanels() + By);
  UpdateMeshProperties();
  Changed();
}

void TNavoMeshBuilderDialog::UpdateMeshes() {
  FUpdating = true;
  ListBox->clear();
  int32_t active = -1;
  for (int32_t i = 0; i < FNavoship->NumberOfCFDMeshes(); ++i) {
    ListBox->addItem(QString::fromStdString(FNavoship->GetCFDMesh(i)->Description()));
    if (FNavoship->GetCFDMesh(i) == FActiveMesh) active = i;
  }
  ListBox->setCurrentRow(active);
  FUpdating = false;
  UpdateMeshProperties();
}

void TNavoMeshBuilderDialog::SetActiveMesh(TNavoCFDMesh* Value) {
  if (Value != FActiveMesh) {
    FActiveMesh = Value;
    UpdateMeshes();
  }
  UpdateMeshProperties();
  FViewport->Invalidate();
}

void TNavoMeshBuilderDialog::UpdateMeshProperties() {
  FUpdating = true;
  const TNavoCFDMesh* mesh = FActiveMesh;
  const bool on = mesh != nullptr;
  const bool layers = FNavoship != nullptr && FNavoship->Surface().NumberOfLayers() > 1;
  NavoEdit1->setEnabled(on);
  NavoEdit1->SetText(on ? mesh->Description() : "");
  const auto count = [on](int32_t Value) { return on ? static_cast<long double>(Value) : 0.0L; };
  const auto length = [on](float Value) { return on ? static_cast<long double>(Value) : 0.0L; };
  const long double values[7] = {count(on ? mesh->ColCount() : 0),     count(on ? mesh->RowCount() : 0),
                                 length(on ? mesh->Bottom() : 0.0f),   length(on ? mesh->Top() : 0.0f),
                                 length(on ? mesh->AftLocation() : 0.0f), length(on ? mesh->ForwardLocation() : 0.0f),
                                 count(on ? mesh->TopPanels() : 0)};
  for (int32_t i = 0; i < 7; ++i) {
    Inputs[i]->SetValue(values[i]);
    Inputs[i]->setEnabled(on && (i != 6 || mesh->CloseAtTop()));
  }
  for (int32_t i = 0; i < 6; ++i) StepButtons[i]->setEnabled(on && (i < 4 || mesh->CloseAtTop()));
  ComboBox1->setEnabled(on);
  ComboBox1->setCurrentIndex(on ? static_cast<int>(mesh->Method()) : -1);
  ColDlg->setEnabled(on);
  ColDlg->SetColor(on ? mesh->GetColor() : TColor{0xC0C0C0});
  CheckBox1->setEnabled(on);
  CheckBox1->setChecked(on && mesh->FShowNormals);
  CheckBox2->setEnabled(on);
  CheckBox2->setChecked(on && mesh->CloseAtTop());
  CheckBox6->setEnabled(on && layers);
  CheckBox6->setChecked(on && mesh->UseAllLayers());
  SpeedButton4->setEnabled(on && layers && !mesh->UseAllLayers());
  FUpdating = false;
  UpdatePanelInfo();
}

void TNavoMeshBuilderDialog::UpdatePanelInfo() {
  if (FNavoship == nullptr) return;
  int64_t total = 0;
  for (int32_t i = 0; i < FNavoship->NumberOfCFDMeshes(); ++i) total += FNavoship->GetCFDMesh(i)->Surface().NumberOfFaces();
  Label10->setText(QString::number(total));
  BuildMessage->setText(FActiveMesh != nullptr ? QString::fromStdString(FActiveMesh->BuildMessage()) : QString());
}

void TNavoMeshBuilderDialog::UpdateMenu() {
  const TNavoViewType type = FViewport->ViewType();
  Action("ViewBodyplan")->setChecked(type == fvBodyplan);
  Action("ViewProfile")->setChecked(type == fvProfile);
  Action("ViewPlan")->setChecked(type == fvPlan);
  Action("ViewPerspective")->setChecked(type == fvPerspective);
  Action("Shade")->setChecked(FViewport->ViewportMode() != vmWireFrame);
  Action("Save")->setEnabled(FNavoship != nullptr && FNavoship->NumberOfCFDMeshes() > 0);
  UpdatePanelInfo();
}

void TNavoMeshBuilderDialog::DeleteSelected() {
  const int32_t index = ListBox->currentRow();
  if (index < 0 || index >= FNavoship->NumberOfCFDMeshes()) return;
  FNavoship->GetCFDMesh(index)->Delete();
  FNavoship->SetFileChanged(true);
  const int32_t count = FNavoship->NumberOfCFDMeshes();
  FActiveMesh = count > 0 ? FNavoship->GetCFDMesh(std::clamp(index - 1, 0, count - 1)) : nullptr;
  UpdateMeshes();
  Changed();
}

bool TNavoMeshBuilderDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ListBox && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
    RunGuarded([this] { DeleteSelected(); });
    return true;
  }
  return TNavoStandardDialog::eventFilter(Watched, Event);
}

bool TNavoMeshBuilderDialog::Execute(TNavoShip& Navoship, TNavoEdit& Edit) {
  FNavoship = &Navoship;
  FEdit = &Edit;
  FActiveMesh = Navoship.NumberOfCFDMeshes() > 0 ? Navoship.GetCFDMesh(0) : nullptr;
  UpdateMeshes();
  UpdateMenu();
  FViewport->ZoomExtents();
  return ShowModal() == mrOk;
}

}  // namespace navo
