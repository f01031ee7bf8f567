// The loading-computer page of the project settings: its drawings, the general cargo's
// hatch height and holds, the moveable object lists, the grain, container and open-top
// criteria, the identification and the logo.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <string>

#include "commands/edit.h"
#include "commands/export_target.h"
#include "commands/loading/loadicator_edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "dialogs/modelling/picture_files.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/stored_text.h"
#include "ship/loadicator_data.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "tanks/tank.h"
#include "tanks/tank_edit_hooks.h"

namespace navo {

namespace {

// Builds the loading-computer page and moves its values to and from the model. FillHolds copies
// the hatch height, hold group and default hold into the controls, and ApplyHolds writes them back
// later; the object grid, the logo buttons and the layout windows act on the model at once. The
// grid's rows store pointers to the model's object lists, so its handlers go from row to list
// through ObjectListOfRow, and UpdateObjectLists has to run after a list is added or removed. The
// two hold boxes show filtered selections and therefore carry model positions as item data. The
// handlers read FNavoship when they fire, so it must be set before the user can reach them.
enum TObjectGridColumn : int32_t { ocNumber, ocDescription, ocGroup, ocEdit, ocUpdateHolds, ocLightship, ocCount };

// The grid's row objects are the lists themselves; a row without one is the header.
TNavoMoveableObjectList* ObjectListOfRow(TNavoStringGrid& Grid, int32_t Row) {
  // The range test comes before the lookup, so a row outside the grid gives null just as the
  // header does: with three rows, only 1 and 2 are looked up. The cast is unchecked, so nothing
  // but object lists may be stored as objects in column 0.
  return Row >= 1 && Row < Grid.RowCount() ? static_cast<TNavoMoveableObjectList*>(Grid.Objects(0, Row)) : nullptr;
}

// A push button showing the user string Caption.
QPushButton* NewButton(TNavoForm& Form, const std::string& Name, QWidget* Parent, int32_t Caption) {
  auto* button = Form.Add<QPushButton>(Name, Parent);
  button->setText(UserText(Caption));
  return button;
}

}  // namespace

// Only creates and wires controls, reading no value from the model, so it can run while FNavoship
// is still null.
void TNavoProjectSettingsDialog::BuildLoadicatorPage() {
  auto* page = Add<QWidget>("Loadicator", PageControl1);
  auto* columns = new QHBoxLayout(page);
  // Made without a parent: addLayout passes it to the column layout and so to the page, which then
  // owns it.
  auto* form = new QFormLayout;
  // The form as narrow as its fields allow: the object lists' grid takes the rest.
  columns->addLayout(form, 0);
  LoadicatorFile = NewCheckBox(*this, "LoadicatorFile", page, UserText(4050));
  form->addRow(LoadicatorFile);
  // Appends its rows at this point of the form, so moving the call would move the drawings, holds
  // and criteria relative to the identification fields.
  BuildLoadicatorButtons(form, page);
  Identification = Add<QLineEdit>("NavoEdit3", page);
  StoredIdentification = Add<QLineEdit>("NavoEdit4", page);
  StoredIdentification->setReadOnly(true);
  form->addRow(UserText(4051), Identification);
  form->addRow("", StoredIdentification);
  // textEdited fires for the user's typing but not for setText, so code that fills Identification
  // has to set the read-only field as well.
  connect(Identification, &QLineEdit::textEdited, this, GuardedHandler([this] {
            StoredIdentification->setText(QString::fromStdString(DecodeStoredText(Identification->text().toStdString())));
          }));
  // The logo stands under the object lists: in the form's column it left the rows no
  // room at the dialog's opening height, and they ran over one another.
  auto* right = new QVBoxLayout;
  columns->addLayout(right, 1);
  auto* logo = new QFormLayout;
  LogoPreview = Add<QLabel>("LogoPreview", page);
  // UpdateLogo scales the picture to the label's current size; the minimum guarantees it a box of
  // at least 160 by 80 to fit into.
  LogoPreview->setMinimumSize(160, 80);
  LogoPreview->setAlignment(Qt::AlignCenter);
  LogoWidth = Add<QLabel>("LogoWidth", page);
  LogoHeight = Add<QLabel>("LogoHeight", page);
  LogoBrowse = NewButton(*this, "Button1", page, 3450);
  LogoClear = NewButton(*this, "Button2", page, 3448);
  LogoSave = NewButton(*this, "Button14", page, 3304);
  logo->addRow(UserText(3975), LogoPreview);
  logo->addRow(UserText(713), LogoWidth);
  logo->addRow(UserText(697), LogoHeight);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {LogoBrowse, LogoClear, LogoSave}) buttons->addWidget(b);
  logo->addRow(buttons);
  connect(LogoBrowse, &QPushButton::clicked, this, GuardedHandler([this] { BrowseLogo(); }));
  connect(LogoClear, &QPushButton::clicked, this, GuardedHandler([this] { ClearLogo(); }));
  connect(LogoSave, &QPushButton::clicked, this, GuardedHandler([this] { SaveLogo(); }));
  ObjectGrid = Add<TNavoStringGrid>("ObjectGrid", page);
  // The stretch of 1 gives spare height to the grid, while the logo rows below keep the height
  // they need.
  right->addWidget(ObjectGrid, 1);
  right->addLayout(logo);
  BindObjectGrid();
  PageControl1->addTab(page, UserText(4052));
}

