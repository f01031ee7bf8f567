#include "dialogs/analysis/resistance_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "commands/edit.h"
#include "commands/report_display.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "platform/qt/qt_canvas.h"
#include "ship/ship.h"
#include "stability/resistance_extraction.h"

namespace navo {

namespace {

enum class TCond { None, NotE, NotEEstimated, TransomOn, TransomOff, Props, PropsBrackets, PropsBossings, Skegs,
                   Rudders, Thrusters, BulbOn, BulbOff };
enum class TUnitKind { None, Length, Area, Weight, Angle, Speed, Temperature };
// What a set value sets off besides storing it and redrawing.
enum class TAfter { Plain, Speed, Hull, Count, Transom, Bulb };

constexpr int32_t kAnyMethod = -1;  // enabled whatever is ticked
using TInputs = TNavoSharedInputData;

struct TRow {
  const char* Name;
  int32_t Caption;  // user-string number
  TUnitKind Unit;
  int32_t Mask;
  TCond Cond;
  TAfter After;
  float TInputs::*Float;
  int32_t TInputs::*Int;
  int32_t Page;  // 0 general, 1 hull, 2.. the appendage sheets
};

// Every group of the window; check boxes and the stern type have no field here.
constexpr TRow kRows[] = {
    {"StartSpeedBox", 4302, TUnitKind::Speed, kAnyMethod, TCond::None, TAfter::Speed, nullptr, nullptr, 0},
    {"EndSpeedBox", 4343, TUnitKind::Speed, kAnyMethod, TCond::None, TAfter::Speed, nullptr, nullptr, 0},
    {"StepSpeedBox", 4344, TUnitKind::Speed, kAnyMethod, TCond::None, TAfter::Speed, nullptr, nullptr, 0},
    {"NavoNumInput5", 4345, TUnitKind::Temperature, kAnyMethod, TCond::None, TAfter::Plain,
     &TInputs::FWatertemperature, nullptr, 0},
    {"CheckBox1", 4346, TUnitKind::None, kAnyMethod, TCond::None, TAfter::Plain, nullptr, nullptr, 1},
    {"DraftBox", 326, TUnitKind::Length, 31, TCond::None, TAfter::Hull, &TInputs::FDraft, nullptr, 1},
    {"TrimBox", 327, TUnitKind::Length, 3, TCond::None, TAfter::Hull, &TInputs::FTrim, nullptr, 1},
    {"NavoNumInput2", 4347, TUnitKind::Length, 31, TCond::NotE, TAfter::Plain, &TInputs::FLpp, nullptr, 1},
    {"NavoNumInput6", 4348, TUnitKind::Length, 2, TCond::NotE, TAfter::Plain,
     &TInputs::FLengthOverSurface, nullptr, 1},
    {"NavoNumInput3", 4349, TUnitKind::Length, 31, TCond::NotE, TAfter::Plain, &TInputs::FLwl, nullptr, 1},
    {"BeamBox", 3934, TUnitKind::Length, 0, TCond::NotE, TAfter::Plain, &TInputs::FBeam, nullptr, 1},
    {"BwlBox", 4351, TUnitKind::Length, 31, TCond::NotE, TAfter::Plain, &TInputs::FBwl, nullptr, 1},
    {"DisplacementBox", 4, TUnitKind::Weight, 31, TCond::NotE, TAfter::Plain, &TInputs::FDisplacement,
     nullptr, 1},
    {"NavoNumInput4", 3870, TUnitKind::Length, 29, TCond::NotE, TAfter::Plain,
     &TInputs::FLongitudinalCOB, nullptr, 1},
    {"NavoNumInput7", 4353, TUnitKind::Area, 31, TCond::NotE, TAfter::Plain, &TInputs::FAm, nullptr, 1},
    {"NavoNumInput8", 19, TUnitKind::Area, 13, TCond::NotE, TAfter::Plain, &TInputs::FAwp, nullptr, 1},
    {"NavoNumInput30", 4354, TUnitKind::Length, 8, TCond::NotE, TAfter::Plain, &TInputs::FLCF, nullptr, 1},
    {"CheckBox4", 4355, TUnitKind::None, 5, TCond::NotE, TAfter::Plain, nullptr, nullptr, 1},
    {"NavoNumInput9", 4356, TUnitKind::Angle, 21, TCond::NotEEstimated, TAfter::Plain,
     &TInputs::FEntranceAngle, nullptr, 1},
    {"WettedSurfacebox", 4357, TUnitKind::Area, 31, TCond::NotE, TAfter::Plain, &TInputs::FWettedSurface,
     nullptr, 1},
    {"ComboBox1", 4358, TUnitKind::None, 1, TCond::None, TAfter::Plain, nullptr, nullptr, 1},
    {"CheckBox2", 4359, TUnitKind::None, 17, TCond::None, TAfter::Plain, nullptr, nullptr, 1},
    {"NavoNumInput24", 4360, TUnitKind::Length, 17, TCond::TransomOn, TAfter::Transom,
     &TInputs::FTransomLocation, nullptr, 1},
    {"NavoNumInput23", 4361, TUnitKind::Area, 17, TCond::TransomOff, TAfter::Plain, &TInputs::FTransomArea,
     nullptr, 1},
    {"NavoNumInput1", 4362, TUnitKind::None, 3, TCond::None, TAfter::Count, nullptr, &TInputs::FNProps, 2},
    {"NavoNumInput10", 4363, TUnitKind::Length, 3, TCond::Props, TAfter::Plain, &TInputs::FPropDiam,
     nullptr, 2},
    {"NavoNumInput11", 4364, TUnitKind::None, 3, TCond::Props, TAfter::Plain, nullptr, &TInputs::FNBlades, 2},
    {"NavoNumInput12", 3138, TUnitKind::None, 3, TCond::Props, TAfter::Plain, &TInputs::FAeA0, nullptr, 2},
    {"NavoNumInput13", 3139, TUnitKind::None, 3, TCond::Props, TAfter::Plain, &TInputs::FP_D, nullptr, 2},
    {"NavoNumInput14", 4367, TUnitKind::Area, 1, TCond::Props, TAfter::Plain, &TInputs::FShaftArea,
     nullptr, 2},
    {"NavoNumInput16", 4368, TUnitKind::None, 2, TCond::Props, TAfter::Count, nullptr,
     &TInputs::FNBrackets, 2},
    {"NavoNumInput15", 4369, TUnitKind::Area, 1, TCond::PropsBrackets, TAfter::Plain,
     &TInputs::FShaftBracketsArea, nullptr, 2},
    {"NavoNumInput18", 4370, TUnitKind::None, 2, TCond::Props, TAfter::Count, nullptr,
     &TInputs::FNBossings, 2},
    {"NavoNumInput17", 4371, TUnitKind::Area, 1, TCond::PropsBossings, TAfter::Plain,
     &TInputs::FHullBossingsArea, nullptr, 2},
    {"NavoNumInput26", 4372, TUnitKind::None, 1, TCond::None, TAfter::Count, nullptr, &TInputs::FNSkegs, 3},
    {"NavoNumInput27", 4373, TUnitKind::Area, 1, TCond::Skegs, TAfter::Plain, &TInputs::FSkegArea,
     nullptr, 3},
    {"NavoNumInput28", 4374, TUnitKind::None, 3, TCond::None, TAfter::Count, nullptr,
     &TInputs::FNRudders, 4},
    {"NavoNumInput29", 4375, TUnitKind::Area, 1, TCond::Rudders, TAfter::Plain, &TInputs::FRudderArea,
     nullptr, 4},
    {"NavoNumInput19", 4376, TUnitKind::None, 3, TCond::None, TAfter::Count, nullptr,
     &TInputs::FNThrusters, 5},
    {"NavoNumInput20", 4377, TUnitKind::Length, 1, TCond::Thrusters, TAfter::Plain,
     &TInputs::FBowThrusterDiam, nullptr, 5},
    {"CheckBox3", 4378, TUnitKind::None, 1, TCond::None, TAfter::Plain, nullptr, nullptr, 6},
    {"NavoNumInput25", 4379, TUnitKind::Length, 1, TCond::BulbOn, TAfter::Bulb, &TInputs::FBulbLocation,
     nullptr, 6},
    {"NavoNumInput21", 4380, TUnitKind::Area, 1, TCond::BulbOff, TAfter::Plain,
     &TInputs::FTransverseBulbArea, nullptr, 6},
    {"NavoNumInput22", 4381, TUnitKind::Length, 1, TCond::BulbOff, TAfter::Plain,
     &TInputs::FCentreOfBulbArea, nullptr, 6},
};

// The appendage sheets' titles: propeller, skeg, rudder, bow thruster and bulb.
constexpr int32_t kSheets[] = {6406, 6407, 6408, 6409, 6410};

bool ConditionHolds(TCond Cond, const TInputs& D, int32_t Selected) {
  switch (Cond) {
    case TCond::None: return true;
    case TCond::NotE: return !D.FExtractFromHull;
    case TCond::NotEEstimated: return !D.FExtractFromHull && !D.FEstimateEntranceAngle;
    case TCond::TransomOn: return D.FExtractTransomarea;
    case TCond::TransomOff: return !D.FExtractTransomarea;
    case TCond::Props: return D.FNProps > 0;
    case TCond::PropsBrackets: return D.FNProps > 0 && (D.FNBrackets > 0 || (Selected & 1) != 0);
    case TCond::PropsBossings: return D.FNProps > 0 && (D.FNBossings > 0 || (Selected & 1) != 0);
    case TCond::Skegs: return D.FNSkegs > 0;
    case TCond::Rudders: return D.FNRudders > 0;
    case TCond::Thrusters: return D.FNThrusters > 0;
    case TCond::BulbOn: return D.FExtractBulbArea;
    case TCond::BulbOff: return !D.FExtractBulbArea;
  }
  return true;
}

std::string KindUnitText(TUnitKind Kind, TNavoUnitType Units) {
  switch (Kind) {
    case TUnitKind::Length: return UnitText(LengthUnitLabel, Units);
    case TUnitKind::Area: return UnitText(AreaUnitLabel, Units);
    case TUnitKind::Weight: return UnitText(WeightUnitLabel, Units);
    case TUnitKind::Angle: return UnitText(AngleUnitLabel, Units);
    case TUnitKind::Speed: return GetUserString(6426);
    case TUnitKind::Temperature: return "[C\u00B0]";
    case TUnitKind::None: break;
  }
  return {};
}

}  // namespace

// The row is kept untyped: its type is private to this file, and the group's is not.
struct TNavoResistanceDialog::TGroup {
  const void* RowData;
  QLabel* Caption = nullptr;
  QWidget* Control = nullptr;  // a TNavoNumInput, a check box or the stern type
  QLabel* Unit = nullptr;
  TNavoNumInput* Input() const { return qobject_cast<TNavoNumInput*>(Control); }
};

namespace {
// A template, as the group's type is the dialog's own.
template <class TGroupOfDialog>
const TRow& RowOf(const TGroupOfDialog& Group) {
  return *static_cast<const TRow*>(Group.RowData);
}
}  // namespace

TNavoResistanceDialog::TNavoResistanceDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoResistanceDialog") {
  SetCaption(GetUserString(4382));
  Build();
}

