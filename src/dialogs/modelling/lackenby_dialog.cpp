/*
 * Changes the hull towards desired coefficients by running a transformation, and shows current
 * value, desired value and difference side by side. FTransformation measures the hull; UpdateData
 * stores the result in FCurrent, from which both the differences and the links between the desired
 * values are worked out. Button1Click packs the inputs into a request and runs it, with Iterated
 * called back on the way to refresh the display. That callback also handles window messages, so
 * FRunning has to keep the dialog from closing or starting a second run meanwhile. Execute sets
 * the ship and the transformation that nearly everything else needs.
 */
#include "dialogs/modelling/lackenby_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/user_text.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "platform/number_format.h"
#include "platform/qt/qt_form_placement.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

// User strings of the rows' captions.
constexpr int32_t kRowCaptions[TNavoLackenbyDialog::kRows] = {4, 7, 8, 3870, 15};
// Decimals of the desired inputs.
constexpr uint16_t kDecimals[TNavoLackenbyDialog::kRows] = {3, 4, 4, 3, 4};
// A difference within these shows green, else red.
constexpr double kTolerances[TNavoLackenbyDialog::kRows] = {0.001, 0.0001, 0.0001, 0.001, 0.001};

constexpr TColor kGreen = RGBColor(0, 128, 0), kRed = RGBColor(255, 0, 0);

// A value the settings cannot give (a draft or density that is no number) shows a dash.
QString FixedText(double Value, int32_t Decimals) {
  if (!std::isfinite(Value)) return "-";
  return QString::fromStdString(FormatFixed(Value, 18, Decimals));
}

QString AutoText(double Value) { return FixedText(Value, DecimalsForValue(Value)); }

// Only an exact zero is caught: with a draught of 0 the block coefficient shows as 0 instead of a
// division by zero. A NaN passes through.
double Ratio(double Numerator, double Denominator) { return Denominator == 0.0 ? 0.0 : Numerator / Denominator; }

QLabel* TextLabel(TNavoForm& Form, const std::string& Name, int32_t Text) {
  auto* label = Form.Add<QLabel>(Name);
  label->setText(UserText(Text));
  return label;
}

QToolButton* Button(TNavoForm& Form, const char* Name, int32_t Caption, QWidget* Parent) {
  auto* button = Form.Add<QToolButton>(Name, Parent);
  button->setText(UserText(Caption));
  button->setMinimumWidth(75);
  return button;
}

}  // namespace