// Adds the drawing buttons, the hold inputs and the criteria rows to the form it is given. The
// widgets are children of Page, while Form only arranges them.
void TNavoProjectSettingsDialog::BuildLoadicatorButtons(QFormLayout* Form, QWidget* Page) {
  ProfileButton = NewButton(*this, "Button9", Page, 3660);
  BodyplanButton = NewButton(*this, "Button11", Page, 3659);
  auto* drawings = new QHBoxLayout;
  drawings->addWidget(ProfileButton);
  drawings->addWidget(BodyplanButton);
  Form->addRow(drawings);
  connect(ProfileButton, &QPushButton::clicked, this, GuardedHandler([this] { ImportProfile(); }));
  connect(BodyplanButton, &QPushButton::clicked, this, GuardedHandler([this] { ImportBodyplan(); }));
  Form->addRow(new QLabel(UserText(716)));
  HatchHeightBox = NewNumberBox(*this, "HatchHeight", Page, 3);
  Form->addRow(UserText(4053), HatchHeightBox);
  HoldGroupBox = Add<QComboBox>("HoldGroupBox", Page);
  DefaultHoldBox = Add<QComboBox>("DefaultHoldBox", Page);
  Form->addRow(UserText(4054), HoldGroupBox);
  Form->addRow(UserText(4055), DefaultHoldBox);
  // activated reports a choice by the user, not a setCurrentIndex from code. Filling the group box
  // therefore does not refill the tanks, and FillHolds calls UpdateTanks itself.
  connect(HoldGroupBox, &QComboBox::activated, this, GuardedHandler([this] { UpdateTanks(); }));
  // The layout window of the general cargo and of the crane drawing; without windows
  // (headless) there is none to open.
  CargoEditButton = NewButton(*this, "Button7", Page, 848);
  CraneButton = NewButton(*this, "Button12", Page, 4056);
  // The hook is tested once, while the page is built; one installed later would not enable these
  // buttons.
  const bool layoutWindow = static_cast<bool>(TankEditHooks().ArrangementLayout);
  CargoEditButton->setEnabled(layoutWindow);
  CraneButton->setEnabled(layoutWindow);
  // The arrangement is looked up at the click, not at binding time, so it belongs to the ship the
  // dialog then holds.
  connect(CargoEditButton, &QPushButton::clicked, this, GuardedHandler([this] {
            EditArrangementLayout(FNavoship->Loading().FGeneralCargoArrangement);
          }));
  connect(CraneButton, &QPushButton::clicked, this,
          GuardedHandler([this] { EditArrangementLayout(FNavoship->Loading().FCraneArrangement); }));
  auto* arrangements = new QHBoxLayout;
  arrangements->addWidget(CargoEditButton);
  arrangements->addWidget(CraneButton);
  Form->addRow(arrangements);
  GrainCriteria = Add<QLabel>("GrainCriteria", Page);
  ContainerCriteria = Add<QLabel>("ContainerCriteria", Page);
  OpenTopCriteria = Add<QLabel>("OpenTopCriteria", Page);
  // Wrapping keeps a long text from widening the form's column, which is meant to stay narrow
  // beside the grid.
  for (QLabel* name : {GrainCriteria, ContainerCriteria, OpenTopCriteria}) name->setWordWrap(true);
  GrainButton = NewButton(*this, "Button16", Page, 4057);
  ContainerButton = NewButton(*this, "Button13", Page, 4058);
  OpenTopButton = NewButton(*this, "Button83", Page, 4059);
  Form->addRow(GrainButton, GrainCriteria);
  Form->addRow(ContainerButton, ContainerCriteria);
  Form->addRow(OpenTopButton, OpenTopCriteria);
  connect(GrainButton, &QPushButton::clicked, this, GuardedHandler([this] { GrainCriteriaExecute(); }));
  connect(ContainerButton, &QPushButton::clicked, this, GuardedHandler([this] { ContainerCriteriaExecute(); }));
  connect(OpenTopButton, &QPushButton::clicked, this, GuardedHandler([this] { OpenTopCriteriaExecute(); }));
}

