// The commands that move load cases and the weight list as files, driven through a
// scripted UI host: the dialog each shows (kind, folder, filter, proposed name), a chosen
// file and a cancelled dialog, the folders remembered, and the messages of bad files.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "commands/loading/loading_commands.h"
#include "commands_fixture.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/preferences.h"

namespace navo::test {
namespace {

constexpr char kCasesFilter[] = "Loading conditions (*.lc)|*.lc";
constexpr char kWeightsFilter[] = "Vantrelia weights (*.vwd)|*.vwd";
constexpr char kWeightImports[] = "Vantrelia weights (*.vwd)|*.vwd|Excel csv file (*.csv)|*.csv";

bool SameFolder(const std::filesystem::path& A, const std::filesystem::path& B) {
  std::error_code error;
  return std::filesystem::equivalent(A, B, error);
}

class LoadingFilesTest : public CommandsTest {
 protected:
  LoadingFilesTest() {
    ship.SetFilename(folder.File("barge.nbm"));
    ship.Preferences().SetExportDirectory(folder.Path().string());
    ship.Preferences().SetImportDirectory(folder.Path().string());
    std::filesystem::create_directory(Chosen());
  }
  TNavoLoadCaseList& List() { return ship.LoadCases(); }
  // The folder the scripted user chooses files in.
  std::string Chosen(const std::string& Name = "") const { return (folder.Path() / "chosen" / Name).string(); }
  void AddCase(const std::string& Description, bool Locked) {
    TNavoLoadCase* c = List().NewLoadCase();
    c->SetDescription(Description);
    c->SetLocked(Locked);
  }
  void AddWeightItem(const std::string& Description, float Weight) {
    TNavoWeightItem* w = List().NewWeightItem();
    w->SetDescription(Description);
    w->SetWeight(Weight);
    w->SetCoordinate({20.0f, 1.0f, 4.0f});
  }
  // The one file dialog shown since the last call.
  ShownMessage TakeDialog() {
    std::vector<ShownMessage> dialogs;
    for (const ShownMessage& m : ui->Shown)
      if (m.kind == ShownMessage::Kind::OpenFileDialog || m.kind == ShownMessage::Kind::SaveFileDialog)
        dialogs.push_back(m);
    ui->Shown.clear();
    EXPECT_EQ(dialogs.size(), 1u);
    return dialogs.empty() ? ShownMessage{} : dialogs.front();
  }
};

TEST_F(LoadingFilesTest, ExportsAskWhereAndCancelWritesNothing) {
  AddCase("Departure", false);
  AddWeightItem("Anchor", 12.5f);
  struct TExport {
    const char* Name;
    bool (*Run)(TNavoEdit&);
    const char* Filter;
    const char* Extension;
  };
  const TExport exports[] = {
      {"load cases", [](TNavoEdit& e) { return e.Loading().ExportLoadCases(true); }, kCasesFilter, ".lc"},
      {"weight items", [](TNavoEdit& e) { return e.Loading().ExportWeightItems(); }, kWeightsFilter, ".vwd"},
  };
  for (const TExport& x : exports) {
    SCOPED_TRACE(x.Name);
    ship.Preferences().SetExportDirectory(folder.Path().string());
    ui->FileAnswers = {std::nullopt};
    EXPECT_FALSE(x.Run(edit));
    const ShownMessage cancelled = TakeDialog();
    EXPECT_EQ(cancelled.kind, ShownMessage::Kind::SaveFileDialog);
    EXPECT_TRUE(SameFolder(cancelled.caption, folder.Path()));
    EXPECT_EQ(cancelled.text, x.Filter);
    EXPECT_EQ(cancelled.fileName, "barge");
    EXPECT_TRUE(SameFolder(ship.Preferences().ExportDirectory(), folder.Path()));
    EXPECT_FALSE(std::filesystem::exists(Chosen(std::string("cases") + x.Extension)));

    // The file is written under the chosen name with the file's own extension.
    ui->FileAnswers = {Chosen("cases.txt")};
    EXPECT_TRUE(x.Run(edit));
    TakeDialog();
    EXPECT_TRUE(std::filesystem::exists(Chosen(std::string("cases") + x.Extension)));
    EXPECT_FALSE(std::filesystem::exists(Chosen("cases.txt")));
    EXPECT_TRUE(SameFolder(ship.Preferences().ExportDirectory(), Chosen()));
  }
  // The load-case file is compressed: it starts with the marker.
  const std::vector<char> lc = FileBytes(Chosen("cases.lc"));
  ASSERT_GT(lc.size(), 5u);
  EXPECT_EQ(std::string(lc.begin(), lc.begin() + 5), "/#$&/");
}

TEST_F(LoadingFilesTest, OnlyLockedCasesGiveNoDialogWhenLockedOnesAreLeftOut) {
  AddCase("Locked", true);
  ui->FileAnswers = {Chosen("cases")};
  EXPECT_FALSE(edit.Loading().ExportLoadCases(false));
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ui->FileAnswers.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(Chosen()));
}

TEST_F(LoadingFilesTest, ImportedLoadCasesAreAddedAndCancelAddsNothing) {
  AddCase("Departure", false);
  AddCase("Arrival", false);
  ui->FileAnswers = {Chosen("cases")};
  ASSERT_TRUE(edit.Loading().ExportLoadCases(true));
  TakeDialog();
  ship.Preferences().SetImportDirectory(folder.Path().string());

  ui->FileAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Loading().ImportLoadCases());
  const ShownMessage cancelled = TakeDialog();
  EXPECT_EQ(cancelled.kind, ShownMessage::Kind::OpenFileDialog);
  EXPECT_TRUE(SameFolder(cancelled.caption, folder.Path()));
  EXPECT_EQ(cancelled.text, kCasesFilter);
  EXPECT_EQ(List().NumberOfLoadCases(), 2);
  EXPECT_TRUE(SameFolder(ship.Preferences().ImportDirectory(), folder.Path()));

