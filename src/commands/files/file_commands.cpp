// The file room's command object, made for its edit object.
#include "commands/files/file_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeFileCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoFileCommands>(Edit);
}

TNavoFileCommands& TNavoEdit::Files() const { return static_cast<TNavoFileCommands&>(*FFiles); }

bool TNavoEdit::File_Load(const std::string& FileName) { return Files().File_Load(FileName); }
bool TNavoEdit::File_Save(const std::string& FileName) { return Files().File_Save(FileName); }

}  // namespace navo