// The window is not opened directly but handed to Edit as a callback, and Edit's result decides
// whether the model counts as changed. The callback captures by reference, so it is valid only
// during this call.
void TNavoProjectSettingsDialog::EditArrangementLayout(TNavo2DArrangement& Arrangement) {
  const auto& window = TankEditHooks().ArrangementLayout;
  if (!window) return;
  // The drawing reads itself back on Cancel; the dialog's undo step covers an OK.
  if (Arrangement.Edit([&] { return window(*FNavoship, Arrangement); })) FNavoship->SetFileChanged(true);
}

void TNavoProjectSettingsDialog::BindObjectGrid() {
  TNavoStringGrid& grid = *ObjectGrid;
  grid.SetColCount(ocCount);
  // Only the header exists until UpdateObjectLists adds a row for each list.
  grid.SetRowCount(1);
  grid.SetAllowInsert(true);
  // One entry per column in the enum's order. A column added to the enum without a width here
  // would silently get 0.
  const float widths[ocCount] = {0.15f, 0.70f, 0.70f, 0.15f, 0.20f, 0.20f};
  for (int32_t c = 0; c < ocCount; ++c) grid.SetColWidthFraction(c, widths[c]);
  // The heads "Update holds" and "Lightship" whole at the dialog's opening width.
  grid.SetFitTexts(true);
  grid.OnGetCellText = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      // Indexed by column like the widths; 0 stands for a head without text, and Value is then
      // left as it came.
      static const int32_t headers[ocCount] = {0, 298, 828, 0, 826, 347};
      if (headers[Col] > 0) Value = GetUserString(headers[Col]);
      return;
    }
    const TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    if (list == nullptr) return;
    // The number is the row itself and not a stored value, so the lists renumber when one is
    // deleted. A list without a weight group falls through to the last branch and shows an empty
    // cell, as do the button and check box columns.
    if (Col == ocNumber) Value = std::to_string(Row);
    else if (Col == ocDescription) Value = list->Description();
    else if (Col == ocGroup && list->WeightGroup() != nullptr) Value = list->WeightGroup()->Description();
    else Value.clear();
  };
  grid.OnGetCellType = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row, TNavoCellType& Kind, TAlignment& Align,
                          bool& Checked, std::string&, TColor&, TFontStyles&) {
    if (Row == 0) {
      Align = taCenter;
      return;
    }
    const TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    if (list == nullptr) return;
    Align = Col == ocNumber ? taRightJustify : taLeftJustify;
    if (Col == ocGroup) Kind = ctDropDown;
    else if (Col == ocEdit) Kind = ctButtonEnabled;
    else if (Col == ocUpdateHolds || Col == ocLightship) {
      Kind = ctCheckBox;
      Align = taCenter;
      // The tick is read from the list at each query, so the grid keeps no copy that could drift
      // from the model.
      Checked = Col == ocUpdateHolds ? list->UpdateHolds() : list->PartOfLightShip();
    }
  };
  grid.OnAllowEditEvent = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row, bool& Allow) {
    // Only the description is typed; the group and the two flags change through the combo box and
    // button handlers.
    Allow = Col == ocDescription && ObjectListOfRow(*Grid, Row) != nullptr;
  };
  grid.OnSetEditText = [](TNavoStringGrid* Grid, int32_t Col, int32_t Row, const std::string& Text) {
    TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    if (list == nullptr || Col != ocDescription) return;
    list->SetDescription(Text);
    // Called after the setter, here and in the handlers below, so that whatever it triggers finds
    // the new value.
    list->Changed();
  };
  // Serves the edit button and both check boxes. A tick is toggled by negating the list's own
  // flag: with UpdateHolds false, a click stores true, and the UpdateRow at the end makes the row
  // show it.
  grid.OnButtonPressed = [this](TNavoStringGrid* Grid, int32_t Col, int32_t Row) {
    TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    if (list == nullptr) return;
    if (Col == ocEdit) {
      TNavoEdit::OfShip(*FNavoship).Loading().MoveableObjects_Edit(*list);
    } else if (Col == ocUpdateHolds || Col == ocLightship) {
      if (Col == ocUpdateHolds) list->SetUpdateHolds(!list->UpdateHolds());
      else list->SetPartOfLightShip(!list->PartOfLightShip());
      list->Changed();
    }
    Grid->UpdateRow(Row);
  };
  grid.OnBeforeShowComboBox = [this](TNavoStringGrid* Grid, int32_t Col, int32_t Row, QComboBox* Combo) {
    // Emptied before the tests, so a cell that offers no groups cannot show entries left from an
    // earlier one.
    Combo->clear();
    const TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    if (Col != ocGroup || list == nullptr) return;
    // Every group is added in model order without a filter, so an entry's position equals the
    // group's index. OnClickComboBox relies on this when it passes the combo's index to
    // GetWeightGroup; skipping a group here would assign the wrong one.
    for (int32_t i = 0; i < FNavoship->NumberOfWeightGroups(); ++i)
      Combo->addItem(QString::fromStdString(FNavoship->GetWeightGroup(i)->Description()));
    Combo->setCurrentIndex(FNavoship->Loading().IndexOfWeightGroup(list->WeightGroup()));
  };
  grid.OnClickComboBox = [this](TNavoStringGrid* Grid, int32_t Col, int32_t Row, QComboBox* Combo) {
    TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    const int index = Combo->currentIndex();
    // A combo box without a selection reports -1, which must not reach GetWeightGroup.
    if (Col != ocGroup || list == nullptr || index < 0 || index >= FNavoship->NumberOfWeightGroups()) return;
    list->SetWeightGroup(FNavoship->GetWeightGroup(index));
    list->Changed();
    Grid->UpdateRow(Row);
  };
  // OnInsertRow dereferences the model, so inserting is refused while there is none.
  grid.OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = FNavoship != nullptr; };
  // A new list goes to the end of the model's lists: the grid is filled again in that order.
  grid.OnInsertRow = [this](TNavoStringGrid*, int32_t) {
    FNavoship->LoadCases().NewObjectList();
    UpdateObjectLists();
  };
  grid.OnAllowDeleteEvent = [](TNavoStringGrid* Grid, int32_t, int32_t Row, bool& Allow) {
    Allow = ObjectListOfRow(*Grid, Row) != nullptr;
  };
  // The pointer is fetched first, then the cell is emptied, and only then is the list deleted. A
  // lookup in this row during Delete thus gets null instead of a list on its way out.
  grid.OnDeleteRow = [](TNavoStringGrid* Grid, int32_t Row) {
    TNavoMoveableObjectList* list = ObjectListOfRow(*Grid, Row);
    Grid->SetObjects(0, Row, nullptr);
    if (list != nullptr) list->Delete();
  };
  // Filling the grid again matches rows and pointers to the lists that remain.
  grid.OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateObjectLists(); };
}

