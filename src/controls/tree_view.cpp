#include "controls/tree_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

#include "controls/control_types.h"
#include "controls/custom_control_rules.h"
#include "controls/form_kit.h"  // FormFont

namespace navo {

namespace {

bool HasNextSibling(const QModelIndex& index) { return index.sibling(index.row() + 1, 0).isValid(); }

int Depth(QModelIndex index) {
  int depth = 0;
  while (index.parent().isValid()) {
    index = index.parent();
    ++depth;
  }
  return depth;
}

}  // namespace

TNavoTreeView::TNavoTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
}

void TNavoTreeView::SetShowHeaders(bool value) {
  FShowHeaders = value;
  viewport()->update();
}

bool TNavoTreeView::OnNodePicture(const QTreeWidgetItem* Item, const QPoint& At) const {
  if (Item == nullptr || Item->icon(0).isNull()) return false;
  // DrawNode puts the picture at the left of the item's rectangle.
  const QRect row = visualItemRect(Item);
  const int x = At.x() - row.left();
  return x >= 0 && x < iconSize().width() && At.y() >= row.top() && At.y() <= row.bottom();
}

bool TNavoTreeView::CaptionCut(const QTreeWidgetItem* Item) const {
  const QModelIndex index = indexFromItem(Item);
  if (!index.isValid()) return false;
  const QRect item = visualRect(index);
  const QRect text = CaptionRect(QRect(0, item.top(), viewport()->width(), item.height()), index);
  const QFontMetrics metrics(FormFont("Arial", 8, Selected(index)));
  return metrics.horizontalAdvance(index.data().toString()) > text.width();
}

bool TNavoTreeView::Selected(const QModelIndex& index) const {
  return selectionModel() && selectionModel()->isSelected(index);
}

QRect TNavoTreeView::CaptionRect(const QRect& row, const QModelIndex& index) const {
  QRect text = visualRect(index);
  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  if (!icon.isNull()) text.setLeft(text.left() + iconSize().width() + 1);
  text.setRight(row.right());
  text.setTop(row.top());
  text.setBottom(row.bottom());
  return text;
}

void TNavoTreeView::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {
  // Lines and buttons are drawn with the row.
}

void TNavoTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
  const bool selected = Selected(index);
  painter->save();
  DrawNode(painter, row, index, selected);
  painter->restore();
  // The platform draws a selected node only while its text is being edited.
  if (selected && state() == QAbstractItemView::EditingState) QTreeWidget::drawRow(painter, option, index);
}

void TNavoTreeView::DrawNode(QPainter* painter, const QRect& row, const QModelIndex& index, bool selected) const {
  const bool topLevel = !index.parent().isValid();
  QColor textColor = Qt::black;
  if (topLevel && FShowHeaders) {
    painter->fillRect(row, ToQColor(RGBColor(180, 180, 180)));
    painter->setPen(QPen(Qt::white, 1));
    painter->drawLine(row.left(), row.top(), row.right(), row.top());
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    textColor = selected ? Qt::white : Qt::black;
  } else if (selected) {
    painter->fillRect(row, ToQColor(clHighlight));
    textColor = ToQColor(clHighlightText);
  } else {
    painter->fillRect(row, palette().color(QPalette::Base));
  }

  const QRect text = CaptionRect(row, index);
  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  const int imageWidth = icon.isNull() ? 0 : iconSize().width();

  painter->setFont(FormFont("Arial", 8, selected));
  painter->setPen(textColor);
  const QString caption = painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width());
  painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);

  if (imageWidth > 0) {
    icon.paint(painter, QRect(text.left() - imageWidth - 1, text.top(), imageWidth, iconSize().height()));
  }
  DrawLines(painter, row, text, imageWidth, index, selected);
}

void TNavoTreeView::DrawLines(QPainter* painter, const QRect& row, const QRect& text, int imagesWidth,
                              const QModelIndex& index, bool selected) const {
  TTreeRowGeometry geometry;
  geometry.TextLeft = text.left();
  geometry.Indent = indentation();
  geometry.ImagesWidth = imagesWidth;
  geometry.Top = row.top();
  geometry.Bottom = row.bottom() + 1;
  const QModelIndex below = indexBelow(index);
  geometry.NextVisibleSameLevel = below.isValid() && Depth(below) == Depth(index);
  geometry.HasNextSibling = HasNextSibling(index);
  for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
    geometry.AncestorContinues.push_back(ancestor.parent().isValid() && HasNextSibling(ancestor));
  }
  painter->setPen(QPen(selected ? ToQColor(clHighlightText) : ToQColor(clSilver), 1, Qt::SolidLine));
  if (index.parent().isValid()) {  // top-level nodes have no lines
    for (const TLineSegment& line : TreeRowLines(geometry)) painter->drawLine(line.X1, line.Y1, line.X2, line.Y2);
  }

  if (!model()->hasChildren(index)) return;
  const int x = TreeLineX(geometry);
  const int middle = (geometry.Top + geometry.Bottom) / 2;
  painter->setBrush(ToQColor(clWindow));
  painter->drawRect(x - 3, middle - 3, 7, 7);
  painter->setPen(QPen(Qt::black, 1));
  painter->drawLine(x - 2, middle, x + 2, middle);
  if (!isExpanded(index)) painter->drawLine(x, middle - 2, x, middle + 2);
}

}  // namespace navo
