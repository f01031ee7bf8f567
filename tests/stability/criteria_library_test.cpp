// The built-in library: its tree, locks and versions, its file saved and read back, the
// two figures it mends, and every set evaluated on one box hull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "criteria_makers.h"
#include "foundation/user_strings.h"
#include "stability/area_criteria.h"
#include "stability/criteria_list.h"
#include "support/hostile_translation.h"
#include "weather_box.h"

namespace navo::test {
namespace {

TNavoCriterionSection* Section(TNavoCriterionbase* Item) { return dynamic_cast<TNavoCriterionSection*>(Item); }

// Every item below Item, depth first.
void ForEachBelow(TNavoCriterionbase* Item, const std::function<void(TNavoCriterionbase*)>& Visit) {
  for (int32_t i = 0; i < Item->Count(); ++i) {
    Visit(Item->Items(i));
    ForEachBelow(Item->Items(i), Visit);
  }
}

// The sets (sections with an identifier that are not folders) by identifier.
std::map<std::string, TNavoCriterionSection*> SetsOf(TNavoCriteriaList& List) {
  std::map<std::string, TNavoCriterionSection*> sets;
  for (int32_t i = 0; i < List.Count(); ++i)
    ForEachBelow(List.Items(i), [&](TNavoCriterionbase* c) {
      TNavoCriterionSection* s = Section(c);
      if (s != nullptr && !s->Createdby().empty()) sets[s->Identifier()] = s;
    });
  return sets;
}

TEST(CriteriaLibrary, TheTreeInItsOrder) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0)->Description(), "Intact stability criteria");
  EXPECT_EQ(list.Items(1)->Description(), "Damage stability criteria");
  EXPECT_EQ(list.Items(1)->Count(), 0);
  const std::vector<std::string> folders = {"American Bureau of Shipping (ABS)", "Det Norske Veritas (DNV)",
                                            "IMO MSC.267(85) International Code On Intact Stability, 2008",
                                            "MCA (Maritime and Coastguard Agency)",
                                            "ROSR Hoofdstuk 17, drijvende werktuigen",
                                            "Intact stability criteria for dredgers (DR67/DR68)",
                                            "Belgian Maritime Inspectorate"};
  ASSERT_EQ(list.Items(0)->Count(), 7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(list.Items(0)->Items(i)->Description(), folders[static_cast<size_t>(i)]);
  // The sets of each folder, in order.
  const std::vector<std::vector<std::string>> sets = {
      {"ABS_PART5"},
      {"DNVSECTION13_ESCORTVESSELS"},
      {"IMO MSC.267(85)ALLSHIPS", "IMO MSC.267(85)PASSENGER", "IMO MSC.267(85) PONTOONS",
       "IMO MSC.267(85) OFFSHORE SUPPLY", "IMO MSC.23(59) GRAINCRITERIA1991"},
      {""},
      {"ROSRSHIPS"},
      {"DREDGERSINTERNATIONALMARK", "DREDGERSDREDGINGMARK", "DREDGERSDREDGINGMARKASYMMDUMP2"},
      {""}};
  for (size_t f = 0; f < sets.size(); ++f) {
    if (sets[f][0].empty()) continue;
    TNavoCriterionbase* folder = list.Items(0)->Items(static_cast<int32_t>(f));
    ASSERT_EQ(folder->Count(), static_cast<int32_t>(sets[f].size())) << folders[f];
    for (size_t i = 0; i < sets[f].size(); ++i)
      EXPECT_EQ(Section(folder->Items(static_cast<int32_t>(i)))->Identifier(), sets[f][i]);
  }
  // Criteria per set, in order of their classes' names.
  const std::map<std::string, int32_t> counts = {
      {"IMO MSC.267(85)ALLSHIPS", 7}, {"IMO MSC.267(85)PASSENGER", 9}, {"IMO MSC.267(85) PONTOONS", 3},
      {"IMO MSC.267(85) OFFSHORE SUPPLY", 6}, {"IMO MSC.23(59) GRAINCRITERIA1991", 3}, {"ABS_PART5", 1},
      {"ABS_PT5_CHAPTER8", 8}, {"DNVSECTION13_ESCORTVESSELS", 7}, {"MCALY2MOTORMONOHULL", 6},
      {"MCALY2MOTORMONOHULLSHORTRANGE", 5}, {"MCALY2MOTORMULTIHULL", 5}, {"MCALY2SAILINGMONOHULL", 2},
      {"ROSRSHIPS", 6}, {"DREDGERSINTERNATIONALMARK", 6}, {"DREDGERSDREDGINGMARK", 6},
      {"DREDGERSDREDGINGMARKASYMMDUMP2", 3}, {"BMIPONTOONS1", 4}};
  const auto all = SetsOf(list);
  for (const auto& [id, n] : counts) {
    ASSERT_TRUE(all.count(id)) << id;
    EXPECT_EQ(all.at(id)->Count(), n) << id;
  }
  EXPECT_EQ(typeid(*all.at("IMO MSC.267(85)ALLSHIPS")->Items(6)), typeid(TNavoWindMoment));
  EXPECT_FALSE(all.at("DREDGERSDREDGINGMARKASYMMDUMP2")->Intact());
  // The pontoon sets are found by their identifiers.
  TNavoCriterionSection probe(nullptr);
  probe.SetIdentifier("IMO MSC.267(85) PONTOONS");
  EXPECT_EQ(list.CriterionExists(&probe), all.at("IMO MSC.267(85) PONTOONS"));
  probe.SetIdentifier("BMIPONTOONS1");
  EXPECT_EQ(list.CriterionExists(&probe), all.at("BMIPONTOONS1"));
}

