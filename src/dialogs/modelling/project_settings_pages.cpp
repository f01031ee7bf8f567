// The stability, strength, grain, damage and loading-computer pages of the project
// settings: the three number lists with their checks, the criteria names, the
// permeability grid and the loading computer's logo.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "commands/edit.h"
#include "commands/export_target.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "dialogs/modelling/picture_files.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "dialogs/modelling/project_settings_rows.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/settings_lists.h"
#include "model/ship_units.h"
#include "platform/system_services.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

// One list box with its input and buttons, laid out in Box under the user string Caption.
void AddListColumn(QGridLayout* Box, int32_t Column, int32_t Caption, QListWidget* List, TNavoNumInput* Input,
                   QPushButton* Add, QPushButton* Delete) {
  // The grid takes the caption in row 0, the list in row 1, the input in row 2 and the buttons in
  // row 3. The pages rely on these four rows when they span their side column over them. Box is
  // already the layout of its page, so adding the parentless label makes the page its owner.
  Box->addWidget(new QLabel(UserText(Caption)), 0, Column);
  Box->addWidget(List, 1, Column);
  Box->addWidget(Input, 2, Column);
  auto* buttons = new QHBoxLayout;
  Add->setText(UserText(3397));
  Delete->setText(UserText(3395));
  buttons->addWidget(Add);
  buttons->addWidget(Delete);
  Box->addLayout(buttons, 3, Column);
}

// A null Description means that no criteria are chosen, and user string 329 stands in for the
// name, so the labels in UpdateMenu are not left blank.
std::string SectionName(const std::string* Description) {
  return Description != nullptr ? *Description : GetUserString(329);
}

// Gives a pointer to the text inside the section, not a copy: it may be used only while the
// section lives. Null passes through, for SectionName to turn into its fallback text.
const std::string* NameOf(const TNavoStoredCriterionSection* Section) {
  return Section != nullptr ? &Section->FDescription : nullptr;
}
// The same for the other section type, which gives its text through a method instead of a field.
// The overloads let UpdateMenu write one expression for both kinds.
const std::string* NameOf(const TNavoCriterionSection* Section) {
  return Section != nullptr ? &Section->Description() : nullptr;
}

// Each entry keeps its number beside the text it shows with two decimals: a list read
// back gives the numbers it was given, not their rounding (a bulkhead converted to feet
// stays where it was through the next OK).
void ReadList(const QListWidget& List, TFloatArray& Data) {
  // What Data held before is dropped, so callers may pass the same array for several lists.
  Data.clear();
  for (int i = 0; i < List.count(); ++i) {
    // An item without a kept number gives an invalid variant. Its text is then parsed instead, and
    // an entry whose text is no number is left out of Data.
    const QVariant kept = List.item(i)->data(Qt::UserRole);
    float value = 0;
    if (kept.isValid())
      Data.push_back(kept.toFloat());
    else if (ValidFloat(List.item(i)->text().toStdString(), value))
      Data.push_back(value);
  }
}

void WriteList(QListWidget& List, const TFloatArray& Data) {
  // Clearing deletes the items and leaves the list without a current row, which is why the Add
  // handler in BindList refreshes its Delete button afterwards.
  List.clear();
  for (float value : Data) {
    std::string text;
    FormatValue(2, text, value);
    // Giving the list as parent appends the item and makes the list its owner, so the entries
    // stand in the order of Data.
    auto* entry = new QListWidgetItem(QString::fromStdString(text), &List);
    entry->setData(Qt::UserRole, value);
  }
}

}  // namespace

