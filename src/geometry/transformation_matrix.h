// 4 × 4 transformation matrices and point rotations.
//
// A matrix M places a point P as P′.X = M[0][0]·X + M[0][1]·Y + M[0][2]·Z + M[0][3], and
// likewise rows 1 and 2; row 3 takes no part. Columns 0 to 2 carry rotation and scale,
// column 3 the translation. Angles are in degrees unless a routine takes a cosine and sine.
#pragma once

#include "geometry/coordinates.h"

namespace navo {

inline constexpr TNavoTransformationMatrix IdentityMatrix = {{
    {1.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
}};

TNavoTransformationMatrix RotationMatrixX(float Angle);
TNavoTransformationMatrix RotationMatrixY(float Angle);
TNavoTransformationMatrix RotationMatrixZ(float Angle);
// A · B, each entry accumulated term by term as a float.
TNavoTransformationMatrix MultiplyMatrices(const TNavoTransformationMatrix& A, const TNavoTransformationMatrix& B);
// The lengths of columns 0, 1 and 2 of the upper 3 × 3 part.
T3DCoordinate ExtractScale(const TNavoTransformationMatrix& M);
// M applied to P as the object placements apply it (rows 0 to 2, column 3 the translation).
T3DCoordinate TransformPoint(const TNavoTransformationMatrix& M, const T3DCoordinate& P);

// Cosine and sine of an angle in degrees, rounded to float as the matrices store them.
void CosSin(float Angle, float& Cos, float& Sin);
// Rotations about a coordinate axis by a precomputed cosine and sine.
T3DCoordinate RotateX(const T3DCoordinate& P, float Cos, float Sin);
T3DCoordinate RotateY(const T3DCoordinate& P, float Cos, float Sin);
T3DCoordinate RotateZ(const T3DCoordinate& P, float Cos, float Sin);
// P turned about the origin by the angles about Z, Y and X, given by cosine and sine.
T3DCoordinate RotateCoordinate(const T3DCoordinate& P, float CosZ, float SinZ, float CosY, float SinY, float CosX,
                               float SinX);
// The same turn about Centre.
T3DCoordinate RotateCoordinateAbout(const T3DCoordinate& P, const T3DCoordinate& Centre, float CosZ, float SinZ,
                                    float CosY, float SinY, float CosX, float SinX);
// P turned by Angle (degrees) about the axis through A1 and A2, right-handed about the
// direction A1 − A2. An axis of zero length leaves P where it is.
T3DCoordinate RotatePointAroundAxis(const T3DCoordinate& P, const T3DCoordinate& A1, const T3DCoordinate& A2,
                                    float Angle);
// P, given in a frame at Base whose Z axis is a cylinder's axis, placed so that this axis
// runs along Direction. A zero Direction returns P unchanged.
T3DCoordinate OrientAlongAxis(const T3DCoordinate& P, const T3DCoordinate& Base, const T3DCoordinate& Direction);

}  // namespace navo
