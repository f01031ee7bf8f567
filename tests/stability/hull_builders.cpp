// The hulls of the hydrostatics tests, built into this program as well, so the criteria
// can be judged on positions the engine balanced itself.
#include "model_hydrostatics/hull_builders.cpp"  // NOLINT(bugprone-suspicious-include)