TNavoResistanceDialog::~TNavoResistanceDialog() = default;

void TNavoResistanceDialog::Build() {
  auto* layout = new QHBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  Splitter1 = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(Splitter1);
  PageControl = Add<QTabWidget>("PageControl1", Splitter1);
  Image1 = Add<QLabel>("Image1", Splitter1);
  Image1->setMinimumSize(200, 150);
  Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Splitter1->addWidget(PageControl);
  Splitter1->addWidget(Image1);
  Splitter1->setStretchFactor(1, 1);
  for (const TRow& row : kRows) FGroups.push_back(TGroup{&row});
  PageControl->addTab(BuildPage(0), UserText(3970));
  PageControl->addTab(BuildPage(1), UserText(256));
  auto* sheets = Add<QTabWidget>("PageControl2", PageControl);
  for (int32_t s = 0; s < 5; ++s) sheets->addTab(BuildPage(2 + s), UserText(kSheets[s]));
  PageControl->addTab(sheets, UserText(6411));
  ReportButton = Add<QToolButton>("ReportButton", Panel1);
  ReportButton->setText(UserText(3895));
  connect(ReportButton, &QToolButton::clicked, this, GuardedHandler([this] { ReportExecute(); }));
  connect(Splitter1, &QSplitter::splitterMoved, this, GuardedHandler([this] { DrawGraph(); }));
  setMinimumSize(820, 560);  // the graph needs the room beside the pages
}

