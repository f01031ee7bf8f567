// Boost.Geometry judges the free-surface polygons: the cuts of a hull-cut double bottom
// (breadth growing with height) and of a trapezoidal advanced box, measured by Boost as
// polygons, have the area and centroid the free-surface moment is built from. The
// trapezoid's moment about its own centroid needs the exact first moments.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <memory>
#include <vector>

#include "geometry/curves/polyline.h"
#include "model/hydrostatics/polyline_area_moments.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

struct TSurfaceMeasure {
  double Area = 0, X = 0, Y = 0;
};

// The tank's cut with Plane as loops in plan (x, y), released from the list.
std::vector<std::vector<T3DCoordinate>> SurfaceLoops(TNavoTank& Tank, const T3DPlane& Plane) {
  TFasterList pos;
  Tank.IntersectPlane(Plane, pos, nullptr);
  std::vector<std::vector<T3DCoordinate>> loops;
  for (int32_t k = 0; k < pos.Count(); ++k) {
    std::unique_ptr<TNavoPolyLine> line(static_cast<TNavoPolyLine*>(pos.Items(k)));
    std::vector<T3DCoordinate> loop;
    for (int32_t i = 0; i < line->NumberOfPoints(); ++i) loop.push_back(line->Points(i));
    loops.push_back(loop);
  }
  return loops;
}

// Boost's area and area-weighted centroid of the loops, each a simple polygon.
TSurfaceMeasure BoostMeasure(const std::vector<std::vector<T3DCoordinate>>& Loops) {
  TSurfaceMeasure m;
  for (const auto& loop : Loops) {
    BoostPolygon polygon;
    for (const T3DCoordinate& p : loop) bg::append(polygon.outer(), BoostPoint(p.X, p.Y));
    bg::correct(polygon);
    const double area = bg::area(polygon);
    BoostPoint centre;
    bg::centroid(polygon, centre);
    m.Area += area;
    m.X += area * centre.x();
    m.Y += area * centre.y();
  }
  if (m.Area > 0) {
    m.X /= m.Area;
    m.Y /= m.Area;
  }
  return m;
}

TEST(FreeSurfaceJudge, ChineDoubleBottomSurfacesAgreeWithBoost) {
  TNavoHydrostaticHull hull = ChineHull(20, 4);
  TRecordingHost host(&hull);
  TNavoTank tank(nullptr, &host);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxSimple));
  box->SetPermeability(1.0f);
  SetBox(*box, "4", "10", "0", "Shell", "Shell", "3");
  ASSERT_FALSE(tank.GetError());
  for (double z : {0.5, 1.5, 2.75}) {
    SCOPED_TRACE(z);
    const auto loops = SurfaceLoops(tank, Level(z));
    ASSERT_FALSE(loops.empty());
    const TSurfaceMeasure boost = BoostMeasure(loops);
    // The closed form: 6 long, 2 (6 + z) wide across the centre line.
    const double breadth = 2 * (6 + z);
    EXPECT_NEAR(boost.Area, 6 * breadth, 1e-5 * 6 * breadth);
    EXPECT_NEAR(boost.X, 7, 1e-5);
    EXPECT_NEAR(boost.Y, 0, 1e-5);
    T2DCoordinate cog, inertia;
    const double area = PolylineAreaMoments(loops, cog, inertia);
    EXPECT_NEAR(area, boost.Area, 1e-6 * boost.Area);
    EXPECT_NEAR(cog.Y, boost.X, 1e-5);
    EXPECT_NEAR(cog.X, boost.Y, 1e-5);
    const double fsm = 6 * breadth * breadth * breadth / 12;
    EXPECT_NEAR(tank.CalculateFreeSurfaceMoment(Level(z)), fsm, 1e-6 * fsm);
  }
}

TEST(FreeSurfaceJudge, TrapezoidalAdvancedBoxNeedsExactFirstMoments) {
  TRecordingHost host;
  TNavoTank tank(nullptr, &host);
  AddTrapezoidBox(tank, 0.9f);
  ASSERT_FALSE(tank.GetError());
  const double L = 8, a = 2, b = 4, mu = 0.9;
  // w(x) = a + (b − a) x / L: ∫w = 24, ∫w²/2 = 112/3, ∫w³/3 = 80.
  const double area = L * (a + b) / 2, first = L * (a * a + a * b + b * b) / 6,
               second = L * (a * a * a + a * a * b + a * b * b + b * b * b) / 12;
  const double ix = second - first * first / area;
  const auto loops = SurfaceLoops(tank, Level(1.5));
  const TSurfaceMeasure boost = BoostMeasure(loops);
  EXPECT_NEAR(boost.Area, area, 1e-6 * area);
  EXPECT_NEAR(std::fabs(boost.Y), first / area, 1e-6);
  EXPECT_NEAR(boost.X, L * (a + 2 * b) / (3 * (a + b)), 1e-5);
  // Taken about the centre line instead, the moment would be ∫w³/3 = 80, not 21.93.
  EXPECT_NEAR(tank.CalculateFreeSurfaceMoment(Level(1.5)), mu * ix, 1e-6 * mu * ix);
  EXPECT_NEAR(ix, 80 - (112.0 / 3) * (112.0 / 3) / 24, 1e-9);
}

}  // namespace
}  // namespace navo
