// The criterion tree and the section: compliance roll-up, locking, the limiting VCG of a
// criterion and of a set, the derived values of an evaluation, and openings and
// freeboard of a box with a deck edge and one opening.
#include "foundation/user_strings.h"
#include "support/hostile_translation.h"
#include "stability_fixture.h"

namespace navo::test {
namespace {

// A criterion whose limiting VCG is fixed.
class FixedLimit : public TNavoCriterionbase {
 public:
  explicit FixedLimit(float Limit) : TNavoCriterionbase(nullptr), FLimit(Limit) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<FixedLimit>(FLimit); }
  float CalculateMaxVCG(const TNavoCriteriaInput&, THTMLStringArray*, std::vector<TBitmap>*) override { return FLimit; }
  float FLimit;
};

// A criterion or section is named by its kind in the language ("Section", "Criterion").
std::string TranslatedKinds(int32_t Number) { return "T" + std::to_string(Number); }

TEST(CriterionTree, KindNamesAreInTheLanguage) {
  TNavoCriterionSection section(nullptr);
  const FixedLimit criterion(1.0f);
  EXPECT_EQ(section.Name(), "Section");
  EXPECT_EQ(criterion.Name(), "Criterion");
  const TScopedTranslation language(TranslatedKinds);
  EXPECT_EQ(section.Name(), "T6402");
  EXPECT_EQ(criterion.Name(), "T507");
}

TEST(CriterionTree, ComplianceAndLocking) {
  TNavoCriterionSection section(nullptr);
  EXPECT_FALSE(section.Complies());  // no children: its own flag, false after Clear
  EXPECT_TRUE(section.Intact() == false && section.Damage() == false);
  section.SetValidFor("Cargo ships");
  section.SetDamage(true);
  section.Clear();
  EXPECT_TRUE(section.Intact());
  EXPECT_FALSE(section.Damage());
  EXPECT_EQ(section.ValidFor(), "");
  EXPECT_FALSE(section.ValidCriterion());
  auto* gm = section.Add(GMCriterion(0.15f));
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 4.0, 2.0);  // GM 1
  section.EvaluateStability(in, nullptr);
  EXPECT_TRUE(section.Complies());
  EXPECT_TRUE(section.ValidCriterion());
  section.SetLocked(true);
  gm->SetLocked(false);
  EXPECT_TRUE(gm->Locked());
  section.SetEditable(false);
  EXPECT_TRUE(section.ContainsNonEditableItems());
  EXPECT_FALSE(gm->Editable());
  auto folder = std::make_unique<TNavoCriterionSection>(nullptr);
  folder->Add(std::make_unique<TNavoCriterionSection>(nullptr));
  EXPECT_FALSE(folder->ValidCriterion());
  EXPECT_EQ(gm->ParentSection(), &section);
}

TEST(CriterionTree, AssignCopiesChildrenAndOwnPoints) {
  TNavoCriterionSection source(nullptr);
  source.SetDescription("Set A");
  source.SetValidFor("All ships");
  source.Add(GMCriterion(0.15f))->SetDescription("GM");
  source.AddDownfloodingPoint("Vent", MakePoint(10, 2, 5));
  TNavoCriterionSection copy(nullptr);
  copy.Assign(source);
  EXPECT_EQ(copy.Description(), "Set A");
  EXPECT_EQ(copy.ValidFor(), "All ships");
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Items(0)->Description(), "GM");
  EXPECT_EQ(copy.Items(0)->Parent(), &copy);
  ASSERT_EQ(copy.NumberOfPoints(), 1);
  EXPECT_EQ(copy.DownfloodingPoint(0)->FPoint, MakePoint(10, 2, 5));
  EXPECT_NE(copy.Identifier(), source.Identifier());
}

TEST(LimitingVCG, GMLimitIsKMLessTheRequiredGM) {
  struct Box { double KB, BM; };
  for (const Box b : {Box{1.0, 4.0}, Box{0.5, 2.0}, Box{2.5, 6.0}, Box{1.2, 0.8}}) {
    SCOPED_TRACE(::testing::Message() << "KB " << b.KB << " BM " << b.BM);
    TNavoCriteriaInput in = BoxInput(b.KB, b.BM, b.KB + b.BM - 0.5, 2.0);
    auto gm = GMCriterion(0.15f);
    const float limit = gm->CalculateMaxVCG(in, nullptr, nullptr);
    EXPECT_NEAR(limit, b.KB + b.BM - 0.15, 0.001);
  }
}