QWidget* TNavoResistanceDialog::BuildPage(int32_t Page) {
  auto* page = new QWidget(this);
  auto* outer = new QVBoxLayout(page);
  auto* grid = new QGridLayout();
  outer->addLayout(grid);
  int row = 0;
  for (TGroup& g : FGroups) {
    if (RowOf(g).Page != Page) continue;
    const std::string name = RowOf(g).Name;
    if (name.rfind("CheckBox", 0) == 0) {
      auto* box = Add<QCheckBox>(name, page);
      box->setText(UserText(RowOf(g).Caption));
      g.Control = box;
      connect(box, &QCheckBox::clicked, this, GuardedHandler([this, box] { FlagChanged(box); }));
      (name == "CheckBox1" ? CheckBox1 : name == "CheckBox2" ? CheckBox2 : name == "CheckBox3" ? CheckBox3 : CheckBox4) =
          box;
      grid->addWidget(box, row++, 0, 1, 3);
      continue;
    }
    g.Caption = Add<QLabel>("Label_" + name, page);
    g.Caption->setText(UserText(RowOf(g).Caption));
    g.Unit = Add<QLabel>("Unit_" + name, page);
    if (name == "ComboBox1") {
      ComboBox1 = Add<QComboBox>(name, page);
      ComboBox1->addItems({UserText(4383), UserText(4387), UserText(4388), UserText(4384)});
      g.Control = ComboBox1;
      connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this] {
                if (FUpdating || FShip == nullptr) return;
                Module().InputData().FSternType = ComboBox1->currentIndex();
                DrawGraph();
              }));
    } else {
      TNavoNumInput* input = Add<TNavoNumInput>(name, page);
      input->SetAlignment(taRightJustify);
      if (RowOf(g).Int != nullptr) {
        // Counts are whole and never negative; a negative one is refused with the range.
        input->SetDataType(dtInteger);
        input->SetMax(1000);
        input->SetMin(0);
        input->SetValidate(true);
        input->SetOutOfRangeMessage(true);
      }
      g.Control = input;
      input->OnAfterSetValue = [this, &g](QObject*) { RunGuarded([&] { AfterSet(g); }); };
    }
    grid->addWidget(g.Caption, row, 0);
    grid->addWidget(g.Control, row, 1);
    grid->addWidget(g.Unit, row, 2);
    ++row;
  }
  if (Page == 0) {
    ListBox = Add<TNavoCheckListBox>("ListBox", page);
    outer->addWidget(ListBox, 1);
    auto* display = Add<QGroupBox>("RadioGroup1", page);
    display->setTitle(UserText(4385));
    auto* radios = new QHBoxLayout(display);
    RadioGroup1 = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
      auto* button = Add<QRadioButton>("RadioButton" + std::to_string(i + 1), display);
      RadioGroup1->addButton(button, i);
      radios->addWidget(button);
    }
    outer->addWidget(display);
    CheckBox5 = Add<QCheckBox>("CheckBox5", page);
    CheckBox5->setText(UserText(4386));
    outer->addWidget(CheckBox5);
    connect(ListBox, &QListWidget::itemChanged, this, GuardedHandler([this] {
              if (FUpdating || FShip == nullptr) return;
              for (int32_t i = 0; i < ListBox->Count(); ++i)
                Module().Method(static_cast<TNavoResistanceMethod>(i)).SetCompare(ListBox->Checked(i));
              SetControls();
              DrawGraph();
            }));
    connect(RadioGroup1, &QButtonGroup::idClicked, this, GuardedHandler([this] {
              if (FShip == nullptr) return;
              Module().SetDisplayMode(static_cast<TNAvoResistanceDisplayMode>(RadioGroup1->checkedId()));
              DrawGraph();
            }));
    connect(CheckBox5, &QCheckBox::clicked, this, GuardedHandler([this] {
              if (FShip == nullptr) return;
              Module().SetShowDataPoints(CheckBox5->isChecked());
              DrawGraph();
            }));
  }
  outer->addStretch(1);
  return page;
}

