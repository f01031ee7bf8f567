// The exchange room's command object, made for its edit object.
#include "commands/exchange/exchange_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeExchangeCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoExchangeCommands>(Edit);
}

TNavoExchangeCommands& TNavoEdit::Exchange() const { return static_cast<TNavoExchangeCommands&>(*FExchange); }

}  // namespace navo
