// The hull from chine curves (a rockered hard-chine punt: sheer, two chines and a keel)
// and the stations collected as clean splines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "model/model_fixture.h"
#include "support/test_hull.h"

namespace navo {
namespace {

// Eight samples along a chine give seven faces per strake, and the tests find the sampled points
// again at the spline parameters 0, 1/7, 2/7 and so on up to 1.
constexpr int32_t kChineNp = 8;
constexpr float kPuntLength = 10.0f;

// A spline through Points.
std::unique_ptr<TNavoSpline> ChineSpline(const std::vector<T3DCoordinate>& Points) {
  auto spline = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& p : Points) spline->Add(p);
  return spline;
}

// The keel line of the punt, rising towards both ends, moved by Offset.
std::vector<T3DCoordinate> PuntKeel(const T3DCoordinate& Offset) {
  std::vector<T3DCoordinate> points;
  for (int32_t k = 0; k <= 10; ++k) {
    const float x = kPuntLength * static_cast<float>(k) / 10.0f;
    // t runs from -1 at x = 0 through 0 at midships to 1 at x = 10, so with no Offset the heights
    // there are 0.5, 0.15 and 0.7. The linear term makes the two ends differ, so a hull turned end
    // for end would not match.
    const float t = (x - 0.5f * kPuntLength) / (0.5f * kPuntLength);
    points.push_back(VectorSum(MakePoint(x, 0.0f, 0.15f + 0.45f * t * t + 0.1f * t), Offset));
  }
  return points;
}

// Sheer, upper chine, lower chine and keel: every strake is a cylinder (its two chines
// are copies of each other moved sideways and up), so its net is developable.
std::vector<std::unique_ptr<TNavoSpline>> PuntChines() {
  // The order from sheer down to keel matters: strakes and markers are checked by this index, and
  // the refusal cases spoil entries 1 and 2 as the upper and lower chine.
  std::vector<std::unique_ptr<TNavoSpline>> chines;
  chines.push_back(ChineSpline(PuntKeel(MakePoint(0.0f, 2.0f, 1.6f))));
  chines.push_back(ChineSpline(PuntKeel(MakePoint(0.0f, 1.8f, 0.85f))));
  chines.push_back(ChineSpline(PuntKeel(MakePoint(0.0f, 1.4f, 0.25f))));
  chines.push_back(ChineSpline(PuntKeel(MakePoint(0.0f, 0.0f, 0.0f))));
  return chines;
}

// Copies of the punt's chines, for judging the hull made from the originals.
std::vector<std::unique_ptr<TNavoSpline>> CopiesOf(const std::vector<std::unique_ptr<TNavoSpline>>& Chines) {
  std::vector<std::unique_ptr<TNavoSpline>> copies;
  for (const auto& chine : Chines) {
    copies.push_back(std::make_unique<TNavoSpline>());
    // Assign fills a separate spline, so the copies outlive the originals, which ImportChines
    // takes over.
    copies.back()->Assign(*chine);
  }
  return copies;
}

// Scans the control points for the one closest to P, keeping the first of equals. There is no
// limit on the distance, so a caller gets some point even when none lies at P; the result is null
// only on a surface without control points.
TNavoSubdivisionControlPoint* ChinePointAt(TNavoShip& Ship, const T3DCoordinate& P) {
  TNavoSubdivisionControlPoint* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (int32_t k = 0; k < Ship.Surface().NumberOfControlPoints(); ++k) {
    TNavoSubdivisionControlPoint* q = Ship.Surface().GetControlPoint(k);
    if (const float d = PointDistance(q->Coordinate(), P); d < nearest) {
      nearest = d;
      best = q;
    }
  }
  return best;
}

// Measures to the mesh vertices and not to the faces between them, so a small result means that a
// vertex lies at P. A surface without points gives the largest double, which fails an upper bound.
double NearestMeshDistance(const TNavoSubdivisionSurface& Surface, const T3DCoordinate& P) {
  double nearest = std::numeric_limits<double>::max();
  for (int32_t k = 0; k < Surface.NumberOfPoints(); ++k)
    nearest = std::min(nearest, static_cast<double>(PointDistanceExt(Surface.GetPoint(k)->Coordinate(), P)));
  return nearest;
}

// Imports the punt and checks the result from three sides: the layers, markers and project
// settings it leaves, the creases and mesh points along each chine, and the strakes unrolled flat.
TEST(HullFromChines, PuntGetsThreeDevelopableStrakesAClosingLayerCreasesAndMarkers) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  std::vector<std::unique_ptr<TNavoSpline>> judges = CopiesOf(PuntChines());
  ship.ImportChines(kChineNp, PuntChines());

  TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_EQ(surface.NumberOfLayers(), 4);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(surface.GetLayer(i)->Name(), "Strake " + std::to_string(i + 1));
    EXPECT_TRUE(surface.GetLayer(i)->Developable());
    // Eight samples on each of the two chines bound seven faces between them.
    EXPECT_EQ(surface.GetLayer(i)->Count(), kChineNp - 1);
  }
  EXPECT_EQ(surface.GetLayer(3)->Name(), "Close hull");
  EXPECT_GT(surface.GetLayer(3)->Count(), 0);
  // A control point without a face would be a sample left over from building the strakes or the
  // closing layer.
  for (int32_t k = 0; k < surface.NumberOfControlPoints(); ++k) EXPECT_GT(surface.GetControlPoint(k)->NumberOfFaces(), 0);

  // Each chine is kept as a marker in the order it was given. Point 3 is compared exactly, so the
  // marker must hold the input points and not points sampled again from the curve.
  ASSERT_EQ(ship.NumberofMarkers(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_EQ(ship.GetMarker(i)->Curve().NumberOfPoints(), judges[static_cast<size_t>(i)]->NumberOfPoints());
    EXPECT_EQ(ship.GetMarker(i)->Curve().Points(3), judges[static_cast<size_t>(i)]->Points(3));
  }
  EXPECT_EQ(surface.NumberOfControlCurves(), 4);
  // The length is the span of the chines from x = 0 to x = 10, and the beam is twice the sheer's
  // half breadth of 2.0.
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), kPuntLength);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectBeam(), 4.0f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectDraft(), 1.0f);
  EXPECT_EQ(ship.Precision(), fpHigh);
  EXPECT_TRUE(ship.FileChanged());

  // The checks below read mesh points and faces, so the surface is rebuilt after the import and
  // before them.
  surface.Rebuild();
  for (size_t i = 0; i < judges.size(); ++i) {
    SCOPED_TRACE(i);
    TNavoSpline& chine = *judges[i];
    // Every edge along the chine is a crease, and the chine runs on the surface.
    for (int32_t j = 1; j < kChineNp; ++j) {
      // Neighbouring samples must be joined by an edge: j = 1 looks up the points at parameters 0
      // and 1/7, and j = 7 those at 6/7 and 1. A hull sampled at other parameters would give wrong
      // points here, or no edge between them.
      TNavoSubdivisionControlPoint* a = ChinePointAt(ship, chine.Value(static_cast<long double>(j - 1) / (kChineNp - 1)));
      TNavoSubdivisionControlPoint* b = ChinePointAt(ship, chine.Value(static_cast<long double>(j) / (kChineNp - 1)));
      TNavoSubdivisionEdge* edge = surface.EdgeExists(a, b);
      ASSERT_NE(edge, nullptr);
      EXPECT_TRUE(edge->Crease());
    }
    for (int32_t k = 0; k < kChineNp; ++k) {
      const T3DCoordinate sample = chine.Value(static_cast<long double>(k) / (kChineNp - 1));
      EXPECT_LT(NearestMeshDistance(surface, sample), 1e-4) << "sample " << k;
    }
  }

  // Each strake unrolls with its area kept.
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    std::vector<std::unique_ptr<TNavoDevelopedPatch>> plates;
    surface.GetLayer(i)->Unroll(plates);
    ASSERT_FALSE(plates.empty());
    for (const auto& plate : plates) {
      double area = 0.0;
      for (const TNavoSubdivisionFace* face : plate->DevelopedFaces()) area += face->Area();
      // The area is the divisor in the next check, so an empty or collapsed plate has to stop the
      // test first. The error may have either sign, hence its absolute value, and is allowed a
      // thousandth of the plate's area.
      ASSERT_GT(area, 0.5);
      EXPECT_LT(std::fabs(static_cast<double>(plate->TotalAreaError())) / area, 1e-3);
    }
  }
}

// Both chines end at (8, 0, 1.2). The single face between them would have four corners, two of
// them the same point, so it must come out with three.
TEST(HullFromChines, ChinesMeetingAtTheBowShareOnePointAndTheQuadsThereBecomeTriangles) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  std::vector<std::unique_ptr<TNavoSpline>> chines;
  chines.push_back(ChineSpline({{0, 1.5f, 1}, {3, 1.4f, 1}, {6, 0.9f, 1.1f}, {8, 0, 1.2f}}));
  chines.push_back(ChineSpline({{0, 0, 0}, {3, 0, 0}, {6, 0, 0.4f}, {8, 0, 1.2f}}));
  // With two samples per chine only the ends are used, which leaves one face in the strake, and
  // that face is the one touching the bow.
  ship.ImportChines(2, std::move(chines));
  TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_GE(surface.NumberOfLayers(), 1);
  EXPECT_EQ(surface.GetLayer(0)->Name(), "Strake 1");
  ASSERT_EQ(surface.GetLayer(0)->Count(), 1);
  EXPECT_EQ(surface.GetLayer(0)->Items(0)->NumberOfpoints(), 3);
  // Counts the control points within 1e-5 of the bow. Two would mean that each chine brought its
  // own point and the hull is open there.
  int32_t atBow = 0;
  for (int32_t k = 0; k < surface.NumberOfControlPoints(); ++k)
    atBow += PointDistance(surface.GetControlPoint(k)->Coordinate(), MakePoint(8, 0, 1.2f)) < 1e-5f ? 1 : 0;
  EXPECT_EQ(atBow, 1);
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) EXPECT_GT(surface.GetLayer(i)->Count(), 0);
}

