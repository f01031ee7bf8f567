#include "dialogs/modelling/project_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/color_picker.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/num_input.h"
#include "controls/rule_checked_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/modelling/project_settings_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/draft_mark.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr double kFeetPerMetre = 1.0 / static_cast<double>(kFootInMetres);

// The grid's row objects are the marks themselves; a row without one is the header.
TNavoDraftMark* MarkOfRow(TNavoStringGrid& Grid, int32_t Row) {
  return Row >= 1 && Row < Grid.RowCount() ? static_cast<TNavoDraftMark*>(Grid.Objects(0, Row)) : nullptr;
}

void InvalidValue() { MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0); }

}  // namespace

TNavoNumInput* NewNumberBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, uint16_t Decimals) {
  auto* box = Form.Add<TNavoNumInput>(Name, Parent);
  box->SetDataType(dtFloat);
  box->SetDecimals(Decimals);
  box->SetValidate(false);
  return box;
}

QCheckBox* NewCheckBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, const QString& Caption) {
  auto* box = Form.Add<QCheckBox>(Name, Parent);
  box->setText(Caption);
  return box;
}

QComboBox* NewComboBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, const QStringList& Items) {
  auto* box = Form.Add<QComboBox>(Name, Parent);
  box->addItems(Items);
  return box;
}

TNavoProjectSettingsDialog::TNavoProjectSettingsDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProjectSettingsDialog") {
  SetCaption(GetUserString(3996));
  auto* layout = new QHBoxLayout(Panel2);
  // Ten pages do not fit one row of tabs in a window of 720 pixels: the pages are listed
  // down the left side instead, every one in sight at any width.
  PageList = Add<QListWidget>("PageList", Panel2);
  layout->addWidget(PageList);
  PageControl1 = Add<QTabWidget>("PageControl1", Panel2);
  PageControl1->tabBar()->hide();
  PageControl1->setDocumentMode(true);
  layout->addWidget(PageControl1, 1);
  BuildGeneralPages();
  BuildStabilityPages();
  BuildLoadicatorPage();
  ListPages();
  connect(PageControl1, &QTabWidget::currentChanged, this, GuardedHandler([this] {
            PageList->setCurrentRow(PageControl1->currentIndex());
            UpdateMenu();
          }));
  connect(PageList, &QListWidget::currentRowChanged, this, GuardedHandler([this](int Row) {
            if (Row >= 0) PageControl1->setCurrentIndex(Row);
          }));
  // OK closes only with values the model can take.
  disconnect(OKButton, nullptr, this, nullptr);
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] {
            if (ValuesValid()) OKButtonClick();
          }));
  resize(720, 520);
}

void TNavoProjectSettingsDialog::ListPages() {
  const QSignalBlocker block(PageList);
  PageList->clear();
  int width = 0;
  for (int i = 0; i < PageControl1->count(); ++i) {
    PageList->addItem(PageControl1->tabText(i));
    width = std::max(width, PageList->fontMetrics().horizontalAdvance(PageControl1->tabText(i)));
  }
  PageList->setFixedWidth(width + 2 * PageList->frameWidth() + 24);
  PageList->setCurrentRow(PageControl1->currentIndex());
}

