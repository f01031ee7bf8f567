/*
 * Shows a list of stability criteria as a tree beside a grid for the selected item, either to edit
 * the list or to choose one section from it. Execute sets the list and the mode, fills the tree
 * and runs the window. Tree nodes carry the addresses of their criteria, so node and item must
 * come and go together. SetActiveItem carries a selection on to the grid, the caption and the
 * menu, while FUpdating keeps the tree's signals from answering changes made in code. When
 * editing, done decides on closing what becomes of unsaved changes.
 */
#include "dialogs/analysis/stability_criteria_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>

#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "controls/user_text.h"
#include "dialogs/analysis/criteria_tree_pictures.h"
#include "dialogs/analysis/criterion_kinds.h"
#include "dialogs/analysis/criterion_rows.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"

namespace navo {

namespace {

constexpr int kItemRole = Qt::UserRole;
constexpr int32_t kCriteriaFilter = 4241;  // the user string of the criteria files' filter

// Copies the list's binary form out of the buffer, so the bytes outlive it. FileSaveExecute keeps
// them in FSaved for done to load again.
std::vector<uint8_t> ListBytes(TNavoCriteriaList& List) {
  TNavoFileBuffer buffer;
  List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

// Reads back the address that AddToTree stored. A null node gives null, but nothing checks that
// the criterion still exists, so a node must not outlive its item.
TNavoCriterionbase* TNavoStabilityCriteriaDialog::ItemOf(const QTreeWidgetItem* Node) {
  return Node == nullptr ? nullptr
                         : reinterpret_cast<TNavoCriterionbase*>(Node->data(0, kItemRole).value<quintptr>());
}

TNavoCriterionSection* TNavoStabilityCriteriaDialog::AsSection(TNavoCriterionbase* Item) {
  return dynamic_cast<TNavoCriterionSection*>(Item);
}

const TNavoCriterionSection* TNavoStabilityCriteriaDialog::AsSection(const TNavoCriterionbase* Item) {
  return dynamic_cast<const TNavoCriterionSection*>(Item);
}

// A null item and a plain criterion both give false, because the cast in AsSection yields null for
// either; callers need no check of their own.
bool TNavoStabilityCriteriaDialog::IsValidSection(const TNavoCriterionbase* Item) {
  const TNavoCriterionSection* s = AsSection(Item);
  return s != nullptr && s->ValidCriterion();
}

TNavoStabilityCriteriaDialog::TNavoStabilityCriteriaDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoStabilityCriteriaDialog") {
  SetCaption(GetUserString(4242));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu = Add<QMenuBar>("MainMenu", Panel2);
  layout->addWidget(MainMenu);
  auto* splitter = Add<QSplitter>("Splitter3", Panel2);
  layout->addWidget(splitter, 1);
  CriteriaTree = Add<TNavoTreeView>("CriteriaTree", splitter);
  CriteriaTree->setColumnCount(1);
  CriteriaTree->setIndentation(19);
  CriteriaTree->setMinimumWidth(275);
  CriteriaTree->setHeaderLabels({UserText(375)});
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  Panel5 = Add<QLabel>("Panel5", right);
  QFont bold = Panel5->font();
  bold.setBold(true);
  Panel5->setFont(bold);
  rightLayout->addWidget(Panel5);
  Grid = Add<TNavoStringGrid>("Grid", right);
  rightLayout->addWidget(Grid, 1);
  BuildGrid();

  QMenu* file = MainMenu->addMenu(UserText(3606));
  FileOpen = Register(file->addAction(UserText(3302)), "FileOpen");
  FileSave = Register(file->addAction(UserText(6403)), "FileSave");
  QMenu* edit = MainMenu->addMenu(UserText(848));
  QMenu* add = edit->addMenu(UserText(3397));
  NewSection = Register(add->addAction(UserText(6402)), "NewSection");
  NewSection->setToolTip(UserText(4243));
  add->addSeparator();
  QMenu* sub = nullptr;
  int32_t subName = 0;
  for (const TNavoCriterionKind& kind : CriterionKinds()) {
    // A submenu is started whenever SubMenu differs from that of the kind before, so kinds sharing
    // a submenu must stand together in CriterionKinds: the order A, A, B, A would give three
    // submenus, two of them with the same caption.
    if (sub == nullptr || subName != kind.SubMenu) {
      sub = add->addMenu(UserText(kind.SubMenu));
      subName = kind.SubMenu;
    }
    QAction* action = Register(sub->addAction(UserText(kind.Caption)), kind.Action);
    AddActions.push_back(action);
    // The handler keeps its own copy of Make but reads FList only when triggered, since the list
    // isn't known until Execute runs.
    const auto make = kind.Make;
    connect(action, &QAction::triggered, this, GuardedHandler([this, make] { NewItem(make(FList)); }));
  }
  AddLibrary = Register(edit->addAction(UserText(4244)), "AddLibrary");
  Copy = Register(edit->addAction(UserText(4829)), "Copy");
  Copy->setShortcut(QKeySequence("Ctrl+C"));
  Delete = Register(edit->addAction(UserText(3395)), "Delete");
  connect(FileOpen, &QAction::triggered, this, GuardedHandler([this] { FileOpenExecute(); }));
  connect(FileSave, &QAction::triggered, this, GuardedHandler([this] { FileSaveExecute(); }));
  connect(NewSection, &QAction::triggered, this, GuardedHandler([this] { NewSectionExecute(); }));
  connect(AddLibrary, &QAction::triggered, this, GuardedHandler([this] { AddLibraryExecute(); }));
  connect(Copy, &QAction::triggered, this, GuardedHandler([this] { CopyExecute(); }));
  connect(Delete, &QAction::triggered, this, GuardedHandler([this] { DeleteExecute(); }));

  connect(CriteriaTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Current, QTreeWidgetItem*) {
    if (!FUpdating) SetActiveItem(ItemOf(Current));
  });
  // itemChanged also fires when code sets a node's text, flags or icon, hence the guard. If
  // RenameItem refuses the typed name, UpdateNode writes the item's own description back over it.
  connect(CriteriaTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Node, int) {
    if (FUpdating) return;
    TNavoCriterionbase* item = ItemOf(Node);
    if (item == nullptr) return;
    if (!RenameItem(item, Node->text(0).toStdString())) UpdateNode(item);
  });
  CriteriaTree->installEventFilter(this);
  CriteriaTree->setIconSize(QSize(kPicturesWidth, kPicturesHeight));
  // Drops are judged and carried out here (CanDrop, DropOn), never by the view itself.
  CriteriaTree->setDragEnabled(true);
  CriteriaTree->setAcceptDrops(true);
  CriteriaTree->setDragDropMode(QAbstractItemView::DragDrop);
  CriteriaTree->setDefaultDropAction(Qt::CopyAction);
  // Qt delivers mouse and drag events to the viewport and keys to the tree itself, so eventFilter
  // has to watch both objects.
  CriteriaTree->viewport()->installEventFilter(this);
  setMinimumSize(640, 420);
  resize(960, 600);
}