// Each case spoils a good punt in one way. The import must throw a TNavoModelError whose text
// contains the case's name, and the model must afterwards be as it was before the call.
TEST(HullFromChines, ChinesThatCannotMakeAHullAreRefusedAndLeaveTheModelAlone) {
  ScopedHeadlessUi ui;
  struct TCase {
    const char* Name;  // also a word of the refusal
    int32_t Np;
    // Gets the whole list by reference, so a case can change a point, replace a chine or empty the
    // list.
    std::function<void(std::vector<std::unique_ptr<TNavoSpline>>&)> Spoil;
  };
  const std::vector<TCase> cases = {
      {"no chines", kChineNp, [](auto& C) { C.clear(); }},
      {"at least 2 control points", 1, [](auto&) {}},
      {"fewer than 2 points", kChineNp, [](auto& C) { C[1] = ChineSpline({{1, 1, 1}}); }},
      {"fewer than 2 distinct points", kChineNp, [](auto& C) { C[1] = ChineSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}); }},
      {"not a number", kChineNp,
       [](auto& C) { C[2]->SetPoints(4, MakePoint(std::numeric_limits<float>::quiet_NaN(), 1, 1)); }},
      {"coincide", kChineNp, [](auto& C) { C[2] = ChineSpline(PuntKeel(MakePoint(0.0f, 1.8f, 0.85f))); }},
      // The lower chine passes through the upper one at midships.
      {"cross", kChineNp,
       [](auto& C) {
         // The offset grows by 0.8 sideways and 1.2 upwards over the length. At t = 0.5 it is 1.4
         // + 0.4 = 1.8 and 0.25 + 0.6 = 0.85, exactly the upper chine's; aft of that the lower
         // chine lies below the upper one, forward of it above.
         std::vector<T3DCoordinate> points = PuntKeel(MakePoint(0.0f, 1.4f, 0.25f));
         for (size_t k = 0; k < points.size(); ++k) {
           const float t = static_cast<float>(k) / 10.0f;
           points[k] = VectorSum(points[k], MakePoint(0.0f, 0.8f * t, 1.2f * t));
         }
         C[2] = ChineSpline(points);
       }},
      // Two chines spaced alike that touch halfway, where both are sampled.
      {"meet between their ends", 3,
       [](auto& C) {
         C.clear();
         C.push_back(ChineSpline({{0, 1, 1}, {5, 1, 1}, {10, 1, 1}}));
         C.push_back(ChineSpline({{0, 0.5f, 0.5f}, {5, 1, 1}, {10, 0.5f, 0.5f}}));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoShip ship;
    // A length of 12 differs from the punt's 10, and the changed flag is cleared, so an import
    // that touches the settings before it refuses the chines shows up below.
    ship.ProjectSettings().SetProjectLength(12.0f);
    ship.SetFileChanged(false);
    std::vector<std::unique_ptr<TNavoSpline>> chines = PuntChines();
    c.Spoil(chines);
    try {
      ship.ImportChines(c.Np, std::move(chines));
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const TNavoModelError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Name), std::string::npos) << error.what();
    }
    EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 0);
    EXPECT_EQ(ship.Surface().NumberOfLayers(), 1);
    EXPECT_EQ(ship.NumberofMarkers(), 0);
    EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), 12.0f);
    EXPECT_FALSE(ship.FileChanged());
  }
}

// The distance from P to the nearest of many points along Curve.
double DistanceToStationCurve(TNavoSpline& Curve, const T3DCoordinate& P) {
  // The result can be too large by the gap to the nearest sample, but not smaller than the true
  // distance. The grid of 4000 steps contains the caller's parameters k / 200, for example 1 / 200
  // = 20 / 4000, so two curves that run alike are compared at the same places.
  double nearest = std::numeric_limits<double>::max();
  for (int32_t k = 0; k <= 4000; ++k)
    nearest = std::min(nearest, static_cast<double>(PointDistanceExt(Curve.Value(k / 4000.0L), P)));
  return nearest;
}