// Creates the widgets of five pages and connects them, but loads no project values: Fill does that
// later. UpdateMenu, which the check boxes call, also touches widgets of other pages, so no box
// here may be toggled before all pages are built.
void TNavoProjectSettingsDialog::BuildStabilityPages() {
  auto* loadCases = Add<QWidget>("LoadCases", PageControl1);
  auto* lc = new QGridLayout(loadCases);
  HeelList = Add<QListWidget>("ListBox1", loadCases);
  HeelInput = NewNumberBox(*this, "NavoNumInput1", loadCases, 2);
  AddHeel = Add<QPushButton>("Button3", loadCases);
  DeleteHeel = Add<QPushButton>("Button4", loadCases);
  AddListColumn(lc, 0, 4024, HeelList, HeelInput, AddHeel, DeleteHeel);
  auto* options = new QVBoxLayout;
  lc->addLayout(options, 0, 1, 4, 1);
  // The order matters beyond the captions: Fill and Apply convert between the position in HeelBox
  // and TNavoHydrostaticsHeel by number, so button i must stand for the value i.
  const int32_t sides[3] = {429, 486, 487};
  options->addWidget(new QLabel(UserText(4025)));
  for (int32_t i = 0; i < 3; ++i) {
    // Qt makes radio buttons with the same parent exclude one another, so all three need loadCases
    // as parent for just one to stay checked.
    HeelBox[i] = Add<QRadioButton>("HeelBox" + std::to_string(i + 1), loadCases);
    HeelBox[i]->setText(UserText(sides[i]));
    options->addWidget(HeelBox[i]);
  }
  IncludeShiftOfCOG = NewCheckBox(*this, "IncludeShiftOfCOG", loadCases, UserText(4026));
  ShowLimits = NewCheckBox(*this, "ShowLimits", loadCases, UserText(4027));
  FreeTrim = NewCheckBox(*this, "FreeTrim", loadCases, UserText(4028));
  CheckBox16 = NewCheckBox(*this, "CheckBox16", loadCases, UserText(4029));
  for (QWidget* w : {static_cast<QWidget*>(IncludeShiftOfCOG), static_cast<QWidget*>(ShowLimits),
                     static_cast<QWidget*>(FreeTrim)})
    options->addWidget(w);
  auto* scale = new QFormLayout;
  options->addWidget(new QLabel(UserText(4030)));
  options->addWidget(CheckBox16);
  options->addLayout(scale);
  // The four boxes are the smallest angle, smallest value, largest angle and largest value, in
  // that order. Boxes 0 and 2 therefore bound one axis and boxes 1 and 3 the other, and Fill,
  // ValuesValid and Apply all depend on these positions.
  const int32_t limits[4] = {4031, 4032, 4033, 4034};
  for (int32_t i = 0; i < 4; ++i) {
    ScaleBox[i] = NewNumberBox(*this, "ScaleBox" + std::to_string(i + 1), loadCases, 2);
    scale->addRow(UserText(limits[i]), ScaleBox[i]);
  }
  IntactCriteria = Add<QLabel>("IntactCriteria", loadCases);
  AdditionalCriteria = Add<QLabel>("AdditionalCriteria", loadCases);
  for (QLabel* name : {IntactCriteria, AdditionalCriteria}) name->setWordWrap(true);
  IntactButton = Add<QPushButton>("IntactStabilityCriteria", loadCases);
  AdditionalButton = Add<QPushButton>("AdditionalCriteriaButton", loadCases);
  IntactButton->setText(UserText(4035));
  AdditionalButton->setText(UserText(4036));
  options->addWidget(IntactButton);
  options->addWidget(IntactCriteria);
  options->addWidget(AdditionalButton);
  options->addWidget(AdditionalCriteria);
  connect(IntactButton, &QPushButton::clicked, this, GuardedHandler([this] { IntactStabilityCriteriaExecute(); }));
  connect(AdditionalButton, &QPushButton::clicked, this, GuardedHandler([this] { AdditionalCriteriaExecute(); }));
  // The scale boxes can be typed in only while this box is checked. Fill setting the check mark
  // also raises toggled when the state changes, so the boxes follow loaded values too.
  connect(CheckBox16, &QCheckBox::toggled, this, GuardedHandler([this] { UpdateMenu(); }));
  // BindList connects the widgets at once and sets the first state of the Delete button, so all
  // four must exist by now.
  BindList(HeelList, HeelInput, AddHeel, DeleteHeel, &TNavoProjectSettingsDialog::GetHeelingAngles,
           &TNavoProjectSettingsDialog::SetHeelingAngles);
  PageControl1->addTab(loadCases, UserText(2132));

  auto* strength = Add<QWidget>("LongitudinalStrength", PageControl1);
  auto* st = new QFormLayout(strength);
  CalculationStepBox = NewNumberBox(*this, "CalculationStep", strength, 3);
  st->addRow(UserText(4037), CalculationStepBox);
  EnvelopesButton = Add<QPushButton>("Button15", strength);
  EnvelopesButton->setText(UserText(848));
  st->addRow(UserText(4038), EnvelopesButton);
  connect(EnvelopesButton, &QPushButton::clicked, this, GuardedHandler([this] { EditEnvelopes(); }));
  PageControl1->addTab(strength, UserText(4039));

  auto* dredger = Add<QWidget>("DredgerStability", PageControl1);
  auto* dr = new QFormLayout(dredger);
  // The entry order is a contract with Fill and Apply: index 0 stands for dsLostBuoyancy and index
  // 1 for dsAddedWeight.
  HopperStabilityBox = NewComboBox(
      *this, "HopperStability", dredger,
      {UserText(783), UserText(785)});
  // Here index 0 stands for fhDR67 and index 1 for fhDR28. Reordering the entries would silently
  // change the method that gets stored.
  HopperCalcBox = NewComboBox(*this, "HopperCalculations", dredger, {UserText(4040), UserText(4041)});
  dr->addRow(UserText(4042), HopperStabilityBox);
  dr->addRow(UserText(4043), HopperCalcBox);
  PageControl1->addTab(dredger, UserText(4044));

  auto* grain = Add<QWidget>("Grain", PageControl1);
  auto* gr = new QFormLayout(grain);
  std::string tonnes, cubic;
  StowageFactorUnitLabel(gsTonnes, tonnes);
  StowageFactorUnitLabel(static_cast<TNavoGrainStowageType>(1), cubic);
  // Fill and Apply take index 1 as gsLongTons and any other index as gsTonnes, so the tonnes entry
  // has to come first.
  StowageBox = NewComboBox(*this, "StowageBox", grain, {QString::fromStdString(tonnes), QString::fromStdString(cubic)});
  gr->addRow(UserText(4045), StowageBox);
  PageControl1->addTab(grain, UserText(296));

  auto* damage = Add<QWidget>("DamageStability", PageControl1);
  auto* dm = new QGridLayout(damage);
  DamageHeelList = Add<QListWidget>("ListBox2", damage);
  DamageHeelInput = NewNumberBox(*this, "NavoNumInput2", damage, 2);
  AddDamageHeel = Add<QPushButton>("Button5", damage);
  DeleteDamageHeel = Add<QPushButton>("Button6", damage);
  AddListColumn(dm, 0, 4024, DamageHeelList, DamageHeelInput, AddDamageHeel, DeleteDamageHeel);
  BulkheadList = Add<QListWidget>("ListBox3", damage);
  BulkheadInput = NewNumberBox(*this, "NavoNumInput3", damage, 2);
  AddBulkhead = Add<QPushButton>("Button8", damage);
  DeleteBulkhead = Add<QPushButton>("Button10", damage);
  AddListColumn(dm, 1, 904, BulkheadList, BulkheadInput, AddBulkhead, DeleteBulkhead);
  auto* side = new QVBoxLayout;
  // Spans the four rows that AddListColumn fills, so the criteria and the grid stand beside both
  // lists at full height.
  dm->addLayout(side, 0, 2, 4, 1);
  // The lists hold short numbers; the permeability grid takes the room its heads need.
  dm->setColumnStretch(0, 1);
  dm->setColumnStretch(1, 1);
  // With factors 1, 1 and 2 the third column gets half of the width shared out by stretch: of 800
  // pixels, 400 against 200 for each list.
  dm->setColumnStretch(2, 2);
  DamageCriteria = Add<QLabel>("DamageCriteria", damage);
  IntermediateCriteria = Add<QLabel>("IntermediateCriteria", damage);
  // A set's name may be long: it wraps rather than being cut.
  for (QLabel* name : {DamageCriteria, IntermediateCriteria}) name->setWordWrap(true);
  IntermediateStages = NewCheckBox(*this, "CheckBox11", damage, UserText(4046));
  DetailedCriteria = NewCheckBox(*this, "DetailedCriteria", damage, UserText(4047));
  // Only created here; its columns, rows and handlers come from BindPermGrid, which needs the
  // ship's preferences.
  PermGrid = Add<TNavoStringGrid>("PermGrid", damage);
  DamageButton = Add<QPushButton>("DamageStabilityCriteria", damage);
  IntermediateButton = Add<QPushButton>("IntermediateCriteriaButton", damage);
  DamageButton->setText(UserText(4035));
  IntermediateButton->setText(UserText(4035));
  side->addWidget(DamageButton);
  side->addWidget(DamageCriteria);
  side->addWidget(IntermediateStages);
  side->addWidget(IntermediateButton);
  side->addWidget(IntermediateCriteria);
  connect(DamageButton, &QPushButton::clicked, this, GuardedHandler([this] { DamageStabilityCriteriaExecute(); }));
  connect(IntermediateButton, &QPushButton::clicked, this, GuardedHandler([this] { IntermediateCriteriaExecute(); }));
  side->addWidget(DetailedCriteria);
  // The stretch of 1 gives the grid the height left over, while the buttons and labels above it
  // keep their own.
  side->addWidget(PermGrid, 1);
  // Keeps the intermediate criteria button and label enabled only while intermediate stages are
  // calculated.
  connect(IntermediateStages, &QCheckBox::toggled, this, GuardedHandler([this] { UpdateMenu(); }));
  BindList(DamageHeelList, DamageHeelInput, AddDamageHeel, DeleteDamageHeel,
           &TNavoProjectSettingsDialog::GetDamageHeelingAngles, &TNavoProjectSettingsDialog::SetDamageHeelingAngles);
  BindList(BulkheadList, BulkheadInput, AddBulkhead, DeleteBulkhead, &TNavoProjectSettingsDialog::GetBulkheads,
           &TNavoProjectSettingsDialog::SetBulkheads);
  PageControl1->addTab(damage, UserText(893));
}