void TNavoProjectSettingsDialog::BuildGeneralPages() {
  auto* general = Add<QWidget>("General", PageControl1);
  auto* form = new QFormLayout(general);
  const auto text = [&](const std::string& Name, int32_t Caption) {
    auto* edit = Add<QLineEdit>(Name, general);
    form->addRow(UserText(Caption), edit);
    return edit;
  };
  ProjectName = text("ProjectName", 3997);
  Designer = text("Designer", 40);
  Unitbox = NewComboBox(*this, "Unitbox", general, {UserText(602), UserText(603)});
  form->addRow(UserText(3935), Unitbox);
  Comment = text("Comment", 42);
  CreatedBy = text("CreatedBy", 3998);
  HeaderText = text("HeaderText", 3999);
  FooterText = text("FooterText", 4000);
  ShadeUnderwater = NewCheckBox(*this, "ShadeUnderwater", general, UserText(4001));
  UnderwaterColor = Add<TNavoColorDialog>("UnderwaterColor", general);
  UnderwaterColor->setMinimumSize(60, 20);
  form->addRow(ShadeUnderwater, UnderwaterColor);
  connect(Unitbox, &QComboBox::currentIndexChanged, this, GuardedHandler([this] { UnitboxClick(); }));
  PageControl1->addTab(general, UserText(3970));

  auto* dimensions = Add<QWidget>("MainDimensions", PageControl1);
  auto* page = new QVBoxLayout(dimensions);
  auto* dims = new QFormLayout;
  page->addLayout(dims);
  LengthBox = NewNumberBox(*this, "LengthBox", dimensions, 4);
  BeamBox = NewNumberBox(*this, "BeamBox", dimensions, 4);
  DraftBox = NewNumberBox(*this, "DraftBox", dimensions, 4);
  MidShip = NewNumberBox(*this, "MidShip", dimensions, 4);
  CheckBox2 = NewCheckBox(*this, "CheckBox2", dimensions, UserText(4002));
  dims->addRow(UserText(4003), LengthBox);
  dims->addRow(UserText(3934), BeamBox);
  dims->addRow(UserText(326), DraftBox);
  auto* mid = new QHBoxLayout;
  mid->addWidget(MidShip);
  mid->addWidget(CheckBox2);
  dims->addRow(UserText(49), mid);
  DraftmarksGrid = Add<TNavoStringGrid>("DraftmarksGrid", dimensions);
  page->addWidget(DraftmarksGrid, 1);
  connect(CheckBox2, &QCheckBox::toggled, this, GuardedHandler([this] {
            if (CheckBox2->isChecked()) SetMainframe(Length() * 0.5);
            UpdateMenu();
          }));
  connect(LengthBox, &QLineEdit::textEdited, this, GuardedHandler([this] {
            if (CheckBox2->isChecked()) MidShip->SetValue(Length() * 0.5);
          }));
  PageControl1->addTab(dimensions, UserText(4004));
  BindDraftmarksGrid();

  auto* hydrostatics = Add<QWidget>("Hydrostatics", PageControl1);
  auto* hyd = new QFormLayout(hydrostatics);
  DensityBox = NewNumberBox(*this, "DensityBox", hydrostatics, 4);
  AppendageBox = NewNumberBox(*this, "AppendageBox", hydrostatics, 4);
  CoefficientsBox = NewComboBox(*this, "ComboBox4", hydrostatics,
                                {UserText(4005), UserText(4006)});
  DisableCheck = NewCheckBox(*this, "DisableCheck", hydrostatics, UserText(4007));
  TrimBalancing = NewComboBox(*this, "TrimBalancing", hydrostatics, {UserText(4008), UserText(4009)});
  ShellModeBox = NewComboBox(*this, "ComboBox5", hydrostatics,
                             {UserText(4010), UserText(4011)});
  ShellThicknessBox = NewNumberBox(*this, "ShellThicknessBox", hydrostatics, 4);
  hyd->addRow(UserText(50), DensityBox);
  hyd->addRow(UserText(51), AppendageBox);
  hyd->addRow(UserText(4012), CoefficientsBox);
  hyd->addRow(DisableCheck);
  hyd->addRow(UserText(4013), TrimBalancing);
  hyd->addRow(UserText(4014), ShellModeBox);
  hyd->addRow(UserText(494), ShellThicknessBox);
  const int32_t features[5] = {4015, 4016, 4017, 4018, 4019};
  for (int32_t i = 0; i < 5; ++i) {
    HydrostaticFeatures[i] = NewCheckBox(*this, "Feature" + std::to_string(i + 1), hydrostatics, UserText(features[i]));
    hyd->addRow(i == 0 ? UserText(4020) : QString(), HydrostaticFeatures[i]);
  }
  UseWave = NewCheckBox(*this, "CheckBox13", hydrostatics, UserText(4021));
  WaveTop = NewNumberBox(*this, "WaveTop", hydrostatics, 3);
  WaveLength = NewNumberBox(*this, "WaveLength", hydrostatics, 3);
  WaveHeight = NewNumberBox(*this, "WaveHeight", hydrostatics, 3);
  hyd->addRow(UserText(961), UseWave);
  hyd->addRow(UserText(4022), WaveTop);
  hyd->addRow(UserText(962), WaveLength);
  hyd->addRow(UserText(964), WaveHeight);
  connect(UseWave, &QCheckBox::toggled, this, GuardedHandler([this] { UpdateMenu(); }));
  connect(ShellModeBox, &QComboBox::currentIndexChanged, this, GuardedHandler([this] { UpdateMenu(); }));
  PageControl1->addTab(hydrostatics, UserText(675));

  auto* tanks = Add<QWidget>("Tanks", PageControl1);
  auto* tankForm = new QFormLayout(tanks);
  TankNames = NewComboBox(*this, "ComboBox8", tanks,
                          {UserText(309), UserText(310), UserText(1057)});
  tankForm->addRow(UserText(4023), TankNames);
  // The tank names follow the choice at once; the undo step takes it back on Cancel.
  connect(TankNames, &QComboBox::activated, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            FNavoship->ProjectSettings().FPreferredTankDescription =
                static_cast<TNavoTankDescriptionType>(TankNames->currentIndex());
            FNavoship->SetFileChanged(true);
          }));
  PageControl1->addTab(tanks, UserText(337));
}

