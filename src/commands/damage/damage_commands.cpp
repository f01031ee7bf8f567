// The damage room's command object, made for its edit object.
#include "commands/damage/damage_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeDamageCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoDamageCommands>(Edit);
}

TNavoDamageCommands& TNavoEdit::Damage() const { return static_cast<TNavoDamageCommands&>(*FDamage); }

}  // namespace navo