TNavoResistanceModule& TNavoResistanceDialog::Module() const { return FShip->ResistanceComponent(); }

void TNavoResistanceDialog::Prepare(TNavoShip& Ship) {
  FShip = &Ship;
  FUpdating = true;
  const QString modes[3] = {QString::fromStdString(GetUserString(272)), QString::fromStdString(GetUserString(526)),
                            QString::fromStdString(GetUserString(527))};
  for (int i = 0; i < 3; ++i) RadioGroup1->button(i)->setText(modes[i]);
  ListBox->clear();
  for (int32_t n : {510, 511, 512, 265, 275}) ListBox->AddItem(GetUserString(n));
  const TNavoUnitType units = Module().InputData().Units();
  for (TGroup& g : FGroups)
    if (g.Unit != nullptr) g.Unit->setText(QString::fromStdString(KindUnitText(RowOf(g).Unit, units)));
  FUpdating = false;
  FillResistanceInputsFromModel(Module(), Ship);
  UpdateData();
  PageControl->setCurrentIndex(0);
  DrawGraph();
}

bool TNavoResistanceDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

int32_t TNavoResistanceDialog::SelectedMethods() const {
  int32_t bits = 0;
  for (int32_t i = 0; i < 5; ++i)
    if (Module().Method(static_cast<TNavoResistanceMethod>(i)).Compare()) bits |= 1 << i;
  return bits;
}

