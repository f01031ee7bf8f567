/*
 * Builds the preferences window with its six pages and keeps the edited values in the dialog until
 * OK. The colour panels are made from one table, and ColorPanels follows that table's order, so an
 * index leads from a panel to its preference. The two report lists are views of the record vectors
 * HydrostaticsReport and LoadCaseReport: ticking a line updates the records, and dragging one
 * moves its record and refills the lists. Execute loads the values with Fill, shows the window and
 * calls Apply after OK.
 */
#include "dialogs/modelling/preferences_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/file_names.h"
#include "controls/check_list_box.h"
#include "controls/color_picker.h"
#include "controls/form_translation_qt.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "dialogs/modelling/picture_files.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "foundation/user_strings.h"
#include "language/language_loading.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The values index the page, form and page-name arrays in BuildPages, so the order here is the
// order of the tabs.
enum TPreferencesPage { pgGeneral, pgHullform, pgHydrostatics, pgReport, pgTanks, pgLoadcases };

// Each colour panel: its component name, label (a user string), page and preference.
struct TColorEntry {
  const char* Name;
  int32_t Label;
  TPreferencesPage Page;
  // A pointer to member, so one loop over the table can read or write any of the colours in a
  // preferences object.
  TColor TNavoPreferences::*Field;
};

// Rows of one page appear there in table order. The viewport colour must stay first, because
// BuildPages finds its label through ColorPanels[0], and a row's position is also its index in
// ColorPanels and for ColorField.
constexpr TColorEntry kColors[] = {
    {"Panel4", 3941, pgGeneral, &TNavoPreferences::FViewportColor},
    {"Panel13", 3942, pgGeneral, &TNavoPreferences::FSelectColor},
    {"Panel5", 3943, pgHullform, &TNavoPreferences::FLayerColor},
    {"Panel6", 3944, pgHullform, &TNavoPreferences::FUnderWaterColor},
    {"Panel7", 3945, pgHullform, &TNavoPreferences::FEdgeColor},
    {"Panel8", 3946, pgHullform, &TNavoPreferences::FCreaseEdgeColor},
    {"Panel9", 3947, pgHullform, &TNavoPreferences::FCreaseColor},
    {"Panel27", 3948, pgHullform, &TNavoPreferences::FRegularPointColor},
    {"Panel10", 3949, pgHullform, &TNavoPreferences::FCreasePointColor},
    {"Panel11", 3950, pgHullform, &TNavoPreferences::FCornerPointColor},
    {"Panel12", 3951, pgHullform, &TNavoPreferences::FDartPointColor},
    {"Panel14", 3952, pgHullform, &TNavoPreferences::FGridColor},
    {"Panel15", 3953, pgHullform, &TNavoPreferences::FGridFontColor},
    {"Panel16", 62, pgHullform, &TNavoPreferences::FStationColor},
    {"Panel17", 63, pgHullform, &TNavoPreferences::FButtockColor},
    {"Panel18", 64, pgHullform, &TNavoPreferences::FWaterlineColor},
    {"Panel20", 65, pgHullform, &TNavoPreferences::FDiagonalColor},
    {"Panel19", 3954, pgHullform, &TNavoPreferences::FNormalColor},
    {"Panel21", 3955, pgHullform, &TNavoPreferences::FLeakPointColor},
    {"Panel22", 3477, pgHullform, &TNavoPreferences::FMarkerColor},
    {"Panel23", 3956, pgHullform, &TNavoPreferences::FCurvaturePlotColor},
    {"Panel24", 3454, pgHullform, &TNavoPreferences::FControlCurveColor},
    {"Panel25", 3958, pgHullform, &TNavoPreferences::FHydrostaticsFontColor},
    {"Panel26", 3959, pgHullform, &TNavoPreferences::FZebraStripeColor},
    {"Panel29", 3960, pgTanks, &TNavoPreferences::FManualSoundingpipes},
    {"Panel30", 3961, pgTanks, &TNavoPreferences::FAutoSoundingPipes},
    {"Panel34", 3962, pgTanks, &TNavoPreferences::FArrangementDarkHull},
    {"Panel35", 3963, pgTanks, &TNavoPreferences::FArrangementLightHull},
    {"Panel36", 3964, pgTanks, &TNavoPreferences::FArrangementTankColor},
    {"Panel37", 3965, pgTanks, &TNavoPreferences::FArrangementEmptyTankColor},
    {"Panel38", 3966, pgTanks, &TNavoPreferences::FTankOpenEdgeColor},
    {"Panel41", 3967, pgLoadcases, &TNavoPreferences::FSilhouetteColor}};