// List i stands in row i + 1 below the header: three lists give four rows, the last holding list
// 2. Each data row's pointer is overwritten, so none survives from an earlier filling.
void TNavoProjectSettingsDialog::UpdateObjectLists() {
  const TNavoLoadCaseList& lists = FNavoship->LoadCases();
  ObjectGrid->SetRowCount(lists.NumberOfObjectLists() + 1);
  for (int32_t i = 0; i < lists.NumberOfObjectLists(); ++i) ObjectGrid->SetObjects(0, i + 1, lists.GetObjectList(i));
  // Requests a repaint even when the row count is unchanged and only the lists behind the rows
  // differ.
  ObjectGrid->viewport()->update();
}

// The groups that hold tanks, the holds' own preselected.
void TNavoProjectSettingsDialog::UpdateWeightGroups() {
  const TNavoShipLoading& loading = FNavoship->Loading();
  const TNavoWeightGroup* current = loading.FGeneralCargoArrangement.FHoldsWeightGroup;
  HoldGroupBox->clear();
  int chosen = -1;
  for (int32_t g = 0; g < loading.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = loading.GetWeightGroup(g);
    bool holdsTanks = false;
    // Stops at the first tank found in the group, as one is enough to list it.
    for (int32_t t = 0; t < loading.NumberOfTanks() && !holdsTanks; ++t)
      holdsTanks = loading.TankWeightGroup(loading.GetTank(t)) == group;
    if (!holdsTanks) continue;
    // The count before addItem is the position the new entry will get. It can differ from g: if
    // group 1 of 0, 1 and 2 has no tanks, group 2 lands at position 1 with 2 as its item data.
    if (group == current) chosen = HoldGroupBox->count();
    HoldGroupBox->addItem(QString::fromStdString(group->Description()), g);
  }
  // No choice made for the user: OK keeps the holds' group as it is.
  HoldGroupBox->setCurrentIndex(chosen);
}