  // The binary file is read under the chosen name with ".lc".
  ui->FileAnswers = {Chosen("cases.any")};
  EXPECT_TRUE(edit.Loading().ImportLoadCases());
  TakeDialog();
  ASSERT_EQ(List().NumberOfLoadCases(), 4);
  EXPECT_EQ(List().GetLoadCase(3)->Description(), "Arrival");
  EXPECT_FALSE(List().GetLoadCase(3)->Active());
  EXPECT_TRUE(SameFolder(ship.Preferences().ImportDirectory(), Chosen()));
}

TEST_F(LoadingFilesTest, ANewerLoadCaseFileIsRefusedWithItsMessage) {
  AddCase("Departure", false);
  // The version after the newest this build writes.
  WriteText(Chosen("newer.lc"), static_cast<char>(CurrentFileVersion + 1) + std::string(4, '\0'));
  ui->FileAnswers = {Chosen("newer.lc")};
  EXPECT_FALSE(edit.Loading().ImportLoadCases());
  EXPECT_EQ(List().NumberOfLoadCases(), 1);
  std::vector<std::string> errors;
  for (const ShownMessage& m : ui->Shown)
    if (m.kind == ShownMessage::Kind::MessageDialog && m.dialog.DlgType == mtError) errors.push_back(m.dialog.Msg);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("later version"), std::string::npos) << errors[0];
}

TEST_F(LoadingFilesTest, WeightItemsImportFromEitherFileByTheChosenName) {
  AddWeightItem("Anchor", 12.5f);
  ui->FileAnswers = {Chosen("weights")};
  ASSERT_TRUE(edit.Loading().ExportWeightItems());
  TakeDialog();
  WriteText(Chosen("weights.CSV"), "Deck\nDescription;Weight;VCG;LCG;TCG;Side\nWinch;2,5;8;95;1,5;P\nBad;x;8;95;1;P\n");

  // Cancelled: nothing changes and no undo step is taken.
  ui->FileAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Loading().ImportWeightItems());
  const ShownMessage cancelled = TakeDialog();
  EXPECT_EQ(cancelled.kind, ShownMessage::Kind::OpenFileDialog);
  EXPECT_EQ(cancelled.text, kWeightImports);
  EXPECT_EQ(List().NumberOfWeightItems(), 1);
  EXPECT_FALSE(edit.CanUndo());

  // The text file: its items, a warning for the bad line, no undo step.
  ui->FileAnswers = {Chosen("weights.CSV")};
  EXPECT_TRUE(edit.Loading().ImportWeightItems());
  ASSERT_EQ(List().NumberOfWeightItems(), 2);
  EXPECT_EQ(List().GetWeightItem(1)->Description(), "Winch");
  EXPECT_FLOAT_EQ(List().GetWeightItem(1)->Weight(), 2.5f);
  std::vector<std::string> warnings;
  for (const ShownMessage& m : ui->Shown)
    if (m.kind == ShownMessage::Kind::MessageDialog && m.dialog.DlgType == mtWarning) warnings.push_back(m.dialog.Msg);
  EXPECT_EQ(warnings, (std::vector<std::string>{"Invalid input on line 4\nBad;x;8;95;1;P\nThe weight \"x\" is not a number."}));
  ui->Shown.clear();
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_TRUE(SameFolder(ship.Preferences().ImportDirectory(), Chosen()));

  // The binary file into a model without its item: added as one undo step.
  List().GetWeightItem(0)->SetDescription("Old anchor");
  ui->FileAnswers = {Chosen("weights")};
  EXPECT_TRUE(edit.Loading().ImportWeightItems());
  TakeDialog();
  ASSERT_EQ(List().NumberOfWeightItems(), 3);
  EXPECT_EQ(List().GetWeightItem(2)->Description(), "Anchor");
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_NE(edit.UndoCaption().find(GetUserString(479)), std::string::npos) << edit.UndoCaption();
}

// A weight of 1e20 and a VCG of 2,000,000 are refused, each naming its line, its field and
// the range; a model whose file holds only such lines is saved to the same bytes after the
// import, with no step taken.
TEST_F(LoadingFilesTest, WeightsAndCentresBeyondTheirRulesLeaveTheModelAsItWas) {
  AddWeightItem("Anchor", 12.5f);
  ASSERT_TRUE(edit.File_Save(folder.File("barge.nbm")));
  const std::vector<char> saved = FileBytes(folder.File("barge.nbm"));
  WriteText(Chosen("far.csv"), "Deck\nDescription;Weight;VCG;LCG;TCG;Side\nWinch;1e20;8;95;1;P\nAnchor;2;2000000;20;1;P\n");
  ui->FileAnswers = {Chosen("far.csv")};
  EXPECT_FALSE(edit.Loading().ImportWeightItems());
  std::vector<std::string> warnings;
  for (const ShownMessage& m : ui->Shown)
    if (m.kind == ShownMessage::Kind::MessageDialog && m.dialog.DlgType == mtWarning) warnings.push_back(m.dialog.Msg);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Invalid input on line 3\nWinch;1e20;8;95;1;P\nThe weight 1e+20 lies outside its range, "
                          "from -1000000000000000 to 1000000000000000.",
                          "Invalid input on line 4\nAnchor;2;2000000;20;1;P\nThe vertical centre of gravity 2000000 lies "
                          "outside its range, from -1000000 to 1000000."}));
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_TRUE(edit.File_Save(folder.File("after.nbm")));
  EXPECT_EQ(FileBytes(folder.File("after.nbm")), saved);
}

}  // namespace
}  // namespace navo::test
