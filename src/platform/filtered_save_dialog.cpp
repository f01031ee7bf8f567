/*
 * Sends a save dialog to the installed host, asking by a run-time cast whether that host also
 * implements TFilteredSaveDialog before using the filtered form.
 */
#include "platform/filtered_save_dialog.h"

#include "platform/ui.h"

namespace navo {

bool SaveFileDialogFiltered(const std::string& initialFolder, const std::string& filter, std::string& fileName,
                            int32_t& filterIndex) {
  if (auto* host = dynamic_cast<TFilteredSaveDialog*>(&Ui()))
    return host->SaveFileDialogFiltered(initialFolder, filter, fileName, filterIndex);
  return Ui().SaveFileDialog(initialFolder, filter, fileName);
}

}  // namespace navo
