/*
 * Builds small modal forms of labelled number fields and hands back their values once OK has
 * accepted them. A derived constructor calls AddNumber for each field, which also registers it
 * with the base class. On OK, Accept commits the edit in progress, checks the registered fields in
 * order, asks the virtual Refusal for the dialog's own rules, and only then sets mrOk, which ends
 * Execute with true. The Values methods parse the field texts anew through NumberOf, so they are
 * meant to be read after such an OK.
 */
#include "dialogs/modelling/value_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/commit_edit.h"
#include "controls/num_input.h"
#include "controls/num_input_rules.h"
#include "controls/user_text.h"
#include "foundation/model_space.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"

namespace navo {

namespace {

// The property that keeps a number field's label.
constexpr const char* kFieldLabel = "FieldLabel";

float AsFloat(long double Value) { return static_cast<float>(Value); }

}  // namespace

TNavoValueDialog::TNavoValueDialog(QWidget* Parent, const std::string& ClassName, const std::string& Caption)
    : TNavoStandardDialog(Parent, ClassName) {
  SetCaption(Caption);
  auto* layout = new QVBoxLayout(Panel2);
  FGrid = new QGridLayout;
  layout->addLayout(FGrid);
  layout->addStretch();
  // OK reads every field first, so that a refused entry keeps the dialog open.
  OKButton->disconnect(this);
  // Accept takes the place of the handler just disconnected and sets the modal result itself, as
  // its last step.
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] { Accept(); }));
}

TNavoNumInput* TNavoValueDialog::AddNumber(const std::string& Name, const std::string& Label, int32_t Decimals,
                                           QLabel** Unit) {
  // Read once, before the label is added: adding the label raises rowCount, and the field and unit
  // must land in the same row.
  const int row = FGrid->rowCount();
  FGrid->addWidget(new QLabel(QString::fromStdString(Label), Panel2), row, 0);
  auto* input = Add<TNavoNumInput>(Name, Panel2);
  // A refusal names the field by its label.
  input->setProperty(kFieldLabel, QString::fromStdString(Label));
  input->SetDigits(12);
  input->SetAlignment(taRightJustify);
  // Accept does the checking when OK is clicked, so the field is told not to validate by itself.
  input->SetValidate(false);
  input->SetOutOfRangeMessage(false);
  input->SetDecimals(static_cast<uint16_t>(Decimals));
  if (Decimals == 0) input->SetDataType(dtInteger);
  FGrid->addWidget(input, row, 1);
  // The order of the AddNumber calls is the order in which Accept checks the fields, and so
  // decides which of several bad entries is reported first.
  FInputs.push_back(input);
  if (Unit != nullptr) {
    *Unit = Add<QLabel>("_Label" + Name, Panel2);
    (*Unit)->setText("[m]");
    FGrid->addWidget(*Unit, row, 2);
    // Registered for SetUnits, which replaces the "[m]" set above. Fields added without Unit get
    // no unit label.
    FUnits.push_back(*Unit);
  }
  return input;
}

void TNavoValueDialog::SetUnits(const std::string& Units) {
  for (QLabel* unit : FUnits) unit->setText(QString::fromStdString(Units));
}

long double TNavoValueDialog::NumberOf(const TNavoNumInput& Input) const {
  try {
    // The same parse as in Accept, so what OK has checked is what the caller reads.
    return ParseNumInputText(Input.text().toStdString(), false).Value;
  } catch (const ENavoConvertError&) {
    return 0;
  }
}

