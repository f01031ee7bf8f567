// The analysis room's command object, made for its edit object.
#include "commands/analysis/analysis_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeAnalysisCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoAnalysisCommands>(Edit);
}

TNavoAnalysisCommands& TNavoEdit::Analysis() const { return static_cast<TNavoAnalysisCommands&>(*FAnalysis); }

}  // namespace navo