TEST(LimitingVCG, TheSetTakesTheLowestLimit) {
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 3.0, 2.0);
  TNavoCriterionSection section(nullptr);
  section.Add(GMCriterion(0.15f));
  section.Add(AreaBetween(0, 30, 0.055f));
  section.Add(AreaBetween(30, 40, 0.2f));
  TFloatArray data;
  const float limit = section.CalculateMaxVCG(in, data, nullptr, nullptr);
  ASSERT_EQ(data.size(), 4u);
  EXPECT_NEAR(data[0], 4.85, 0.001);
  // Each area criterion's limit is where its area meets the requirement: check it by the
  // closed form of the area with KG = limit: ∫KN sinφ dφ − KG (cos φ1 − cos φ2).
  auto knArea = [](double from, double to) {
    // KN sinφ = sinφ (KM + ½ BM tan²φ): GM = KM gives ∫ = KM(cos a − cos b) + ½BM(sec + cos terms).
    return WallSidedArea(to * kRad, 5.0, 4.0) - WallSidedArea(from * kRad, 5.0, 4.0);
  };
  auto areaAt = [&](double kg, double from, double to) {
    return knArea(from, to) - kg * (std::cos(from * kRad) - std::cos(to * kRad));
  };
  EXPECT_NEAR(areaAt(data[1], 0, 30), 0.055, 2e-4);
  EXPECT_NEAR(areaAt(data[2], 30, 40), 0.2, 2e-4);
  EXPECT_FLOAT_EQ(data[3], std::min({data[0], data[1], data[2]}));
  EXPECT_FLOAT_EQ(limit, data[3]);
  // The report says the limit is a fluid KG.
  THTMLStringArray html;
  std::vector<TBitmap> images;
  TNavoCriterionSection one(nullptr);
  one.Add(GMCriterion(0.15f))->SetDescription("GM at least 0.15 m");
  one.CalculateMaxVCG(in, data, &html, &images);
  ASSERT_FALSE(html.empty());
  EXPECT_NE(html[0].find("fluid KG"), std::string::npos);
  EXPECT_EQ(images.size(), 1u);
}

TEST(LimitingVCG, SetLimitsAsListed) {
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 3.0, 2.0);
  TNavoCriterionSection section(nullptr);
  section.Add(std::make_unique<FixedLimit>(1.2f));
  section.Add(std::make_unique<FixedLimit>(0.0f));
  section.Add(std::make_unique<FixedLimit>(1.5f));
  auto* excluded = section.Add(std::make_unique<FixedLimit>(0.5f));
  excluded->SetIncludeInMaxVCG(false);
  TFloatArray data;
  std::vector<std::string> reasons;
  // A criterion no VCG above 0 meets makes the set's limit 0: none.
  EXPECT_EQ(section.CalculateMaxVCG(in, data, nullptr, nullptr, &reasons), 0.0f);
  EXPECT_EQ(data, (TFloatArray{1.2f, 0.0f, 1.5f, 0.0f}));
  section.Items(1)->SetDescription("Area to 30");
  EXPECT_EQ(section.MaxVCGMissingText(data, reasons),
            "The set gives no limiting VCG: no VCG above 0 meets Area to 30.");
  // A criterion that gives no limit at all leaves the set without one: never the lowest
  // of the others, which would read as a margin the condition may not have.
  section.Items(1)->SetIncludeInMaxVCG(false);
  section.Add(std::make_unique<FixedLimit>(-1.0f))->SetDescription("Weather");
  section.Items(4)->SetIncludeInMaxVCG(true);
  EXPECT_EQ(section.CalculateMaxVCG(in, data, nullptr, nullptr, &reasons), kNoMaxVCG);
  EXPECT_EQ(data, (TFloatArray{1.2f, 1.5f, -1.0f, kNoMaxVCG}));
  EXPECT_NE(section.MaxVCGMissingText(data, reasons).find("give no limit: Weather"), std::string::npos);
  // Only the limits of a set that has one are no reason.
  section.Items(4)->SetIncludeInMaxVCG(false);
  EXPECT_FLOAT_EQ(section.CalculateMaxVCG(in, data, nullptr, nullptr, &reasons), 1.2f);
  EXPECT_EQ(section.MaxVCGMissingText(data, reasons), "");
  // No criterion at all: no limit, and the reason says so.
  TNavoCriterionSection empty(nullptr);
  EXPECT_EQ(empty.CalculateMaxVCG(in, data, nullptr, nullptr, &reasons), 0.0f);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(empty.MaxVCGMissingText(data, reasons), GetUserString(1079));
}

