// The main window's actions that open the tank windows, the critical points, the
// limiting VCG and the library of criteria sets. Each command holds its own undo step,
// or takes none where it leaves the model as it was.
#include "commands/edit.h"
#include "dialogs/modelling/main_form.h"

namespace navo {

void TMainForm::BindModelWindowHandlers() {
  auto& h = FHandlers;
  h["EditTanks"] = [this] { Edit().Tank_Edit(); };
  h["ViewTankArrangement"] = [this] { Edit().Tank_TankArrangement(); };
  h["TankCalibration"] = [this] { Edit().Tank_TankSoundingTables(); };
  h["EditCriticalPoints"] = [this] { Edit().Criticalpoint_Edit(); };
  h["ExtractCriticalPoints"] = [this] { Edit().Criticalpoint_Extract(); };
  h["MaxVCG"] = [this] { Edit().Hydrostatics_MaxVCG(); };
  h["EditCriteria"] = [this] { Edit().LoadCases_EditCriteria(); };
}

}  // namespace navo