// The tanks of the chosen group, the first hold preselected.
void TNavoProjectSettingsDialog::UpdateTanks() {
  const TNavoShipLoading& loading = FNavoship->Loading();
  const std::vector<TNavoTank*>& holds = loading.FGeneralCargoArrangement.Holds();
  const TNavoTank* first = holds.empty() ? nullptr : holds.front();
  // Cleared before the early return, so without a chosen group the box is left empty instead of
  // showing the previous group's tanks.
  DefaultHoldBox->clear();
  const int32_t g = HoldGroupBox->currentIndex() >= 0 ? HoldGroupBox->currentData().toInt() : -1;
  const TNavoWeightGroup* group = g >= 0 ? loading.GetWeightGroup(g) : nullptr;
  if (group == nullptr) return;
  int chosen = -1;
  for (int32_t t = 0; t < loading.NumberOfTanks(); ++t) {
    const TNavoTank* tank = loading.GetTank(t);
    if (loading.TankWeightGroup(tank) != group) continue;
    if (tank == first) chosen = DefaultHoldBox->count();
    DefaultHoldBox->addItem(QString::fromStdString(tank->GetPreferredDescription()), t);
  }
  // Stays at -1 when the first hold is not in the chosen group; ApplyHolds reads that as no hold
  // chosen.
  DefaultHoldBox->setCurrentIndex(chosen);
}

// The groups must be filled before the tanks, because UpdateTanks reads the group selected in
// HoldGroupBox.
void TNavoProjectSettingsDialog::FillHolds() {
  HatchHeightBox->SetValue(FNavoship->Loading().FGeneralCargoArrangement.FHeightHatches);
  UpdateWeightGroups();
  UpdateTanks();
}

// Turns the item data of both boxes back into a group and a tank, and touches the holds only when
// the choice differs from what the arrangement has.
void TNavoProjectSettingsDialog::ApplyHolds() {
  TNavoShipLoading& loading = FNavoship->Loading();
  TNavo2DGeneralCargoArrangement& cargo = loading.FGeneralCargoArrangement;
  // Stored ahead of the early returns, so a new hatch height is kept even when no group is chosen
  // or the holds stay the same.
  cargo.FHeightHatches = static_cast<float>(HatchHeightBox->Value());
  const int32_t g = HoldGroupBox->currentIndex() >= 0 ? HoldGroupBox->currentData().toInt() : -1;
  const int32_t t = DefaultHoldBox->currentIndex() >= 0 ? DefaultHoldBox->currentData().toInt() : -1;
  TNavoWeightGroup* group = loading.GetWeightGroup(g);
  // Without a group the arrangement keeps its present group and holds.
  if (group == nullptr) return;
  TNavoTank* hold = t >= 0 ? loading.GetTank(t) : nullptr;
  // With the same group and its single hold still selected this is true, and the method returns
  // before the holds are cleared and the arrangement loses its initialized state.
  const bool same = group == cargo.FHoldsWeightGroup &&
                    (hold == nullptr ? cargo.NumberOfHolds() == 0
                                     : cargo.NumberOfHolds() == 1 && cargo.Holds().front() == hold);
  if (same) return;
  cargo.FHoldsWeightGroup = group;
  cargo.ClearHolds();
  cargo.AddHold(hold);
  cargo.SetInitialized(false);
}

