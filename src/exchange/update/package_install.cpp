/*
 * Writes one package's files into the staging folder and reports each step to the owner. It makes
 * nothing current: TNavoInstallRoot::Install commits the folder only after every package has
 * returned true.
 */
#include "exchange/update/staging_folder.h"
#include "exchange/update/update_package.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

bool TNavoUpdatePackage::InstallUpdate(TNavoUpdateOwner& Owner, TNavoStagingFolder& Staging) {
  FOwner = &Owner;
  FError = false;
  Owner.AddLog("");
  Owner.AddLog("");
  Owner.AddLog(FormatUserString(5240, {FDescription}));
  for (const TNavoFileRecord& record : FFiles) {
    try {
      Staging.WriteFile(record.Filename, record.Data, record.FileDate);
    } catch (const TNavoInstallError& error) {
      Owner.AddLog(FormatUserString(5241, {error.what()}));
      FError = true;
      break;
    }
    // Set after each file written, so a package without files asks for no restart.
    Owner.SetApplicationRestartNeeded(true);
    Owner.AddLog(FormatUserString(5242, {record.Filename}));
  }
  if (FError) {
    Owner.SetErrorCode(ecErrorDuringInstall);
    Owner.AddLog(GetUserString(5243));
    Owner.AddLog("");
    return false;
  }
  Owner.AddLog(GetUserString(5244));
  Owner.AddLog("");
  // Reached only when every file was written; the two blank lines part this package's notes from
  // the next.
  if (!FChangeLog.empty()) {
    std::vector<std::string>& log = Owner.ChangeLog();
    log.push_back(FDescription);
    log.insert(log.end(), FChangeLog.begin(), FChangeLog.end());
    log.insert(log.end(), 2, std::string());
  }
  return true;
}

}  // namespace navo
