// The tank editor's tree: node and state pictures, what a press on a row does, renaming
// in place, and dragging tanks between groups and before other tanks and compartments
// between tanks.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include "controls/form_kit.h"
#include "controls/tree_view.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/view/ship_viewport.h"
#include "ship/weight_group_tanks.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"

namespace navo {

namespace {

// HitTest compares mouse positions with the same constants the icon is drawn by. Together they
// give 2 * 16 + 2 = 34 pixels, so a change here moves the pictures and the areas that react to a
// press alike.
constexpr int kTreePictureSize = 16;
constexpr int kTreePictureGap = 2;
// The state picture, a gap, then the node picture, drawn as one icon.
constexpr int kTreeIconWidth = 2 * kTreePictureSize + kTreePictureGap;
// A drag this close to the tree's top or bottom scrolls it a line.
constexpr int kTreeScrollMargin = 18;

// The tip of a node in error: why, as text (a tank's name never becomes markup), wrapped
// as a paragraph; none without an error.
QString ErrorText(const std::string& Reason) {
  // UpdateNode sets the tip on each call, so the empty text also clears the tip of an error that
  // has been solved.
  if (Reason.empty()) return {};
  return "<p>" + QString::fromStdString(InErrorText(Reason)).toHtmlEscaped() + "</p>";
}

QPixmap TankPicture(int32_t Which) {
  QPixmap picture(kTreePictureSize, kTreePictureSize);
  picture.fill(Qt::transparent);
  // The blank picture keeps its full size, so it can be laid into the icon like the others. A
  // value without a case below gives the same blank picture.
  if (Which == tpNone) return picture;
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (Which) {
    case tpError:
      p.setPen(QPen(QColor(200, 0, 0), 2.5));
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
      break;
    case tpHidden:
      p.setPen(QPen(QColor(120, 120, 120), 1.2));
      p.drawRect(3, 4, 10, 8);
      break;
    case tpShown:
      p.setPen(QPen(QColor(0, 60, 140), 1.2));
      p.setBrush(QColor(90, 150, 230));
      p.drawRect(3, 4, 10, 8);
      break;
    case tpWeightGroup:
      p.setPen(QPen(QColor(110, 80, 0), 1));
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(2, 5, 12, 8);
      p.drawRect(2, 3, 5, 2);
      break;
    case tpActive:
      p.setPen(QPen(QColor(0, 150, 0), 2.2));
      p.drawLine(3, 8, 7, 12);
      p.drawLine(7, 12, 13, 3);
      break;
    case tpInactive:
      p.setPen(QPen(QColor(150, 150, 150), 1.6));
      p.drawEllipse(4, 4, 8, 8);
      break;
    default: break;
  }
  return picture;
}

// Watches the tree's presses and drags; the editor decides.
class TTankTreeMouse : public QObject {
 public:
  explicit TTankTreeMouse(TNavoTankEditDialog& Editor) : QObject(&Editor), FEditor(Editor) {}
  // The filter sits on the viewport, so positions arrive in the coordinates that itemAt and
  // visualItemRect use. Returning true keeps the event from the tree's own handling.
  bool eventFilter(QObject*, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(Event));
      case QEvent::DragEnter:
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      case QEvent::DragMove: return Over(static_cast<QDragMoveEvent*>(Event));
      case QEvent::Drop: return Drop(static_cast<QDropEvent*>(Event));
      default: return false;
    }
  }

 private:
  bool Press(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return false;
    QTreeWidgetItem* node = nullptr;
    // The hit is taken before TreeMousePress runs, because a change of selection there can change
    // the font that HitTest measures the label with.
    const TNavoTreeHit hit = FEditor.HitTest(Event->position().toPoint(), &node);
    RunGuarded([&] { FEditor.TreeMousePress(node, hit); });
    // A press on a label may start a drag or an edit; the rest is handled here.
    return hit != TNavoTreeHit::Label;
  }
  // Finds the row under a drag and scrolls by one step per event near an edge. With a viewport 200
  // pixels high, y below 18 scrolls up and y above 182 scrolls down; the scroll bar itself stops
  // at its ends. The row is looked up after scrolling, so it is the one now under the pointer.
  QTreeWidgetItem* Target(const QPoint& Pos) {
    TNavoTreeView& tree = *FEditor.TankTree;
    QScrollBar* bar = tree.verticalScrollBar();
    if (Pos.y() < kTreeScrollMargin) bar->setValue(bar->value() - 1);
    else if (Pos.y() > tree.viewport()->height() - kTreeScrollMargin) bar->setValue(bar->value() + 1);
    return tree.itemAt(Pos);
  }
  bool Over(QDragMoveEvent* Event) {
    QTreeWidgetItem* target = Target(Event->position().toPoint());
    // A drag that began in another widget or program has a different source and is refused. Over
    // empty space the target is null, which CanDrop refuses too.
    const bool accept = Event->source() == FEditor.TankTree &&
                        FEditor.CanDrop(FEditor.DragObject(), TankNodeObject(target));
    if (accept) {
      Event->setDropAction(Qt::CopyAction);
      Event->accept();
    } else {
      Event->ignore();
    }
    // The event counts as handled even when refused, so the tree's own drag code cannot replace
    // the answer given here.
    return true;
  }
  bool Drop(QDropEvent* Event) {
    QTreeWidgetItem* target = Target(Event->position().toPoint());
    // Copy, so the view does not take the dragged rows away itself: the tree is rebuilt.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    if (Event->source() == FEditor.TankTree)
      RunGuarded([&] { FEditor.Drop(FEditor.DragObject(), TankNodeObject(target)); });
    return true;
  }
  TNavoTankEditDialog& FEditor;
};

}  // namespace