TNavoStabilityCriteriaDialog::~TNavoStabilityCriteriaDialog() = default;

bool TNavoStabilityCriteriaDialog::Locked(const TNavoCriterionbase* Item) const {
  return Item != nullptr && (Item->Locked() || !Item->Editable());
}

// When a section is only being chosen the list is not marked as changed.
void TNavoStabilityCriteriaDialog::SetChanged() {
  if (!FSelectItem && FList != nullptr) FList->SetChanged(true);
}

// When choosing, true means that OK was pressed with a section selected, whose data SelectedItem
// then holds. When editing, it means that the window was accepted with no unsaved change, or that
// done put the last saved list back.
bool TNavoStabilityCriteriaDialog::Execute(TNavoModelOwner* Navoship, TNavoCriteriaList& List,
                                           std::unique_ptr<TNavoCriterionSection>& SelectedItem, bool SelectItem) {
  FNavoship = Navoship;
  FList = &List;
  FSelectItem = SelectItem;
  FCriteriaExists = false;
  FSaved.clear();
  FSavedRestored = false;
  if (!SelectItem) CancelButton->hide();
  else OKButton->setText(QString::fromStdString(GetUserString(582)));
  TNavoCriterionSection* shown = nullptr;
  if (SelectedItem != nullptr) {
    // If the list already has this section, an editable entry takes over the caller's data, while
    // a fixed entry overwrites the caller's. Otherwise a copy with the same identifier joins the
    // top level of the list.
    if (TNavoCriterionSection* found = List.CriterionExists(SelectedItem.get())) {
      FCriteriaExists = true;
      if (found->Editable()) found->Assign(*SelectedItem);
      else SelectedItem->Assign(*found);
      shown = found;
    } else {
      std::unique_ptr<TNavoCriterionbase> copy = SelectedItem->Copy();
      copy->Assign(*SelectedItem);
      auto* section = static_cast<TNavoCriterionSection*>(List.Add(nullptr, std::move(copy)));
      section->SetIdentifier(SelectedItem->Identifier());
      section->SetNavoship(SelectedItem->Navoship());
      shown = section;
    }
  }
  // The tree is built only after the section may have been added above, because SetActiveItem
  // needs a node for it.
  UpdateCriteria();
  CriteriaTree->expandToDepth(0);
  if (List.Count() == 0) SetActiveItem(nullptr);
  else SetActiveItem(SelectItem ? static_cast<TNavoCriterionbase*>(shown) : List.Items(0));
  UpdateMenu();
  const bool ok = ShowModal() == mrOk;
  // Tested before the modal result, because a restored list counts as a success even when the
  // window was closed without OK.
  if (FSavedRestored) return true;  // closed without saving after a save: the saved list
  if (!ok) return false;
  if (!SelectItem) return !List.Changed();
  auto* chosen = AsSection(FSelectedItem);
  if (chosen == nullptr) return false;
  // The caller receives the data in an object of its own, made here if it had none, and never a
  // pointer into List.
  if (SelectedItem == nullptr) SelectedItem = std::make_unique<TNavoCriterionSection>(nullptr);
  SelectedItem->Assign(*chosen);
  SelectedItem->SetIdentifier(chosen->Identifier());
  return true;
}

