#include <gtest/gtest.h>

#include "commands/edit.h"
#include "ship/ship.h"

namespace navo {
namespace {

TEST(EditInstall, ReplacesTheBasicObjectOnceAndKeepsTheRecentFiles) {
  TNavoShip ship;
  ship.Edit().RecentFiles = {"/models/hull.nbm"};
  TNavoEdit& edit = TNavoEdit::Install(ship);
  EXPECT_EQ(&ship.Edit(), &edit);
  EXPECT_EQ(edit.Owner(), &ship);
  EXPECT_EQ(edit.RecentFiles, std::vector<std::string>{"/models/hull.nbm"});
  EXPECT_EQ(&TNavoEdit::Install(ship), &edit);  // a second call keeps the same object
}

}  // namespace
}  // namespace navo
