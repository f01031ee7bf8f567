#include "dialogs/modelling/control_point_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "commands/edit/modelling_commands.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "platform/number_format.h"
#include "ship/ship.h"
#include "commands/edit.h"

namespace navo {

namespace {

constexpr float kSameCoordinate = 1e-5f;

// A mouse release on the box runs the form's handler after the box has toggled.
class TMouseUpFilter : public QObject {
 public:
  TMouseUpFilter(QObject* Parent, std::function<void()> Handler) : QObject(Parent), FHandler(std::move(Handler)) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::MouseButtonRelease) {
      const bool handled = Watched->event(Event);
      RunGuarded(FHandler);
      return handled;
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  std::function<void()> FHandler;
};

}  // namespace

TNavoControlPointForm::TNavoControlPointForm(QWidget* Parent) : TNavoForm("TNavoControlPointForm", Parent) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QGridLayout(this);
  for (int32_t axis = 0; axis < 3; ++axis) {
    auto* label = Add<QLabel>("Label" + std::to_string(axis + 1));
    FEdits[axis] = Add<TNavoNumInput>("Edit" + std::to_string(axis + 1));
    FEdits[axis]->SetAllowRelativeValues(true);
    FEdits[axis]->SetDecimals(4);
    FEdits[axis]->SetDigits(12);
    FEdits[axis]->SetValidate(false);
    FEdits[axis]->OnAfterSetValue = [this, axis](QObject*) { EditAfterSetValue(axis); };
    // Leaving the field (Tab, a click elsewhere) confirms what was typed as Enter does.
    // The field itself keeps a relative entry only on Enter and reports a value only when
    // the number differs from the one it held, so the form keeps what was typed: "@0.5"
    // stays relative however it is confirmed, and typing the held number still counts.
    connect(FEdits[axis], &QLineEdit::textEdited, this,
            [this, axis](const QString& Text) { FTyped[axis] = Text.toStdString(); });
    FEdits[axis]->OnExit = [this, axis](QObject*) {
      if (!FTyped[axis].empty()) EditAfterSetValue(axis);
    };
    FPlus[axis] = Add<QToolButton>("SpeedButton" + std::to_string(axis + 1));
    FPlus[axis]->setText("+");
    FMinus[axis] = Add<QToolButton>("SpeedButton" + std::to_string(axis + 4));
    FMinus[axis]->setText("-");
    connect(FPlus[axis], &QToolButton::clicked, this, GuardedHandler([this, axis] { StepButtonClick(axis, 1.0f); }));
    connect(FMinus[axis], &QToolButton::clicked, this, GuardedHandler([this, axis] { StepButtonClick(axis, -1.0f); }));
    layout->addWidget(label, axis, 0);
    layout->addWidget(FEdits[axis], axis, 1);
    layout->addWidget(FPlus[axis], axis, 2);
    layout->addWidget(FMinus[axis], axis, 3);
  }
  FCheckBox1 = Add<QCheckBox>("CheckBox1");
  FCheckBox1->installEventFilter(new TMouseUpFilter(FCheckBox1, [this] { CheckBox1MouseUp(); }));
  layout->addWidget(FCheckBox1, 3, 1);
  WordTexts();
}

void TNavoControlPointForm::WordTexts() {
  SetCaption(GetUserString(3635));
  const int32_t captions[3] = {3734, 3735, 3736};
  for (int32_t axis = 0; axis < 3; ++axis)
    if (auto* label = findChild<QLabel*>(QString::fromStdString("Label" + std::to_string(axis + 1))))
      label->setText(UserText(captions[axis]));
  FCheckBox1->setText(UserText(3737));
}

void TNavoControlPointForm::SetActiveControlPoint(TNavoSubdivisionControlPoint* Value) {
  FActiveControlPoint = Value;
  Refresh();
}

void TNavoControlPointForm::Refresh() {
  FRefreshing = true;
  FCheckBox1->setTristate(false);
  if (FActiveControlPoint == nullptr || FNavoShip == nullptr) {
    hide();
    for (TNavoNumInput* edit : FEdits) edit->setText("");
    FCheckBox1->setChecked(false);
    FRefreshing = false;
    return;
  }
  const T3DCoordinate active = FActiveControlPoint->Coordinate();
  bool common[3] = {true, true, true};
  bool cornerCommon = true;
  const bool corner = FActiveControlPoint->VertexType() == svCorner;
  for (TNavoSubdivisionControlPoint* point : FNavoShip->Surface().SelectedControlPoints()) {
    const T3DCoordinate p = point->Coordinate();
    for (int32_t axis = 0; axis < 3; ++axis)
      if (std::fabs(Component(p, axis) - Component(active, axis)) > kSameCoordinate) common[axis] = false;
    if ((point->VertexType() == svCorner) != corner) cornerCommon = false;
  }
  for (int32_t axis = 0; axis < 3; ++axis) {
    if (common[axis])
      FEdits[axis]->SetValue(Component(active, axis));
    else
      FEdits[axis]->setText("");
  }
  FCheckBox1->setChecked(corner);
  if (!cornerCommon) {
    FCheckBox1->setTristate(true);
    FCheckBox1->setCheckState(Qt::PartiallyChecked);
  }
  const bool editable = !FActiveControlPoint->Locked();
  for (int32_t axis = 0; axis < 3; ++axis) {
    FEdits[axis]->setEnabled(editable);
    FPlus[axis]->setEnabled(editable);
    FMinus[axis]->setEnabled(editable);
  }
  FCheckBox1->setEnabled(editable);
  if (!isVisible()) show();
  FRefreshing = false;
}

void TNavoControlPointForm::EditAfterSetValue(int32_t Axis) {
  if (FRefreshing || FNavoShip == nullptr || FActiveControlPoint == nullptr) return;
  const std::string typed = std::exchange(FTyped[Axis], std::string());
  TNavoNumInput& edit = *FEdits[Axis];
  const size_t first = typed.find_first_not_of(' ');
  const bool relative = edit.IsRelativeValue() || (first != std::string::npos && typed[first] == '@');
  const std::string entry = FormatFixed(edit.StoredValue(), 18, 7);
  // The command takes the snapshot, moves what differs and refreshes the form through
  // the ship; an entry that moves nothing leaves no undo step.
  if (!TNavoEdit::OfShip(*FNavoShip).Modelling().Point_SetCoordinate(Axis, (relative ? "@" : "") + entry)) Refresh();
}

void TNavoControlPointForm::StepButtonClick(int32_t Axis, float Sign) {
  if (FNavoShip == nullptr) return;
  T3DCoordinate delta{0.0f, 0.0f, 0.0f};
  Component(delta, Axis) = Sign * FNavoShip->Display().CursorIncrement();
  TNavoEdit::OfShip(*FNavoShip).Modelling().Point_MoveSelected(delta);
  Refresh();
}

void TNavoControlPointForm::CheckBox1MouseUp() {
  if (FNavoShip == nullptr || FActiveControlPoint == nullptr) return;
  const bool ticked = FCheckBox1->checkState() == Qt::Checked;
  TNavoEdit::OfShip(*FNavoShip).Modelling().Point_SetCorner(ticked);
  Refresh();
}

}  // namespace navo