// Any answer but Yes returns without calling the base method, so the window stays open. For
// example, after save, edit, close and Yes, the list is loaded again from FSaved and Execute
// returns true. With no save before, nothing is restored, the list still counts as changed and
// Execute returns false.
void TNavoStabilityCriteriaDialog::done(int Result) {
  if (!FSelectItem && FList != nullptr && FList->Changed()) {
    const std::string question = GetUserString(598) + "\n" + GetUserString(599) + "?";
    if (MessageDialog(question, mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes) return;
    if (!FSaved.empty()) {
      // What was saved stays, so memory and file agree.
      Forget();
      TNavoFileBuffer buffer;
      buffer.Add(std::span<const uint8_t>(FSaved));
      buffer.Reset();
      buffer.SetCompressed(true);
      FList->LoadBinary(buffer);
      FList->SetChanged(false);
      FSavedRestored = true;
    }
  }
  TNavoStandardDialog::done(Result);
}

bool TNavoStabilityCriteriaDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == CriteriaTree->viewport()) {
    // The press is handed to TreeMousePress but not consumed by it, so the view can still select
    // the node; an event is swallowed here only if TreeDrag returns true.
    if (Event->type() == QEvent::MouseButtonPress) TreeMousePress(static_cast<QMouseEvent*>(Event));
    if (TreeDrag(Event)) return true;
  }
  if (Watched == CriteriaTree && Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    // Delete and F2 are consumed even when the item can't be deleted or renamed, which keeps the
    // tree from acting on them itself.
    if (key == Qt::Key_Delete) {
      if (Delete->isEnabled()) DeleteExecute();
      return true;
    }
    if (key == Qt::Key_F2) {
      if (QTreeWidgetItem* node = FindNode(FSelectedItem); node != nullptr && !Locked(FSelectedItem))
        CriteriaTree->editItem(node, 0);
      return true;
    }
  }
  return TNavoStandardDialog::eventFilter(Watched, Event);
}

// Drops the window's pointers to criteria: the selection, the dragged item and the nodes. It must
// run before the list is replaced. The guard stops clear() from selecting nodes that are about to
// vanish. FUpdating ends as false whatever it was before, so don't call this from within a guarded
// stretch.
void TNavoStabilityCriteriaDialog::Forget() {
  FUpdating = true;
  FSelectedItem = nullptr;
  FDragObject = nullptr;
  CriteriaTree->clear();
  FUpdating = false;
}

