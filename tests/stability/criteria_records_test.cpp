// Each criterion class writes its own fields and reads them back: a record written,
// read into a new criterion and written again gives the same bytes, for the newest file
// version and for older ones whose records hold fewer fields.
#include <typeinfo>

#include "criteria_makers.h"

namespace navo::test {
namespace {

std::vector<CriterionMaker> AllRecordMakers() { return EveryCriterionMaker(); }

TEST(CriterionRecords, RoundTripByVersion) {
  for (const CriterionMaker& maker : AllRecordMakers()) {
    for (TNavoFileVersion version : {fv438, fv437, fv432, fv431, fv430, fv420, fv413, fv412, fv405, fv401, fv382,
                                      fv381, fv368, fv366, fv349, fv323, fv321}) {
      auto original = maker.Make();
      if (!original->ValidFileVersion(version)) continue;
      SCOPED_TRACE(maker.Name + " version " + std::to_string(version));
      original->SetFileVersion(version);
      TNavoFileBuffer first;
      original->SaveBinary(first);
      first.Reset();
      auto copy = original->Copy();
      copy->SetFileVersion(version);
      copy->LoadBinary(first);
      EXPECT_FALSE(first.Error());
      EXPECT_EQ(first.BytesLeft(), 0);
      TNavoFileBuffer second;
      copy->SaveBinary(second);
      EXPECT_EQ(first.Data(), second.Data());
      EXPECT_EQ(copy->Name(), original->Name());
    }
  }
}

// Clear brings every setting back to that of a new criterion of the class, so a cleared
// criterion writes a new one's record. Two differ on purpose: an area's fill colour is
// drawn anew, and the combined heel-and-trim angle keeps its required value.
TEST(CriterionRecords, AClearedCriterionWritesTheRecordOfANewOne) {
  for (const CriterionMaker& maker : AllRecordMakers()) {
    SCOPED_TRACE(maker.Name);
    const std::unique_ptr<TNavoCriterionbase> cleared = maker.Make();
    const std::unique_ptr<TNavoCriterionbase> fresh = cleared->Copy();
    cleared->SetDrawInStabilityCurve(!fresh->DrawInStabilityCurve());
    cleared->SetIncludeInMaxVCG(!fresh->IncludeInMaxVCG());
    cleared->Clear();
    if (auto* area = dynamic_cast<TNavoAreaUnderGZCurve*>(cleared.get()))
      area->SetFillColor(static_cast<const TNavoAreaUnderGZCurve&>(*fresh).FillColor());
    if (auto* angle = dynamic_cast<TNavoCombinedHeelTrimAngle*>(cleared.get())) {
      EXPECT_FLOAT_EQ(angle->Requiredvalue, 10);
      angle->Requiredvalue = static_cast<const TNavoCombinedHeelTrimAngle&>(*fresh).Requiredvalue;
    }
    TNavoFileBuffer first, second;
    cleared->SaveBinary(first);
    fresh->SaveBinary(second);
    EXPECT_EQ(first.Data(), second.Data());
    EXPECT_EQ(cleared->DrawInStabilityCurve(), fresh->DrawInStabilityCurve());
    EXPECT_EQ(cleared->IncludeInMaxVCG(), fresh->IncludeInMaxVCG());
  }
}

TEST(CriterionRecords, SettingsSurviveTheNewestRecord) {
  auto original = AreaAndShapeMakers()[4].Make();
  TNavoFileBuffer buffer;
  original->SaveBinary(buffer);
  buffer.Reset();
  TNavoValueOfMaxGZ back(nullptr);
  back.LoadBinary(buffer);
  EXPECT_FLOAT_EQ(back.Angle1, 30);
  EXPECT_FLOAT_EQ(back.Angle2, 90);
  EXPECT_FLOAT_EQ(back.Constant2, 0.1f);
  EXPECT_FLOAT_EQ(back.RangeFromEquilibrium, 20);
  EXPECT_EQ(back.CompareType, ctGreater);
  EXPECT_TRUE(back.LimitedByFirstPeak);
  EXPECT_FLOAT_EQ(back.MinimumValue, 0.04f);
}

TEST(CriterionRecords, ReferencesAsPositionsInTheSection) {
  TNavoCriterionSection set(nullptr);
  auto* first = set.Add(A30());
  auto* second = set.Add(A40());
  auto* ratio = static_cast<TNavoAreaRatio*>(set.Add(std::make_unique<TNavoAreaRatio>(nullptr)));
  ratio->SetCriterion1(static_cast<TNavoAreaBaseCriterion*>(second));
  ratio->SetCriterion2(static_cast<TNavoAreaBaseCriterion*>(first));
  TNavoFileBuffer buffer;
  ratio->SaveBinary(buffer);
  buffer.Reset();
  // A second ratio in the same section reads the positions and resolves them.
  auto* back = static_cast<TNavoAreaRatio*>(set.Add(std::make_unique<TNavoAreaRatio>(nullptr)));
  back->LoadBinary(buffer);
  EXPECT_EQ(back->Criterion1(), nullptr);
  back->ResolveReferences();
  EXPECT_EQ(back->Criterion1(), second);
  EXPECT_EQ(back->Criterion2(), first);
}

}  // namespace
}  // namespace navo::test

