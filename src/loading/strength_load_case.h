// The longitudinal strength of a solved load case: its items turned into weight records,
// its hydrostatics set to the solved floating position for the buoyancy, and the
// integration of strength_solve.h. Headless: every input problem comes back in one list
// for the caller to show once.
#pragma once

#include <vector>

#include "loading/solver/load_case_solution.h"
#include "loading/solver/strength_data.h"
#include "loading/strength_solve.h"

namespace navo {

class TNavoLoadCase;
class TNavoProjectSettings;

enum class TNavoStrengthStatus {
  Solved,
  // The case is not solved or its solution holds no stability entry: Data is untouched.
  NotSolved,
  // The hull has no submerged length at the solved waterline.
  NothingSubmerged,
  // A spilling tank has a negative volume below its cargo plane: only the weights read
  // so far are kept.
  NegativeVolume,
};

struct TNavoStrengthSettings {
  // The project's calculation step (the output spacing).
  double CalculationStep = 1.0;
  // The project's readout points when it uses them, else empty.
  std::vector<float> ReadoutPoints;
  // The allowed curves of the case's envelope type.
  TNavoStrengthAllowed Allowed;
};

struct TNavoStrengthResult {
  TNavoStrengthStatus Status = TNavoStrengthStatus::NotSolved;
  TNavoStrengthProblems Problems;
};

// What a project asks of the strength of a case of LoadingType: its calculation step,
// its readout points when it uses them, the allowed curves of its envelopes. Without a
// project, the defaults.
TNavoStrengthSettings StrengthSettingsOf(const TNavoProjectSettings* Project, TNavoLoadCaseEnvelope LoadingType);

// Appends the weight records of Case's items to Data (tank items list their tanks and
// give one record per compartment of every tank). False when a spilling tank has a
// negative volume; the records so far stay.
bool CollectStrengthWeights(TNavoLoadCase& Case, TNavoLongitudinalStrengthData& Data,
                            TNavoStrengthProblems& Problems);

// Computes Data for Case solved as Solution. The case's hydrostatics are left at the
// upright solved position; open hoppers' tanks count as non-buoyant only meanwhile.
TNavoStrengthResult SolveBendingMoment(TNavoLoadCase& Case, const TNavoLoadCaseSolution& Solution,
                                       const TNavoStrengthSettings& Settings, TNavoLongitudinalStrengthData& Data);

}  // namespace navo
