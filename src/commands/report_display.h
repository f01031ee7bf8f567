// The report viewer every room shows its reports in: the lines with the project's header,
// footer and logo.
#pragma once

#include <string>
#include <vector>

namespace navo {

class TBitmap;
class TNavoEdit;

// Shows Strings under Title, with Images below, in the report viewer of Edit's dialogs.
void ShowReport(TNavoEdit& Edit, const std::vector<std::string>& Strings, const std::string& Title,
                const std::vector<const TBitmap*>& Images = {});

}  // namespace navo
