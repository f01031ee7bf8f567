// The editor of the library of stability criteria (TNavoCriteriaList): a tree of sets
// and criteria with their lock and drawing marks, menus that add a set or any of the 27
// kinds of criterion, copy, delete, open and save criteria files, and, in select mode,
// the choice of one set for a caller. The list's own Edit runs it on a snapshot it puts
// back unless the dialog is accepted; InstallStabilityCriteriaDialog makes it the list's
// editor.
//
// Items are held by pointer only while they are in the list: Delete and Open let go of
// the active and the dragged item before either is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"

class QAction;
class QLabel;
class QMenuBar;
class QTreeWidgetItem;
class QDropEvent;
class QPoint;
class QMouseEvent;

namespace navo {

class TNavoCriteriaList;
class TNavoCriterionbase;
class TNavoCriterionSection;
class TNavoModelOwner;
class TNavoStringGrid;
class TNavoTreeView;

class TNavoStabilityCriteriaDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoStabilityCriteriaDialog(QWidget* Parent = nullptr);
  ~TNavoStabilityCriteriaDialog() override;

  bool Execute(TNavoModelOwner* Navoship, TNavoCriteriaList& List, std::unique_ptr<TNavoCriterionSection>& SelectedItem,
               bool SelectItem);

  TNavoCriterionbase* ActiveItem() const { return FSelectedItem; }
  // The item a tree node stands for.
  static TNavoCriterionbase* ItemOf(const QTreeWidgetItem* Node);
  void SetActiveItem(TNavoCriterionbase* Value);
  QTreeWidgetItem* FindNode(const TNavoCriterionbase* Item) const;
  void UpdateCriteria();
  void UpdateMenu();
  void NewItem(std::unique_ptr<TNavoCriterionbase> Item);

  void NewSectionExecute();
  void CopyExecute();
  void DeleteExecute();
  void FileSaveExecute();
  void FileOpenExecute();
  void AddLibraryExecute();
  // A press on an item's lock picture or its drawing picture.
  void ToggleLock(TNavoCriterionbase* Item);
  void ToggleDrawing(TNavoCriterionbase* Item);
  // Renaming a node: refused for a locked or built-in item.
  bool RenameItem(TNavoCriterionbase* Item, const std::string& Text);
  // The node pictures as numbers (criteria_tree_pictures.h), kept on each node.
  static constexpr int kNodePictureRole = Qt::UserRole + 1;
  static constexpr int kStatePictureRole = Qt::UserRole + 2;
  // Dragging FDragObject onto Target.
  void SetDragObject(TNavoCriterionbase* Item) { FDragObject = Item; }
  TNavoCriterionbase* DragObject() const { return FDragObject; }
  bool CanDrop(const TNavoCriterionbase* Target) const;
  bool DropOn(TNavoCriterionbase* Target);
  // A drag of FDragObject over the tree's viewport point At: scrolls near the edges and
  // says whether a drop there is taken; with Drop, drops.
  bool DragAt(const QPoint& At, bool Drop);

  TNavoTreeView* CriteriaTree = nullptr;
  QLabel* Panel5 = nullptr;
  TNavoStringGrid* Grid = nullptr;
  QMenuBar* MainMenu = nullptr;
  QAction* FileOpen = nullptr;
  QAction* FileSave = nullptr;
  QAction* NewSection = nullptr;
  QAction* AddLibrary = nullptr;
  QAction* Copy = nullptr;
  QAction* Delete = nullptr;
  std::vector<QAction*> AddActions;  // the 27 kinds, in the order of CriterionKinds()

 protected:
  void done(int Result) override;
  // The tree's keys: Delete deletes when that is allowed, F2 starts renaming.
  // The tree's mouse: a press picks the item, on its node picture toggles the lock, on
  // its state picture the drawing mark; drags are judged and dropped here.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QTreeWidgetItem* AddToTree(TNavoCriterionbase* Parent, TNavoCriterionbase* Item);
  void UpdateNode(TNavoCriterionbase* Item);
  void UpdateChildNodes(QTreeWidgetItem* Node);
  void SetChanged();
  bool Locked(const TNavoCriterionbase* Item) const;
  static TNavoCriterionSection* AsSection(TNavoCriterionbase* Item);
  static const TNavoCriterionSection* AsSection(const TNavoCriterionbase* Item);
  static bool IsValidSection(const TNavoCriterionbase* Item);
  void Forget();
  void TreeMousePress(QMouseEvent* Event);
  // A drag over the tree or its drop; true when the event was dealt with.
  bool TreeDrag(QEvent* Event);
  // The property grid's events (stability_criteria_grid.cpp).
  void BuildGrid();
  // Asks the cells again after a change: the whole grid, or one row.
  void RefreshGrid(bool Whole, int32_t Row);

  TNavoModelOwner* FNavoship = nullptr;
  TNavoCriteriaList* FList = nullptr;
  TNavoCriterionbase* FSelectedItem = nullptr;
  TNavoCriterionbase* FDragObject = nullptr;
  bool FSelectItem = false;
  bool FCriteriaExists = false;
  bool FUpdating = false;
  // The bytes of the last file saved: closing without saving returns the list to them.
  std::vector<uint8_t> FSaved;
  bool FSavedRestored = false;
};

void InstallStabilityCriteriaDialog();

}  // namespace navo
