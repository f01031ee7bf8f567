/*
 * Lets the user add, delete and edit a ship's cranes beside a 3D view of the hull. The combo box's
 * current entry carries the active crane's pointer and is the sole record of which crane is
 * chosen. FFields ties each number input to a getter and a setter: SetActiveCrane fills the inputs
 * through the getters, and AfterSetValue writes one back through its setter, then refills them.
 * Prepare must set the ship before the list is filled, and UpdateCranes must list a crane before
 * SetActiveCrane can select it. The viewport calls back for its extents and its drawing.
 */
#include "dialogs/loading/crane_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/loading/loading_commands.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/form_translation_qt.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "loading/crane.h"
#include "loading/drawing_hooks.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

constexpr TColor kNoCraneColor = RGBColor(192, 192, 192);  // silver

// A crane shown in its stowed pose for one drawing; its pose goes back afterwards, also
// when the drawing throws.
class TStowedPose {
 public:
  // FPose is taken in the initialiser list, before SetPose overwrites the pose in the body. The
  // running length is passed on unchanged, so slewing and topping are what differ while stowed.
  // The crane is held by reference and must outlive this object.
  explicit TStowedPose(TNavoLoadCrane& Crane) : FCrane(Crane), FPose(Crane.Pose()) {
    FCrane.SetPose(Crane.StowedSlewingAngle(), Crane.StowedToppingAngle(), FPose.RunningLength);
  }
  ~TStowedPose() { FCrane.RestorePose(FPose); }
  // Not copyable: a copy would put the pose back a second time, at the end of its own life.
  TStowedPose(const TStowedPose&) = delete;
  TStowedPose& operator=(const TStowedPose&) = delete;

 private:
  TNavoLoadCrane& FCrane;
  TNavoDevicePose FPose;
};

// How many load case items use Crane.
int32_t CraneUsers(const TNavoLoadCaseList& List, const TNavoLoadCrane* Crane) {
  // Counts items, not load cases: a crane used twice in one load case and once in another gives 3.
  int32_t users = 0;
  for (int32_t c = 0; c < List.NumberOfLoadCases(); ++c) {
    const TNavoLoadCase* lc = List.GetLoadCase(c);
    for (int32_t i = 0; i < lc->Count(); ++i) users += lc->GetItem(i)->HasSource(Crane) ? 1 : 0;
  }
  return users;
}

// Widens the box axis by axis. Min and Max must already hold a point, or their starting values
// become part of the box. A box from (0,0,0) to (5,5,5) grown by (-2,3,8) runs from (-2,0,0) to
// (5,5,8).
void GrowBox(const T3DCoordinate& P, T3DCoordinate& Min, T3DCoordinate& Max) {
  Min = {std::min(Min.X, P.X), std::min(Min.Y, P.Y), std::min(Min.Z, P.Z)};
  Max = {std::max(Max.X, P.X), std::max(Max.Y, P.Y), std::max(Max.Z, P.Z)};
}

}  // namespace

