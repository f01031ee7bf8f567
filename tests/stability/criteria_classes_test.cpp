// The area, maximum-GZ, angle-of-maximum, range and GM criteria on curves whose areas,
// maxima and angles have closed forms: the wall-sided box and sums of sines.
#include <cmath>
#include <string>
#include <vector>

#include "criteria_templates.h"
#include "ship/ship.h"

namespace navo::test {
namespace {

// The curve function is called with the heel in radians, while the limits 0, Last and the step of
// 5 are in degrees. The closed forms below take radians as well, hence their kRad factors.
TNavoCriteriaInput WallSided(double GM, double BM, double Last = 70) {
  return TableOf([&](double p) { return WallSidedGZ(p, GM, BM); }, 0, Last, 5);
}

// With B = 0 the curve is A·sin 2φ, with its top A at 45°. SinesAForPeak gives the A that puts the
// top at a wanted heel for a given B, so tests choose the peak angle and not the amplitude.
TNavoCriteriaInput Sines(double A, double B, double Last = 90) {
  return TableOf([&](double p) { return SinesGZ(p, A, B); }, 0, Last, 5);
}

TEST(AreaCriteria, WallSidedBoxAreasAgainstTheClosedForm) {
  struct Case { double GM, BM; };
  for (const Case c : {Case{1.0, 4.0}, Case{0.3, 2.0}, Case{0.05, 1.0}}) {
    SCOPED_TRACE(::testing::Message() << "GM " << c.GM << " BM " << c.BM);
    TNavoCriteriaInput in = Prepared(WallSided(c.GM, c.BM));
    auto a30 = A30();
    auto a40 = A40();
    auto a3040 = A3040();
    for (TNavoAreaUnderGZCurve* crit : {a30.get(), a40.get(), a3040.get()}) crit->Calculate(in, nullptr);
    EXPECT_NEAR(a30->CalculatedArea(), WallSidedArea(30 * kRad, c.GM, c.BM), 5e-5);
    EXPECT_NEAR(a40->CalculatedArea(), WallSidedArea(40 * kRad, c.GM, c.BM), 5e-5);
    // The closed form gives the area from upright, so the stretch from 30° to 40° is the
    // difference of two such areas.
    EXPECT_NEAR(a3040->CalculatedArea(), WallSidedArea(40 * kRad, c.GM, c.BM) - WallSidedArea(30 * kRad, c.GM, c.BM),
                5e-5);
    // Nothing cuts this curve short, so the angles used are the criterion's own limits; the table
    // below has the cases where flooding moves the upper one.
    EXPECT_FLOAT_EQ(a3040->LowerAngleUsed(), 30.0f);
    EXPECT_FLOAT_EQ(a3040->UpperAngleUsed(), 40.0f);
  }
}

TEST(AreaCriteria, SumsOfSinesAreasMaximaAndAngles) {
  struct Case { double Peak, B; };
  for (const Case c : {Case{15, 0.5}, Case{22.9, 0.3}, Case{30, 0.15}, Case{40, 0.2}}) {
    SCOPED_TRACE(::testing::Message() << "peak " << c.Peak);
    const double a = SinesAForPeak(c.Peak, c.B);
    TNavoCriteriaInput in = Prepared(Sines(a, c.B));
    auto a30 = A30();
    a30->Calculate(in, nullptr);
    // A curve with an early peak may lose its lever before 30°. The area then ends at the
    // vanishing angle, so the closed form is taken to the smaller of the two.
    const double vanishing = std::min(30.0, static_cast<double>(in.VanishingStabAngle));
    EXPECT_NEAR(a30->CalculatedArea(), SinesArea(vanishing * kRad, a, c.B), 5e-5);
    auto amgz = AMGZ(25);
    amgz->Calculate(in, nullptr);
    // The table has a row every 5°, so a peak at 22.9° falls between the rows at 20° and 25°. A
    // tolerance of 0.02° can be met only by interpolating, not by picking the largest row.
    EXPECT_NEAR(amgz->Calculatedvalue(), c.Peak, 0.02);
    EXPECT_NEAR(amgz->MaxGZ(), SinesGZ(c.Peak * kRad, a, c.B), 1e-4);
    auto gz = GZ30();
    // Two of the peaks, 15° and 22.9°, lie below 30°; the search has to start from upright to find
    // them.
    gz->Angle1 = 0;
    gz->Calculate(in, nullptr);
    EXPECT_NEAR(gz->AngleOfCalculatedValue(), c.Peak, 0.02);
    EXPECT_NEAR(gz->CalculatedValue(), SinesGZ(c.Peak * kRad, a, c.B), 1e-4);
  }
}

// One criterion on one curve: the value it reads and its verdict.
struct CriterionCase {
  std::string Name;
  // A function and not a table, so the input is built when its case runs and no case can alter
  // another's.
  std::function<TNavoCriteriaInput()> Input;
  std::function<std::unique_ptr<TNavoCriterionbase>()> Make;
  // Reads one figure from the calculated criterion. The readers cast without a check, so Value
  // must suit the class that Make creates.
  std::function<float(const TNavoCriterionbase&)> Value;
  double Expected;
  // The largest accepted difference from Expected; 0.0 demands the exact value, used where a
  // criterion has nothing to measure and must give plain zero.
  double Tolerance;
  bool Complies;
};

float AreaOf(const TNavoCriterionbase& c) { return static_cast<const TNavoAreaBaseCriterion&>(c).CalculatedArea(); }
float RequiredAreaOf(const TNavoCriterionbase& c) {
  return static_cast<const TNavoAreaBaseCriterion&>(c).RequiredArea();
}

TEST(CriteriaTable, EachCriterionOnItsCurve) {
  // These are amplitudes of curves that peak at 15°, 22.9° and 30°; a30 here is not the area
  // criterion that bears the same name in the tests above.
  const double a15 = SinesAForPeak(15, 1.5), a229 = SinesAForPeak(22.9, 0.3), a30 = SinesAForPeak(30, 0.15);
  auto box = [](double GM, float Flooding, double Last = 70) {
    // Captured by value, because the returned function runs long after the parameters of box are
    // gone. A Flooding of 0 leaves the curve unlimited.
    return [=] { return Prepared(WallSided(GM, 4.0, Last), Flooding); };
  };
  auto boxArea = [](double GM, double From, double To) {
    // The BM of 4.0 must stay equal to the one in box, or the expected areas would belong to
    // another curve.
    return WallSidedArea(To * kRad, GM, 4.0) - WallSidedArea(From * kRad, GM, 4.0);
  };
  auto gm = [](float Value) {
    return [=] {
      TNavoCriteriaInput in = Prepared(WallSided(1.0, 4.0));
      // Set after the preparation and independent of the curve, whose own GM is 1.0: the criterion
      // is expected to judge GMt and not the slope of the table.
      in.GMt = Value;
      return in;
    };
  };
  auto gmValue = [](const TNavoCriterionbase& c) { return static_cast<const TNavoValueOfGMBase&>(c).Calculatedvalue(); };
  auto maxValue = [](const TNavoCriterionbase& c) { return static_cast<const TNavoValueOfMaxGZ&>(c).CalculatedValue(); };
  auto angleValue = [](const TNavoCriterionbase& c) { return static_cast<const TNavoAngleOfMaxGZ&>(c).Calculatedvalue(); };
  // The GM cases bracket the tolerance: against 0.15 a shortfall of 0.0003 passes and one of
  // 0.0005 fails. Flooding at 35° cuts the 30–40° area to 30–35°, while flooding at 25° leaves no
  // interval, so the area is 0 and fails. The graded area requires 0.07 for a maximum at 15°,
  // falling linearly to 0.055 at 30°; at 22.9° that is 0.07 − 7.9/15 · 0.015 = 0.0621.
  const std::vector<CriterionCase> cases = {
      {"GM 0.1495 beyond the tolerance", gm(0.1495f), [] { return GMAtLeast(0.15f); }, gmValue, 0.1495, 1e-6, false},
      {"GM 0.1497 within the tolerance", gm(0.1497f), [] { return GMAtLeast(0.15f); }, gmValue, 0.1497, 1e-6, true},
      {"GM 0.15", gm(0.15f), [] { return GMAtLeast(0.15f); }, gmValue, 0.15, 1e-6, true},
      {"A40 shortened by flooding at 35", box(0.3, 35), [] { return A40(); }, AreaOf, boxArea(0.3, 0, 35), 5e-5, true},
      {"A3040 shortened by flooding at 35", box(0.3, 35), [] { return A3040(); }, AreaOf, boxArea(0.3, 30, 35), 5e-5,
       true},
      {"A3040 zero with flooding at 25", box(0.3, 25), [] { return A3040(); }, AreaOf, 0.0, 0.0, false},
      {"A30 on a box", box(0.3, 0), [] { return A30(); }, AreaOf, boxArea(0.3, 0, 30), 5e-5, true},
      {"A30 of a tender box fails", box(0.01, 0), [] { return A30(); }, AreaOf, boxArea(0.01, 0, 30), 5e-5, false},
      {"A3040 on a table ending at 25", box(0.3, 0, 25), [] { return A3040(); }, AreaOf, 0.0, 0.0, false},
      {"GZ30 on a table ending at 25", box(0.3, 0, 25), [] { return GZ30(); }, maxValue, 0.0, 0.0, false},
      {"GZ30 0.200 at 45 passes", [] { return Prepared(Sines(0.2, 0.0)); }, [] { return GZ30(); }, maxValue, 0.2,
       1e-4, true},
      {"GZ30 not limited by flooding at 20", [] { return Prepared(Sines(0.2, 0.0), 20); }, [] { return GZ30(); },
       maxValue, 0.2, 1e-4, true},
      {"GZ30 0.190 fails", [] { return Prepared(Sines(0.19, 0.0)); }, [] { return GZ30(); }, maxValue, 0.19, 1e-4,
       false},
      {"AMGZ fails at 22.9", [=] { return Prepared(Sines(a229, 0.3)); }, [] { return AMGZ(25); }, angleValue, 22.9,
       0.02, false},
      {"AMGZ passes at 30", [=] { return Prepared(Sines(a30, 0.15)); }, [] { return AMGZ(25); }, angleValue, 30.0,
       0.02, true},
      {"graded area at a maximum at 15", [=] { return Prepared(Sines(a15, 1.5)); }, [] { return A30M(15, 0.07f); },
       RequiredAreaOf, 0.07, 2e-5, true},
      {"graded area at a maximum at 22.9", [=] { return Prepared(Sines(a229, 0.3)); }, [] { return A30M(15, 0.07f); },
       RequiredAreaOf, 0.07 + (22.9 - 15) / 15 * (0.055 - 0.07), 2e-5, true},
      {"graded area at a maximum at 30", [=] { return Prepared(Sines(a30, 0.15)); }, [] { return A30M(15, 0.07f); },
       RequiredAreaOf, 0.055, 1e-6, true},
  };
  for (const CriterionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoCriteriaInput in = c.Input();
    auto criterion = c.Make();
    // Value and verdict are both results stored by this call, so it has to come before either is
    // read.
    criterion->Calculate(in, nullptr);
    EXPECT_NEAR(c.Value(*criterion), c.Expected, c.Tolerance);
    EXPECT_EQ(criterion->Complies(), c.Complies);
  }
}

TEST(CriteriaTable, GradedAreaIntegratesToTheMaximum) {
  const double a = SinesAForPeak(22.9, 0.3);
  TNavoCriteriaInput in = Prepared(Sines(a, 0.3));
  auto c = A30M(15, 0.07f);
  c->Calculate(in, nullptr);
  EXPECT_NEAR(c->MaxGZAngleUsed(), 22.9, 0.02);
  EXPECT_NEAR(c->UpperAngleUsed(), 22.9, 0.02);
  // The expected area is taken to the angle the criterion used and not to 22.9°, so the small
  // error allowed in the peak angle is not counted again as an error of area.
  EXPECT_NEAR(c->CalculatedArea(), SinesArea(c->UpperAngleUsed() * kRad, a, 0.3), 5e-5);
}

// The intact set of a cargo ship without its weather criterion, judged as a whole.
std::unique_ptr<TNavoCriterionSection> IntactSet() {
  auto s = std::make_unique<TNavoCriterionSection>(nullptr);
  s->Add(A30());
  s->Add(A40());
  s->Add(A3040());
  s->Add(GZ30());
  s->Add(AMGZ(25));
  s->Add(GMAtLeast(0.15f));
  return s;
}

TEST(CriteriaTable, TheSetsVerdict) {
  struct Case { const char* Name; double GM, BM; float Flooding; bool Complies; };
  // One failing criterion is enough to fail the set: the tender box has a GM of 0.1 against the
  // required 0.15, and flooding at 25° leaves the stiff box no area between 30° and 40°.
  for (const Case c : {Case{"stiff box", 1.0, 4.0, 0, true}, Case{"tender box", 0.1, 1.0, 0, false},
                       Case{"stiff box flooding at 25", 1.0, 4.0, 25, false}}) {
    SCOPED_TRACE(c.Name);
    TNavoCriteriaInput in = Prepared(WallSided(c.GM, c.BM), c.Flooding);
    // The set contains a GM criterion, which reads this field and not the curve, so it must match
    // the GM the curve was made with.
    in.GMt = static_cast<float>(c.GM);
    auto set = IntactSet();
    set->Calculate(in, nullptr);
    EXPECT_EQ(set->Complies(), c.Complies);
  }
}

TEST(RangeOfStability, WidestPositiveStretch) {
  // Positive 0–30°, negative 30–40°, positive 40–85°: the wider stretch counts.
  TNavoCriteriaInput in = Prepared(TableOf(
      [](double p) {
        // The stretches are laid out in degrees but the argument is in radians. Each piece is half
        // a sine wave that is zero at its ends, so the curve is continuous at 30° and 40° and
        // crosses zero again at 85°.
        const double d = Degrees(p);
        return d < 30 ? 0.1 * std::sin(d / 30 * M_PI) : d < 40 ? -0.02 * std::sin((d - 30) / 10 * M_PI)
                                                               : 0.2 * std::sin((d - 40) / 45 * M_PI);
      },
      0, 90, 2.5));
  TNavoRangeOfStability range(nullptr);
  // Switched off to measure the curve alone; the second criterion below keeps its default, which
  // does apply the flooding angle.
  range.LimitedByDownFloodingAngle = false;
  range.Calculate(in, nullptr);
  EXPECT_NEAR(range.Calculatedvalue(), 45.0, 0.2);
  EXPECT_TRUE(range.Complies());
  // Ended at a downflooding angle of 60°.
  TNavoCriteriaInput flooded = Prepared(in, 60);
  TNavoRangeOfStability limited(nullptr);
  limited.Calculate(flooded, nullptr);
  // Flooding at 60° cuts the second stretch to 40–60°, only 20° wide, so the first one, 0–30°,
  // becomes the widest and the answer is 30.
  EXPECT_NEAR(limited.Calculatedvalue(), 30.0, 0.2);
}

// A curve still positive at its last computed heel: the range runs on beyond it, and the
// report says "at least".
TEST(RangeOfStability, ACurveNotFollowedToItsEndGivesAtLeastItsLength) {
  const auto html = [](TNavoRangeOfStability& Range) {
    THTMLStringArray header, body, footer;
    Range.HTMLOutput(false, header, body, footer);
    // The first body row carries the result. With no rows an empty text is returned, since front()
    // on an empty array is undefined.
    return body.empty() ? std::string() : body.front();
  };
  TNavoCriteriaInput open = Prepared(TableOf([](double p) { return 0.5 * std::sin(p); }, 0, 60, 5));
  TNavoRangeOfStability range(nullptr);
  range.LimitedByDownFloodingAngle = false;
  range.Requiredvalue = 20;
  range.Calculate(open, nullptr);
  EXPECT_NEAR(range.Calculatedvalue(), 60.0, 0.01);
  EXPECT_NE(html(range).find("<i>&gt;=</i> 60.0"), std::string::npos) << html(range);
  // Followed to where the lever vanishes, the range is what it is.
  TNavoCriteriaInput closed = Prepared(TableOf([](double p) { return 0.5 * std::sin(2 * p); }, 0, 90, 5));
  // The same object is used again on purpose: the "at least" mark left by the open curve must be
  // cleared by the new calculation.
  range.Calculate(closed, nullptr);
  EXPECT_NEAR(range.Calculatedvalue(), 90.0, 0.2);
  // The 9 ties the search to the calculated range near 90°, so a sign before another figure in the
  // row does not count.
  EXPECT_EQ(html(range).find("&gt;=</i> 9"), std::string::npos) << html(range);
}

// A curve still rising at its last computed heel has its top beyond it: the angle and the
// value of the largest lever are least ones, and the report says "at least" as the range
// does; a curve with its top inside gives them as they are.
TEST(MaxGZ, ACurveStillRisingAtItsEndGivesAtLeastItsLastHeelAndLever) {
  // Declared before the criteria that are given its address, so it is destroyed after them.
  TNavoShip ship;
  const auto html = [](TNavoCriterionbase& C) {
    THTMLStringArray header, body, footer;
    C.HTMLOutput(true, header, body, footer);
    return body.empty() ? std::string() : body.front();
  };
  // 2·sin φ has its top at 90°, well past the last row at 60°, so the criteria can report no more
  // than that row: 60° and 2·sin 60° = 1.732.
  TNavoCriteriaInput rising = Prepared(TableOf([](double p) { return 2.0 * std::sin(p); }, 0, 60, 5));
  auto angle = AMGZ(25);
  auto value = GZ30();
  angle->SetNavoship(&ship);
  value->SetNavoship(&ship);
  angle->Calculate(rising, nullptr);
  value->Calculate(rising, nullptr);
  EXPECT_NEAR(angle->Calculatedvalue(), 60.0, 0.01);
  EXPECT_NE(html(*angle).find("<i>&gt;=</i> 60.0"), std::string::npos) << html(*angle);
  EXPECT_NEAR(value->Calculatedvalue(), 2.0 * std::sin(60.0 * kRad), 0.002);
  EXPECT_NE(html(*value).find("<i>&gt;=</i> 1.73"), std::string::npos) << html(*value);
  // The top at 45° inside the curve.
  TNavoCriteriaInput topped = Prepared(TableOf([](double p) { return 2.0 * std::sin(2 * p); }, 0, 60, 5));
  // Both criteria are reused, so their marks from the rising curve must disappear once the top
  // lies inside the table.
  angle->Calculate(topped, nullptr);
  value->Calculate(topped, nullptr);
  EXPECT_NEAR(angle->Calculatedvalue(), 45.0, 0.5);
  EXPECT_EQ(html(*angle).find("&gt;=</i> 4"), std::string::npos) << html(*angle);
  EXPECT_EQ(html(*value).find("&gt;=</i> 2"), std::string::npos) << html(*value);
}

TEST(AreaRatio, MembersDeletedOrEmpty) {
  TNavoCriterionSection set(nullptr);
  auto* first = static_cast<TNavoAreaUnderGZCurve*>(set.Add(AreaCriterionOf(0, 30, false, 0)));
  auto* second = static_cast<TNavoAreaUnderGZCurve*>(set.Add(AreaCriterionOf(0, 15, false, 0)));
  auto* ratio = static_cast<TNavoAreaRatio*>(set.Add(std::make_unique<TNavoAreaRatio>(nullptr)));
  ratio->SetCriterion1(first);
  ratio->SetCriterion2(second);
  ratio->SetRequiredRatio(3.0f);
  TNavoCriteriaInput in = Prepared(Sines(0.5, 0.0));
  // Neither area is calculated by the test itself: the ratio calculates its two members from the
  // input it is given, which is why a changed limit further down takes effect with this one call.
  ratio->Calculate(in, nullptr);
  // (1 − cos 60°) / (1 − cos 30°) = 3.732
  EXPECT_NEAR(ratio->CalculatedRatio(), 0.5 / (1 - std::cos(30 * kRad)), 1e-3);
  EXPECT_TRUE(ratio->Complies());
  // An empty second area.
  second->UpperIntegrationAngle().UserDefinedValue = 0;
  ratio->Calculate(in, nullptr);
  EXPECT_EQ(ratio->CalculatedRatio(), 0.0f);
  EXPECT_FALSE(ratio->Complies());
  // A member deleted.
  second->Delete();
  EXPECT_EQ(ratio->Criterion2(), nullptr);
  ratio->Calculate(in, nullptr);
  EXPECT_EQ(ratio->CalculatedRatio(), 0.0f);
  EXPECT_FALSE(ratio->Complies());
}

TEST(AreaCriteria, CopiesReferToTheirOwnSiblings) {
  TNavoCriterionSection set(nullptr);
  auto* first = static_cast<TNavoAreaUnderGZCurve*>(set.Add(A30()));
  auto* second = static_cast<TNavoAreaUnderGZCurve*>(set.Add(A40()));
  auto* ratio = static_cast<TNavoAreaRatio*>(set.Add(std::make_unique<TNavoAreaRatio>(nullptr)));
  // The two are set in the reverse of their order in the set, so a copy that merely took the
  // members in sequence would be caught.
  ratio->SetCriterion1(second);
  ratio->SetCriterion2(first);
  TNavoCriterionSection copy(nullptr);
  copy.Assign(set);
  auto* copiedRatio = dynamic_cast<TNavoAreaRatio*>(copy.Items(2));
  ASSERT_NE(copiedRatio, nullptr);
  // The copy's ratio must point at positions 1 and 0 of the copy. Pointers into the source set
  // would dangle as soon as that set is destroyed.
  EXPECT_EQ(copiedRatio->Criterion1(), copy.Items(1));
  EXPECT_EQ(copiedRatio->Criterion2(), copy.Items(0));
}

TEST(GMDamaged, TableByTrimAndDraught) {
  TNavoValueOfGMDamaged c(nullptr);
  c.ClearEntries();
  // Entries are given out of order, trim 2 before trim 0 and draught 7 before 5, so the
  // interpolation depends on SortData being called first.
  c.AddEntry({2.0f, {{7.0f, 1.6f}, {5.0f, 1.2f}}});
  c.AddEntry({0.0f, {{4.0f, 1.0f}, {6.0f, 1.4f}}});
  c.SortData();
  TNavoDamagedTrimArray entry;
  c.BuildTrimCurve(entry, 1.0f);
  ASSERT_EQ(entry.NDrafts(), 4);
  // The curve holds every draught of either trim, and trim 1 lies halfway, so each GM is the mean
  // of the two. Outside its own draughts an entry keeps its end value: at 4 m, (1.0 + 1.2) / 2 =
  // 1.1; at 7 m, (1.4 + 1.6) / 2 = 1.5. At 5 m trim 0 is interpolated to 1.2, at 6 m trim 2 to
  // 1.4.
  const float expected[4][2] = {{4, 1.1f}, {5, 1.2f}, {6, 1.4f}, {7, 1.5f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(entry.Data[static_cast<size_t>(i)].Draft, expected[i][0]);
    EXPECT_NEAR(entry.Data[static_cast<size_t>(i)].RequiredGM, expected[i][1], 1e-6);
  }
  TNavoCriteriaInput in = Prepared(WallSided(1.0, 4.0));
  // Trim −1 and draught 3 both lie below the table, so the nearest corner applies, trim 0 at 4 m,
  // which requires 1.0. GMt is exactly that, and equality complies.
  in.Trim = -1.0f;
  in.Draft = 3.0f;
  in.GMt = 1.0f;
  c.Calculate(in, nullptr);
  EXPECT_FLOAT_EQ(c.Requiredvalue(), 1.0f);
  EXPECT_TRUE(c.Complies());
  // An empty table resets both values and does not comply.
  c.ClearEntries();
  c.Calculate(in, nullptr);
  EXPECT_EQ(c.Requiredvalue(), 0.0f);
  EXPECT_EQ(c.Calculatedvalue(), 0.0f);
  EXPECT_FALSE(c.Complies());
}

}  // namespace
}  // namespace navo::test
