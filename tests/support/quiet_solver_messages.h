// Solver messages that go nowhere, for tests that solve a load case and judge the result
// rather than what the solver said on the way.
#pragma once

#include <cstdint>
#include <string>

#include "loading/solver/solver_load_case.h"

namespace navo::test {

class TQuietSolverMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind, int32_t, const std::string&) override {}
};

}  // namespace navo::test