TNavoNumInput* TNavoResistanceDialog::Input(const std::string& Name) const { return Find<TNavoNumInput>(Name); }

bool TNavoResistanceDialog::GroupEnabled(const std::string& Name) const {
  for (const TGroup& g : FGroups)
    if (Name == RowOf(g).Name) return g.Control->isEnabled();
  return false;
}

void TNavoResistanceDialog::UpdateData() {
  if (FShip == nullptr) return;
  FUpdating = true;
  TNavoResistanceModule& m = Module();
  const TInputs& d = m.InputData();
  const double extent = std::max(d.FLpp, d.FLwl) * static_cast<double>(std::max(d.FBeam, d.FBwl)) * 0.75;
  const auto decimals = [](double Value) {
    return static_cast<uint16_t>(std::clamp(DecimalsForValue(static_cast<long double>(Value)) + 1, 0, 3));
  };
  for (TGroup& g : FGroups) {
    TNavoNumInput* input = g.Input();
    if (input == nullptr) continue;
    const std::string name = RowOf(g).Name;
    if (RowOf(g).Int != nullptr) {
      input->SetDecimals(0);
      input->SetValue(d.*(RowOf(g).Int));
      continue;
    }
    uint16_t places = 3;
    if (RowOf(g).Unit == TUnitKind::Area) places = decimals(extent);
    else if (name == "DisplacementBox") places = decimals(d.FDraft * extent);
    else if (RowOf(g).Unit == TUnitKind::Angle || RowOf(g).Unit == TUnitKind::Temperature) places = 1;
    else if (RowOf(g).Unit == TUnitKind::Speed) places = 2;
    input->SetDecimals(places);
    if (name == "StartSpeedBox") input->SetValue(m.SpeedStart());
    else if (name == "EndSpeedBox") input->SetValue(m.SpeedEnd());
    else if (name == "StepSpeedBox") input->SetValue(m.SpeedStep());
    else if (name == "NavoNumInput9") input->SetValue(d.EntranceAngle());
    else input->SetValue(d.*(RowOf(g).Float));
  }
  CheckBox1->setChecked(d.FExtractFromHull);
  CheckBox2->setChecked(d.FExtractTransomarea);
  CheckBox3->setChecked(d.FExtractBulbArea);
  CheckBox4->setChecked(d.FEstimateEntranceAngle);
  CheckBox5->setChecked(m.ShowDataPoints());
  ComboBox1->setCurrentIndex(d.FSternType);
  if (QAbstractButton* mode = RadioGroup1->button(m.DisplayMode())) mode->setChecked(true);
  for (int32_t i = 0; i < ListBox->Count(); ++i)
    ListBox->SetChecked(i, m.Method(static_cast<TNavoResistanceMethod>(i)).Compare());
  FUpdating = false;
  SetControls();
}

void TNavoResistanceDialog::SetControls() {
  if (FShip == nullptr) return;
  const TInputs& d = Module().InputData();
  const int32_t selected = SelectedMethods();
  for (TGroup& g : FGroups) {
    const bool methods = RowOf(g).Mask == kAnyMethod || (RowOf(g).Mask & selected) != 0;
    const bool on = methods && ConditionHolds(RowOf(g).Cond, d, selected);
    for (QWidget* w : {static_cast<QWidget*>(g.Caption), g.Control, static_cast<QWidget*>(g.Unit)})
      if (w != nullptr) w->setEnabled(on);
  }
}

