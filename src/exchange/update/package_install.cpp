#include "exchange/update/staging_folder.h"
#include "exchange/update/update_package.h"

namespace navo {

bool TNavoUpdatePackage::InstallUpdate(TNavoUpdateOwner& Owner, TNavoStagingFolder& Staging) {
  FOwner = &Owner;
  FError = false;
  Owner.AddLog("");
  Owner.AddLog("");
  Owner.AddLog("Installing \"" + FDescription + "\"");
  for (const TNavoFileRecord& record : FFiles) {
    try {
      Staging.WriteFile(record.Filename, record.Data, record.FileDate);
    } catch (const TNavoInstallError& error) {
      Owner.AddLog(std::string("Failed: ") + error.what());
      FError = true;
      break;
    }
    Owner.SetApplicationRestartNeeded(true);
    Owner.AddLog("Installed " + record.Filename);
  }
  if (FError) {
    Owner.SetErrorCode(ecErrorDuringInstall);
    Owner.AddLog("The package could not be installed.");
    Owner.AddLog("");
    return false;
  }
  Owner.AddLog("All files of the package were installed.");
  Owner.AddLog("");
  if (!FChangeLog.empty()) {
    std::vector<std::string>& log = Owner.ChangeLog();
    log.push_back(FDescription);
    log.insert(log.end(), FChangeLog.begin(), FChangeLog.end());
    log.insert(log.end(), 2, std::string());
  }
  return true;
}

}  // namespace navo
