// Intersections of planes, boxes and segments.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// The determinant of the 3 × 3 matrix given row by row.
double Determinant3(double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3,
                    double c3);

// The common point of three planes (Cramer's rule in double precision); the zero point
// when their normals are (nearly) linearly dependent.
T3DCoordinate IntersectThreePlanes(const T3DPlane& Plane1, const T3DPlane& Plane2, const T3DPlane& Plane3);

// The point of Points[0 .. N − 1] with the smallest signed distance to Plane and its
// index; the first wins on equal distances. Index −1 and the zero point when there are
// no points. N is limited to the array's length.
void LowestPointIndex(const T3DPlane& Plane, const TNavoCoordinateArray& Points, int32_t N, T3DCoordinate& Point,
                      int32_t& Index);
void LowestPoint(const T3DPlane& Plane, const TNavoCoordinateArray& Points, int32_t N, T3DCoordinate& Point);

// True when the plane cuts or touches (within 1e-5) the box spanned by Min and Max.
bool PlaneIntersectsBox(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane);

// The position of the box relative to the plane (corners within 1e-5 count as on it);
// true when it is scOnPlane or scSpanning. A box touching the plane from one side spans it.
bool ClassifyBox(const T3DCoordinate& Min, const T3DCoordinate& Max, const T3DPlane& Plane,
                 TNavoSurfaceClassification& Classification);

// True when the segments P1–P2 and P3–P4 cross strictly inside both; segments that only
// touch at an end point do not. Intersection is the crossing of the two lines whenever
// they are not parallel, (0, 0) otherwise.
bool SegmentsIntersect2D(const T2DCoordinate& P1, const T2DCoordinate& P2, const T2DCoordinate& P3,
                         const T2DCoordinate& P4, T2DCoordinate& Intersection);
bool SegmentsIntersectXY(float X1, float Y1, float X2, float Y2, float X3, float Y3, float X4, float Y4,
                         T2DCoordinate& Intersection);
// The same test on screen points, in integer arithmetic.
bool SegmentsIntersectScreen(const TPoint& S1, const TPoint& S2, const TPoint& S3, const TPoint& S4);

// The closest approach of the lines P1–P2 and P3–P4: true, with Intersection on P1–P2,
// when it lies within both segments; false, Intersection unchanged, otherwise or when a
// segment has no length or they are parallel.
bool SegmentIntersection3D(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3,
                           const T3DCoordinate& P4, T3DCoordinate& Intersection);

}  // namespace navo
