// The recent-file list and the report viewer.
#include <algorithm>

#include "commands/file_names.h"
#include "commands/files/file_commands.h"
#include "foundation/file_versions.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "platform/picture_reader.h"
#include "platform/system_services.h"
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

void TNavoFileCommands::ShowReport(const std::vector<std::string>& Strings, const std::string& Title,
                                   const std::vector<const TBitmap*>& Images) {
  const TNavoShip& ship = *Owner();
  TNavoReportRequest report;
  report.Lines = Strings;
  report.Title = Title;
  report.HeaderMiddle = ship.ProjectSettings().FHeaderText;
  report.FooterLeft = ship.ProjectSettings().FFooterText;
  report.FooterMiddle = ShortDateText() + " " + ProgramName() + " " + VersionToString(CurrentFileVersion) + ".127";
  report.Images = Images;
  // A logo that cannot be decoded leaves the header without one.
  const TJPEGImage& logo = ship.Preferences().FHTMLLogo;
  std::string why;
  if (!logo.Empty()) DecodePicture(logo.Bytes(), "logo", report.HeaderLogo, why);
  Dialogs().ShowReport(report);
}

}  // namespace navo
