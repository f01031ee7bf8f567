// The exchange room's command object, made for its edit object, and the edit object's names for
// its commands.
#include "commands/exchange/exchange_commands.h"

#include <memory>

namespace navo {

std::unique_ptr<TNavoRoomCommands> MakeExchangeCommands(TNavoEdit& Edit) {
  return std::make_unique<TNavoExchangeCommands>(Edit);
}

TNavoExchangeCommands& TNavoEdit::Exchange() const { return static_cast<TNavoExchangeCommands&>(*FExchange); }

bool TNavoEdit::File_ImportChines() { return Exchange().File_ImportChines(); }
bool TNavoEdit::File_ExportIGES(TNavoProgressReport* Progress) { return Exchange().File_ExportIGES(Progress); }
bool TNavoEdit::File_ExportIGES_Lines() { return Exchange().File_ExportIGES_Lines(); }
bool TNavoEdit::File_ImportIGES(TNavoProgressReport* Progress) { return Exchange().File_ImportIGES(Progress); }
bool TNavoEdit::File_ExportSTL() { return Exchange().File_ExportSTL(); }
bool TNavoEdit::File_ExportObj() { return Exchange().File_ExportObj(); }
bool TNavoEdit::File_ImportSTL() { return Exchange().File_ImportSTL(); }
bool TNavoEdit::File_ImportVRML() { return Exchange().File_ImportVRML(); }
bool TNavoEdit::File_ExportMichlet() { return Exchange().File_ExportMichlet(); }
bool TNavoEdit::File_ImportMichletWaves() { return Exchange().File_ImportMichletWaves(); }
bool TNavoEdit::File_ExportOffsets() { return Exchange().File_ExportOffsets(); }
bool TNavoEdit::File_ImportOffsets() { return Exchange().File_ImportOffsets(); }
bool TNavoEdit::File_ExportDXF_2DPolylines() { return Exchange().File_ExportDXF_2DPolylines(); }
bool TNavoEdit::File_ExportDXF_3DPolylines() { return Exchange().File_ExportDXF_3DPolylines(); }
bool TNavoEdit::File_ExportDXF_Faces() { return Exchange().File_ExportDXF_Faces(); }
bool TNavoEdit::File_ExportDXF_Mastership() { return Exchange().File_ExportDXF_Mastership(); }
bool TNavoEdit::File_ImportDXF() { return Exchange().File_ImportDXF(); }
bool TNavoEdit::File_ExportNEF() { return Exchange().File_ExportNEF(); }
bool TNavoEdit::File_ImportNEF() { return Exchange().File_ImportNEF(); }
bool TNavoEdit::File_ExportSEF() { return Exchange().File_ExportSEF(); }
bool TNavoEdit::File_ImportMesh() { return Exchange().File_ImportMesh(); }
bool TNavoEdit::File_ExportPart() { return Exchange().File_ExportPart(); }
bool TNavoEdit::File_ImportPart() { return Exchange().File_ImportPart(); }
bool TNavoEdit::File_ExportBackgroundImages() { return Exchange().File_ExportBackgroundImages(); }
bool TNavoEdit::File_ImportBackgroundImages() { return Exchange().File_ImportBackgroundImages(); }
bool TNavoEdit::File_Export_Markers() { return Exchange().File_Export_Markers(); }
bool TNavoEdit::File_ExportTank() { return Exchange().File_ExportTank(); }
bool TNavoEdit::WindSilhouette_Export() { return Exchange().WindSilhouette_Export(); }
bool TNavoEdit::WindSilhouette_Import() { return Exchange().WindSilhouette_Import(); }
bool TNavoEdit::File_ExportGHS() { return Exchange().File_ExportGHS(); }

}  // namespace navo