// A node holds the address of its object as a plain integer and does not own the object. The cast
// adjusts nothing, so the stored address must be that of the TNavoShipBase itself. A node without
// data reads as 0 and gives null.
TNavoShipBase* TankNodeObject(const QTreeWidgetItem* Node) {
  return Node != nullptr ? reinterpret_cast<TNavoShipBase*>(Node->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TNavoTankEditDialog::BuildTree() {
  TankTree->setIconSize(QSize(kTreeIconWidth, kTreePictureSize));
  TankTree->setIndentation(19);
  // Only the edit key opens the label editor from the tree itself; a click is left free for
  // selecting and dragging. EditActiveLabel opens it from code.
  TankTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
  TankTree->setDragEnabled(true);
  TankTree->setAcceptDrops(true);
  TankTree->setDragDropMode(QAbstractItemView::DragDrop);
  TankTree->setDefaultDropAction(Qt::CopyAction);
  // Mouse and drag events of a scrolling widget go to its viewport, not to the tree. The filter is
  // a child of the editor, so Qt deletes it and no pointer is kept.
  TankTree->viewport()->installEventFilter(new TTankTreeMouse(*this));
  connect(TankTree, &QTreeWidget::currentItemChanged, this, GuardedHandler([this](QTreeWidgetItem* Node) {
            if (!FFilling) SetActiveItem(TankNodeObject(Node));
          }));
  // Qt raises this signal for a changed icon or tip as well as for text. Without the flag,
  // UpdateNode would end up in LabelEdited, which calls UpdateNode again.
  connect(TankTree, &QTreeWidget::itemChanged, this, GuardedHandler([this](QTreeWidgetItem* Node, int) {
            if (!FFilling) LabelEdited(Node, Node->text(0));
          }));
}

void TNavoTankEditDialog::SetPictures(QTreeWidgetItem* Node, int32_t NodePicture, int32_t StatePicture) {
  // The picture numbers are kept on the node, so an unchanged icon is not painted again. Missing
  // data reads as 0 and could match a real picture number, so a node that has no icon yet is
  // always painted.
  if (Node->data(0, kNodePictureRole).toInt() == NodePicture &&
      Node->data(0, kStatePictureRole).toInt() == StatePicture && !Node->icon(0).isNull())
    return;
  QPixmap icon(kTreeIconWidth, kTreePictureSize);
  icon.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is handed to QIcon.
    QPainter p(&icon);
    p.drawPixmap(0, 0, TankPicture(StatePicture));
    // The node picture starts at x = 18, the same offset from which HitTest reports NodePicture.
    p.drawPixmap(kTreePictureSize + kTreePictureGap, 0, TankPicture(NodePicture));
  }
  Node->setData(0, kNodePictureRole, NodePicture);
  Node->setData(0, kStatePictureRole, StatePicture);
  Node->setIcon(0, QIcon(icon));
}

void TNavoTankEditDialog::UpdateNode(TNavoShipBase* Item) {
  QTreeWidgetItem* node = FindNode(Item);
  if (node == nullptr) return;
  // The old value is put back at the end instead of false, since a caller may already have the
  // flag set while it changes the tree.
  const bool filling = FFilling;
  FFilling = true;  // no label edit is reported for these changes
  if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) {
    node->setText(0, QString::fromStdString(group->Description()));
    SetPictures(node, tpWeightGroup, group->TanksVisible() ? tpShown : tpHidden);
  } else if (auto* tank = dynamic_cast<TNavoTank*>(Item)) {
    node->setText(0, QString::fromStdString(tank->GetDescription()));
    // An error hides the active state: a tank in error shows the cross whether it is active or
    // not, and TreeMousePress does not toggle it.
    SetPictures(node, tank->GetVisible() ? tpShown : tpHidden,
                tank->GetError() ? tpError : tank->Active() ? tpActive : tpInactive);
    node->setToolTip(0, ErrorText(NamedTankErrorReason(*tank)));
  } else if (auto* compartment = dynamic_cast<TNavoTankCompartment*>(Item)) {
    node->setText(0, QString::fromStdString(compartment->GetDescription()));
    SetPictures(node, tpNone, compartment->Error() ? tpError : tpNone);
    node->setToolTip(0, ErrorText(CompartmentErrorReason(*compartment)));
  }
  FFilling = filling;
  // The tank's row is read anew after its compartment's. The recursion ends there, because a tank
  // is not a compartment.
  if (auto* compartment = dynamic_cast<TNavoTankCompartment*>(Item)) UpdateNode(compartment->Tank);
}

