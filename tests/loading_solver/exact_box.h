// The box barge's cross-section integrated exactly, independent of the product: the
// rectangle -B/2..B/2 × 0..D cut by a waterline tilted by the heel, the cut found by
// bisection on its area, its centroid by the shoelace formula; and a box cut by a plane
// tilted both ways, integrated by columns.
#pragma once

#include <array>
#include <vector>

namespace navo::test {

using TPoint2 = std::array<double, 2>;  // (y, z)

// Area and centroid of a polygon.
double PolygonArea(const std::vector<TPoint2>& Polygon, TPoint2& Centroid);
// The part of Polygon where N · p <= K.
std::vector<TPoint2> ClipBelow(const std::vector<TPoint2>& Polygon, const TPoint2& N, double K);
// The part of a rectangle below a line of normal N holding Area, with its centroid.
std::vector<TPoint2> CutHolding(const std::vector<TPoint2>& Rectangle, const TPoint2& N, double Area);

// Righting lever of the box B × D (prismatic, so per unit length) holding Area below the
// waterline at Heel degrees to port, centre of gravity at (TCG, KG).
double ExactBoxGZ(double B, double D, double Area, double Heel, double TCG, double KG);
// The heel (degrees, 0..Max) where ExactBoxGZ falls to 0 for the first time from a
// negative upright lever; the bisection of a sign change.
double ExactBoxEquilibrium(double B, double D, double Area, double TCG, double KG, double From, double To);

using TPoint3 = std::array<double, 3>;  // (x, y, z)

// The part of the box Min..Max below the plane N · p = K (N pointing up, N z > 0), summed
// over Cells strips across the box: along each strip exactly, across them by the midpoint
// rule, which is exact except where the plane meets the box's bottom or top. Returns the
// volume; Centroid receives its centre.
double BoxBelowPlane(const TPoint3& Min, const TPoint3& Max, const TPoint3& N, double K, TPoint3& Centroid,
                     int Cells = 200);
// The K at which the part below holds Volume, by bisection.
double PlaneHolding(const TPoint3& Min, const TPoint3& Max, const TPoint3& N, double Volume, int Cells = 200);

// The wall-sided lever sin φ (GM + ½ BM tan² φ), φ in degrees, and the root of
// tan θ (GM + ½ BM tan² θ) = Lever as tan θ.
double WallSided(double Phi, double GM, double BM);
double WallSidedTan(double GM, double BM, double Lever);

}  // namespace navo::test
