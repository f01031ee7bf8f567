/*
 * Edits a load case's general cargo objects in a grid beside a viewport of the ship's cargo
 * arrangement. Execute brackets the modal window with Prepare, which makes the load case active in
 * that arrangement, and Finish, which releases it. The grid's number column carries the object
 * pointers and ObjectOfRow reads them back, so UpdateGeneralCargoGrid has to refill them whenever
 * objects are added or removed. Changes from the grid and the toolbar run through Step, which may
 * wrap them in an undo step; where weight, shape or number of objects can change, the load case is
 * also handed to the arrangement again.
 */
#include "dialogs/loading/arrangement_3d_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/rule_checked_input.h"
#include "controls/arrangement_questions.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "dialogs/loading/cargo_object_rows.h"
#include "dialogs/loading/general_cargo_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/solver/report_text.h"
#include "model/preferences.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

// The column whose cells hold each row's object.
constexpr int32_t kCargoObjectColumn = ColumnIndex(TCargoObjectCol::Number);

// The whole ship as file bytes, for Step to compare. The changed flag is put back afterwards, so
// taking a snapshot cannot alter whether the ship counts as changed.
std::vector<uint8_t> SavedBytes(TNavoShip& Ship) {
  const bool changed = Ship.FileChanged();
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer);
  Ship.SetFileChanged(changed);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

TNavo3DArrangementDialog::TNavo3DArrangementDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavo3DArrangementDialog") {
  Build();
}

// The panel was built on a reference to *FViewport. Members are destroyed before the base class
// deletes its child widgets, so without this the panel would outlive its viewport for a moment.
// Deleting a child also takes it from its parent, so it is not deleted twice.
TNavo3DArrangementDialog::~TNavo3DArrangementDialog() { delete FViewportPanel; }

QWidget* TNavo3DArrangementDialog::ViewportPanel() const { return FViewportPanel; }

// Belongs to the ship, not to the dialog, and dereferences FNavoship: valid only after Prepare.
TNavo2DGeneralCargoArrangement& TNavo3DArrangementDialog::Arrangement() const {
  return FNavoship->Loading().FGeneralCargoArrangement;
}

void TNavo3DArrangementDialog::Build() {
  SetCaption(GetUserString(4682));
  auto* layout = new QHBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Panel2);
  layout->addWidget(splitter);
  auto* client = new QWidget(splitter);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(client, column);
  Print = AddFormAction(*this, bar, {"Print", GetUserString(3689), GetUserString(4683)});
  EditArrangement = AddFormAction(*this, bar, {"EditArrangement", GetUserString(4684), GetUserString(4685)});
  bar->addSeparator();
  NewModel = AddFormAction(*this, bar, {"NewModel", GetUserString(179), GetUserString(4686)});
  // Captions in words beside "New model", never the actions' internal names.
  ImportModel = AddFormAction(*this, bar, {"ImportModel", GetUserString(4687), GetUserString(4688)});
  CutModel = AddFormAction(*this, bar, {"CutModel", GetUserString(4689), GetUserString(4690)});
  CopyModel = AddFormAction(*this, bar, {"CopyModel", GetUserString(4691), GetUserString(4692)});
  PasteModel = AddFormAction(*this, bar, {"PasteModel", GetUserString(4693), GetUserString(4694)});
  FViewport = std::make_unique<TNavoViewport>();
  FViewportPanel = Register(new TQtPanel(*FViewport, client), "Viewport");
  FViewportPanel->setMinimumSize(400, 300);
  column->addWidget(FViewportPanel, 1);
  GeneralCargoGrid = Add<TNavoStringGrid>("GeneralCargoGrid", splitter);
  // Settles the order the stretch factors go by: index 0 is the view with its tool bar, index 1
  // the grid.
  splitter->addWidget(client);
  splitter->addWidget(GeneralCargoGrid);
  // Equal stretch: the grid has room for its nine columns beside the view at the window's
  // own size.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);

  connect(Print, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true), "");
          }));
  connect(EditArrangement, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            // The views' layout window; the arrangement reads itself back on Cancel.
            TNavo2DGeneralCargoArrangement& arrangement = Arrangement();
            arrangement.Edit([&] {
              TNavoTankArrangementDialog dialog(this);
              return dialog.Execute(*FNavoship, arrangement);
            });
            // The layout window may have added or removed views, so the picture is fitted again
            // and the actions that depend on having a view are updated.
            FViewport->ZoomExtents();
            UpdateMenu();
          }));
  connect(NewModel, &QAction::triggered, this, GuardedHandler([this] { NewModelExecute(); }));
  connect(ImportModel, &QAction::triggered, this, GuardedHandler([this] { ImportModelExecute(); }));
  connect(CutModel, &QAction::triggered, this, GuardedHandler([this] { CutModelExecute(); }));
  connect(CopyModel, &QAction::triggered, this, GuardedHandler([this] {
            // Copy keeps a pointer, not a duplicate: a later paste takes the object as it is then.
            // DeleteObject therefore clears the pointer when its object goes.
            FClipBoardObject = ObjectOfRow(GeneralCargoGrid->Row());
            UpdateMenu();
          }));
  connect(PasteModel, &QAction::triggered, this, GuardedHandler([this] { PasteModelExecute(); }));
  BindGrid();
  BindViewport();
  resize(1100, 640);
}

