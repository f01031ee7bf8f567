/*
 * Lets the user pick one of three view planes from a group of radio buttons. Execute checks the
 * first button and shows the dialog; View then turns the checked button into its index.
 */
#include "dialogs/modelling/projection_dialog.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/user_text.h"
#include "foundation/user_strings.h"

namespace navo {

TNavoProjectionDialog::TNavoProjectionDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoProjectionDialog") {
  SetCaption(GetUserString(3936));
  auto* layout = new QVBoxLayout(Panel2);
  auto* group = Add<QGroupBox>("RadioGroup1", Panel2);
  group->setTitle(UserText(3937));
  layout->addWidget(group);
  auto* choices = new QVBoxLayout(group);
  // The views in the order plan, profile, body plan.
  constexpr int32_t kViewStrings[3] = {217, 216, 215};
  // The index ties string, button and result together: i = 1 takes string 216, and View returns 1
  // for that button.
  for (size_t i = 0; i < FChoices.size(); ++i) {
    FChoices[i] = new QRadioButton(UserText(kViewStrings[i]), group);
    choices->addWidget(FChoices[i]);
  }
}

int32_t TNavoProjectionDialog::View() const {
  for (size_t i = 0; i < FChoices.size(); ++i)
    if (FChoices[i]->isChecked()) return static_cast<int32_t>(i);
  // With no button checked, as before the first Execute, the answer is the same as for plan.
  return 0;
}

bool TNavoProjectionDialog::Execute() {
  // The buttons share one parent, so checking this one unchecks the choice left from an earlier
  // run.
  FChoices[0]->setChecked(true);
  return ShowModal() == mrOk;
}

}  // namespace navo
