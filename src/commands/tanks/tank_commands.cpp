// The tanks room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/tanks/tank_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeTankCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoTankCommands>(Edit);
}

TNavoTankCommands& TNavoEdit::Tanks() const { return static_cast<TNavoTankCommands&>(*FTanks); }

bool TNavoEdit::Tanks_Export() { return Tanks().Tanks_Export(); }
bool TNavoEdit::Tanks_Import() { return Tanks().Tanks_Import(); }
bool TNavoEdit::Tanks_ImportText() { return Tanks().Tanks_ImportText(); }
bool TNavoEdit::ExternalTank_Import(TNavoTankExternal& Tank) { return Tanks().ExternalTank_Import(Tank); }
TNavoTank* TNavoEdit::Tank_New() { return Tanks().Tank_New(); }
TNavoTank* TNavoEdit::Tank_Copy(TNavoTank& Input) { return Tanks().Tank_Copy(Input); }
TNavoTankCompartment* TNavoEdit::Tank_CopyCompartment(TNavoTankCompartment& Input) {
  return Tanks().Tank_CopyCompartment(Input);
}
TNavoTankCompartment* TNavoEdit::Tank_NewCompartment(TNavoTank& Tank, TNavoCompartmentType CompType) {
  return Tanks().Tank_NewCompartment(Tank, CompType);
}
bool TNavoEdit::Tank_DeleteItem(TNavoTankBase* Item) { return Tanks().Tank_DeleteItem(Item); }
bool TNavoEdit::Tank_Edit() { return Tanks().Tank_Edit(); }
TNavoTankExternal* TNavoEdit::Tank_External_New() { return Tanks().Tank_External_New(); }
bool TNavoEdit::Tank_External_Edit() { return Tanks().Tank_External_Edit(); }
bool TNavoEdit::Tank_TankArrangement() { return Tanks().Tank_TankArrangement(); }
bool TNavoEdit::Tank_TankSoundingTables() { return Tanks().Tank_TankSoundingTables(); }
void TNavoEdit::Tank_TankOverview() { Tanks().Tank_TankOverview(); }
void TNavoEdit::Tank_PaintArea() { Tanks().Tank_PaintArea(); }
void TNavoEdit::Tank_ReportGeometryInput() { Tanks().Tank_ReportGeometryInput(); }
void TNavoEdit::Tank_GrainStability() { Tanks().Tank_GrainStability(); }
bool TNavoEdit::Tank_OverviewOpenings() { return Tanks().Tank_OverviewOpenings(); }
void TNavoEdit::Tank_CompareGeometry() { Tanks().Tank_CompareGeometry(); }

}  // namespace navo