bool TNavo3DArrangementDialog::Execute(TNavoShip& Ship, TNavoLoadCase& LoadCase, bool OwnSteps) {
  Prepare(Ship, LoadCase, OwnSteps);
  bool ok = false;
  // Finish has to run on an exception too, or the ship's arrangement would keep the load case and
  // object active after the dialog has gone.
  try {
    ok = ShowModal() == mrOk;
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  return ok;
}

void TNavo3DArrangementDialog::Prepare(TNavoShip& Ship, TNavoLoadCase& LoadCase, bool OwnSteps) {
  // Set first, because Arrangement() below reaches through it.
  FNavoship = &Ship;
  FloadCase = &LoadCase;
  FOwnSteps = OwnSteps;
  // Pointers left from an earlier showing may belong to another ship or load case, so none is
  // carried over.
  FClipBoardObject = nullptr;
  FView = nullptr;
  FAllowPanZoom = true;
  FObjectState = htNone;
  TNavo2DGeneralCargoArrangement& a = Arrangement();
  a.SetActiveLoadCase(&LoadCase);
  FViewport->SetColor(Ship.Preferences().ViewportColor());
  SetGridColumns(*GeneralCargoGrid, kCargoObjectColumns);
  // If the user declines the default layout there is still no view, and UpdateMenu then leaves
  // only EditArrangement enabled, by which views can be made.
  if (a.NumberOfViews() == 0 && AskForDefaultLayout()) {
    a.NewView(fvProfile);
    a.NewView(fvPlan)->SetDistance(1.0f);
  }
  UpdateGeneralCargoGrid();
  FViewport->ZoomExtents();
}

void TNavo3DArrangementDialog::Finish() {
  if (FNavoship == nullptr) return;
  // A drag still under way gives up its undo step without it being accepted.
  FDragStep.reset();
  TNavo2DGeneralCargoArrangement& a = Arrangement();
  a.SetActiveObject(nullptr);
  a.SetActiveLoadCase(nullptr);
  // With no load case, ObjectEditable answers false and UpdateMenu treats the case as locked, so
  // late grid events change nothing. FNavoship stays set.
  FloadCase = nullptr;
}

// The cast is unchecked: the number column may hold nothing but cargo object pointers or null.
// Heading rows give null.
TNavoGeneralCargoObject* TNavo3DArrangementDialog::ObjectOfRow(int32_t Row) const {
  return Row >= kCargoObjectHeaderRows
             ? static_cast<TNavoGeneralCargoObject*>(GeneralCargoGrid->Objects(kCargoObjectColumn, Row))
             : nullptr;
}

bool TNavo3DArrangementDialog::ObjectEditable(int32_t Row) const {
  return FloadCase != nullptr && !FloadCase->Locked() && ObjectOfRow(Row) != nullptr;
}

int32_t TNavo3DArrangementDialog::RowOfObject(const TNavoGeneralCargoObject* Object) const {
  for (int32_t r = kCargoObjectHeaderRows; r < GeneralCargoGrid->RowCount(); ++r)
    if (Object != nullptr && ObjectOfRow(r) == Object) return r;
  return 0;
}

void TNavo3DArrangementDialog::UpdateGeneralCargoGrid() {
  const int32_t n = FloadCase != nullptr ? FloadCase->NumberOfGeneralCargoObjects() : 0;
  GeneralCargoGrid->SetRowCount(kCargoObjectHeaderRows + n);
  // Rows follow the load case's own order: object 0 stands right below the headings, object 1
  // under it.
  for (int32_t i = 0; i < n; ++i)
    GeneralCargoGrid->SetObjects(kCargoObjectColumn, kCargoObjectHeaderRows + i, FloadCase->GetGeneralCargoObject(i));
  if (GeneralCargoGrid->Col() == kCargoObjectColumn)
    GeneralCargoGrid->SetCol(ColumnIndex(TCargoObjectCol::Description));
  // After the fill, because the menu state depends on the object found in the current row.
  UpdateMenu();
  GeneralCargoGrid->viewport()->update();
}

void TNavo3DArrangementDialog::UpdateMenu() {
  const bool views = FNavoship != nullptr && Arrangement().NumberOfViews() > 0;
  const bool locked = FloadCase == nullptr || FloadCase->Locked();
  TNavoGeneralCargoObject* current = ObjectOfRow(GeneralCargoGrid->Row());
  Print->setEnabled(views);
  NewModel->setEnabled(views && !locked);
  // Import and Cut build on the states just set for New and Copy, so the order of these lines
  // matters.
  ImportModel->setEnabled(NewModel->isEnabled());
  CopyModel->setEnabled(views && current != nullptr);
  CutModel->setEnabled(CopyModel->isEnabled() && !locked);
  // Paste overwrites the current object instead of adding one, so it needs a target other than the
  // source: right after Copy it stays disabled until another object's row is current.
  PasteModel->setEnabled(views && FClipBoardObject != nullptr && current != nullptr && current != FClipBoardObject &&
                         !locked);
}

// With own steps the ship is saved in full before and after Change, and only differing bytes get
// the step accepted: typing the same description again adds nothing to the undo list. Change runs
// exactly once either way.
template <class F>
void TNavo3DArrangementDialog::Step(const std::string& Text, F&& Change) {
  if (!FOwnSteps) {
    Change();
    return;
  }
  TNavoEdit& edit = TNavoEdit::OfShip(*FNavoship);
  // Created while the ship is still in its old state. If Change throws or alters nothing, the
  // pointer destroys the step unaccepted.
  std::unique_ptr<TNavoUndoObject> step = edit.CreatePendingUndoObject(Text);
  const std::vector<uint8_t> before = SavedBytes(*FNavoship);
  Change();
  if (SavedBytes(*FNavoship) != before) TNavoUndoObject::Accept(std::move(step));
}

// Repaints without refilling the rows, so it suffices only while the set of objects is the same;
// otherwise UpdateGeneralCargoGrid is needed.
void TNavo3DArrangementDialog::Refresh() {
  FViewport->Invalidate();
  GeneralCargoGrid->viewport()->update();
  UpdateMenu();
}

void TNavo3DArrangementDialog::SetActiveObject(TNavoGeneralCargoObject* Object) {
  TNavo2DGeneralCargoArrangement& a = Arrangement();
  // Selecting the active object again returns here and so keeps the turn of its handles; a newly
  // activated one starts at 0.
  if (a.ActiveObject() == Object) return;
  if (Object != nullptr) Object->RotationHandleOrientation = 0.0f;
  a.SetActiveObject(Object);
  FViewport->Invalidate();
}

void TNavo3DArrangementDialog::BindGrid() {
  TNavoStringGrid* g = GeneralCargoGrid;
  g->SetColCount(ColumnCount<TCargoObjectCol>());
  g->SetRowCount(kCargoObjectHeaderRows);
  // No fixed rows: the headings are ordinary cells, which is why the handlers compare Row with
  // kCargoObjectHeaderRows.
  g->SetFixedRows(0);
  g->SetFixedCols(0);
  g->SetAllowInsert(true);
  g->SetFitCols(true);
  // The heads and units are short words in narrow shares: a column widens to them (or the
  // grid scrolls sideways) rather than cutting them short.
  g->SetFitTexts(true);
  g->SetOptions(g->Options() | goEditing);
  // Texts are read from the object each time a cell is asked for, so a repaint is enough to show a
  // change. The grid may ask before Prepare has set a ship; the cell then gets no text.
  BindGridCells(*g, [this](int32_t Col, int32_t Row) {
    TNavoGridCell cell;
    const auto col = ColumnAt<TCargoObjectCol>(Col);
    const TNavoGeneralCargoObject* o = ObjectOfRow(Row);
    if (FNavoship != nullptr) {
      if (Row < kCargoObjectHeaderRows)
        cell.Text = CargoObjectHeaderText(col, Row, FNavoship->ProjectSettings().ProjectUnits());
      else if (o != nullptr)
        cell.Text = CargoObjectText(*o, col, Row, FNavoship->WeightDecimals());
    }
    CargoObjectLook(o, col, Row, PaletteOf(*GeneralCargoGrid), cell);
    cell.Editable = ObjectEditable(Row) && CargoObjectEditable(col);
    return cell;
  });
  g->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Text) {
    // Asks for editability again at the moment of storing; a locked case or a row without an
    // object drops the text.
    TNavoGeneralCargoObject* o = ObjectEditable(Row) ? ObjectOfRow(Row) : nullptr;
    if (o == nullptr) return;
    const auto col = ColumnAt<TCargoObjectCol>(Col);
    if (col == TCargoObjectCol::Description) {
      // The step's name is put together before the change runs and so carries the old description.
      Step(GetUserString(841) + ": " + o->Description(), [&] { o->SetDescription(Text); });
    } else if (col == TCargoObjectCol::Weight) {
      double typed = 0;
      if (!EnteredNumber(Text, typed)) return;
      // The object refuses a weight below nothing, naming the field and its range.
      const auto weight = static_cast<float>(typed);
      // Checked as the float that will be stored, and ahead of Step, so a refused weight opens no
      // undo step and saves no snapshot.
      if (!StoredOrRefusalShown([&] { RefuseUnlessAccepted(kCargoObjectWeightRule, weight); }, typed)) return;
      Step(LowerCase(GetUserString(36)) + ": " + o->Description(), [&] {
        o->SetWeight(weight);
        Arrangement().UpdateLoadCase(FloadCase);
      });
    }
    Refresh();
  };
  g->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    if (ColumnAt<TCargoObjectCol>(Col) == TCargoObjectCol::Edit && ObjectOfRow(Row) != nullptr)
      EditObject(*ObjectOfRow(Row));
  };
  BindGridRows();
}

