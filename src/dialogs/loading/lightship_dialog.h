// The light-ship definitions: one row per filter with its name, whether it takes every
// light-ship weight group or a chosen few, and the light ship it gives. Rows are added,
// deleted (never the last) and dragged live; the command around holds the undo step.
#pragma once

#include "controls/standard_dialog.h"

namespace navo {

class TNavoCheckListBox;
class TNavoLightshipFilter;
class TNavoShip;
class TNavoStringGrid;

class TNavoLightshipDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLightshipDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  void Prepare(TNavoShip& Ship);
  void UpdateGrid();
  // The filter of a grid row; null for the header or beyond the filters.
  TNavoLightshipFilter* FilterAt(int32_t Row) const;

  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  void BindGridRows();
  void ButtonPressed(int32_t Col, int32_t Row);
  TNavoShip* FNavoship = nullptr;
};

// The weight groups of the light ship, ticked as Filter holds them; on OK the filter takes
// the ticked ones and its cases become unsolved. True on OK.
class TNavoLightshipGroupsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLightshipGroupsDialog(QWidget* Parent = nullptr);
  bool Execute(TNavoShip& Ship, TNavoLightshipFilter& Filter);
  void Prepare(TNavoShip& Ship, TNavoLightshipFilter& Filter);
  // Stores the ticks in the filter (what OK does).
  void Apply();

  TNavoCheckListBox* Groups = nullptr;

 private:
  TNavoShip* FNavoship = nullptr;
  TNavoLightshipFilter* FFilter = nullptr;
};

}  // namespace navo
