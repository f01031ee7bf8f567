/*
 * Lets the user pick a side, a damage zone and a tank, and draws in plan how that tank's b is
 * found. The choice flows one way: the side fills the zone list, a zone fills the tank list sorted
 * by b, and a new tank zooms and redraws the view. List items carry bare pointers into the ship's
 * model, so they are good only while those zones and tanks exist. FFilling silences the handlers
 * while code fills the controls. Prepare must run before the window is shown, because it sets the
 * ship and fills the side box that DamageSide reads.
 */
#include "dialogs/damage/prob_bfactor_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/user_text.h"
#include "damage/probabilistic/prob_reports.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "platform/printing.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Reads back the pointer that AddBFactorItem stored. It travels as void*, so T must be exactly the
// type that was put in; nothing checks it. A null item gives null.
template <typename T>
T* BFactorItemObject(const QListWidgetItem* Item) {
  return Item != nullptr ? static_cast<T*>(Item->data(Qt::UserRole).value<void*>()) : nullptr;
}

QListWidgetItem* AddBFactorItem(QListWidget& List, const std::string& Text, void* Object) {
  // Giving the list as parent both appends the item and hands it to the list to delete. Object is
  // only borrowed.
  auto* item = new QListWidgetItem(QString::fromStdString(Text), &List);
  item->setData(Qt::UserRole, QVariant::fromValue(Object));
  return item;
}

std::string BFactorFixed3(float Value) {
  std::string text;
  FormatValue(3, text, static_cast<long double>(Value));
  return text;
}

}  // namespace

TNavoProbDamBFactorDialog::TNavoProbDamBFactorDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamBFactorDialog") {
  SetCaption(GetUserString(4626));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter, 1);
  auto* left = Add<QWidget>("Panel4", splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  ListBox1 = Add<QListWidget>("ListBox1", left);
  leftLayout->addWidget(ListBox1, 1);
  auto* sideLabel = Add<QLabel>("Label1", left);
  sideLabel->setText(UserText(4627));
  leftLayout->addWidget(sideLabel);
  ComboBox1 = Add<QComboBox>("ComboBox1", left);
  leftLayout->addWidget(ComboBox1);
  ListBox = Add<QListWidget>("ListBox", left);
  leftLayout->addWidget(ListBox, 1);
  FViewport = std::make_unique<TNavoViewport>();
  FViewport->SetViewType(fvPlan);
  FViewport->SetColor(clWhite);
  FViewportPanel = Register(new TQtPanel(*FViewport, splitter), "Viewport");
  FViewportPanel->setMinimumSize(320, 220);
  splitter->addWidget(FViewportPanel);
  splitter->setStretchFactor(1, 1);
  Button3 = Add<QToolButton>("Button3", Panel1);
  Button3->setText(UserText(3689));
  Button3->move(4, 2);

  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  // The tank and its zone, widened by the waterline; no extents without both.
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    if (FNavoship == nullptr || FActiveZone == nullptr || FActiveTank == nullptr) return;
    Min = FActiveTank->GetMin();
    Max = FActiveTank->GetMax();
    // A zone adds only its X range: a tank from 10 to 20 in a zone from 8 to 15 gives 8 to 20,
    // with Y and Z still the tank's.
    Min.X = std::min(Min.X, FActiveZone->X1);
    Max.X = std::max(Max.X, FActiveZone->X2);
    if (TNavoIntersection* waterline = FNavoship->ProbabilisticDamageStability().SubdivisionWaterline()) {
      T3DCoordinate lo{}, hi{};
      waterline->Extents(lo, hi);
      // lo and hi start at zero, so merging those of an empty waterline could pull the box towards
      // the origin.
      if (waterline->Count() > 0) {
        Min = {std::min(Min.X, lo.X), std::min(Min.Y, lo.Y), std::min(Min.Z, lo.Z)};
        Max = {std::max(Max.X, hi.X), std::max(Max.Y, hi.Y), std::max(Max.Z, hi.Z)};
      }
    }
  };
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, GuardedHandler([this] {
            if (FFilling) return;
            UpdateZones();
            // The active zone belongs to the side just left, so it is dropped once the list shows
            // the zones of the new side.
            SetActiveZone(nullptr);
          }));
  connect(ListBox1, &QListWidget::itemClicked, this, GuardedHandler([this] {
            if (FFilling || ListBox1->currentItem() == nullptr) return;
            SetActiveZone(BFactorItemObject<TNavoProbDamageZone>(ListBox1->currentItem()));
            // SetActiveTank zooms only when the tank changes. This zoom also serves a click on the
            // zone that is already active and a zone without tanks.
            FViewport->ZoomExtents();
          }));
  connect(ListBox, &QListWidget::itemClicked, this, GuardedHandler([this] {
            if (FFilling || ListBox->currentItem() == nullptr) return;
            SetActiveTank(BFactorItemObject<TNavoTank>(ListBox->currentItem()));
          }));
  connect(Button3, &QToolButton::clicked, this, GuardedHandler([this] { PrintView(); }));
}

TNavoProbDamBFactorDialog::~TNavoProbDamBFactorDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

// Relies on the order in which Prepare fills the box: index 0 gives 1 and index 1 gives 2. An
// empty box has index -1 and gives 0, so UpdateZones tests for the two sides before it asks for
// zones.
TNavoHydrostaticsHeel TNavoProbDamBFactorDialog::DamageSide() const {
  return static_cast<TNavoHydrostaticsHeel>(ComboBox1->currentIndex() + 1);
}

void TNavoProbDamBFactorDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  // Clearing and filling the box changes its index, which would otherwise run the side handler on
  // a half-filled box.
  FFilling = true;
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdString(GetUserString(486)));
  ComboBox1->addItem(QString::fromStdString(GetUserString(487)));
  ComboBox1->setCurrentIndex(0);
  FFilling = false;
  FActiveZone = nullptr;
  FActiveTank = nullptr;
  UpdateZones();
}

bool TNavoProbDamBFactorDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

// Lists the zones of the chosen side, numbered from 1, with their limits. It leaves the active
// zone as it is, so a caller that changes the side must reset that itself.
void TNavoProbDamBFactorDialog::UpdateZones() {
  FFilling = true;
  ListBox1->clear();
  const TNavoHydrostaticsHeel side = DamageSide();
  if (FNavoship != nullptr && (side == hhPort || side == hhStarboard)) {
    const TNavoProbDamageZoneList& zones = FNavoship->ProbabilisticDamageStability().Zones(side);
    for (size_t i = 0; i < zones.size(); ++i)
      AddBFactorItem(
          *ListBox1,
          FormatUserString(4629, {std::to_string(i + 1), BFactorFixed3(zones[i]->X1), BFactorFixed3(zones[i]->X2)}),
          zones[i].get());
  }
  FFilling = false;
}

void TNavoProbDamBFactorDialog::UpdateTanks() {
  FFilling = true;
  ListBox->clear();
  if (FActiveZone != nullptr && FNavoship != nullptr) {
    TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    // Each b is calculated once and kept beside its tank, so the sort compares stored numbers.
    // With tanks A, B and C at 2.5, 1.0 and 2.5 the list reads B, A, C.
    std::vector<std::pair<float, TNavoTank*>> tanks;
    for (int32_t i = 0; i < FActiveZone->NumberOfTanks(); ++i)
      if (TNavoTank* t = FActiveZone->GetTank(i))
        tanks.emplace_back(prob.CalculateBFactor(*t, FActiveZone->X1, FActiveZone->X2, DamageSide()), t);
    // Ascending b; equal values keep their zone order.
    std::stable_sort(tanks.begin(), tanks.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (const auto& [b, t] : tanks) AddBFactorItem(*ListBox, t->GetDescription(), t);
  }
  FFilling = false;
}

// Makes a zone active, refills the tank list and picks its first row, the tank with the smallest
// b. Null empties the tank list.
void TNavoProbDamBFactorDialog::SetActiveZone(TNavoProbDamageZone* Value) {
  if (Value != FActiveZone) {
    FActiveZone = Value;
    // Neighbouring zones can share a tank. Without this reset SetActiveTank would return early for
    // a shared one and neither select its row nor zoom.
    FActiveTank = nullptr;
    FFilling = true;
    for (int i = 0; i < ListBox1->count(); ++i)
      if (BFactorItemObject<TNavoProbDamageZone>(ListBox1->item(i)) == Value) ListBox1->setCurrentRow(i);
    FFilling = false;
    UpdateTanks();
    if (ListBox->count() > 0) {
      FFilling = true;
      ListBox->setCurrentRow(0);
      FFilling = false;
      SetActiveTank(BFactorItemObject<TNavoTank>(ListBox->item(0)));
    }
  }
  // Also runs when the zone was null already, so that no tank stays listed without a zone.
  if (FActiveZone == nullptr) {
    FActiveTank = nullptr;
    ListBox->clear();
  }
  FViewport->Invalidate();
}

// Selects the tank's row if it is listed and zooms, since the extents depend on the active tank.
// Setting the tank that is already active does nothing.
void TNavoProbDamBFactorDialog::SetActiveTank(TNavoTank* Value) {
  if (Value == FActiveTank) return;
  FActiveTank = Value;
  FFilling = true;
  for (int i = 0; i < ListBox->count(); ++i)
    if (BFactorItemObject<TNavoTank>(ListBox->item(i)) == Value && ListBox->currentRow() != i) ListBox->setCurrentRow(i);
  FFilling = false;
  FViewport->ZoomExtents();
}

void TNavoProbDamBFactorDialog::ViewportRedraw() {
  if (FNavoship == nullptr || FActiveZone == nullptr || FActiveTank == nullptr) return;
  DrawBFactor(FNavoship->ProbabilisticDamageStability(), *FViewport, *FActiveTank, FActiveZone->X1, FActiveZone->X2,
              DamageSide());
}

double TNavoProbDamBFactorDialog::MetresPerUnit() const {
  // The qualifier is needed: the member of the same name hides the free function that takes the
  // units.
  return FNavoship != nullptr ? navo::MetresPerUnit(FNavoship->ProjectSettings().ProjectUnits()) : 1.0;
}

// Creates the system printer at the first print if none was set, and keeps it for later ones.
// FPrinter itself owns nothing. The result is false without an installed printer or when printing
// fails, and a message appears only if the print supplied one.
bool TNavoProbDamBFactorDialog::PrintView() {
  if (FPrinter == nullptr) {
    FSystemPrinter = std::make_unique<TQtPrinter>();
    FPrinter = FSystemPrinter.get();
  }
  if (!FPrinter->Installed()) return false;
  std::string message;
  if (FViewport->Print(*FPrinter, MetresPerUnit(), {}, GetUserString(4626), message)) return true;
  if (!message.empty()) MessageDialog(message, mtError, ButtonSet({mbOK}), 0);
  return false;
}

}  // namespace navo
