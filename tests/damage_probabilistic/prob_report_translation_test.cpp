// A translation is text, and so is a name: every probabilistic report, written in a
// language whose every text is markup, has the elements and attributes of the report in
// a harmless language of the same word lengths, and reads its translations back as
// text. The small port model names its tanks, their weight group and its minor damage set
// with markup, and is reported as a cargo ship, a passenger ship and under the old rules;
// the solved barge adds real stability records and tanks off the centre line.
#include <gtest/gtest.h>

#include <string>

#include "damage_probabilistic/prob_fixture.h"
#include "damage_probabilistic/solved_barge.h"
#include "damage_probabilistic/translated_reports.h"
#include "model/weight_group.h"
#include "tanks/tank.h"

namespace navo {
namespace {

using probtest::ExpectEveryReportWritesTranslationsAsText;

// The port model with its tanks, their group and a minor damage set named with markup; a
// solved case with a short stability table, a lost one and one over two zones.
class ProbReportTranslation : public ::testing::Test {
 protected:
  static constexpr const char* kTyped = "<script>alert(0)</script> & \"typed\"";

  // The model reported as a ship of Vessel type (set first: a new type clears results).
  void Build(TNavoVesselType Vessel) {
    ASSERT_TRUE(M.Prob.VesselType() == Vessel || M.Prob.SetVesselType(Vessel));
    TNavoWeightGroup* group = M.Ship.AddWeightGroup();
    group->MakeDefault(std::string(kTyped) + " group", false);
    group->SetWeightGroupType(pdVoid);
    const int32_t index = M.Ship.WeightGroups().IndexOf(group);
    for (size_t i = 0; i < M.Tanks.size(); ++i) {
      M.Tanks[i]->SetDescription(std::string(kTyped) + " tank " + std::to_string(i + 1));
      M.Tanks[i]->SetAbbreviation(std::string(kTyped) + " T" + std::to_string(i + 1));
      M.Tanks[i]->SetWeightGroupIndex(index);
    }
    Solved = &M.Case(1, 1, 1, 1, {M.Tanks[0]});
    probtest::TProbModel::Solve(*Solved, 1.0f);
    probtest::TProbModel::Solve(M.Case(2, 1, 1, 1, {M.Tanks[2]}), 0.0f);
    probtest::TProbModel::Solve(M.Case(3, 2, 1, 1, {M.Tanks[4], M.Tanks[6]}), 0.5f);
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
      for (float angle : {0.0f, 10.0f, 20.0f, 30.0f}) {
        TNavoCrosscurvesData record;
        record.Angle = angle;
        record.Draft = 4;
        record.GZ = angle / 100;
        Solved->GetSolution(d, 0)->Add(record);
      }
    TNavoProbDamagePreferences& p = M.Prob.Preferences();
    p.CalculationType = fcSOLAS2009;
    p.CalculateMinorDamages = true;
    TNavoProbDamageMinorDamageSet& set = M.Prob.NewMinorDamageSet();
    set.SetDescription(std::string(kTyped) + " set");
    TNavoProbDamageCase& minor = set.AddDamage(hhPort);
    minor.AddTank(M.Tanks[1]);
    probtest::TProbModel::Solve(minor, 1.0f);
  }
  probtest::TProbModel M;
  TNavoProbDamageCase* Solved = nullptr;
};

TEST_F(ProbReportTranslation, EveryReportOfACargoShipWritesTranslationsAndNamesAsText) {
  ASSERT_NO_FATAL_FAILURE(Build(fvCargo));
  ExpectEveryReportWritesTranslationsAsText(M.Prob, *Solved, {}, kTyped);
}

// A passenger ship's persons, wind silhouette and S_mom; the reports that do not ask the
// type of ship are judged above.
TEST_F(ProbReportTranslation, EveryReportOfAPassengerShipWritesTranslationsAndNamesAsText) {
  ASSERT_NO_FATAL_FAILURE(Build(fvPassenger));
  ExpectEveryReportWritesTranslationsAsText(M.Prob, *Solved, {"damage cases", "subdivision matrix", "summary per zone"},
                                            kTyped);
}

// The old rules write the centre line in the subdivision matrix, their own required index
// and no light service draught, and count no minor damage.
TEST_F(ProbReportTranslation, EveryReportUnderTheOldRulesWritesTranslationsAndNamesAsText) {
  ASSERT_NO_FATAL_FAILURE(Build(fvCargo));
  M.Prob.Preferences().CalculationType = fcOldRules;
  ExpectEveryReportWritesTranslationsAsText(M.Prob, *Solved, {"damage cases", "minor damages"}, kTyped);
}

// Real stability records, their curves, and tanks on either side of the centre line. The
// extended report is the case report of each of its many cases, judged above.
TEST(ProbBargeReportTranslation, EveryReportOfTheSolvedBargeWritesTranslationsAsText) {
  probtest::TZonedBarge& b = probtest::SolvedBarge();
  TNavoProbDamageCase* wing =
      probtest::CaseWithTanks(b.Prob, hhPort, {b.Tank(5, 0), b.Tank(5, 1), b.Tank(6, 0), b.Tank(6, 1)});
  ASSERT_NE(wing, nullptr);
  const bool unique = b.Prob.Preferences().ShowUniqueCasesOnly;
  ExpectEveryReportWritesTranslationsAsText(b.Prob, *wing, {"extended", "minor damages"}, "");
  b.Prob.Preferences().ShowUniqueCasesOnly = unique;
}

}  // namespace
}  // namespace navo
