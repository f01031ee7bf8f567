/*
 * Maps an update error code to the text shown for it.
 */
#include "exchange/update/update_owner.h"

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

std::string UpdateErrorText(TNavoUpdateErrorCode Code) {
  switch (Code) {
    // Empty text stands for no error, so callers can test the result for emptiness.
    case ecNoError: return "";
    case ecNoContactWithServer: return GetUserString(5227);
    case ecNoUpdateList: return GetUserString(5228);
    case ecInteruptedByUser: return GetUserString(5226);
    case ecListCorrupt: return GetUserString(5229);
    case ecInvalidVersion: return GetUserString(5230);
    case ecErrorDuringInstall: return GetUserString(5231);
    case ecInvalidPackage: return GetUserString(5232);
    case ecBadSignature: return GetUserString(5233);
  }
  // Reached by a value that no case lists; its number goes into the text.
  return FormatUserString(5234, {std::to_string(static_cast<int32_t>(Code))});
}

}  // namespace navo