// Builds the widgets first and wires them afterwards, since the handlers use members that are
// assigned on the way. No ship is known yet, so the inputs stay unfilled until Prepare.
TNavoCraneDialog::TNavoCraneDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoCraneDialog") {
  SetCaption(GetUserString(4714));
  auto* layout = new QVBoxLayout(Panel2);
  auto* bar = Add<QToolBar>("ToolBar1", Panel2);
  ComboBox1 = Add<QComboBox>("ComboBox1", bar);
  ComboBox1->setMinimumWidth(160);
  bar->addWidget(ComboBox1);
  constexpr auto listed = TNavoActionListing::InForm;
  Addcrane = AddFormAction(*this, bar, {"Addcrane", GetUserString(3397), GetUserString(4716)}, listed);
  DeleteCrane = AddFormAction(*this, bar, {"DeleteCrane", GetUserString(3395), GetUserString(4718)}, listed);
  Shade = AddFormAction(*this, bar, {"Shade", GetUserString(3668), GetUserString(4720), true}, listed);
  ViewBodyplan = AddFormAction(*this, bar, {"ViewBodyplan", GetUserString(3659), "", true}, listed);
  ViewProfile = AddFormAction(*this, bar, {"ViewProfile", GetUserString(3660), "", true}, listed);
  ViewPlan = AddFormAction(*this, bar, {"ViewPlan", GetUserString(3912), "", true}, listed);
  ViewPerspective = AddFormAction(*this, bar, {"ViewPerspective", GetUserString(3661), "", true}, listed);
  ZoomExtents = AddFormAction(*this, bar, {"ZoomExtents", GetUserString(3593), ""}, listed);
  Print = AddFormAction(*this, bar, {"Print", GetUserString(3689), GetUserString(4683)}, listed);
  layout->addWidget(bar);

  auto* body = new QHBoxLayout();
  PageControl = Add<QTabWidget>("PageControl1", Panel2);
  auto* general = Add<QWidget>("TabSheet1", PageControl);
  auto* mast = Add<QWidget>("TabSheet2", PageControl);
  PageControl->addTab(general, UserText(3970));
  PageControl->addTab(mast, UserText(4726));
  // Also creates NavoEdit1 and ColorPanel, whose callbacks are set further down; it has to run
  // before that.
  BuildFields(general, mast);
  body->addWidget(PageControl);
  // The dialog owns the viewport and the panel refers to it, which is why the destructor takes
  // care of their order.
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, Panel2), "Viewport");
  FViewportPanel->setMinimumSize(360, 300);
  body->addWidget(FViewportPanel, 1);
  layout->addLayout(body, 1);

  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  // QComboBox::activated is emitted for a choice by the user and not for setCurrentIndex, so
  // selecting a crane from code does not come through here.
  connect(ComboBox1, &QComboBox::activated, this, GuardedHandler([this] {
            SetActiveCrane(static_cast<TNavoLoadCrane*>(ComboBox1->currentData().value<void*>()));
            UpdateMenu();
          }));
  connect(Addcrane, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoLoadCrane* crane = TNavoEdit::OfShip(*FNavoship).Loading().LoadCases_NewCrane();
            if (crane == nullptr) return;
            // The new crane needs its entry in the list before SetActiveCrane looks for it;
            // UpdateCranes by itself would go back to the crane chosen before.
            UpdateCranes();
            SetActiveCrane(crane);
            FViewport->ZoomExtents();
            UpdateMenu();
          }));
  connect(DeleteCrane, &QAction::triggered, this, GuardedHandler([this] { DeleteActiveCrane(); }));
  connect(Shade, &QAction::triggered, this, GuardedHandler([this] {
            // From wire frame the view goes to shaded; from whatever other mode it goes back to
            // wire frame.
            FViewport->SetViewportMode(FViewport->ViewportMode() == vmWireFrame ? vmShade : vmWireFrame);
            UpdateMenu();
          }));
  // Type is captured by value, because the handler runs long after this call has returned.
  const auto view = [this](QAction* A, TNavoViewType Type) {
    connect(A, &QAction::triggered, this, GuardedHandler([this, Type] {
              FViewport->SetViewType(Type);
              UpdateMenu();
            }));
  };
  view(ViewBodyplan, fvBodyplan);
  view(ViewProfile, fvProfile);
  view(ViewPlan, fvPlan);
  view(ViewPerspective, fvPerspective);
  connect(ZoomExtents, &QAction::triggered, this, GuardedHandler([this] { FViewport->ZoomExtents(); }));
  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr)
              TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true), "");
          }));
  // An unchanged name ends here. For a changed one the list is refilled, as its entries hold their
  // own copy of the text.
  NavoEdit1->OnAfterEdit = [this](QObject*) {
    TNavoLoadCrane* crane = ActiveCrane();
    if (crane == nullptr || NavoEdit1->Text() == crane->Description()) return;
    crane->SetDescription(NavoEdit1->Text());
    UpdateCranes();
    SetActiveCrane(crane);
    // The drawing's label is the name: drawn again with it.
    FViewport->Invalidate();
  };
  ColorPanel->OnSelectColor = [this](QObject*) {
    if (TNavoLoadCrane* crane = ActiveCrane()) {
      crane->SetColor(ColorPanel->Color());
      FViewport->Invalidate();
    }
  };
  resize(980, 600);
}

