// Boxes cut from hulls whose shapes the default hull does not have, judged by CGAL: the
// Wigley hull as the surface import lofts it (its stern a vertical edge where the two
// sides meet, the open deck meeting the centre plane in a point), a hull whose sections
// near the stem cut a bulb and the flared bow above it apart, and the default hull. Each
// box from beyond an end to above the deck, and each box in the bulb, is built with the
// volume of the box inside the hull's own triangles, or is in error and says why; none is
// built short. The whole Wigley hull as a tank above its deck takes the hull's buoyancy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "closed_hull_judge.h"
#include "hull_nets.h"
#include "hull_sections_judge.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/parent_hull.h"
#include "tank_fixtures.h"
#include "tanks/compartment_errors.h"

namespace navo {
namespace {

using namespace tanktest;

// A hull at a precision (0 low .. 3 very high), its triangles closed for the judge.
struct TJudgedHull {
  TNavoSubdivisionSurface Surface;
  TNavoHydrostaticHull Hull;
  TRecordingHost Host{&Hull};
  std::optional<cgal::TMesh> Solid;
  T3DCoordinate Min{}, Max{};

  TJudgedHull(const std::function<void(TNavoSubdivisionSurface&)>& Build, int Precision) {
    Build(Surface);
    Surface.SetDesiredSubdivisionLevel(Precision + 1);  // as the ship sets its precision
    Hull = HydrostaticHullFromSurface(Surface);
    Surface.Extents(Min, Max);
    Solid = ClosedHullSolid(Hull);
  }
};

// A centre box from X0 to X1, from the centre line to the shell, from the shell up to
// Top, typed as numbers.
struct TPeakBox {
  double X0, X1, Top;
  double Y1 = 0, Z0 = 0;  // a breadth and a bottom of their own, for boxes within the bulb
};

std::string Typed(double Value) { return std::to_string(Value); }

// The box built in the hull: whole, with the volume of the box inside the hull's
// triangles, or in error with its reason and no volume.
void ExpectWholeOrSaysWhy(TJudgedHull& H, const TPeakBox& B, double Tolerance) {
  SCOPED_TRACE("x " + Typed(B.X0) + " to " + Typed(B.X1) + ", up to " + Typed(B.Top));
  TNavoTank tank(nullptr, &H.Host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  const bool own = B.Y1 > 0;
  SetBox(*box, Typed(B.X0).c_str(), Typed(B.X1).c_str(), "0", own ? Typed(B.Y1).c_str() : "S",
         own ? Typed(B.Z0).c_str() : "S", Typed(B.Top).c_str());
  box->SetCompartmentSide(csCenter);
  const double built = tank.GetMaxVolume();
  if (tank.GetError()) {
    EXPECT_FALSE(box->ErrorReason().empty());
    EXPECT_EQ(built, 0);
    ADD_FAILURE() << "in error: " << box->ErrorReason();
    return;
  }
  EXPECT_TRUE(box->ErrorReason().empty());
  ASSERT_TRUE(H.Solid.has_value());
  const double half = own ? B.Y1 : H.Max.Y + 1, bottom = own ? B.Z0 : H.Min.Z - 1;
  const double judged = cgal::Volume(BoxOfSolid(*H.Solid, B.X0, B.X1, -half, half, bottom, B.Top));
  EXPECT_NEAR(built, judged, Tolerance * judged) << built / judged - 1;
}

// The compartment is cut from the triangles the hydrostatics floats the hull on, the
// judge clips the same triangles: at every precision they agree within 0.1 %. (Cut as
// flat pieces of the warped faces, the bulb and the default hull's bow once differed by
// half a percent at low precision.)
const double kTolerance = 1e-3;

// The Wigley hull lofted through 41 stations of 21 points: every box reaching from the
// stern or behind it above the deck was in error, the whole hull too.
TEST(HullShapeBoxes, WigleyPeaksFromBeyondItsPointedEndsAreBuiltWhole) {
  const double height = 6.25;
  for (int precision = 0; precision < 2; ++precision) {
    SCOPED_TRACE(std::string(kPrecisionNames[precision]) + " precision");
    TJudgedHull h([](TNavoSubdivisionSurface& S) { AddLoftedWigleyHull(S, 41, 21); }, precision);
    for (const TPeakBox& box : {TPeakBox{-15, 10, 1.2 * height}, TPeakBox{-0.1, 10, 2 * height}, TPeakBox{0, 10, 1.2 * height},
                            TPeakBox{88, 103, 1.2 * height}, TPeakBox{-1, 101, 1.2 * height}})
      ExpectWholeOrSaysWhy(h, box, kTolerance);
  }
}

// The Wigley hull at high and very high precision, lofted through 21 stations of 11
// points so that its faces stay within the count the finer loft has at high precision:
// the box from the stern forward, which was in error at very high precision where a
// shell point beside the keel was kept off the centre plane.
TEST(HullShapeBoxes, WigleyPeaksAtHighPrecisionsAreBuiltWhole) {
  for (int precision = 2; precision < 4; ++precision) {
    SCOPED_TRACE(std::string(kPrecisionNames[precision]) + " precision");
    TJudgedHull h([](TNavoSubdivisionSurface& S) { AddLoftedWigleyHull(S, 21, 11); }, precision);
    ExpectWholeOrSaysWhy(h, TPeakBox{0, 10, 7.5}, kTolerance);
  }
}

// A hull whose shell has a point beside the keel nearer the centre plane moved for the cut
// than the cut's tolerance: the cut leaves the point where it is, and put back only when
// nearer still it stayed off the centre plane, so the two halves of a centre tank did
// not meet there (the lofted Wigley hull at very high precision, beside its stern, once).
TEST(HullShapeBoxes, AShellPointBesideTheKeelIsPutBackOnTheCentrePlane) {
  TNavoHydrostaticHull hull = HalfPrism({{0, 0}, {0.00057, 0.001}, {1, 0.3}, {2, 2}}, 0, 4, 4);
  TRecordingHost host(&hull);
  TNavoTank tank(nullptr, &host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, "1", "3", "0", "S", "S", "1.5");
  box->SetCompartmentSide(csCenter);
  ASSERT_FALSE(tank.GetError()) << box->ErrorReason();
  const std::optional<cgal::TMesh> solid = ClosedHullSolid(hull);
  ASSERT_TRUE(solid.has_value());
  const double judged = cgal::Volume(BoxOfSolid(*solid, 1, 3, -3, 3, -1, 1.5));
  EXPECT_NEAR(tank.GetMaxVolume(), judged, 1e-4 * judged);
}

// The bulb hull: the fore peak from inside the bow to beyond it and above the deck, the
// box whose sections cut the bulb and the flare apart (built 87 % short once, without an
// error), and a tank within the bulb.
TEST(HullShapeBoxes, BoxesOverAndInABulbousBowAreBuiltWhole) {
  for (int precision = 0; precision < 4; ++precision) {
    SCOPED_TRACE(std::string(kPrecisionNames[precision]) + " precision");
    TJudgedHull h(AddBulbHull, precision);
    for (const TPeakBox& box : {TPeakBox{116, 135, 18}, TPeakBox{119, 123, 10.8}, TPeakBox{121, 124, 10.8}, TPeakBox{121, 124, 3, 1, 1}})
      ExpectWholeOrSaysWhy(h, box, kTolerance);
  }
}

// The default hull: its aft peak behind the transom and its fore peak beyond the stem,
// both above the deck.
TEST(HullShapeBoxes, DefaultHullPeaksAreBuiltWhole) {
  for (int precision = 0; precision < 4; ++precision) {
    SCOPED_TRACE(std::string(kPrecisionNames[precision]) + " precision");
    TJudgedHull h([](TNavoSubdivisionSurface& S) { AddParentHull(S, 12, 3.7f, 0.5f, 6, 5); }, precision);
    for (const TPeakBox& box : {TPeakBox{-1, 1.2, 2.3}, TPeakBox{10.8, 13, 2.3}})
      ExpectWholeOrSaysWhy(h, box, kTolerance);
  }
}

// The whole Wigley hull as a non-buoyant tank reaching above its deck: built, it takes
// its permeable part of the hull's volume below the water off the buoyancy (it floated
// as if bare while the tank was in error).
TEST(HullShapeBoxes, TheWholeWigleyHullAsATankTakesItsBuoyancy) {
  TJudgedHull h([](TNavoSubdivisionSurface& S) { AddLoftedWigleyHull(S, 41, 21); }, 0);
  TNavoTank tank(nullptr, &h.Host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(0.98f);
  SetBox(*box, "S", "S", "0", "S", "S", "12.5");
  box->SetCompartmentSide(csCenter);
  ASSERT_FALSE(tank.GetError()) << box->ErrorReason();
  TNavoHydrostaticSettings settings;
  settings.ProjectLength = 100;
  settings.ProjectBeam = 10;
  settings.ProjectMainframeLocation = 50;
  const T3DPlane water{0, 0, 1, -2.5f};
  TNavoHydrostaticCalc bare(h.Hull, settings);
  const TNavoModelTanks none;
  bare.CalculateVolume(water, &none, nullptr);
  TNavoHydrostaticCalc loaded(h.Hull, settings);
  const TNavoModelTanks tanks = {&tank};
  loaded.CalculateVolume(water, &tanks, nullptr);
  // The hull below the water, as CGAL finds it, and what the tank leaves of it.
  ASSERT_TRUE(h.Solid.has_value());
  const double below = cgal::Volume(BoxOfSolid(*h.Solid, -1, 101, -10, 10, -1, 2.5));
  EXPECT_NEAR(bare.Data().MouldedVolume, below, 1e-3 * below);
  EXPECT_NEAR(loaded.Data().MouldedVolume, 0.02 * below, 1e-3 * below);
}

// Boxes that cannot hold liquid are in error and say why, with no volume and no centre
// beyond the ship: a box whose aft and forward bounds meet, one above the deck, one
// beyond the bow, and boxes at the shell of a hull without faces.
TEST(HullShapeBoxes, BoxesThatHoldNothingSayWhy) {
  TJudgedHull h([](TNavoSubdivisionSurface& S) { AddParentHull(S, 12, 3.7f, 0.5f, 6, 5); }, 1);
  TNavoHydrostaticHull noLayers, emptyLayer;
  emptyLayer.Layers.emplace_back();
  struct TCase {
    const char* What;
    TNavoHydrostaticHull* Hull;
    const char* Bounds[6];
    std::string Reason;
  } cases[] = {
      {"aft and forward bounds meet", &h.Hull, {"5", "5", "0", "S", "S", "3"}, NoSpaceReason()},
      {"top below the bottom", &h.Hull, {"4", "6", "0", "S", "1", "0.5"}, NoSpaceReason()},
      // Wholly above the hull: the lower or upper bound to move, into the hull's height.
      {"above the deck", &h.Hull, {"4", "6", "0", "S", "2.5", "3"},
       "The compartment lies outside the hull: move its lower or upper bound inside z "},
      // Wholly beyond the bow of the 12 m hull: the aft or forward bound, into x 0 to 12.
      {"beyond the bow", &h.Hull, {"20", "25", "0", "3", "0", "3"},
       "The compartment lies outside the hull: move its aft or forward bound inside x 0.000 \u2013 12.000."},
      {"a hull without layers", &noLayers, {"S", "S", "0", "S", "S", "S"}, NoHullFacesReason()},
      {"a hull whose layer has no faces", &emptyLayer, {"1", "2", "0", "S", "0", "1"}, NoHullFacesReason()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingHost host(c.Hull);
    TNavoTank tank(nullptr, &host);
    auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
    SetBox(*box, c.Bounds[0], c.Bounds[1], c.Bounds[2], c.Bounds[3], c.Bounds[4], c.Bounds[5]);
    box->SetCompartmentSide(csCenter);
    EXPECT_TRUE(tank.GetError());
    EXPECT_EQ(box->ErrorReason().substr(0, c.Reason.size()), c.Reason) << box->ErrorReason();
    EXPECT_EQ(tank.GetMaxVolume(), 0);
    const T3DCoordinate g = box->GetCentreOfGravity();
    EXPECT_TRUE(std::isfinite(g.X) && std::isfinite(g.Y) && std::isfinite(g.Z));
  }
}

}  // namespace
}  // namespace navo
