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

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void DrawNode(QPainter* painter, const QRect& row, const QModelIndex& index, bool selected) const;
  void DrawLines(QPainter* painter, const QRect& row, const QRect& text, int imagesWidth, const QModelIndex& index,
                 bool selected) const;

  bool FShowHeaders = true;
};

}  // namespace navo
