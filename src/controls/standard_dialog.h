// The form most of the suite's dialogs derive from: a top bar with OK and Cancel at its
// right edge, a client panel each dialog fills with its own controls, and a thin bottom
// panel.
#pragma once

#include <QFrame>
#include <QToolButton>

#include "controls/form_kit.h"

namespace navo {

class TNavoStandardDialog : public TNavoForm {
  Q_OBJECT

 public:
  // Descendants pass their own class name, under which their texts are translated.
  explicit TNavoStandardDialog(QWidget* parent = nullptr, std::string className = "TNavoStandardDialog");

  QFrame* Panel1 = nullptr;  // top bar holding the buttons
  QFrame* Panel2 = nullptr;  // the descendants' controls go here
  QFrame* Panel3 = nullptr;  // thin bottom panel
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

  void OKButtonClick();
  void CancelButtonClick();

 protected:
  // Keeps the buttons at the right edge of the top bar.
  void FormResize() override;
  // Makes the dialog just wide enough for the Cancel button, then centres it on its owner.
  void FormShow() override;

 private:
  void LayoutPanels();

  // Where the frame last put the Cancel button: a button elsewhere was moved by the design.
  int FPlacedCancelX = -1;
};

}  // namespace navo
