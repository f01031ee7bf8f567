#include "dialogs/loading/general_cargo_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/rule_checked_input.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case_list.h"
#include "model/preferences.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

float Axis(const T3DCoordinate& P, int32_t Index) { return Index == 0 ? P.X : (Index == 1 ? P.Y : P.Z); }
void SetAxis(T3DCoordinate& P, int32_t Index, float Value) { (Index == 0 ? P.X : (Index == 1 ? P.Y : P.Z)) = Value; }

}  // namespace

TNavoGeneralCargoDialog::TNavoGeneralCargoDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoGeneralCargoDialog") {
  Build();
}

TNavoGeneralCargoDialog::~TNavoGeneralCargoDialog() { delete FViewportPanel; }

void TNavoGeneralCargoDialog::Build() {
  SetCaption(GetUserString(4776));
  auto* body = new QHBoxLayout(Panel2);
  body->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout();
  BuildActions(Panel2, left);
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, Panel2), "Viewport");
  FViewportPanel->setMinimumSize(320, 260);
  auto* view = new QGridLayout();
  view->addWidget(FViewportPanel, 0, 0);
  FTilt = Add<QScrollBar>("ScrollBar2", Panel2);
  FTilt->setOrientation(Qt::Vertical);
  FTurn = Add<QScrollBar>("ScrollBar1", Panel2);
  FTurn->setOrientation(Qt::Horizontal);
  for (QScrollBar* bar : {FTurn, FTilt}) {
    bar->setRange(-180, 180);
    bar->setValue(20);
  }
  view->addWidget(FTilt, 0, 1);
  view->addWidget(FTurn, 1, 0);
  left->addLayout(view, 1);
  body->addLayout(left, 1);
  auto* right = Add<QWidget>("Panel4", Panel2);
  BuildInputs(right);
  body->addWidget(right);

  FViewport->SetViewType(fvPerspective);
  FViewport->SetAngle(20);
  FViewport->SetElevation(20);
  FViewport->SetMargin(2);
  FViewport->SetViewportMode(vmWireFrame);
  FViewport->OnRedraw = [this](TNavoViewport& View) {
    if (FItem != nullptr) FItem->Draw(View);
  };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FItem != nullptr) FItem->Extents(Min, Max);
  };
  connect(FTurn, &QScrollBar::valueChanged, this, [this](int Value) { FViewport->SetAngle(static_cast<float>(Value)); });
  connect(FTilt, &QScrollBar::valueChanged, this,
          [this](int Value) { FViewport->SetElevation(static_cast<float>(Value)); });
  resize(900, 560);
}

