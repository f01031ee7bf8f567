// The translation editor's windows as the program creates them: the main window first,
// then the help window, which the main window owns.
#pragma once

#include <memory>
#include <string>

#include "translation/help_form.h"
#include "translation/main_form.h"

namespace navo {

// programFolder as for TForm1 (empty: the running program's folder).
std::unique_ptr<TForm1> CreateEditorWindows(const std::string& programFolder = {});

}  // namespace navo
