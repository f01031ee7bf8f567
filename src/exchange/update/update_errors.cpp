#include "exchange/update/update_owner.h"

namespace navo {

std::string UpdateErrorText(TNavoUpdateErrorCode Code) {
  switch (Code) {
    case ecNoError: return "";
    case ecNoContactWithServer: return "The update server could not be reached.";
    case ecNoUpdateList: return "The list of updates could not be downloaded completely.";
    case ecInteruptedByUser: return "The update was interrupted by the user.";
    case ecListCorrupt: return "The list of updates is damaged.";
    case ecInvalidVersion: return "The list of updates was made for a newer version of the program.";
    case ecErrorDuringInstall: return "An error occurred while the updates were installed; nothing was changed.";
    case ecInvalidPackage: return "An update package is damaged or does not fit this program.";
    case ecBadSignature: return "An update file is not signed by the maker of the program.";
  }
  return "Unknown update error " + std::to_string(static_cast<int32_t>(Code)) + ".";
}

}  // namespace navo