void TNavoGeneralCargoDialog::BuildActions(QWidget* Panel, QBoxLayout* Layout) {
  QToolBar* bar = AddDialogToolBar(Panel, Layout);
  Print = AddFormAction(*this, bar, {"Print", GetUserString(3689), GetUserString(4777)});
  SaveModel = AddFormAction(*this, bar, {"SaveModel", GetUserString(3304), GetUserString(4779)});
  bar->addSeparator();
  ViewBodyplan = AddFormAction(*this, bar, {"ViewBodyplan", GetUserString(3659), GetUserString(3909), true});
  ViewProfile = AddFormAction(*this, bar, {"ViewProfile", GetUserString(3660), GetUserString(3911), true});
  ViewPlan = AddFormAction(*this, bar, {"ViewPlan", GetUserString(3912), GetUserString(3913), true});
  ViewPerspective = AddFormAction(*this, bar, {"ViewPerspective", GetUserString(3661), GetUserString(3915), true});
  bar->addSeparator();
  ViewWireFrame = AddFormAction(*this, bar, {"ViewWireFrame", GetUserString(3667), GetUserString(4785), true});
  ViewShaded = AddFormAction(*this, bar, {"ViewShaded", GetUserString(4786), GetUserString(4787), true});
  bar->addSeparator();
  ResetTransformation = AddFormAction(*this, bar, {"ResetTransformation", GetUserString(3969), GetUserString(4789)});
  ShowAxis = AddFormAction(*this, bar, {"ShowAxis", GetUserString(4790), GetUserString(4791), true});
  const std::pair<QAction*, TNavoViewType> views[] = {
      {ViewBodyplan, fvBodyplan}, {ViewProfile, fvProfile}, {ViewPlan, fvPlan}, {ViewPerspective, fvPerspective}};
  for (const auto& [action, type] : views)
    connect(action, &QAction::triggered, this, GuardedHandler([this, type = type] {
              FViewport->SetViewType(type);
              UpdateMenu();
            }));
  for (const auto& [action, mode] : {std::pair{ViewWireFrame, vmWireFrame}, std::pair{ViewShaded, vmShade}})
    connect(action, &QAction::triggered, this, GuardedHandler([this, mode = mode] {
              FViewport->SetViewportMode(mode);
              UpdateMenu();
            }));
  connect(ShowAxis, &QAction::triggered, this, GuardedHandler([this] {
            FViewport->SetShowAxis(!FViewport->ShowAxis());
            UpdateMenu();
          }));
  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr || FItem == nullptr) return;
            TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true),
                                                                 FItem->Description());
          }));
  connect(SaveModel, &QAction::triggered, this, GuardedHandler([this] {
            TNavoGeneralCargoModel* model = FItem != nullptr ? FItem->CargoModel() : nullptr;
            if (model == nullptr || model->DefaultShape()) return;
            std::string name = model->Description();
            if (!Ui().SaveFileDialog("", GetUserString(4792), name)) return;
            if (!model->ExportToFile(name)) MessageDialog(name, mtError, ButtonSet({mbOK}), 0);
          }));
  connect(ResetTransformation, &QAction::triggered, this, GuardedHandler([this] {
            if (FItem == nullptr ||
                MessageDialog(GetUserString(926) + "?", mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes)
              return;
            FItem->ResetTransformationMatrix();
            UpdateData();
            Refresh(true);
          }));
}

