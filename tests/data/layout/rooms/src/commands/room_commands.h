// The rooms' makers: each room defines its own.
#pragma once

#include <memory>

namespace navo {

class TNavoEdit;
class TNavoRoomCommands;

std::unique_ptr<TNavoRoomCommands> MakeFileCommands(TNavoEdit& Edit);

}  // namespace navo
