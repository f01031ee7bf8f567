#include "controls/check_list_box.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include "controls/custom_control_rules.h"
#include "platform/qt/event_guard.h"

namespace navo {

namespace {
constexpr const char* kDragMime = "application/x-navo-checklist-item";
}

TNavoCheckListBox::TNavoCheckListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

int32_t TNavoCheckListBox::AddItem(const std::string& text, bool checked, const QVariant& data) {
  auto* item = new QListWidgetItem(QString::fromStdString(text), this);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  item->setData(Qt::UserRole, data);
  return count() - 1;
}

std::string TNavoCheckListBox::ItemText(int32_t index) const {
  const QListWidgetItem* entry = item(index);
  return entry ? entry->text().toStdString() : std::string();
}

bool TNavoCheckListBox::Checked(int32_t index) const {
  const QListWidgetItem* entry = item(index);
  return entry && entry->checkState() == Qt::Checked;
}

void TNavoCheckListBox::SetChecked(int32_t index, bool checked) {
  if (QListWidgetItem* entry = item(index)) entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QVariant TNavoCheckListBox::ItemObject(int32_t index) const {
  const QListWidgetItem* entry = item(index);
  return entry ? entry->data(Qt::UserRole) : QVariant();
}

int32_t TNavoCheckListBox::TopIndex() const {
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void TNavoCheckListBox::SetTopIndex(int32_t index) {
  if (QListWidgetItem* entry = item(index)) scrollToItem(entry, QAbstractItemView::PositionAtTop);
}

int32_t TNavoCheckListBox::ItemAtPos(int32_t x, int32_t y) const {
  const QModelIndex at = indexAt(QPoint(x, y));
  return at.isValid() ? at.row() : -1;
}

void TNavoCheckListBox::CreateDragImage(const std::string& S) {
  const QString text = QString::fromStdString(S);
  const QFontMetrics metrics(font());
  QPixmap image(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font());
  painter.setPen(Qt::black);
  painter.drawText(0, metrics.ascent(), text);
  painter.end();
  // White is the transparent colour of the picture.
  image.setMask(image.createMaskFromColor(Qt::white));
  FDragImage = image;
}

bool TNavoCheckListBox::DefaultStartDrag() {
  FDragIndex = currentRow();
  if (FDragIndex < 0 || !currentItem() || !currentItem()->isSelected()) {
    FDragIndex = -1;
    return false;
  }
  CreateDragImage(ItemText(FDragIndex));
  return true;
}

void TNavoCheckListBox::DefaultDragOver(QObject* Source, int32_t X, int32_t Y, bool& Accept) {
  Accept = Source == this;
  if (!Accept) return;
  const int clientHeight = viewport()->height();
  if (Y > 4 && clientHeight - Y > 5) return;
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + (Y < 5 ? -1 : 1));
}

void TNavoCheckListBox::DefaultDragDrop(QObject* Source, int32_t X, int32_t Y) {
  if (Source != this || FDragIndex < 0 || FDragIndex >= count()) return;
  const int32_t target = ItemAtPos(X, Y);
  const int32_t top = TopIndex();
  const int32_t oldIndex = FDragIndex;
  QListWidgetItem* dragged = takeItem(oldIndex);  // keeps its text, object and check state
  const int32_t insert = CheckListInsertIndex(oldIndex, target);
  const int32_t newIndex = insert < 0 ? count() : insert;
  insertItem(newIndex, dragged);
  setCurrentRow(newIndex);
  SetTopIndex(top);
  if (OnAfterDragDrop) OnAfterDragDrop(this, oldIndex, newIndex);
}

void TNavoCheckListBox::startDrag(Qt::DropActions) {
  bool start = false;
  RunGuarded([&] { start = OnStartDrag ? OnStartDrag(this) : DefaultStartDrag(); });
  if (!start) return;
  auto* mime = new QMimeData;
  mime->setData(kDragMime, QByteArray::number(FDragIndex));
  QDrag drag(this);  // owns the mime data
  drag.setMimeData(mime);
  if (!FDragImage.isNull()) drag.setPixmap(FDragImage);
  drag.exec(Qt::MoveAction);
}

bool TNavoCheckListBox::AcceptsDrag(QDropEvent* event) {
  const QPoint at = event->position().toPoint();
  bool accept = false;
  RunGuarded([&] {
    if (OnDragOver) {
      OnDragOver(this, event->source(), at.x(), at.y(), accept);
    } else {
      DefaultDragOver(event->source(), at.x(), at.y(), accept);
    }
  });
  return accept;
}

void TNavoCheckListBox::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptsDrag(event)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TNavoCheckListBox::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrag(event)) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TNavoCheckListBox::dropEvent(QDropEvent* event) {
  const QPoint at = event->position().toPoint();
  RunGuarded([&] {
    if (OnDragDrop) {
      OnDragDrop(this, event->source(), at.x(), at.y());
    } else {
      DefaultDragDrop(event->source(), at.x(), at.y());
    }
  });
  // The item has moved already; the drag must not remove it at its source.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

}  // namespace navo