void TNavoGeneralCargoDialog::BuildInputs(QWidget* Panel) {
  auto* column = new QVBoxLayout(Panel);
  int32_t label = 0;
  const auto group = [&](int32_t Caption) {
    auto* box = new QGroupBox(UserText(Caption), Panel);
    column->addWidget(box);
    return new QFormLayout(box);
  };
  const auto number = [&](QFormLayout* Form, const char* Name, int32_t Caption, const std::string& Unit) {
    auto* input = Add<TNavoNumInput>(Name, Form->parentWidget());
    input->SetDecimals(3);
    auto* row = new QHBoxLayout();
    row->addWidget(input);
    // The kind of unit is a key; Prepare writes the project's unit in the language.
    auto* unit = Add<QLabel>("UnitLabel" + std::to_string(++label), Form->parentWidget());
    unit->setProperty("unit", QString::fromStdString(Unit));
    row->addWidget(unit);
    Form->addRow(UserText(Caption), row);
    return input;
  };
  QFormLayout* general = group(4793);
  NavoEdit1 = Add<controls::TNavoEdit>("NavoEdit1", general->parentWidget());
  general->addRow(UserText(298), NavoEdit1);
  ComboBox1 = Add<QComboBox>("ComboBox1", general->parentWidget());
  general->addRow(UserText(4794), ComboBox1);
  NavoColorDialog1 = Add<TNavoColorDialog>("NavoColorDialog1", general->parentWidget());
  general->addRow(UserText(342), NavoColorDialog1);
  QFormLayout* weight = group(4795);
  NavoNumInput4 = number(weight, "NavoNumInput4", 36, "weight");
  NavoNumInput1 = number(weight, "NavoNumInput1", 4796, "length");
  NavoNumInput2 = number(weight, "NavoNumInput2", 301, "length");
  NavoNumInput3 = number(weight, "NavoNumInput3", 302, "length");
  NavoNumInput15 = number(weight, "NavoNumInput15", 4797, "length");
  QFormLayout* size = group(3709);
  NavoNumInput5 = number(size, "NavoNumInput5", 698, "length");
  NavoNumInput6 = number(size, "NavoNumInput6", 713, "length");
  NavoNumInput7 = number(size, "NavoNumInput7", 697, "length");
  CheckBox1 = Add<QCheckBox>("CheckBox1", size->parentWidget());
  CheckBox1->setText(UserText(4799));
  size->addRow(CheckBox1);
  QFormLayout* crane = group(4800);
  NavoNumInput8 = number(crane, "NavoNumInput8", 4801, "length");
  NavoNumInput9 = number(crane, "NavoNumInput9", 4802, "length");
  NavoNumInput10 = number(crane, "NavoNumInput10", 4803, "length");
  QFormLayout* position = group(852);
  NavoNumInput11 = number(position, "NavoNumInput11", 4801, "length");
  NavoNumInput12 = number(position, "NavoNumInput12", 4802, "length");
  NavoNumInput13 = number(position, "NavoNumInput13", 4803, "length");
  NavoNumInput14 = number(position, "NavoNumInput14", 4804, "length");
  column->addStretch(1);

  // A typed number the object can hold goes to it; anything else is refused naming the
  // input's field and its range: the weight by the object's rule, a length or place by
  // the model space's.
  const auto bind = [this](TNavoNumInput* Input, const TNavoValueRule& Rule, std::function<void(float)> Apply) {
    Input->OnAfterSetValue = [this, Input, Rule, Apply](QObject*) {
      if (FFilling || FItem == nullptr) return;
      if (InputAcceptedByRule(*Input, Rule)) Apply(static_cast<float>(Input->StoredValue()));
      UpdateData();
    };
  };
  bind(NavoNumInput4, kCargoObjectWeightRule, [this](float V) {
    FItem->SetWeight(V);
    Refresh(false);
  });
  bind(NavoNumInput2, LengthRule(301), [this](float V) { SetCenterOfGravity(0, V); });
  bind(NavoNumInput3, LengthRule(302), [this](float V) { SetCenterOfGravity(1, V); });
  bind(NavoNumInput1, LengthRule(4796), [this](float V) { SetCenterOfGravity(2, V); });
  bind(NavoNumInput15, LengthRule(4797), [this](float V) { SetCenterOfGravity(2, V + Bottom()); });
  bind(NavoNumInput5, LengthRule(698), [this](float V) { SetDimension(0, V); });
  bind(NavoNumInput6, LengthRule(713), [this](float V) { SetDimension(1, V); });
  bind(NavoNumInput7, LengthRule(697), [this](float V) { SetDimension(2, V); });
  bind(NavoNumInput8, LengthRule(4801), [this](float V) { SetCraneAttachPoint(0, V); });
  bind(NavoNumInput9, LengthRule(4802), [this](float V) { SetCraneAttachPoint(1, V); });
  bind(NavoNumInput10, LengthRule(4803), [this](float V) { SetCraneAttachPoint(2, V); });
  bind(NavoNumInput11, LengthRule(4801), [this](float V) { SetPosition(0, V); });
  bind(NavoNumInput12, LengthRule(4802), [this](float V) { SetPosition(1, V); });
  bind(NavoNumInput13, LengthRule(4803), [this](float V) { SetPosition(2, V); });
  bind(NavoNumInput14, LengthRule(4804), [this](float V) { SetPosition(2, V - Bottom()); });
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this] {
            if (FFilling || FItem == nullptr || ComboBox1->currentIndex() < 0) return;
            FItem->SetCargoModel(static_cast<TNavoGeneralCargoModel*>(ComboBox1->currentData().value<void*>()));
            UpdateData();
            Refresh(true);
          }));
  NavoColorDialog1->OnSelectColor = [this](QObject*) {
    if (FFilling || FItem == nullptr) return;
    FItem->SetColor(NavoColorDialog1->Color());
    Refresh(false);
  };
  connect(CheckBox1, &QCheckBox::toggled, this, GuardedHandler([this](bool On) {
            if (FFilling || FItem == nullptr || On == FItem->UniformScale()) return;
            FItem->SetUniformScale(On);
            UpdateData();
            Refresh(true);
          }));
}

bool TNavoGeneralCargoDialog::Execute(TNavoShip& Ship, TNavoGeneralCargoObject& Object) {
  Prepare(Ship, Object);
  bool ok = false;
  try {
    ok = ShowModal() == mrOk;
  } catch (...) {
    Finish(false);
    throw;
  }
  Finish(ok);
  return ok;
}