// Members are destroyed after this body but before QWidget deletes its children. Left to Qt, the
// panel would therefore outlive the viewport it refers to.
TNavoCraneDialog::~TNavoCraneDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

// Fills the table of fields in full first, then makes one input per entry, so the table's order is
// also the order on the pages.
void TNavoCraneDialog::BuildFields(QWidget* General, QWidget* Mast) {
  using C = TNavoLoadCrane;
  // The crane takes its attach point as a whole, so the setter reads the point, replaces one axis
  // and writes it back. Typing 12.5 in the first input turns (10, 2, 8) into (12.5, 2, 8). Axis 0
  // is X, 1 is Y and anything else is Z.
  const auto attach = [](int32_t Axis) {
    return [Axis](C& Crane, float V) {
      T3DCoordinate p = Crane.AttachPoint();
      (Axis == 0 ? p.X : Axis == 1 ? p.Y : p.Z) = V;
      Crane.SetAttachPoint(p);
    };
  };
  // The same read, replace and write for the jib's centre of gravity, which is a point as well.
  const auto jibCOG = [](int32_t Axis) {
    return [Axis](C& Crane, float V) {
      T3DCoordinate p = Crane.JibCOG();
      (Axis == 0 ? p.X : Axis == 1 ? p.Y : p.Z) = V;
      Crane.SetJibCOG(p);
    };
  };
  // Wraps a setter taking one float, given as a member pointer, in the signature TField::Set asks
  // for.
  const auto setter = [](void (C::*Set)(float)) { return [Set](C& Crane, float V) { (Crane.*Set)(V); }; };
  // The order matters: the loop below places fields by their number, so an entry inserted among
  // the first eleven pushes the last of them onto the mast page. The captions come from the user
  // strings and serve as keys for Input too. The inputs start as null and are filled in by that
  // loop.
  FFields = {
      {GetUserString(4727), [](const C& c) { return c.AttachPoint().X; }, attach(0), nullptr},
      {GetUserString(4728), [](const C& c) { return c.AttachPoint().Y; }, attach(1), nullptr},
      {GetUserString(4729), [](const C& c) { return c.AttachPoint().Z; }, attach(2), nullptr},
      {GetUserString(4730), [](const C& c) { return c.BaseLength(); }, setter(&C::SetBaseLength), nullptr},
      {GetUserString(4731), [](const C& c) { return c.BaseWidth(); }, setter(&C::SetBaseWidth), nullptr},
      {GetUserString(4732), [](const C& c) { return c.BaseHeight(); }, setter(&C::SetBaseHeight), nullptr},
      {GetUserString(4733), [](const C& c) { return c.BaseOffset(); }, setter(&C::SetBaseOffset), nullptr},
      {GetUserString(4734), [](const C& c) { return c.StowedSlewingAngle(); }, setter(&C::SetStowedSlewingAngle),
       nullptr},
      {GetUserString(4735), [](const C& c) { return c.StowedToppingAngle(); }, setter(&C::SetStowedToppingAngle),
       nullptr},
      {GetUserString(4736), [](const C& c) { return c.TransitionHeight(); }, setter(&C::SetTransitionHeight), nullptr},
      {GetUserString(4737), [](const C& c) { return c.MaxToppingAngle(); }, setter(&C::SetMaxToppingAngle), nullptr},
      {GetUserString(4738), [](const C& c) { return c.MastDiameter(); }, setter(&C::SetMastDiameter), nullptr},
      {GetUserString(4739), [](const C& c) { return c.MastTopDiameter(); }, setter(&C::SetMastTopDiameter), nullptr},
      {GetUserString(4740), [](const C& c) { return c.MastHeight(); }, setter(&C::SetMastHeight), nullptr},
      {GetUserString(4741), [](const C& c) { return c.JibAttachHeight(); }, setter(&C::SetJibAttachHeight), nullptr},
      {GetUserString(4742), [](const C& c) { return c.JibLength(); }, setter(&C::SetJibLength), nullptr},
      {GetUserString(4743), [](const C& c) { return c.JibHeight(); }, setter(&C::SetJibHeight), nullptr},
      {GetUserString(4744), [](const C& c) { return c.JibWidth(); }, setter(&C::SetJibWidth), nullptr},
      {GetUserString(4745), [](const C& c) { return c.JibWidthTop(); }, setter(&C::SetJibWidthTop), nullptr},
      {GetUserString(4746), [](const C& c) { return c.JibOffset(); }, setter(&C::SetJibOffset), nullptr},
      {GetUserString(4747), [](const C& c) { return c.JibWeight(); }, setter(&C::SetJibWeight), nullptr},
      {GetUserString(4748), [](const C& c) { return c.JibCOG().X; }, jibCOG(0), nullptr},
      {GetUserString(4749), [](const C& c) { return c.JibCOG().Y; }, jibCOG(1), nullptr},
      {GetUserString(4750), [](const C& c) { return c.JibCOG().Z; }, jibCOG(2), nullptr},
      {GetUserString(4751), [](const C& c) { return c.BlockWeight(); }, setter(&C::SetBlockWeight), nullptr},
      {GetUserString(4752), [](const C& c) { return c.BlockRadiusTip(); }, setter(&C::SetBlockRadiusTip), nullptr},
  };
  auto* generalForm = new QFormLayout(General);
  auto* mastForm = new QFormLayout(Mast);
  NavoEdit1 = Add<controls::TNavoEdit>("NavoEdit1", General);
  generalForm->addRow(UserText(298), NavoEdit1);
  int32_t number = 0;
  for (TField& field : FFields) {
    ++number;
    // From the mast's diameter at its base (the twelfth field) on, the fields describe mast and jib.
    const bool onMast = number > 11;
    QWidget* page = onMast ? Mast : General;
    field.Input = Add<TNavoNumInput>("NumInput" + std::to_string(number), page);
    field.Input->SetDecimals(3);
    auto* label = Add<QLabel>("Label" + std::to_string(number), page);
    label->setText(QString::fromStdString(field.Caption));
    (onMast ? mastForm : generalForm)->addRow(label, field.Input);
    // The colour row goes in after the third input, which puts it between the attach point and the
    // base's dimensions.
    if (number == 3) {
      ColorPanel = Add<TNavoColorDialog>("ColorPanel", General);
      generalForm->addRow(UserText(342), ColorPanel);
    }
    // The handler keeps a pointer into FFields. The vector must not grow or be assigned again
    // after this loop, or the pointers would dangle.
    const TField* bound = &field;
    field.Input->OnAfterSetValue = [this, bound](QObject*) { AfterSetValue(*bound); };
  }
}

