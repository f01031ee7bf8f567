// The tank-list file: what an export carries, and an import that changes the model only
// when the whole file reads, never resolving a foreign external geometry in this model.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/model_fixture.h"
#include "model/weight_group.h"
#include "support/scratch_folder.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using test::Bytes;

// The pointer is the ship's own group, so a caller can still read its position from it after the
// description is set.
TNavoWeightGroup* AddGroup(TNavoShip& Ship, const char* Description) {
  TNavoWeightGroup* group = Ship.AddWeightGroup();
  group->SetDescription(Description);
  return group;
}

// With csCenter the breadth 0 to 2 counts on both sides, so a tank from 20 to 22 holds 2 × 4 × 2 =
// 16 m³ of space, 15.68 after the permeability of 0.98. The volumes expected below rest on this.
TNavoTank* AddBoxTank(TNavoShip& Ship, const char* Description, int32_t Group, const char* Aft, const char* Forward) {
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tank->SetDescription(Description);
  tank->SetWeightGroupIndex(Group);
  tanktest::AddPlainBox(*tank, Aft, Forward, "0", "2", "0", "2", csCenter, 0.98f);
  return tank;
}

// An external geometry: a tetrahedron with legs of Size.
std::unique_ptr<TNavoTankExternal> Tetrahedron(const char* Description, float Size) {
  auto external = std::make_unique<TNavoTankExternal>();
  external->SetDescription(Description);
  tanktest::AddTetrahedron(external->Surface(), Size);
  return external;
}

// A model with Ballast (two tanks) and Fuel (no tank), and its groups' positions.
struct TVtlSource {
  TNavoShip Ship;
  int32_t Ballast = -1;
  int32_t Fuel = -1;
  TVtlSource() {
    Ballast = AddGroup(Ship, "Ballast")->WeightGroupindex();
    Fuel = AddGroup(Ship, "Fuel")->WeightGroupindex();
    // WB 2 goes in before WB 1, so it is Tank(0) and WB 1 is Tank(1). The tests reach the tanks by
    // these positions, and an import keeps the same order.
    AddBoxTank(Ship, "WB 2", Ballast, "10", "12");
    AddBoxTank(Ship, "WB 1", Ballast, "20", "22");
  }
};

// The model's state an import must leave as it was when it refuses a file.
struct TVtlModelState {
  int32_t Tanks, Groups;
  TNavoFileVersion Version;
  bool Changed;
  explicit TVtlModelState(const TNavoShip& Ship)
      : Tanks(Ship.TankList().NumberOfTanks()),
        Groups(Ship.NumberOfWeightGroups()),
        Version(Ship.FileVersion()),
        Changed(Ship.FileChanged()) {}
  // The defaulted comparison covers each member, so a field added to this struct is compared
  // without further work.
  bool operator==(const TVtlModelState&) const = default;
};

// Decompressed, the bytes stand at offsets that a test can search and overwrite. The count is
// checked with EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::vector<uint8_t> UncompressedTankFile(const TNavoShip& Ship, const std::vector<int32_t>& Groups) {
  TNavoFileBuffer file;
  std::vector<std::string> warnings;
  EXPECT_GT(Ship.TankList().WriteTankFile(Groups, file, warnings), 0);
  file.Decompress();
  return Bytes(file);
}