void TNavoGeneralCargoDialog::Prepare(TNavoShip& Ship, TNavoGeneralCargoObject& Object) {
  FNavoship = &Ship;
  FItem = &Object;
  // The preview shows the object at the origin: the editing flag reports no translation,
  // so nothing is written into the model for it.
  FAttachPoint = Object.Translation();
  Object.Editing = true;
  const TNavoUnitType units = Ship.ProjectSettings().ProjectUnits();
  for (QLabel* label : findChildren<QLabel*>()) {
    const QString unit = label->property("unit").toString();
    if (unit == "weight") label->setText(QString::fromStdString(UnitText(WeightUnitLabel, units)));
    else if (unit == "length") label->setText(QString::fromStdString(UnitText(LengthUnitLabel, units)));
  }
  NavoNumInput4->SetDecimals(static_cast<uint16_t>(std::max(Ship.WeightDecimals(), 0)));
  NavoEdit1->setText(QString::fromStdString(Object.Description()));
  UpdateShapes();
  FViewport->SetColor(Ship.Preferences().ViewportColor());
  FViewport->ZoomExtents();
  UpdateData();
  UpdateMenu();
}

void TNavoGeneralCargoDialog::Finish(bool Ok) {
  if (FItem == nullptr) return;
  if (Ok) FItem->SetDescription(NavoEdit1->text().toStdString());
  FItem->Editing = false;
  const T3DCoordinate at = FItem->Translation();
  if (at.X != FAttachPoint.X || at.Y != FAttachPoint.Y || at.Z != FAttachPoint.Z) FItem->SetTranslation(FAttachPoint);
  FItem = nullptr;
}

float TNavoGeneralCargoDialog::Bottom() const {
  if (FItem == nullptr) return 0.0f;
  const bool editing = FItem->Editing;
  FItem->Editing = false;
  T3DCoordinate min, max;
  FItem->Extents(min, max);
  const float z = FItem->Translation().Z;
  FItem->Editing = editing;
  return min.Z - z;
}

void TNavoGeneralCargoDialog::UpdateShapes() {
  const QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  if (FNavoship == nullptr || FItem == nullptr) return;
  const TNavoGeneralCargoModelList& models = FNavoship->LoadCases().CargoModels();
  std::vector<TNavoGeneralCargoModel*> sorted;
  for (int32_t i = 0; i < models.Count(); ++i) sorted.push_back(models.Get(i));
  std::stable_sort(sorted.begin(), sorted.end(), [](const TNavoGeneralCargoModel* A, const TNavoGeneralCargoModel* B) {
    return UpperCase(A->Description()) < UpperCase(B->Description());
  });
  for (TNavoGeneralCargoModel* model : sorted)
    ComboBox1->addItem(QString::fromStdString(model->Description()), QVariant::fromValue(static_cast<void*>(model)));
  ComboBox1->setCurrentIndex(ComboBox1->findData(QVariant::fromValue(static_cast<void*>(FItem->CargoModel()))));
}

