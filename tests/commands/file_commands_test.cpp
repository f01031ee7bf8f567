#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/files/file_commands.h"
#include "commands_fixture.h"
#include "foundation/file_buffer.h"
#include "model/stored_records.h"

namespace navo::test {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public CommandsTest {
 protected:
  // The texts of the questions and messages shown so far.
  std::vector<std::string> Shown() { return ui->ShownTexts(); }
};

TEST_F(FileCommandsTest, OpenedModelSavesByteForByteAsItWasRead) {
  NewDefaultModel();
  const std::string first = folder.File("first.nbm"), second = folder.File("second.nbm");
  ASSERT_TRUE(edit.File_Save(first));
  TNavoShip reader;
  TNavoEdit& other = TNavoEdit::OfShip(reader);
  ASSERT_TRUE(other.File_Load(first));
  EXPECT_FALSE(reader.FileChanged());
  EXPECT_TRUE(reader.FilenameSet());
  EXPECT_EQ(reader.GetFilename(), first);
  EXPECT_EQ(reader.Surface().NumberOfControlPoints(), 30);
  ASSERT_TRUE(other.File_Save(second));
  EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_F(FileCommandsTest, FailedWriteKeepsTheOldFileItsBackupAndTheChange) {
  NewDefaultModel();
  const std::string name = folder.File("hull.nbm"), backup = folder.File("hull.Bak");
  ASSERT_TRUE(edit.File_Save(name));
  ASSERT_TRUE(edit.File_Save(name));  // now a backup exists too
  const std::vector<char> file = FileBytes(name), bak = FileBytes(backup);
  ASSERT_FALSE(bak.empty());
  edit.Modelling().Point_New();
  // The temporary the file is written to first cannot be made.
  fs::create_directory(name + ".saving");
  EXPECT_FALSE(edit.Files().File_Save());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(FileBytes(name), file);
  EXPECT_EQ(FileBytes(backup), bak);
  ASSERT_FALSE(Shown().empty());
  EXPECT_NE(Shown().back().find("hull.nbm"), std::string::npos);
}

// The count of criteria sets in the file is one byte: a model with more is saved with one
// warning as the file is written, and the file holds the first 255.
TEST_F(FileCommandsTest, MoreCriteriaSetsThanTheFileHoldsAreSavedAfterOneWarning) {
  NewDefaultModel();
  for (int i = 0; i < 256; ++i) {
    std::unique_ptr<TNavoStoredCriterionSection> section = NewStoredCriterionSection();
    section->FDescription = "Set " + std::to_string(i);
    ship.ProjectSettings().AddCriteria(std::move(section));
  }
  ui->Shown.clear();
  const std::string name = folder.File("criteria.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageDialog);
  EXPECT_EQ(ui->Shown[0].dialog.Msg, "Only the first 255 of 256 stability criteria sets can be stored in the model file.");
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtWarning);
  EXPECT_EQ(ui->Shown[0].dialog.Buttons, ButtonSet({mbOK}));
  EXPECT_TRUE(ship.Edit().Notices().Empty());
  TNavoShip reader;
  ASSERT_TRUE(TNavoEdit::OfShip(reader).File_Load(name));
  EXPECT_EQ(reader.ProjectSettings().CriteriaCount(), 255);
}

TEST_F(FileCommandsTest, ReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  NewDefaultModel();
  const std::string name = folder.File("hull.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  const std::vector<char> file = FileBytes(name);
  edit.Modelling().Point_New();
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(edit.Files().File_Save());
  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(FileBytes(name), file);
  EXPECT_FALSE(Shown().empty());
}

TEST_F(FileCommandsTest, SavingOverAFileKeepsThePreviousOneAsTheOnlyBackup) {
  NewDefaultModel();
  const std::string name = folder.File("hull.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  const std::vector<char> previous = FileBytes(name);
  edit.Modelling().Point_New();
  ASSERT_TRUE(edit.Files().File_Save());
  EXPECT_EQ(FileBytes(folder.File("hull.Bak")), previous);
  int32_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(FileCommandsTest, SaveAsAppliesTheExtensionBeforeTheOverwriteQuestion) {
  NewDefaultModel();
  const std::string existing = folder.File("ship.nbm");
  WriteText(existing, "the user's other ship");
  dialogs.FileNameAnswers = {folder.File("ship")};
  ui->Answers = {mrNo};
  EXPECT_FALSE(edit.Files().File_SaveAs());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("already exists"), std::string::npos);
  EXPECT_EQ(FileBytes(existing), std::vector<char>({'t', 'h', 'e', ' ', 'u', 's', 'e', 'r', '\'', 's', ' ', 'o', 't',
                                                    'h', 'e', 'r', ' ', 's', 'h', 'i', 'p'}));
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_FALSE(ship.FilenameSet());

  dialogs.FileNameAnswers = {folder.File("upper.NBM")};
  ASSERT_TRUE(edit.Files().File_SaveAs());
  EXPECT_TRUE(fs::exists(folder.File("upper.NBM")));
  EXPECT_FALSE(fs::exists(folder.File("upper.NBM.nbm")));
  EXPECT_FALSE(ship.FileChanged());
}

// Save As offers a model never saved under its project's name (made a file's name), and
// a model with a file under that file's name.
TEST_F(FileCommandsTest, SaveAsOffersTheProjectsNameForAModelNeverSaved) {
  NewDefaultModel();
  ship.ProjectSettings().SetProjectName("Coaster 60/11");
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Files().File_SaveAs());
  ASSERT_EQ(dialogs.SaveAsShown.size(), 1u);
  EXPECT_EQ(dialogs.SaveAsShown[0].FileName, "Coaster 6011.nbm");
  dialogs.FileNameAnswers = {folder.File("kept")};
  ASSERT_TRUE(edit.Files().File_SaveAs());
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Files().File_SaveAs());
  ASSERT_EQ(dialogs.SaveAsShown.size(), 3u);
  EXPECT_EQ(dialogs.SaveAsShown[2].FileName, "kept.nbm");
  // Without a project name, the model's own.
  NewDefaultModel();
  dialogs.SaveAsShown.clear();
  dialogs.FileNameAnswers = {std::nullopt};
  EXPECT_FALSE(edit.Files().File_SaveAs());
  ASSERT_EQ(dialogs.SaveAsShown.size(), 1u);
  EXPECT_EQ(dialogs.SaveAsShown[0].FileName, "New model.nbm");
}

TEST_F(FileCommandsTest, SaveAsOffersEveryVersionAndKeepsTheChosenOne) {
  NewDefaultModel();
  dialogs.FileNameAnswers = {folder.File("old")};
  dialogs.VersionAnswers = {static_cast<int32_t>(8)};  // the oldest
  ASSERT_TRUE(edit.Files().File_SaveAs());
  ASSERT_EQ(dialogs.SaveAsShown.size(), 1u);
  const TNavoSaveAsRequest& request = dialogs.SaveAsShown[0];
  ASSERT_EQ(request.Versions.size(), 9u);
  EXPECT_EQ(request.Versions.back(), fv260);
  EXPECT_EQ(request.VersionIndex, 0);
  EXPECT_EQ(request.Filter.substr(0, 21), "Version 4.40 |*.nbm|V");
  EXPECT_EQ(ship.FileVersion(), fv260);
  EXPECT_TRUE(ship.StopAskingForFileVersion());
  // An old version is written without compression.
  EXPECT_NE(std::string(FileBytes(folder.File("old.nbm")).data(), 5), "/#$&/");
}

// A model opened by a name relative to the working folder, as on the command line, is
// known by its whole name: Save as opens in its own folder, not at the root.
TEST_F(FileCommandsTest, ModelOpenedByARelativeNameIsSavedAsInItsOwnFolder) {
  NewDefaultModel();
  fs::create_directory(folder.File("ships"));
  const std::string saved = folder.File("ships/coaster.nbm");
  ASSERT_TRUE(edit.File_Save(saved));
  const fs::path working = fs::current_path();
  fs::current_path(folder.Path());
  TNavoShip reader;
  TNavoEdit& other = TNavoEdit::OfShip(reader);
  other.SetDialogs(&dialogs);
  const bool loaded = other.File_Load("ships/../ships/coaster.nbm");
  fs::current_path(working);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(reader.GetFilename(), saved);
  EXPECT_EQ(fs::path(reader.Preferences().OpenDirectory()) / "", fs::path(folder.File("ships")) / "");
  EXPECT_FALSE(other.Files().File_SaveAs());  // the user looks where it opens, and cancels
  ASSERT_EQ(dialogs.SaveAsShown.size(), 1u);
  EXPECT_EQ(dialogs.SaveAsShown[0].InitialFolder, folder.File("ships"));
  EXPECT_EQ(dialogs.SaveAsShown[0].FileName, "coaster.nbm");
}

TEST_F(FileCommandsTest, OlderFileAsksOnceToRaiseItsVersion) {
  NewDefaultModel();
  dialogs.FileNameAnswers = {folder.File("old")};
  dialogs.VersionAnswers = {static_cast<int32_t>(8)};
  ASSERT_TRUE(edit.Files().File_SaveAs());
  ASSERT_TRUE(edit.File_Load(folder.File("old.nbm")));
  EXPECT_FALSE(ship.StopAskingForFileVersion());
  ui->Answers = {mrNo};
  ASSERT_TRUE(edit.Files().File_Save());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "The current fileversion is version 2.6\r\nDo you want to save the file as version 4.40?");
  ASSERT_TRUE(edit.Files().File_Save());
  EXPECT_EQ(Shown().size(), 1u);  // not asked again
  EXPECT_EQ(ship.FileVersion(), fv260);

  ASSERT_TRUE(edit.File_Load(folder.File("old.nbm")));
  ui->Answers = {mrYes};
  ASSERT_TRUE(edit.Files().File_Save());
  EXPECT_EQ(ship.FileVersion(), CurrentFileVersion);
}

TEST_F(FileCommandsTest, DamagedOrForeignFileLeavesTheOpenModelAsItWas) {
  NewDefaultModel();
  const std::string name = folder.File("good.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  edit.Modelling().Point_New();
  const std::vector<char> good = FileBytes(name);
  const std::string cases[] = {"foreign text, no model at all", std::string(good.begin(), good.begin() + good.size() / 2),
                               ""};
  for (const std::string& contents : cases) {
    const std::string bad = folder.File("bad.nbm");
    WriteText(bad, contents);
    const size_t shown = Shown().size();
    const int32_t steps = ship.UndoCount();
    EXPECT_FALSE(edit.File_Load(bad));
    EXPECT_EQ(Shown().size(), shown + 1);
    EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 31);
    EXPECT_EQ(ship.GetFilename(), name);
    EXPECT_TRUE(ship.FileChanged());
    EXPECT_EQ(ship.UndoCount(), steps);
  }
  EXPECT_FALSE(edit.File_Load(folder.File("missing.nbm")));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 31);
}