// Compares addresses and not names, so two items with the same description stay distinct. Each
// lookup walks the tree from the top.
QTreeWidgetItem* TNavoStabilityCriteriaDialog::FindNode(const TNavoCriterionbase* Item) const {
  if (Item == nullptr) return nullptr;
  for (QTreeWidgetItemIterator it(CriteriaTree); *it != nullptr; ++it)
    if (ItemOf(*it) == Item) return *it;
  return nullptr;
}

// Leaves no item selected, so callers follow it with SetActiveItem.
void TNavoStabilityCriteriaDialog::UpdateCriteria() {
  Forget();
  if (FList == nullptr) return;
  for (int32_t i = 0; i < FList->Count(); ++i) AddToTree(nullptr, FList->Items(i));
}

// Adds Item and everything below it; a null Parent, or one without a node, puts it at the top
// level. FUpdating is restored to its earlier value and not simply cleared, so that the nested
// calls don't lift the guard while the outer one is still at work.
QTreeWidgetItem* TNavoStabilityCriteriaDialog::AddToTree(TNavoCriterionbase* Parent, TNavoCriterionbase* Item) {
  const bool updating = FUpdating;
  FUpdating = true;
  if (Item->Navoship() == nullptr && FNavoship != nullptr) Item->SetNavoship(FNavoship);
  QTreeWidgetItem* parentNode = FindNode(Parent);
  auto* node = parentNode != nullptr ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(CriteriaTree);
  // The address must be stored before the loop, because the call for each child finds its parent's
  // node through it.
  node->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(Item)));
  for (int32_t i = 0; i < Item->Count(); ++i) AddToTree(Item, Item->Items(i));
  UpdateNode(Item);
  FUpdating = updating;
  return node;
}

void TNavoStabilityCriteriaDialog::UpdateNode(TNavoCriterionbase* Item) {
  QTreeWidgetItem* node = FindNode(Item);
  if (node == nullptr) return;
  const bool updating = FUpdating;
  FUpdating = true;
  node->setText(0, QString::fromStdString(Item->Description()));
  // Only an editable, unlocked item can be renamed.
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!Locked(Item)) flags |= Qt::ItemIsEditable;
  node->setFlags(flags);
  // Not being editable outranks being locked. An editable, locked criterion that is drawn in the
  // curve gets npLocked with spDrawn; a section never shows a drawn state, only spValidSet when
  // valid and spNone otherwise.
  const TCriteriaNodePicture picture = !Item->Editable() ? npBuiltIn : Item->Locked() ? npLocked : npOpen;
  TCriteriaStatePicture state = spNone;
  if (AsSection(Item) == nullptr) state = Item->DrawInStabilityCurve() ? spDrawn : spNotDrawn;
  else if (IsValidSection(Item)) state = spValidSet;
  node->setIcon(0, CriteriaNodeIcon(picture, state));
  node->setData(0, kNodePictureRole, static_cast<int>(picture));
  node->setData(0, kStatePictureRole, static_cast<int>(state));
  FUpdating = updating;
}

// Refreshes a node and its whole branch, parents before children. Null is accepted, so a FindNode
// result can be passed straight in.
void TNavoStabilityCriteriaDialog::UpdateChildNodes(QTreeWidgetItem* Node) {
  if (Node == nullptr) return;
  UpdateNode(ItemOf(Node));
  for (int i = 0; i < Node->childCount(); ++i) UpdateChildNodes(Node->child(i));
}

void TNavoStabilityCriteriaDialog::SetActiveItem(TNavoCriterionbase* Value) {
  // A value being typed belongs to the item it was typed for.
  if (Grid->EditorMode() && FSelectedItem != Value) Grid->SetEditorMode(false);
  // Data of a damaged GM item is sorted when the selection leaves it, not when the same item is
  // set again. This reads the old FSelectedItem, so whoever destroys an item must clear that field
  // before coming here, as Forget and DeleteExecute do.
  if (auto* damaged = dynamic_cast<TNavoValueOfGMDamaged*>(FSelectedItem); damaged != nullptr && damaged != Value)
    damaged->SortData();
  FSelectedItem = Value;
  const bool updating = FUpdating;
  // Setting the current node fires currentItemChanged, which would otherwise call this method
  // again.
  FUpdating = true;
  if (Value != nullptr) {
    if (Value->Navoship() == nullptr && FNavoship != nullptr) Value->SetNavoship(FNavoship);
    CriteriaTree->setCurrentItem(FindNode(Value));
    Panel5->setText(QString::fromStdString(Value->Name()));
  } else {
    CriteriaTree->setCurrentItem(nullptr);
    Panel5->clear();
  }
  FUpdating = updating;
  Grid->SetRowCount(CriterionRowCount(Value));
  Grid->ForgetTextWidths();
  Grid->OnResize(Grid);
  Grid->viewport()->update();
  UpdateMenu();
}