TEST(CriteriaLibrary, LocksAndVersions) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  EXPECT_FALSE(list.Items(0)->Locked());
  EXPECT_FALSE(list.Items(1)->Locked());
  int32_t below = 0;
  for (int32_t i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Items(i)->FileVersion(), fv438);
    ForEachBelow(list.Items(i), [&](TNavoCriterionbase* c) {
      ++below;
      EXPECT_TRUE(c->Locked()) << c->Description();
      EXPECT_EQ(c->FileVersion(), fv438) << c->Description();
    });
  }
  EXPECT_GT(below, 100);
}

TEST(CriteriaLibrary, SavedReadAndSavedAgainIsTheSame) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  const std::vector<uint8_t> first = SavedBytes(list);
  TNavoCriteriaList back;
  LoadSavedBytes(back, first);
  EXPECT_EQ(SavedBytes(back), first);
  // The D203 ratio keeps its two areas: positions 4 and 5 of the escort set.
  const auto sets = SetsOf(back);
  TNavoCriterionSection* dnv = sets.at("DNVSECTION13_ESCORTVESSELS");
  auto* ratio = dynamic_cast<TNavoAreaRatio*>(dnv->Items(6));
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(ratio->Criterion1(), dnv->Items(4));
  EXPECT_EQ(ratio->Criterion2(), dnv->Items(5));
}

// The library's names are shown texts, built in the current language; a copy saved in a
// file keeps the texts it was saved with, and the sets are still known by their
// identifiers, whatever the language.
TEST(CriteriaLibrary, ItsTextsAreInTheCurrentLanguageAndASavedCopyKeepsThem) {
  TNavoCriteriaList translated;
  std::vector<uint8_t> saved;
  {
    const test::TScopedTranslation language([](int32_t number) { return "[" + EnglishUserString(number) + "]"; });
    translated.CreateAllCriteria();
    saved = SavedBytes(translated);
  }

  EXPECT_EQ(translated.Items(0)->Description(), "[Intact stability criteria]");
  EXPECT_EQ(translated.Items(0)->Items(0)->Description(), "[American Bureau of Shipping (ABS)]");
  const auto sets = SetsOf(translated);
  ASSERT_TRUE(sets.count("IMO MSC.267(85)PASSENGER"));
  const TNavoCriterionSection* passenger = sets.at("IMO MSC.267(85)PASSENGER");
  EXPECT_EQ(passenger->Description(), "[Passenger vessels]");
  EXPECT_EQ(passenger->Createdby(), "[Vantrelia built-in library]");
  EXPECT_EQ(passenger->Items(0)->Description(), "[Area 0\u00BA - 30\u00BA]");

  TNavoCriteriaList reread;
  LoadSavedBytes(reread, saved);
  EXPECT_EQ(reread.Items(0)->Description(), "[Intact stability criteria]");
  TNavoCriteriaList english;
  english.CreateAllCriteria();
  EXPECT_EQ(english.Items(0)->Description(), "Intact stability criteria");
  for (const auto& [identifier, set] : SetsOf(reread)) {
    const TNavoCriterionbase* found = english.CriterionExists(set);
    ASSERT_NE(found, nullptr) << identifier;
    EXPECT_NE(found->Description(), set->Description()) << identifier;
  }
}

TEST(CriteriaLibrary, TheTurningLeverIsThe2008Codes) {
  // 20 kn, L 100 m, KG − d/2 = 3 m: 0.200·V²·3/(g·100) = 0.0647 m.
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  TNavoCriterionSection* passenger = SetsOf(list).at("IMO MSC.267(85)PASSENGER");
  auto* turning = dynamic_cast<TNavoHighSpeedTurningHeelingAngle*>(passenger->Items(8));
  ASSERT_NE(turning, nullptr);
  turning->ServiceSpeed = 20;
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(p); }, 0, 60, 5));
  in.Lwl = 100;
  in.Draft = 6;
  in.COG = MakePoint(50, 0, 6);
  const double v = 20 * 1852.0 / 3600;
  EXPECT_NEAR(turning->CalculateHeelingArm(in), 0.200 * v * v * 3 / (9.81 * 100), 1e-4);
  EXPECT_NEAR(turning->CalculateHeelingArm(in), 0.0647, 1e-4);
}