void TNavo3DArrangementDialog::BindGridRows() {
  TNavoStringGrid* g = GeneralCargoGrid;
  g->OnSelectCell = [this](TNavoStringGrid*, int32_t, int32_t Row, bool&) {
    // A row without an object leaves the active object as it is.
    if (TNavoGeneralCargoObject* o = ObjectOfRow(Row)) SetActiveObject(o);
  };
  g->OnAllowInsertEvent = [this](TNavoStringGrid*, int32_t, int32_t, bool& Allow) {
    // NewModel's state adds the condition that the arrangement has a view.
    Allow = FloadCase != nullptr && !FloadCase->Locked() && NewModel->isEnabled();
  };
  g->OnInsertRow = [this](TNavoStringGrid*, int32_t Row) { InsertObject(std::max(Row, kCargoObjectHeaderRows)); };
  g->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    Allow = ObjectEditable(Row);
  };
  g->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) { DeleteObject(Row); };
  // Second half of a deletion: DeleteObject has removed the object, and once the grid has dropped
  // the row the pointers are filled in anew. CutModelExecute makes both calls itself.
  g->OnAfterDeleteEvent = [this](TNavoStringGrid*) { UpdateGeneralCargoGrid(); };
  g->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t) {
    // The keys go through the actions, so they obey the same enabled states as the tool bar.
    if (CopyModel->isEnabled()) CopyModel->trigger();
  };
  g->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t) {
    if (PasteModel->isEnabled()) PasteModel->trigger();
  };
  // Keys and mouse can change the current row, on which Copy, Cut and Paste depend.
  g->OnKeyUp = [this](TNavoStringGrid*, int, Qt::KeyboardModifiers) { UpdateMenu(); };
  g->OnMouseUp = [this](TNavoStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { UpdateMenu(); };
}