TEST(LimitingVCG, OddInputsGiveAStatedResult) {
  // KM = 0: the first trial is at VCG 0 with GM 0, and GM = KM − VCG never reaches 0.15.
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 3.0, 2.0);
  in.KM = 0.0f;
  auto gm = GMCriterion(0.15f);
  const float limit = gm->CalculateMaxVCG(in, nullptr, nullptr);
  EXPECT_TRUE(std::isfinite(limit));
  EXPECT_EQ(limit, 0.0f);
  // A criterion that never complies yields 0; one that always complies runs to the upper bound.
  auto never = std::make_unique<ValueCriterion>(ctGreater, 1.0f, [](const TNavoCriteriaInput&) { return 0.0f; });
  EXPECT_EQ(never->CalculateMaxVCG(BoxInput(1.0, 4.0, 3.0, 2.0), nullptr, nullptr), 0.0f);
  auto always = std::make_unique<ValueCriterion>(ctGreater, 1.0f, [](const TNavoCriteriaInput&) { return 2.0f; });
  TNavoCriteriaInput box = BoxInput(1.0, 4.0, 3.0, 2.0);
  EXPECT_NEAR(always->CalculateMaxVCG(box, nullptr, nullptr), MaxVCGUpperBound(box), 0.002);
  // An empty table.
  TNavoCriteriaInput empty;
  EXPECT_EQ(GMCriterion(0.15f)->CalculateMaxVCG(empty, nullptr, nullptr), 0.0f);
}

TEST(Evaluation, DerivedValuesOfTheCondition) {
  TNavoCriterionSection section(nullptr);
  auto* first = static_cast<ValueCriterion*>(section.Add(
      std::make_unique<ValueCriterion>(ctLessOrEqual, 15.0f, [](const TNavoCriteriaInput&) { return 3.0f; })));
  auto* second = static_cast<ValueCriterion*>(section.Add(
      std::make_unique<ValueCriterion>(ctLessOrEqual, 15.0f, [](const TNavoCriteriaInput&) { return 4.0f; })));
  first->FReportsHeel = second->FReportsHeel = true;
  TNavoCriteriaInput in = TableOf([](double p) { return 0.5 * std::sin(2 * p) - 0.1; }, 0, 90, 5);
  in.WaterlinePlane = BoxPlane(0, 2.0);
  section.EvaluateStability(in, nullptr);
  EXPECT_EQ(in.HeelingAngle, 4.0f);  // the second equilibrium-angle criterion
  EXPECT_NEAR(in.VanishingStabAngle, 84.2175, 1e-3);
  EXPECT_EQ(in.DownfloodingAngle, 90.0f);
  EXPECT_NEAR(in.Range, 84.2175 - 4.0, 1e-3);
  EXPECT_EQ(in.GZCurve, nullptr);
  // Range is 0 when the downflooding angle lies below the heel.
  first->FRead = second->FRead = [](const TNavoCriteriaInput&) { return 95.0f; };
  section.EvaluateStability(in, nullptr);
  EXPECT_EQ(in.Range, 0.0f);
}