// The dialog is only built here. No desired value may be set yet, since the inputs' handlers use
// the ship and the transformation that Execute provides.
TNavoLackenbyDialog::TNavoLackenbyDialog(QWidget* Parent) : TNavoForm("TNavoLackenbyDialog", Parent) {
  SetCaption(GetUserString(3876));
  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  main->addLayout(top);

  auto* grid = new QGridLayout();
  top->addLayout(grid);
  const int32_t headings[3] = {3871, 3872, 1014};
  for (int32_t c = 0; c < 3; ++c)
    grid->addWidget(TextLabel(*this, "Heading" + std::to_string(c + 1), headings[c]), 0, c + 1);
  // The row order is displacement, block coefficient, prismatic coefficient, LCB, midship
  // coefficient. It is shared by the caption, decimal and tolerance tables, by the arrays in
  // UpdateDifferences and Execute, by the request in Button1Click and by the row numbers in
  // ComboBoxChange, so a row cannot be moved in one place alone.
  for (int32_t r = 0; r < kRows; ++r) {
    const std::string n = std::to_string(r + 1);
    grid->addWidget(TextLabel(*this, "Caption" + n, kRowCaptions[r]), r + 1, 0);
    Edit[r] = Add<QLineEdit>("Edit" + n);
    Diff[r] = Add<QLineEdit>("Diff" + n);
    for (QLineEdit* shown : {Edit[r], Diff[r]}) {
      shown->setReadOnly(true);
      shown->setAlignment(Qt::AlignRight);
    }
    Input[r] = Add<TNavoNumInput>("Input" + n);
    Input[r]->SetDecimals(kDecimals[r]);
    grid->addWidget(Edit[r], r + 1, 1);
    grid->addWidget(Input[r], r + 1, 2);
    grid->addWidget(Diff[r], r + 1, 3);
  }
  Label4 = Add<QLabel>("Label4");
  Label9 = Add<QLabel>("Label9");
  // The units of displacement (grid row 1) and of LCB (grid row 4); UpdateData fills them in from
  // the project's units.
  grid->addWidget(Label4, 1, 4);
  grid->addWidget(Label9, 4, 4);
  const int32_t extras[3] = {3877, 3878, 3879};
  QLabel** values[3] = {&AftPrismatic, &ForePrismatic, &MaxDisplacement};
  for (int32_t i = 0; i < 3; ++i) {
    *values[i] = Add<QLabel>("ExtraValue" + std::to_string(i + 1));
    grid->addWidget(TextLabel(*this, "Extra" + std::to_string(i + 1), extras[i]), kRows + 1 + i, 0);
    grid->addWidget(*values[i], kRows + 1 + i, 1, 1, 3);
  }

  auto* side = new QGridLayout();
  top->addLayout(side);
  side->addWidget(TextLabel(*this, "TypeLabel", 3880), 0, 0);
  ComboBox = Add<QComboBox>("ComboBox");
  // The order counts: index 0 is read as the Lackenby method in ComboBoxChange and Button1Click,
  // any other as the midship method.
  ComboBox->addItems({UserText(3881), UserText(15)});
  side->addWidget(ComboBox, 0, 1);
  side->addWidget(TextLabel(*this, "IterationsLabel", 3882), 1, 0);
  Iterations = Add<TNavoNumInput>("Iterations");
  Iterations->SetDataType(dtInteger);
  // The maximum first: a minimum above the present maximum (0) would be cut down to it.
  Iterations->SetMax(TNavoHullformTransformation::kMaxIterations);
  Iterations->SetMin(1);
  Iterations->SetValidate(true);
  Iterations->SetValue(15);
  side->addWidget(Iterations, 1, 1);
  Redraw = Add<QCheckBox>("Redraw");
  Redraw->setText(UserText(3883));
  Redraw->setChecked(true);
  side->addWidget(Redraw, 2, 0, 1, 2);
  LayerBox = Add<TNavoCheckListBox>("LayerBox");
  side->addWidget(LayerBox, 3, 0, 1, 2);
  Progress = Add<QLabel>("Progress");
  side->addWidget(Progress, 4, 0, 1, 2);

  // The viewports must exist before the panels, which are handed references to them.
  FViewport = std::make_unique<TNavoViewport>();
  FTopView = std::make_unique<TNavoViewport>();
  auto* views = new QHBoxLayout();
  main->addLayout(views, 1);
  FViewportPanel = Register(new TQtPanel(*FViewport, this), "Viewport");
  FTopViewPanel = Register(new TQtPanel(*FTopView, this), "TopView");
  for (TQtPanel* panel : {FViewportPanel, FTopViewPanel}) {
    panel->setMinimumSize(240, 180);
    views->addWidget(panel, 1);
  }
  BindViews();

  auto* buttons = new QHBoxLayout();
  main->addLayout(buttons);
  SpeedButton2 = Button(*this, "SpeedButton2", 3689, this);
  buttons->addWidget(SpeedButton2);
  buttons->addStretch(1);
  Button1 = Button(*this, "Button1", 3610, this);
  BitBtn1 = Button(*this, "BitBtn1", 3875, this);
  BitBtn2 = Button(*this, "BitBtn2", 519, this);
  for (QToolButton* b : {Button1, BitBtn1, BitBtn2}) buttons->addWidget(b);

  connect(Button1, &QToolButton::clicked, this, GuardedHandler([this] { Button1Click(); }));
  // The buttons are disabled during a run; the handlers test FRunning as well.
  connect(BitBtn1, &QToolButton::clicked, this, GuardedHandler([this] {
            if (!FRunning) SetModalResult(mrOk);
          }));
  connect(BitBtn2, &QToolButton::clicked, this, GuardedHandler([this] {
            if (!FRunning) SetModalResult(mrCancel);
          }));
  connect(SpeedButton2, &QToolButton::clicked, this, GuardedHandler([this] { SpeedButton2Click(); }));
  connect(ComboBox, &QComboBox::currentIndexChanged, this, GuardedHandler([this] { ComboBoxChange(); }));
  Input[0]->OnAfterSetValue = [this](QObject*) { Input1AfterSetValue(); };
  Input[1]->OnAfterSetValue = [this](QObject*) { Input2AfterSetValue(); };
  Input[2]->OnAfterSetValue = [this](QObject*) { Input3AfterSetValue(); };
  // The LCB and the midship coefficient stand alone: their change only shows.
  Input[3]->OnAfterSetValue = [this](QObject*) { UpdateDifferences(); };
  Input[4]->OnAfterSetValue = [this](QObject*) { UpdateDifferences(); };
  resize(900, 640);
}

