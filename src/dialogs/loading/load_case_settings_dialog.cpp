/*
 * Builds the load case settings form in code, fills it from a TNavoLoadCaseSettingsForm, and
 * writes the user's choices back when the dialog is accepted. Execute runs Prepare, the modal loop
 * and then Read, so a cancelled dialog leaves the form untouched. Updatemenu derives which
 * controls are enabled from the current choices. Prepare calls it once after filling, and the
 * user's clicks call it again. TNavoLoadCaseSettingsWindows makes a new dialog for each request,
 * so no control state carries over from one load case to the next.
 */
#include "dialogs/loading/load_case_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/form_translation_qt.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/project_settings.h"

namespace navo {

TNavoLoadcaseSettingsDialog::TNavoLoadcaseSettingsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLoadcaseSettingsDialog") {
  SetCaption(GetUserString(4807));
  auto* layout = new QVBoxLayout(Panel2);
  PageControl = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl);

  QWidget* general = Page("TabSheet1", 3970);
  auto* generalLayout = new QVBoxLayout(general);
  auto* wave = Add<QGroupBox>("GroupBox1", general);
  wave->setTitle(UserText(961));
  generalLayout->addWidget(wave);
  generalLayout->addStretch(1);
  auto* form = new QFormLayout(wave);
  UseWave = Add<QCheckBox>("CheckBox1", wave);
  UseWave->setText(UserText(4021));
  form->addRow(UseWave);
  FWaveControls.clear();
  const int32_t captions[3] = {4022, 962, 964};
  TNavoNumInput** inputs[3] = {&WaveTop, &WaveLength, &WaveHeight};
  // Each pass makes one row of caption, input and unit. The names follow the index: pass 0 gives
  // Label1, NumInput1 and Label4, pass 2 gives Label3, NumInput3 and Label6, which is why the
  // later pages go on with Label7. The unit label stays empty until Prepare knows the project's
  // units.
  for (int32_t i = 0; i < 3; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1), wave);
    label->setText(UserText(captions[i]));
    *inputs[i] = Add<TNavoNumInput>("NumInput" + std::to_string(i + 1), wave);
    auto* unit = Add<QLabel>("Label" + std::to_string(i + 4), wave);
    auto* row = new QHBoxLayout();
    row->addWidget(*inputs[i], 1);
    row->addWidget(unit);
    form->addRow(label, row);
    // The order label, input, unit is a rule: Prepare finds the unit labels by their position in
    // each group of three.
    FWaveControls.insert(FWaveControls.end(), {label, *inputs[i], unit});
  }

  QWidget* criteria = Page("TabSheet2", 4810);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  UseAdditionalCriteria = Add<QCheckBox>("CheckBox2", criteria);
  UseAdditionalCriteria->setText(UserText(4811));
  criteriaLayout->addWidget(UseAdditionalCriteria);
  criteriaLayout->addStretch(1);

  QWidget* strength = Page("TabSheet3", 4039);
  auto* strengthLayout = new QFormLayout(strength);
  BendingMomentCondition = Add<QComboBox>("ComboBox1", strength);
  auto* conditionLabel = Add<QLabel>("Label7", strength);
  conditionLabel->setText(UserText(4813));
  strengthLayout->addRow(conditionLabel, BendingMomentCondition);
  HideLightshipDetails = Add<QCheckBox>("CheckBox3", strength);
  HideLightshipDetails->setText(UserText(4814));
  strengthLayout->addRow(HideLightshipDetails);

  QWidget* dredgers = Page("TabSheet4", 4815);
  auto* dredgersLayout = new QFormLayout(dredgers);
  Overflows = Add<QComboBox>("ComboBox2", dredgers);
  auto* overflowLabel = Add<QLabel>("Label8", dredgers);
  overflowLabel->setText(UserText(4671));
  dredgersLayout->addRow(overflowLabel, Overflows);
  AllowSpoilAboveOverflow = Add<QCheckBox>("CheckBox4", dredgers);
  AllowSpoilAboveOverflow->setText(UserText(4816));
  dredgersLayout->addRow(AllowSpoilAboveOverflow);

  // Both signals fire only on the user's action, not when code sets the value. Filling the form in
  // Prepare therefore does not run Updatemenu halfway, and Prepare has to call it itself at the
  // end.
  connect(UseWave, &QCheckBox::clicked, this, [this] { Updatemenu(); });
  connect(Overflows, &QComboBox::activated, this, [this] { Updatemenu(); });
  resize(460, 300);
}

// The order of the calls fixes the tab numbers: Prepare shows and hides tabs 0, 2 and 3 by number,
// so a page added in between must be matched there.
QWidget* TNavoLoadcaseSettingsDialog::Page(const char* Name, int32_t Caption) {
  auto* page = Add<QWidget>(Name, PageControl);
  PageControl->addTab(page, UserText(Caption));
  return page;
}

