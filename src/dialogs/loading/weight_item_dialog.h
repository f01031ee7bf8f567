// The model's weight list, one weight group at a time: description, variable flag,
// weight, centre, free-surface moment and extent of each item, with the group's totals.
// Edits act live on the model; the command around the dialog holds the undo step.
#pragma once

#include <array>
#include <vector>

#include "controls/standard_dialog.h"

class QAction;
class QComboBox;
class QLabel;

namespace navo {

class TNavoShip;
class TNavoStringGrid;
class TNavoWeightGroup;
class TNavoWeightItem;

class TNavoWeightItemDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoWeightItemDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  // Execute's steps before the modal loop (tests drive the dialog after it).
  void Prepare(TNavoShip& Ship);
  void FillWeightGroupList(QComboBox* Box);
  void FillWeightList();
  void UpdateWeight();
  void UpdateMenu();
  TNavoWeightGroup* SelectedGroup() const;
  // The item of a grid row; null for the header or beyond the items.
  TNavoWeightItem* ItemAt(int32_t Row) const;

  QComboBox* ComboBox2 = nullptr;
  QAction* ImportWeightItems = nullptr;
  QAction* ExportWeightItems = nullptr;
  QAction* PrintWeightItems = nullptr;
  QAction* AddWeightItem = nullptr;  // a row after the last, as Insert adds one
  TNavoStringGrid* WeightGrid = nullptr;
  // Weight, then the three coordinates in column order.
  std::array<QLabel*, 4> TotalCaptions{};
  std::array<QLabel*, 4> TotalValues{};

 private:
  void BindGrid();
  void CellText(int32_t Col, int32_t Row, std::string& Value) const;
  void SetEditText(int32_t Col, int32_t Row, const std::string& Text);
  void InsertRow(int32_t Row);
  void DeleteRow(int32_t Row);
  void RowMoved(int32_t FromIndex, int32_t ToIndex);
  void Paste(int32_t Row);
  TNavoShip* FNavoship = nullptr;
  TNavoWeightItem* FCopyItem = nullptr;
  std::vector<TNavoWeightItem*> FItems;  // the selected group's items, one per row from row 1
};

}  // namespace navo
