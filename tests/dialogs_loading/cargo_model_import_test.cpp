// Cargo models imported in the cargo arrangement window as a user imports them. assimp,
// an independent writer, makes the Collada box of 2 × 3 × 4 (from an OBJ, Y up): it
// arrives upright with those sizes as one new object in one undo step. Truncated, hostile
// and newer Collada and cargo-model files are refused with a message naming the file,
// and leave the model, its cargo models and the undo list as they were.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/loading/arrangement_3d_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "exchange_formats/collada_fixtures.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "platform/ui.h"
#include "ship/ship_loading.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A box of 2 (X) × 4 (Y, up) × 3 (Z) as OBJ: Y up, so it stands 2 × 3 × 4 in a Z-up model.
std::string BoxObj() {
  std::string t;
  for (int i = 0; i < 8; ++i)
    t += "v " + std::to_string(i & 1 ? 2 : 0) + " " + std::to_string(i & 2 ? 4 : 0) + " " +
         std::to_string(i & 4 ? 3 : 0) + "\n";
  // Two outward triangles a side (corner i: bit 0 X, bit 1 Y, bit 2 Z; OBJ counts from 1).
  for (const char* f : {"1 3 4", "1 4 2", "5 6 8", "5 8 7", "1 2 6", "1 6 5", "3 7 8", "3 8 4", "1 5 7", "1 7 3",
                        "2 4 8", "2 8 6"})
    t += std::string("f ") + f + "\n";
  return t;
}

std::vector<uint8_t> FileBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CargoModelImport : public ::testing::Test {
 protected:
  CargoModelImport() {
    Case = B.Ship.LoadCases().NewLoadCase();
    B.Ship.Loading().FGeneralCargoArrangement.NewView(fvPlan)->SetDistance(1.0f);
    D.Prepare(B.Ship, *Case, true);
  }
  ~CargoModelImport() override { D.Finish(); }
  // The import as the user runs it: the tool bar's action and the chosen file.
  void Import(const std::string& File) {
    ui->FileAnswers.push_back(File);
    D.ImportModel->trigger();
  }
  TNavoGeneralCargoModelList& Models() { return B.Ship.LoadCases().CargoModels(); }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  test::ScratchFolder Folder{"cargo_import"};
  TNavoLoadCase* Case = nullptr;
  TNavo3DArrangementDialog D;
};

TEST_F(CargoModelImport, AColladaBoxWrittenByAssimpArrivesUprightAsOneObjectInOneStep) {
  const std::string obj = Folder.File("crate.obj"), dae = Folder.File("crate.dae");
  std::ofstream(obj) << BoxObj();
  const std::string command = "assimp export '" + obj + "' '" + dae + "' -f collada > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount(), models = Models().Count();
  ui->Shown.clear();
  Import(dae);
  // The file dialog alone, no message.
  EXPECT_EQ(ui->ShownTexts().size(), 1u) << ::testing::PrintToString(ui->ShownTexts());
  ASSERT_EQ(Case->NumberOfGeneralCargoObjects(), 1);
  const TNavoGeneralCargoObject& object = *Case->GetGeneralCargoObject(0);
  EXPECT_EQ(Models().Count(), models + 1);
  EXPECT_EQ(object.CargoModel()->Description(), "Crate");
  EXPECT_NEAR(object.Length(), 2.0f, 1e-5f);
  EXPECT_NEAR(object.Width(), 3.0f, 1e-5f);
  EXPECT_NEAR(object.Height(), 4.0f, 1e-5f);
  EXPECT_TRUE(object.CargoModel()->Surface().Closed());
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  D.Finish();
  TNavoEdit::OfShip(B.Ship).Undo();
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
}

TEST_F(CargoModelImport, DamagedHostileAndNewerFilesAreRefusedNamingTheFileAndChangeNothing) {
  // A good cargo-model file to damage, made outside the model.
  TNavoGeneralCargoModelList scratch;
  TNavoNotices notices;
  TNavoGeneralCargoModel* good = scratch.NewModel();
  std::ofstream(Folder.File("good.dae")) << test::TColladaBoxText{}.Text();
  ASSERT_TRUE(good->ImportFromFile(Folder.File("good.dae"), nullptr, notices));
  ASSERT_TRUE(good->ExportToFile(Folder.File("good.klm")));
  const std::vector<uint8_t> klm = FileBytes(Folder.File("good.klm"));
  TNavoFileBuffer plainBuffer;
  plainBuffer.LoadFromFile(Folder.File("good.klm"));
  plainBuffer.Decompress();
  std::vector<uint8_t> newer(plainBuffer.Data().begin(), plainBuffer.Data().begin() + plainBuffer.Count());
  newer[0] = 200;
  // A stream that claims two gigabytes once decoded.
  std::vector<uint8_t> huge(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F});
  huge.insert(huge.end(), klm.begin() + kCompressionMarkerLength + 4, klm.end());

  const std::string box = test::TColladaBoxText{}.Text();
  test::TColladaBoxText laughs;
  laughs.Preamble = "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
  std::string later = box;
  later.replace(later.find("version=\"1.4.1\""), 15, "version=\"2.0.0\"");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"truncated.dae", box.substr(0, box.size() / 2)},
      {"laughs.dae", laughs.Text()},
      {"instances.dae", test::InstanceTreeText(10, 10)},
      {"later.dae", later},
      {"truncated.klm", std::string(klm.begin(), klm.begin() + static_cast<std::ptrdiff_t>(klm.size() / 2))},
      {"huge.klm", std::string(huge.begin(), huge.end())},
      {"later.klm", std::string(newer.begin(), newer.end())},
  };
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount(), models = Models().Count();
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const std::string path = Folder.File(name);
    std::ofstream(path, std::ios::binary) << text;
    ui->Shown.clear();
    Import(path);
    const std::vector<std::string> shown = ui->ShownTexts();
    // The file dialog, then one message.
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[1].find(path), std::string::npos) << shown[1];
    EXPECT_EQ(Models().Count(), models);
    EXPECT_EQ(Case->NumberOfGeneralCargoObjects(), 0);
    EXPECT_EQ(B.Ship.UndoCount(), steps);
    EXPECT_EQ(test::ModelBytes(B.Ship), before);
  }
}

}  // namespace
}  // namespace navo
