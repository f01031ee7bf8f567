// The oil fuel outflow calculation as a command: it runs on the model as it is and shows
// its report, or why it could not run.
#include "commands/edit.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

bool TNavoEdit::OilOutflow_Calculate() {
  TNavoProbOilOutflow& oil = Owner()->ProbabilisticOilOutFlow();
  const TNavoOilOutflowReport report = oil.Calculate();
  if (!report.Lines.empty()) {
    std::vector<const TBitmap*> images;
    for (const TBitmap& image : report.Images) images.push_back(&image);
    ShowReport(report.Lines, GetUserString(866), images);
  }
  if (!report.Error.empty()) ShowErrorDialog(report.Error);
  return report.Error.empty();
}

}  // namespace navo