TEST(CriteriaLibrary, TheCraneFreeboardIsKeptInMetres) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  TNavoCriterionSection* working = nullptr;
  ForEachBelow(list.Items(0), [&](TNavoCriterionbase* c) {
    if (c->Description() == "Stability criteria for working conditions") working = Section(c);
  });
  ASSERT_NE(working, nullptr);
  auto* crane = dynamic_cast<TNavoAdditionalHeelingMoment*>(working->Items(0));
  ASSERT_NE(crane, nullptr);
  EXPECT_FLOAT_EQ(crane->RequiredFreeboard, 0.1f);
  EXPECT_EQ(crane->Units(), fuMetric_M);
}

TEST(CriteriaLibrary, TheSolasSetForDamagedConditions) {
  auto s = CreateSolasHarmonizedCargoSection(nullptr);
  EXPECT_EQ(s->Identifier(), "SOLASHARMONIZEDGARGO");
  EXPECT_FALSE(s->Intact());
  EXPECT_TRUE(s->Damage());
  EXPECT_TRUE(s->Locked());
  ASSERT_EQ(s->Count(), 2);
  EXPECT_EQ(typeid(*s->Items(0)), typeid(TNavoEquilibriumAngle));
  EXPECT_EQ(static_cast<TNavoValueOfMaxGZ*>(s->Items(1))->CompareType, ctGreater);
}

// Every set on one box, 100 × 20 × 12 m at 6 m with KG 8 m: the verdicts, printed as a
// table for whoever reads the log, and ALLSHIPS backwards gives the same.
TEST(CriteriaLibrary, EverySetOnOneBox) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  for (const auto& [id, set] : SetsOf(list)) {
    TWeatherBox box(100, 20, 12, 6, 8);
    box.Input.GZCurve = nullptr;
    set->EvaluateStability(box.Input, nullptr);
    std::string line = id + ":";
    for (int32_t i = 0; i < set->Count(); ++i)
      line += std::string(" ") + (set->Items(i)->Complies() ? "Y" : "N");
    for (int32_t i = 0; i < set->Count(); ++i)
      if (auto* weather = dynamic_cast<TNavoWindMoment*>(set->Items(i)))
        line += " (weather: phi0 " + std::to_string(weather->StaticHeelingAngle()) + ", a/b " +
                std::to_string(weather->AreaRatio()) + ", " + weather->Result().Reason + ")";
    std::printf("verdict %s -> %s\n", line.c_str(), set->Complies() ? "COMPLIES" : "FAILS");
  }
  TNavoCriterionSection* all = SetsOf(list).at("IMO MSC.267(85)ALLSHIPS");
  TNavoCriterionSection backwards(nullptr);
  for (int32_t i = all->Count() - 1; i >= 0; --i) {
    auto copy = all->Items(i)->Copy();
    copy->Assign(*all->Items(i));
    backwards.Add(std::move(copy));
  }
  TWeatherBox forward(100, 20, 12, 6, 8), reverse(100, 20, 12, 6, 8);
  forward.Input.GZCurve = reverse.Input.GZCurve = nullptr;
  all->EvaluateStability(forward.Input, nullptr);
  backwards.EvaluateStability(reverse.Input, nullptr);
  for (int32_t i = 0; i < all->Count(); ++i) {
    SCOPED_TRACE(all->Items(i)->Description());
    EXPECT_EQ(all->Items(i)->Complies(), backwards.Items(all->Count() - 1 - i)->Complies());
  }
  auto* w1 = static_cast<TNavoWindMoment*>(all->Items(6));
  auto* w2 = static_cast<TNavoWindMoment*>(backwards.Items(0));
  EXPECT_NEAR(w1->AreaRatio(), w2->AreaRatio(), 0.0004);
  EXPECT_NEAR(w1->StaticHeelingAngle(), w2->StaticHeelingAngle(), 0.01);
  EXPECT_TRUE(w1->Result().Calculated) << w1->Result().Reason;
}

// The limits of the participating criteria of Set (as Data holds them) and the weather
// criterion's among them.
struct TSetLimits {
  float Set = 0, Weather = -1;
};
TSetLimits LimitsOf(TNavoCriterionSection& Set, const TNavoCriteriaInput& Input) {
  TFloatArray data;
  TSetLimits limits;
  limits.Set = Set.CalculateMaxVCG(Input, data, nullptr, nullptr);
  size_t k = 0;
  for (int32_t i = 0; i < Set.Count(); ++i) {
    if (!Set.Items(i)->IncludeInMaxVCG()) continue;
    if (dynamic_cast<TNavoWindMoment*>(Set.Items(i)) != nullptr) limits.Weather = data.at(k);
    ++k;
  }
  EXPECT_EQ(data.size(), k + 1);
  return limits;
}