// Connects one list with its input and buttons. Get and Set are the dialog's own accessors for
// that list, so an added number takes the same path, checks included, as numbers loaded by Fill.
// Changes stay in the list widget until Apply reads it.
void TNavoProjectSettingsDialog::BindList(QListWidget* List, TNavoNumInput* Input, QPushButton* AddButton,
                                          QPushButton* DeleteButton,
                                          void (TNavoProjectSettingsDialog::*Get)(TFloatArray&) const,
                                          void (TNavoProjectSettingsDialog::*Set)(TFloatArray)) {
  // Captures the two pointers by value, since the handlers run long after BindList has returned.
  // Delete needs a current row, so it is disabled for an empty list and for one where no row is
  // chosen.
  const auto refresh = [List, DeleteButton] { DeleteButton->setEnabled(List->currentRow() >= 0 && List->count() > 0); };
  connect(List, &QListWidget::currentRowChanged, this, GuardedHandler(refresh));
  connect(AddButton, &QPushButton::clicked, this, GuardedHandler([this, Input, Get, Set, refresh] {
            const double value = static_cast<double>(Input->Value());
            // The setter tells which kind of number the list holds: SetBulkheads means positions,
            // any other setter means heeling angles. A further list of another kind would need its
            // own case here, or it would be held to the angle rule.
            const bool angles = Set != &TNavoProjectSettingsDialog::SetBulkheads;
            // A refused number ends the handler before the list is read, so the list and its
            // current row stay as they were.
            if (!InputAcceptedByRule(*Input, angles ? kListedHeelingAngleRule : kBulkheadPositionRule)) return;
            // The whole list is read, extended and written again instead of inserting one item, so
            // the check in Set sees the new number together with the old ones.
            TFloatArray data;
            (this->*Get)(data);
            data.push_back(static_cast<float>(value));
            (this->*Set)(std::move(data));
            // Called by hand because the list was rebuilt and its former current row is gone.
            refresh();
            // Puts the cursor back into the input, so several numbers can be entered one after
            // another.
            Input->setFocus();
          }));
  // Each Delete acts on its own list only.
  connect(DeleteButton, &QPushButton::clicked, this, GuardedHandler([List, refresh] {
            const int row = List->currentRow();
            if (row < 0 || List->count() == 0) return;
            // takeItem only detaches the item and hands it to the caller, so it has to be deleted
            // here or it would leak.
            delete List->takeItem(row);
            // Keeps the position where it can, so repeated presses delete onwards. Deleting row 2
            // of three entries leaves two, and min(2, 1) selects row 1; deleting row 0 selects the
            // new row 0.
            if (List->count() > 0) List->setCurrentRow(std::min(row, List->count() - 1));
            refresh();
          }));
  // Sets the state of the button before any signal has arrived: with no current row, Delete starts
  // disabled.
  refresh();
}

