// The wave-resistance input file on the creased box barge L 100 x B 20 x D 10 at T 4: the
// offsets (row 0 zeros, the rest the half beam), volume and length; a small Python reader
// of the program's layout reads the file back; the same bytes under de_DE; the catamaran
// blocks; the window's rules as typed; a folder that cannot be written is said so and
// leaves what was there; a picture of the window; the export command's presets, its
// file name and an imperial model put back as it was.
#include "commands/exchange/exchange_commands.h"
#include "dialogs/analysis/michlet_output_dialog.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "controls/num_input.h"
#include "foundation/user_strings.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// Reads the file as the program's manual lays it out: comment lines start with "#",
// every other line is the next value; the offsets are N rows of W numbers after their
// comment. Prints what the test compares.
constexpr const char* kReader = R"PY(
import sys
lines = open(sys.argv[1], encoding="ascii").read().split("\n")
assert lines[-1] == ""
lines = lines[:-1]
assert all(len(l) <= 79 for l in lines if l.startswith("#")), "long comment"
values = []
i = 0
hulls = []
while i < len(lines):
    l = lines[i]
    if l == "# Offsets":
        n, w = int(values[24]), int(values[25])
        rows = [[float(x) for x in lines[i + 1 + k].split(",")] for k in range(n)]
        assert all(len(r) == w for r in rows)
        hulls.append({"rows": rows, "values": []})
        i += 1 + n
        continue
    if not l.startswith("#"):
        (hulls[-1]["values"] if hulls else values).append(l)
    i += 1
nhulls = int(values[5])
assert len(hulls) == nhulls, (len(hulls), nhulls)
print("hulls", nhulls)
print("speeds", float(values[15]), float(values[16]), int(values[17]))
print("depth", values[10])
for h in hulls:
    rows = h["rows"]
    print("row0", max(abs(x) for x in rows[0]))
    print("rest", min(min(r) for r in rows[1:]), max(max(r) for r in rows[1:]))
    print("volume", h["values"][0], "length", h["values"][1], "draft", h["values"][2], "lateral", h["values"][4])
)PY";