void TNavo3DArrangementDialog::InsertObject(int32_t Row) {
  if (FloadCase == nullptr || FloadCase->Locked()) return;
  const int32_t old = GeneralCargoGrid->Row();
  TNavoGeneralCargoObject* created = nullptr;
  Step(LowerCase(GetUserString(840)), [&] {
    created = FloadCase->NewGeneralCargoObject(csLoaded);
    Arrangement().UpdateLoadCase(FloadCase);
  });
  // The new object gets its row here; before this RowOfObject would not find it and would return
  // 0.
  UpdateGeneralCargoGrid();
  const int32_t row = RowOfObject(created);
  // Keeps the column in use, but never column 0.
  GeneralCargoGrid->FocusCell(std::max(GeneralCargoGrid->Col(), 1), row);
  SetActiveObject(created);
  if (old != row) GeneralCargoGrid->UpdateRow(old);
  Refresh();
}

void TNavo3DArrangementDialog::NewModelExecute() { InsertObject(std::max(GeneralCargoGrid->Row(), 2)); }

void TNavo3DArrangementDialog::DeleteObject(int32_t Row) {
  TNavoGeneralCargoObject* o = ObjectOfRow(Row);
  if (o == nullptr || FloadCase == nullptr || FloadCase->Locked()) return;
  // The grid cell, the clipboard and the arrangement let go of the object before it is deleted, so
  // none of them is left with a dangling pointer. The row itself remains until the caller refills
  // the grid.
  GeneralCargoGrid->SetObjects(kCargoObjectColumn, Row, nullptr);
  if (FClipBoardObject == o) FClipBoardObject = nullptr;
  if (Arrangement().ActiveObject() == o) Arrangement().SetActiveObject(nullptr);
  // The description is read for the step's name before the deletion runs.
  Step(GetUserString(175) + ": " + o->Description(), [&] {
    FloadCase->DeleteGeneralCargoObject(o);
    Arrangement().UpdateLoadCase(FloadCase);
  });
  UpdateMenu();
  FViewport->Invalidate();
}

