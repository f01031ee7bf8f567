// The tanks room's command object, made for its edit object.
#include "commands/tanks/tank_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeTankCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoTankCommands>(Edit);
}

TNavoTankCommands& TNavoEdit::Tanks() const { return static_cast<TNavoTankCommands&>(*FTanks); }

}  // namespace navo
