// The hydrostatics engine serving the criteria: drafts with the model's length and main
// frame, the heel at which each of the model's critical points goes under water on a box,
// and a full evaluation that matches the plane geometry of the stand-in.
#include <string>

#include "balanced_box.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability_fixture.h"

namespace navo::test {
namespace {

// A box 20 m long, 10 m wide, 5 m deep at 3 m draft, heeled 0..60° (wall-sided, so every
// waterline passes through the centre line at the draft).
constexpr double kB = 10, kD = 5, kT = 3;

std::vector<T3DPlane> BoxPlanes() {
  std::vector<T3DPlane> planes;
  for (int a = 0; a <= 60; a += 5) planes.push_back(BoxPlane(a, kT));
  return planes;
}

class EngineHydrostatics : public ::testing::Test {
 protected:
  void SetUp() override { ship.ProjectSettings().SetProjectLength(20.0f); }
  TNavoCriticalPoint* Point(const char* Name, TNavoCriticalPointType Type, float X, float Y, float Z,
                            bool Symmetric = false) {
    TNavoCriticalPoint* p = ship.AddCriticalPoint();
    p->FDescription = Name;
    p->FPointType = Type;
    p->FPoint = MakePoint(X, Y, Z);
    p->FSymmetric = Symmetric;
    return p;
  }
  std::vector<std::string> Names(const std::vector<TNavoCriticalpointData>& Entries) const {
    std::vector<std::string> names;
    for (const auto& e : Entries) names.push_back(e.Object->FDescription);
    return names;
  }
  TNavoShip ship;
  TNavoEngineStabilityHydrostatics engine{ship};
};

TEST_F(EngineHydrostatics, DraftsAtTheModelsMainFrame) {
  float heel = 1, draft = 0, trim = 0;
  engine.WaterlinePlaneToDrafts(MakePlane(0, 0, 1, -2), heel, draft, trim);
  EXPECT_EQ(heel, 0.0f);
  EXPECT_FLOAT_EQ(draft, 2.0f);
  EXPECT_EQ(trim, 0.0f);
  // z = 1 + 0.1 x: 1 m aft, 3 m forward, 2 m at the default main frame (half the length).
  const T3DPlane trimmed = MakePlane(-0.1f, 0, 1, -1);
  engine.WaterlinePlaneToDrafts(trimmed, heel, draft, trim);
  EXPECT_FLOAT_EQ(draft, 2.0f);
  EXPECT_FLOAT_EQ(trim, 2.0f);
  ship.ProjectSettings().SetUseDefaultMainframeLocation(false);
  ship.ProjectSettings().SetProjectMainframeLocation(8.0f);
  engine.WaterlinePlaneToDrafts(trimmed, heel, draft, trim);
  EXPECT_FLOAT_EQ(draft, 1.8f);
  engine.WaterlinePlaneToDrafts(BoxPlane(-25, kT), heel, draft, trim);
  EXPECT_NEAR(heel, -25.0, 1e-4);
  EXPECT_NEAR(draft, kT, 1e-5);
  engine.WaterlinePlaneToDrafts(MakePlane(0, 0, -1, 2), heel, draft, trim);  // normal down
  EXPECT_EQ(heel, 180.0f);
}

TEST_F(EngineHydrostatics, DeckEdgesGoUnderWhereTheWallSidedBoxSaysOnEitherSide) {
  const double deckEdge = Degrees(std::atan((kD - kT) / (kB / 2)));  // 21.80°
  Point("starboard edge", ctDeckLine, 10, 5, 5);
  Point("port edge", ctDeckLine, 10, -5, 5);
  Point("both edges", ctDeckLine, 10, -5, 5, true);
  Point("port marker", ctMarker, 10, -5, 5);
  Point("both markers", ctMarker, 10, -5, 5, true);
  Point("keel", ctMarker, 10, 0, 0.5f);
  const std::vector<T3DPlane> planes = BoxPlanes();
  struct Expected {
    std::string Name;
    double Heel;
  };
  // The keel, first in the order of heels, trades places with the first entry and
  // leaves the equal ones behind it as they were: the exchange sort, not a stable one.
  const struct {
    bool HeelBothSides;
    std::vector<Expected> Entries;
  } cases[] = {
      // Heeled towards +y only: a point on the other side stays dry unless it exists on both.
      {false, {{"keel", 0}, {"both edges", deckEdge}, {"both markers", deckEdge}, {"starboard edge", deckEdge}}},
      // Either side: every point but the one-sided marker on the high side.
      {true,
       {{"keel", 0},
        {"port edge", deckEdge},
        {"both edges", deckEdge},
        {"both markers", deckEdge},
        {"starboard edge", deckEdge}}},
  };
  for (const auto& c : cases) {
    const std::vector<TNavoCriticalpointData> entries = engine.ProcessCriticalpoints(planes, c.HeelBothSides, {});
    ASSERT_EQ(entries.size(), c.Entries.size()) << c.HeelBothSides;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TNavoCriticalpointData& e = entries[i];
      SCOPED_TRACE(e.Object->FDescription + (c.HeelBothSides ? " both sides" : " one side"));
      EXPECT_EQ(e.Object->FDescription, c.Entries[i].Name);
      EXPECT_NEAR(e.Value, c.Entries[i].Heel, 1e-3);
      const T3DCoordinate p = e.Object->FPoint;
      if (c.Entries[i].Heel == 0) {
        // Under water at the first plane: reported with that plane.
        EXPECT_EQ(e.WLPlane, planes.front());
        continue;
      }
      // The plane at that moment is a unit-normal waterline through the point (or its
      // image on the side that goes under).
      EXPECT_NEAR(VectorLength(PlaneNormal(e.WLPlane)), 1.0, 1e-6);
      EXPECT_NEAR(PlaneDistance(MakePoint(p.X, 5, p.Z), e.WLPlane), 0.0, 1e-5);
      EXPECT_NEAR(PlaneDistance(MakePoint(0, 0, kT), e.WLPlane), 0.0, 1e-5);
    }
  }
}

TEST_F(EngineHydrostatics, EqualHeelsKeepTheOrderOfTheExchangeSort) {
  // Two vents at one height go under together at 21.8°, a lower one first at 11.3°. The
  // exchange sort swaps the lower one with the first vent, so the two equal ones end up
  // the other way round; a stable sort would keep them as listed.
  Point("vent A", ctDownFlooding, 5, 5, 5);
  Point("vent B", ctDownFlooding, 15, 5, 5);
  Point("vent C", ctDownFlooding, 10, 5, 4);
  const std::vector<TNavoCriticalpointData> entries = engine.ProcessCriticalpoints(BoxPlanes(), true, {});
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"vent C", "vent B", "vent A"}));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NEAR(entries[0].Value, Degrees(std::atan(1.0 / 5.0)), 1e-3);
  EXPECT_EQ(entries[1].Value, entries[2].Value);
}