void TNavo3DArrangementDialog::CutModelExecute() {
  if (!CutModel->isEnabled()) return;
  DeleteObject(GeneralCargoGrid->Row());
  UpdateGeneralCargoGrid();
}

void TNavo3DArrangementDialog::PasteModelExecute() {
  TNavoGeneralCargoObject* target = ObjectOfRow(GeneralCargoGrid->Row());
  // The clipboard object may have gone with its load case or an undo: only a live one of
  // this case is pasted.
  const bool live = FloadCase != nullptr && FClipBoardObject != nullptr &&
                    FloadCase->IndexOfGeneralCargoObject(FClipBoardObject) >= 0;
  if (!PasteModel->isEnabled() || target == nullptr || !live) return;
  Step(GetUserString(849) + ": " + target->Description(), [&] {
    target->Assign(*FClipBoardObject);
    Arrangement().UpdateLoadCase(FloadCase);
  });
  Refresh();
}

void TNavo3DArrangementDialog::EditObject(TNavoGeneralCargoObject& Object) {
  // The dialog opens inside the step, so the comparison spans the whole visit: a cancelled one
  // that leaves the ship's bytes equal adds no undo step.
  Step(LowerCase(GetUserString(848)) + ": " + Object.Description(), [&] {
    TNavoGeneralCargoDialog dialog(this);
    if (dialog.Execute(*FNavoship, Object)) Arrangement().UpdateLoadCase(FloadCase);
  });
  Refresh();
}

void TNavo3DArrangementDialog::ImportModelExecute() {
  if (!ImportModel->isEnabled()) return;
  std::string file;
  // Cancelling the file choice ends here, before any step or model is created.
  if (!Ui().OpenFileDialog("", GetUserString(4695), file)) return;
  TNavoGeneralCargoModelList& models = FNavoship->LoadCases().CargoModels();
  Step(LowerCase(GetUserString(840)), [&] {
    TNavoGeneralCargoModel* model = models.NewModel();
    const TNavoCargoModelImport result = model->ImportGeometry(file);
    if (!result.Imported) {
      // The model had to be in the list to import into, so a failed import takes it out again. The
      // return leaves only the lambda; the grid is still refilled below.
      models.Delete(model);
      MessageDialog(result.Error.empty() ? file : file + ": " + result.Error, mtError, ButtonSet({mbOK}), 0);
      return;
    }
    TNavoGeneralCargoObject* o = FloadCase->NewGeneralCargoObject(csLoaded);
    // When the import reports an equal model, the object uses that one and the new copy is
    // deleted, so a shape imported twice can serve two objects from one model.
    if (result.EqualModel != nullptr) {
      o->SetCargoModel(result.EqualModel);
      models.Delete(model);
    } else {
      o->SetCargoModel(model);
      std::string name = LowerCase(std::filesystem::path(file).stem().string());
      // Only a plain a to z is raised: a file CRATE_BIG becomes crate_big and then Crate_big,
      // while a name starting with a digit stays as it is.
      if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
      if (!name.empty()) model->SetDescription(name);
    }
    T3DCoordinate min, max;
    // Read through the object, so the model must have been set by now, whichever branch chose it.
    o->CargoModel()->Extents(min, max);
    // One attachment point at X 0, Y 0 and the height of the model's top: extents reaching up to Z
    // 2.5 give (0, 0, 2.5).
    o->SetCraneAttachPoints({{0.0f, 0.0f, max.Z}});
    Arrangement().UpdateLoadCase(FloadCase);
  });
  UpdateGeneralCargoGrid();
  FViewport->Invalidate();
}

}  // namespace navo