// Splits a row by the distance x from the item's left edge. With left at 40, a press at 45 gives x
// = 5, the state picture, and one at 60 gives x = 20, the node picture. The gap at x = 16 and 17
// counts as label, and so does a negative x in the indentation, so that press still reaches the
// tree, which opens and closes branches there.
TNavoTreeHit TNavoTankEditDialog::HitTest(const QPoint& Pos, QTreeWidgetItem** Node) const {
  QTreeWidgetItem* item = TankTree->itemAt(Pos);
  if (Node != nullptr) *Node = item;
  if (item == nullptr) return TNavoTreeHit::Nowhere;
  // The tree draws the icon at the item's left and the label right after it.
  const int left = TankTree->visualItemRect(item).left();
  const int x = Pos.x() - left;
  if (x >= 0 && x < kTreePictureSize) return TNavoTreeHit::StatePicture;
  if (x >= kTreePictureSize + kTreePictureGap && x < kTreeIconWidth) return TNavoTreeHit::NodePicture;
  const QFontMetrics metrics(FormFont("Arial", 8, item->isSelected()));
  // A text 50 pixels wide ends at 34 + 1 + 50 + 4 = 89, so x = 90 is the first position right of
  // the label.
  if (x > kTreeIconWidth + 1 + metrics.horizontalAdvance(item->text(0)) + 4) return TNavoTreeHit::RightOfLabel;
  return TNavoTreeHit::Label;
}

// Makes the pressed object active before it acts on the picture that was hit. What a later drag
// carries is settled here too, so the press must be handled before the tree can start a drag.
void TNavoTankEditDialog::TreeMousePress(QTreeWidgetItem* Node, TNavoTreeHit Hit) {
  if (Node == nullptr || Hit == TNavoTreeHit::Nowhere) {
    SetActiveItem(nullptr);
    FDragObject = nullptr;
    return;
  }
  TNavoShipBase* object = TankNodeObject(Node);
  // Stays null for an object that is not a TNavoTankBase, and CanDrop refuses a null object
  // everywhere.
  FDragObject = dynamic_cast<TNavoTankBase*>(object);
  SetActiveItem(object);
  auto* tank = dynamic_cast<TNavoTank*>(object);
  switch (Hit) {
    case TNavoTreeHit::NodePicture:
      if (tank == nullptr) break;
      tank->SetVisible(!tank->GetVisible());
      UpdateNode(tank);
      if (FViewport != nullptr) FViewport->ZoomExtents();
      break;
    case TNavoTreeHit::StatePicture:
      // ToggleActive does nothing to a weight group, so the group's own switch follows. A
      // compartment has neither; its row is merely read anew.
      if (tank != nullptr && !tank->GetError()) ToggleActive(*tank);
      if (auto* group = dynamic_cast<TNavoWeightGroup*>(object)) group->SetTanksVisible(!group->TanksVisible());
      UpdateNode(object);
      if (FViewport != nullptr) FViewport->Refresh();
      break;
    case TNavoTreeHit::RightOfLabel:
      // Empty space beside a tank or compartment clears the active item, which brings the view
      // back to the whole tank set. Beside any other object the item stays active.
      if (FDragObject == nullptr) break;
      SetActiveItem(nullptr);
      FDragObject = nullptr;
      break;
    default: break;
  }
}

void TNavoTankEditDialog::ToggleActive(TNavoTank& Tank) {
  Tank.SetActive(!Tank.Active());
  // An inactive tank takes no part in any equilibrium: every case is solved again on
  // the hull taken anew, and the damage stability takes the tanks anew.
  Tank.Notify({tnLoadCases, tnDamageStability, tnTankArrangements});
  UpdateNode(&Tank);
}

void TNavoTankEditDialog::EditActiveLabel() {
  QTreeWidgetItem* node = FindNode(FActiveItem);
  // The finished edit comes back through itemChanged to LabelEdited.
  if (node != nullptr && (node->flags() & Qt::ItemIsEditable)) TankTree->editItem(node, 0);
}

