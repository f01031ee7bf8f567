#include "commands/files/update_command.h"

#include <filesystem>
#include <fstream>

#include "commands/edit.h"
#include "commands/files/update_check.h"
#include "commands/report_display.h"
#include "exchange/update/app_update.h"
#include "exchange/update/install_root.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_settings.h"
#include "foundation/file_versions.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/http/curl_http_client.h"
#include "platform/message_box.h"
#include "platform/system_services.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The running program's module: the suite has one.
constexpr int32_t kProgramModuleCode = 0;

TDateTime NowDateTime() { return FileTimeToDateTime(std::filesystem::file_time_type::clock::now()); }

}  // namespace

void CheckForUpdates(TNavoEdit& Edit, TNavoUpdateWindows& Windows, bool SilentCheck, const std::string& SettingsFile) {
  const TNavoUpdateSettings settings =
      LoadUpdateSettings(SettingsFile.empty() ? UpdateSettingsFile() : std::filesystem::path(SettingsFile));
  if (!UpdateServerSet(settings)) return;
  TNavoPreferences& preferences = Edit.Owner()->Preferences();
  if (SilentCheck) {
    const bool due = IsUpdateCheckDue(preferences.FAutomaticUpdateInterval, preferences.FPreviousUpdate, NowDateTime());
    std::error_code error;
    if (!preferences.FContinueUpdateProcess && (!due || !std::filesystem::exists(preferences.Filename(), error))) return;
  }
  TNavoAppUpdate update(MakeCurlHttpClient(), MakerPublicKey());
  update.UpdatePageURL = settings.BaseAddress;
  update.UpdateFileURL = settings.ListName;
  update.CaFile = settings.CaFile;
  const TNavoInstallRoot root(TNavoInstallRoot::DefaultPath());
  if (root.CurrentBuild() && root.Holds(ProgramFolder())) update.InstallRoot = root.Path();
  const bool listRead = Windows.RunTransfer(update, SilentCheck, [&update, SilentCheck] {
    return update.CheckForUpdates(SilentCheck, kProgramModuleCode, BuildNumber, false);
  });
  // Cancelled: as if never asked, so a silent check is due again next time.
  if (update.AbortDownload()) return;
  const bool chosen = listRead && update.NumberOfAvailableUpdates() > 0 && update.ErrorCode() == ecNoError;
  if (!SilentCheck || chosen) Windows.UpdateDialog(update);
  preferences.FPreviousUpdate = NowDateTime();
  preferences.FContinueUpdateProcess = false;
  if (update.ApplicationRestartNeeded()) FinishUpdate(Edit, Windows, update);
}

void FinishUpdate(TNavoEdit& Edit, TNavoUpdateWindows& Windows, TNavoAppUpdate& Update) {
  TNavoPreferences& preferences = Edit.Owner()->Preferences();
  const std::vector<std::string>& changes = Update.ChangeLog();
  if (!changes.empty()) {
    const std::filesystem::path file = std::filesystem::path(preferences.UserDirectory()) / "changelog.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : changes) out << line << "\n";
    out.close();
    if (ShowMessageBox(GetUserString(1178),
                        TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) == mrYes) {
      std::vector<std::string> lines = {"<html>", "<body>", HTMLFontFace(preferences.FHTMLReportFontName), "<pre>"};
      for (const std::string& line : changes) lines.push_back(EscapeHTML(line));
      lines.insert(lines.end(), {"</pre>", "</font>", "</body>", "</html>"});
      ShowReport(Edit, lines, GetUserString(2126));
    }
  }
  const std::string program = ProgramName();
  if (ShowMessageBox(FormatUserString(2127, {program}), TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) == mrYes)
    Windows.RestartProgram(Update.InstallRoot.string());
}

}  // namespace navo