TNavoLackenbyDialog::~TNavoLackenbyDialog() {
  // The panels show the viewports: they go first.
  delete FViewportPanel;
  // Left to Qt, the panels would be deleted as children in the base class's destructor, after the
  // viewport members are already gone. Deleting them here also takes them off the parent's list,
  // so they are not deleted twice.
  delete FTopViewPanel;
}

// This and DisplacementOf take units, water density and appendage coefficient from the same
// project settings, so that typed and shown displacements are on one footing. Both need FNavoship.
float TNavoLackenbyDialog::VolumeOf(float Displacement) const {
  const TNavoProjectSettings& s = FNavoship->ProjectSettings();
  return VolumeOfDisplacement(s.ProjectUnits(), Displacement, s.ProjectWaterRelativeDensity(),
                              s.ProjectAppendageCoefficient());
}

float TNavoLackenbyDialog::DisplacementOf(float Volume) const {
  const TNavoProjectSettings& s = FNavoship->ProjectSettings();
  return DisplacementOfVolume(s.ProjectUnits(), Volume, s.ProjectWaterRelativeDensity(),
                              s.ProjectAppendageCoefficient());
}

// Measures the hull as it is now and rewrites the current column. The areas are collected only
// when a curve is passed, which the refresh during a run does not do. The difference column is
// left alone, so a caller follows this with UpdateDifferences once the inputs hold their values.
void TNavoLackenbyDialog::UpdateData(TNavoSpline* AreaCurve) {
  std::vector<T2DCoordinate> areas;
  FCurrent = FTransformation->Evaluate(AreaCurve != nullptr ? &areas : nullptr);
  if (AreaCurve != nullptr) {
    // Kept as fractions of the mainframe area; the plan view scales them to fill it.
    AreaCurve->Clear();
    const float main = FTransformation->MainArea();
    // With a mainframe area of 40 a section of 30 is stored as 0.75. A mainframe area of zero
    // cannot be divided by, so the areas then stay as they are.
    for (const T2DCoordinate& p : areas) AreaCurve->Add(T3DCoordinate{p.X, main != 0.0f ? p.Y / main : p.Y, 0.0f});
  }
  const TNavoProjectSettings& s = FNavoship->ProjectSettings();
  Edit[0]->setText(AutoText(DisplacementOf(FCurrent.Volume)));
  Edit[1]->setText(FixedText(FCurrent.Cb, 4));
  Edit[2]->setText(FixedText(FCurrent.Cp, 4));
  Edit[3]->setText(FixedText(FCurrent.LCB, 3));
  Edit[4]->setText(FixedText(FCurrent.Cm, 4));
  std::string weight, length;
  WeightUnitLabel(s.ProjectUnits(), weight);
  LengthUnitLabel(s.ProjectUnits(), length);
  Label4->setText(QString::fromStdString(weight));
  Label9->setText(QString::fromStdString(length));
  AftPrismatic->setText(": " + FixedText(FCurrent.Aft.Prismatic, 4));
  ForePrismatic->setText(": " + FixedText(FCurrent.Fore.Prismatic, 4));
  // The displacement of a body with the mainframe area over its whole length, that is with a
  // prismatic coefficient of 1: length 100 and area 40 give a volume of 4000.
  const float most = DisplacementOf(FCurrent.Length * FTransformation->MainArea());
  MaxDisplacement->setText(": " + AutoText(most) + " " + QString::fromStdString(weight));
}

