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
#include "hull_sections_judge.h"
#include "model/parent_hull.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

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
          SCOPED_TRACE("draught " + std::to_string(draught) + " " + tanktest::kPrecisionNames[precision] + " x " +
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
            SCOPED_TRACE("draught " + std::to_string(draught) + " " + tanktest::kPrecisionNames[precision] + " x " +
                         std::to_string(x0) + " y ±" + std::to_string(b) + " z 1–" + std::to_string(top));
            ExpectHoldInside(hull, precision, x0, b, 1, top);
          }
    }
}

}  // namespace
}  // namespace navo
