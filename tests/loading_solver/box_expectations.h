// What a solved case on the box barge must show, whichever case was solved (the stand-in
// or the model's own): the figures come from the box formulas and the exact box.
#pragma once

#include "loading/solver/load_case_solution.h"

namespace navo::test {

// No field of the solution or of its entries is NaN or infinite.
void ExpectSolutionFinite(const TNavoLoadCaseSolution& S);
// Δ 8200 t at KG 6 on the centre line: upright particulars, the curve at the default
// angles, the area to 10° and the criteria input.
void ExpectUprightBarge(const TNavoLoadCaseSolution& S);
// The same weight 3 m forward of the middle: trimmed 1.468 m by the bow.
void ExpectTrimmedByTheBow(const TNavoLoadCaseSolution& S);
// Δ 8200 t at KG 6 and TCG (0.3, −0.3 or 3): heeled to its own side.
void ExpectHeeledBy(const TNavoLoadCaseSolution& S, float TCG);
// The slack tank 20 × 10 × 4 half full amidships, the rest at KG 6: the correction as a
// virtual rise, or with the liquid followed.
void ExpectSlackTankCorrection(const TNavoLoadCaseSolution& S, bool Follow);
// KG 10.6: negative GM and the angle of loll.
void ExpectLoll(const TNavoLoadCaseSolution& S);

}  // namespace navo::test