void TNavoLackenbyDialog::UpdateDifferences() {
  const double current[kRows] = {DisplacementOf(FCurrent.Volume), FCurrent.Cb, FCurrent.Cp, FCurrent.LCB, FCurrent.Cm};
  for (int32_t r = 0; r < kRows; ++r) {
    // Desired less current: 1020 wanted against 1000 present shows 20, so a positive figure means
    // the hull has still to gain.
    const double difference = static_cast<double>(Input[r]->StoredValue()) - current[r];
    Diff[r]->setText(r == 0 ? AutoText(difference) : FixedText(difference, kDecimals[r]));
    QPalette colours = Diff[r]->palette();
    // A NaN difference fails the comparison and so shows red.
    const TColor colour = std::fabs(difference) <= kTolerances[r] ? kGreen : kRed;
    // TColor holds red in its lowest byte, then green, then blue, so the channels are taken out
    // one by one for QColor.
    colours.setColor(QPalette::Text, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    Diff[r]->setPalette(colours);
  }
}

// The desired values follow each other with the definitions of the current ones: the
// block coefficient on the half bodies' length, the larger breadth and the draught, the
// prismatic coefficient on that length and the mainframe area.
void TNavoLackenbyDialog::ShowDesiredVolume(float Volume, int32_t Skip) {
  // With length 100, breadth 20 and draught 5 the box is 10000, and a volume of 6000 gives a block
  // coefficient of 0.6. A mainframe area of 90 makes the prism 9000 and the prismatic coefficient
  // 0.6667.
  const double length = FCurrent.Length;
  const double box = length * FCurrent.Breadth * FNavoship->ProjectSettings().ProjectDraft();
  const double prism = length * FTransformation->MainArea();
  // Skip is the row the user typed in. It is not written back, since the way through the volume
  // and its rounding could alter what was typed. A volume that is not positive sets the other
  // linked rows to 0.
  if (Skip != 0) Input[0]->SetValue(Volume > 0.0f ? DisplacementOf(Volume) : 0.0f);
  if (Skip != 1) Input[1]->SetValue(Volume > 0.0f ? Ratio(Volume, box) : 0.0);
  if (Skip != 2) Input[2]->SetValue(Volume > 0.0f ? Ratio(Volume, prism) : 0.0);
  UpdateDifferences();
}

// Volume is the common currency of the three linked rows: each handler turns its own value into a
// volume and lets ShowDesiredVolume derive the other two.
void TNavoLackenbyDialog::Input1AfterSetValue() {
  const long double displacement = Input[0]->StoredValue();
  ShowDesiredVolume(displacement > 0 ? VolumeOf(static_cast<float>(displacement)) : 0.0f, 0);
}

// The reverse of the block coefficient: 0.65 on a box of 10000 gives a volume of 6500, from which
// displacement and prismatic coefficient follow.
void TNavoLackenbyDialog::Input2AfterSetValue() {
  const double box = static_cast<double>(FCurrent.Length) * FCurrent.Breadth * FNavoship->ProjectSettings().ProjectDraft();
  ShowDesiredVolume(static_cast<float>(Input[1]->StoredValue() * box), 1);
}

// The product must stay the one ShowDesiredVolume divides by, or a typed prismatic coefficient
// would disagree with the displacement derived from it.
void TNavoLackenbyDialog::Input3AfterSetValue() {
  const double prism = static_cast<double>(FCurrent.Length) * FTransformation->MainArea();
  ShowDesiredVolume(static_cast<float>(Input[2]->StoredValue() * prism), 2);
}

// The Lackenby method opens rows 0 to 3, the midship method only row 4. The values of disabled
// rows are kept and still go into the request.
void TNavoLackenbyDialog::ComboBoxChange() {
  const bool lackenby = ComboBox->currentIndex() == 0;
  for (int32_t r = 0; r < 4; ++r) Input[r]->setEnabled(lackenby);
  Input[4]->setEnabled(!lackenby);
}

void TNavoLackenbyDialog::FillLayerList() {
  // Ticks stay with the layer's place in the model; a first fill ticks the visible ones.
  std::vector<std::pair<const TNavoSubdivisionLayer*, bool>> ticks;
  // Row i of the box belongs to FLayers[i], so the ticks are saved before either is cleared. The
  // old pointers are only compared with the present layers and never followed, so a layer that no
  // longer exists does no harm.
  for (int32_t i = 0; i < LayerBox->Count(); ++i) ticks.emplace_back(FLayers[i], LayerBox->Checked(i));
  const bool first = FLayers.empty();
  LayerBox->clear();
  FLayers.clear();
  TNavoSubdivisionSurface& surface = FNavoship->Surface();
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer* layer = surface.GetLayer(i);
    // Empty layers get no row, so a row number is not a layer number: if layer 1 of 0 to 2 is
    // empty, row 1 is layer 2. FLayers makes the translation.
    if (layer->Count() == 0) continue;
    // On a refill a layer that was not listed before starts unticked, even when it is visible.
    bool ticked = first && layer->Visible();
    for (const auto& [old, tick] : ticks)
      if (old == layer) ticked = tick;
    LayerBox->AddItem(layer->Name(), ticked);
    FLayers.push_back(layer);
  }
}

