#include "dialogs/analysis/michlet_output_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "model/ship_units.h"
#include "platform/number_format.h"
#include "ship/ship.h"

namespace navo {

void TNavoMichletPreview::SetHull(const TNavoMichletHull* Hull, float Draft, float Distance, bool Multihull) {
  FHull = Hull;
  FDraft = Draft;
  FDistance = Distance;
  FMultihull = Multihull;
  update();
}

void TNavoMichletPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (FHull == nullptr || FHull->Offsets.empty() || FHull->Offsets[0].size() < 2 || !(FDraft > 0)) return;
  const size_t w = FHull->Offsets[0].size();
  float ymax = 0;
  for (const std::vector<float>& row : FHull->Offsets)
    for (const float y : row) ymax = std::max(ymax, y);
  const float centre = FMultihull ? 0.5f * FDistance : 0.0f;
  const float halfWidth = std::max(ymax + centre, 1e-3f);
  const double scale = std::min((width() - 20) / (2.0 * halfWidth), (height() - 20) / static_cast<double>(FDraft));
  const auto at = [&](float Y, float Z) {
    return QPointF(width() / 2.0 + Y * scale, height() - 10 - Z * scale);
  };
  p.setRenderHint(QPainter::Antialiasing);
  const float centres[2] = {centre, -centre};
  for (int h = 0; h < (FMultihull ? 2 : 1); ++h) {
    for (const float side : {1.0f, -1.0f}) {
      p.setPen(QPen(QColor(0, 0, 160), 1));
      for (const std::vector<float>& row : FHull->Offsets)
        for (size_t i = 0; i + 1 < w; ++i) {
          const float z0 = static_cast<float>(i) / static_cast<float>(w - 1) * FDraft;
          const float z1 = static_cast<float>(i + 1) / static_cast<float>(w - 1) * FDraft;
          // Both ends on the centre line: no segment.
          if (row[i] < 0.0001f && row[i + 1] < 0.0001f) continue;
          p.drawLine(at(centres[h] + side * row[i], z0), at(centres[h] + side * row[i + 1], z1));
        }
      p.setPen(QPen(QColor(0, 140, 0), 1, Qt::DotLine));
      for (size_t i = 0; i < w; ++i) {
        const float z = static_cast<float>(i) / static_cast<float>(w - 1) * FDraft;
        float widest = 0;
        for (const std::vector<float>& row : FHull->Offsets) widest = std::max(widest, row[i]);
        if (widest >= 0.0001f) p.drawLine(at(centres[h], z), at(centres[h] + side * widest, z));
      }
    }
  }
}

namespace {

TNavoNumInput* NumberInput(TNavoForm& Form, const std::string& Name, int Decimals, bool Integer = false) {
  auto* e = Form.Add<TNavoNumInput>(Name);
  if (Integer) {
    e->SetDataType(dtInteger);
  } else {
    e->SetDecimals(static_cast<uint16_t>(Decimals));
  }
  e->SetAlignment(taRightJustify);
  return e;
}

// A caption, its input and its unit label, which is returned.
QLabel* Row(QGridLayout* Grid, int R, const QString& Caption, QWidget* Input, const std::string& Unit = "") {
  Grid->addWidget(new QLabel(Caption), R, 0);
  Grid->addWidget(Input, R, 1);
  auto* unit = new QLabel(QString::fromStdString(Unit));
  Grid->addWidget(unit, R, 2);
  return unit;
}

}  // namespace

TNavoMichletOutputDialog::TNavoMichletOutputDialog(QWidget* Parent) : TNavoForm("TNavoMichletOutputDialog", Parent) {
  Build();
}

TNavoMichletOutputDialog::~TNavoMichletOutputDialog() = default;