void TNavoValueDialog::Accept() {
  // Shows the message and, if a field is given, selects its whole text so that typing replaces it.
  // The callers return straight after it, so mrOk is not set and the dialog stays open.
  const auto refuse = [this](TNavoNumInput* Field, const std::string& Text) {
    MessageDialog(Text, mtError, ButtonSet({mbOK}), 0);
    if (Field != nullptr) {
      Field->setFocus(Qt::OtherFocusReason);
      Field->selectAll();
    }
  };
  // The field being typed in first, and no field left without a number, named.
  if (!CommitFocusedEdit(this)) return;
  for (TNavoNumInput* input : FInputs) {
    // isfinite is tested apart from the limit because a NaN compares false with everything and
    // would pass the size test. A value exactly at the limit is accepted.
    long double value = 0;
    try {
      value = ParseNumInputText(input->text().toStdString(), false).Value;
    } catch (const ENavoConvertError&) {
      return refuse(input, GetUserString(222) + ".");
    }
    // Every value of these dialogs is a place, a distance, an angle or a factor of the model:
    // none lies beyond the model space.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<long double>(kModelSpaceLimit))
      return refuse(input, RefusalTextOfField(LengthRule(0), static_cast<double>(value),
                                              input->property(kFieldLabel).toString().toStdString()));
  }
  TNavoNumInput* field = nullptr;
  // Runs after all fields have parsed, so a Refusal that calls Values sees real entries and not
  // the 0 that NumberOf returns for unreadable text. If it leaves field null, the message is shown
  // without moving the focus.
  const std::string refusal = Refusal(field);
  if (!refusal.empty()) return refuse(field, refusal);
  SetModalResult(mrOk);
}

bool TNavoValueDialog::Execute() { return ShowModal() == mrOk; }

void TNavoValueDialog::showEvent(QShowEvent* Event) {
  TNavoStandardDialog::showEvent(Event);
  // Only the missing height is added: a panel of 150 that needs 190 makes a dialog of 200 grow to
  // 240. A panel that is high enough leaves the size alone.
  const int needed = Panel2->layout()->minimumSize().height();
  if (Panel2->height() < needed) resize(width(), height() + needed - Panel2->height());
}

// ---- Extrusion vector and the three values ----

TNavoExtrudeDialog::TNavoExtrudeDialog(QWidget* Parent, const std::string& ClassName, const std::string& Caption)
    : TNavoValueDialog(Parent, ClassName, Caption) {
  const int32_t labels[3] = {3818, 3819, 3820};
  for (int32_t i = 0; i < 3; ++i) {
    QLabel* unit = nullptr;
    // This FInputs is the class's own array of three, hiding the base class's private vector of
    // the same name; AddNumber fills that one as well.
    FInputs[i] = AddNumber("Edit" + std::to_string(i + 1), GetUserString(labels[i]), 4, &unit);
    // Replaces the name AddNumber gave: "_LabelEdit1" becomes "_Label3", and the next two become
    // "_Label6" and "_Label9".
    unit->setObjectName(QString::fromStdString("_Label" + std::to_string(3 * i + 3)));
  }
}

T3DCoordinate TNavoExtrudeDialog::Values() const {
  return T3DCoordinate{AsFloat(NumberOf(*FInputs[0])), AsFloat(NumberOf(*FInputs[1])), AsFloat(NumberOf(*FInputs[2]))};
}

void TNavoExtrudeDialog::SetValues(const T3DCoordinate& Values) {
  FInputs[0]->SetValue(Values.X);
  FInputs[1]->SetValue(Values.Y);
  FInputs[2]->SetValue(Values.Z);
}

bool TNavoExtrudeDialog::Execute(const std::string& Units) {
  SetUnits(Units);
  return TNavoValueDialog::Execute();
}

TNavoRotateDialog::TNavoRotateDialog(QWidget* Parent)
    : TNavoExtrudeDialog(Parent, "TNavoRotateDialog", GetUserString(3729)) {
  const int32_t labels[3] = {3822, 3823, 3824};
  int32_t row = 0;
  // AddNumber leaves the field labels without an object name, while unit labels have one. The
  // unnamed labels are thus the three field labels, met in the order they were created; row stops
  // the renaming after three.
  for (QLabel* label : Panel2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->objectName().isEmpty() && row < 3) label->setText(UserText(labels[row++]));
}

bool TNavoRotateDialog::Execute(const std::string& Caption, const std::string& Units) {
  SetCaption(Caption);
  return TNavoExtrudeDialog::Execute(Units);
}

// ---- Deck extrusion ----

