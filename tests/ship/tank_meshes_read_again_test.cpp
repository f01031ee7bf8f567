// Two reads of the same model bytes build the same tank meshes: the model read from its
// file, and the same model put back after a refused file or by Undo, save to the same
// bytes. On the hull File > New makes, with a double bottom and a wing tank cut by the
// hull, a plain box and two cylinders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "model/data_home.h"
#include "platform/ui.h"
#include "record_patterns.h"
#include "ship/ship_edit.h"
#include "support/five_tank_model.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

std::vector<uint8_t> FileBytes(TNavoShip& Ship) {
  TNavoFileBuffer file;
  Ship.SaveBinary(file);
  return {file.ValidBytes().begin(), file.ValidBytes().end()};
}

bool Read(TNavoShip& Ship, const std::vector<uint8_t>& Bytes) {
  TNavoFileBuffer file;
  file.Add(std::span<const uint8_t>(Bytes));
  file.Reset();
  return Ship.LoadBinary(file);
}

// Where two records part, named by the last tank stored before it.
std::string WhereTheyDiffer(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
  const auto diff = std::mismatch(A.begin(), A.end(), B.begin(), B.end());
  const size_t at = static_cast<size_t>(diff.first - A.begin());
  std::string tank = "before the tanks";
  for (const char* name : {"Plain box", "Double bottom", "Wing", "Cylinder 1", "Cylinder 2"}) {
    const int64_t where = test::Find(A, test::StringPattern(name));
    if (where >= 0 && static_cast<size_t>(where) < at) tank = name;
  }
  return "byte " + std::to_string(at) + " of " + std::to_string(A.size()) + "/" + std::to_string(B.size()) + ", in " +
         tank;
}

class TankMeshesReadAgain : public ::testing::Test {
 protected:
  void SetUp() override {
    ship.Preferences().FAutoBackup = false;
    TNavoShip built;
    test::BuildFiveTankModel(built);
    for (int32_t i = 0; i < built.TankList().NumberOfTanks(); ++i) {
      TNavoTank& tank = *built.TankList().Tank(i);
      ASSERT_FALSE(tank.GetError()) << tank.GetDescription();
      ASSERT_GT(tank.GetMaxVolume(), 0.0f) << tank.GetDescription();
    }
    file = FileBytes(built);
    ASSERT_TRUE(Read(ship, file));
    read = FileBytes(ship);
  }

  test::ScopedDataHome home;
  ScopedHeadlessUi ui;
  TNavoShip ship;
  std::vector<uint8_t> file, read;
};

// A copy whose plain box holds a density or a damage permeability that is no number is
// refused; the model put back saves as it did after its own read, round after round.
TEST_F(TankMeshesReadAgain, ARefusedFilePutsTheModelBackToTheSameBytes) {
  const int64_t named = test::Find(file, test::StringPattern("Plain box"));
  ASSERT_GT(named, 0);
  // Description, empty abbreviation, colour, then the density and the damage permeability.
  const size_t density = static_cast<size_t>(named) + 4 + 9 + 4 + 4;
  float stored = 0;
  std::memcpy(&stored, file.data() + density, 4);
  ASSERT_EQ(stored, 1.0f);
  for (const size_t at : {density, density + 4})
    for (int32_t round = 0; round < 2; ++round) {
      std::vector<uint8_t> damaged = file;
      const float none = std::numeric_limits<float>::quiet_NaN();
      std::memcpy(damaged.data() + at, &none, 4);
      ASSERT_FALSE(Read(ship, damaged));
      const std::vector<uint8_t> after = FileBytes(ship);
      EXPECT_TRUE(after == read) << "field at " << at << ", round " << round << ": " << WhereTheyDiffer(after, read);
    }
}

// The file read again, and Undo back to the model as read, build the same meshes.
TEST_F(TankMeshesReadAgain, ReadingAgainAndUndoGiveTheSameBytes) {
  ASSERT_TRUE(Read(ship, file));
  std::vector<uint8_t> again = FileBytes(ship);
  EXPECT_TRUE(again == read) << "read again: " << WhereTheyDiffer(again, read);
  ship.Edit().CreateUndoObject("rename");
  ship.ProjectSettings().SetProjectName("Renamed");
  ship.Edit().Undo();
  ASSERT_NE(ship.ProjectSettings().ProjectName(), "Renamed");
  again = FileBytes(ship);
  EXPECT_TRUE(again == read) << "undo: " << WhereTheyDiffer(again, read);
  ship.Edit().Redo();
  ship.Edit().Undo();
  again = FileBytes(ship);
  EXPECT_TRUE(again == read) << "undo after redo: " << WhereTheyDiffer(again, read);
}

}  // namespace
}  // namespace navo
