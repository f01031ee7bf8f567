// The built-in shapes of general cargo at unit size, as polygon meshes: each builder adds
// its own points (coincident points of a ring's seam stay separate) and faces around a
// centre C.
#pragma once

#include "platform/value_types.h"

namespace navo {

class TNavoPolyMesh;

// The box between Min and Max: corners min X min Y, max X min Y, max X max Y, min X max Y
// at the bottom, then the same at the top; six four-point faces.
void AddUnitBox(TNavoPolyMesh& Mesh, const T3DCoordinate& Min, const T3DCoordinate& Max);
// Axis along X: two rings of 31 points every 12° from +Y towards +Z, 31 side faces and,
// with Caps, one 31-point face at each end.
void AddUnitCylinder(TNavoPolyMesh& Mesh, const T3DCoordinate& C, bool Caps, float Radius, float Length);
// 100 rings from the top pole to the bottom pole, 100 points each; triangles at the poles.
void AddUnitSphere(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Radius);
// 14 rings of 30 points from the equator (also the base face) up to the top point.
void AddUnitHemisphere(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Radius);
// A base of 30 points at C.Z − H/3 (a face), the apex at C.Z + 2H/3, 30 side triangles.
void AddUnitCone(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Height, float Radius);
// Four base corners at 45°, 135°, 225° and 315°, the apex, four side triangles and no
// base face.
void AddUnitPyramid(TNavoPolyMesh& Mesh, const T3DCoordinate& C, float Height, float CornerRadius);

}  // namespace navo
