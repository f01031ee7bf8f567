// The criteria tree's mouse and its edits in place: a press picks an item and toggles
// its lock or drawing mark where it lands on the pictures, a drag moves an item into
// another set, and a name typed into a node renames the item.
#include <QDropEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include <memory>

#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "dialogs/analysis/criteria_tree_pictures.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

// Within this many pixels of the tree's top or bottom edge a drag scrolls it a line.
constexpr int kDragScrollMargin = 18;

}  // namespace

void TNavoStabilityCriteriaDialog::TreeMousePress(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  const QPoint at = Event->position().toPoint();
  QTreeWidgetItem* node = CriteriaTree->itemAt(at);
  TNavoCriterionbase* item = ItemOf(node);
  FDragObject = item;
  SetActiveItem(item);
  if (item != nullptr) {
    const TCriteriaTreeZone zone = CriteriaTreeZone(at.x() - CriteriaTree->visualItemRect(node).left());
    if (zone == TCriteriaTreeZone::Node && item->Editable()) ToggleLock(item);
    else if (zone == TCriteriaTreeZone::State) ToggleDrawing(item);
  }
  UpdateMenu();
}

bool TNavoStabilityCriteriaDialog::TreeDrag(QEvent* Event) {
  const QEvent::Type type = Event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drag = static_cast<QDropEvent*>(Event);
  // Only this tree's own items are dragged here.
  if (drag->source() != CriteriaTree) {
    drag->ignore();
    return true;
  }
  const QPoint at = drag->position().toPoint();
  if (type == QEvent::DragEnter) {
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    return true;
  }
  // The view's own move would take the node away after the drop: the drop is a copy to it.
  drag->setDropAction(Qt::CopyAction);
  drag->setAccepted(DragAt(at, type == QEvent::Drop));
  return true;
}

bool TNavoStabilityCriteriaDialog::DragAt(const QPoint& At, bool Drop) {
  TNavoCriterionbase* target = ItemOf(CriteriaTree->itemAt(At));
  if (Drop) return DropOn(target);
  QScrollBar* bar = CriteriaTree->verticalScrollBar();
  if (At.y() < kDragScrollMargin) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (At.y() > CriteriaTree->viewport()->height() - kDragScrollMargin)
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  return CanDrop(target);
}

void TNavoStabilityCriteriaDialog::ToggleLock(TNavoCriterionbase* Item) {
  if (Item == nullptr || !Item->Editable()) return;
  Item->SetLocked(!Item->Locked());
  UpdateChildNodes(FindNode(Item));
  Grid->viewport()->update();
  SetChanged();
  UpdateMenu();
}

void TNavoStabilityCriteriaDialog::ToggleDrawing(TNavoCriterionbase* Item) {
  if (Item == nullptr || AsSection(Item) != nullptr) return;
  Item->SetDrawInStabilityCurve(!Item->DrawInStabilityCurve());
  SetChanged();
  UpdateNode(Item);
}

bool TNavoStabilityCriteriaDialog::RenameItem(TNavoCriterionbase* Item, const std::string& Text) {
  if (Item == nullptr || Locked(Item)) return false;
  if (Item->Description() == Text) return true;
  Item->SetDescription(Text);
  UpdateNode(Item);
  Grid->viewport()->update();
  SetChanged();
  return true;
}

bool TNavoStabilityCriteriaDialog::CanDrop(const TNavoCriterionbase* Target) const {
  const TNavoCriterionbase* d = FDragObject;
  if (d == nullptr || Locked(d) || Target == nullptr || AsSection(Target) == nullptr || Locked(Target)) return false;
  if (AsSection(d) != nullptr) {
    // A section never goes into itself or into a section inside it: the tree stays a tree.
    for (const TNavoCriterionbase* t = Target; t != nullptr; t = t->Parent())
      if (t == d) return false;
    return Target != d->Parent();
  }
  return Target != d->Parent() && IsValidSection(Target);
}

bool TNavoStabilityCriteriaDialog::DropOn(TNavoCriterionbase* Target) {
  if (!CanDrop(Target)) return false;
  TNavoCriterionbase* item = FDragObject;
  TNavoCriterionbase* oldParent = item->Parent();
  if (oldParent != nullptr) {
    item->MoveTo(Target);
  } else {
    std::unique_ptr<TNavoCriterionbase> taken = FList->Extract(item);
    Target->Add(std::move(taken));
  }
  // The node moves with its children; other nodes keep how they are opened.
  QTreeWidgetItem* node = FindNode(item);
  QTreeWidgetItem* targetNode = FindNode(Target);
  FUpdating = true;
  QTreeWidgetItem* from = node->parent();
  if (from != nullptr) from->takeChild(from->indexOfChild(node));
  else CriteriaTree->takeTopLevelItem(CriteriaTree->indexOfTopLevelItem(node));
  targetNode->addChild(node);
  FUpdating = false;
  targetNode->setExpanded(true);
  UpdateChildNodes(targetNode);
  if (from != nullptr) UpdateChildNodes(from);
  SetActiveItem(item);
  FDragObject = item;
  SetChanged();
  return true;
}

}  // namespace navo
