// The whole-model file tests keep their preferences and backups in a scratch folder of their own.
#include "support/scratch_home_main.h"

int main(int argc, char** argv) {
  return navo::test::RunAllTestsInScratchHome(argc, argv, "navo_exchange_model_files_test");
}
