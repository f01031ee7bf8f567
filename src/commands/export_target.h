// Where an export goes once its extension is applied. The save dialog asked about
// overwriting the name as typed; a name the extension changed is asked about here, once.
#pragma once

#include <filesystem>
#include <string>

namespace navo {

class TNavoEditDialogs;

// Asks Dialogs for the file (starting in Folder with Proposed), applies Extension
// (".dxf") and asks before replacing a file the typed name did not name. False on Cancel
// or No.
bool ChooseExportTarget(TNavoEditDialogs& Dialogs, const std::string& Folder, const std::string& Filter,
                        const std::string& Proposed, const char* Extension, std::filesystem::path& Target);

}  // namespace navo