// Collects the splines twice from the same hull, first open and then closed to the centreline, and
// compares the open ones with the station cuts they came from.
TEST(StationSplines, OneUpwardPortSideSplinePerStationOnTheStationCut) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  test::AddTestHullIntersections(ship);
  std::vector<std::unique_ptr<TNavoSpline>> splines;
  ship.CollectStationSplines(splines, false);
  ASSERT_EQ(static_cast<int32_t>(splines.size()), ship.NumberofStations());
  for (int32_t s = 0; s < ship.NumberofStations(); ++s) {
    SCOPED_TRACE(s);
    TNavoIntersection& station = *ship.GetStation(s);
    // The distance check uses Items(0) alone, which is the whole cut only if the station has a
    // single piece.
    ASSERT_EQ(station.Count(), 1);
    TNavoSpline& spline = *splines[static_cast<size_t>(s)];
    // A station's plane has the normal (1, 0, 0), so x + d = 0 on it: d = -2 stands for the
    // station at x = 2.
    const float x = -station.FPlane.d;
    ASSERT_GE(spline.NumberOfPoints(), 3);
    EXPECT_GT(spline.Points(spline.NumberOfPoints() - 1).Z, spline.Points(0).Z);
    // Samples between the spline's points too, where a curve through correct points could still
    // swing across the centreline or away from the cut.
    for (int32_t k = 0; k <= 200; ++k) {
      const T3DCoordinate p = spline.Value(k / 200.0L);
      EXPECT_GE(p.Y, 0.0f);
      EXPECT_NEAR(p.X, x, 1e-4);
      EXPECT_LT(DistanceToStationCurve(*station.Items(0), p), 1e-4);
    }
  }
  // Closed to the centreline, each ends at the centre plane.
  std::vector<std::unique_ptr<TNavoSpline>> closed;
  ship.CollectStationSplines(closed, true);
  ASSERT_EQ(closed.size(), splines.size());
  for (const auto& spline : closed) {
    const int32_t last = spline->NumberOfPoints() - 1;
    EXPECT_EQ(spline->Points(last).Y, 0.0f);
    EXPECT_FALSE(spline->Knuckle(last));
  }
}

// Builds a station by hand from two pieces that need every step of the joining, so the expected
// points can be written out in full.
TEST(StationSplines, PiecesAreTurnedUpwardChainedClampedToThePortSideAndClosed) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoIntersection* station = ship.AddIntersection(fiStation, T3DPlane{1, 0, 0, -2.0f});
  // The bottom running outward, then the side from the deck down, with a point beyond the centreline.
  station->Add(ChineSpline({{2, 0, 0}, {2, -0.1f, 0.05f}, {2, 1, 0.2f}, {2, 2, 0.5f}}));
  // This piece runs down to (2, 2, 0.5), where the first one ends, so it has to be reversed before
  // it is chained on. The shared point is kept once: 4 + 3 - 1 = 6 points.
  station->Add(ChineSpline({{2, 2.4f, 2}, {2, 2.2f, 1.2f}, {2, 2, 0.5f}}));
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close);
    std::vector<std::unique_ptr<TNavoSpline>> splines;
    ship.CollectStationSplines(splines, close);
    ASSERT_EQ(splines.size(), 1u);
    TNavoSpline& spline = *splines[0];
    // The point at y = -0.1 is expected at y = 0 with its height kept. Closing adds a seventh
    // point on the centreline at the height of the last one, (2, 0, 2).
    const std::vector<T3DCoordinate> expected = close ? std::vector<T3DCoordinate>{{2, 0, 0}, {2, 0, 0.05f}, {2, 1, 0.2f},
                                                                                   {2, 2, 0.5f}, {2, 2.2f, 1.2f},
                                                                                   {2, 2.4f, 2}, {2, 0, 2}}
                                                      : std::vector<T3DCoordinate>{{2, 0, 0}, {2, 0, 0.05f}, {2, 1, 0.2f},
                                                                                   {2, 2, 0.5f}, {2, 2.2f, 1.2f},
                                                                                   {2, 2.4f, 2}};
    ASSERT_EQ(spline.NumberOfPoints(), static_cast<int32_t>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(spline.Points(static_cast<int32_t>(k)), expected[k]) << k;
    EXPECT_FALSE(spline.Knuckle(0));
    EXPECT_TRUE(spline.Knuckle(1));
    EXPECT_FALSE(spline.Knuckle(2));
    // Point 5 is the deck edge. It is the plain end of an open spline, but once the closing point
    // follows it the curve turns a corner there and it must be a knuckle.
    EXPECT_EQ(spline.Knuckle(5), close);
    EXPECT_FALSE(spline.Knuckle(spline.NumberOfPoints() - 1));
  }
}

}  // namespace
}  // namespace navo