// With nothing selected, only a section can be added, at the top level; other criteria need an
// unlocked section to go into. Delete asks only whether the item is editable, so it stays enabled
// for a locked one.
void TNavoStabilityCriteriaDialog::UpdateMenu() {
  TNavoCriterionbase* a = FSelectedItem;
  const bool locked = a != nullptr && a->Locked();
  const bool section = AsSection(a) != nullptr;
  if (FSelectItem) OKButton->setEnabled(IsValidSection(a));
  FileOpen->setVisible(!FSelectItem);
  FileSave->setVisible(!FSelectItem);
  NewSection->setEnabled(a == nullptr || (section && !locked));
  for (QAction* action : AddActions) action->setEnabled(section && !locked);
  Delete->setEnabled(a != nullptr && a->Editable());
  Copy->setEnabled(a != nullptr);
  // For a section this tightens the general rule above: it must also be valid to be copied.
  if (section) {
    Copy->setEnabled(IsValidSection(a));
    AddLibrary->setEnabled(IsValidSection(a) && !FCriteriaExists);
  }
}

void TNavoStabilityCriteriaDialog::NewItem(std::unique_ptr<TNavoCriterionbase> Item) {
  if (FList == nullptr || Item == nullptr) return;
  TNavoCriterionbase* parent = FSelectedItem;
  // New items go into an open section or, with nothing chosen, to the top level.
  if (parent != nullptr && (AsSection(parent) == nullptr || parent->Locked())) return;
  if (Item->Navoship() == nullptr && FNavoship != nullptr) Item->SetNavoship(FNavoship);
  // A new criterion starts with the output units of the section it joins; new sections, and items
  // at the top level, keep their own.
  if (AsSection(parent) != nullptr && AsSection(Item.get()) == nullptr) Item->SetOutputUnits(parent->OutputUnits());
  // Item is handed over to the list here, so only the returned pointer may be used from now on.
  TNavoCriterionbase* added = FList->Add(parent, std::move(Item));
  AddToTree(parent, added);
  SetActiveItem(added);
  SetChanged();
  // The refresh starts one level above the parent. With B inside A, adding to B refreshes the
  // whole branch of A, while adding to the top-level A refreshes only A's own node.
  if (parent != nullptr && parent->Parent() != nullptr) UpdateChildNodes(FindNode(parent->Parent()));
  else if (parent != nullptr) UpdateNode(parent);
  if (QTreeWidgetItem* node = FindNode(added); node != nullptr && isVisible()) CriteriaTree->editItem(node, 0);
}

void TNavoStabilityCriteriaDialog::NewSectionExecute() {
  if (FList != nullptr) NewItem(std::make_unique<TNavoCriterionSection>(FList));
}

// Does nothing while a grid value is being typed. A copied section gets a new identifier and, if
// the original is fixed, becomes editable and unlocked. It then climbs to the nearest editable
// parent: copying S from the fixed F inside the editable E puts the copy in E, or at the top level
// if no parent is editable.
void TNavoStabilityCriteriaDialog::CopyExecute() {
  TNavoCriterionbase* a = FSelectedItem;
  if (a == nullptr || FList == nullptr || Grid->EditorMode()) return;
  std::unique_ptr<TNavoCriterionbase> copy = a->Copy();
  copy->Assign(*a);
  TNavoCriterionbase* parent = a->Parent();
  if (auto* section = AsSection(copy.get())) {
    section->SetIdentifier(UniqueIDString());
    if (!a->Editable()) {
      copy->SetEditable(true);
      copy->SetLocked(false);
    }
    while (parent != nullptr && !parent->Editable()) parent = parent->Parent();
  }
  TNavoCriterionbase* added = FList->Add(parent, std::move(copy));
  // Only a single criterion can get here with a fixed parent, as sections have climbed past those.
  // Its copy stays beside the original and becomes fixed as well.
  if (parent != nullptr && !parent->Editable()) added->SetEditable(false);
  AddToTree(parent, added);
  SetActiveItem(added);
  SetChanged();
}