namespace navo::test {
namespace {

// Every kind of reference between siblings: a lever, a moment adding it, an area and a
// lifting criterion heeled by that moment, a GZ criterion taking a share of the lever.
void AddReferringCriteria(TNavoCriterionSection& Set) {
  auto* lever = static_cast<TNavoHeelingLever*>(Set.Add(std::make_unique<TNavoHeelingLever>(nullptr)));
  auto* extra =
      static_cast<TNavoAdditionalHeelingMoment*>(Set.Add(std::make_unique<TNavoAdditionalHeelingMoment>(nullptr)));
  auto* between = static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(
      Set.Add(std::make_unique<TNavoAreaBetweenGZCurveAndHeelingArm>(nullptr)));
  auto* gz = static_cast<TNavoValueOfMaxGZ*>(Set.Add(GZ30()));
  auto* loss =
      static_cast<TNavoLossOfCargoDuringLifting*>(Set.Add(std::make_unique<TNavoLossOfCargoDuringLifting>(nullptr)));
  extra->SetAdditionalMoment(lever);
  between->SetHeelingMoment(extra);
  gz->SetHeelingMoment(lever);
  gz->SetUsePercentageHeelingLever(true);
  loss->SetBallastHeelingMoment(extra);
}

// A copy assigned from a criterion is of the same class and writes the same record.
TEST(CriterionRecords, AnAssignedCopyWritesTheSameRecord) {
  for (const CriterionMaker& maker : AllRecordMakers()) {
    SCOPED_TRACE(maker.Name);
    const std::unique_ptr<TNavoCriterionbase> original = maker.Make();
    const std::unique_ptr<TNavoCriterionbase> copy = original->Copy();
    const TNavoCriterionbase &source = *original, &target = *copy;
    ASSERT_EQ(typeid(target), typeid(source));
    copy->Assign(*original);
    TNavoFileBuffer first, second;
    original->SaveBinary(first);
    copy->SaveBinary(second);
    EXPECT_EQ(first.Data(), second.Data());
  }
}

// An assigned section's criteria refer to their own siblings, never to the source's.
TEST(CriterionRecords, AnAssignedSectionKeepsEveryReferenceInsideItself) {
  TNavoCriterionSection set(nullptr), copy(nullptr);
  AddReferringCriteria(set);
  copy.Assign(set);
  ASSERT_EQ(copy.Count(), set.Count());
  EXPECT_EQ(static_cast<TNavoAdditionalHeelingMoment*>(copy.Items(1))->AdditionalMoment(), copy.Items(0));
  EXPECT_EQ(static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(copy.Items(2))->HeelingMoment(), copy.Items(1));
  EXPECT_EQ(static_cast<TNavoValueOfMaxGZ*>(copy.Items(3))->HeelingMoment(), copy.Items(0));
  EXPECT_TRUE(static_cast<TNavoValueOfMaxGZ*>(copy.Items(3))->UsePercentageHeelingLever());
  EXPECT_EQ(static_cast<TNavoLossOfCargoDuringLifting*>(copy.Items(4))->BallastHeelingMoment(), copy.Items(1));
  for (int32_t i = 0; i < set.Count(); ++i) {
    TNavoFileBuffer first, second;
    set.Items(i)->SaveBinary(first);
    copy.Items(i)->SaveBinary(second);
    EXPECT_EQ(first.Data(), second.Data()) << i;
  }
}

TEST(CriterionRecords, TheSectionResolvesEveryReference) {
  TNavoCriterionSection set(nullptr);
  AddReferringCriteria(set);
  // Each record read into a section of copies, then resolved at once.
  TNavoCriterionSection copy(nullptr);
  for (int32_t i = 0; i < set.Count(); ++i) {
    TNavoFileBuffer buffer;
    set.Items(i)->SaveBinary(buffer);
    buffer.Reset();
    copy.Add(set.Items(i)->Copy())->LoadBinary(buffer);
  }
  copy.ResolveReferences();
  EXPECT_EQ(static_cast<TNavoAdditionalHeelingMoment*>(copy.Items(1))->AdditionalMoment(), copy.Items(0));
  EXPECT_EQ(static_cast<TNavoAreaBetweenGZCurveAndHeelingArm*>(copy.Items(2))->HeelingMoment(), copy.Items(1));
  EXPECT_EQ(static_cast<TNavoValueOfMaxGZ*>(copy.Items(3))->HeelingMoment(), copy.Items(0));
  EXPECT_TRUE(static_cast<TNavoValueOfMaxGZ*>(copy.Items(3))->UsePercentageHeelingLever());
  EXPECT_EQ(static_cast<TNavoLossOfCargoDuringLifting*>(copy.Items(4))->BallastHeelingMoment(), copy.Items(1));
  // Deleting the lever leaves no dangling reference and a row that says what is missing.
  copy.Items(0)->Delete();
  EXPECT_EQ(static_cast<TNavoAdditionalHeelingMoment*>(copy.Items(0))->AdditionalMoment(), nullptr);
  EXPECT_EQ(static_cast<TNavoValueOfMaxGZ*>(copy.Items(2))->HeelingMoment(), nullptr);
  EXPECT_FALSE(static_cast<TNavoValueOfMaxGZ*>(copy.Items(2))->UsePercentageHeelingLever());
  copy.Items(0)->Delete();
  TNavoShip ship;
  copy.SetNavoship(&ship);
  THTMLStringArray header, body, footer;
  copy.Items(0)->HTMLOutput(false, header, body, footer);
  std::string all;
  for (const auto& row : body) all += row;
  EXPECT_NE(all.find("No heeling moment"), std::string::npos);
  TNavoCriteriaInput in = Prepared(TableOf([](double p) { return std::sin(2 * p); }, 0, 60, 5));
  for (int32_t i = 0; i < copy.Count(); ++i) copy.Items(i)->Calculate(in, nullptr);
  EXPECT_FALSE(copy.Items(0)->Complies());
  EXPECT_FALSE(copy.Items(2)->Complies());
}

}  // namespace
}  // namespace navo::test
