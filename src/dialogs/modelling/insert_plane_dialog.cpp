/*
 * Lets the user choose one of three axis planes and a distance, and turns the choice into a plane
 * equation. The radio buttons are the only record of the chosen axis: UpdateRange reads them to
 * show the model's extent along it, and GetPlane reads them to set the normal. SetRange supplies
 * the extents before Execute shows the dialog, and the getters are read afterwards.
 */
#include "dialogs/modelling/insert_plane_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <string>

#include "controls/num_input.h"
#include "controls/user_text.h"
#include "geometry/formatting.h"

namespace navo {

TNavoInsertPlaneDialog::TNavoInsertPlaneDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoInsertPlaneDialog") {
  SetCaption(GetUserString(3853));
  auto* layout = new QVBoxLayout(Panel2);
  auto* group = new QLabel(UserText(3854), Panel2);
  layout->addWidget(group);
  const int32_t kPlanes[3] = {3830, 3831, 3832};
  for (int32_t i = 0; i < 3; ++i) {
    FRadio[i] = Add<QRadioButton>("RadioButton" + std::to_string(i + 1), Panel2);
    FRadio[i]->setText(UserText(kPlanes[i]));
    layout->addWidget(FRadio[i]);
    // Choosing another plane toggles two buttons, the one left and the one taken, so UpdateRange
    // runs for both.
    QObject::connect(FRadio[i], &QRadioButton::toggled, this, [this](bool) { UpdateRange(); });
  }
  auto* form = new QFormLayout;
  FDistance = Add<TNavoNumInput>("Edit1", Panel2);
  FDistance->SetValidate(false);
  FDistance->SetDecimals(3);
  FDistance->SetValue(0.0L);
  form->addRow(UserText(236), FDistance);
  FMinLabel = Add<QLabel>("MinLabel", Panel2);
  FMaxLabel = Add<QLabel>("MaxLabel", Panel2);
  form->addRow(UserText(3855), FMinLabel);
  form->addRow(UserText(3856), FMaxLabel);
  layout->addLayout(form);
  FControlCurve = Add<QCheckBox>("CheckBox1", Panel2);
  FControlCurve->setText(UserText(3857));
  FControlCurve->setChecked(true);
  layout->addWidget(FControlCurve);
  // Ticked last, because the toggle runs UpdateRange, which writes to both range labels; they must
  // exist by then.
  FRadio[0]->setChecked(true);
}

void TNavoInsertPlaneDialog::SetRange(const T3DCoordinate& Min, const T3DCoordinate& Max) {
  FMin = Min;
  FMax = Max;
  UpdateRange();
}

// Button 0 stands for X, button 1 for Z and button 2 for Y. The second and third are not in
// coordinate order, and GetPlane must keep the same pairing.
void TNavoInsertPlaneDialog::UpdateRange() {
  const auto along = [this](const T3DCoordinate& P) -> float {
    if (FRadio[0]->isChecked()) return P.X;
    if (FRadio[1]->isChecked()) return P.Z;
    return P.Y;
  };
  if (!FRadio[0]->isChecked() && !FRadio[1]->isChecked() && !FRadio[2]->isChecked()) {
    FMinLabel->clear();
    FMaxLabel->clear();
    return;
  }
  std::string text;
  // Both ends are raised by 0.0001 before formatting, so an extent of 2.5 goes in as 2.5001. The
  // labels are only shown; no limit is taken from them.
  FormatValue(4, text, static_cast<long double>(along(FMin)) + 1e-4L);
  FMinLabel->setText(QString::fromStdString(text));
  FormatValue(4, text, static_cast<long double>(along(FMax)) + 1e-4L);
  FMaxLabel->setText(QString::fromStdString(text));
}

// The plane is a*x + b*y + c*z + d = 0 with a unit normal, so d is the negated distance: a
// transverse plane at 5 gives a = 1, d = -5, that is x = 5.
T3DPlane TNavoInsertPlaneDialog::GetPlane() {
  T3DPlane plane{};
  if (FRadio[0]->isChecked()) plane.a = 1.0f;
  if (FRadio[1]->isChecked()) plane.c = 1.0f;
  if (FRadio[2]->isChecked()) plane.b = 1.0f;
  // A distance beyond the float range passes on as an infinity (a plain cast would be
  // undefined there): the command refuses it with its own message rather than cutting at 0.
  const long double distance = FDistance->Value();
  // A NaN fails the comparison and needs its own test: it then passes through the cast as a NaN,
  // where it would otherwise come out as an infinity.
  const bool inRange = std::fabs(distance) <= std::numeric_limits<float>::max() || std::isnan(distance);
  const float far = std::numeric_limits<float>::infinity();
  // The infinity keeps the sign that negation would give: 1e39 becomes minus infinity, -1e39 plus
  // infinity.
  plane.d = inRange ? -static_cast<float>(distance) : (distance > 0 ? -far : far);
  return plane;
}

bool TNavoInsertPlaneDialog::GetCreateControlcurve() const { return FControlCurve->isChecked(); }

bool TNavoInsertPlaneDialog::Execute() {
  UpdateRange();
  return ShowModal() == mrOk;
}

}  // namespace navo