// Returns true when the dialog closes with OK. Edits have reached the cranes by then whatever the
// result, so false does not mean that nothing changed.
bool TNavoCraneDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

// The ship is kept by pointer and must live as long as the dialog is in use. It is set first
// because UpdateCranes and the viewport's callbacks read it.
void TNavoCraneDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  TranslateComponent(this);
  FViewport->SetColor(Ship.Preferences().ViewportColor());
  UpdateCranes();
  // UpdateCranes restores an earlier choice or leaves none, so the first crane is chosen here
  // explicitly. A ship without cranes gives an empty list, and SetActiveCrane then gets null.
  if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
  SetActiveCrane(ComboBox1->currentIndex() >= 0 ? static_cast<TNavoLoadCrane*>(ComboBox1->currentData().value<void*>())
                                                : nullptr);
  UpdateMenu();
  FViewport->ZoomExtents();
  PageControl->setCurrentIndex(0);
}

// The entry's data is a crane's address stored as void*, the form in which UpdateCranes put it
// there. Null means that no entry is chosen.
TNavoLoadCrane* TNavoCraneDialog::ActiveCrane() const {
  return ComboBox1->currentIndex() < 0 ? nullptr : static_cast<TNavoLoadCrane*>(ComboBox1->currentData().value<void*>());
}

