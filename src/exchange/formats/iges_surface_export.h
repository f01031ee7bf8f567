// The hull surface as cubic B-spline surfaces in an IGES list. After one Catmull-Clark
// step the subdivided points of a rectangular patch of control faces are the control net
// of a uniform bicubic B-spline; the net is extended by one row beyond each border (the
// neighbouring points where the surface goes on smoothly, mirrored ghosts at creases and
// open borders) and clamped to the patch by knot insertion, its corners put on the limit
// surface.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/formats/iges_list.h"
#include "geometry/notices.h"
#include "geometry/subdivision/subdivision_patches.h"

namespace navo {

class TNavoNURBSurface;
class TNavoProgressReport;
class TNavoSubdivisionLayer;
class TNavoSubdivisionSurface;

// The clamped cubic surface of a grid of subdivided points (Rows × Cols, both at least
// 2) of Surface, which must be built at one Catmull-Clark step without projection.
void GridToNURBSurface(const TNavoSubdivisionSurface& Surface, const TNavoSubdivisionGrid& Grid, int32_t Rows,
                       int32_t Cols, TNavoNURBSurface& Result);
// The copy on the other side of the centre plane: Y negated and the columns reversed,
// so its normal is the reflected original's.
void MirrorNURBSurface(const TNavoNURBSurface& Source, TNavoNURBSurface& Result);

// Writes the visible layers with faces of Surface (their colour definitions first, in
// layer order) and their patches, with mirrored copies when BothSides. The surface is
// set to one Catmull-Clark step without projection for the work and its level, mode and
// projection are put back exactly afterwards, also on failure. Returns the number of
// surfaces written; -1, with nothing written, when a control point is not finite (the
// layer is named in Notices).
int32_t WriteIGESSurfaces(TNavoSubdivisionSurface& Surface, bool BothSides, TNavoIGESList& List,
                          TNavoNotices& Notices, TNavoProgressReport* Progress = nullptr);

}  // namespace navo
