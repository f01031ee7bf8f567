// The resistance inputs taken from the hull: the hydrostatics at the inputs' draft and
// trim, upright, and the submerged sections at the transom and the bulb.
#pragma once

#include "stability/resistance/resistance_module.h"

namespace navo {

class TNavoModelOwner;
struct TNavoHydrostaticHull;
struct TNavoHydrostaticSettings;

// The particulars of Hull floating upright at Draft and Trim (project units); Lpp and
// Beam are the settings' project length and beam. All zero when nothing is submerged.
TNavoResistanceHullParticulars ResistanceParticularsOfHull(const TNavoHydrostaticHull& Hull,
                                                            const TNavoHydrostaticSettings& Settings, float Draft,
                                                            float Trim);

// The submerged area of the station at X and the height of its centroid, floating
// upright at Draft and Trim; false, with both 0, when nothing of it is submerged.
bool SubmergedStation(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings, float Draft,
                      float Trim, float X, float& Area, float& CentroidHeight);

// Fills the inputs that the switches ExtractFromHull, ExtractTransomdata and
// ExtractBulbData ask for from Ship's hull; the others keep their values.
void ExtractVariablesFromHull(TNavoSharedInputData& Inputs, const TNavoHydrostaticHull& Hull,
                              const TNavoHydrostaticSettings& Settings);
void ExtractVariablesFromHull(TNavoResistanceModule& Module, TNavoModelOwner& Ship);
// What the resistance window fills in by itself on opening: the hull's data when the
// inputs are taken from the model.
void FillResistanceInputsFromModel(TNavoResistanceModule& Module, TNavoModelOwner& Ship);

}  // namespace navo