TNavoExtrudeDeckDialog::TNavoExtrudeDeckDialog(QWidget* Parent)
    : TNavoValueDialog(Parent, "TNavoExtrudeDeckDialog", GetUserString(3825)) {
  FFaces = AddNumber("NavoNumInput1", GetUserString(3826), 0);
  FPercentage = AddNumber("NavoNumInput2", GetUserString(3827), 2);
  FFaces->SetValue(1);
  FPercentage->SetValue(2);
}

TNavoExtrudeDeckInput TNavoExtrudeDeckDialog::Values() const {
  return TNavoExtrudeDeckInput{NumInputAsInteger(NumberOf(*FFaces)), AsFloat(NumberOf(*FPercentage))};
}

std::string TNavoExtrudeDeckDialog::Refusal(TNavoNumInput*& Field) {
  const int32_t faces = Values().NumberOfFaces;
  // The percentage has no limit of its own here; it gets only the general check in Accept. The
  // message below spells out 1 and 100 as text, so it must change together with this test.
  if (faces >= 1 && faces <= 100) return {};
  Field = FFaces;
  return GetUserString(205) + " 1 " + GetUserString(206) + " 100.";
}

// ---- Mirror plane ----

TNavoMirrorPlaneDialog::TNavoMirrorPlaneDialog(QWidget* Parent)
    : TNavoValueDialog(Parent, "TNavoMirrorPlaneDialog", GetUserString(3733)) {
  // The cast holds because the base constructor gives Panel2 a QVBoxLayout, with the grid at index
  // 0 and the stretch at 1.
  auto* layout = static_cast<QVBoxLayout*>(Panel2->layout());
  auto* title = new QLabel(UserText(3829), Panel2);
  layout->insertWidget(0, title);
  const int32_t planes[3] = {3830, 3831, 3832};
  for (int32_t i = 0; i < 3; ++i) {
    FRadio[i] = Add<QRadioButton>("RadioButton" + std::to_string(i + 1), Panel2);
    FRadio[i]->setText(UserText(planes[i]));
    layout->insertWidget(1 + i, FRadio[i]);
  }
  // The buttons share Panel2 as parent, so Qt keeps them exclusive and checking one clears the
  // others.
  FRadio[2]->setChecked(true);
  FDistance = AddNumber("Edit1", GetUserString(236), 4);
  FDistance->SetValue(0);
  FConnect = Add<QCheckBox>("CheckBox1", Panel2);
  FConnect->setText(UserText(3833));
  FConnect->setChecked(true);
  // The title and three buttons have moved the grid to index 4 and the stretch to 5, so inserting
  // at 5 puts the box right below the grid.
  layout->insertWidget(5, FConnect);
}

T3DPlane TNavoMirrorPlaneDialog::GetPlane() const {
  T3DPlane plane{0, 0, 0, -AsFloat(NumberOf(*FDistance))};
  if (FRadio[0]->isChecked()) plane.a = 1;
  // The second button sets c and the third b, not in letter order. With the third chosen and a
  // distance of 2.5 the result is b = 1, d = -2.5, which in a*x + b*y + c*z + d = 0 is the plane y
  // = 2.5.
  if (FRadio[1]->isChecked()) plane.c = 1;
  if (FRadio[2]->isChecked()) plane.b = 1;
  return plane;
}

bool TNavoMirrorPlaneDialog::Connect() const { return FConnect->isChecked(); }

// ---- Box and cylinder ----

TNavoAddBoxDialog::TNavoAddBoxDialog(QWidget* Parent, const std::string& ClassName, const std::string& Caption)
    : TNavoValueDialog(Parent, ClassName, Caption) {
  const char* axes[3] = {"X", "Y", "Z"};
  for (int32_t i = 0; i < 6; ++i) {
    QLabel* unit = nullptr;
    // Indices 0 to 2 are the start point and 3 to 5 the end point. For i = 4 this gives "Input5"
    // with string 3814 and "Y"; a unit label is made only for the Z rows, i = 2 and 5.
    const std::string label = FormatUserString(i < 3 ? 3813 : 3814, {axes[i % 3]});
    FInputs[i] = AddNumber("Input" + std::to_string(i + 1), label, 3, i % 3 == 2 ? &unit : nullptr);
  }
  FNewLayer = Add<QCheckBox>("CheckBox1", Panel2);
  FNewLayer->setText(UserText(3834));
  Panel2->layout()->addWidget(FNewLayer);
  // Presets a box of side 1. The fields must exist by now, since SetPoints writes to all six.
  SetPoints(T3DCoordinate{0, 0, 0}, T3DCoordinate{1, 1, 1});
}

