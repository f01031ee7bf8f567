// External tank geometries and their file, and the extrusion curve's own record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "support/scratch_folder.h"
#include "tanks/extrusion_curve.h"
#include "tanks/tank_external.h"
#include "tanks/tank_files.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// Checks that an external tank survives export, import and its model block, and that an extrusion
// curve's record reads back as saved. This helper returns the uncompressed bytes of a valid
// exported tetrahedron; the refusal test patches them at fixed offsets or cuts them short and
// expects each import to fail. The other tests write with one object and read with a second, so
// what the second holds came through the buffer or file.
std::vector<uint8_t> ExternalTankFile(float Size) {
  TNavoTankExternal source;
  tanktest::AddTetrahedron(source.Surface(), Size);
  TNavoFileBuffer file;
  source.ExportGeometry(file);
  EXPECT_TRUE(file.Compressed());
  file.Decompress();
  return {file.ValidBytes().begin(), file.ValidBytes().end()};
}

// Imports the same geometry under two file names: the first import names the tank after the file
// without its extension, the second finds a name already set and leaves it.
TEST(TankExternal, AnImportedFileNamesAnUnnamedTankAndKeepsAName) {
  test::ScratchFolder folder("vet");
  TNavoTankExternal source;
  tanktest::AddTetrahedron(source.Surface(), 2.0f);
  TNavoFileBuffer file;
  source.ExportGeometry(file);
  const std::string name = folder.File("Fuel tank 3.vet");
  ASSERT_TRUE(file.SaveToFile(name));
  TNavoTankExternal tank;
  std::string message;
  ASSERT_TRUE(tank.ImportGeometry(name, message)) << message;
  EXPECT_EQ(tank.Description(), "Fuel tank 3");
  EXPECT_EQ(tank.Surface().NumberOfFaces(), 4);
  tank.Surface().Rebuild();
  EXPECT_NEAR(tank.Surface().MaxVolume(), 8.0 / 6.0, 1e-5);
  const std::string other = folder.File("Other.vet");
  ASSERT_TRUE(file.SaveToFile(other));
  ASSERT_TRUE(tank.ImportGeometry(other, message)) << message;
  EXPECT_EQ(tank.Description(), "Fuel tank 3");
}

TEST(TankExternal, RefusedFilesLeaveTheMeshAsItWas) {
  const std::vector<uint8_t> good = ExternalTankFile(1.0f);
  std::vector<uint8_t> later = good;
  later[0] = static_cast<uint8_t>(kNewestTankFileVersion) + 1;
  std::vector<uint8_t> huge = good;
  // Read as little-endian, FF FF FF 7F makes the point count 2147483647, far more points than the
  // bytes that follow can hold.
  huge[1] = huge[2] = huge[3] = 0xFF;
  huge[4] = 0x7F;
  // The first point's x follows the version byte and the point count.
  std::vector<uint8_t> notANumber = good, infinite = good;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  std::memcpy(&notANumber[5], &nan, 4);
  std::memcpy(&infinite[5], &inf, 4);
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } rows[] = {{"a later version", later},
              {"a huge point count", huge},
              {"an empty file", {}},
              {"a point that is not a number", notANumber},
              {"an infinite point", infinite}};
  std::vector<std::vector<uint8_t>> files;
  for (const auto& row : rows) files.push_back(row.file);
  // Cut anywhere: refused.
  for (size_t length = 0; length + 1 < good.size(); length += 7) files.emplace_back(good.begin(), good.begin() + length);
  for (const auto& bytes : files) {
    TNavoTankExternal tank;
    tank.SetDescription("kept");
    // The tank and the file both have four faces, so a read that emptied the mesh or appended to
    // it before failing would show in the count.
    tanktest::AddTetrahedron(tank.Surface(), 3.0f);
    TNavoFileBuffer file;
    file.Add(std::span<const uint8_t>(bytes));
    std::string message;
    EXPECT_FALSE(tank.ImportGeometry(file, message)) << bytes.size();
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(tank.Surface().NumberOfFaces(), 4);
    EXPECT_EQ(tank.Description(), "kept");
  }
  // A damaged compressed stream is refused too.
  TNavoFileBuffer damaged;
  damaged.Add(std::span<const uint8_t>(good));
  // Compressing the valid bytes before cutting off the second half puts the damage in the stream
  // itself, not in the fields it carries.
  damaged.Compress();
  damaged.SetCount(damaged.Count() / 2);
  TNavoTankExternal tank;
  std::string message;
  EXPECT_FALSE(tank.ImportGeometry(damaged, message));
}

TEST(TankExternal, TheModelBlockRoundTrips) {
  TNavoTankExternal tank;
  tank.SetDescription("Sump");
  tanktest::AddTetrahedron(tank.Surface(), 1.5f);
  TNavoFileBuffer block;
  tank.SaveBinary(block);
  block.Reset();
  TNavoTankExternal read;
  read.LoadBinary(block);
  EXPECT_EQ(read.Description(), "Sump");
  EXPECT_EQ(read.Surface().NumberOfFaces(), 4);
  TNavoFileBuffer again;
  // Saving what was read and comparing whole blocks also covers content that the checks above do
  // not name.
  read.SaveBinary(again);
  EXPECT_TRUE(again.SameContents(block));
}

TEST(TankExtrusionCurve, TheRecordRoundTrips) {
  TNavoTankExtrusionCurve curve;
  EXPECT_EQ(curve.Plane.a, 1.0f);
  curve.Description = "Section";
  // Differs from a cleared plane in both a and d, so the -2 must come from the record, and Clear
  // has to bring a back to 1 and d to 0.
  curve.Plane = {0, 1, 0, -2};
  curve.Add(2, 2);
  curve.Add(4, 4);
  curve.Points[1].Z = 3.0f;
  TNavoFileBuffer block;
  TNavoFieldTransfer save(block, trSave, CurrentFileVersion);
  curve.Transfer(save, fkPlaceX);
  block.Reset();
  TNavoTankExtrusionCurve read;
  // This point must go when the record is read: appending to it would leave three points, not two.
  read.Add(9, 9);
  TNavoFieldTransfer load(block, trLoad, CurrentFileVersion);
  read.Transfer(load, fkPlaceX);
  EXPECT_EQ(read.Description, "Section");
  EXPECT_EQ(read.Plane.d, -2.0f);
  ASSERT_EQ(read.Points.size(), 2u);
  EXPECT_EQ(read.Points[0].X, 2.0f);
  EXPECT_EQ(read.Points[1].Z, 3.0f);
  read.Clear();
  EXPECT_TRUE(read.Points.empty());
  EXPECT_EQ(read.Plane.a, 1.0f);
  EXPECT_EQ(read.Plane.d, 0.0f);
}

}  // namespace
}  // namespace navo
