// The main() of test programs whose tests keep preferences and backups in the user's
// data folder: for the whole run that folder is a fresh scratch folder of the program's
// own, so tests never touch the real one or each other's.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/scratch_folder.h"

namespace navo::test {

inline int RunAllTestsInScratchHome(int argc, char** argv, const char* Prefix) {
  ::testing::InitGoogleTest(&argc, argv);
  const ScratchFolder folder(Prefix);
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  ::setenv("HOME", folder.Path().c_str(), 1);
  return RUN_ALL_TESTS();
}

}  // namespace navo::test