// The deck edge of the box at its ends on both sides, and plane hydrostatics that find
// where it goes under: the trials of a limiting VCG measure the deck immersion angle anew.
void GiveDeckEdge(TWeatherBox& Box, PlaneHydrostatics& Hydrostatics, float Length, float Beam, float Depth) {
  for (const float x : {0.0f, Length})
    for (const float y : {-Beam / 2, Beam / 2}) {
      TNavoCriticalPoint* deck = Box.ship.AddCriticalPoint();
      deck->FPointType = ctDeckLine;
      deck->FPoint = MakePoint(x, y, Depth);
    }
  Box.Input.Hydrostatics = &Hydrostatics;
}

// The load-case solver asks a set for its limiting VCG before it evaluates anything: a
// fresh copy of ALLSHIPS on a box 100 × 20 m at 6 m draught, whose silhouette gives a
// wind area of 600 m² at a lever of 6 m, finds the weather limit (GM just above 0) and
// the set's (GM 0.15 m) from the input alone.
TEST(CriteriaLibrary, AFreshCopyFindsItsLimitingVCGFromTheInputAlone) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  TNavoCriterionSection copy(nullptr);
  copy.Assign(*SetsOf(list).at("IMO MSC.267(85)ALLSHIPS"));
  TWeatherBox box(100, 20, 12, 6, 8);
  PlaneHydrostatics hydrostatics(&box.ship, 100, 50);
  GiveDeckEdge(box, hydrostatics, 100, 20, 12);
  box.Input.GZCurve = nullptr;
  const TNavoWindSilhouetteAreaData areas = box.Silhouette.CalculateWindArea(box.Input.WaterlinePlane);
  EXPECT_NEAR(areas.WindArea, 600.0, 1e-3);
  EXPECT_NEAR(areas.WindArm, 6.0, 1e-4);
  const TSetLimits limits = LimitsOf(copy, box.Input);
  std::printf("limiting VCG of a fresh ALLSHIPS copy: weather %.3f, set %.3f\n", limits.Weather, limits.Set);
  EXPECT_NEAR(limits.Weather, 8.555, 0.0015);
  EXPECT_NEAR(limits.Set, 8.406, 0.0015);
  // The same after an evaluation: the limit depends on the input only.
  TNavoCriteriaInput evaluated = box.Input;
  copy.EvaluateStability(evaluated, nullptr);
  const TSetLimits again = LimitsOf(copy, box.Input);
  EXPECT_EQ(again.Weather, limits.Weather);
  EXPECT_EQ(again.Set, limits.Set);
}

// The user deletes the silhouette the last condition was judged with. The report of that
// condition still names it, and the next limiting VCG, picture and evaluation without a
// silhouette read no freed memory: the set held on to none past its calls.
TEST(CriteriaLibrary, ASilhouetteDeletedAfterAnEvaluationIsNeverReadAgain) {
  TNavoCriteriaList list;
  list.CreateAllCriteria();
  TNavoCriterionSection& all = *SetsOf(list).at("IMO MSC.267(85)ALLSHIPS");
  TWeatherBox box(100, 20, 12, 6, 8);
  box.Input.GZCurve = nullptr;
  auto deleted = std::make_unique<TNavoWindSilhouette>(nullptr);
  OutlineBox(*deleted, 100, 12);
  deleted->SetDescription("Side of the box");
  TNavoCriteriaInput evaluated = box.Input;
  evaluated.WindSilhouette = deleted.get();
  all.EvaluateStability(evaluated, nullptr);
  deleted.reset();

  THTMLStringArray header, body, footer;
  all.Items(6)->HTMLOutput(false, header, body, footer);
  ASSERT_GE(body.size(), 2u);
  EXPECT_NE(body[1].find("Side of the box"), std::string::npos) << body[1];

  TNavoCriteriaInput without = box.Input;
  without.WindSilhouette = nullptr;
  // No silhouette (and this box has no deck line either): the weather criterion gives no limit.
  EXPECT_LE(LimitsOf(all, without).Weather, 0.0f);
  EXPECT_FALSE(all.DrawGZCurve(without, 300, 200, nullptr, false).Empty());
  all.EvaluateStability(without, nullptr);
  EXPECT_FALSE(all.Items(6)->Complies());
  body.clear();
  all.Items(6)->HTMLOutput(false, header, body, footer);
  EXPECT_NE(body.at(1).find(GetUserString(447)), std::string::npos) << body[1];
}

}  // namespace
}  // namespace navo::test
