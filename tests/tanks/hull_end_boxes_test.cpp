// Boxes at both ends of a hull, typed from beyond the hull's end (behind the transom, or
// beyond a pointed stern or the stem) to above the open deck and clipped by the shell:
// the aft peak and the fore peak. On the hull File > New makes at its default size and
// at a ship's size, and on a Wigley hull, at every precision of the surface: each is
// built, closed, with the volume of the hull's own sections within the box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "hull_nets.h"
#include "hull_sections_judge.h"
#include "judged_poly_mesh.h"
#include "support/cgal_judge.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/parent_hull.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

struct THullCase {
  const char* Name;
  std::function<void(TNavoSubdivisionSurface&)> Build;
};

const THullCase kHulls[] = {
    {"File > New default", [](TNavoSubdivisionSurface& S) { AddParentHull(S, 12, 3.7f, 0.5f, 6, 5); }},
    {"File > New 60 m", [](TNavoSubdivisionSurface& S) { AddParentHull(S, 60, 12, 2.5f, 9, 6); }},
    {"Wigley", [](TNavoSubdivisionSurface& S) { AddWigleyHull(S, 100, 10, 6.25, 7.5, 11, 6); }},
};

struct THull {
  TNavoSubdivisionSurface Surface;
  TNavoHydrostaticHull Hull;
  TRecordingHost Host{&Hull};
  T3DCoordinate Min{}, Max{};

  THull(const THullCase& Case, int Precision) {
    Case.Build(Surface);
    Surface.SetDesiredSubdivisionLevel(Precision + 1);
    Hull = HydrostaticHullFromSurface(Surface);
    Surface.Extents(Min, Max);
  }
};

std::string Text(double Value) { return std::to_string(Value); }

// The builds at the hull's ends meet its faces where they are most warped (the transom's
// corner, the pointed ends of the Wigley hull): the mesh takes each face as flat pieces,
// the sections as a line across it at every station. The two differ by the warp, which
// falls fourfold with every step of precision.
const double kEndWarp[] = {1.2e-2, 3e-3, 8e-4, 2.5e-4};

// Builds the centre box X0..X1 (typed as Aft and Forward), from the centre line to the
// shell, from the shell up to Top, and compares it with the hull's sections within it.
void ExpectBuiltAsTheSectionsGive(THull& H, int Precision, const std::string& Aft, const std::string& Forward,
                                  double X0, double X1, double Top) {
  SCOPED_TRACE("x " + Aft + " to " + Forward + ", up to " + Text(Top));
  TNavoTank tank(nullptr, &H.Host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, Aft.c_str(), Forward.c_str(), "0", "S", "S", Text(Top).c_str());
  box->SetCompartmentSide(csCenter);
  const double judged = BoxInsideHull(H.Hull, X0, X1, 2 * H.Max.Y + 1, H.Min.Z - 1, Top, 400);
  ASSERT_FALSE(tank.GetError());
  EXPECT_NEAR(tank.GetMaxVolume(), judged, kEndWarp[Precision] * judged);
  EXPECT_TRUE(cgal::IsOutwardOriented(tanktest::ToJudged(box->Surface())));
}

// The aft peak from the Shell aft bound (0.01 behind the hull's end) and the fore peak to
// the Shell forward bound, each over a tenth of the length, reaching a fifth of the depth
// above the deck; at the coarser precisions also the aft peak typed from 1 m behind the
// hull and the box around the whole hull.
TEST(HullEndBoxes, PeaksAtBothEndsHaveTheVolumeOfTheHullsSections) {
  for (const THullCase& c : kHulls)
    for (int precision = 0; precision < 4; ++precision) {
      SCOPED_TRACE(std::string(c.Name) + ", " + tanktest::kPrecisionNames[precision] + " precision");
      THull h(c, precision);
      const double length = h.Max.X - h.Min.X, top = h.Max.Z + 0.2 * (h.Max.Z - h.Min.Z);
      const double aft = h.Min.X + 0.1 * length, forward = h.Max.X - 0.1 * length;
      ExpectBuiltAsTheSectionsGive(h, precision, "S", Text(aft), h.Min.X - 0.01, aft, top);
      ExpectBuiltAsTheSectionsGive(h, precision, Text(forward), "S", forward, h.Max.X + 0.01, top);
      if (precision > 1) continue;
      ExpectBuiltAsTheSectionsGive(h, precision, Text(h.Min.X - 1), Text(aft), h.Min.X - 1, aft, top);
      ExpectBuiltAsTheSectionsGive(h, precision, "S", "S", h.Min.X - 0.01, h.Max.X + 0.01, top);
    }
}

}  // namespace
}  // namespace navo
