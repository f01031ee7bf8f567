#include "translation/editor_windows.h"

namespace navo {

std::unique_ptr<TForm1> CreateEditorWindows(const std::string& programFolder) {
  auto form = std::make_unique<TForm1>(programFolder);
  form->HelpForm = new THelpForm(form.get());  // owned by the main window
  return form;
}

}  // namespace navo