void TNavoStabilityCriteriaDialog::DeleteExecute() {
  TNavoCriterionbase* a = FSelectedItem;
  if (a == nullptr || FList == nullptr || FindNode(a) == nullptr || !a->Editable()) return;
  // Not while a node's name is being typed: the editor holds the node.
  for (const QLineEdit* editor : CriteriaTree->viewport()->findChildren<QLineEdit*>())
    if (editor->isVisible()) return;
  // One fixed item anywhere that this check finds refuses the whole deletion; nothing is removed
  // in part.
  if (a->ContainsNonEditableItems()) {
    MessageDialog(GetUserString(611), mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoCriterionbase* parent = a->Parent();
  // Let go of every pointer to the item before it goes.
  QTreeWidgetItem* node = FindNode(a);
  // The order matters: first the pointers, then the node with its children, and last the criterion
  // itself. The guard keeps the tree's change of current node from reaching SetActiveItem halfway
  // through.
  FSelectedItem = nullptr;
  if (FDragObject == a) FDragObject = nullptr;
  FUpdating = true;
  delete node;
  FUpdating = false;
  if (parent != nullptr) a->Delete();
  else FList->Delete(a);
  // The tree has moved to another node while its signal was ignored, so the new selection is
  // passed on by hand.
  SetActiveItem(ItemOf(CriteriaTree->currentItem()));
  if (parent != nullptr) UpdateChildNodes(FindNode(parent));
  SetChanged();
}

void TNavoStabilityCriteriaDialog::FileSaveExecute() {
  if (FList == nullptr) return;
  std::string folder;
  if (FNavoship != nullptr) folder = FNavoship->Preferences().CriteriaDirectory();
  std::string name = std::filesystem::path(FList->Filename()).filename().string();
  if (!Ui().SaveFileDialog(folder, GetUserString(kCriteriaFilter), name)) return;
  // The file is written in the newest format, and the list's own version is put back whether or
  // not the save succeeds.
  const TNavoFileVersion version = FList->Version();
  FList->SetVersion(kNewestCriteriaFileVersion);
  std::string message;
  const bool saved = FList->SaveToFile(name, &message);
  FList->SetVersion(version);
  if (!saved) {
    // A failed save marks the list as changed, so closing an editing window will ask first.
    FList->SetChanged(true);
    MessageDialog(message.empty() ? name : message, mtError, ButtonSet({mbOK}), 0);
    return;
  }
  FSaved = ListBytes(*FList);
}

void TNavoStabilityCriteriaDialog::FileOpenExecute() {
  if (FList == nullptr) return;
  std::string name = FList->Filename();
  const std::string folder = std::filesystem::path(name).parent_path().string();
  if (!Ui().OpenFileDialog(folder, GetUserString(kCriteriaFilter), name)) return;
  try {
    // The list is replaced whole: nothing may point into the old one.
    Forget();
    FList->LoadFromFile(name);
  } catch (const std::exception& e) {
    MessageDialog(e.what(), mtError, ButtonSet({mbOK}), 0);
  }
  // Runs after a failed load too: Forget has already emptied the tree, which must again show
  // whatever the list now holds.
  UpdateCriteria();
  SetActiveItem(FList->Count() > 0 ? FList->Items(0) : nullptr);
}

void TNavoStabilityCriteriaDialog::AddLibraryExecute() {
  FileSaveExecute();
  FCriteriaExists = true;
  UpdateMenu();
}

// Registers the window as the editor of TNavoCriteriaList, so code holding a list can open it
// through that class.
void InstallStabilityCriteriaDialog() {
  TNavoCriteriaList::SetEditor([](TNavoModelOwner* Navoship, TNavoCriteriaList& List,
                                  std::unique_ptr<TNavoCriterionSection>& SelectedItem, bool SelectItem) {
    // Each call needs a new window, because Execute hides CancelButton or renames OKButton and
    // doesn't undo either.
    TNavoStabilityCriteriaDialog dialog;
    return dialog.Execute(Navoship, List, SelectedItem, SelectItem);
  });
}

}  // namespace navo
