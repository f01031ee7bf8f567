// The numbers of a tank and of its compartments that the tank reader refuses, each with
// its rule, listed once: the reader walks these lists, the setters and the tank editor
// refuse (or put right) by the same rules, so a tank never holds what its own record
// would be refused for.
#pragma once

#include <vector>

#include "foundation/model_space.h"
#include "foundation/value_rules.h"

namespace navo {

class TNavoTank;
class TNavoTankCompartment;
class TNavoTankBoxCompartment;

// A density of nothing (or less) weighs nothing and frees no surface; beyond any matter
// it is no tank's content.
inline constexpr TNavoValueRule kTankRelativeDensityRule =
    PositiveRule(3186 /* relative density */, kLargestRelativeDensity);
// Fractions of the space: the reader and the setters put a value outside right (0 or 1).
inline constexpr TNavoValueRule kTankDamagePermeabilityRule = FractionRule(3011 /* damage permeability */);
inline constexpr TNavoValueRule kCompartmentPermeabilityRule = FractionRule(3187 /* permeability */);
// A height within the model space; the reader and the setter take a negative one as 0.
inline constexpr TNavoValueRule kTankMaxFillingLevelRule = LengthFromZeroRule(3188 /* maximum filling level */);
// Where an external geometry is placed and how it is stretched: within the model space.
inline constexpr TNavoValueRule kExtTankTranslationRules[3] = {LengthRule(3189 /* external geometry's X position */),
                                                               LengthRule(3190 /* external geometry's Y position */),
                                                               LengthRule(3191 /* external geometry's Z position */)};
inline constexpr TNavoValueRule kExtTankScaleRules[3] = {LengthRule(3192 /* external geometry's X scale */),
                                                         LengthRule(3193 /* external geometry's Y scale */),
                                                         LengthRule(3194 /* external geometry's Z scale */)};
// A scale the user types: a scale of 0 flattens the mesh and a negative one turns it
// inside out, so the editor takes only positive ones (files keep what they hold).
inline constexpr TNavoValueRule kTypedExtTankScaleRules[3] = {
    PositiveRule(3192 /* external geometry's X scale */, kModelSpaceLimit),
    PositiveRule(3193 /* external geometry's Y scale */, kModelSpaceLimit),
    PositiveRule(3194 /* external geometry's Z scale */, kModelSpaceLimit)};

// Points, heights and steps a user types for a tank's pipe, overflows and extrusion
// curves: within the model space, as the tank's record holds them.
inline constexpr TNavoValueRule kExtrusionCurveCoordinateRule = LengthRule(3195 /* extrusion-curve coordinate */);
inline constexpr TNavoValueRule kSoundingPipeCoordinateRule = LengthRule(3196 /* sounding-pipe coordinate */);
inline constexpr TNavoValueRule kSoundingIntervalRule = LengthRule(3158 /* sounding interval */);
inline constexpr TNavoValueRule kOverflowHeightRule = LengthRule(3197 /* overflow height */);
inline constexpr TNavoValueRule kOverflowCoordinateRule = LengthRule(3198 /* overflow outline coordinate */);

// The checked numbers of a tank's own block, of every compartment and of a box.
const std::vector<TNavoCheckedField<TNavoTank>>& TankCheckedFields();
const std::vector<TNavoCheckedField<TNavoTankCompartment>>& CompartmentCheckedFields();
const std::vector<TNavoCheckedField<TNavoTankBoxCompartment>>& BoxCompartmentCheckedFields();

// The rule of a box bound's number (Which is a TNavoBoxBound): within the model space, where
// a box that the hull does not cut still has a mesh the reader takes.
const TNavoValueRule& BoxBoundRule(int Which);

}  // namespace navo
