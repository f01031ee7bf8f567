// The recent-file list and the report viewer.
#include <algorithm>
#include <ctime>

#include "commands/edit.h"
#include "foundation/file_versions.h"
#include "commands/file_names.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "platform/system_helpers.h"
#include "ship/ship.h"

namespace navo {

// Keeps the list ordered by last use, without repeats. An entry that SameFileName matches is taken
// out first and the name then goes to the front, in the spelling just used: with A, B, C in the
// list, adding B gives B, A, C.
void TNavoEdit::AddToRecentFiles(const std::string& Filename) {
  // Full names, so that the menu opens exactly the file that was used.
  auto same = std::find_if(RecentFiles.begin(), RecentFiles.end(),
                           [&](const std::string& Entry) { return SameFileName(Entry, Filename); });
  // Erasing must come before the insertion, which would invalidate the iterator found above.
  if (same != RecentFiles.end()) RecentFiles.erase(same);
  RecentFiles.insert(RecentFiles.begin(), Filename);
  // Cut after the insertion, so the entry that falls off is the one unused for longest, not the
  // new one.
  if (RecentFiles.size() > static_cast<size_t>(kMaxRecentFiles)) RecentFiles.resize(kMaxRecentFiles);
  Owner()->FireUpdateRecentFileList();
}

void TNavoEdit::DeleteFromRecentFiles(const std::string& Filename) {
  const std::string name = Trim(Filename);
  const auto removed = std::erase_if(RecentFiles, [&](const std::string& Entry) { return SameFileName(Entry, name); });
  // Listeners hear of it only when an entry really went; an unknown name changes nothing.
  if (removed > 0) Owner()->FireUpdateRecentFileList();
}

// Index 0 is the most recently used file. An index outside the list gives an empty string, so
// callers need no range check of their own.
std::string TNavoEdit::GetRecentFile(int32_t Index) const {
  if (Index < 0 || Index >= RecentFileCount()) return {};
  return RecentFiles[Index];
}

void TNavoEdit::ShowReport(const std::vector<std::string>& Strings, const std::string& Title,
                           const std::vector<const TBitmap*>& Images) {
  const TNavoShip& ship = *Owner();
  TNavoReportRequest report;
  report.Lines = Strings;
  report.Title = Title;
  report.HeaderMiddle = ship.ProjectSettings().FHeaderText;
  report.FooterLeft = ship.ProjectSettings().FFooterText;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills the local structure instead of the C library's shared one.
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%x", &local);
  report.FooterMiddle = std::string(date) + " " + ProgramName() + " " + VersionToString(CurrentFileVersion) + ".127";
  // Only pointers are copied. The bitmaps stay with the caller and must outlive the dialog call
  // below, as the report held in OilOutflow_Calculate does.
  report.Images = Images;
  Dialogs().ShowReport(report);
}

}  // namespace navo