// Each asks for its drawing, says why one is refused and marks the model changed.
void TNavoProjectSettingsDialog::ImportProfile() {
  TNavoEdit::OfShip(*FNavoship).Loadicator().ImportDXF(FNavoship->LoadicatorData().ProfileView());
}
void TNavoProjectSettingsDialog::ImportBodyplan() {
  TNavoEdit::OfShip(*FNavoship).Loadicator().ImportDXF(FNavoship->LoadicatorData().BodyplanView());
}

// Brings the preview, the size labels and the buttons in line with the model's logo; BrowseLogo
// and ClearLogo call it after their change. Clear and Save are enabled only for a picture that can
// be shown and has a size.
void TNavoProjectSettingsDialog::UpdateLogo() {
  const TJPEGImage& logo = FNavoship->ProjectSettings().FKelvanoidLogo;
  const QPixmap picture = PictureOf(logo);
  const bool has = !picture.isNull() && logo.Width() > 0 && logo.Height() > 0;
  // The picture is fitted inside the label without distortion: a logo of 400 by 100 in a label of
  // 160 by 80 becomes 160 by 40.
  if (has) LogoPreview->setPixmap(picture.scaled(LogoPreview->size(), Qt::KeepAspectRatio));
  else LogoPreview->setText(UserText(3995));
  LogoWidth->setText(UserText(4062, {std::to_string(logo.Width())}));
  LogoHeight->setText(UserText(4062, {std::to_string(logo.Height())}));
  LogoClear->setEnabled(has);
  LogoSave->setEnabled(has);
}

void TNavoProjectSettingsDialog::BrowseLogo() {
  TNavoEditDialogs& dialogs = TNavoEdit::OfShip(*FNavoship).Dialogs();
  std::string name;
  // Cancelling the file choice leaves the logo and the changed mark alone.
  if (!dialogs.OpenImageFileName(FNavoship->Preferences().ImportDirectory(), GetUserString(4060), name)) return;
  std::string error;
  // The picture is loaded straight into the model's logo. On failure the message is shown and the
  // method returns before the model is marked changed.
  if (!LoadPictureFile(name, FNavoship->ProjectSettings().FKelvanoidLogo, error)) {
    MessageDialog(error, mtError, ButtonSet({mbOK}), 0);
    return;
  }
  FNavoship->SetFileChanged(true);
  UpdateLogo();
}

void TNavoProjectSettingsDialog::ClearLogo() {
  FNavoship->ProjectSettings().FKelvanoidLogo.Clear();
  FNavoship->SetFileChanged(true);
  // Runs after Clear, so that the preview and the buttons are set from the emptied logo.
  UpdateLogo();
}

// Writes the logo out without changing the model, so the changed mark is not set.
void TNavoProjectSettingsDialog::SaveLogo() {
  const TJPEGImage& logo = FNavoship->ProjectSettings().FKelvanoidLogo;
  if (logo.Empty()) return;
  TNavoEditDialogs& dialogs = TNavoEdit::OfShip(*FNavoship).Dialogs();
  // completeBaseName drops the folder and only the last suffix, so a model file named hull.v2.abc
  // proposes hull.v2.jpg.
  const std::string proposed =
      QFileInfo(QString::fromStdString(FNavoship->GetFilename())).completeBaseName().toStdString() + ".jpg";
  std::filesystem::path target;
  if (!ChooseExportTarget(dialogs, FNavoship->Preferences().ExportDirectory(), GetUserString(4061), proposed, ".jpg",
                          target))
    return;
  std::string error;
  // The logo's bytes go out as the model holds them, without being encoded again; a failed write
  // is reported with the target's path.
  if (!WriteFileAtomically(target, logo.Bytes(), &error))
    MessageDialog(target.string() + ": " + error, mtError, ButtonSet({mbOK}), 0);
}

}  // namespace navo
