// "Choose projection view": the view plane in which flat marker curves of a drawing are
// placed, plan (preselected), profile or body plan. OK and Cancel.
#pragma once

#include <array>
#include <cstdint>

#include "controls/standard_dialog.h"

class QRadioButton;

namespace navo {

class TNavoProjectionDialog : public TNavoStandardDialog {
 public:
  explicit TNavoProjectionDialog(QWidget* Parent = nullptr);
  // 0 plan, 1 profile, 2 body plan view.
  int32_t View() const;
  QRadioButton* Choice(int32_t Index) const { return FChoices[static_cast<size_t>(Index)]; }
  // Shows the dialog modally with the plan view chosen; true on OK.
  bool Execute();

 private:
  std::array<QRadioButton*, 3> FChoices{};
};

}  // namespace navo