TEST(Evaluation, EquilibriumFromTheTableWhenThePlaneIsMissing) {
  TNavoCriteriaInput in;
  for (int a = 0; a <= 60; a += 2) {
    TNavoCriteriaRecord r;
    r.Angle = static_cast<float>(a);
    r.GZ = static_cast<float>(0.3 * std::sin((a - 2) * kRad));  // rises through zero at 2°
    r.Plane = BoxPlane(a, 3.0);
    in.Data.push_back(r);
  }
  in.NoAngles = static_cast<int32_t>(in.Data.size());
  PlaneHydrostatics hydrostatics(nullptr, 20.0f, 10.0f);
  in.Hydrostatics = &hydrostatics;
  TNavoCriterionSection section(nullptr);
  section.Add(GMCriterion(0.0f));
  section.EvaluateStability(in, nullptr);
  EXPECT_NEAR(in.HeelingAngle, 2.0, 0.01);
  EXPECT_NEAR(in.Draft, 3.0, 1e-4);
  EXPECT_TRUE(ValidPlane(in.WaterlinePlane));
}

// A box 20 m long, 10 m wide, 5 m deep at 3 m draft (freeboard 2 m).
class BoxOpenings : public ::testing::Test {
 protected:
  void SetUp() override {
    ship.ProjectSettings().SetProjectLength(20.0f);
    hydrostatics = std::make_unique<PlaneHydrostatics>(&ship, 20.0f, 10.0f);
    in = BoxInput(1.5, 2.78, 3.0, 3.0);
    in.Navoship = &ship;
    in.Hydrostatics = hydrostatics.get();
  }
  TNavoCriticalPoint* Point(TNavoCriticalPointType Type, float X, float Y, float Z) {
    TNavoCriticalPoint* p = ship.AddCriticalPoint();
    p->FPointType = Type;
    p->FPoint = MakePoint(X, Y, Z);
    return p;
  }
  TNavoShip ship;
  std::unique_ptr<PlaneHydrostatics> hydrostatics;
  TNavoCriteriaInput in;
  TNavoCriterionSection section{nullptr};
};

TEST_F(BoxOpenings, ImmersionAnglesAndFreeboard) {
  Point(ctDeckLine, 10, 5, 5);
  Point(ctDeckLine, 10, -5, 5);
  TNavoCriticalPoint* vent = Point(ctDownFlooding, 8, 3, 6);
  Point(ctWeatherTight, 12, 4.5, 5.5);
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_NEAR(in.DeckImmersionAngle, Degrees(std::atan(2.0 / 5.0)), 0.05);   // 21.80°
  EXPECT_NEAR(in.DownfloodingAngle, Degrees(std::atan(3.0 / 3.0)), 0.05);    // 45.00°
  EXPECT_NEAR(in.WTOpenImmersionAngle, Degrees(std::atan(2.5 / 4.5)), 0.05); // 29.05°
  EXPECT_TRUE(in.DecklinePresent);
  EXPECT_NEAR(in.Freeboard, 2.0, 1e-5);
  // Skipping the vent leaves the table's last angle.
  std::vector<const TNavoCriticalPoint*> skip{vent};
  section.CalculateDownfloodingAngles(in, &skip);
  EXPECT_EQ(in.DownfloodingAngle, 60.0f);

  const T3DPlane heeled = BoxPlane(10, 3.0);
  const double s = std::sin(10 * kRad), c = std::cos(10 * kRad);
  bool noDeck = true;
  section.SetNavoship(&ship);
  EXPECT_NEAR(section.CalculateFreeboard(heeled, ftMinimum, noDeck), -5 * s + 2 * c, 1e-5);
  EXPECT_FALSE(noDeck);
  EXPECT_NEAR(section.CalculateFreeboard(heeled, ftAverage, noDeck), 2 * c, 1e-5);
  EXPECT_NEAR(section.CalculateFreeboard(heeled, ftMinimumMidships, noDeck), -5 * s + 2 * c, 1e-5);
  EXPECT_NEAR(section.CalculateFreeboard(heeled, ftAverageMidships, noDeck), 2 * c, 1e-5);
  EXPECT_NEAR(section.CalculateFreeboard(BoxPlane(0, 3.0), ftMinimum, noDeck), 2.0, 1e-5);
}

TEST_F(BoxOpenings, WithoutCriticalPoints) {
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_EQ(in.DownfloodingAngle, 60.0f);
  EXPECT_EQ(in.WTOpenImmersionAngle, 60.0f);
  EXPECT_EQ(in.DeckImmersionAngle, 0.0f);
  EXPECT_FALSE(in.DecklinePresent);
  EXPECT_EQ(in.Freeboard, 0.0f);
  bool noDeck = false;
  section.SetNavoship(&ship);
  EXPECT_EQ(section.CalculateFreeboard(BoxPlane(0, 3.0), ftMinimum, noDeck), 0.0f);
  EXPECT_TRUE(noDeck);
}