void TNavoTankEditDialog::LabelEdited(QTreeWidgetItem* Node, const QString& Text) {
  TNavoShipBase* object = TankNodeObject(Node);
  const std::string text = Text.toStdString();
  if (auto* item = dynamic_cast<TNavoTankBase*>(object)) {
    // A text equal to the stored one must not mark the file as changed.
    if (item->DescriptionText() != text) {
      item->SetDescription(text);
      // A new name is part of the model: Close must not lose it.
      FNavoship->SetFileChanged(true);
      // The names are part of the ship's own views only while this switch is on; otherwise no
      // redraw is needed.
      if (FNavoship->TankList().FDisplay.FShowTanknames) FNavoship->Redraw();
    }
  } else if (auto* group = dynamic_cast<TNavoWeightGroup*>(object)) {
    // An empty text leaves the group's name alone, and UpdateNode below writes the old name back
    // into the row.
    if (!text.empty()) group->SetDescription(text);
  }
  // An empty name shows the default one.
  UpdateNode(object);
  SetActiveItem(FActiveItem);
}

// Over asks this for each drag move and Drop asks it again, so both follow one rule. A tank may go
// to a group other than its own or to any other tank: from group 2 it is refused by group 2 and
// taken by group 0. A compartment may go only to a tank that does not hold it. Null fails every
// cast and gives false.
bool TNavoTankEditDialog::CanDrop(const TNavoShipBase* Dragged, const TNavoShipBase* Target) const {
  if (const auto* tank = dynamic_cast<const TNavoTank*>(Dragged)) {
    if (const auto* group = dynamic_cast<const TNavoWeightGroup*>(Target))
      return group->WeightGroupindex() != tank->WeightGroupIndex();
    const auto* other = dynamic_cast<const TNavoTank*>(Target);
    return other != nullptr && other != tank;
  }
  const auto* compartment = dynamic_cast<const TNavoTankCompartment*>(Dragged);
  const auto* tank = dynamic_cast<const TNavoTank*>(Target);
  return compartment != nullptr && tank != nullptr && compartment->Tank != tank;
}

void TNavoTankEditDialog::Drop(TNavoShipBase* Dragged, TNavoShipBase* Target) {
  if (!CanDrop(Dragged, Target)) return;
  if (auto* tank = dynamic_cast<TNavoTank*>(Dragged)) {
    TNavoTankList& list = FNavoship->TankList();
    int32_t group = -1;
    if (auto* g = dynamic_cast<TNavoWeightGroup*>(Target)) {
      group = g->WeightGroupindex();
    } else {
      // CanDrop lets a tank land only on a group or a tank, so what is not a group here is a tank.
      auto* before = static_cast<TNavoTank*>(Target);
      group = before->WeightGroupIndex();
      // The index counts places after the tank has left its old one. In A B C D, moving A before C
      // has from 0 and to 2 and passes 1, giving B A C D. Moving D before B has from 3 and to 1
      // and passes 1, giving A D B C.
      const int32_t from = list.IndexOf(tank), to = list.IndexOf(before);
      list.MoveTank(tank, from < to ? to - 1 : to);
    }
    // A tank placed before one of another group joins that group. A move within the same group
    // changes only the order, so the load cases are left alone.
    if (group != tank->WeightGroupIndex()) {
      SetTankWeightGroup(*FNavoship, *tank, group);
      // Cases group their tanks by weight group, and the legend shows its colour.
      tank->Notify({tnLoadCases, tnFileChanged, tnTankArrangements});
    }
    // The list is rebuilt first, so that the active item is then set on the new rows.
    FillTankList();
    SetActiveItem(tank);
    return;
  }
  auto* compartment = static_cast<TNavoTankCompartment*>(Dragged);
  auto* target = static_cast<TNavoTank*>(Target);
  // Read before the compartment is moved, while it still names the old owner.
  TNavoTank* source = compartment->Tank;
  // Ownership passes from the source through this pointer to the target. Null means the source
  // gave nothing up, and the drop ends before the target is touched.
  std::unique_ptr<TNavoTankCompartment> moved = source->RemoveCompartment(compartment);
  if (moved == nullptr) return;
  moved->SetPermeability(target->GetPermeability());
  // The pointer in moved is empty after this call, so the later steps use the one that
  // AddCompartment returns.
  TNavoTankCompartment* added = target->AddCompartment(std::move(moved));
  // Both tanks changed shape: every case and the damage stability take them anew.
  source->Notify({tnLoadCases, tnDamageStability, tnFileChanged, tnTankArrangements});
  target->Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  FillTankList();
  SetActiveItem(added);
}

}  // namespace navo