class MichletFile : public ::testing::Test {
 protected:
  MichletFile() {
    test::BuildAnalysisBarge(ship, 20);
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    ship.SetFileChanged(false);
    input.Stations = 31;
    input.Waterlines = 21;
    input.Draft = 4;
  }
  // The reader's printout of File.
  std::string Read(const std::filesystem::path& File) {
    const std::filesystem::path script = folder.Path() / "reader.py", out = folder.Path() / "reader.txt";
    std::ofstream(script) << kReader;
    const std::string command = "python3 " + script.string() + " " + File.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    return text.str();
  }
  std::string Bytes(const std::filesystem::path& File) {
    std::stringstream text;
    text << std::ifstream(File, std::ios::binary).rdbuf();
    return text.str();
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoMichletInput input;
  test::ScratchFolder folder{"navo_michlet"};
};

TEST_F(MichletFile, TheBoxOffsetsVolumeAndLengthReadBack) {
  const TNavoMichletHull hull = CalculateMichletHull(ship, input);
  ASSERT_EQ(hull.Offsets.size(), 31u);
  EXPECT_NEAR(hull.Volume, 8000, 0.01);
  EXPECT_NEAR(hull.Length, 100, 1e-4);
  input.StartSpeed = 5;
  input.EndSpeed = 100;  // beyond the file's 40 m/s
  input.NumberOfSpeeds = 80;
  input.WaterDepth = 12.5f;
  input.ProjectName = std::string(120, 'P');
  const std::filesystem::path file = folder.Path() / "box.mlt";
  std::string error;
  ASSERT_TRUE(SaveMichletFile(file.string(), MichletFileLines(input, hull), error)) << error;
  EXPECT_EQ(Read(file),
            "hulls 1\n"
            "speeds 2.572 40.0 50\n"
            "depth 12.5\n"
            "row0 0.0\n"
            "rest 10.0 10.0\n"
            "volume 8000.00000 length 100.0000 draft 4.0000 lateral 0.0\n");
  const std::string bytes = Bytes(file);
  EXPECT_NE(bytes.find("\n10.000,10.000,10.000,"), std::string::npos);
  EXPECT_NE(bytes.find("\n0.000,0.000,"), std::string::npos);
  EXPECT_NE(bytes.find("# Water Depth (metres) (max=10000.0)\n12.5\n"), std::string::npos);
  input.WaterDepth = 10000;
  EXPECT_EQ(MichletFileLines(input, hull)[32], "10000.0");
  EXPECT_NEAR(MichletFroudeNumber(5, hull.Length, 9.81f), 0.0821, 5e-4);
  {
    // The same bytes whatever the locale's decimal separator.
    NAVO_IN_COMMA_LOCALE();
    input.WaterDepth = 12.5f;
    const std::filesystem::path german = folder.Path() / "german.mlt";
    ASSERT_TRUE(SaveMichletFile(german.string(), MichletFileLines(input, CalculateMichletHull(ship, input)), error));
    EXPECT_EQ(Bytes(german), bytes);
  }
}

TEST_F(MichletFile, CatamaranBlocksCarryTheSeparations) {
  input.Distance = 12;
  for (const auto hulls : {TNavoMichletHulls::MonohullAsCatamaran, TNavoMichletHulls::Catamaran}) {
    input.Hulls = hulls;
    const std::filesystem::path file = folder.Path() / "cat.mlt";
    std::string error;
    ASSERT_TRUE(SaveMichletFile(file.string(), MichletFileLines(input, CalculateMichletHull(ship, input)), error));
    const std::string text = Read(file);
    EXPECT_EQ(text.substr(0, 8), "hulls 2\n");
    const bool half = hulls == TNavoMichletHulls::Catamaran;
    // Hull 1 is the reference (0.0), hull 2 lies the distance off.
    EXPECT_NE(text.find(std::string("volume ") + (half ? "4000.00000" : "8000.00000") +
                        " length 100.0000 draft 4.0000 lateral 0.0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("lateral 12.0000\n"), std::string::npos) << text;
    // Measured from each hull's centre at 6 m: the box side at 10 m is 4 m off it.
    if (half) {
      EXPECT_NE(text.find("rest 4.0 4.0"), std::string::npos) << text;
    }
  }
}

TEST_F(MichletFile, TheWindowKeepsItsRulesAsTyped) {
  TNavoMichletOutputDialog dialog;
  input.Stations = 30;
  input.Waterlines = 5;
  dialog.Prepare(ship, input);
  EXPECT_EQ(dialog.Input().Stations, 31);
  EXPECT_EQ(dialog.Input().Waterlines, 5);
  EXPECT_EQ(dialog.Edit4->StoredValue(), dialog.Hull().Length);
  EXPECT_NEAR(dialog.Edit4->StoredValue(), 100, 1e-4);
  EXPECT_NEAR(dialog.Edit5->StoredValue(), 8000, 0.01);
  EXPECT_TRUE(dialog.Edit4->isReadOnly());
  dialog.SetStartSpeed(5);
  EXPECT_EQ(dialog.Label25->text(), "Fn 0.082");
  dialog.SetEndSpeed(5);
  EXPECT_FLOAT_EQ(dialog.Input().EndSpeed, 5.0194f);
  dialog.SetEndSpeed(5.05f);
  dialog.SetStartSpeed(5);
  EXPECT_FLOAT_EQ(dialog.Input().EndSpeed, 5.1f);
  EXPECT_GE(dialog.Input().R0, 150.0f);
  EXPECT_GE(dialog.Input().X1, 250.0f);
  dialog.SetHulls(TNavoMichletHulls::Catamaran);
  EXPECT_TRUE(dialog.Distance->isEnabled());
  dialog.SetDistance(12);
  dialog.SetHulls(TNavoMichletHulls::Monohull);
  EXPECT_EQ(dialog.Input().Distance, 0.0f);
  EXPECT_FALSE(dialog.Distance->isEnabled());
  dialog.SetDraft(-3);
  EXPECT_EQ(dialog.Input().Draft, 0.0f);
  EXPECT_EQ(dialog.Hull().Volume, 0.0f);
  {
    // Typed under de_DE: a comma, and the inputs' setters on leaving.
    NAVO_IN_COMMA_LOCALE();
    dialog.show();
    dialog.Edit3->setFocus();
    dialog.Edit3->selectAll();
    QTest::keyClicks(dialog.Edit3, "4,0");
    QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    dialog.Edit1->setFocus();
    dialog.Edit1->selectAll();
    QTest::keyClicks(dialog.Edit1, "20");
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    EXPECT_EQ(dialog.Input().Draft, 4.0f);
    EXPECT_EQ(dialog.Input().Stations, 21);
    EXPECT_NEAR(dialog.Hull().Volume, 8000, 0.01);
  }
  const std::filesystem::path file = std::filesystem::path(NAVO_BINARY_DIR) / "michlet_dialog.png";
  ASSERT_TRUE(dialog.grab().save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(MichletFile, AFolderThatCannotBeWrittenIsSaidSoAndLeavesNothing) {
  const std::filesystem::path file = folder.Path() / "missing" / "out.mlt";
  std::string error;
  EXPECT_FALSE(SaveMichletFile(file.string(), MichletFileLines(input, CalculateMichletHull(ship, input)), error));
  EXPECT_NE(error.find("out.mlt"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
  // An existing file stays as it was when the new one cannot be written.
  const std::filesystem::path kept = folder.Path() / "kept.mlt";
  std::ofstream(kept) << "old";
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool written = SaveMichletFile(kept.string(), {"new"}, error);
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(kept), "old");
  }
}

TEST_F(MichletFile, TheExportCommandPresetsTheWindowAndWritesMetresWhateverTheUnits) {
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  // Cancel in the window asks for no file.
  EXPECT_FALSE(edit.Exchange().File_ExportMichlet());
  ASSERT_EQ(dialogs.MichletShown.size(), 1u);
  EXPECT_TRUE(dialogs.ExportsShown.empty());
  const TNavoMichletInput& shown = dialogs.MichletShown[0];
  EXPECT_EQ(shown.Stations, 31);
  EXPECT_EQ(shown.Waterlines, 21);
  EXPECT_EQ(shown.NumberOfSpeeds, 50);
  EXPECT_FLOAT_EQ(shown.StartSpeed, 1);
  EXPECT_FLOAT_EQ(shown.EndSpeed, 5);
  EXPECT_FLOAT_EQ(shown.G, 9.80665f);
  EXPECT_FLOAT_EQ(shown.WaterDensity, 1.025f);
  EXPECT_FLOAT_EQ(shown.R0, 150);
  EXPECT_FLOAT_EQ(shown.R1, 500);
  EXPECT_FLOAT_EQ(shown.Beta, 22.5f);
  EXPECT_NEAR(shown.Y0, -288.675, 1e-3);
  EXPECT_FLOAT_EQ(shown.Y1, -shown.Y0);
  EXPECT_EQ(shown.Nr + shown.NBeta + shown.Nx + shown.Ny, 400);

  // An imperial model goes out in metres and comes back byte for byte, unchanged.
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t undoCount = ship.UndoCount();
  dialogs.MichletAnswers = {[](TNavoShip&, TNavoMichletInput& Input) {
    Input.Draft = 4;
    return true;
  }};
  dialogs.FileNameAnswers = {(folder.Path() / "typed").string()};  // no extension typed
  ASSERT_TRUE(edit.Exchange().File_ExportMichlet());
  EXPECT_EQ(dialogs.ExportsShown.back().Filter, "Michlet input file (*.mlt)|*.mlt");
  EXPECT_NEAR(dialogs.MichletShown.back().Draft, 4, 1e-4);  // the project draught in metres
  const std::string text = Read(folder.Path() / "typed.mlt");
  EXPECT_NE(text.find("rest 10.0 10.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("length 100.0000"), std::string::npos) << text;
  EXPECT_TRUE(test::ModelBytes(ship) == before);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), undoCount);
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuImperial_FT);

  // A folder that cannot be written is said so, naming the file.
  dialogs.MichletAnswers = {[](TNavoShip&, TNavoMichletInput&) { return true; }};
  dialogs.FileNameAnswers = {(folder.Path() / "missing" / "out.mlt").string()};
  EXPECT_FALSE(edit.Exchange().File_ExportMichlet());
  EXPECT_NE(ui->Shown.back().text.find("out.mlt"), std::string::npos) << ui->Shown.back().text;
  EXPECT_TRUE(test::ModelBytes(ship) == before);

  // Without the main particulars only the message shows.
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  const size_t windows = dialogs.MichletShown.size();
  EXPECT_FALSE(edit.Exchange().File_ExportMichlet());
  EXPECT_EQ(ui->Shown.back().text, GetUserString(96) + "!");
  EXPECT_EQ(dialogs.MichletShown.size(), windows);
}

}  // namespace
}  // namespace navo
