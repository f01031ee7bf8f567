// The recent-file list.
#include <algorithm>

#include "commands/file_names.h"
#include "commands/files/file_commands.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "ship/ship.h"

namespace navo {

void TNavoFileCommands::AddToRecentFiles(const std::string& Filename) {
  // Full names, so that the menu opens exactly the file that was used.
  std::vector<std::string>& recent = Edit().RecentFiles;
  auto same = std::find_if(recent.begin(), recent.end(),
                           [&](const std::string& Entry) { return SameFileName(Entry, Filename); });
  if (same != recent.end()) recent.erase(same);
  recent.insert(recent.begin(), Filename);
  if (recent.size() > static_cast<size_t>(kMaxRecentFiles)) recent.resize(kMaxRecentFiles);
  Owner()->FireUpdateRecentFileList();
}

void TNavoFileCommands::DeleteFromRecentFiles(const std::string& Filename) {
  const std::string name = Trim(Filename);
  const auto removed =
      std::erase_if(Edit().RecentFiles, [&](const std::string& Entry) { return SameFileName(Entry, name); });
  if (removed > 0) Owner()->FireUpdateRecentFileList();
}

std::string TNavoFileCommands::GetRecentFile(int32_t Index) const {
  if (Index < 0 || Index >= Edit().RecentFileCount()) return {};
  return Edit().RecentFiles[Index];
}

}  // namespace navo