TEST_F(FileCommandsTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
  NewDefaultModel();
  ui->Answers = {mrCancel};
  EXPECT_FALSE(edit.Files().File_Close());
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "The current model has been changed!\r\nDo you want to save it first?");

  ui->Answers = {mrYes};  // and then the save dialog is cancelled
  EXPECT_FALSE(edit.Files().File_Close());
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);

  ui->Answers = {mrNo};
  EXPECT_TRUE(edit.Files().File_Close());
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 0);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_TRUE(edit.Files().File_Close());  // nothing to ask now
  EXPECT_EQ(Shown().size(), 3u);
}

// Yes to the question saves the model under the name chosen then, whichever room asks
// before it replaces the model: the file holds the whole model, and the model no longer
// counts as changed.
TEST_F(FileCommandsTest, YesToTheUnsavedQuestionSavesUnderTheChosenName) {
  const std::vector<std::pair<const char*, std::function<bool(TNavoEdit&)>>> askers = {
      {"close", [](TNavoEdit& Edit) { return Edit.Files().File_Close(); }},
      {"new model", [](TNavoEdit& Edit) { return Edit.Modelling().Model_New(); }},
  };
  for (const auto& [what, ask] : askers) {
    SCOPED_TRACE(what);
    NewDefaultModel();
    const std::string name = folder.File(std::string("kept ") + what);
    dialogs.SaveAsShown.clear();
    dialogs.FileNameAnswers = {name};
    ui->Answers = {mrYes};
    ask(edit);
    ASSERT_EQ(dialogs.SaveAsShown.size(), 1u);
    EXPECT_FALSE(ship.FileChanged());
    TNavoShip reader;
    ASSERT_TRUE(TNavoEdit::OfShip(reader).File_Load(name + ".nbm"));
    EXPECT_EQ(reader.Surface().NumberOfControlPoints(), 30);
  }
}