TEST_F(EngineHydrostatics, AdditionalPointsFollowTheModelsAndLeadBackToTheirObjects) {
  Point("deck", ctDeckLine, 10, 5, 5);
  TNavoCriticalPoint pipe(&ship, nullptr, nullptr);
  pipe.FDescription = "air pipe";
  pipe.FPointType = ctDownFlooding;
  pipe.FPoint = MakePoint(10, -4, 5);  // under at atan(2/4) = 26.57° heeled to -y
  const std::vector<TNavoCriticalpointData> entries =
      engine.ProcessCriticalpoints(BoxPlanes(), true, {nullptr, &pipe});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Object, ship.GetCriticalPoint(0));
  EXPECT_EQ(entries[1].Object, &pipe);
  // The locations measured lived only inside the call; the entries keep none of them.
  EXPECT_EQ(entries[0].Point, nullptr);
  EXPECT_EQ(entries[1].Point, nullptr);
  EXPECT_NEAR(entries[1].Value, Degrees(std::atan(2.0 / 4.0)), 1e-3);
  // Nothing to test: no entries, and none without planes.
  TNavoShip empty;
  TNavoEngineStabilityHydrostatics nothing(empty);
  EXPECT_TRUE(nothing.ProcessCriticalpoints(BoxPlanes(), true, {}).empty());
  EXPECT_TRUE(engine.ProcessCriticalpoints({}, true, {&pipe}).empty());
}

