// The tank file commands through scripted dialogs: the export offers the groups that hold
// tanks and proposes the model's name in the export folder, the import appends what the
// file holds, a cancelled dialog changes nothing, and a refused file is shown and leaves
// the model as it was.
#include <filesystem>
#include <memory>

#include "commands/tanks/tank_commands.h"
#include "commands_fixture.h"
#include "foundation/file_buffer.h"
#include "model/weight_group.h"
#include "ship/tank_list.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class TankFileCommandsTest : public CommandsTest {
 protected:
  // Groups Ballast (one tank), Empty (none) and Fuel (one tank).
  TankFileCommandsTest() {
    ship.SetFilename(folder.File("coaster.nbm"));
    ballast = AddGroup("Ballast");
    AddGroup("Empty");
    fuel = AddGroup("Fuel");
    AddTank("WB 1", ballast);
    AddTank("FO 1", fuel);
    ship.Preferences().SetExportDirectory(folder.Path().string());
    ship.Preferences().SetImportDirectory(folder.Path().string());
  }
  int32_t AddGroup(const char* Name) {
    TNavoWeightGroup* group = ship.AddWeightGroup();
    group->SetDescription(Name);
    return group->WeightGroupindex();
  }
  void AddTank(const char* Name, int32_t Group) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    tank->SetDescription(Name);
    tank->SetWeightGroupIndex(Group);
    tanktest::AddPlainBox(*tank, "0", "10", "0", "3", "0", "4", csPort, 1.0f);
  }
  int32_t ballast = -1, fuel = -1;
};

TEST_F(TankFileCommandsTest, ExportWritesTheTickedGroupsAndImportAppendsThem) {
  const std::string exportDir = folder.Path().string();
  dialogs.GroupAnswers.push_back(std::vector<int32_t>{ballast});
  dialogs.FileNameAnswers.push_back(folder.File("sub/ballast"));
  std::filesystem::create_directory(folder.Path() / "sub");
  ASSERT_TRUE(edit.Tanks().Tanks_Export());
  ASSERT_EQ(dialogs.GroupsOffered.size(), 1u);
  EXPECT_EQ(dialogs.GroupsOffered[0], (std::vector<int32_t>{ballast, fuel}));
  ASSERT_EQ(dialogs.ExportsShown.size(), 1u);
  EXPECT_EQ(dialogs.ExportsShown[0].InitialFolder, exportDir);
  EXPECT_EQ(dialogs.ExportsShown[0].FileName, "coaster.vtl");
  EXPECT_EQ(dialogs.ExportsShown[0].Filter, "Vantrelia tanks (*.Vtl)|*.vtl");
  EXPECT_TRUE(std::filesystem::exists(folder.File("sub/ballast.vtl")));
  EXPECT_TRUE(std::filesystem::equivalent(ship.Preferences().ExportDirectory(), folder.File("sub")));

  TNavoShip reader;
  TNavoEdit& other = TNavoEdit::OfShip(reader);
  TNavoScriptedEditDialogs readerDialogs;
  other.SetDialogs(&readerDialogs);
  readerDialogs.FileNameAnswers.push_back(folder.File("sub/ballast.vtl"));
  const int32_t groupsBefore = reader.NumberOfWeightGroups();
  ASSERT_TRUE(other.Tanks().Tanks_Import());
  ASSERT_EQ(reader.TankList().NumberOfTanks(), 1);
  EXPECT_EQ(reader.TankList().Tank(0)->GetDescription(), "WB 1");
  ASSERT_EQ(reader.NumberOfWeightGroups(), groupsBefore + 1);
  EXPECT_EQ(reader.GetWeightGroup(groupsBefore)->Description(), "Ballast#");
  EXPECT_TRUE(reader.FileChanged());
  EXPECT_TRUE(std::filesystem::equivalent(reader.Preferences().ImportDirectory(), folder.File("sub")));
}