TEST_F(FileCommandsTest, OpenDialogAsksAfterAFileWasChosen) {
  NewDefaultModel();
  const std::string name = folder.File("saved.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  edit.Modelling().Point_New();
  dialogs.FileNameAnswers = {name};
  ui->Answers = {mrNo};
  ASSERT_TRUE(edit.Files().File_Load());
  EXPECT_EQ(dialogs.OpenFiltersShown, std::vector<std::string>{"Vantrelia files (*.nbm)|*.nbm"});
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_EQ(edit.Files().GetRecentFile(0), name);
}

TEST_F(FileCommandsTest, RestoredBackupIsUnnamedAndChanged) {
  NewDefaultModel();
  const std::string name = folder.File("backup.nbm");
  ASSERT_TRUE(edit.File_Save(name));
  ASSERT_TRUE(edit.Files().File_Close());
  ASSERT_TRUE(edit.Files().File_RestoreBackup(name));
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 30);
  EXPECT_FALSE(ship.FilenameSet());
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_NE(ship.GetFilename(), name);
  EXPECT_FALSE(edit.Files().File_Save());  // asks for a name: the save dialog is cancelled
  EXPECT_EQ(dialogs.SaveAsShown.size(), 1u);
}

TEST_F(FileCommandsTest, BackupLocationIsShownOrNamedInTheMessage) {
  // The backups' folder is the user's program folder, which this program keeps in a
  // scratch home of its own.
  const std::string backups = ship.Preferences().UserDirectory();
  EXPECT_EQ(fs::path(ship.Preferences().AutoBackupName()).parent_path(), fs::path(backups).parent_path());
  fs::create_directories(backups);

  ui->HasDesktop = true;
  EXPECT_TRUE(edit.Files().File_ShowBackupLocation());
  EXPECT_EQ(ui->ShownFolders, std::vector<std::string>{backups});
  EXPECT_TRUE(Shown().empty());

  // Without a desktop the message names the folder.
  ui->HasDesktop = false;
  EXPECT_FALSE(edit.Files().File_ShowBackupLocation());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find(backups), std::string::npos);
}

}  // namespace
}  // namespace navo::test
