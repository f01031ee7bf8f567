#include "commands/edit.h"

#include "ship/ship.h"

namespace navo {

namespace {

// Cancels every dialog: the commands of a program without windows.
TNavoEditDialogs& NoDialogs() {
  static TNavoEditDialogs none;
  return none;
}

}  // namespace

TNavoEdit::TNavoEdit(TNavoShip* Owner) : TNavoShipEdit(Owner) {}

TNavoEdit::~TNavoEdit() = default;

TNavoEdit& TNavoEdit::Install(TNavoShip& Ship) {
  if (auto* edit = dynamic_cast<TNavoEdit*>(&Ship.Edit())) return *edit;
  return static_cast<TNavoEdit&>(Ship.SetEdit(std::make_unique<TNavoEdit>(&Ship)));
}

TNavoEditDialogs& TNavoEdit::Dialogs() const { return FDialogs != nullptr ? *FDialogs : NoDialogs(); }

}  // namespace navo
