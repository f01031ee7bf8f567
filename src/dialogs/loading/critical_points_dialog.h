// The critical points in a grid, edited live (the command around keeps the undo step):
// description, type, position, symmetry, the tanks a connection joins and whether it
// runs both ways; rows inserted and deleted, a point's properties copied onto another,
// and a spreadsheet table of X, Y and Z pasted in as deck-line points.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/edit_dialogs.h"
#include "controls/standard_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;

namespace navo {

class TNavoCriticalPoint;
class TNavoModelTank;
class TNavoNumInput;
class TNavoShip;
class TNavoStringGrid;
struct TNavoGridCell;
enum class TCriticalPointCol : int32_t;

class TNavoCriticalPointsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoCriticalPointsDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  // Execute's steps before the modal loop.
  void Prepare(TNavoShip& Ship);
  void UpdateCriticalPoints();
  void UpdateMenu();
  // Adds the clipboard's table of X, Y and Z rows as DL_1, DL_2, ...; a table of another
  // width does nothing, text that is no table of numbers shows why.
  void PasteFromExcelExecute();

  QAction* CriticalPointReport = nullptr;
  QAction* PasteFromExcel = nullptr;
  QAction* AddCriticalPoint = nullptr;  // a row after the last, as Insert adds one
  TNavoStringGrid* PointGrid = nullptr;

 private:
  void BindGrid();
  void BindGridRows();
  TNavoGridCell PointCell(int32_t Col, int32_t Row) const;
  // The drop-down of a type or tank cell: the point types, or the active tanks but the
  // one at the point's other end ("No connection" first for the tank connected to).
  void OfferChoices(TCriticalPointCol Col, int32_t Row, QComboBox* Combo);
  // The user's choice Index in that drop-down.
  void PointChosen(TCriticalPointCol Col, int32_t Row, int Index);
  TNavoCriticalPoint* PointAt(int32_t Row) const;
  TNavoShip* FNavoship = nullptr;
  TNavoCriticalPoint* FCopyPoint = nullptr;
  // The tanks the open drop-down offers, by line; null for "No connection".
  std::vector<TNavoModelTank*> FOffered;
};

class TNavoExtractCriticalPointsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoExtractCriticalPointsDialog(QWidget* Parent = nullptr);
  // Preset with Input; on OK the chosen type, symmetry and offset.
  bool Execute(TNavoShip& Ship, TNavoExtractCriticalPointsInput& Input);
  void Prepare(TNavoShip& Ship, const TNavoExtractCriticalPointsInput& Input);
  TNavoExtractCriticalPointsInput Values();

  QComboBox* ComboBox = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TNavoNumInput* Edit1 = nullptr;
  TNavoNumInput* Edit2 = nullptr;
  TNavoNumInput* Edit3 = nullptr;
};

}  // namespace navo
