// The tank windows' tests. The model's criteria sets are read back whole, as the programs
// read them.
#include "stability/criteria_start.h"
#include "support/window_tests_main.h"

int main(int argc, char** argv) {
  return navo::test::RunWindowTestsInScratchHome(argc, argv, "navo_dialogs_tanks",
                                                 [] { navo::StartStabilityCriteria(); });
}
