// The Wigley hull as the surface import lofts it from station curves is the same shape at
// both ends: its stem and its stern are vertical edges where the two sides meet on the
// centre plane. The peaks at both ends, from inside the hull to beyond its end and from
// the keel to above the deck, are built at every precision with the volume of the box
// inside the hull's own triangles (CGAL's clip of them), and each fore peak holds what its
// mirror image at the stern holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "closed_hull_judge.h"
#include "hull_nets.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

constexpr double kLength = 100, kHeight = 6.25;

// The lofted hull at a precision (0 low .. 3 very high), closed for the judge. The finer
// precisions take a loft of 21 stations of 11 points, so that the judge's solid keeps to
// the size the loft of 41 by 21 has at medium precision.
struct TLoftedWigley {
  TNavoSubdivisionSurface Surface;
  TNavoHydrostaticHull Hull;
  TRecordingHost Host{&Hull};
  std::optional<cgal::TMesh> Solid;

  explicit TLoftedWigley(int Precision) {
    if (Precision < 2) AddLoftedWigleyHull(Surface, 41, 21);
    else AddLoftedWigleyHull(Surface, 21, 11);
    Surface.SetDesiredSubdivisionLevel(Precision + 1);
    Hull = HydrostaticHullFromSurface(Surface);
    Solid = ClosedHullSolid(Hull);
  }
};

std::string Typed(double Value) { return std::to_string(Value); }

// The centre box X0..X1 from the centre line and the keel at the shell up to Top: its
// built volume, or no value when it is in error (the failure says why).
std::optional<double> Built(TLoftedWigley& H, double X0, double X1, double Top) {
  TNavoTank tank(nullptr, &H.Host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, Typed(X0).c_str(), Typed(X1).c_str(), "0", "S", "S", Typed(Top).c_str());
  box->SetCompartmentSide(csCenter);
  const double volume = tank.GetMaxVolume();
  if (tank.GetError()) {
    ADD_FAILURE() << "in error: " << box->ErrorReason();
    return std::nullopt;
  }
  return volume;
}

// A fore peak from X0 to X1 up to Top; the aft one is its mirror image, 100 − X1 to
// 100 − X0.
struct TPeak {
  double X0, X1, Top;
};

// The hull's triangles are each face's fan from its first corner, as the hydrostatics
// integrates it. The net's faces all start at the same corner, so the fans at the bow run
// the other way to those at the stern, and at low precision the hull's own triangles hold
// a few tenths of a percent more in a fore peak than in its mirror image aft. A build is as
// symmetric as the hull it is cut from: fore to aft within 0.1 % of the hull's own ratio,
// and from medium precision on within 0.1 % of each other.
void ExpectBothPeaksWhole(int Precision, const std::vector<TPeak>& Peaks) {
  TLoftedWigley h(Precision);
  ASSERT_TRUE(h.Solid.has_value());
  for (const TPeak& peak : Peaks) {
    SCOPED_TRACE("fore x " + Typed(peak.X0) + " to " + Typed(peak.X1) + ", up to " + Typed(peak.Top));
    const double x0[2] = {peak.X0, kLength - peak.X1}, x1[2] = {peak.X1, kLength - peak.X0};
    double volume[2] = {0, 0}, judged[2] = {0, 0};
    bool built = true;
    for (int end = 0; end < 2; ++end) {
      SCOPED_TRACE(end == 0 ? "fore" : "aft");
      const std::optional<double> v = Built(h, x0[end], x1[end], peak.Top);
      judged[end] = cgal::Volume(BoxOfSolid(*h.Solid, x0[end], x1[end], -6, 6, -1, peak.Top));
      built = built && v.has_value();
      if (!v) continue;
      volume[end] = *v;
      EXPECT_NEAR(volume[end], judged[end], 1e-3 * judged[end]) << volume[end] / judged[end] - 1;
    }
    if (!built) continue;
    EXPECT_NEAR(volume[0] / volume[1], judged[0] / judged[1], 1e-3);
    if (Precision > 0) {
      EXPECT_NEAR(volume[0], volume[1], 1e-3 * volume[1]);
    }
  }
}

// From a twentieth and a tenth of the length inside the stem to short of it, to it, and
// to 0.03 and 0.15 of the length beyond it; up to 1.2 and 2 times the hull's height and
// to 25 m, all above its open deck. At low precision every fore peak from x 95 was in
// error, though its mirror image at the stern was built.
TEST(WigleyPeaks, AtLowPrecisionBothPeaksHoldTheBoxInsideTheHullAndEachOther) {
  ExpectBothPeaksWhole(0, {{95, 100, 1.2 * kHeight}, {95, 103, 2 * kHeight}, {95, 115, 1.2 * kHeight},
                           {95, 115, 2 * kHeight}, {90, 99, 25}, {90, 100, 25}, {90, 103, 25}});
}

// At medium precision the peaks from x 90 up to 25 m were in error.
TEST(WigleyPeaks, AtMediumPrecisionBothPeaksHoldTheBoxInsideTheHullAndEachOther) {
  ExpectBothPeaksWhole(1, {{90, 99, 25}, {90, 100, 25}, {90, 103, 25}, {95, 103, 1.2 * kHeight}});
}

TEST(WigleyPeaks, AtHighPrecisionBothPeaksHoldTheBoxInsideTheHullAndEachOther) {
  ExpectBothPeaksWhole(2, {{90, 103, 25}, {95, 100, 1.2 * kHeight}});
}

TEST(WigleyPeaks, AtVeryHighPrecisionBothPeaksHoldTheBoxInsideTheHullAndEachOther) {
  ExpectBothPeaksWhole(3, {{95, 103, 1.2 * kHeight}});
}

}  // namespace
}  // namespace navo