TEST(TankListFile, OnlyGroupsThatReceiveTanksComeOverMarked) {
  ScopedHeadlessUi ui;
  TVtlSource source;
  test::ScratchFolder folder("vtl");
  std::vector<std::string> warnings;
  std::string message;
  EXPECT_EQ(source.Ship.TankList().GroupsWithTanks(), std::vector<int32_t>{source.Ballast});
  // Fuel alone holds no tank: no file is written.
  EXPECT_FALSE(source.Ship.TankList().ExportTanks({source.Fuel}, folder.File("fuel.txt"), warnings, message));
  // The name asked for ended in .txt, but the export writes under .vtl, so that is the name that
  // must be absent.
  EXPECT_FALSE(std::filesystem::exists(folder.File("fuel.vtl")));
  // Fuel is asked for along with Ballast and does not stop the export. Having no tanks, it is
  // absent from the groups the import adds below.
  ASSERT_TRUE(source.Ship.TankList().ExportTanks({source.Fuel, source.Ballast}, folder.File("both.txt"), warnings,
                                                 message))
      << message;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(source.Ship.FileVersion(), CurrentFileVersion);

  TNavoShip target;
  // A tank already in the target puts the imported ones at positions 1 and 2, and shows that an
  // import appends instead of replacing.
  AddBoxTank(target, "Own", 0, "0", "1");
  target.SetFileChanged(false);
  // The count before the import is also the position of the first group it adds, which is how the
  // group is found below.
  const int32_t groups = target.NumberOfWeightGroups();
  TNavoTankImportReport report;
  ASSERT_TRUE(target.TankList().ImportTanks(folder.File("both.vtl"), report)) << report.Message;
  EXPECT_EQ(report.Tanks, 2);
  EXPECT_EQ(report.AddedGroups, std::vector<std::string>{"Ballast#"});
  ASSERT_EQ(target.NumberOfWeightGroups(), groups + 1);
  EXPECT_EQ(target.GetWeightGroup(groups)->Description(), "Ballast#");
  EXPECT_EQ(target.GetWeightGroup(groups)->NumberOfTanks(), 2) << "the tanks are members of the group they came in";
  ASSERT_EQ(target.TankList().NumberOfTanks(), 3);
  for (int32_t i = 1; i < 3; ++i) {
    EXPECT_EQ(target.TankList().Tank(i)->WeightGroupIndex(), groups);
    // Imported compartments arrive unbuilt, yet the volume asked for below is right without a
    // BuildAll in this test.
    EXPECT_FALSE(target.TankList().Tank(i)->Compartment(0)->Build());
  }
  EXPECT_EQ(target.TankList().Tank(1)->DescriptionText(), "WB 2");
  EXPECT_NEAR(target.TankList().Tank(2)->GetMaxVolume(), 16.0f * 0.98f, 1e-4f);
  EXPECT_TRUE(target.FileChanged());
  EXPECT_EQ(target.FileVersion(), CurrentFileVersion);
}

TEST(TankListFile, ForeignExternalGeometriesAreNeverTakenFromTheImportingModel) {
  ScopedHeadlessUi ui;
  TVtlSource source;
  source.Ship.TankList().AddExternalTank(Tetrahedron("Sump", 1.0f));
  // Tank(0) is WB 2. With its compartment named Well, the export warning and the import report
  // both point to it as "WB 2: Well".
  auto* box = static_cast<TNavoTankBoxCompartment*>(source.Ship.TankList().Tank(0)->Compartment(0));
  box->SetDescription("Well");
  box->SetExternalTank(source.Ship.TankList().GetExternalTank(0));
  TNavoFileBuffer file;
  std::vector<std::string> warnings;
  // Both tanks are still written. The geometry that cannot travel with them costs one warning, not
  // the export.
  ASSERT_EQ(source.Ship.TankList().WriteTankFile({source.Ballast}, file, warnings), 2);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("WB 2: Well"), std::string::npos);

  TNavoShip target;
  // This geometry stands at position 0, as Sump does in the source. An import that looked the
  // reference up by position would take it and build with legs of 3 instead of 1.
  target.TankList().AddExternalTank(Tetrahedron("Other", 3.0f));
  TNavoTankImportReport report;
  ASSERT_TRUE(target.TankList().ImportTanks(file, report)) << report.Message;
  EXPECT_EQ(report.MissingExternalGeometry, std::vector<std::string>{"WB 2: Well"});
  auto* read = static_cast<TNavoTankBoxCompartment*>(target.TankList().Tank(0)->Compartment(0));
  // The pointer is null, as for a plain box, but the compartment still remembers that its geometry
  // is missing. It therefore builds with an error and volume 0 instead of passing for the full
  // box.
  EXPECT_EQ(read->ExternalTank(), nullptr);
  EXPECT_EQ(target.TankList().ExternalTankCount(target.TankList().GetExternalTank(0)), 0);
  read->BuildIfNeeded();
  EXPECT_TRUE(read->Error());
  EXPECT_EQ(read->GetMaxVolume(), 0.0f);
  // Given a geometry of this model, or none, it builds again.
  read->SetExternalTank(nullptr);
  // The null just set equals the pointer already there, yet setting it settles the missing
  // geometry, and the box builds to its 2 × 4 × 2 m³ again.
  read->BuildIfNeeded();
  EXPECT_FALSE(read->Error());
  EXPECT_NEAR(read->GetMaxVolume(), 16.0f * 0.98f, 1e-4f);
}