double TNavoProjectSettingsDialog::Length() const { return static_cast<double>(LengthBox->Value()); }
void TNavoProjectSettingsDialog::SetLength(double Value) {
  LengthBox->SetValue(Value);
  if (CheckBox2->isChecked()) SetMainframe(Length() * 0.5);
}
double TNavoProjectSettingsDialog::Beam() const { return static_cast<double>(BeamBox->Value()); }
void TNavoProjectSettingsDialog::SetBeam(double Value) { BeamBox->SetValue(Value); }
double TNavoProjectSettingsDialog::Draft() const { return static_cast<double>(DraftBox->Value()); }
void TNavoProjectSettingsDialog::SetDraft(double Value) { DraftBox->SetValue(Value); }
double TNavoProjectSettingsDialog::Mainframe() const { return static_cast<double>(MidShip->Value()); }
void TNavoProjectSettingsDialog::SetMainframe(double Value) { MidShip->SetValue(Value); }
double TNavoProjectSettingsDialog::Density() const { return static_cast<double>(DensityBox->Value()); }
void TNavoProjectSettingsDialog::SetDensity(double Value) { DensityBox->SetValue(Value); }
double TNavoProjectSettingsDialog::Coefficient() const { return static_cast<double>(AppendageBox->Value()); }
void TNavoProjectSettingsDialog::SetCoefficient(double Value) { AppendageBox->SetValue(Value); }
double TNavoProjectSettingsDialog::ShellThickness() const { return static_cast<double>(ShellThicknessBox->Value()); }
void TNavoProjectSettingsDialog::SetShellThickness(double Value) { ShellThicknessBox->SetValue(Value); }

double TNavoProjectSettingsDialog::GetConversionFactor() const {
  return Unitbox->currentIndex() == 1 ? kFeetPerMetre : 1.0;
}

void TNavoProjectSettingsDialog::UnitboxClick() {
  const double factor = GetConversionFactor();
  // The same unit chosen again changes nothing: no rounding through the inputs' decimals.
  if (factor == FConversionFactor) return;
  TNavoNumInput* scaled[] = {ShellThicknessBox, CalculationStepBox, WaveTop, WaveLength, WaveHeight};
  const double length = Length() / FConversionFactor, beam = Beam() / FConversionFactor;
  const double draft = Draft() / FConversionFactor, mainframe = Mainframe() / FConversionFactor;
  double others[5];
  for (int32_t i = 0; i < 5; ++i) others[i] = static_cast<double>(scaled[i]->Value()) / FConversionFactor;
  FConversionFactor = factor;
  SetLength(length * factor);
  SetBeam(beam * factor);
  SetDraft(draft * factor);
  if (!CheckBox2->isChecked()) SetMainframe(mainframe * factor);
  for (int32_t i = 0; i < 5; ++i) scaled[i]->SetValue(others[i] * factor);
  UpdateUnitLabels();
}

void TNavoProjectSettingsDialog::UpdateUnitLabels() {
  std::string unit;
  LengthUnitLabel(Unitbox->currentIndex() == 1 ? fuImperial_FT : fuMetric_M, unit);
  TNavoNumInput* inputs[] = {LengthBox, BeamBox,   DraftBox,   MidShip,   ShellThicknessBox,
                             CalculationStepBox, WaveTop, WaveLength, WaveHeight};
  for (TNavoNumInput* input : inputs) input->setToolTip(QString::fromStdString(unit));
  for (TNavoNumInput* input : inputs)
    for (QFormLayout* form : input->parentWidget()->findChildren<QFormLayout*>()) {
      auto* label = qobject_cast<QLabel*>(form->labelForField(input));
      if (label == nullptr) continue;
      QString caption = label->text();
      const int open = caption.lastIndexOf(" (");
      if (open >= 0) caption.truncate(open);
      label->setText(caption + " " + QString::fromStdString(unit));
    }
}

