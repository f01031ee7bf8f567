// The tank editor's print, file and report actions: the view printed, tanks written to
// and read from a tank-list file, a box turned into an external geometry, and the tank
// reports. None takes an undo step of its own: the editor's command holds the one step,
// so a Cancel of the editor also takes back an import or a conversion.
#include <QAction>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/tanks/tank_commands.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/view/ship_viewport.h"
#include "tanks/box_compartment.h"
#include "tanks/box_conversion.h"
#include "tanks/tank_error_text.h"

namespace navo {

void TNavoTankEditDialog::ConnectFileAndReportActions() {
  const auto edit = [this] { return &TNavoEdit::OfShip(*FNavoship); };
  // The actions that need tanks check again: a key or a stale menu may still reach them.
  const auto tanks = [this] { return FNavoship->TankList().NumberOfTanks() > 0; };
  connect(Print, &QAction::triggered, this, GuardedHandler([this, edit, tanks] {
            if (tanks() && FViewport != nullptr)
              edit()->Modelling().PrintViewportToReport(FViewport->View().ExtractBitmap(3000, 2000, true, true), "");
            UpdateMenu();
          }));
  connect(ExportTanks, &QAction::triggered, this, GuardedHandler([this, edit, tanks] {
            if (tanks()) edit()->Tanks().Tanks_Export();
            UpdateMenu();
          }));
  connect(ImportTanks, &QAction::triggered, this, GuardedHandler([this, edit] {
            // The import appends, so every object the editor holds stays; the tree shows
            // the new tanks and the former item comes back also when the file is refused.
            TNavoShipBase* former = FActiveItem;
            const auto restore = [this, former] {
              FillTankList();
              SetActiveItem(FindNode(former) != nullptr ? former : nullptr);
            };
            try {
              edit()->Tanks().Tanks_Import();
            } catch (...) {
              restore();
              throw;
            }
            restore();
          }));
  connect(ConvertToExternal, &QAction::triggered, this, GuardedHandler([this, edit] {
            auto* box = dynamic_cast<TNavoTankBoxCompartment*>(FActiveItem);
            if (box != nullptr && box->ExternalTank() == nullptr) box->BuildIfNeeded();
            // A box in error has no shape to keep: it is refused with its reason.
            if (box != nullptr && box->ExternalTank() == nullptr && box->Error()) {
              MessageDialog(GetUserString(1464) + ": " + CompartmentErrorReason(*box), mtError, ButtonSet({mbOK}), 0);
              Refill();
              return;
            }
            if (box != nullptr && ConvertToExternalCompartment(*box, [edit] { return edit()->Tanks().Tank_External_New(); })) {
              FNavoship->SetFileChanged(true);
              UpdateNode(box);
            }
            Refill();
          }));
  connect(TankCompareGeometry, &QAction::triggered, this, GuardedHandler([edit, tanks] {
            if (tanks()) edit()->Tanks().Tank_CompareGeometry();
          }));
  const auto report = [this, tanks](void (TNavoTankCommands::*Command)()) {
    return GuardedHandler([this, tanks, Command] {
      if (tanks()) (TNavoEdit::OfShip(*FNavoship).Tanks().*Command)();
      UpdateMenu();
    });
  };
  connect(TankgeometryReport, &QAction::triggered, this, report(&TNavoTankCommands::Tank_ReportGeometryInput));
  connect(PaintArea, &QAction::triggered, this, report(&TNavoTankCommands::Tank_PaintArea));
  connect(ReportOpenings, &QAction::triggered, this, GuardedHandler([this, edit, tanks] {
            // No open tank, no report: the command shows nothing then.
            if (tanks()) edit()->Tanks().Tank_OverviewOpenings();
            UpdateMenu();
          }));
}

}  // namespace navo
