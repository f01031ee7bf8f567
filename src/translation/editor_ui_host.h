// The editor's UI host: the suite's Qt host with the open-file dialog that "Update
// translation" asks through.
#pragma once

#include <string>

#include "platform/qt/qt_ui_host.h"

namespace navo {

class TEditorUiHost : public QtUiHost {
 public:
  bool OpenFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) override;
};

// A filter in the suite's form, pairs of description and pattern separated by "|"
// ("Language files (*.lng)|*.lng|"), as a Qt file-dialog filter: the descriptions,
// one per line, with the patterns in brackets when the description does not show them.
std::string QtFileFilter(const std::string& filter);

}  // namespace navo