void TNavoGeneralCargoDialog::UpdateData() {
  if (FItem == nullptr) return;
  FFilling = true;
  const float bottom = Bottom();
  const T3DCoordinate cog = FItem->CenterOfGravity();
  NavoNumInput4->SetValue(FItem->Weight());
  NavoNumInput1->SetValue(cog.Z);
  NavoNumInput2->SetValue(cog.X);
  NavoNumInput3->SetValue(cog.Y);
  NavoNumInput15->SetValue(cog.Z - bottom);
  NavoNumInput5->SetValue(FItem->Length());
  NavoNumInput6->SetValue(FItem->Width());
  NavoNumInput7->SetValue(FItem->Height());
  CheckBox1->setChecked(FItem->UniformScale());
  NavoColorDialog1->SetColor(FItem->FillColor());
  const bool crane = FItem->NumberOfCraneAttachPoints() > 0;
  const T3DCoordinate scale = FItem->Scale();
  const T3DCoordinate hook = crane ? FItem->CraneAttachPoint(0) : T3DCoordinate{};
  NavoNumInput8->SetValue(hook.X * scale.X);
  NavoNumInput9->SetValue(hook.Y * scale.Y);
  NavoNumInput10->SetValue(hook.Z * scale.Z);
  for (TNavoNumInput* input : {NavoNumInput8, NavoNumInput9, NavoNumInput10}) input->setEnabled(crane);
  NavoNumInput11->SetValue(FAttachPoint.X);
  NavoNumInput12->SetValue(FAttachPoint.Y);
  NavoNumInput13->SetValue(FAttachPoint.Z);
  NavoNumInput14->SetValue(bottom + FAttachPoint.Z);
  // A hoisting object hangs where its cranes hold it.
  const bool placeable = FItem->CargoState() != csHoisting;
  for (TNavoNumInput* input : {NavoNumInput11, NavoNumInput12, NavoNumInput13, NavoNumInput14})
    input->setEnabled(placeable);
  FFilling = false;
}

void TNavoGeneralCargoDialog::UpdateMenu() {
  const TNavoGeneralCargoModel* model = FItem != nullptr ? FItem->CargoModel() : nullptr;
  SaveModel->setEnabled(model != nullptr && !model->DefaultShape());
  const TNavoViewType type = FViewport->ViewType();
  ViewBodyplan->setChecked(type == fvBodyplan);
  ViewProfile->setChecked(type == fvProfile);
  ViewPlan->setChecked(type == fvPlan);
  ViewPerspective->setChecked(type == fvPerspective);
  ViewWireFrame->setChecked(FViewport->ViewportMode() == vmWireFrame);
  ViewShaded->setChecked(FViewport->ViewportMode() != vmWireFrame);
  ShowAxis->setEnabled(type == fvPerspective);
  ShowAxis->setChecked(FViewport->ShowAxis());
}

void TNavoGeneralCargoDialog::Refresh(bool Zoom) {
  if (Zoom) FViewport->ZoomExtents();
  else FViewport->Invalidate();
  UpdateMenu();
}

void TNavoGeneralCargoDialog::SetCenterOfGravity(int32_t Index, float Value) {
  const T3DCoordinate scale = FItem->Scale();
  const float s = Axis(scale, Index);
  if (s == 0.0f) return;
  T3DCoordinate cog = FItem->CenterOfGravity();
  for (int32_t i = 0; i < 3; ++i)
    if (Axis(scale, i) != 0.0f) SetAxis(cog, i, Axis(cog, i) / Axis(scale, i));
  SetAxis(cog, Index, Value / s);
  FItem->SetCenterOfGravity(cog);
  Refresh(false);
}

void TNavoGeneralCargoDialog::SetDimension(int32_t Index, float Value) {
  const float sizes[3] = {FItem->Length(), FItem->Width(), FItem->Height()};
  const float current = sizes[Index];
  Value = std::fabs(Value);
  if (FItem->UniformScale() && current != 0.0f) {
    const float factor = Value / current;
    FItem->SetLength(sizes[0] * factor);
    FItem->SetWidth(sizes[1] * factor);
    FItem->SetHeight(sizes[2] * factor);
  } else if (Index == 0) {
    FItem->SetLength(Value);
  } else if (Index == 1) {
    FItem->SetWidth(Value);
  } else {
    FItem->SetHeight(Value);
  }
  Refresh(true);
}

void TNavoGeneralCargoDialog::SetCraneAttachPoint(int32_t Index, float Value) {
  if (FItem->NumberOfCraneAttachPoints() == 0) return;
  T3DCoordinate hook = FItem->CraneAttachPoint(0);
  const float s = Axis(FItem->Scale(), Index);
  if (s != 0.0f) SetAxis(hook, Index, Value / s);
  FItem->SetCraneAttachPoint(0, hook);
  Refresh(false);
}

void TNavoGeneralCargoDialog::SetPosition(int32_t Index, float Value) {
  if (FItem->CargoState() == csHoisting) return;
  SetAxis(FAttachPoint, Index, Value);
}

}  // namespace navo
