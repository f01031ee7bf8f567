// The chine import: a hard-chine boat from a chine file written here, built as one undo
// step; files and chines that cannot make a hull are reported and leave the model as it
// was.
#include <filesystem>
#include <string>

#include "commands/exchange/exchange_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo::test {
namespace {

// A keel line in the centre plane, two chines and the sheer of a hard-chine boat, each
// from the transom forward.
constexpr const char* kHardChineBoat =
    "0\n"
    "0 0 0.2\n3 0 0\n6 0 0\n10 0 0.6\n"
    "\n"
    "0 1.0 0.4\n3 1.3 0.3\n6 1.2 0.35\n10 0.3 0.9\n"
    "\n"
    "0 1.2 1.0\n3 1.5 0.9\n6 1.4 0.95\n10 0.5 1.4\n"
    "\n"
    "0 1.3 1.6\n3 1.6 1.6\n6 1.5 1.65\n10 0.6 2.0\n"
    "EOF\n";

class ImportCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    NewDefaultModel();
    // As if just saved.
    ship.SetFileChanged(false);
    ship.MarkSaved();
    before = Fingerprint();
    steps = ship.UndoCount();
  }
  std::string Chines(const std::string& Text, const std::string& Name = "boat.txt") {
    const std::string file = folder.File(Name);
    WriteText(file, Text);
    return file;
  }
  // Runs the import on File, answering the points question with Points.
  bool Import(const std::string& File, std::optional<std::string> Points = std::string("4")) {
    dialogs.FileNameAnswers = {File};
    ui->InputAnswers = {Points};
    return edit.Exchange().File_ImportChines();
  }
  struct TFingerprint {
    int32_t Points, Faces, Layers, Markers;
    float Draft;
    bool operator==(const TFingerprint&) const = default;
  };
  TFingerprint Fingerprint() {
    const TNavoSubdivisionSurface& s = ship.Surface();
    return {s.NumberOfControlPoints(), s.NumberOfControlFaces(), s.NumberOfLayers(), ship.NumberofMarkers(),
            ship.ProjectSettings().ProjectDraft()};
  }
  void ExpectUnchanged() {
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(ship.UndoCount(), steps);
    EXPECT_FALSE(ship.FileChanged());
  }
  TFingerprint before{};
  int32_t steps = 0;
};

TEST_F(ImportCommandsTest, AHardChineBoatIsBuiltAsOneStep) {
  const std::string file = Chines(kHardChineBoat);
  ASSERT_TRUE(Import(file));
  // The points question offered the smallest chine's count.
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::InputQuery);
  EXPECT_EQ(ui->Shown[0].text, "Number of points on each chine:");
  TNavoSubdivisionSurface& surface = ship.Surface();
  ASSERT_EQ(surface.NumberOfLayers(), 4);
  EXPECT_EQ(surface.GetLayer(0)->Name(), "Strake 1");
  EXPECT_EQ(surface.GetLayer(2)->Name(), "Strake 3");
  EXPECT_EQ(surface.GetLayer(3)->Name(), "Close hull");
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(surface.GetLayer(i)->Count(), 3);  // Np - 1 faces per strake
  EXPECT_EQ(ship.NumberofMarkers(), 4);
  ASSERT_EQ(surface.NumberOfControlCurves(), 4);
  EXPECT_EQ(surface.GetControlCurve(1)->NumberOfControlPoints(), 4);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectDraft(), 1.0f);
  EXPECT_FLOAT_EQ(ship.ProjectSettings().ProjectLength(), 10.0f);
  EXPECT_EQ(ship.Precision(), fpHigh);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo import chines");
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.GetFilename(), folder.File("boat.nbm"));
  EXPECT_FALSE(ship.FilenameSet());  // Save asks where
  EXPECT_TRUE(std::filesystem::equivalent(ship.Preferences().ImportDirectory(), folder.File("")));
  edit.Undo();
  EXPECT_EQ(Fingerprint(), before);
}

