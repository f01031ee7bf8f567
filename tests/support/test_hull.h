// The test hull: the starboard half of a 40 m ship-like hull (transom aft, stem forward,
// round bilge, flared sides), a control net of 9 stations by 5 rows in one symmetric
// layer, with a transom face and creases along the transom and the stem. Project: length
// 40, beam 10, draft 2.5, main particulars set. Used by the tests that draw or drag the
// model and by the viewport benchmark.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "ship/ship.h"

namespace navo::test {

constexpr float kTestHullLength = 40.0f, kTestHullBeam = 10.0f, kTestHullDepth = 4.0f, kTestHullDraft = 2.5f;
constexpr int32_t kTestHullStations = 9, kTestHullRows = 5;

// The control point of station I (0 aft .. 8 forward), row R (0 keel .. 4 sheer).
inline TNavoSubdivisionControlPoint* TestHullPoint(TNavoShip& Ship, int32_t I, int32_t R) {
  return Ship.Surface().ControlPoints()[static_cast<size_t>(I * kTestHullRows + R)].get();
}

inline void BuildTestHull(TNavoShip& Ship) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  const float beam[kTestHullStations] = {0.80f, 0.93f, 1.0f, 1.0f, 1.0f, 0.96f, 0.82f, 0.50f, 0.0f};
  const float keel[kTestHullStations] = {1.2f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 1.0f};
  const float rowY[kTestHullRows] = {0.0f, 0.55f, 0.98f, 1.0f, 1.04f};
  const float rowZ[kTestHullRows] = {0.0f, 0.0f, 0.7f, 2.4f, kTestHullDepth};
  const float half = kTestHullBeam / 2;
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (int32_t i = 0; i < kTestHullStations; ++i) {
    const float x = kTestHullLength * static_cast<float>(i) / (kTestHullStations - 1);
    for (int32_t r = 0; r < kTestHullRows; ++r) {
      const float z = r == kTestHullRows - 1 ? rowZ[r] : keel[i] + rowZ[r] * (1.0f - keel[i] / kTestHullDepth);
      TNavoSubdivisionControlPoint* p = s.AddControlPoint();
      p->SetCoordinateDirect(T3DCoordinate{x, half * beam[i] * rowY[r], z});
      points.push_back(p);
    }
  }
  const auto at = [&points](int32_t I, int32_t R) { return points[static_cast<size_t>(I * kTestHullRows + R)]; };
  // Every face's corners run anticlockwise seen from outside, as hydrostatics needs: a
  // hull wound the other way holds no volume.
  for (int32_t i = 0; i + 1 < kTestHullStations; ++i)
    for (int32_t r = 0; r + 1 < kTestHullRows; ++r)
      s.AddControlFace({at(i, r), at(i, r + 1), at(i + 1, r + 1), at(i + 1, r)}, true, nullptr);
  // The transom: the aft station closed by a point on the centreline at deck height.
  TNavoSubdivisionControlPoint* deck = s.AddControlPoint();
  deck->SetCoordinateDirect(T3DCoordinate{0.0f, 0.0f, kTestHullDepth});
  s.AddControlFace({at(0, 4), at(0, 3), at(0, 2), at(0, 1), at(0, 0), deck}, true, nullptr);
  s.Initialize(1, 1, 1);
  for (int32_t r = 0; r + 1 < kTestHullRows; ++r) {
    s.EdgeExists(at(0, r), at(0, r + 1))->SetCrease(true);
    s.EdgeExists(at(kTestHullStations - 1, r), at(kTestHullStations - 1, r + 1))->SetCrease(true);
  }
  s.GetLayer(0)->SetSymmetric(true);
  s.GetLayer(0)->SetUseInHydrostatics(true);
  TNavoProjectSettings& project = Ship.ProjectSettings();
  project.SetProjectLength(kTestHullLength);
  project.SetProjectBeam(kTestHullBeam);
  project.SetProjectDraft(kTestHullDraft);
  project.FMainparticularsHasBeenset = true;
  Ship.SetBuild(false);
}

// Closes the test hull with a flat deck at its depth, from the sheer to the centre line,
// the sheer a crease: a hull that floats at large heels without making water over its
// open sheer.
inline void AddTestHullDeck(TNavoShip& Ship) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  // The transom's centre-line deck point, then one on the centre line at each station but
  // the stem, whose sheer point is on the centre line already.
  TNavoSubdivisionControlPoint* previous = s.ControlPoints()[static_cast<size_t>(kTestHullStations * kTestHullRows)].get();
  for (int32_t i = 0; i + 1 < kTestHullStations; ++i) {
    TNavoSubdivisionControlPoint* sheer = TestHullPoint(Ship, i, kTestHullRows - 1);
    TNavoSubdivisionControlPoint* next = TestHullPoint(Ship, i + 1, kTestHullRows - 1);
    if (i + 2 < kTestHullStations) {
      TNavoSubdivisionControlPoint* centre = s.AddControlPoint();
      centre->SetCoordinateDirect(T3DCoordinate{next->Coordinate().X, 0.0f, kTestHullDepth});
      s.AddControlFace({sheer, previous, centre, next}, true, nullptr);
      previous = centre;
    } else {
      s.AddControlFace({sheer, previous, next}, true, nullptr);
    }
    s.EdgeExists(sheer, next)->SetCrease(true);
  }
  s.EdgeExists(TestHullPoint(Ship, 0, kTestHullRows - 1),
               s.ControlPoints()[static_cast<size_t>(kTestHullStations * kTestHullRows)].get())
      ->SetCrease(true);
  Ship.SetBuild(false);
}

// Stations every 5 m, buttocks at 1, 2, 3 m, waterlines every 0.5 m to 3.5 m and one
// diagonal.
inline void AddTestHullIntersections(TNavoShip& Ship) {
  for (int32_t i = 1; i < 8; ++i) Ship.AddIntersection(fiStation, T3DPlane{1, 0, 0, -5.0f * i});
  for (int32_t i = 1; i <= 3; ++i) Ship.AddIntersection(fiButtock, T3DPlane{0, 1, 0, -1.0f * i});
  for (int32_t i = 1; i <= 7; ++i) Ship.AddIntersection(fiWaterline, T3DPlane{0, 0, 1, -0.5f * i});
  Ship.AddIntersection(fiDiagonal, T3DPlane{0, 1, 1, -4.0f});
}

}  // namespace navo::test
