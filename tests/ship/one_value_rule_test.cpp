// Each value rule is stated once: every door that once wrote out its own copy of the
// model space, the largest load, the angle bound or the permeability's range now keeps
// the one rule, so a value just beyond the limit is refused by each of them alike, and
// numbers are written the one way in every refusal and put-right.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "damage/damage_settings.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/prob_settings.h"
#include "foundation/model_space.h"
#include "foundation/stored_coordinates.h"
#include "foundation/value_rules.h"
#include "geometry/notices.h"
#include "loading/load_case_item_rules.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/put_within_rule.h"
#include "model/settings_lists.h"
#include "model/weight_group.h"
#include "tanks/box_compartment.h"
#include "stability/resistance/resistance_inputs.h"
#include "tanks/tank_value_rules.h"

namespace navo {
namespace {

struct TRuleCase {
  std::string Door;
  TNavoValueRule Rule;
};

const TNavoValueRule& ResistanceRule(float TNavoSharedInputData::*Member) {
  for (const TNavoResistanceInputRule& r : ResistanceInputRules())
    if (r.Member == Member) return r.Rule;
  throw std::logic_error("a resistance input without a rule");
}

// The rules of a place anywhere in the model space, one of each door that kept a copy.
std::vector<TRuleCase> PlaceRules() {
  using S = TNavoProjectSettingsValues;
  std::vector<TRuleCase> cases = {
      {"the maker", LengthRule(0)},
      {"project draught", ProjectSettingRule(&S::FProjectDraft)},
      {"wave length", kWaveLengthRule},
      {"bulkhead position", kBulkheadPositionRule},
      {"damage length", kDamageLengthRule},
      {"LCG excluding hoppers", kLCGExclHopperRule},
      {"load-case item aft boundary", kItemAftBoundaryRule},
      {"load-case item forward boundary", kItemForwardBoundaryRule},
      {"extrusion curve", kExtrusionCurveCoordinateRule},
      {"sounding pipe", kSoundingPipeCoordinateRule},
      {"sounding interval", kSoundingIntervalRule},
      {"overflow height", kOverflowHeightRule},
      {"overflow outline", kOverflowCoordinateRule},
      {"resistance draught", ResistanceRule(&TNavoSharedInputData::FDraft)},
      {"resistance bulb location", ResistanceRule(&TNavoSharedInputData::FBulbLocation)},
  };
  for (int axis = 0; axis < 3; ++axis) {
    cases.push_back({"load-case item centre " + std::to_string(axis), kItemCentreRules[axis]});
    cases.push_back({"external geometry position " + std::to_string(axis), kExtTankTranslationRules[axis]});
    cases.push_back({"external geometry scale " + std::to_string(axis), kExtTankScaleRules[axis]});
  }
  for (int k = 0; k < kBoxBoundCount; ++k) cases.push_back({"box bound " + std::to_string(k), BoxBoundRule(k)});
  return cases;
}

const float kLimit = kModelSpaceLimit;
const float kJustBeyond = std::nextafter(kModelSpaceLimit, std::numeric_limits<float>::infinity());
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(OneValueRule, EveryRuleOfAPlaceKeepsTheOneModelSpace) {
  for (const TRuleCase& c : PlaceRules()) {
    SCOPED_TRACE(c.Door);
    EXPECT_EQ(c.Rule.Lowest, -static_cast<double>(kLimit));
    EXPECT_EQ(c.Rule.Highest, static_cast<double>(kLimit));
    EXPECT_EQ(c.Rule.RangeText(), "from -1000000 to 1000000");
    for (float taken : {kLimit, -kLimit, 0.0f}) EXPECT_TRUE(c.Rule.Accepts(taken)) << taken;
    for (float refused : {kJustBeyond, -kJustBeyond, kNaN}) EXPECT_FALSE(c.Rule.Accepts(refused)) << refused;
  }
  // A level never below the bottom, and the oil outflow's depth never below the base:
  // the same limit, from 0.
  for (const TNavoValueRule& fromZero : {kTankMaxFillingLevelRule, kOilOutflowDepthRule}) {
    EXPECT_EQ(fromZero.RangeText(), "from 0 to 1000000");
    EXPECT_FALSE(fromZero.Accepts(kJustBeyond));
  }
}

// The checks of a point or a coordinate that do not name a rule of their own take the
// same limit: the limit itself passes each, a value just beyond it fails each.
TEST(OneValueRule, EveryCheckOfACoordinateRefusesJustBeyondTheModelSpace) {
  struct TCheck {
    std::string Door;
    std::function<bool(float)> Takes;
  };
  const auto refusesNot = [](const std::function<void()>& Check) {
    try {
      Check();
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  };
  const std::vector<TCheck> checks = {
      {"InModelSpace", [](float V) { return InModelSpace(V); }},
      {"InModelSpace of a point", [](float V) { return InModelSpace(T3DCoordinate{0.0f, V, 0.0f}); }},
      {"RefuseOutsideModelSpace",
       [&](float V) { return refusesNot([V] { RefuseOutsideModelSpace<std::runtime_error>(V, kPlanePlaceField); }); }},
      {"RefuseUnplacedCoordinate",
       [&](float V) {
         return refusesNot([V] { RefuseUnplacedCoordinate<std::runtime_error>(V, kPlanePlaceField, "A mesh"); });
       }},
      {"RefuseUnplacedPoint",
       [&](float V) {
         return refusesNot([V] { RefuseUnplacedPoint<std::runtime_error>(T3DCoordinate{0.0f, 0.0f, V}, "A point"); });
       }},
      {"the placement check",
       [](float V) {
         TNavoPlacementCheck check("Move");
         check.Coordinate(V, kPlanePlaceField, [] { return std::string("station 1"); });
         return !check.Refused();
       }},
  };
  for (const TCheck& c : checks) {
    SCOPED_TRACE(c.Door);
    for (float taken : {kLimit, -kLimit}) EXPECT_TRUE(c.Takes(taken)) << taken;
    for (float refused : {kJustBeyond, -kJustBeyond, kNaN}) EXPECT_FALSE(c.Takes(refused)) << refused;
  }
}

TEST(OneValueRule, TheRefusalsOfAPlacementNameTheFieldFromTheTable) {
  TNavoPlacementCheck check("Move");
  check.Point(T3DCoordinate{0.0f, 0.0f, 2e6f}, [] { return std::string("control point 2"); });
  EXPECT_EQ(check.Refusal(),
            "Move refused at control point 2: the z-coordinate 2000000 lies outside its range, "
            "from -1000000 to 1000000.");
  TNavoPlacementCheck plane("scale");
  plane.Coordinate(-2e6f, kPlanePlaceField, [] { return std::string("station 4"); });
  EXPECT_EQ(plane.Refusal(),
            "Scale refused at station 4: the place -2000000 lies outside its range, from -1000000 to 1000000.");
}

// The largest load, the angle bound and a share of a whole: one rule each, whichever door.
TEST(OneValueRule, LoadsAnglesAndSharesKeepOneBoundEach) {
  struct TBoundCase {
    std::string Door;
    TNavoValueRule Rule;
    std::string Range;
  };
  const std::string loads = "from -1000000000000000 to 1000000000000000";
  const std::vector<TBoundCase> cases = {
      {"the load maker", LoadRule(0), loads},
      {"load-case item weight", kItemWeightRule, loads},
      {"load-case item free-surface moment", kItemFreeSurfaceMomentRule, loads},
      {"stability displacement", kDisplacementRule, loads},
      {"resistance displacement", ResistanceRule(&TNavoSharedInputData::FDisplacement), loads},
      {"tank content", kItemTankContentRule, "from 0 to 1000000000000000"},
      {"the angle maker", AngleRule(0), "from -360 to 360"},
      {"GZ curve angle", kGZMinimumAngleRule, "from -360 to 360"},
      {"resistance entrance angle", ResistanceRule(&TNavoSharedInputData::FEntranceAngle), "from -360 to 360"},
      {"the fraction maker", FractionRule(0), "from 0 to 1"},
      {"compartment permeability", kCompartmentPermeabilityRule, "from 0 to 1"},
      {"tank damage permeability", kTankDamagePermeabilityRule, "from 0 to 1"},
      {"weight group permeability", kUserDefinedPermeabilityRule, "from 0 to 1"},
      {"damage settings permeability", kDamagePermeabilityRule, "from 0 to 1"},
  };
  for (const TBoundCase& c : cases) {
    SCOPED_TRACE(c.Door);
    EXPECT_EQ(c.Rule.RangeText(), c.Range);
    EXPECT_TRUE(c.Rule.Accepts(c.Rule.Highest));
    EXPECT_FALSE(c.Rule.Accepts(std::nextafter(static_cast<float>(c.Rule.Highest), std::numeric_limits<float>::infinity())));
  }
}

// A refusal and a put-right write a value that is no number the same way.
TEST(OneValueRule, NoNumberIsWrittenOneWayInRefusalsAndPutRights) {
  EXPECT_EQ(RefusalText(kWaveLengthRule, kNaN), "The wave length is not a number (NaN).");
  TNavoNotices notices;
  float value = kNaN;
  EXPECT_TRUE(PutWithinRule(kWaveLengthRule, value, &notices));
  EXPECT_EQ(value, 0.0f);
  ASSERT_EQ(notices.Items().size(), 1u);
  EXPECT_EQ(notices.Items()[0].Text,
            "The wave length came to NaN, outside its range, from -1000000 to 1000000; it is set to 0.");
  EXPECT_EQ(RuleNumberText(std::numeric_limits<double>::infinity()), "infinity");
}

// A permeability beyond none or all, or no number, is refused by its rule, naming the
// field and its range, the group as it was; one within is taken.
TEST(OneValueRule, AWeightGroupsPermeabilityOutsideItsRuleIsRefused) {
  for (const float given : {1.5f, 95.0f, -0.5f, kNaN}) {
    SCOPED_TRACE(given);
    TNavoWeightGroup group(nullptr);
    const float before = group.UserDefinedPermeability();
    try {
      group.SetUserDefinedPermeability(given);
      ADD_FAILURE() << "taken";
    } catch (const TNavoRefusedValueError& refusal) {
      EXPECT_EQ(refusal.Rule().FieldText, kUserDefinedPermeabilityRule.FieldText);
    }
    EXPECT_EQ(group.UserDefinedPermeability(), before);
  }
  TNavoWeightGroup group(nullptr);
  group.SetUserDefinedPermeability(0.25f);
  EXPECT_EQ(group.UserDefinedPermeability(), 0.25f);
}

}  // namespace
}  // namespace navo
