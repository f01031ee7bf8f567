// Boxes across the lower edge of a flat transom that lies at the waterline: behind and
// ahead of the transom, below and above its edge, with a bound in the edge's plane or
// not, on the open transom and on one plated in x 0. At every precision each is built
// with the volume of the box inside the hull's own triangles as CGAL clips them, whole
// and below the waterline, at the two coarser precisions, where the faces are fewest and
// most warped.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "closed_hull_judge.h"
#include "hull_nets.h"
#include "hull_sections_judge.h"
#include "judged_poly_mesh.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// The height of the transom's edge: the hull's draught.
constexpr double kEdge = 2.5;

// A centre box from X0 to X1, from the centre line to the shell, from Z0 (the shell
// below it when ShellBottom) to Z1; every bound has at most three decimals, as typed.
struct TEdgeBox {
  double X0, X1, Z0, Z1;
  bool ShellBottom;
};

const TEdgeBox kBoxes[] = {
    {-1, 4, 0, 3.25, true},     // from the shell to above the edge, behind to ahead of it
    {-1, 4, 2, 3, false},       // a band around the edge
    {-1, 2, 2.5, 3, false},     // its bottom in the edge's plane
    {-1, 2, 0, 2.5, true},      // its top in the edge's plane
    {-1, 0.8, 2.375, 2.625, false},  // a thin band close behind and ahead of the edge
    {0, 4, 0, 3.25, true},      // the aft bound in the transom's plane
    {-1, 8, 2.5, 7.2, false},   // from the edge to above the deck
};

std::string EdgeBoxBound(double Value) { return std::to_string(Value); }

// The judge's planes lie a hair outside the box's, so that none of them passes through the
// flat rim of the transom's edge, whose closing faces are lines there.
double EdgeBoxJudged(const cgal::TMesh& Solid, const TEdgeBox& B, double Top) {
  constexpr double kHair = 1e-7;
  return cgal::Volume(BoxOfSolid(Solid, B.X0 - kHair, B.X1 + kHair, -10, 10, B.ShellBottom ? -1 : B.Z0 - kHair,
                                 Top + kHair));
}

TEST(TransomWaterlineBoxes, BoxesAcrossTheTransomsEdgeHoldTheHullsVolume) {
  for (bool plated : {false, true})
    for (int precision = 0; precision < 2; ++precision) {
      SCOPED_TRACE(std::string(plated ? "plated" : "open") + " transom, " + kPrecisionNames[precision] + " precision");
      TNavoSubdivisionSurface surface;
      AddWaterlineTransomHull(surface, plated);
      surface.SetDesiredSubdivisionLevel(precision + 1);  // as the ship sets its precision
      TNavoHydrostaticHull hull = HydrostaticHullFromSurface(surface);
      TRecordingHost host(&hull);
      const std::optional<cgal::TMesh> solid = ClosedHullSolid(hull);
      ASSERT_TRUE(solid.has_value());
      for (const TEdgeBox& b : kBoxes) {
        SCOPED_TRACE("x " + EdgeBoxBound(b.X0) + " to " + EdgeBoxBound(b.X1) + ", z " + (b.ShellBottom ? "shell" : EdgeBoxBound(b.Z0)) +
                     " to " + EdgeBoxBound(b.Z1));
        TNavoTank tank(nullptr, &host);
        auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
        box->SetPermeability(1.0f);
        SetBox(*box, EdgeBoxBound(b.X0).c_str(), EdgeBoxBound(b.X1).c_str(), "0", "S", b.ShellBottom ? "S" : EdgeBoxBound(b.Z0).c_str(),
               EdgeBoxBound(b.Z1).c_str());
        box->SetCompartmentSide(csCenter);
        const double built = tank.GetMaxVolume();
        ASSERT_FALSE(tank.GetError()) << box->ErrorReason();
        const double whole = EdgeBoxJudged(*solid, b, b.Z1);
        EXPECT_NEAR(built, whole, 1e-3 * whole) << built / whole - 1;
        EXPECT_TRUE(cgal::IsOutwardOriented(ToJudged(box->Surface())));
        if (!b.ShellBottom && b.Z0 >= kEdge) continue;  // nothing of it below the water
        const double below = tank.CalculateVolume(T3DPlane{0, 0, 1, static_cast<float>(-kEdge)}, 1.0f).Volume;
        const double judgedBelow = EdgeBoxJudged(*solid, b, std::min(kEdge, b.Z1));
        EXPECT_NEAR(below, judgedBelow, 1e-3 * judgedBelow) << below / judgedBelow - 1;
      }
    }
}

}  // namespace
}  // namespace navo