// QSlider clamps later values to this range, so a number outside it shows as the nearest end.
QSlider* NewSlider(TNavoForm& Form, const std::string& Name, QWidget* Parent, int Min, int Max) {
  auto* slider = Form.Add<QSlider>(Name, Parent);
  slider->setOrientation(Qt::Horizontal);
  slider->setRange(Min, Max);
  return slider;
}

// The limits are in place before validation is switched on, so checking starts with the right
// range.
TNavoNumInput* NewWholeNumber(TNavoForm& Form, const std::string& Name, QWidget* Parent, int Min, int Max) {
  auto* box = Form.Add<TNavoNumInput>(Name, Parent);
  box->SetDataType(dtInteger);
  box->SetMin(Min);
  box->SetMax(Max);
  box->SetValidate(true);
  return box;
}

}  // namespace

TNavoPreferencesDialog::TNavoPreferencesDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoPreferencesDialog") {
  SetCaption(GetUserString(3968));
  SpeedButton3 = Add<QPushButton>("SpeedButton3", Panel1);
  SpeedButton3->setText(UserText(3969));
  SpeedButton3->move(8, 6);
  auto* layout = new QVBoxLayout(Panel2);
  PageControl1 = Add<QTabWidget>("PageControl1", Panel2);
  layout->addWidget(PageControl1);
  // Needs PageControl1 to exist, as the pages are created as its children.
  BuildPages();
  connect(SpeedButton3, &QPushButton::clicked, this, GuardedHandler([this] { ResetClick(); }));
  resize(620, 560);
}