void TNavoMichletOutputDialog::Build() {
  SetCaption(GetUserString(4292));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = Add<QTabWidget>("PageControl1");
  layout->addWidget(tabs, 1);

  auto* hullPage = new QWidget;
  auto* hullLayout = new QHBoxLayout(hullPage);
  auto* hullGrid = new QGridLayout;
  Edit1 = NumberInput(*this, "Edit1", 0, true);
  Edit2 = NumberInput(*this, "Edit2", 0, true);
  Edit3 = NumberInput(*this, "Edit3", 3);
  Edit3->SetMax(1e10);
  Edit3->SetValidate(true);
  Edit4 = NumberInput(*this, "Edit4", 3);
  Edit4->setReadOnly(true);
  Edit5 = NumberInput(*this, "Edit5", 3);
  Edit5->setReadOnly(true);
  Distance = NumberInput(*this, "Distance", 3);
  Row(hullGrid, 0, UserText(4293), Edit1);
  Row(hullGrid, 1, UserText(4294), Edit2);
  FUnitLabels[0] = Row(hullGrid, 2, UserText(326), Edit3);
  FUnitLabels[1] = Row(hullGrid, 3, UserText(698), Edit4);
  FUnitLabels[3] = Row(hullGrid, 4, UserText(350), Edit5);
  auto* config = Add<QGroupBox>("RadioGroup1");
  config->setTitle(UserText(4295));
  auto* configLayout = new QVBoxLayout(config);
  const QString hullCaptions[3] = {UserText(6066), UserText(4296), UserText(6404)};
  for (int i = 0; i < 3; ++i) {
    HullButtons[i] = Add<QRadioButton>("RadioButton" + std::to_string(i + 1), config);
    HullButtons[i]->setText(hullCaptions[i]);
    configLayout->addWidget(HullButtons[i]);
    connect(HullButtons[i], &QRadioButton::toggled, this, [this, i](bool On) {
      if (On && !FShowing) SetHulls(static_cast<TNavoMichletHulls>(i));
    });
  }
  hullGrid->addWidget(config, 5, 0, 1, 3);
  FUnitLabels[2] = Row(hullGrid, 6, UserText(4297), Distance);
  hullGrid->setRowStretch(7, 1);
  hullLayout->addLayout(hullGrid);
  Preview = new TNavoMichletPreview(hullPage);
  Preview->setMinimumSize(260, 200);
  hullLayout->addWidget(Preview, 1);
  tabs->addTab(hullPage, UserText(4298));

  auto* envPage = new QWidget;
  auto* envGrid = new QGridLayout(envPage);
  Edit6 = NumberInput(*this, "Edit6", 3);
  Edit6->SetMin(9.6L);
  Edit6->SetMax(9.9L);
  Edit6->SetValidate(true);
  Edit7 = NumberInput(*this, "Edit7", 3);
  Edit7->SetMin(0.995L);
  Edit7->SetMax(1.03L);
  Edit7->SetValidate(true);
  Edit8 = NumberInput(*this, "Edit8", 4);
  Edit8->setReadOnly(true);
  Edit9 = NumberInput(*this, "Edit9", 2);
  Edit9->SetMax(10000);
  Edit9->SetValidate(true);
  Row(envGrid, 0, UserText(4299), Edit6, "[m/s2]");
  Row(envGrid, 1, UserText(50), Edit7);
  Row(envGrid, 2, UserText(4300), Edit8, "*10-6  [m2/s]");
  Row(envGrid, 3, UserText(4301), Edit9, "[m]");
  envGrid->setRowStretch(4, 1);
  tabs->addTab(envPage, UserText(3671));

  auto* resPage = new QWidget;
  auto* resGrid = new QGridLayout(resPage);
  const float maxKnots = MichletMaxKnots();
  Edit12 = NumberInput(*this, "Edit12", 3);
  Edit12->SetMin(0.02L);
  Edit12->SetMax(maxKnots - 0.1f);
  Edit12->SetValidate(true);
  Edit13 = NumberInput(*this, "Edit13", 3);
  Edit13->SetMin(0.1L);
  Edit13->SetMax(maxKnots);
  Edit13->SetValidate(true);
  Edit14 = NumberInput(*this, "Edit14", 0, true);
  Edit14->SetMin(2);
  Edit14->SetMax(kMichletMaxSpeeds);
  Edit14->SetValidate(true);
  Row(resGrid, 0, UserText(4302), Edit12, GetUserString(6426));
  Label25 = Add<QLabel>("_Label25");
  resGrid->addWidget(Label25, 0, 3);
  Row(resGrid, 1, UserText(4303), Edit13, GetUserString(6426));
  Label26 = Add<QLabel>("_Label26");
  resGrid->addWidget(Label26, 1, 3);
  Row(resGrid, 2, UserText(4304), Edit14);
  auto* friction = Add<QGroupBox>("RadioGroup2");
  friction->setTitle(UserText(4305));
  auto* frictionLayout = new QVBoxLayout(friction);
  const QString frictionCaptions[3] = {UserText(683), "ITTC 1957", "Grigson"};
  for (int i = 0; i < 3; ++i) {
    FrictionButtons[i] = Add<QRadioButton>("FrictionButton" + std::to_string(i + 1), friction);
    FrictionButtons[i]->setText(frictionCaptions[i]);
    frictionLayout->addWidget(FrictionButtons[i]);
  }
  resGrid->addWidget(friction, 3, 0, 1, 4);
  resGrid->setRowStretch(4, 1);
  tabs->addTab(resPage, UserText(272));

  auto* wavePage = new QWidget;
  auto* waveLayout = new QHBoxLayout(wavePage);
  auto* sector = Add<QGroupBox>("GroupBox1");
  sector->setTitle(UserText(4306));
  auto* sectorGrid = new QGridLayout(sector);
  Edit15 = NumberInput(*this, "Edit15", 2);
  Edit16 = NumberInput(*this, "Edit16", 2);
  Edit17 = NumberInput(*this, "Edit17", 2);
  Edit18 = NumberInput(*this, "Edit18", 0, true);
  Edit19 = NumberInput(*this, "Edit19", 0, true);
  Row(sectorGrid, 0, "R0", Edit15, "[m]");
  Row(sectorGrid, 1, "R1", Edit16, "[m]");
  Row(sectorGrid, 2, "Beta", Edit17, "[Degr]");
  Row(sectorGrid, 3, "Nr (2-200)", Edit18);
  Row(sectorGrid, 4, UserText(4307), Edit19);
  auto* rect = Add<QGroupBox>("GroupBox2");
  rect->setTitle(UserText(4308));
  auto* rectGrid = new QGridLayout(rect);
  Edit20 = NumberInput(*this, "Edit20", 2);
  Edit21 = NumberInput(*this, "Edit21", 2);
  Edit22 = NumberInput(*this, "Edit22", 2);
  Edit23 = NumberInput(*this, "Edit23", 2);
  Edit24 = NumberInput(*this, "Edit24", 0, true);
  Edit25 = NumberInput(*this, "Edit25", 0, true);
  Row(rectGrid, 0, "X0", Edit20, "[m]");
  Row(rectGrid, 1, "X1", Edit21, "[m]");
  Row(rectGrid, 2, "Y0", Edit22, "[m]");
  Row(rectGrid, 3, "Y1", Edit23, "[m]");
  Row(rectGrid, 4, "N x", Edit24);
  Row(rectGrid, 5, "N y", Edit25);
  for (TNavoNumInput* e : {Edit18, Edit19, Edit24, Edit25}) {
    e->SetMin(2);
    e->SetMax(200);
    e->SetValidate(true);
  }
  waveLayout->addWidget(sector);
  waveLayout->addWidget(rect);
  tabs->addTab(wavePage, UserText(6405));

  auto* panel = Add<QFrame>("Panel1");
  auto* bottom = new QHBoxLayout(panel);
  bottom->addStretch(1);
  OKButton = Add<QToolButton>("OKbutton", panel);
  OKButton->setText(UserText(3875));
  CancelButton = Add<QToolButton>("CancelButton", panel);
  CancelButton->setText(UserText(519));
  bottom->addWidget(OKButton);
  bottom->addWidget(CancelButton);
  layout->addWidget(panel);

  for (TNavoNumInput* e : {Edit1, Edit2, Edit3, Distance, Edit6, Edit7, Edit9, Edit12, Edit13, Edit14, Edit15, Edit16,
                           Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25})
    e->OnAfterSetValue = [this](QObject*) {
      if (!FShowing) ReadInputs();
    };
  connect(OKButton, &QToolButton::clicked, this, [this] {
    ReadInputs();
    SetModalResult(mrOk);
  });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  resize(640, 400);
}

