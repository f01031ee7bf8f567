// The suite's check list box: checkable items the user can reorder by dragging them.
#pragma once

#include <QListWidget>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <string>

namespace navo {

class TNavoCheckListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TNavoCheckListBox(QWidget* parent = nullptr);

  // Appends an item; data is the object the item carries (moved along when dragged).
  int32_t AddItem(const std::string& text, bool checked = false, const QVariant& data = {});
  int32_t Count() const { return count(); }
  std::string ItemText(int32_t index) const;
  bool Checked(int32_t index) const;
  void SetChecked(int32_t index, bool checked);
  QVariant ItemObject(int32_t index) const;
  int32_t ItemIndex() const { return currentRow(); }
  void SetItemIndex(int32_t index) { setCurrentRow(index); }
  int32_t TopIndex() const;
  void SetTopIndex(int32_t index);
  // The index of the item at (x, y) in the list's client area, -1 for none.
  int32_t ItemAtPos(int32_t x, int32_t y) const;

  int32_t DragIndex() const { return FDragIndex; }
  const QPixmap& DragImages() const { return FDragImage; }

  // Paints the text white-backed in black, as the picture dragged along with the item.
  void CreateDragImage(const std::string& S);
  // Remembers the selected item as the one dragged; false (no drag) without a selection.
  virtual bool DefaultStartDrag();
  // Accepts a drop only from this list, scrolling when the pointer nears an edge.
  virtual void DefaultDragOver(QObject* Source, int32_t X, int32_t Y, bool& Accept);
  // Moves the dragged item to the item under (X, Y), or to the end over empty space.
  virtual void DefaultDragDrop(QObject* Source, int32_t X, int32_t Y);

  // The owner's handlers, used in place of the Default operations when bound.
  std::function<bool(QObject* Sender)> OnStartDrag;
  std::function<void(QObject* Sender, QObject* Source, int32_t X, int32_t Y, bool& Accept)> OnDragOver;
  std::function<void(QObject* Sender, QObject* Source, int32_t X, int32_t Y)> OnDragDrop;
  std::function<void(QObject* Sender, int32_t OldIndex, int32_t NewIndex)> OnAfterDragDrop;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool AcceptsDrag(QDropEvent* event);

  int32_t FDragIndex = -1;
  QPixmap FDragImage;
};

}  // namespace navo