// Creates the controls and their connections but loads no preferences. The colour rows go in
// first, so the later code appends below them with addRow or places rows above them with
// insertRow.
void TNavoPreferencesDialog::BuildPages() {
  // In the order of TPreferencesPage. A further page needs an enum value, a name here and larger
  // array and loop bounds.
  const int32_t pageNames[6] = {3970, 3971, 675, 3895, 337, 678};
  QWidget* pages[6];
  QFormLayout* forms[6];
  for (int32_t i = 0; i < 6; ++i) {
    pages[i] = Add<QWidget>(std::string("TabSheet") + std::to_string(i + 1), PageControl1);
    forms[i] = new QFormLayout(pages[i]);
    PageControl1->addTab(pages[i], UserText(pageNames[i]));
  }
  // Appending in table order is what keeps ColorPanels parallel to kColors.
  for (const TColorEntry& entry : kColors) {
    auto* panel = Add<TNavoColorDialog>(entry.Name, pages[entry.Page]);
    panel->setMinimumSize(60, 18);
    forms[entry.Page]->addRow(UserText(entry.Label), panel);
    ColorPanels.push_back(panel);
  }
  // addRow created this label from the text, so it has to be looked up through its field. The
  // lookup works on the form that holds the panel, which is why the first table row must belong to
  // the general page.
  ViewportColorLabel = qobject_cast<QLabel*>(forms[pgGeneral]->labelForField(ColorPanels[0]));
  QFormLayout& general = *forms[pgGeneral];
  TrackBar1 = NewSlider(*this, "TrackBar1", pages[pgGeneral], 1, 3);
  ComboBox1 = Add<QComboBox>("ComboBox1", pages[pgGeneral]);
  NavoNumInput1 = NewWholeNumber(*this, "NavoNumInput1", pages[pgGeneral], 0, 25);
  ComboBox2 = NewComboBox(*this, "ComboBox2", pages[pgGeneral], {UserText(822), UserText(823), UserText(824), UserText(825)});
  CheckBox2 = NewCheckBox(*this, "CheckBox2", pages[pgGeneral], UserText(3978));
  ComboBox4 = NewComboBox(*this, "ComboBox4", pages[pgGeneral], {UserText(3979), UserText(3980), UserText(3972)});
  Button4 = Add<QPushButton>("Button4", pages[pgGeneral]);
  Button4->setText(UserText(3450));
  general.addRow(UserText(3981), TrackBar1);
  general.addRow(UserText(3974), ComboBox1);
  general.addRow(UserText(3982), NavoNumInput1);
  general.addRow(UserText(3983), ComboBox2);
  general.addRow(CheckBox2);
  general.addRow(UserText(3984), ComboBox4);
  general.addRow("", Button4);
  // Connected after the box has received its entries, so adding them does not call UpdateMenu
  // while the pages are still being built.
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, GuardedHandler([this] { UpdateMenu(); }));
  connect(Button4, &QPushButton::clicked, this, GuardedHandler([this] { BrowseWallpaper(); }));

  TrackBar2 = NewSlider(*this, "TrackBar2", pages[pgHullform], 1, 3);
  CheckBox3 = NewCheckBox(*this, "CheckBox3", pages[pgHullform], UserText(3985));
  forms[pgHullform]->addRow(UserText(3986), TrackBar2);
  forms[pgHullform]->addRow(CheckBox3);

  HydReport = Add<TNavoCheckListBox>("HydReport", pages[pgHydrostatics]);
  forms[pgHydrostatics]->addRow(UserText(3895), HydReport);
  connect(HydReport, &QListWidget::itemChanged, this, GuardedHandler([this] {
            // The signal reports any change to an item, so all ticks are copied rather than one.
            // Line i stands for record i, and the double bound keeps the loop inside both when
            // their lengths differ.
            for (int32_t i = 0; i < HydReport->Count() && i < static_cast<int32_t>(HydrostaticsReport.size()); ++i)
              HydrostaticsReport[static_cast<size_t>(i)].Visible = HydReport->Checked(i);
          }));

  QFormLayout& report = *forms[pgReport];
  Button1 = Add<QPushButton>("Button1", pages[pgReport]);
  Button1->setText("...");
  TrackBar3 = NewSlider(*this, "TrackBar3", pages[pgReport], 0, 100);
  TrackBar3->setTickInterval(5);
  TrackBar3->setTickPosition(QSlider::TicksBelow);
  CheckBox1 = NewCheckBox(*this, "CheckBox1", pages[pgReport], UserText(3987));
  LogoPreview = Add<QLabel>("Image1", pages[pgReport]);
  LogoPreview->setMinimumSize(160, 80);
  LogoPreview->setAlignment(Qt::AlignCenter);
  LogoWidth = Add<QLabel>("LogoWidth", pages[pgReport]);
  LogoHeight = Add<QLabel>("LogoHeight", pages[pgReport]);
  Button2 = Add<QPushButton>("Button2", pages[pgReport]);
  Button3 = Add<QPushButton>("Button3", pages[pgReport]);
  Button2->setText(UserText(3450));
  Button3->setText(UserText(3448));
  report.addRow(UserText(3988), Button1);
  report.addRow(UserText(3989), TrackBar3);
  report.addRow(CheckBox1);
  report.addRow(UserText(3975), LogoPreview);
  report.addRow(UserText(713), LogoWidth);
  report.addRow(UserText(697), LogoHeight);
  auto* logoButtons = new QHBoxLayout;
  logoButtons->addWidget(Button2);
  logoButtons->addWidget(Button3);
  report.addRow(logoButtons);
  // The choice is held in FontName and FontSize, which also preset the font dialog the next time.
  // Cancelling leaves both as they were.
  connect(Button1, &QPushButton::clicked, this, GuardedHandler([this] {
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, QFont(QString::fromStdString(FontName), FontSize), this);
            if (!ok) return;
            FontName = font.family().toStdString();
            FontSize = font.pointSize();
          }));
  connect(Button2, &QPushButton::clicked, this, GuardedHandler([this] { BrowseLogo(); }));
  connect(Button3, &QPushButton::clicked, this, GuardedHandler([this] { ClearLogo(); }));

  TanksAlpha = NewWholeNumber(*this, "TanksAlpha", pages[pgTanks], 0, 255);
  // Row 0 puts the number above the tank colours that the table loop has already added.
  forms[pgTanks]->insertRow(0, UserText(3990), TanksAlpha);

  QFormLayout& loadcases = *forms[pgLoadcases];
  NavoNumInput2 = NewWholeNumber(*this, "NavoNumInput2", pages[pgLoadcases], 0, 255);
  NavoNumInput3 = NewWholeNumber(*this, "NavoNumInput3", pages[pgLoadcases], 0, 255);
  ComboBox3 = NewComboBox(*this, "ComboBox3", pages[pgLoadcases], {UserText(4064), UserText(4065)});
  LoadReport = Add<TNavoCheckListBox>("LoadReport", pages[pgLoadcases]);
  Loadcaseheader = NewCheckBox(*this, "Loadcaseheader", pages[pgLoadcases], UserText(3991));
  CheckBox4 = NewCheckBox(*this, "CheckBox4", pages[pgLoadcases], UserText(3992));
  // The two inserts at 0 and 1 push the silhouette colour down to third place; the addRow calls
  // that follow go below it.
  loadcases.insertRow(0, UserText(3993), NavoNumInput2);
  loadcases.insertRow(1, UserText(3994), NavoNumInput3);
  loadcases.addRow(UserText(3977), ComboBox3);
  loadcases.addRow(UserText(3895), LoadReport);
  loadcases.addRow(Loadcaseheader);
  loadcases.addRow(CheckBox4);
  // Pairs line i with record i as for HydReport, here against LoadCaseReport.
  connect(LoadReport, &QListWidget::itemChanged, this, GuardedHandler([this] {
            for (int32_t i = 0; i < LoadReport->Count() && i < static_cast<int32_t>(LoadCaseReport.size()); ++i)
              LoadCaseReport[static_cast<size_t>(i)].Visible = LoadReport->Checked(i);
          }));
  // A line dragged to another place takes its record along.
  HydReport->OnAfterDragDrop = [this](QObject*, int32_t OldIndex, int32_t NewIndex) {
    HydReportAfterDragDrop(OldIndex, NewIndex);
  };
  LoadReport->OnAfterDragDrop = [this](QObject*, int32_t OldIndex, int32_t NewIndex) {
    LoadReportAfterDragDrop(OldIndex, NewIndex);
  };
}

