// The developed-plates window's work that needs no window: the step of its dimension
// grid, the first layout of the plates, and the DXF and text exports of the visible
// plates.
#pragma once

#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoDevelopedPatch;
class TNavoEditDialogs;
class TNavoShip;

// A round grid step for a drawing of size Value: a power of ten, halved or doubled until
// Value holds 5 to 20 steps, and never below Value / 1000. Sizes below 1e-6 count as 1e-6.
float ChooseGridSpacing(float Value);

// Lays the plates out in the plane: each starts at x = 0, the first just below the
// x axis, the others alternately above and below those placed, a gap of 2.5 % of each
// plate's own diagonal apart. The rotation and mirroring are kept.
void LayoutDevelopedPlates(const std::vector<TNavoDevelopedPatch*>& Plates);

// The box of the visible plates (of all when VisibleOnly is false); false when there is
// none.
bool DevelopedPlatesExtents(const std::vector<TNavoDevelopedPatch*>& Plates, bool VisibleOnly, T3DCoordinate& Min,
                            T3DCoordinate& Max);

// The DXF file of the visible plates in list order: the ENTITIES section alone.
std::string DevelopedPlatesDXF(const std::vector<TNavoDevelopedPatch*>& Plates);
// The boundary coordinates of the visible plates, each measured from its lower left.
std::string DevelopedPlatesText(const std::vector<TNavoDevelopedPatch*>& Plates);

enum class TDevelopedPlatesExport { DXF, Text };

// Asks for the file of an export of the visible plates in the export folder (the
// model's name + "_developments" + the extension proposed), applies the extension,
// asks before an existing file is replaced (unless the save dialog already did, for the
// name as typed) and writes the file atomically; the chosen folder becomes the export
// folder. False when cancelled or not written (with a message naming the file).
bool ExportDevelopedPlates(TNavoShip& Ship, TNavoEditDialogs& Dialogs,
                           const std::vector<TNavoDevelopedPatch*>& Plates, TDevelopedPlatesExport Kind);

}  // namespace navo