// Passes the numbers through the same check on reading as SetHeelingAngles does on writing, so
// what Apply stores has been checked even after entries were deleted.
void TNavoProjectSettingsDialog::GetHeelingAngles(TFloatArray& Data) const {
  ReadList(*HeelList, Data);
  CheckHeelingAngles(Data);
}
// Data is taken by value: the check works on this copy and the caller's array, such as the one in
// the load case options, is not touched.
void TNavoProjectSettingsDialog::SetHeelingAngles(TFloatArray Data) {
  CheckHeelingAngles(Data);
  WriteList(*HeelList, Data);
}
void TNavoProjectSettingsDialog::GetDamageHeelingAngles(TFloatArray& Data) const {
  ReadList(*DamageHeelList, Data);
  CheckHeelingAngles(Data);
}
void TNavoProjectSettingsDialog::SetDamageHeelingAngles(TFloatArray Data) {
  CheckHeelingAngles(Data);
  WriteList(*DamageHeelList, Data);
}
// The positions are in the unit the model had when the window opened, not the one chosen in the
// unit box, so Apply must read them before it switches units.
void TNavoProjectSettingsDialog::GetBulkheads(TFloatArray& Data) const {
  ReadList(*BulkheadList, Data);
  CheckBulkheads(Data);
}
void TNavoProjectSettingsDialog::SetBulkheads(TFloatArray Data) {
  CheckBulkheads(Data);
  WriteList(*BulkheadList, Data);
}

