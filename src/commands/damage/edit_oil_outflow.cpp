// The oil fuel outflow calculation as a command: it runs on the model as it is under a
// progress window with Cancel, and shows its report, or why it could not run.
#include <memory>

#include "commands/damage/damage_commands.h"
#include "commands/report_display.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_oil_outflow.h"

namespace navo {

namespace {

// Lends the run's window to the model's host and takes it back on every way out.
class TLentOutflowProgress {
 public:
  TLentOutflowProgress(TNavoShipOilOutflowHost& Host, TNavoDamageProgress* Progress) : FHost(Host) {
    FHost.SetProgress(Progress);
  }
  ~TLentOutflowProgress() { FHost.SetProgress(nullptr); }
  TLentOutflowProgress(const TLentOutflowProgress&) = delete;
  TLentOutflowProgress& operator=(const TLentOutflowProgress&) = delete;

 private:
  TNavoShipOilOutflowHost& FHost;
};

}  // namespace

bool TNavoDamageCommands::OilOutflow_Calculate() {
  TNavoProbOilOutflow& oil = Owner()->ProbabilisticOilOutFlow();
  const std::string title = GetUserString(866);
  TNavoOilOutflowReport report;
  {
    std::unique_ptr<TNavoDamageProgress> progress = Dialogs().DamageProgress(title);
    TLentOutflowProgress lent(Owner()->OilOutflowHost(), progress.get());
    report = oil.Calculate();
  }
  if (!report.Lines.empty()) {
    std::vector<const TBitmap*> images;
    for (const TBitmap& image : report.Images) images.push_back(&image);
    ShowReport(Edit(), report.Lines, title, images);
  }
  if (!report.Error.empty()) ShowErrorDialog(report.Error);
  return report.Error.empty();
}

}  // namespace navo