TEST_F(BoxOpenings, DeckLineThatStaysDry) {
  Point(ctDeckLine, 10, 1, 9);
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_TRUE(in.DecklinePresent);
  EXPECT_EQ(in.DeckImmersionAngle, 180.0f);
  EXPECT_EQ(in.Freeboard, 1000000.0f);
}

TEST_F(BoxOpenings, TheSectionsOwnOpeningCountsWithoutModelPoints) {
  // Goes under at atan(2/5) = 21.8°, though the model has no critical point at all.
  section.AddDownfloodingPoint("Air pipe", MakePoint(10, 5, 5));
  auto* gm = section.Add(GMCriterion(0.15f));
  gm->CalculateDownfloodingAngles(in, nullptr);
  EXPECT_NEAR(in.DownfloodingAngle, Degrees(std::atan(2.0 / 5.0)), 0.05);
  // With a model point of another kind, the same.
  Point(ctMarker, 0, 0, 20);
  gm->CalculateDownfloodingAngles(in, nullptr);
  EXPECT_NEAR(in.DownfloodingAngle, Degrees(std::atan(2.0 / 5.0)), 0.05);
}

TEST_F(BoxOpenings, WithoutHydrostaticsNoOpeningIsJudged) {
  Point(ctDownFlooding, 8, 3, 6);
  in.Hydrostatics = nullptr;
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_EQ(in.DownfloodingAngle, 60.0f);
}