std::string TNavoMichletOutputDialog::Froude(float Knots) const {
  if (!(FHull.Length * FInput.G > 0)) return "";
  return "Fn " + FormatFixed(MichletFroudeNumber(Knots, FHull.Length, FInput.G), 18, 3);
}

// Every value as its setter left it, back into the inputs.
void TNavoMichletOutputDialog::ShowInput() {
  FShowing = true;
  Edit1->SetValue(FInput.Stations);
  Edit2->SetValue(FInput.Waterlines);
  Edit3->SetValue(FInput.Draft);
  Edit4->SetValue(FHull.Length);
  Edit5->SetValue(FHull.Volume);
  Distance->SetValue(FInput.Distance);
  Distance->setEnabled(FInput.Hulls != TNavoMichletHulls::Monohull);
  HullButtons[static_cast<int>(FInput.Hulls)]->setChecked(true);
  FrictionButtons[std::clamp(FInput.SkinFriction, 0, 2)]->setChecked(true);
  Edit6->SetValue(FInput.G);
  Edit7->SetValue(FInput.WaterDensity);
  Edit8->SetValue(FInput.WaterViscosity);
  Edit9->SetValue(FInput.WaterDepth);
  Edit12->SetValue(FInput.StartSpeed);
  Edit13->SetValue(FInput.EndSpeed);
  Edit14->SetValue(FInput.NumberOfSpeeds);
  Label25->setText(QString::fromStdString(Froude(FInput.StartSpeed)));
  Label26->setText(QString::fromStdString(Froude(FInput.EndSpeed)));
  Edit15->SetValue(FInput.R0);
  Edit16->SetValue(FInput.R1);
  Edit17->SetValue(FInput.Beta);
  Edit18->SetValue(FInput.Nr);
  Edit19->SetValue(FInput.NBeta);
  Edit20->SetValue(FInput.X0);
  Edit21->SetValue(FInput.X1);
  Edit22->SetValue(FInput.Y0);
  Edit23->SetValue(FInput.Y1);
  Edit24->SetValue(FInput.Nx);
  Edit25->SetValue(FInput.Ny);
  Preview->SetHull(&FHull, FInput.Draft, FInput.Distance, FInput.Hulls != TNavoMichletHulls::Monohull);
  FShowing = false;
}