TEST_F(ImportCommandsTest, ThePointsPerChineAreRaisedToThreeAndLoweredToTheSmallestChine) {
  std::string text = "0\n";
  for (int32_t i = 0; i < 12; ++i) text += std::to_string(i) + " 0 " + std::to_string(0.01 * i) + "\n";
  text += "\n";
  for (int32_t i = 0; i < 5; ++i) text += std::to_string(2.75 * i) + " 1 1\n";
  const std::string file = Chines(text);
  struct TCase {
    const char* Answer;
    int32_t Np;
  };
  for (const TCase& c : {TCase{"2", 3}, TCase{"20", 5}, TCase{" 4 ", 4}}) {
    SCOPED_TRACE(c.Answer);
    ui->Shown.clear();
    ASSERT_TRUE(Import(file, std::string(c.Answer)));
    ASSERT_GE(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::InputQuery);
    ASSERT_EQ(ship.Surface().NumberOfControlCurves(), 2);
    EXPECT_EQ(ship.Surface().GetControlCurve(1)->NumberOfControlPoints(), c.Np);
    ship.SetFileChanged(false);
  }
}

TEST_F(ImportCommandsTest, BadFilesAndAnswersLeaveTheModelAsItWas) {
  struct TCase {
    std::string Text;
    std::optional<std::string> Answer;
    const char* Shown;  // the start of the last message; empty: none beyond the question
  };
  const TCase cases[] = {
      {"0\n0 0 0\n1 0 x\n", "4", "Error on line 3 in file "},
      {"0\n0 0 0\n", "4", "The file "},
      {kHardChineBoat, std::nullopt, ""},          // the question cancelled
      {kHardChineBoat, std::string("four"), "Invalid value!"},
      // The second chine runs through the first: no strake between them.
      {"0\n0 0 0\n10 1 0\n\n0 1 0\n10 0 0\n", "4", "Chines 1 and 2 "},
      {"0\n0 0 0\n10 0 0\n\n0 0 0\n10 0 0\n", "4", "Chines 1 and 2 coincide."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    ui->Shown.clear();
    EXPECT_FALSE(Import(Chines(c.Text), c.Answer));
    ExpectUnchanged();
    const std::vector<std::string> shown = ui->ShownTexts();
    ASSERT_FALSE(shown.empty());
    if (*c.Shown != '\0') {
      // Chines that make no hull are refused naming the file.
      const bool chines = std::string(c.Shown).rfind("Chines", 0) == 0;
      const std::string start = chines ? folder.File("boat.txt") + ":\n" + c.Shown : std::string(c.Shown);
      EXPECT_EQ(shown.back().rfind(start, 0), 0u) << shown.back();
    }
  }
  // Cancelling the file dialog asks nothing.
  ui->Shown.clear();
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Exchange().File_ImportChines());
  EXPECT_TRUE(ui->Shown.empty());
  ExpectUnchanged();
}

// A refusal is no change: the changed flag stays as it was, also on a model that was
// never saved, and the saved bytes are the same.
TEST_F(ImportCommandsTest, ARefusedImportLeavesTheChangedFlagAsItWas) {
  NewDefaultModel();
  const std::string file = Chines("0\n0 0 0\n10 0 0\n\n0 0 0\n10 0 0\n", "same.txt");
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    ship.SetFileChanged(changed);
    const std::vector<uint8_t> before = ModelRecord();
    ui->Answers = {mrNo};  // not saved first
    EXPECT_FALSE(Import(file));
    EXPECT_EQ(ship.FileChanged(), changed);
    EXPECT_TRUE(ModelRecord() == before);
    EXPECT_EQ(ui->ShownTexts().back(), file + ":\nChines 1 and 2 coincide.");
  }
}

TEST_F(ImportCommandsTest, AnUnknownUnitIsSaidAndTheDefaultKept) {
  std::string text = kHardChineBoat;
  text[0] = '5';
  ASSERT_TRUE(Import(Chines(text)));
  const std::vector<std::string> shown = ui->ShownTexts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Invalid unit identifier!");
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuMetric_M);
  text[0] = '1';
  ship.SetFileChanged(false);
  ASSERT_TRUE(Import(Chines(text)));
  EXPECT_EQ(ship.ProjectSettings().ProjectUnits(), fuImperial_FT);
}

TEST_F(ImportCommandsTest, AChangedModelIsOfferedForSavingFirst) {
  ship.SetFileChanged(true);
  ui->Answers = {mrCancel};
  dialogs.FileNameAnswers = {Chines(kHardChineBoat)};
  EXPECT_FALSE(edit.Exchange().File_ImportChines());
  EXPECT_EQ(Fingerprint(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown[0].dialog.Msg.find("has been changed"), std::string::npos);
}

}  // namespace
}  // namespace navo::test
