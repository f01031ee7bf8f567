// Holds along the hull a new model starts from, at every precision of the surface and at
// several draughts: each box is cut from the hull and has the volume of the box inside
// the hull's sections, integrated here from the hull's own faces. Narrow boxes whose
// breadth planes meet the hull's open transom and deck, boxes whose edges run nearly
// along the bilge, and boxes reaching above the open deck, once built no closed mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/parent_hull.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// A piece of the port half of a hull section: from (Y1, Z1) to (Y2, Z2).
struct TSectionPiece {
  double Y1, Z1, Y2, Z2;
};

// The pieces where the plane X cuts the hull's faces (port side): for each face, the
// line between the two places where its boundary crosses the plane.
std::vector<TSectionPiece> PortSection(const TNavoHydrostaticHull& Hull, double X) {
  std::vector<TSectionPiece> pieces;
  for (const TNavoHydrostaticLayer& layer : Hull.Layers)
    for (const TNavoHydrostaticFace& face : layer.Faces) {
      if (face.Max.X < X || face.Min.X > X) continue;
      for (const auto& ring : face.Children) {
        std::vector<std::pair<double, double>> crossings;
        for (size_t k = 0; k < ring.size(); ++k) {
          const TVector3d& a = ring[k];
          const TVector3d& b = ring[(k + 1) % ring.size()];
          if ((a.X < X) == (b.X < X)) continue;
          const double t = (X - a.X) / (b.X - a.X);
          crossings.push_back({a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z)});
        }
        if (crossings.size() == 2)
          pieces.push_back({crossings[0].first, crossings[0].second, crossings[1].first, crossings[1].second});
      }
    }
  return pieces;
}

// ∫ min(B, y(z)) dz over Z0..Z1 for y running linearly along the piece (the port half of
// the section rises from the keel, so every height is met by one piece).
double AreaWithin(const TSectionPiece& P, double B, double Z0, double Z1) {
  double za = P.Z1, ya = P.Y1, zb = P.Z2, yb = P.Y2;
  if (za > zb) {
    std::swap(za, zb);
    std::swap(ya, yb);
  }
  const double lo = std::max(za, Z0), hi = std::min(zb, Z1);
  if (hi <= lo) return 0;
  const auto y = [&](double Z) { return ya + (yb - ya) * (Z - za) / (zb - za); };
  const auto piece = [&](double A, double C) {  // y on A..C lies wholly on one side of B
    return std::min(B, 0.5 * (y(A) + y(C))) * (C - A);
  };
  const double ylo = y(lo), yhi = y(hi);
  if ((ylo - B) * (yhi - B) >= 0) return piece(lo, hi);
  const double zc = lo + (B - ylo) / (yhi - ylo) * (hi - lo);
  return piece(lo, zc) + piece(zc, hi);
}

// The volume of the box X0..X1 × −B..B × Z0..Z1 inside the hull, by the midpoint rule
// along the length over the exact areas of its sections.
double BoxInsideHull(const TNavoHydrostaticHull& Hull, double X0, double X1, double B, double Z0, double Z1) {
  const int steps = 200;
  const double dx = (X1 - X0) / steps;
  double volume = 0;
  for (int s = 0; s < steps; ++s) {
    double area = 0;
    for (const TSectionPiece& p : PortSection(Hull, X0 + (s + 0.5) * dx)) area += AreaWithin(p, B, Z0, Z1);
    volume += 2 * area * dx;
  }
  return volume;
}

const char* const kPrecisions[] = {"low", "medium", "high", "very high"};
// The hull's faces are warped: the mesh takes each as flat pieces, the sections as a
// line across it at every station. The two differ by the warp, which falls fourfold with
// every step of precision (most at the bow, where the faces turn most) and grows with the
// draught, which stretches the faces upward.
const double kWarp[] = {5e-3, 2e-3, 6e-4, 2e-4};
const double kStarts[] = {6, 16, 26, 36, 46};
const double kBreadths[] = {2, 3, 4.5};

// The hull File > New makes, at a draught and a precision (0 low .. 3 very high).
struct TNewHull {
  TNavoSubdivisionSurface Surface;
  TNavoHydrostaticHull Hull;
  TRecordingHost Host{&Hull};

  TNewHull(double Draught, int Precision) {
    AddParentHull(Surface, 60, 12, static_cast<float>(Draught), 6, 5);
    Surface.SetDesiredSubdivisionLevel(Precision + 1);  // as the ship sets its precision
    Hull = HydrostaticHullFromSurface(Surface);
  }
};

// Builds the centre hold X0..X0 + 10, ±B, Z0..Z1 in the hull and compares its volume
// with the box inside the hull's sections.
void ExpectHoldInside(TNewHull& New, int Precision, double X0, double B, double Z0, double Z1) {
  TNavoTank tank(nullptr, &New.Host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, std::to_string(X0).c_str(), std::to_string(X0 + 10).c_str(), "0", std::to_string(B).c_str(),
         std::to_string(Z0).c_str(), std::to_string(Z1).c_str());
  box->SetCompartmentSide(csCenter);
  const double judged = BoxInsideHull(New.Hull, X0, X0 + 10, B, Z0, Z1);
  EXPECT_FALSE(tank.GetError());
  EXPECT_NEAR(tank.GetMaxVolume(), judged, kWarp[Precision] * judged);
}

// The holds z 1–6 along the hull, at every precision at the draught File > New gives,
// and at the coarser two (where the faces are most warped) at deeper draughts. At
// draught 2.5 and low precision the hold x 26–36, ±3 meets the bilge at a grazing angle:
// its sections met the box's edge 0.2 m from where the cut shell does.
TEST(NewHullBoxes, CentreHoldsAlongTheHullHaveTheVolumeInsideItsSections) {
  for (double draught : {2.0, 2.5, 3.0, 3.2})
    for (int precision = 0; precision < (draught == 2.0 ? 4 : 2); ++precision) {
      TNewHull hull(draught, precision);
      for (double x0 : kStarts)
        for (double b : kBreadths) {
          SCOPED_TRACE("draught " + std::to_string(draught) + " " + kPrecisions[precision] + " x " +
                       std::to_string(x0) + " y ±" + std::to_string(b));
          ExpectHoldInside(hull, precision, x0, b, 1, 6);
        }
    }
}

// Holds reaching above the hull's open deck, wholly (z up to 4.2 draughts) or where the
// sheer rises through their top towards the bow (3.6 draughts): the part of the box
// within the hull, closed at the deck edge's height straight across, as the judge's
// sections are. They once built no closed mesh.
TEST(NewHullBoxes, HoldsReachingAboveTheOpenDeckAreClosedByIt) {
  for (double draught : {2.0, 3.2})
    for (int precision = 0; precision < 2; ++precision) {
      TNewHull hull(draught, precision);
      for (double top : {3.6 * draught, 4.2 * draught})
        for (double x0 : kStarts)
          for (double b : kBreadths) {
            SCOPED_TRACE("draught " + std::to_string(draught) + " " + kPrecisions[precision] + " x " +
                         std::to_string(x0) + " y ±" + std::to_string(b) + " z 1–" + std::to_string(top));
            ExpectHoldInside(hull, precision, x0, b, 1, top);
          }
    }
}

}  // namespace
}  // namespace navo
