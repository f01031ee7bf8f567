// "Layer properties.": one grid row per layer of the hull, its name, flags, colour,
// transparency, density and thickness edited live, with the selected layer's area,
// weight and centre beside it; new, delete, move, sort, report and visibility groups on
// a tool bar. The command that opens it makes everything done here one undo step.
#pragma once

#include <QAction>
#include <QLabel>

#include <array>
#include <cstdint>
#include <string>

#include "controls/standard_dialog.h"
#include "controls/string_grid.h"

namespace navo {

class TNavoEdit;
class TNavoShip;
class TNavoSubdivisionLayer;

class TNavoLayerPropertiesDialog : public TNavoStandardDialog {
 public:
  explicit TNavoLayerPropertiesDialog(QWidget* Parent = nullptr);

  // Shows the dialog modally on Ship; true on OK.
  bool Execute(TNavoShip& Ship, TNavoEdit& Edit);
  // The layer of the grid's current row; none on the header.
  TNavoSubdivisionLayer* GetSelectedLayer() const;

  TNavoStringGrid* Grid = nullptr;
  QAction* Action(const std::string& Name) const;
  // The property panel's values: area, weight, LCG, TCG, VCG.
  std::array<QLabel*, 5> Values{};

  void UpdateActions();

 private:
  TNavoSubdivisionLayer* LayerOfRow(int32_t Row) const;
  void FillGrid(const TNavoSubdivisionLayer* Current);
  void SetCell(int32_t Col, TNavoSubdivisionLayer& Layer, const std::string& Text);
  void PressButton(int32_t Col, TNavoSubdivisionLayer& Layer);
  void DeleteRow(TNavoSubdivisionLayer& Layer);
  void SetVisibilities(int32_t Kind);  // 0 hydrostatic layers, 1 all, 2 inverted
  void UpdatePanel();
  // Redraws the views when Layer has faces: a change of an empty layer shows nowhere.
  void RedrawFor(const TNavoSubdivisionLayer& Layer);

  TNavoShip* FNavoShip = nullptr;
  TNavoEdit* FEdit = nullptr;
  TNavoSubdivisionLayer* FCopyItem = nullptr;
  TNavoImageList FImages;
};

}  // namespace navo