// A whole evaluation (equilibrium, openings, freeboard, criteria) gives the same figures
// through the engine as through the plane geometry of the stand-in: both measure every
// opening on both sides, so symmetric points agree too.
TEST_F(EngineHydrostatics, AnEvaluationMatchesTheStandIn) {
  Point("starboard edge", ctDeckLine, 10, 5, 5);
  Point("port edge", ctDeckLine, 10, -5, 5);
  Point("vent", ctDownFlooding, 8, -3, 6, true);                               // 45.00°
  Point("door", ctWeatherTight, 12, 4.5f, 5.5f);                               // 29.05°
  Point("tank vent", ctTankConnection, 12, 1, 3.5f);                           // ignored
  PlaneHydrostatics standIn(&ship, 20.0f, 10.0f);
  struct Run {
    TNavoCriteriaInput In;
    bool Complies = false;
    std::vector<float> Areas;
  };
  auto run = [&](TNavoStabilityHydrostatics& Hydrostatics) {
    TNavoCriterionSection section(nullptr);
    section.AddDownfloodingPoint("hatch", MakePoint(6, 2, 6));  // 56.31°, beyond the vent
    section.Add(AreaBetween(0, 30, 0.055f));
    auto* df = static_cast<AreaCriterion*>(section.Add(AreaBetween(0, 60, 0.09f)));
    df->Upper.UseDownFloodingAngle = true;
    section.Add(GMCriterion(0.15f));
    Run r;
    r.In = BoxInput(1.5, 2.78, 3.9, kT);
    r.In.Navoship = &ship;
    r.In.Hydrostatics = &Hydrostatics;
    r.In.WaterlinePlane = T3DPlane{};  // found from the table
    r.In.Data[0].GZ = -0.02f;          // a small list: equilibrium between 0° and 5°
    section.EvaluateStability(r.In, nullptr);
    r.Complies = section.Complies();
    for (int32_t i = 0; i < 2; ++i) r.Areas.push_back(static_cast<AreaCriterion*>(section.Items(i))->FArea);
    return r;
  };
  const Run expected = run(standIn);
  const Run actual = run(engine);
  EXPECT_NEAR(actual.In.DownfloodingAngle, 45.0, 0.05);
  EXPECT_NEAR(actual.In.DeckImmersionAngle, Degrees(std::atan(2.0 / 5.0)), 0.05);
  EXPECT_NEAR(actual.In.WTOpenImmersionAngle, Degrees(std::atan(2.5 / 4.5)), 0.05);
  const struct {
    const char* Name;
    float Actual, Expected;
  } figures[] = {
      {"downflooding", actual.In.DownfloodingAngle, expected.In.DownfloodingAngle},
      {"deck immersion", actual.In.DeckImmersionAngle, expected.In.DeckImmersionAngle},
      {"weathertight", actual.In.WTOpenImmersionAngle, expected.In.WTOpenImmersionAngle},
      {"freeboard", actual.In.Freeboard, expected.In.Freeboard},
      {"heel", actual.In.HeelingAngle, expected.In.HeelingAngle},
      {"draft", actual.In.Draft, expected.In.Draft},
      {"trim", actual.In.Trim, expected.In.Trim},
      {"range", actual.In.Range, expected.In.Range},
      {"area to 30", actual.Areas[0], expected.Areas[0]},
      {"area to downflooding", actual.Areas[1], expected.Areas[1]},
  };
  for (const auto& f : figures) EXPECT_NEAR(f.Actual, f.Expected, 1e-4) << f.Name;
  EXPECT_GT(actual.In.HeelingAngle, 0.0f);
  EXPECT_TRUE(actual.In.DecklinePresent && expected.In.DecklinePresent);
  EXPECT_EQ(actual.Complies, expected.Complies);
}

// The stability table of the box as the engine balances it, heeled 0..60°, judged through
// the engine: the openings go under where the geometry says, also past the deck edge.
TEST_F(EngineHydrostatics, OpeningsOfABoxTheEngineBalanced) {
  const double KG = 3.9;
  const std::vector<TBalancedPosition> positions = BalancedBox(20, kB, kD, kT, KG, 5, 60);
  ASSERT_EQ(positions.size(), 13u);
  TNavoCriteriaInput in;
  for (const TBalancedPosition& p : positions) {
    TNavoCriteriaRecord r;
    r.Angle = p.Angle;
    r.GZ = p.GZ;
    r.KNSinPhi = p.KNSinPhi;
    r.KGSinphi = static_cast<float>(KG * std::sin(p.Angle * kRad));
    r.Plane = p.Plane;
    in.Data.push_back(r);
  }
  in.NoAngles = static_cast<int32_t>(in.Data.size());
  in.WaterlinePlane = in.Data.front().Plane;
  in.Navoship = &ship;
  in.Hydrostatics = &engine;
  Point("deck edge", ctDeckLine, 10, 5, 5, true);
  Point("vent", ctDownFlooding, 8, -3, 6, true);
  Point("door", ctWeatherTight, 12, 4.5f, 5.5f);
  TNavoCriterionSection section(nullptr);
  section.Add(GMCriterion(0.15f));
  section.EvaluateStability(in, nullptr);
  // Before the deck edge goes under, the waterlines turn about the centre line at the draft.
  const double deckEdge = Degrees(std::atan((kD - kT) / (kB / 2)));  // 21.80°
  // Then, while the bilge on the high side stays under, the dry wedge over the low deck
  // holds the freeboard's volume: (D - h + t B/2)² / 2t = B (D - T) gives the height h of
  // the waterline on the centre line at t = tan φ. The door (y 4.5, z 5.5) goes under
  // where h + 4.5 t = 5.5, at tan φ = 0.5434: 28.52°.
  const double h1 = [](double t) { return kD + kB / 2 * t - std::sqrt(2 * t * kB * (kD - kT)); }(0.54338);
  ASSERT_NEAR(h1 + 4.5 * 0.54338, 5.5, 1e-4);
  const double door = Degrees(std::atan(0.54338));
  // Once the bilge rises too, the waterline keeps the area under it by turning about
  // (y -1, z 2.5): h = D/2 + t B (T - D/2) / D = 2.5 + t; the vent's image (3, 6) goes
  // under at 2.5 + 4 t = 6: 41.19°.
  const double vent = Degrees(std::atan(3.5 / 4.0));
  EXPECT_NEAR(in.DeckImmersionAngle, deckEdge, 0.05);  // the plane at 25° is past it already
  EXPECT_NEAR(in.WTOpenImmersionAngle, door, 0.1);  // planes 5° apart that share no line
  EXPECT_NEAR(in.DownfloodingAngle, vent, 0.02);
  EXPECT_TRUE(in.DecklinePresent);
  EXPECT_NEAR(in.Freeboard, kD - kT, 1e-3);
}

}  // namespace
}  // namespace navo::test
