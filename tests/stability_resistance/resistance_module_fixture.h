// A resistance module fed with one of the test ships by name, for the tests of each
// method's rules.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "stability/resistance/resistance_module.h"
#include "support/resistance_ships.h"

namespace navo::test {

inline TResistanceShip ResistanceShipNamed(const std::string& Name) {
  for (const TResistanceShip& ship : ResistanceShips())
    if (ship.Name == Name) return ship;
  ADD_FAILURE() << Name;
  return {};
}

class ResistanceModuleTest : public ::testing::Test {
 protected:
  TNavoResistanceModule module;
  void Use(const std::string& Name) { module.InputData() = ResistanceShipNamed(Name).Input; }
};

}  // namespace navo::test
