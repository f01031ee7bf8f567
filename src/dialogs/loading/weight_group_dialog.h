// "Weightgroups.": every weight group of the model in a grid that edits the groups live:
// added, deleted (empty ones only), reordered, named, coloured, typed, flagged as light
// ship or as part of the load cases, with the damage permeability of each. Groups that
// the cargo, container and crane parts own are shown but not edited.
#pragma once

#include <cstdint>

#include "controls/standard_dialog.h"
#include "controls/string_grid.h"

namespace navo {

class TNavoShip;
class TNavoWeightGroup;
struct TNavoGridCell;
enum class TWeightGroupCol : int32_t;

class TNavoWeightGroupDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoWeightGroupDialog(QWidget* Parent = nullptr);

  // Shows the groups of Ship modally; true on OK. Either button keeps the edits.
  bool Execute(TNavoShip& Ship);
  // Execute's step before the modal loop.
  void Prepare(TNavoShip& Ship);
  // The group a data row shows, null for the header or a row past the groups.
  TNavoWeightGroup* GroupOfRow(int32_t Row) const;
  // Moves the row From to To, the group with it (Ctrl+Shift+Up and Down move the current row).
  void MoveRow(int32_t From, int32_t To);
  // What the permeability column shows for Group.
  std::string PermeabilityText(const TNavoWeightGroup& Group) const;

  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  TNavoGridCell GroupCell(int32_t Col, int32_t Row) const;
  void BindGridLists();
  void BindGridRows();
  void PressButton(TWeightGroupCol Col, TNavoWeightGroup& Group);
  void SetPermeability(TNavoWeightGroup& Group, const std::string& Text);

  TNavoShip* FNavoship = nullptr;
  TNavoImageList FImages;
};

}  // namespace navo
