// The rules the numbers of the project settings keep: the model file's reader refuses a
// record that breaks one, and the setters, the dialogs and the commands that compute a
// setting walk the same lists, so a model never holds what its own file would refuse.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/model_space.h"
#include "foundation/value_rules.h"
#include "model/put_within_rule.h"
#include "platform/value_types.h"

namespace navo {

struct TNavoProjectSettingsValues;
class TNavoWaveSettings;
class TNavoDraftMark;
class TNavoNotices;

// The largest factor on the moulded displacement for appendages.
inline constexpr double kLargestAppendageCoefficient = 10.0;

// Any number a Single holds: the rule of a number whose reader refuses only what is no
// number.
constexpr TNavoValueRule FiniteRule(int32_t FieldText) {
  return {FieldText, -static_cast<double>(std::numeric_limits<float>::max()),
          static_cast<double>(std::numeric_limits<float>::max())};
}
// The smallest a main dimension may be (metres or feet): a design length or beam of
// nothing turns every coefficient and every hydrostatic figure into nothing.
inline constexpr double kSmallestMainDimension = 0.001;
// A main dimension of the hull (the design length, the design beam): above nothing,
// within the model space.
constexpr TNavoValueRule MainDimensionRule(int32_t FieldText) {
  return WithinRule(FieldText, kSmallestMainDimension, static_cast<double>(kModelSpaceLimit));
}

inline constexpr TNavoValueRule kWaterDensityRule =
    PositiveRule(3098 /* relative water density */, static_cast<double>(kLargestRelativeDensity));
inline constexpr TNavoValueRule kAppendageCoefficientRule =
    PositiveRule(3099 /* appendage coefficient */, kLargestAppendageCoefficient);

// The numbers the settings hold in a record or a list of their own.
inline constexpr TNavoValueRule kGZMinimumAngleRule = AngleRule(3100 /* GZ curve minimum heeling angle */);
inline constexpr TNavoValueRule kGZMaximumAngleRule = AngleRule(3101 /* GZ curve maximum heeling angle */);
inline constexpr TNavoValueRule kGZMinimumValueRule = LengthRule(3102 /* GZ curve minimum GZ value */);
inline constexpr TNavoValueRule kGZMaximumValueRule = LengthRule(3103 /* GZ curve maximum GZ value */);
inline constexpr TNavoValueRule kDisplacementRule = LoadRule(3104 /* stability displacement */);
inline constexpr TNavoValueRule kStabilityAngleRule = AngleRule(3105 /* stability heeling angle */);
inline constexpr TNavoValueRule kStabilityTrimRule = LengthRule(3106 /* stability trim */);
inline constexpr TNavoValueRule kReadoutPointRule = LengthRule(3107 /* read-out point */);

// The project wave's numbers.
inline constexpr TNavoValueRule kWaveTopRule = LengthRule(3108 /* wave top */);
inline constexpr TNavoValueRule kWaveLengthRule = LengthRule(3109 /* wave length */);
inline constexpr TNavoValueRule kWaveHeightRule = LengthRule(3110 /* wave height */);

// A draft mark's numbers.
inline constexpr TNavoValueRule kDraftMarkLocationRule = LengthRule(3111 /* draft mark location */);
inline constexpr TNavoValueRule kKeelPlateThicknessRule = LengthRule(3112 /* keel plate thickness */);
inline constexpr TNavoValueRule kDraftMarkLowestRule = LengthRule(3113 /* draft mark lowest level */);
inline constexpr TNavoValueRule kDraftMarkHighestRule = LengthRule(3114 /* draft mark highest level */);
inline constexpr TNavoValueRule kPortDraftReadingRule = LengthRule(3115 /* port draft reading */);
inline constexpr TNavoValueRule kStarboardDraftReadingRule = LengthRule(3116 /* starboard draft reading */);

// The rules of the settings' own numbers. Each list of numbers (heeling angles,
// displacements, trims, read-out points) is one field: it reads as its first number that
// breaks the rule, or as an accepted number when none does.
const std::vector<TNavoCheckedField<TNavoProjectSettingsValues>>& ProjectSettingsFields();
// The rule of the settings' number Member (&TNavoProjectSettingsValues::FProjectLength):
// how setters, dialogs and commands find the rule of the number they change.
const TNavoValueRule& ProjectSettingRule(float TNavoProjectSettingsValues::*Member);

// The refusal of the first number of Values that breaks its rule (RefusalText); empty
// when every number keeps its rule.
std::string ProjectSettingsRefusal(const TNavoProjectSettingsValues& Values);
// The project wave's crest location, length and height.
const std::vector<TNavoCheckedField<TNavoWaveSettings>>& WaveSettingsFields();
// A draft mark's location, keel plate, scale range and readings.
const std::vector<TNavoCheckedField<TNavoDraftMark>>& DraftMarkFields();

// A model whose main dimensions were never set (saved before they were) may hold a
// length or beam of nothing (0 or below): such a dimension is read as a new project's,
// which no analysis takes until the main dimensions are set. True when one was.
bool SettleUnsetMainDimensions(TNavoProjectSettingsValues& Values);

// For a list of numbers checked as one field: its first number that Rule refuses, or a
// number the rule takes when there is none.
double FirstRefusedOf(const TNavoValueRule& Rule, const TFloatArray& Values);


}  // namespace navo
