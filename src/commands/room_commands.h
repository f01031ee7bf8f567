// What every room's command object is given: the edit object it serves. Through it a
// room reaches the model, the dialogs, the undo road and the other rooms' commands, so
// that no room needs another room's header.
#pragma once

#include <memory>

#include "commands/edit.h"

namespace navo {

class TNavoRoomCommands {
 public:
  explicit TNavoRoomCommands(TNavoEdit& Edit) : FEdit(Edit) {}
  virtual ~TNavoRoomCommands() = default;
  TNavoRoomCommands(const TNavoRoomCommands&) = delete;
  TNavoRoomCommands& operator=(const TNavoRoomCommands&) = delete;

  TNavoEdit& Edit() const { return FEdit; }
  TNavoShip* Owner() const { return FEdit.Owner(); }
  TNavoEditDialogs& Dialogs() const { return FEdit.Dialogs(); }

 private:
  TNavoEdit& FEdit;
};

// Each room makes its own object, so that the edit object needs none of the rooms' headers.
std::unique_ptr<TNavoRoomCommands> MakeFileCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeModellingCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeTankCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeLoadingCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeAnalysisCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeDamageCommands(TNavoEdit& Edit);
std::unique_ptr<TNavoRoomCommands> MakeExchangeCommands(TNavoEdit& Edit);

}  // namespace navo