void TNavoLackenbyDialog::SetRunning(bool Value) {
  FRunning = Value;
  for (QToolButton* b : {Button1, BitBtn1, BitBtn2}) b->setEnabled(!Value);
  if (!Value) Progress->clear();
}

// Called by the transformation during the run. The result is always true, so nothing here asks for
// the run to be stopped.
bool TNavoLackenbyDialog::Iterated(int32_t Iteration) {
  Progress->setText(UserText(3884, {std::to_string(Iteration)}));
  if (Redraw->isChecked()) FNavoship->Redraw();
  UpdateData(nullptr);
  UpdateDifferences();
  // Lets the window repaint between iterations, but also delivers clicks and keys in the middle of
  // the run, which is why FRunning is tested in the handlers.
  Ui().ProcessMessages();
  return true;
}

void TNavoLackenbyDialog::Button1Click() {
  if (FRunning) return;
  TNavoHullformRequest request;
  // The inputs are copied before the run starts. Typing during it changes the differences shown
  // but not the targets being worked towards.
  request.Type = ComboBox->currentIndex() == 0 ? TNavoHullformRequest::Lackenby : TNavoHullformRequest::Midship;
  request.DesiredDisplacement = static_cast<float>(Input[0]->StoredValue());
  request.DesiredLCB = static_cast<float>(Input[3]->StoredValue());
  request.DesiredMidshipCoefficient = static_cast<float>(Input[4]->StoredValue());
  request.MaxIterations = Iterations->AsInteger();
  for (int32_t i = 0; i < LayerBox->Count(); ++i)
    if (LayerBox->Checked(i)) request.Layers.push_back(FLayers[i]);
  // The hook holds a bare pointer to the dialog, so the dialog has to stay alive until the run
  // returns.
  request.Hook = [this](int32_t Iteration) { return Iterated(Iteration); };
  TNavoTransformOutcome outcome;
  SetRunning(true);
  try {
    outcome = TNavoEdit::OfShip(*FNavoship).Modelling().Hullform_Transform(*FTransformation, request);
  } catch (...) {
    // Without this an exception would leave the buttons disabled and the dialog impossible to
    // close.
    SetRunning(false);
    throw;
  }
  SetRunning(false);
  const float draft = FNavoship->ProjectSettings().ProjectDraft();
  if (outcome.Succeeded()) {
    // Stays true when a later run in the same session fails, since the hull has already been
    // changed.
    FModified = true;
    CollectStations(FNewStations);
    CollectWaterline(FNewWaterline, draft);
    FViewport->ZoomExtents();
    if (!FNewSectionalAreaCurve) FNewSectionalAreaCurve = std::make_unique<TNavoSpline>();
    UpdateData(FNewSectionalAreaCurve.get());
    FTopView->ZoomExtents();
  } else {
    // The layers are listed afresh with their ticks carried over, and the current values are
    // measured again. The new stations, waterline and area curve stay those of the last run that
    // succeeded.
    FillLayerList();
    UpdateData(nullptr);
  }
  UpdateDifferences();
  FNavoship->Redraw();
}

