// The translation editor's help window: a fixed text in a read-only memo.
// Created once at start-up; shown modally, centred on the main window.
#pragma once

#include <string>
#include <vector>

#include "controls/form_kit.h"

class QPlainTextEdit;

namespace navo {

class THelpForm : public TNavoForm {
  Q_OBJECT

 public:
  explicit THelpForm(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1 = nullptr;

  // Shows the window modally, centred on the window that owns it.
  int32_t ShowCentred();
};

// The lines of the help text, as the memo holds them, in the current language.
std::vector<std::string> HelpTextLines();

}  // namespace navo