// Needs a ship: the handlers keep a reference to its damage preferences, which must live as long
// as the grid can call them. Accepted edits go straight into those preferences, not through Apply.
void TNavoProjectSettingsDialog::BindPermGrid() {
  TNavoStringGrid& grid = *PermGrid;
  TNavoDamageStabilityPreferences& prefs = FNavoship->DamageStability().Preferences();
  grid.SetColCount(ColumnCount<TNavoPermeabilityColumn>());
  // The heads are read whole ("Permeability"), the grid scrolling sideways where it must.
  grid.SetFitTexts(true);
  // One row more than there are entries, as row 0 holds the headings.
  grid.SetRowCount(prefs.NumberOfPermeabilities() + 1);
  // Shares of the grid width for number, compartment type and permeability, adding up to 1. A new
  // column needs a width here and a higher bound in the loop.
  const float widths[3] = {0.10f, 0.70f, 0.20f};
  for (int32_t c = 0; c < 3; ++c) grid.SetColWidthFraction(c, widths[c]);
  // Grid row r shows entry r - 1. With 12 entries, rows 1 to 12 are valid, while row 0 and row 13
  // are not and must not reach GetDamagePermeability.
  const auto valid = [&prefs](int32_t Row) { return Row >= 1 && Row <= prefs.NumberOfPermeabilities(); };
  BindGridCells(grid, [&prefs, valid](int32_t Col, int32_t Row) {
    const TNavoPermeabilityColumn column = ColumnAt<TNavoPermeabilityColumn>(Col);
    if (Row == 0) return PermeabilityHeaderCell(column);
    // The entry is a local copy whose address is handed on for this one call only; the finished
    // cell is returned by value and keeps no pointer to it.
    const TNavoDamagePermeability entry = valid(Row) ? prefs.GetDamagePermeability(Row - 1) : TNavoDamagePermeability{};
    return PermeabilityCell(column, Row, valid(Row) ? &entry : nullptr);
  });
  // Rows can be neither added nor removed, so the row count set above keeps matching the number of
  // entries.
  grid.OnAllowInsertEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  grid.OnAllowDeleteEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  grid.OnSetEditText = [&prefs, valid](TNavoStringGrid* Grid, int32_t Col, int32_t Row, const std::string& Text) {
    if (ColumnAt<TNavoPermeabilityColumn>(Col) != TNavoPermeabilityColumn::Permeability || !valid(Row)) return;
    float value = 0;
    // Text that is not a number leaves the stored entry as it was.
    if (!EnteredFloat(Text, value)) return;
    // A share of a space that floods can be no more than all of it.
    if (!AcceptedByRule(kDamagePermeabilityRule, value)) return;
    // Reads the whole entry, changes one field and writes it back, so its weight group is kept. A
    // number accepted in row 3 goes to entry 2.
    TNavoDamagePermeability entry = prefs.GetDamagePermeability(Row - 1);
    entry.Permeability = value;
    prefs.SetDamagePermeability(Row - 1, entry);
    Grid->UpdateRow(Row);
  };
}