void TNavoLackenbyDialog::SpeedButton2Click() {
  TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true), Caption());
}

void TNavoLackenbyDialog::closeEvent(QCloseEvent* Event) {
  // The run's cuts belong to the dialog: it cannot close under them.
  if (FRunning) {
    Event->ignore();
    return;
  }
  TNavoForm::closeEvent(Event);
}

// Escape comes to a Qt dialog through reject and not first as a close event, so the test in
// closeEvent alone would not hold it during a run.
void TNavoLackenbyDialog::reject() {
  if (!FRunning) TNavoForm::reject();
}

bool TNavoLackenbyDialog::Execute(TNavoShip& Navoship, bool& Modified) {
  FNavoship = &Navoship;
  FModified = false;
  const float draft = Navoship.ProjectSettings().ProjectDraft();
  // Collected before any run can change the hull, as the originals for the new shape to be
  // compared with.
  CollectStations(FOriginalStations);
  CollectWaterline(FOriginalWaterline, draft);
  ComboBox->setCurrentIndex(0);
  // Called directly, because setting the index to 0 signals nothing when it is 0 already, and the
  // inputs would keep their enabled state.
  ComboBoxChange();
  // Box and vector are emptied together: FillLayerList looks up FLayers for each row in the box,
  // and it takes an empty FLayers as the sign of a first fill.
  FLayers.clear();
  LayerBox->clear();
  FillLayerList();
  // Must come before UpdateData and before the inputs get their values, as both paths use the
  // transformation.
  FTransformation = std::make_unique<TNavoHullformTransformation>(Navoship);
  FOriginalSectionalAreaCurve = std::make_unique<TNavoSpline>();
  UpdateData(FOriginalSectionalAreaCurve.get());
  // The desired displacement keeps three decimals, fewer than the current value may show,
  // so that it can be typed as exactly as the current one is known.
  const float displacement = DisplacementOf(FCurrent.Volume);
  const double current[kRows] = {displacement, FCurrent.Cb, FCurrent.Cp, FCurrent.LCB, FCurrent.Cm};
  // The desired values start equal to the current ones; a value that is not finite starts at 0
  // where the current column shows a dash.
  for (int32_t r = 0; r < kRows; ++r) Input[r]->SetValue(std::isfinite(current[r]) ? current[r] : 0.0);
  UpdateDifferences();
  TQtFormPlacement placement(this);
  // The window gets its stored place and size before the views are zoomed, so that they are fitted
  // to the size they will have.
  Navoship.Form_Restore(placement);
  FViewport->ZoomExtents();
  FTopView->ZoomExtents();
  const int32_t result = ShowModal();
  Navoship.Form_Store(placement);
  // Released here, so that nothing built on this ship is kept until the next Execute, which may be
  // given another one.
  FTransformation.reset();
  for (TSplines* list : {&FOriginalStations, &FNewStations, &FOriginalWaterline, &FNewWaterline}) list->clear();
  FOriginalSectionalAreaCurve.reset();
  FNewSectionalAreaCurve.reset();
  // Told apart from the result: a successful run followed by Cancel returns false with Modified
  // true. The hull is not put back here, so the caller has to look at both.
  Modified = FModified;
  return result == mrOk;
}

}  // namespace navo