// Index is a position in kColors, the same as in ColorPanels. It is not checked, so the caller
// must stay below the number of table rows.
TColor TNavoPreferences::*TNavoPreferencesDialog::ColorField(size_t Index) { return kColors[Index].Field; }

std::vector<std::string> TNavoPreferencesDialog::LanguageNames(const std::string& Folder) {
  std::vector<std::string> names{"English"};
  std::error_code error;
  std::vector<std::string> found;
  // With the error code passed in, a folder that cannot be opened yields an empty range instead of
  // an exception, and the list is then just English.
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
    const std::filesystem::path& path = entry.path();
    if (!SameFileName(path.extension().string(), ".lng") || path.stem().empty()) continue;
    found.push_back(path.stem().string());
  }
  // The folder's order is the file system's: sorted, the list is the same everywhere.
  std::sort(found.begin(), found.end());
  // Compares with the names already accepted, so files whose names SameFileName treats as equal
  // appear once, under the first in sorted order.
  for (const std::string& name : found)
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameFileName(n, name); }))
      names.push_back(name);
  return names;
}

// The item's numeric value is the index into the table, so the entries must follow the order of
// TNavoHydrostaticsReportItems: value 3 gives string 778. A value outside the 26 entries gives an
// empty text instead of reading past the end.
std::string TNavoPreferencesDialog::HydrostaticsItemText(TNavoHydrostaticsReportItems Item) {
  static constexpr int32_t kText[] = {326, 456, 457, 778, 350, 928, 458, 459, 461, 460, 462, 463, 464,
                                      465, 466, 467, 468, 469, 470, 471, 475, 472, 473, 883, 884, 885};
  return Item >= 0 && Item < static_cast<int32_t>(std::size(kText)) ? GetUserString(kText[Item]) : std::string();
}