// Selects Value in the list and loads its data into the inputs. A crane that is not listed yet
// gives -1 from findData, which clears the selection although the inputs show that crane: call
// UpdateCranes first. For null the numbers become 0 and the colour silver.
void TNavoCraneDialog::SetActiveCrane(TNavoLoadCrane* Value) {
  const int32_t at = ComboBox1->findData(QVariant::fromValue(static_cast<void*>(Value)));
  {
    // Keeps the change of index from being signalled as the list is brought in line with Value.
    const QSignalBlocker block(ComboBox1);
    if (Value == nullptr) ComboBox1->setCurrentIndex(-1);
    else if (at != ComboBox1->currentIndex()) ComboBox1->setCurrentIndex(at);
  }
  NavoEdit1->SetText(Value != nullptr ? Value->Description() : "");
  for (TField& field : FFields) field.Input->SetValue(Value != nullptr ? field.Get(*Value) : 0.0f);
  ColorPanel->SetColor(Value != nullptr ? Value->Color() : kNoCraneColor);
}

// Compares the whole caption exactly, in the language the dialog was built with. Should two fields
// share a caption, the first is returned.
TNavoNumInput* TNavoCraneDialog::Input(const std::string& Caption) const {
  for (const TField& field : FFields)
    if (field.Caption == Caption) return field.Input;
  return nullptr;
}

// Runs after a value was set in an input. Without an active crane the value goes nowhere.
void TNavoCraneDialog::AfterSetValue(const TField& Field) {
  TNavoLoadCrane* crane = ActiveCrane();
  if (crane == nullptr) return;
  Field.Set(*crane, static_cast<float>(Field.Input->Value()));
  // Every input shows what the crane now holds, a value its setter corrected too.
  SetActiveCrane(crane);
  FViewport->Invalidate();
}

// Refills the list from the ship and keeps the choice where it can. The signals stay blocked
// throughout, as clearing and filling both move the current index.
void TNavoCraneDialog::UpdateCranes() {
  const QSignalBlocker block(ComboBox1);
  // The old address is merely compared with the new entries and not followed, so it may belong to
  // a crane that has been removed.
  void* current = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentData().value<void*>() : nullptr;
  ComboBox1->clear();
  if (FNavoship == nullptr) return;
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  for (int32_t i = 0; i < list.NumberOfCranes(); ++i)
    ComboBox1->addItem(QString::fromStdString(list.GetCrane(i)->Description()),
                       QVariant::fromValue(static_cast<void*>(list.GetCrane(i))));
  // Needed even when nothing was chosen: Qt makes the first item added to an empty combo box
  // current. An address that is not found gives -1 and so no selection.
  ComboBox1->setCurrentIndex(ComboBox1->findData(QVariant::fromValue(current)));
}

// Derives the buttons' state from the viewport and the list. A checkable action flips itself when
// clicked, so clicking the view already shown would uncheck it; this sets it right. setChecked
// does not emit triggered, so the handlers are not run again.
void TNavoCraneDialog::UpdateMenu() {
  const TNavoViewType type = FViewport->ViewType();
  ViewBodyplan->setChecked(type == fvBodyplan);
  ViewProfile->setChecked(type == fvProfile);
  ViewPlan->setChecked(type == fvPlan);
  ViewPerspective->setChecked(type == fvPerspective);
  Shade->setChecked(FViewport->ViewportMode() != vmWireFrame);
  DeleteCrane->setEnabled(ActiveCrane() != nullptr);
}

