// The damage room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/damage/damage_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeDamageCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoDamageCommands>(Edit);
}

TNavoDamageCommands& TNavoEdit::Damage() const { return static_cast<TNavoDamageCommands&>(*FDamage); }

bool TNavoEdit::DamageStability_CheckTanks() { return Damage().DamageStability_CheckTanks(); }
void TNavoEdit::DamageStability_Generate() { Damage().DamageStability_Generate(); }
void TNavoEdit::DamageStability_Solve(TNavoHydrostaticsHeel Side) { Damage().DamageStability_Solve(Side); }
TNavoDamageRunStatus TNavoEdit::DamageStability_SolveUnder(TNavoHydrostaticsHeel Side, TNavoDamageProgress* Progress,
                                                           bool ReportCancelled) {
  return Damage().DamageStability_SolveUnder(Side, Progress, ReportCancelled);
}
void TNavoEdit::DamageStability_ReportExtended() { Damage().DamageStability_ReportExtended(); }
void TNavoEdit::DamageStability_TankOverview() { Damage().DamageStability_TankOverview(); }
bool TNavoEdit::OilOutflow_Calculate() { return Damage().OilOutflow_Calculate(); }

}  // namespace navo
