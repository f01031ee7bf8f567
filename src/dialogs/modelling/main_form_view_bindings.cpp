// The commands of the main window's Tanks, Load cases, View and Help menus: the windows
// of the tanks, the loading, the hydrostatics, resistance and damage analyses, and the
// online update. Each command holds its own undo step, or takes none where it leaves the
// model as it was.
#include "commands/analysis/analysis_commands.h"
#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/files/update_command.h"
#include "commands/loading/container_arrangement_command.h"
#include "commands/loading/loading_commands.h"
#include "commands/tanks/tank_commands.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/update_dialog.h"

namespace navo {

void TMainForm::BindTanksHandlers() {
  auto& h = FHandlers;
  h["EditTanks"] = [this] { Edit().Tanks().Tank_Edit(); };
  h["ViewTankArrangement"] = [this] { Edit().Tanks().Tank_TankArrangement(); };
  h["ViewTanklist"] = [this] { Edit().Tanks().Tank_TankOverview(); };
  h["TankCalibration"] = [this] { Edit().Tanks().Tank_TankSoundingTables(); };
}

void TMainForm::BindLoadCasesHandlers() {
  auto& h = FHandlers;
  h["EditLoadingConditions"] = [this] { Edit().Loading().LoadCases_Edit(); };
  h["WindSilhouettes"] = [this] { Edit().Loading().WindSilhouette_Edit(); };
  h["WindmomentCalculate"] = [this] { Edit().Loading().WindSilhouette_CalculateWindMoments(); };
  h["ContainerArrangement"] = [this] {
    ContainerArrangement_Edit(Edit(), [this](TNavo2DContainerArrangement& Arrangement) {
      TNavoContainerArrangementDialog dialog(this);
      return dialog.Execute(Arrangement);
    });
  };
}

void TMainForm::BindViewHandlers() {
  auto& h = FHandlers;
  h["IntersectionDialog"] = [this] { Edit().Modelling().Intersection_Dialog(); };
  h["DesignHydrostatics"] = [this] { Edit().Analysis().Hydrostatics_DesignHydrostatics(); };
  h["HydrostaticsDialog"] = [this] { Edit().Analysis().Hydrostatics_Upright(); };
  h["InclinedHydrostatics"] = [this] { Edit().Analysis().Hydrostatics_Inclined(); };
  h["DraftReadings"] = [this] { Edit().Analysis().Hydrostatics_DraftReadings(); };
  h["WaveAnimation"] = [this] { Edit().Analysis().Hydrostatics_WaveAnimation(); };
  h["EditCriticalPoints"] = [this] { Edit().Loading().Criticalpoint_Edit(); };
  h["CrossCurves"] = [this] { Edit().Analysis().Hydrostatics_Crosscurves(); };
  h["MaxVCG"] = [this] { Edit().Analysis().Hydrostatics_MaxVCG(); };
  h["GrainParticulars"] = [this] { Edit().Tanks().Tank_GrainStability(); };
  h["DevelopLayers"] = [this] { Edit().Modelling().Layer_Develop(); };
  h["ViewResistance"] = [this] { Edit().Analysis().Resistance_Calculate(); };
  h["DamageStability"] = [this] { Edit().Analysis().Hydrostatics_DamageStability(); };
  h["ProbDamStab"] = [this] { Edit().Analysis().Hydrostatics_ProbabilisticDamageStability(); };
  h["ProbOiloutflow"] = [this] { Edit().Analysis().Hydrostatics_ProbabilisticOilOutFlow(); };
}

void TMainForm::BindHelpHandlers() {
  // Enabled only where an update server is set.
  FHandlers["CheckForUpdates"] = [this] {
    TNavoModellerUpdateWindows windows(*this);
    CheckForUpdates(Edit(), windows, false);
  };
}

}  // namespace navo