// A deck point that exists on both sides is measured on both, and on a wave where the wave
// has moved it: by every freeboard type and by the freeboard of the openings.
TEST_F(BoxOpenings, SymmetricDeckPointsAndWavesInTheFreeboard) {
  const double s = std::sin(10 * kRad), c = std::cos(10 * kRad);
  const double low = -5 * s + 2 * c, high = 5 * s + 2 * c;  // the deck edge going under, and rising
  const T3DPlane heeled = BoxPlane(10, 3.0);
  section.SetNavoship(&ship);
  bool noDeck = true;
  struct Case {
    TNavoFreeboardType Type;
    double Heeled, Upright;
  };
  const Case cases[] = {
      {ftMinimum, low, 2.0},
      {ftAverage, 2 * c, 2.0},
      {ftMinimumMidships, low, 2.0},
      {ftAverageMidships, 2 * c, 2.0},
  };
  // Listed on the side that rises (or on the centre plane's other side: the same point).
  for (float y : {-5.0f, 5.0f}) {
    ship.CriticalPoints().Clear();
    TNavoCriticalPoint* deck = Point(ctDeckLine, 10, y, 5);
    deck->FSymmetric = true;
    for (const Case& k : cases) {
      EXPECT_NEAR(section.CalculateFreeboard(heeled, k.Type, noDeck), k.Heeled, 1e-5) << k.Type << " y " << y;
      EXPECT_NEAR(section.CalculateFreeboard(BoxPlane(0, 3.0), k.Type, noDeck), k.Upright, 1e-5) << k.Type;
    }
    // The equilibrium heeled 10°: the freeboard of the deck line is that of the low side.
    in.WaterlinePlane = heeled;
    section.CalculateDownfloodingAngles(in, nullptr);
    EXPECT_NEAR(in.Freeboard, low, 1e-5) << y;
  }
  // Only one side, not symmetric: the rising side's own distance.
  ship.CriticalPoints().Clear();
  Point(ctDeckLine, 10, -5, 5);
  in.WaterlinePlane = heeled;
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_NEAR(in.Freeboard, high, 1e-5);

  // A wave crest that lifts the water 0.6 m at the deck point.
  ship.CriticalPoints().Clear();
  TNavoCriticalPoint* deck = Point(ctDeckLine, 10, 5, 5);
  deck->FSymmetric = true;
  deck->OnWaveTransformation = [](const T3DCoordinate&) { return T3DCoordinate{0, 0, -0.6f}; };
  deck->OnWaveExtents = [](T3DCoordinate&, T3DCoordinate&) {};
  deck->OnWaveTransformTriangle = [](T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
  for (const Case& k : cases)
    EXPECT_NEAR(section.CalculateFreeboard(BoxPlane(0, 3.0), k.Type, noDeck), 1.4, 1e-5) << k.Type;
  in.WaterlinePlane = BoxPlane(0, 3.0);
  section.CalculateDownfloodingAngles(in, nullptr);
  EXPECT_NEAR(in.Freeboard, 1.4, 1e-5);
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

TEST(ResultTable, SingleAndCombined) {
  TNavoCriterionSection a(nullptr), b(nullptr);
  a.SetDescription("Set A");
  a.SetValidFor("Cargo ships");
  a.Add(AreaBetween(0, 30, 0.055f))->SetDescription("Area 0-30");
  b.SetDescription("Set B");
  b.Add(GMCriterion(5.0f));  // fails: GM 1
  TNavoCriteriaInput in = BoxInput(1.0, 4.0, 4.0, 2.0);
  THTMLStringArray single;
  a.EvaluateStability(in, &single);
  std::string text;
  for (const std::string& line : single) text += line + "\n";
  for (const char* piece : {"Evaluation of criteria", "<b>Set A</b>", "<i>Cargo ships</i>", "Attained value",
                            "Required value", "Area 0-30", "#008000", "The condition complies with the stability criteria"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  THTMLStringArray combined;
  EvaluateCriteriaSections({&a, &b}, in, false, &combined, nullptr);
  text.clear();
  for (const std::string& line : combined) text += line + "\n";
  EXPECT_NE(text.find("Set A"), std::string::npos);
  EXPECT_NE(text.find("Set B"), std::string::npos);
  EXPECT_NE(text.find("The condition does NOT comply with the stability criteria"), std::string::npos);
  EXPECT_EQ(text.find("The condition complies"), std::string::npos);
  EXPECT_EQ(ComplianceToHTML(true), "<font color=#008000><b>YES</b></font>");
  EXPECT_EQ(CompareTypeToHTML(ctGreaterOrEqual), "<i>&gt;=</i>");
  EXPECT_EQ(CompareTypeToString(ctLessOrEqual), "less or equal");
  EXPECT_EQ(FreeboardTypeToString(ftMinimumMidships), "Minimum freeboard midships");
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// A ratio-like criterion that refers to a sibling.
class Referring : public TNavoCriterionbase {
 public:
  Referring() : TNavoCriterionbase(nullptr) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<Referring>(); }
  void RemoveReference(const TNavoCriterionbase* Removed) override {
    if (Removed == FTarget) FTarget = nullptr;
  }
  const TNavoCriterionbase* FTarget = nullptr;
};

TEST(CriterionTree, DeleteClearsSiblingReferencesAndAssembleFinds) {
  TNavoCriterionSection section(nullptr);
  auto* area = section.Add(AreaBetween(0, 30, 0.055f));
  auto* gm = section.Add(GMCriterion(0.15f));
  auto* ratio = static_cast<Referring*>(section.Add(std::make_unique<Referring>()));
  ratio->FTarget = area;
  std::vector<TNavoCriterionbase*> found;
  auto isArea = [](const TNavoCriterionbase& c) { return dynamic_cast<const AreaCriterion*>(&c) != nullptr; };
  auto isAny = [](const TNavoCriterionbase&) { return true; };
  gm->AssembleObjects({isArea, isAny}, found);
  EXPECT_EQ(found, (std::vector<TNavoCriterionbase*>{area, area, ratio}));
  area->Delete();
  EXPECT_EQ(ratio->FTarget, nullptr);
  EXPECT_EQ(section.Count(), 2);
  // Under a parent that is no section, nothing is assembled.
  auto* inner = gm->Add(GMCriterion(0.1f));
  found.clear();
  inner->AssembleObjects({isAny}, found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(RollbackAngleTypeToString(raFixedRollbackToAngle), "Fixed angle to roll back to");
  EXPECT_EQ(HydrostaticCoeffToString(fcActualData), "Length on waterline");
}

}  // namespace
}  // namespace navo::test
