// The recent-file list and the report viewer.
#include <algorithm>

#include "commands/edit.h"
#include "foundation/file_versions.h"
#include "commands/file_names.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "platform/picture_reader.h"
#include "platform/system_services.h"
#include "ship/ship.h"

namespace navo {

void TNavoEdit::AddToRecentFiles(const std::string& Filename) {
  // Full names, so that the menu opens exactly the file that was used.
  auto same = std::find_if(RecentFiles.begin(), RecentFiles.end(),
                           [&](const std::string& Entry) { return SameFileName(Entry, Filename); });
  if (same != RecentFiles.end()) RecentFiles.erase(same);
  RecentFiles.insert(RecentFiles.begin(), Filename);
  if (RecentFiles.size() > static_cast<size_t>(kMaxRecentFiles)) RecentFiles.resize(kMaxRecentFiles);
  Owner()->FireUpdateRecentFileList();
}

void TNavoEdit::DeleteFromRecentFiles(const std::string& Filename) {
  const std::string name = Trim(Filename);
  const auto removed = std::erase_if(RecentFiles, [&](const std::string& Entry) { return SameFileName(Entry, name); });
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
  report.FooterMiddle = ShortDateText() + " " + ProgramName() + " " + VersionToString(CurrentFileVersion) + ".127";
  report.Images = Images;
  // A logo that cannot be decoded leaves the header without one.
  const TJPEGImage& logo = ship.Preferences().FHTMLLogo;
  std::string why;
  if (!logo.Empty()) DecodePicture(logo.Bytes(), "logo", report.HeaderLogo, why);
  Dialogs().ShowReport(report);
}

}  // namespace navo