void TNavoResistanceDialog::DrawGraph() {
  if (FShip == nullptr) return;
  ++FGraphDraws;
  const TBitmap graph = Module().DrawGraph(std::max(Image1->width(), 10), std::max(Image1->height(), 10));
  Image1->setPixmap(QPixmap::fromImage(ConstBitmapImage(graph).copy()));
}

void TNavoResistanceDialog::SetSpeed(TGroup& Group) {
  TNavoResistanceModule& m = Module();
  const std::string name = RowOf(Group).Name;
  const float value = static_cast<float>(Group.Input()->Value());
  float start = m.SpeedStart(), end = m.SpeedEnd(), step = m.SpeedStep();
  (name == "StartSpeedBox" ? start : name == "EndSpeedBox" ? end : step) = value;
  // A range of more speeds than a graph or a table can show is refused, the old one kept.
  std::vector<float> speeds;
  if (TypedRange(start, end, std::max(step, 0.01f), static_cast<int32_t>(kMaxResistanceDialogSpeeds),
                 GetUserString(3004), speeds)) {
    if (name == "StartSpeedBox")
      m.SetSpeedStart(value);
    else if (name == "EndSpeedBox")
      m.SetSpeedEnd(value);
    else
      m.SetSpeedStep(value);
  }
  FUpdating = true;
  Group.Input()->SetValue(name == "StartSpeedBox" ? m.SpeedStart() : name == "EndSpeedBox" ? m.SpeedEnd() : m.SpeedStep());
  FUpdating = false;
}

void TNavoResistanceDialog::AfterSet(TGroup& Group) {
  if (FUpdating || FShip == nullptr) return;
  TInputs& d = Module().InputData();
  TNavoNumInput* input = Group.Input();
  if (RowOf(Group).After == TAfter::Speed) {
    SetSpeed(Group);
    DrawGraph();
    return;
  }
  if (RowOf(Group).Int != nullptr) d.*(RowOf(Group).Int) = std::max(input->AsInteger(), 0);
  else d.*(RowOf(Group).Float) = static_cast<float>(input->Value());
  switch (RowOf(Group).After) {
    case TAfter::Hull:
      if (d.FExtractFromHull) {
        ExtractVariablesFromHull(Module(), *FShip);
        UpdateData();
      }
      break;
    case TAfter::Count: UpdateData(); break;
    case TAfter::Transom:
    case TAfter::Bulb:
      if (RowOf(Group).After == TAfter::Transom ? d.FExtractTransomarea : d.FExtractBulbArea)
        ExtractVariablesFromHull(Module(), *FShip);
      UpdateData();
      break;
    default: break;
  }
  DrawGraph();
}

void TNavoResistanceDialog::FlagChanged(QCheckBox* Box) {
  if (FUpdating || FShip == nullptr) return;
  TInputs& d = Module().InputData();
  const bool on = Box->isChecked();
  if (Box == CheckBox1) {
    if (on && !FShip->ProjectSettings().MainparticularsHasBeenset()) {
      MessageDialog(GetUserString(96), mtWarning, ButtonSet({mbOK}), 0);
      d.FExtractFromHull = false;
      UpdateData();
      return;
    }
    d.FExtractFromHull = on;
  } else if (Box == CheckBox2) {
    d.FExtractTransomarea = on;
  } else if (Box == CheckBox3) {
    d.FExtractBulbArea = on;
  } else {
    d.FEstimateEntranceAngle = on;
  }
  if (on && Box != CheckBox4) ExtractVariablesFromHull(Module(), *FShip);
  UpdateData();
  DrawGraph();
}

void TNavoResistanceDialog::FormResize() {
  TNavoStandardDialog::FormResize();
  if (ReportButton != nullptr) ReportButton->move(4, (Panel1->height() - ReportButton->height()) / 2);
  DrawGraph();
}

void TNavoResistanceDialog::ReportExecute() {
  if (FShip == nullptr) return;
  const TBitmap graph = Module().DrawGraph(1300, 950);
  const THTMLStringArray lines = Module().ReportLines("resistance.png");
  ShowReport(TNavoEdit::OfShip(*FShip), lines, GetUserString(528), {&graph});
}

}  // namespace navo