T3DCoordinate TNavoAddBoxDialog::StartPoint() const {
  return T3DCoordinate{AsFloat(NumberOf(*FInputs[0])), AsFloat(NumberOf(*FInputs[1])), AsFloat(NumberOf(*FInputs[2]))};
}

T3DCoordinate TNavoAddBoxDialog::EndPoint() const {
  return T3DCoordinate{AsFloat(NumberOf(*FInputs[3])), AsFloat(NumberOf(*FInputs[4])), AsFloat(NumberOf(*FInputs[5]))};
}

void TNavoAddBoxDialog::SetPoints(const T3DCoordinate& Start, const T3DCoordinate& End) {
  const float values[6] = {Start.X, Start.Y, Start.Z, End.X, End.Y, End.Z};
  for (int32_t i = 0; i < 6; ++i) FInputs[i]->SetValue(values[i]);
}

bool TNavoAddBoxDialog::NewLayer() const { return FNewLayer->isChecked(); }
void TNavoAddBoxDialog::SetNewLayer(bool Value) { FNewLayer->setChecked(Value); }

bool TNavoAddBoxDialog::Execute(const std::string& Units) {
  SetUnits(Units);
  return TNavoValueDialog::Execute();
}

TNavoCylinderDialog::TNavoCylinderDialog(QWidget* Parent)
    : TNavoAddBoxDialog(Parent, "TNavoCylinderDialog", GetUserString(3835)) {
  QLabel* unit = nullptr;
  // unit is passed only to make AddNumber create a unit label; the pointer itself is not used
  // afterwards.
  FStartRadius = AddNumber("Input7", GetUserString(3836), 3, &unit);
  FPoints = AddNumber("Input8", GetUserString(3837), 0);
  FEndRadius = AddNumber("Input9", GetUserString(3838), 3, &unit);
  // Overrides the points preset by the box constructor with the defaults of TNavoCylinderInput.
  SetValues(TNavoCylinderInput{});
}

TNavoCylinderInput TNavoCylinderDialog::Values() const {
  TNavoCylinderInput values;
  values.StartPoint = StartPoint();
  values.EndPoint = EndPoint();
  values.StartRadius = AsFloat(NumberOf(*FStartRadius));
  values.EndRadius = AsFloat(NumberOf(*FEndRadius));
  values.NumberOfPoints = NumInputAsInteger(NumberOf(*FPoints));
  values.NewLayer = NewLayer();
  return values;
}

void TNavoCylinderDialog::SetValues(const TNavoCylinderInput& Values) {
  SetPoints(Values.StartPoint, Values.EndPoint);
  FStartRadius->SetValue(Values.StartRadius);
  FEndRadius->SetValue(Values.EndRadius);
  FPoints->SetValue(Values.NumberOfPoints);
  SetNewLayer(Values.NewLayer);
}

std::string TNavoCylinderDialog::Refusal(TNavoNumInput*& Field) {
  const TNavoCylinderInput values = Values();
  const std::string refusal = TNavoModellingCommands::ValidateCylinder(values);
  if (refusal.empty()) return refusal;
  const bool points = values.NumberOfPoints < TNavoCylinderInput::kMinPoints ||
                      values.NumberOfPoints > TNavoCylinderInput::kMaxPoints;
  // Picks the field to return to, in the order point count, start radius, end radius. With a valid
  // count and a start radius of 0 it is FStartRadius, whatever the end radius. If all three pass,
  // the focus goes to Input(3), the X of the end point.
  Field = points ? FPoints : !(values.StartRadius > 0) ? FStartRadius : !(values.EndRadius > 0) ? FEndRadius : Input(3);
  return refusal;
}

}  // namespace navo