// The inputs through their setters' rules, then the cut anew.
void TNavoMichletOutputDialog::ReadInputs() {
  const TNavoMichletInput old = FInput;
  const auto value = [](TNavoNumInput* E) {
    const float v = static_cast<float>(E->StoredValue());
    return std::isfinite(v) ? v : 0.0f;
  };
  FInput.Stations = MichletGridCount(Edit1->AsInteger());
  FInput.Waterlines = MichletGridCount(Edit2->AsInteger());
  FInput.Draft = std::max(0.0f, value(Edit3));
  FInput.Distance = FInput.Hulls == TNavoMichletHulls::Monohull ? 0.0f : std::max(0.0f, value(Distance));
  FInput.G = value(Edit6);
  FInput.WaterDensity = std::clamp(value(Edit7), 0.995f, 1.03f);
  FInput.WaterViscosity = KinematicViscosity(fuMetric_M, FInput.WaterDensity);
  FInput.WaterDepth = std::clamp(value(Edit9), 0.0f, 10000.0f);
  FInput.NumberOfSpeeds = std::clamp(Edit14->AsInteger(), 2, kMichletMaxSpeeds);
  for (int i = 0; i < 3; ++i)
    if (FrictionButtons[i]->isChecked()) FInput.SkinFriction = i;
  FInput.R0 = value(Edit15);
  FInput.R1 = value(Edit16);
  FInput.Beta = value(Edit17);
  FInput.Nr = std::clamp(Edit18->AsInteger(), 2, 200);
  FInput.NBeta = std::clamp(Edit19->AsInteger(), 2, 200);
  FInput.X0 = value(Edit20);
  FInput.X1 = value(Edit21);
  FInput.Y0 = value(Edit22);
  FInput.Y1 = value(Edit23);
  FInput.Nx = std::clamp(Edit24->AsInteger(), 2, 200);
  FInput.Ny = std::clamp(Edit25->AsInteger(), 2, 200);
  FShowing = true;  // the speed setters show nothing until the cut is new
  if (value(Edit12) != old.StartSpeed) SetStartSpeed(value(Edit12));
  if (value(Edit13) != old.EndSpeed) SetEndSpeed(value(Edit13));
  FShowing = false;
  Recompute();
}

