// The coordinates a model file keeps: a point of the hull's net, a loose point, a point
// of a marker, a station's place and a point of its curve, a point of a flow line, a
// critical point, the ends of a CFD mesh. Each that is no number, or lies beyond any
// ship, refuses the file at every precision, and the open model stays byte for byte as it
// was; before, a hull point that was no number opened without a word and the hydrostatics
// read a third of the volume.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/cfd_mesh.h"
#include "model/critical_point.h"
#include "model/flow_line.h"
#include "model/intersection.h"
#include "model/marker.h"
#include "platform/ui.h"
#include "record_patterns.h"
#include "ship/ship.h"
#include "support/model_bytes.h"
#include "support/test_hull.h"

namespace navo {
namespace {

using test::Find;
using test::Pattern;

// A value no other field of the test model holds: where its bytes are is the field's place.
constexpr float kMark = 3.1415927f;

const float kRefusedCoordinates[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 2e6f, -1.7e38f};

struct TStoredCoordinate {
  const char* Name;
  std::function<void(TNavoShip&, float)> Set;  // sets the coordinate to the value as stored
};

void SetPointAxis(TNavoSubdivisionControlPoint& Point, int Axis, float Value) {
  T3DCoordinate p = Point.Coordinate();
  (Axis == 0 ? p.X : Axis == 1 ? p.Y : p.Z) = Value;
  Point.SetCoordinate(p);
}

// A flow line as a file holds it, its second point at (8, Y, 1.5).
void AddFlowLine(TNavoShip& Ship, float Y) {
  TNavoFileBuffer record;
  record.Add(12.5f);
  record.Add(1.25f);
  record.Add(static_cast<int32_t>(fvProfile));
  record.Add(true);
  record.Add(false);
  record.Add(int32_t{3});
  for (const T3DCoordinate& p : {MakePoint(12.5f, 4.0f, 1.25f), MakePoint(8.0f, Y, 1.5f), MakePoint(2.0f, 3.0f, 2.0f)}) {
    record.Add(p);
    record.Add(false);
  }
  record.SetVersion(CurrentFileVersion);
  record.Reset();
  Ship.AddFlowLine()->LoadBinary(record);
}

std::vector<TStoredCoordinate> Coordinates() {
  return {
      {"a hull point's x", [](TNavoShip& S, float V) { SetPointAxis(*S.Surface().GetControlPoint(7), 0, V); }},
      {"a hull point's z", [](TNavoShip& S, float V) { SetPointAxis(*S.Surface().GetControlPoint(12), 2, V); }},
      {"a loose point's y", [](TNavoShip& S, float V) { S.Surface().AddControlPoint(MakePoint(5, V, 1)); }},
      {"a marker's point",
       [](TNavoShip& S, float V) {
         TNavoMarker* marker = S.NewMarker();
         for (const T3DCoordinate& q : {MakePoint(0, 1, 2), MakePoint(20, 3, V), MakePoint(40, 4, 3)})
           marker->Curve().Add(q);
       }},
      {"a station's place", [](TNavoShip& S, float V) { S.AddIntersection(fiStation, {1, 0, 0, V}); }},
      {"a point of a station's curve",
       [](TNavoShip& S, float V) {
         TNavoIntersection* station = S.AddIntersection(fiStation, {1, 0, 0, -10});
         auto section = std::make_unique<TNavoSpline>();
         for (const T3DCoordinate& q : {MakePoint(10, 0, 0), MakePoint(10, V, 0.5f), MakePoint(10, 4, 3)})
           section->Add(q);
         station->Add(std::move(section));
       }},
      {"a flow line's point", [](TNavoShip& S, float V) { AddFlowLine(S, V); }},
      {"a critical point", [](TNavoShip& S, float V) { S.AddCriticalPoint()->FPoint = MakePoint(5, 1, V); }},
      {"a CFD mesh's aft end", [](TNavoShip& S, float V) { S.AddCFDMesh()->SetAftLocation(V); }},
  };
}

class StoredCoordinates : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildTestHull(open);
    ASSERT_TRUE(test::ReadBackAsFile(open));
    open.SetFileChanged(true);
    before = test::ModelBytes(open);
  }

  ScopedHeadlessUi ui;
  TNavoShip open;
  std::vector<uint8_t> before;
};

TEST_F(StoredCoordinates, ThatAreNoNumberOrBeyondAnyShipRefuseTheFileAtEveryPrecision) {
  for (const TStoredCoordinate& coordinate : Coordinates()) {
    for (const TNavoPrecisionType precision : {fpLow, fpMedium, fpHigh, fpVeryHigh}) {
      // A change of precision recomputes the sections: the coordinate is set at its precision.
      TNavoShip source;
      test::BuildTestHull(source);
      source.SetPrecision(precision);
      coordinate.Set(source, kMark);
      const std::string label = std::string(coordinate.Name) + " at precision " + std::to_string(static_cast<int>(precision));
      const std::vector<uint8_t> file = test::ModelBytes(source);
      const int64_t at = Find(file, Pattern(kMark));
      ASSERT_GT(at, 0) << label;
      ASSERT_EQ(Find(std::vector<uint8_t>(file.begin() + at + 1, file.end()), Pattern(kMark)), -1) << label;
      // The coordinate as it was opens.
      ASSERT_TRUE(test::OpenFromBytes(open, file)) << label;
      ASSERT_TRUE(test::OpenFromBytes(open, before)) << label;
      open.SetFileChanged(true);
      for (const float bad : kRefusedCoordinates) {
        std::vector<uint8_t> damaged = file;
        std::memcpy(damaged.data() + at, &bad, 4);
        EXPECT_FALSE(test::OpenFromBytes(open, damaged)) << label << " = " << bad;
        EXPECT_TRUE(test::ModelBytes(open) == before) << label << " = " << bad;
        EXPECT_TRUE(open.FileChanged()) << label << " = " << bad;
      }
    }
  }
}

}  // namespace
}  // namespace navo
