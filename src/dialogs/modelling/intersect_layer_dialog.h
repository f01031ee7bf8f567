// "Intersect two layers.": the layer that gets the new points, and the one it is cut with,
// which the second list offers from every other layer.
#pragma once

#include <vector>

#include "controls/standard_dialog.h"

class QComboBox;

namespace navo {

class TNavoSubdivisionLayer;

class TNavoIntersectLayerDialog : public TNavoStandardDialog {
 public:
  explicit TNavoIntersectLayerDialog(QWidget* Parent = nullptr);

  // Fills the first list with Layers, chooses the first and refills the second.
  void SetLayers(const std::vector<TNavoSubdivisionLayer*>& Layers);
  // The chosen layers; null where none is chosen.
  TNavoSubdivisionLayer* GetLayer1() const;
  TNavoSubdivisionLayer* GetLayer2() const;
  // Shows the dialog modally; true on OK.
  bool Execute();

  QComboBox* ComboBox1() const { return FCombo1; }
  QComboBox* ComboBox2() const { return FCombo2; }

 private:
  // Every layer but the one chosen first, keeping the second list's place (0 without one).
  void FillSecond();

  std::vector<TNavoSubdivisionLayer*> FLayers;
  std::vector<TNavoSubdivisionLayer*> FSecond;
  QComboBox* FCombo1 = nullptr;
  QComboBox* FCombo2 = nullptr;
};

}  // namespace navo