void TNavoMichletOutputDialog::Recompute() {
  if (FNavoship != nullptr) FHull = CalculateMichletHull(*FNavoship, FInput);
  // The wave cuts start clear of the hull.
  FInput.R0 = std::max(FInput.R0, 1.5f * FHull.Length);
  FInput.X0 = std::max(FInput.X0, 1.5f * FHull.Length);
  FInput.R1 = std::max(FInput.R1, 2.5f * FHull.Length);
  FInput.X1 = std::max(FInput.X1, 2.5f * FHull.Length);
  FInput.Beta = std::clamp(FInput.Beta, 10.0f, 90.0f);
  ShowInput();
}

void TNavoMichletOutputDialog::SetNumberOfStations(int32_t Value) {
  FInput.Stations = MichletGridCount(Value);
  Recompute();
}

void TNavoMichletOutputDialog::SetNumberOfWaterlines(int32_t Value) {
  FInput.Waterlines = MichletGridCount(Value);
  Recompute();
}

void TNavoMichletOutputDialog::SetDraft(float Value) {
  FInput.Draft = std::isfinite(Value) ? std::max(0.0f, Value) : 0.0f;
  Recompute();
}

void TNavoMichletOutputDialog::SetWaterDensity(float Value) {
  FInput.WaterDensity = std::clamp(std::isfinite(Value) ? Value : 1.025f, 0.995f, 1.03f);
  FInput.WaterViscosity = KinematicViscosity(fuMetric_M, FInput.WaterDensity);
  if (!FShowing) ShowInput();
}

void TNavoMichletOutputDialog::SetStartSpeed(float Value) {
  FInput.StartSpeed = std::clamp(std::isfinite(Value) ? Value : 0.0f, 0.02f, MichletMaxKnots() - 0.1f);
  if (FInput.StartSpeed >= FInput.EndSpeed - 0.1f) FInput.EndSpeed = FInput.StartSpeed + 0.1f;
  if (!FShowing) ShowInput();
}

void TNavoMichletOutputDialog::SetEndSpeed(float Value) {
  FInput.EndSpeed = std::min(std::max(std::isfinite(Value) ? Value : 0.0f, FInput.StartSpeed + 0.0194f), MichletMaxKnots());
  if (!FShowing) ShowInput();
}

void TNavoMichletOutputDialog::SetHulls(TNavoMichletHulls Value) {
  FInput.Hulls = Value;
  if (Value == TNavoMichletHulls::Monohull) FInput.Distance = 0;
  Recompute();
}

void TNavoMichletOutputDialog::SetDistance(float Value) {
  FInput.Distance = FInput.Hulls == TNavoMichletHulls::Monohull || !std::isfinite(Value) ? 0.0f : std::max(0.0f, Value);
  Recompute();
}

void TNavoMichletOutputDialog::Prepare(TNavoShip& Navoship, const TNavoMichletInput& Input) {
  FNavoship = &Navoship;
  FInput = Input;
  FInput.Stations = MichletGridCount(FInput.Stations);
  FInput.Waterlines = MichletGridCount(FInput.Waterlines);
  std::string length, volume;
  LengthUnitLabel(Navoship.ProjectSettings().ProjectUnits(), length);
  VolumeUnitLabel(Navoship.ProjectSettings().ProjectUnits(), volume);
  for (int i = 0; i < 3; ++i) FUnitLabels[i]->setText(QString::fromStdString(length));
  FUnitLabels[3]->setText(QString::fromStdString(volume));
  Recompute();
  SetWaterDensity(FInput.WaterDensity);
  SetStartSpeed(FInput.StartSpeed);
  SetEndSpeed(FInput.EndSpeed);
}

bool TNavoMichletOutputDialog::Execute(TNavoShip& Navoship, TNavoMichletInput& Input) {
  Prepare(Navoship, Input);
  if (ShowModal() != mrOk) return false;
  Input = FInput;
  return true;
}

bool TNavoMichletOutputDialog::SaveToFile(const std::string& FileName, std::string& Error) const {
  return SaveMichletFile(FileName, MichletFileLines(FInput, FHull), Error);
}

}  // namespace navo
