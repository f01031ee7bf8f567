#include "controls/typed_range.h"

#include "controls/num_input.h"
#include "foundation/user_strings.h"
#include "geometry/value_ranges.h"
#include "language/message_dialog.h"
#include "platform/ui.h"

namespace navo {

bool TypedRange(float Start, float End, float Step, int32_t Max, const std::string& What, std::vector<float>& Values) {
  int64_t count = 0;
  if (BuildBoundedValueRange(Max, count, Values, Start, End, Step)) return true;
  MessageDialog(count == 0 ? GetUserString(222) : TooManyValuesText(What, count, Max), mtError, ButtonSet({mbOK}), 0);
  return false;
}

bool TypedRange(TNavoNumInput& Start, TNavoNumInput& End, TNavoNumInput& Step, int32_t Max, const std::string& What,
                std::vector<float>& Values) {
  return TypedRange(static_cast<float>(Start.Value()), static_cast<float>(End.Value()),
                    static_cast<float>(Step.Value()), Max, What, Values);
}

}  // namespace navo
