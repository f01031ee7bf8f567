// The loading room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/loading/loading_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeLoadingCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoLoadingCommands>(Edit);
}

TNavoLoadingCommands& TNavoEdit::Loading() const { return static_cast<TNavoLoadingCommands&>(*FLoading); }

TNavoLoadingCommands::TNavoLoadingCommands(TNavoEdit& Edit)
    : TNavoRoomCommands(Edit), FLoadicator(std::make_unique<TNavoLoadicatorEdit>(Edit.Owner())) {}

TNavoLoadicatorEdit& TNavoEdit::Loadicator() const { return Loading().Loadicator(); }

bool TNavoEdit::ExportLoadCases(bool IncludeLockedCases) { return Loading().ExportLoadCases(IncludeLockedCases); }
bool TNavoEdit::ImportLoadCases() { return Loading().ImportLoadCases(); }
bool TNavoEdit::ExportWeightItems() { return Loading().ExportWeightItems(); }
bool TNavoEdit::ImportWeightItems() { return Loading().ImportWeightItems(); }
bool TNavoEdit::CargoModel_Import(TNavoGeneralCargoModel& Model, TNavoGeneralCargoModel*& ExistingModel,
                                  TNavoProgressReport* ProgressBar) {
  return Loading().CargoModel_Import(Model, ExistingModel, ProgressBar);
}
bool TNavoEdit::MoveableObjects_Edit(TNavoMoveableObjectList& List) { return Loading().MoveableObjects_Edit(List); }
void TNavoEdit::Hydrostatics_DraftReadingsReport(const TNavoHydrostaticCalc& Hydrostatics,
                                                 const TNavoDraftMarkInputData& Inputdata) {
  Loading().Hydrostatics_DraftReadingsReport(Hydrostatics, Inputdata);
}
void TNavoEdit::WeightGroup_ReportWeights() { Loading().WeightGroup_ReportWeights(); }
void TNavoEdit::WindSilhouette_Phi_A_Table() { Loading().WindSilhouette_Phi_A_Table(); }
bool TNavoEdit::LoadCases_Edit() { return Loading().LoadCases_Edit(); }
TNavoLoadCase* TNavoEdit::LoadCase_New() { return Loading().LoadCase_New(); }
bool TNavoEdit::LoadCase_Delete(TNavoLoadCase* Loadcase) { return Loading().LoadCase_Delete(Loadcase); }
TNavoWeightGroup* TNavoEdit::LoadCase_NewWeightGroup() { return Loading().LoadCase_NewWeightGroup(); }
TNavoLoadCrane* TNavoEdit::LoadCases_NewCrane() { return Loading().LoadCases_NewCrane(); }
void TNavoEdit::LoadCases_Order() { Loading().LoadCases_Order(); }
bool TNavoEdit::LoadCases_EditCriteria() { return Loading().LoadCases_EditCriteria(); }
bool TNavoEdit::LoadCases_Summary(TNavoSummaryHost& Host) { return Loading().LoadCases_Summary(Host); }
bool TNavoEdit::Loadcases_CheckHiddenGroups(std::vector<TNavoLoadCaseItem*>& LoadcaseItems) const {
  return Loading().Loadcases_CheckHiddenGroups(LoadcaseItems);
}
bool TNavoEdit::WeightGroups_Edit() { return Loading().WeightGroups_Edit(); }
bool TNavoEdit::WindSilhouette_Edit() { return Loading().WindSilhouette_Edit(); }
bool TNavoEdit::WindSilhouette_CalculateWindMoments() { return Loading().WindSilhouette_CalculateWindMoments(); }
bool TNavoEdit::ProjectSettings_EditEnvelopes() { return Loading().ProjectSettings_EditEnvelopes(); }
TNavoCriticalPoint* TNavoEdit::Criticalpoint_New() { return Loading().Criticalpoint_New(); }
bool TNavoEdit::Criticalpoint_Edit() { return Loading().Criticalpoint_Edit(); }
int32_t TNavoEdit::Criticalpoint_Extract() { return Loading().Criticalpoint_Extract(); }
void TNavoEdit::Criticalpoint_Report(std::vector<std::string>& Destination,
                                     const std::vector<TNavoCriticalPoint*>* Points) {
  Loading().Criticalpoint_Report(Destination, Points);
}
void TNavoEdit::Criticalpoint_ShowReport() { Loading().Criticalpoint_ShowReport(); }

}  // namespace navo