void TNavoLoadcaseSettingsDialog::Prepare(TNavoLoadCase& Case, const TNavoLoadCaseSettingsForm& Form) {
  TranslateComponent(this);
  const TNavoLoadingHost& host = Case.Host();
  const TNavoProjectSettings* settings = host.ProjectSettings();
  FHasAdditionalCriteria = settings != nullptr && settings->FAdditionalCriteria != nullptr;
  const TNavoUnitType units = settings != nullptr ? settings->ProjectUnits() : fuMetric_M;
  // Steps through the unit labels at indices 2, 5 and 8. The cast to QLabel holds only while the
  // constructor keeps its order of insertion.
  for (size_t i = 2; i < FWaveControls.size(); i += 3)
    static_cast<QLabel*>(FWaveControls[i])->setText(QString::fromStdString(UnitText(LengthUnitLabel, units)));
  UseWave->setChecked(Form.UseWave);
  WaveTop->SetValue(Form.WaveTop);
  WaveLength->SetValue(Form.WaveLength);
  WaveHeight->SetValue(Form.WaveHeight);
  UseAdditionalCriteria->setChecked(Form.UseAdditionalCriteria);
  const auto fill = [](QComboBox* Box, const std::vector<std::string>& Items, int32_t Index) {
    const QSignalBlocker block(Box);
    Box->clear();
    for (const std::string& item : Items) Box->addItem(QString::fromStdString(item));
    // An index outside the list selects nothing. With three items, 3 becomes -1, and an empty list
    // always gives -1, which Read then hands back as the index.
    Box->setCurrentIndex(Index >= 0 && Index < Box->count() ? Index : -1);
  };
  fill(BendingMomentCondition, Form.Envelopes, Form.EnvelopeIndex);
  HideLightshipDetails->setChecked(Form.HideLightshipDetails);
  fill(Overflows, Form.OverflowMethods, Form.OverflowIndex);
  AllowSpoilAboveOverflow->setChecked(Form.AllowSpoilAboveOverflow);
  PageControl->setTabVisible(0, Form.GeneralPage);
  PageControl->setTabVisible(2, Form.StrengthPage);
  PageControl->setTabVisible(3, Form.DredgersPage);
  // Opens on the first tab still visible. With GeneralPage false, tab 0 is skipped and tab 1 is
  // chosen; tab 1 is not hidden here, so the search finds a page.
  for (int32_t i = 0; i < PageControl->count(); ++i)
    if (PageControl->isTabVisible(i)) {
      PageControl->setCurrentIndex(i);
      break;
    }
  Updatemenu();
}

void TNavoLoadcaseSettingsDialog::Read(TNavoLoadCaseSettingsForm& Form) {
  // Values are read whether or not their control is enabled, so wave figures entered earlier
  // survive switching the wave off.
  Form.UseWave = UseWave->isChecked();
  Form.WaveTop = static_cast<float>(WaveTop->Value());
  Form.WaveLength = static_cast<float>(WaveLength->Value());
  Form.WaveHeight = static_cast<float>(WaveHeight->Value());
  Form.UseAdditionalCriteria = UseAdditionalCriteria->isChecked();
  Form.EnvelopeIndex = BendingMomentCondition->currentIndex();
  Form.HideLightshipDetails = HideLightshipDetails->isChecked();
  Form.OverflowIndex = Overflows->currentIndex();
  Form.AllowSpoilAboveOverflow = AllowSpoilAboveOverflow->isChecked();
}

bool TNavoLoadcaseSettingsDialog::Execute(TNavoLoadCase& Case, TNavoLoadCaseSettingsForm& Form) {
  Prepare(Case, Form);
  if (ShowModal() != mrOk) return false;
  Read(Form);
  return true;
}

void TNavoLoadcaseSettingsDialog::Updatemenu() {
  // Index 0 and -1, no selection, both disable the box. Its check mark is kept, so choosing
  // another method brings the earlier choice back.
  AllowSpoilAboveOverflow->setEnabled(Overflows->currentIndex() > 0);
  for (QWidget* w : FWaveControls) w->setEnabled(UseWave->isChecked());
  UseAdditionalCriteria->setEnabled(FHasAdditionalCriteria);
}

bool TNavoLoadCaseSettingsWindows::Execute(TNavoLoadCase& Case, TNavoLoadCaseSettingsForm& Form) {
  TNavoLoadcaseSettingsDialog dialog(FParent);
  return dialog.Execute(Case, Form);
}

void TNavoLoadCaseSettingsWindows::Warning(const std::string& Text) {
  MessageDialog(Text, mtWarning, ButtonSet({mbOK}), 0);
}

}  // namespace navo