TEST(TankListFile, RefusedFilesLeaveTheModelAsItWas) {
  ScopedHeadlessUi ui;
  TVtlSource source;
  const std::vector<uint8_t> good = UncompressedTankFile(source.Ship, {source.Ballast});
  // Overwrites bytes in a copy of the good file and keeps its length, so At plus the number of new
  // bytes must stay within the file.
  const auto patched = [&](size_t At, std::vector<uint8_t> Bytes) {
    std::vector<uint8_t> file = good;
    std::copy(Bytes.begin(), Bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(At));
    return file;
  };
  const std::string tag = "NAVOTANKBOXCOMPARTMENT";
  const size_t tagAt = static_cast<size_t>(std::search(good.begin(), good.end(), tag.begin(), tag.end()) - good.begin());
  // A failed search gives the file's size as position, and patching there would write past the
  // end.
  ASSERT_LT(tagAt, good.size());
  // Byte 0 holds the version and bytes 1 to 4 the group count, low byte first: FF FF FF 7F reads
  // as 2147483647 and four times FF as -1.
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } rows[] = {
      {"a later version", patched(0, {static_cast<uint8_t>(fv439)})},
      {"a huge group count", patched(1, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"a negative group count", patched(1, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"an unknown compartment", patched(tagAt, {'X'})},
      {"an empty file", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TNavoShip target;
    target.SetFileChanged(false);
    const TVtlModelState before(target);
    TNavoFileBuffer file;
    file.Add(std::span<const uint8_t>(row.file));
    TNavoTankImportReport report;
    EXPECT_FALSE(target.TankList().ImportTanks(file, report));
    EXPECT_FALSE(report.Message.empty());
    EXPECT_TRUE(TVtlModelState(target) == before);
  }
  // Cut at every byte: refused, and nothing changes.
  TNavoShip target;
  target.SetFileChanged(false);
  const TVtlModelState before(target);
  // The loop stops one byte short of the whole file, which would be accepted. Length 0 is the
  // empty file.
  for (size_t length = 0; length < good.size(); ++length) {
    TNavoFileBuffer file;
    file.Add(std::span<const uint8_t>(good.data(), length));
    TNavoTankImportReport report;
    EXPECT_FALSE(target.TankList().ImportTanks(file, report)) << length;
    // One target serves all lengths, so a change let through at one of them would fail every later
    // comparison too. The loop ends at the first.
    ASSERT_TRUE(TVtlModelState(target) == before) << length;
  }
}

TEST(TankListFile, AGroupIndexOutsideTheFileMeansNoGroup) {
  ScopedHeadlessUi ui;
  TVtlSource source;
  // WB 1 moves to Fuel so that both groups have a tank when the file is written.
  source.Ship.TankList().Tank(1)->SetWeightGroupIndex(source.Fuel);
  // The file's groups are all of the model's; WB 1 names the group after the last.
  std::vector<uint8_t> file = UncompressedTankFile(source.Ship, {source.Ballast, source.Fuel});
  // The length 4, the text "WB 1" and the length 0 of the empty abbreviation. Together these
  // twelve bytes find the tank's record.
  const std::vector<uint8_t> name = {4, 0, 0, 0, 'W', 'B', ' ', '1', 0, 0, 0, 0};
  const auto at = std::search(file.begin(), file.end(), name.begin(), name.end());
  ASSERT_NE(at, file.end());
  const int32_t outside = source.Ship.NumberOfWeightGroups();
  // Past the name come the colour and two densities, 4 bytes each, and then the group index. The
  // count of groups written there is one more than the highest valid index.
  std::memcpy(&*(at + static_cast<std::ptrdiff_t>(name.size()) + 12), &outside, 4);
  TNavoShip target;
  const int32_t groups = target.NumberOfWeightGroups();
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(file));
  TNavoTankImportReport report;
  ASSERT_TRUE(target.TankList().ImportTanks(buffer, report)) << report.Message;
  // Fuel is in the file, but its one tank now points outside the groups, so Fuel receives nothing
  // and is not added.
  EXPECT_EQ(report.AddedGroups, std::vector<std::string>{"Ballast#"});
  EXPECT_EQ(target.NumberOfWeightGroups(), groups + 1);
  EXPECT_EQ(target.TankList().Tank(1)->WeightGroupIndex(), -1);
  // Sorted by group it follows the grouped tank, and stays.
  target.TankList().SortTanks();
  EXPECT_EQ(target.TankList().Tank(1)->DescriptionText(), "WB 1");
}

}  // namespace
}  // namespace navo
