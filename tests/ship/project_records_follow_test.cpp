// What the project keeps of its own follows the whole model by what each number is: the
// loading computer's drawings are places, an
// envelope's points are places along the ship with their allowed values kept, the bilge
// keels' area and the resistance inputs convert with the units only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/coordinates.h"
#include "model/model_fixture.h"
#include "model/strength_envelope.h"
#include "model/wind_silhouette.h"
#include "ship/loadicator_data.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "stability/resistance/resistance_module.h"

namespace navo {
namespace {

constexpr float kFoot = 0.304801f;

// In an envelope point X is the place along the ship and Y the allowed value there, so a change
// may touch X only.
struct TFigures {
  T3DCoordinate Profile, Bodyplan;
  std::vector<T2DCoordinate> Envelope;
  float BilgeKeelArea = 0, ResistanceLpp = 0;
};

class TProjectRecords {
 public:
  TProjectRecords() {
    ship.ProjectSettings().SetProjectLength(100);
    // The two views read X differently: in the profile it runs along the ship, in the body plan
    // across it. Y stays 0 in both and Z is the height.
    for (auto [view, point] : {std::pair{&ship.LoadicatorData().ProfileView(), MakePoint(10, 0, 2)},
                               std::pair{&ship.LoadicatorData().BodyplanView(), MakePoint(3, 0, 2)}}) {
      auto curve = std::make_unique<TNavoSpline>();
      curve->Add(point);
      view->Add(std::move(curve));
    }
    auto envelope = std::make_unique<TNavoEnvelope>(&ship);
    // The two allowed values differ, so points put in another order without their values would
    // show.
    envelope->Add(0, 10);
    envelope->Add(100, 20);
    ship.ProjectSettings().AddEnvelope(std::move(envelope));
    TNavoWindSilhouette* silhouette = ship.AddWindSilhouette();
    silhouette->SetBilgeKeelArea(5);
    // 98 rather than the project length of 100, so that the one cannot pass for the other.
    ship.ResistanceComponent().InputData().FLpp = 98;
  }
  TFigures Figures() const {
    TFigures f;
    f.Profile = ship.LoadicatorData().ProfileView().Items(0).Points(0);
    f.Bodyplan = ship.LoadicatorData().BodyplanView().Items(0).Points(0);
    const TNavoEnvelope& envelope = *ship.ProjectSettings().Envelope(0);
    for (int32_t i = 0; i < envelope.Count(); ++i) f.Envelope.push_back(envelope.GetPoint(i));
    f.BilgeKeelArea = ship.GetWindSilhouette(0)->BilgeKeelArea();
    f.ResistanceLpp = ship.ResistanceComponent().InputData().FLpp;
    return f;
  }

  // Members are built in the order declared, so the headless interface is there before the ship
  // and outlives it.
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST(ProjectRecordsFollow, EachNumberFollowsTheWholeModelByWhatItIs) {
  struct TRow {
    const char* Name;
    std::function<void(TNavoShip&)> Change;
    TFigures Expected;
  };
  // Feet in one metre, about 3.2808; an area takes it twice, so 5 m² becomes about 53.82.
  const float ft = 1 / kFoot;
  // The move by (10, 2, 1) takes the profile point from (10, 0, 2) to (20, 0, 3), but the body
  // plan point from (3, 0, 2) to (5, 0, 3), as its X takes the shift across the ship.
  const std::vector<TRow> rows = {
      {"move (10, 2, 1)",
       [](TNavoShip& s) { TransformModel(s, "Move", TNavoModelTransform::Moving({10, 2, 1}), true, true); },
       {{20, 0, 3}, {5, 0, 3}, {{10, 10}, {110, 20}}, 5, 98}},
      {"scale x2", [](TNavoShip& s) { TransformModel(s, "Scale", TNavoModelTransform::Scaling({2, 2, 2}), true, true); },
       {{20, 0, 4}, {6, 0, 4}, {{0, 10}, {200, 20}}, 5, 98}},
      // Mirrored along the ship, the envelope's points run by ascending x again.
      {"mirror along x",
       [](TNavoShip& s) { TransformModel(s, "Scale", TNavoModelTransform::Scaling({-1, 1, 1}), true, true); },
       {{-10, 0, 2}, {3, 0, 2}, {{-100, 20}, {0, 10}}, 5, 98}},
      {"mirror across",
       [](TNavoShip& s) { TransformModel(s, "Scale", TNavoModelTransform::Scaling({1, -1, 1}), true, true); },
       {{10, 0, 2}, {-3, 0, 2}, {{0, 10}, {100, 20}}, 5, 98}},
      {"switch to feet", [](TNavoShip& s) { s.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {{10 * ft, 0, 2 * ft}, {3 * ft, 0, 2 * ft}, {{0, 10}, {100 * ft, 20}}, 5 * ft * ft,
        98 * ft}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row starts from new records, so no change adds to the one before.
    TProjectRecords t;
    row.Change(t.ship);
    const TFigures is = t.Figures();
    const TFigures& e = row.Expected;
    for (auto [a, b] : {std::pair{is.Profile, e.Profile}, std::pair{is.Bodyplan, e.Bodyplan}}) {
      EXPECT_NEAR(a.X, b.X, 1e-3);
      EXPECT_NEAR(a.Y, b.Y, 1e-3);
      EXPECT_NEAR(a.Z, b.Z, 1e-3);
    }
    // Stops here on a differing count, as the loop indexes both lists by the expected size.
    ASSERT_EQ(is.Envelope.size(), e.Envelope.size());
    for (size_t i = 0; i < e.Envelope.size(); ++i) {
      EXPECT_NEAR(is.Envelope[i].X, e.Envelope[i].X, 1e-3) << i;
      // Compared exactly, since no row may convert or scale an allowed value, not even the switch
      // to feet.
      EXPECT_EQ(is.Envelope[i].Y, e.Envelope[i].Y) << i;
    }
    EXPECT_NEAR(is.BilgeKeelArea, e.BilgeKeelArea, 1e-3);
    EXPECT_NEAR(is.ResistanceLpp, e.ResistanceLpp, 1e-3);
  }
}

}  // namespace
}  // namespace navo
