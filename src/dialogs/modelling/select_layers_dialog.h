// "Select layers.": the layers that hold faces, ticked to select their faces or points in
// the model while the dialog is open, so the hull windows show the choice at once. A
// dialog that is executed again keeps its ticks; when the layers changed meanwhile, the
// list is refilled, each layer keeping its tick and deleted ones leaving. The display
// switches it makes while open are put back afterwards, the model's changed flag with
// them: looking at layers changes nothing that needs saving.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/edit/layer_selection.h"
#include "controls/standard_dialog.h"

class QCheckBox;

namespace navo {

class TNavoCheckListBox;
class TNavoShip;

class TNavoSelectLayersDialog : public TNavoStandardDialog {
 public:
  explicit TNavoSelectLayersDialog(QWidget* Parent = nullptr);

  // Shows the dialog modally on Navoship in SelectMode; true on OK. Either button
  // leaves the selection as the ticks last made it.
  bool Execute(TNavoShip& Navoship, TNavoSelectMode SelectMode);
  // Every layer listed, those in Layers ticked; selects nothing in the model. On OK
  // Layers holds the ticked ones.
  bool ExecuteLayers(TNavoShip& Navoship, std::vector<TNavoSubdivisionLayer*>& Layers);
  void ExtractSelectedFaces(std::vector<void*>& Destination) const;
  void ExtractSelectedPoints(std::vector<void*>& Destination) const;
  int32_t NumberOfLayers() const { return FSelection.NumberOfLayers(); }
  bool LayerChecked(int32_t Index) const { return FSelection.Items().at(Index).Ticked; }
  TNavoSubdivisionLayer* Layer(int32_t Index) const { return FSelection.Items().at(Index).Layer; }

  TNavoCheckListBox* LayerBox() const { return FLayerBox; }
  QCheckBox* SharedPointsBox() const { return FCheckBox; }

 private:
  void FillList();
  void ApplyRule();

  TNavoShip* FNavoship = nullptr;
  TNavoSelectMode FSelectMode = TNavoSelectMode::fsNone;
  TNavoLayerSelection FSelection;
  TNavoCheckListBox* FLayerBox = nullptr;
  QCheckBox* FCheckBox = nullptr;
  bool FFilling = false;
};

}  // namespace navo
