// Each criterion class writes its own fields and reads them back: a record written,
// read into a new criterion and written again gives the same bytes, for the newest file
// version and for older ones whose records hold fewer fields.
#include "criteria_makers.h"

namespace navo::testing {
namespace {

std::vector<CriterionMaker> AllRecordMakers() { return AreaAndShapeMakers(); }

TEST(CriterionRecords, RoundTripByVersion) {
  for (const CriterionMaker& maker : AllRecordMakers()) {
    for (TNavoFileVersion version : {fv438, fv432, fv431, fv412, fv405, fv366, fv321}) {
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
}  // namespace navo::testing
