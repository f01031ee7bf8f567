// The loading room's command object, made for its edit object, and the loading-computer
// object it holds for the edit object.
#include "commands/loading/loading_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeLoadingCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoLoadingCommands>(Edit);
}

TNavoLoadingCommands& TNavoEdit::Loading() const { return static_cast<TNavoLoadingCommands&>(*FLoading); }

TNavoLoadicatorEdit& TNavoEdit::Loadicator() const { return *Loading().FLoadicator; }

TNavoLoadingCommands::TNavoLoadingCommands(TNavoEdit& Edit)
    : TNavoRoomCommands(Edit), FLoadicator(std::make_unique<TNavoLoadicatorEdit>(Edit.Owner())) {}

}  // namespace navo
