// A room that defines the root's AskToSave: the check names it. Its maker, a member that
// shares a root function's name, a declaration and a call are no such definitions.
#include "commands/room_commands.h"
#include "commands/steps.h"

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeFileCommands(TNavoEdit& Edit) { return nullptr; }

int RootCount();

int TNavoFileCommands::RootCount() { return Twice(RootCount()); }

bool AskToSave(TNavoEdit& Edit)  // asks { and saves
{
  return RootCount() > 0;
}

}  // namespace navo
