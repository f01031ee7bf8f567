/*
 * Takes a wind pressure, a draught range with its step and a choice of silhouettes, and writes the
 * resulting wind moments into one HTML report. Execute fills the fields through Prepare, shows the
 * form modally and hands the values back through Collect when it closes with mrOk. Calculate works
 * while the form is open and collects into an input of its own, so reports can be repeated without
 * touching the caller's values. The check list ties these together: its items follow the ship's
 * silhouette order and hold plain pointers, so the silhouettes must stay alive while the form is
 * in use.
 */
#include "dialogs/analysis/windmoment_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/report_display.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/wind_silhouette.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"

namespace navo {

TNavoWindmomentForm::TNavoWindmomentForm(QWidget* Parent) : TNavoForm("TNavoWindmomentForm", Parent) {
  SetCaption(GetUserString(4255));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  const QString captions[4] = {UserText(6416), UserText(4247), UserText(4248), UserText(4249)};
  const char* names[4] = {"Pressure", "Edit1", "Edit2", "Edit3"};
  // The captions, names and edits arrays are read by the same index and must keep one order.
  // Prepare relies on it too: row 0 gets the pressure unit and rows 1 to 3 the length unit.
  TNavoNumInput** edits[4] = {&Pressure, &Edit1, &Edit2, &Edit3};
  for (int i = 0; i < 4; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1));
    label->setText(captions[i]);
    TNavoNumInput* edit = Add<TNavoNumInput>(names[i]);
    edit->SetDecimals(i == 0 ? 2 : 3);
    edit->SetAlignment(taRightJustify);
    *edits[i] = edit;
    FUnitLabels[i] = Add<QLabel>("Label" + std::to_string(i + 5));
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(FUnitLabels[i], i, 2);
  }
  layout->addLayout(grid);
  CheckListBox = Add<TNavoCheckListBox>("CheckListBox");
  layout->addWidget(CheckListBox, 1);
  auto* buttons = new QHBoxLayout();
  CalculateButton = Add<QToolButton>("Calculate");
  CalculateButton->setText(UserText(4617));
  CalculateButton->setToolTip(UserText(4256));
  CloseButton = Add<QToolButton>("CloseButton");
  CloseButton->setText(UserText(3386));
  buttons->addStretch(1);
  buttons->addWidget(CalculateButton);
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  connect(CalculateButton, &QToolButton::clicked, this, GuardedHandler([this] { CalculateExecute(); }));
  // Closing with this button counts as accepting: mrOk is what makes Execute collect the values.
  connect(CloseButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  resize(360, 340);
}

// Has to run before CalculateExecute, which does nothing without a ship. The list is cleared
// first, so preparing again does not double the silhouettes.
void TNavoWindmomentForm::Prepare(TNavoShip& Navoship, const TNavoWindMomentInput& Input) {
  FNavoShip = &Navoship;
  const TNavoUnitType units = Navoship.ProjectSettings().ProjectUnits();
  std::string pressure, length;
  PressureUnitLabel(units, pressure);
  LengthUnitLabel(units, length);
  FUnitLabels[0]->setText(QString::fromStdString(pressure));
  for (int i = 1; i < 4; ++i) FUnitLabels[i]->setText(QString::fromStdString(length));
  Pressure->SetValue(Input.Pressure);
  Edit1->SetValue(Input.StartDraft);
  Edit2->SetValue(Input.EndDraft);
  Edit3->SetValue(Input.DraftStep);
  CheckListBox->clear();
  for (int32_t i = 0; i < Navoship.NumberOfWindSilhouettes(); ++i) {
    TNavoWindSilhouette* s = Navoship.GetWindSilhouette(i);
    // Selected may be shorter than the ship's list, and silhouettes beyond its end start unticked:
    // with one true entry and three silhouettes, only the first is ticked.
    const bool ticked = static_cast<size_t>(i) < Input.Selected.size() && Input.Selected[static_cast<size_t>(i)];
    // The pointer is stored as void* and must be read back as void* before the cast, as
    // CalculateExecute does.
    CheckListBox->AddItem(s->ShownName(), ticked, QVariant::fromValue(static_cast<void*>(s)));
  }
}

// Stores one flag per item, unticked ones included, so that position i still means silhouette i in
// the next Prepare.
void TNavoWindmomentForm::Collect(TNavoWindMomentInput& Input) const {
  Input.Pressure = static_cast<float>(Pressure->Value());
  Input.StartDraft = static_cast<float>(Edit1->Value());
  Input.EndDraft = static_cast<float>(Edit2->Value());
  Input.DraftStep = static_cast<float>(Edit3->Value());
  Input.Selected.clear();
  for (int32_t i = 0; i < CheckListBox->Count(); ++i) Input.Selected.push_back(CheckListBox->Checked(i));
}

bool TNavoWindmomentForm::Execute(TNavoShip& Navoship, TNavoWindMomentInput& Input) {
  Prepare(Navoship, Input);
  if (ShowModal() != mrOk) return false;
  Collect(Input);
  return true;
}

void TNavoWindmomentForm::CalculateExecute() {
  if (FNavoShip == nullptr) return;
  TNavoShip& ship = *FNavoShip;
  std::vector<TNavoWindSilhouette*> chosen;
  for (int32_t i = 0; i < CheckListBox->Count(); ++i)
    if (CheckListBox->Checked(i))
      chosen.push_back(static_cast<TNavoWindSilhouette*>(CheckListBox->ItemObject(i).value<void*>()));
  if (chosen.empty()) return;
  TNavoWindMomentInput input;
  Collect(input);
  // The silhouettes' draught loop only ends for a step above 0, and a tiny step would
  // make a table no one can read: both are refused here, before anything is computed.
  if (!(input.DraftStep > 0.0f)) {
    MessageDialog(GetUserString(1174), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  std::vector<float> drafts;
  // Serves as a check on the range and the number of draughts. The list it fills is not used
  // further, since each silhouette steps through the range itself.
  if (!TypedRange(input.StartDraft, input.EndDraft, input.DraftStep, kMaxWindMomentDrafts, GetUserString(3003), drafts))
    return;
  std::vector<std::string> lines{"<html>", "<body>", "<h2>" + HTMLUserString(421) + ".</h2>",
                                 HTMLFontFace(ship.Preferences().FHTMLReportFontName)};
  std::vector<TBitmap> images;
  for (TNavoWindSilhouette* s : chosen)
    s->CalculateWindMoments(lines, images, input.Pressure, input.StartDraft, input.EndDraft, input.DraftStep);
  lines.insert(lines.end(), {"</font>", "</body>", "</html>"});
  // The addresses are taken only once all silhouettes have added their pictures, because a growing
  // vector moves its elements. The images must then stay unchanged until ShowReport returns.
  std::vector<const TBitmap*> pictures;
  for (const TBitmap& b : images) pictures.push_back(&b);
  ShowReport(TNavoEdit::OfShip(ship), lines, GetUserString(421), pictures);
}

}  // namespace navo
