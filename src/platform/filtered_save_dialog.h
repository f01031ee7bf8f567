// The save-file dialog of a filter whose entries stand for different file forms (binary
// or text, surface or control net): the chosen entry matters, not only the name. Hosts
// that can report it implement TFilteredSaveDialog beside UiHost; with any other host
// the proposed entry stays.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

class TFilteredSaveDialog {
 public:
  virtual ~TFilteredSaveDialog() = default;
  // As UiHost::SaveFileDialog; filterIndex (1-based) is the entry proposed and, on OK,
  // the one chosen.
  virtual bool SaveFileDialogFiltered(const std::string& initialFolder, const std::string& filter,
                                      std::string& fileName, int32_t& filterIndex) = 0;
};

// Through the installed host: its filtered dialog when it has one, else its plain save
// dialog with filterIndex unchanged.
bool SaveFileDialogFiltered(const std::string& initialFolder, const std::string& filter, std::string& fileName,
                            int32_t& filterIndex);

}  // namespace navo
