// The suite's tree view: it draws its nodes itself, the top-level nodes as header bars.
#pragma once

#include <QTreeWidget>

namespace navo {

class TNavoTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TNavoTreeView(QWidget* parent = nullptr);

  bool ShowHeaders() const { return FShowHeaders; }
  void SetShowHeaders(bool value);
  // Whether At, a point of the viewport, lies on the picture drawn in front of Item's
  // text (false for an item without one).
  bool OnNodePicture(const QTreeWidgetItem* Item, const QPoint& At) const;
  // Whether Item's text is drawn cut short, ending in an ellipsis, at the view's present
  // width (in the bold of a selected node when it is selected).
  bool CaptionCut(const QTreeWidgetItem* Item) const;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  // Where a node's text goes in its row, after its picture, to the view's right edge.
  QRect CaptionRect(const QRect& row, const QModelIndex& index) const;
  bool Selected(const QModelIndex& index) const;
  void DrawNode(QPainter* painter, const QRect& row, const QModelIndex& index, bool selected) const;
  void DrawLines(QPainter* painter, const QRect& row, const QRect& text, int imagesWidth, const QModelIndex& index,
                 bool selected) const;

  bool FShowHeaders = true;
};

}  // namespace navo
