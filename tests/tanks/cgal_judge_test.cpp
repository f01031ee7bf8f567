// CGAL judges the hull cut of box compartments: the chine hull as a closed convex solid,
// clipped by the compartment's own planes with CGAL's clip, has the compartment's
// volume; and CGAL measures the built mesh itself. The shaped compartments too: an
// advanced box, an extrusion and an external geometry, whole and cut by its box.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include "judged_poly_mesh.h"
#include "support/cgal_judge.h"
#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

using namespace tanktest;

// The chine hull of the fixture closed by its deck, both sides: a convex solid.
cgal::TMesh ChineSolid(double L, double D) {
  std::vector<cgal::TPoint> points;
  for (double x : {0.0, L})
    for (double s : {-1.0, 1.0}) {
      points.push_back({x, s * 6, 0});
      points.push_back({x, s * (6 + D), D});
    }
  return cgal::ConvexHull(points);
}

double ClippedVolume(cgal::TMesh Solid, const TNavoPlaneArray& Planes, bool Mirror) {
  for (T3DPlane p : Planes) {
    if (Mirror) p.b = -p.b;
    Solid = cgal::ClipVolume(Solid, {p.a, p.b, p.c, p.d});
  }
  return cgal::Volume(Solid);
}

struct JudgedBox {
  const char* Name;
  const char *Aft, *Forward, *Inside, *Outside, *Bottom, *Top;
  TNavoCompartmentSide Side;
};

TEST(CompartmentAgainstCgal, HullCutBoxesHaveTheClippedSolidsVolume) {
  const double L = 20, D = 4;
  TNavoHydrostaticHull hull = ChineHull(L, D);
  TRecordingHost host(&hull);
  const cgal::TMesh solid = ChineSolid(L, D);
  const JudgedBox cases[] = {
      {"double bottom", "4", "9.7", "0", "Shell", "Shell", "1.2", csCenter},
      {"wing tank", "2", "7.5", "4", "Shell", "0.5", "Shell", csPort},
      {"wing tank starboard", "2", "7.5", "4", "Shell", "0.5", "Shell", csStarboard},
      {"centre tank full depth", "Shell", "3", "0", "2", "Shell", "Shell", csCenter},
      {"whole hull", "Shell", "Shell", "0", "Shell", "Shell", "Shell", csCenter},
  };
  for (const JudgedBox& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoTank tank(nullptr, &host);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    box->SetPermeability(1.0f);
    SetBox(*box, c.Aft, c.Forward, c.Inside, c.Outside, c.Bottom, c.Top);
    box->SetCompartmentSide(c.Side);
    ASSERT_FALSE(tank.GetError());
    TNavoPlaneArray planes;
    box->GetClippingPlanes(planes);
    // A centre box is its port half and the mirror image of it.
    double judged = ClippedVolume(solid, planes, c.Side == csStarboard);
    if (c.Side == csCenter) judged += ClippedVolume(solid, planes, true);
    EXPECT_NEAR(tank.GetMaxVolume(), judged, 1e-6 * judged);
    const cgal::TMesh own = tanktest::ToJudged(box->Surface());
    ASSERT_TRUE(cgal::IsClosed(own));
    EXPECT_NEAR(cgal::Volume(own), judged, 1e-6 * judged);
  }
}

TEST(CompartmentAgainstCgal, ShapedCompartmentsHaveTheirMeshVolume) {
  const double pi = std::numbers::pi, ngon32 = 32.0 / 2 * std::sin(2 * pi / 32);  // per R²
  struct Case {
    const char* Name;
    const char* Aft;  // of the box wrapping the external prism, or null
    int Kind;         // 0 trapezoid, 1 horizontal cylinder, 2 external prism
    double Volume;    // the closed form of the solid, 0 for the clipped D
  } cases[] = {{"trapezoidal advanced box", nullptr, 0, 8 * 3 * 3.0},
               {"horizontal cylinder", nullptr, 1, 10 * ngon32 * 1.5 * 1.5},
               {"vertical cylinder", "-3", 2, 4 * ngon32 * 2 * 2},
               {"D-shape", "0.8", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoTankExternal external;
    AddPolygonPrism(external.Surface(), 32, 2, 4);
    TNavoTank tank(nullptr, nullptr);
    TNavoTankCompartment* compartment = nullptr;
    if (c.Kind == 0) {
      compartment = AddTrapezoidBox(tank, 1.0f);
    } else if (c.Kind == 1) {
      auto* e = static_cast<TNavoTankExtrusionCompartment*>(tank.AddNewCompartment(ctExtruded));
      e->SetPermeability(1.0f);
      e->SetCompartmentSide(csCenter);
      SetPolygonSection(*e, 32, 1.5, 3);
      compartment = e;
    } else {
      auto* box = AddPlainBox(tank, c.Aft, "3", "-3", "3", "-1", "5", csCenter, 1.0f);
      box->SetExternalTank(&external);
      compartment = box;
    }
    ASSERT_FALSE(tank.GetError());
    const cgal::TMesh own = tanktest::ToJudged(compartment->Surface());
    ASSERT_TRUE(cgal::IsClosed(own));
    double judged = c.Volume;
    if (c.Kind == 2) {
      // CGAL clips the prism by the box's planes itself.
      TNavoPlaneArray planes;
      static_cast<TNavoTankBoxCompartment*>(compartment)->GetClippingPlanes(planes);
      const double clipped = ClippedVolume(tanktest::ToJudged(external.Surface()), planes, false);
      if (judged == 0) judged = clipped;
      EXPECT_NEAR(clipped, judged, 1e-6 * judged);
    }
    EXPECT_NEAR(cgal::Volume(own), judged, 1e-6 * judged);
    EXPECT_NEAR(tank.GetMaxVolume(), judged, 1e-6 * judged);
  }
}

}  // namespace
}  // namespace navo
