// The design hydrostatics tests keep their preferences in a scratch folder of their own.
#include "support/scratch_home_main.h"

int main(int argc, char** argv) {
  return navo::test::RunAllTestsInScratchHome(argc, argv, "navo_ship_hydrostatics_test");
}
