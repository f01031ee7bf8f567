// The edit room's command object, made for its edit object.
#include "commands/edit/modelling_commands.h"

#include <memory>
#include <utility>

#include "model/intersection.h"

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeModellingCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoModellingCommands>(Edit);
}

TNavoModellingCommands& TNavoEdit::Modelling() const { return static_cast<TNavoModellingCommands&>(*FModelling); }

void TNavoEdit::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  Modelling().Model_Scale(ScaleVector, OverrideLock, AdjustMarkers);
}

}  // namespace navo