void TNavoCraneDialog::DeleteActiveCrane() {
  TNavoLoadCrane* crane = ActiveCrane();
  // An active crane implies a ship, as UpdateCranes lists none without one; FNavoship can be used
  // below unchecked.
  if (crane == nullptr) return;
  // Deleting the crane takes its items out of every load case: the user says so first.
  const int32_t users = CraneUsers(FNavoship->LoadCases(), crane);
  // A crane without users goes without a question. Any answer other than Yes, closing the box
  // included, keeps the crane.
  if (users > 0 && MessageDialog(FormatUserString(4753, {crane->Description(), std::to_string(users)}), mtConfirmation,
                                 ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  crane->Delete();
  FNavoship->SetFileChanged(true);
  {
    // The entry still holds the removed crane's address until UpdateCranes refills the list.
    // Dropping the selection first keeps ActiveCrane from returning it, and leaves UpdateCranes no
    // choice to restore.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
  }
  SetActiveCrane(nullptr);
  UpdateCranes();
  UpdateMenu();
  FViewport->ZoomExtents();
}

// Builds the box around the hull layers shown in load cases and the ship's cranes. With no ship,
// or with nothing to add, Min and Max stay as the caller passed them.
void TNavoCraneDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FNavoship == nullptr) return;
  bool first = true;
  const auto add = [&](const T3DCoordinate& P) {
    // The first point becomes both corners, so the caller's starting values do not stretch the
    // box.
    if (first) {
      Min = Max = P;
      first = false;
    } else {
      GrowBox(P, Min, Max);
    }
  };
  for (const auto& layer : FNavoship->Surface().Layers()) {
    if (!layer->ShowInLoadCase()) continue;
    for (TNavoSubdivisionControlFace* face : layer->Faces())
      for (int32_t i = 0; i < face->NumberOfpoints(); ++i) {
        const T3DCoordinate p = face->GetPoint(i)->Coordinate();
        add(p);
        // A symmetric layer holds one side of the hull, so its points are mirrored in Y: (10, 4,
        // 2) also adds (10, -4, 2).
        if (layer->Symmetric()) add({p.X, -p.Y, p.Z});
      }
  }
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  for (int32_t i = 0; i < list.NumberOfCranes(); ++i) {
    T3DCoordinate lo{}, hi{};
    list.GetCrane(i)->Extents(lo, hi);
    // Two opposite corners are enough, because the box grows separately along each axis.
    add(lo);
    add(hi);
  }
}

// Draws the hull first and the cranes after it. The settings changed for the hull belong to the
// inner block and end with it, before the first crane is drawn.
void TNavoCraneDialog::ViewportRedraw() {
  if (FNavoship == nullptr) return;
  TNavoShip& ship = *FNavoship;
  // Showing a layer marks the model changed; a repaint must not.
  TNavoKeptChangedMark changed(ship.Loading());
  TNavoSubdivisionSurface& surface = ship.Surface();
  {
    const TNavoScopedValue<bool> mirror(surface.DrawMirror, true);
    const TNavoScopedValue<TColor> water(surface.UnderWaterColor, ship.ProjectSettings().FProjectUnderWaterColor);
    const TNavoScopedValue<bool> shade(surface.ShadeUnderWater, false);
    const int32_t transparency = ship.Preferences().FLoadCaseHullTransparency;
    for (const auto& layer : surface.Layers()) {
      if (!layer->ShowInLoadCase()) continue;
      // The layer's own AlphaBlend is the ceiling for the preference, and the clamp keeps the
      // result within a byte. For a layer at 100, a preference of 60 gives 60, 180 gives 100 and
      // -5 gives 0.
      const TNavoScopedValue<uint8_t> alpha(
          layer->AlphaBlend, static_cast<uint8_t>(std::clamp<int32_t>(transparency, 0, layer->AlphaBlend)));
      // ShowInLoadCase decides what is drawn here, so a layer hidden elsewhere is switched on for
      // its drawing. Its visibility is put back on both ways out, the exception being passed on
      // afterwards.
      const bool visible = layer->Visible();
      layer->SetVisible(true);
      try {
        layer->Draw(*FViewport);
      } catch (...) {
        layer->SetVisible(visible);
        throw;
      }
      layer->SetVisible(visible);
    }
  }
  const TNavoLoadCaseList& list = ship.LoadCases();
  for (int32_t i = 0; i < list.NumberOfCranes(); ++i) {
    TNavoLoadCrane& crane = *list.GetCrane(i);
    // Lives for one turn of the loop, so a crane has its own pose back before the next one is
    // stowed.
    const TStowedPose stowed(crane);
    crane.Draw(*FViewport);
  }
}

}  // namespace navo
