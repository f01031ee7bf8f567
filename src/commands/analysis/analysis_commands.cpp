// The analysis room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/analysis/analysis_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeAnalysisCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoAnalysisCommands>(Edit);
}

TNavoAnalysisCommands& TNavoEdit::Analysis() const { return static_cast<TNavoAnalysisCommands&>(*FAnalysis); }

bool TNavoEdit::Hydrostatics_DesignHydrostatics() { return Analysis().Hydrostatics_DesignHydrostatics(); }
bool TNavoEdit::Hydrostatics_Crosscurves() { return Analysis().Hydrostatics_Crosscurves(); }
bool TNavoEdit::Hydrostatics_MaxVCG() { return Analysis().Hydrostatics_MaxVCG(); }
bool TNavoEdit::Hydrostatics_Upright() { return Analysis().Hydrostatics_Upright(); }
bool TNavoEdit::Hydrostatics_DraftReadings() { return Analysis().Hydrostatics_DraftReadings(); }
bool TNavoEdit::Hydrostatics_DeadweightCheck(TNavoLoadCase*& LoadCase) {
  return Analysis().Hydrostatics_DeadweightCheck(LoadCase);
}
void TNavoEdit::Hydrostatics_DamageStability() { Analysis().Hydrostatics_DamageStability(); }
bool TNavoEdit::Hydrostatics_ProbabilisticDamageStability() {
  return Analysis().Hydrostatics_ProbabilisticDamageStability();
}
bool TNavoEdit::Hydrostatics_ProbabilisticOilOutFlow() { return Analysis().Hydrostatics_ProbabilisticOilOutFlow(); }
bool TNavoEdit::Hydrostatics_Inclined() { return Analysis().Hydrostatics_Inclined(); }
bool TNavoEdit::Hydrostatics_MaxGrainHeelingMoment() { return Analysis().Hydrostatics_MaxGrainHeelingMoment(); }
bool TNavoEdit::Hydrostatics_WaveAnimation() { return Analysis().Hydrostatics_WaveAnimation(); }
bool TNavoEdit::Resistance_Calculate() { return Analysis().Resistance_Calculate(); }

}  // namespace navo