// Indexed by the item's value in the same way, with nine entries: value 8 gives string 375, value
// 9 an empty text.
std::string TNavoPreferencesDialog::LoadCaseItemText(TNavoLoadCaseReportItems Item) {
  static constexpr int32_t kText[] = {480, 481, 249, 367, 360, 373, 337, 359, 375};
  return Item >= 0 && Item < static_cast<int32_t>(std::size(kText)) ? GetUserString(kText[Item]) : std::string();
}

// NewIndex is the place the record has after the move. With A B C D, moving 0 to 2 leaves B C D
// after the erase and gives B C A D; moving 3 to 1 gives A D B C. Indices out of range, or equal
// ones, change nothing.
template <class T>
void TNavoPreferencesDialog::MoveRecord(std::vector<T>& Records, int32_t OldIndex, int32_t NewIndex) {
  const auto size = static_cast<int32_t>(Records.size());
  if (OldIndex < 0 || OldIndex >= size || NewIndex < 0 || NewIndex >= size || OldIndex == NewIndex) return;
  // A copy, not a reference, because the erase shifts the later records over this slot.
  const T moved = Records[static_cast<size_t>(OldIndex)];
  Records.erase(Records.begin() + OldIndex);
  // After the erase the vector is one shorter, so the largest NewIndex, size - 1, is its end and
  // the record is appended.
  Records.insert(Records.begin() + NewIndex, moved);
}

// The records decide the order: they are moved first and the lists are then rebuilt from them. A
// move that MoveRecord refuses is thereby undone on screen as well.
void TNavoPreferencesDialog::HydReportAfterDragDrop(int32_t OldIndex, int32_t NewIndex) {
  MoveRecord(HydrostaticsReport, OldIndex, NewIndex);
  FillReports();
}

void TNavoPreferencesDialog::LoadReportAfterDragDrop(int32_t OldIndex, int32_t NewIndex) {
  MoveRecord(LoadCaseReport, OldIndex, NewIndex);
  FillReports();
}

// Rebuilds both lists from the records, so line i shows record i again; the tick handlers and the
// drag handlers depend on that match.
void TNavoPreferencesDialog::FillReports() {
  // Without the blockers, adding lines could raise itemChanged, and the handlers would write ticks
  // from a half-built list into the very records being read. The signals come back when the
  // function returns.
  const QSignalBlocker quietHyd(HydReport), quietLoad(LoadReport);
  HydReport->clear();
  for (const auto& record : HydrostaticsReport) HydReport->AddItem(HydrostaticsItemText(record.Item), record.Visible);
  LoadReport->clear();
  for (const auto& record : LoadCaseReport) LoadReport->AddItem(LoadCaseItemText(record.Item), record.Visible);
}

// Fill has to come first, since the constructor leaves the controls without the ship's values.
// Leaving by anything but OK returns before Apply, so edits held in the dialog are dropped.
bool TNavoPreferencesDialog::Execute(TNavoShip& Navoship) {
  Fill(Navoship);
  if (ShowModal() != mrOk) return false;
  Apply();
  return true;
}

}  // namespace navo
