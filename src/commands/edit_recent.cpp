// The recent-file list and the report viewer.
#include <algorithm>
#include <cctype>
#include <ctime>

#include "commands/edit.h"
#include "foundation/file_versions.h"
#include "platform/system_helpers.h"
#include "ship/ship.h"

namespace navo {

namespace {

std::string UpperCase(std::string Text) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

std::string Trimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void TNavoEdit::AddToRecentFiles(const std::string& Filename) {
  // Full names, so that the menu opens exactly the file that was used.
  const std::string key = UpperCase(Filename);
  auto same = std::find_if(RecentFiles.begin(), RecentFiles.end(),
                           [&](const std::string& Entry) { return UpperCase(Entry) == key; });
  if (same != RecentFiles.end()) RecentFiles.erase(same);
  RecentFiles.insert(RecentFiles.begin(), Filename);
  if (RecentFiles.size() > static_cast<size_t>(kMaxRecentFiles)) RecentFiles.resize(kMaxRecentFiles);
  Owner()->FireUpdateRecentFileList();
}

void TNavoEdit::DeleteFromRecentFiles(const std::string& Filename) {
  const std::string key = UpperCase(Trimmed(Filename));
  const auto removed = std::erase_if(RecentFiles, [&](const std::string& Entry) { return UpperCase(Entry) == key; });
  if (removed > 0) Owner()->FireUpdateRecentFileList();
}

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
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%x", &local);
  report.FooterMiddle = std::string(date) + " " + ProgramName() + " " + VersionToString(CurrentFileVersion) + ".127";
  report.Images = Images;
  Dialogs().ShowReport(report);
}

}  // namespace navo