TEST_F(TankFileCommandsTest, CancelledDialogsChangeNothing) {
  struct TCancelCase {
    const char* Name;
    bool TickGroups;  // the group dialog confirmed; the file dialog is always cancelled
    size_t ExportDialogs;
  } cases[] = {{"group choice cancelled", false, 0}, {"file name cancelled", true, 1}};
  for (const TCancelCase& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs.ExportsShown.clear();
    if (c.TickGroups) dialogs.GroupAnswers.push_back(std::vector<int32_t>{ballast, fuel});
    EXPECT_FALSE(edit.Tanks().Tanks_Export());
    EXPECT_EQ(dialogs.ExportsShown.size(), c.ExportDialogs);
    EXPECT_TRUE(std::filesystem::equivalent(ship.Preferences().ExportDirectory(), folder.Path()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  const int32_t tanks = ship.TankList().NumberOfTanks();
  ship.SetFileChanged(false);
  EXPECT_FALSE(edit.Tanks().Tanks_Import());
  EXPECT_FALSE(edit.Tanks().Tanks_ImportText());
  EXPECT_EQ(ship.TankList().NumberOfTanks(), tanks);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(TankFileCommandsTest, RefusedFilesAreShownAndLeaveTheModelAsItWas) {
  const std::string garbage = folder.File("garbage.vtl"), text = folder.File("tanks.txt");
  std::ofstream(garbage, std::ios::binary) << "not a tank file";
  std::ofstream(text, std::ios::binary) << "2\nonly one tank\n";
  struct TRefusedCase {
    const char* Name;
    bool Text;  // the text import, else the tank-list import
    std::string File;
    std::string Filter;
  } cases[] = {
      {"tank-list file", false, garbage, "Vantrelia tanks (*.Vtl)|*.vtl"},
      {"text file", true, text, "textfile (*.txt)|*.txt|"},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ui->Shown.clear();
    dialogs.OpenFiltersShown.clear();
    ship.SetFileChanged(false);
    dialogs.FileNameAnswers.push_back(c.File);
    EXPECT_FALSE(c.Text ? edit.Tanks().Tanks_ImportText() : edit.Tanks().Tanks_Import());
    ASSERT_EQ(dialogs.OpenFiltersShown.size(), 1u);
    EXPECT_EQ(dialogs.OpenFiltersShown[0], c.Filter);
    const std::vector<std::string> shown = ui->ShownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(std::filesystem::path(c.File).filename().string()), std::string::npos) << shown[0];
    ASSERT_EQ(ship.TankList().NumberOfTanks(), 2);
    EXPECT_EQ(ship.TankList().Tank(0)->GetDescription(), "WB 1");
    EXPECT_FALSE(ship.FileChanged());
  }
}

TEST_F(TankFileCommandsTest, ExternalTankTakesTheChosenFilesMeshAndName) {
  TNavoTankExternal source;
  tanktest::AddTetrahedron(source.Surface(), 2.0f);
  TNavoFileBuffer content;
  source.ExportGeometry(content);
  const std::string name = folder.File("Fuel tank 3.vet");
  ASSERT_TRUE(content.SaveToFile(name));
  TNavoTankExternal* target = ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>());
  ship.SetFileChanged(false);
  dialogs.FileNameAnswers.push_back(name);
  ASSERT_TRUE(edit.Tanks().ExternalTank_Import(*target));
  EXPECT_EQ(dialogs.OpenFiltersShown.back(), "External tank files (*.vet)|*.vet|");
  EXPECT_EQ(target->Description(), "Fuel tank 3");
  EXPECT_EQ(target->Surface().NumberOfFaces(), 4);
  EXPECT_TRUE(ship.FileChanged());
  // A file that is no tank geometry is shown and keeps the mesh.
  const std::string broken = folder.File("broken.vet");
  std::ofstream(broken, std::ios::binary) << "\x01\x02";
  dialogs.FileNameAnswers.push_back(broken);
  EXPECT_FALSE(edit.Tanks().ExternalTank_Import(*target));
  EXPECT_EQ(target->Surface().NumberOfFaces(), 4);
  EXPECT_FALSE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo::test