// Brings the dialog in line with its check boxes and with the criteria stored in the ship. The
// first part depends on widgets alone and works without a ship; the names need one. It only reads
// the model, so it can be called after any change.
void TNavoProjectSettingsDialog::UpdateMenu() {
  MidShip->setEnabled(!CheckBox2->isChecked());
  for (TNavoNumInput* wave : {WaveTop, WaveLength, WaveHeight}) wave->setEnabled(UseWave->isChecked());
  // Index 0 is the mean thickness, the one mode in which a typed thickness can be entered.
  ShellThicknessBox->setEnabled(ShellModeBox->currentIndex() == 0);
  for (TNavoNumInput* limit : ScaleBox) limit->setEnabled(CheckBox16->isChecked());
  IntermediateCriteria->setEnabled(IntermediateStages->isChecked());
  IntermediateButton->setEnabled(IntermediateStages->isChecked());
  // Signals may arrive before a ship is set; the enabled states above are then already right and
  // the names wait for a later call.
  if (FNavoship == nullptr) return;
  const TNavoProjectSettings& settings = FNavoship->ProjectSettings();
  const int32_t count = settings.CriteriaCount();
  // The first section of the list names the intact criteria and the last one the open top
  // criteria. With three sections these are 0 and 2; with one, both labels show the same name;
  // with none, both are null and show the fallback.
  const TNavoStoredCriterionSection* first = count > 0 ? settings.Criteria(0) : nullptr;
  const TNavoStoredCriterionSection* last = count > 0 ? settings.Criteria(count - 1) : nullptr;
  IntactCriteria->setText(QString::fromStdString(SectionName(NameOf(first))));
  AdditionalCriteria->setText(QString::fromStdString(SectionName(NameOf(settings.FAdditionalCriteria.get()))));
  GrainCriteria->setText(QString::fromStdString(SectionName(NameOf(settings.FGrainCriteria.get()))));
  ContainerCriteria->setText(QString::fromStdString(SectionName(NameOf(settings.FContainerCriteria.get()))));
  OpenTopCriteria->setText(QString::fromStdString(SectionName(NameOf(last))));
  const TNavoDamageStabilityPreferences& prefs = FNavoship->DamageStability().Preferences();
  DamageCriteria->setText(QString::fromStdString(SectionName(NameOf(prefs.Criteria()))));
  IntermediateCriteria->setText(QString::fromStdString(SectionName(NameOf(prefs.IntermediateCriteria()))));
  // Without a section to build on, "Open top crit." would attach the last section of an
  // empty list.
  OpenTopButton->setEnabled(count > 0);
}

}  // namespace navo