void TNavoProjectSettingsDialog::BindDraftmarksGrid() {
  TNavoStringGrid& grid = *DraftmarksGrid;
  grid.SetColCount(ColumnCount<TNavoDraftMarkColumn>());
  grid.SetRowCount(1);
  grid.SetAllowInsert(true);
  grid.SetFitTexts(true);
  const float widths[9] = {0.05f, 0.25f, 0.10f, 0.07f, 0.07f, 0.07f, 0.10f, 0.10f, 0.10f};
  for (int32_t c = 0; c < 9; ++c) grid.SetColWidthFraction(c, widths[c]);
  BindGridCells(grid, [&grid](int32_t Col, int32_t Row) {
    const TNavoDraftMarkColumn column = ColumnAt<TNavoDraftMarkColumn>(Col);
    return Row == 0 ? DraftMarkHeaderCell(column) : DraftMarkCell(column, Row, MarkOfRow(grid, Row));
  });
  grid.OnSetEditText = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoDraftMark* mark = MarkOfRow(*Grid, Row);
    if (mark == nullptr) return;
    using enum TNavoDraftMarkColumn;
    const TNavoDraftMarkColumn column = ColumnAt<TNavoDraftMarkColumn>(Col);
    if (column == Description) {
      mark->SetDescription(Text);
      return;
    }
    float value = 0;
    if (!EnteredFloat(Text, value)) return;
    const TNavoValueRule& rule = column == Location        ? kDraftMarkLocationRule
                                 : column == KeelThickness ? kKeelPlateThicknessRule
                                 : column == ZMin          ? kDraftMarkLowestRule
                                                           : kDraftMarkHighestRule;
    if (!AcceptedByRule(rule, value)) return;
    // A scale whose bottom lies above its top is refused: readings could not be placed on it.
    if ((column == ZMin && value > mark->ZMax()) || (column == ZMax && value < mark->ZMin())) {
      InvalidValue();
      return;
    }
    if (column == Location) mark->SetLocation(value);
    else if (column == KeelThickness) mark->SetKeelThickness(value);
    else if (column == ZMin) mark->SetZMin(value);
    else if (column == ZMax) mark->SetZMax(value);
    Grid->UpdateRow(Row);
  };
  grid.OnButtonPressed = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row) {
    TNavoDraftMark* mark = MarkOfRow(*Grid, Row);
    if (mark == nullptr) return;
    const TNavoDraftMarkColumn column = ColumnAt<TNavoDraftMarkColumn>(Col);
    if (column == TNavoDraftMarkColumn::Use) mark->FEnabled = !mark->FEnabled;
    else if (column == TNavoDraftMarkColumn::Visible && mark->FEnabled) mark->SetVisible(!mark->Visible());
    else if (column == TNavoDraftMarkColumn::Symmetric && mark->FEnabled) mark->SetSymmetric(!mark->Symmetric());
    if (mark->Owner() != nullptr) mark->Owner()->SetFileChanged(true);
    Grid->UpdateRow(Row);
  };
  grid.OnInsertRow = [this](TNavoStringGrid* Grid, int32_t Row) {
    if (FNavoship == nullptr) return;
    auto mark = std::make_unique<TNavoDraftMark>(FNavoship);
    Grid->SetObjects(0, Row, mark.get());
    FNavoship->ProjectSettings().AddDraftMark(std::move(mark));
    FNavoship->SetFileChanged(true);
  };
  grid.OnAllowDeleteEvent = [](TNavoStringGrid* Grid, int32_t, int32_t Row, bool& Allow) {
    Allow = MarkOfRow(*Grid, Row) != nullptr;
  };
  // The grid forgets the row after this: the mark goes with it.
  grid.OnDeleteRow = [this](TNavoStringGrid* Grid, int32_t Row) {
    TNavoDraftMark* mark = MarkOfRow(*Grid, Row);
    if (FNavoship == nullptr || mark == nullptr) return;
    Grid->SetObjects(0, Row, nullptr);
    FNavoship->ProjectSettings().DeleteDraftMark(mark);
  };
  grid.OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateDraftMarks(); };
}

void TNavoProjectSettingsDialog::UpdateDraftMarks() {
  const TNavoProjectSettings& settings = FNavoship->ProjectSettings();
  DraftmarksGrid->SetRowCount(settings.NumberOfDraftMarks() + 1);
  for (int32_t i = 0; i < settings.NumberOfDraftMarks(); ++i) DraftmarksGrid->SetObjects(0, i + 1, settings.DraftMark(i));
  DraftmarksGrid->viewport()->update();
}

bool TNavoProjectSettingsDialog::Execute(TNavoShip& Navoship, int32_t ActivePageIndex) {
  Prepare(Navoship, ActivePageIndex);
  if (ShowModal() != mrOk) return false;
  Apply();
  return true;
}

void TNavoProjectSettingsDialog::Prepare(TNavoShip& Navoship, int32_t ActivePageIndex) {
  FNavoship = &Navoship;
  Fill();
  UpdateDraftMarks();
  BindPermGrid();
  UpdateLogo();
  UpdateObjectLists();
  FillHolds();
  UpdateMenu();
  FConversionFactor = GetConversionFactor();
  UpdateUnitLabels();
  ListPages();  // the page names as translated
  PageControl1->setCurrentIndex(std::clamp(ActivePageIndex, 0, PageControl1->count() - 1));
  PageList->setCurrentRow(PageControl1->currentIndex());
}

}  // namespace navo
