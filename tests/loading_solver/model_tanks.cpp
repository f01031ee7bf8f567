// The box tanks of the hydrostatics tests stand for damaged compartments and flooded
// tanks here as well.
#include "model_hydrostatics/box_tank.cpp"      // NOLINT(bugprone-suspicious-include)
#include "model_hydrostatics/hull_builders.cpp"  // NOLINT(bugprone-suspicious-include)
