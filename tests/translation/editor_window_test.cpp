// The translation editor driven as the translator drives it: actions, the section list
// and in-place edits in the grid, with every question answered through the UI host.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/resource.h>

#include "controls/string_grid.h"
#include "support/grid_input.h"
#include "support/hostile_translation.h"
#include "language/language_file.h"
#include "platform/ui.h"
#include "foundation/user_strings.h"
#include "translation/editor_windows.h"
#include "translation/help_form.h"
#include "translation_fixtures.h"

namespace fs = std::filesystem;

namespace navo {
namespace {

using test::TempFolder;

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteLanguageFile(Master(), test::FixtureMaster());
    form = CreateEditorWindows(folder.Folder());
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override { form.reset(); }

  fs::path Master() const { return folder.Path() / "English.lng"; }
  fs::path German() const { return folder.Path() / "German.lng"; }

  std::vector<std::string> ComboEntries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < form->ComboBox1->count(); ++i) entries.push_back(form->ComboBox1->itemText(i).toStdString());
    return entries;
  }
  std::string CellText(int32_t col, int32_t row) const {
    std::string value;
    form->Grid->OnGetCellText(form->Grid, col, row, value);
    return value;
  }
  TColor CellColor(int32_t col, int32_t row) const { return test::CellQuery(*form->Grid, col, row).CellColor; }
  void ChooseSection(int index) {
    form->ComboBox1->setCurrentIndex(index);
    emit form->ComboBox1->activated(index);
  }
  // Opens the in-place editor on the translated value of row as the translator does
  // (F2), replaces its text unless text is null, and ends the edit with Enter.
  void EditRow(int32_t row, const char* text) {
    StartEdit(row, text);
    QTest::keyClick(form->Grid->InplaceEditor(), Qt::Key_Return);
    ASSERT_FALSE(form->Grid->EditorMode());
  }
  // The same, leaving the editor open with the text typed.
  void StartEdit(int32_t row, const char* text) {
    form->Grid->setFocus();
    form->Grid->FocusCell(2, row);
    QTest::keyClick(form->Grid, Qt::Key_F2);
    QLineEdit* editor = form->Grid->InplaceEditor();
    ASSERT_TRUE(form->Grid->EditorMode());
    if (text) {
      editor->selectAll();
      QTest::keyClicks(editor, QString::fromUtf8(text));
    }
  }
  // The new German translation of the fixture master with the given items translated.
  static std::vector<test::FixtureItem> GermanWith(const std::vector<test::FixtureItem>& translatedItems) {
    std::vector<test::FixtureItem> items = test::FixtureMaster();
    for (test::FixtureItem& item : items) {
      item.IsTranslated = false;
      for (const test::FixtureItem& translated : translatedItems) {
        if (translated.Identifier == item.Identifier) item = translated;
      }
    }
    return items;
  }
  void NewGermanTranslation() {
    ui->InputAnswers = {std::string("German")};
    form->FileNew->trigger();
    ui->Shown.clear();
  }
  std::vector<std::string> Shown() { return ui->ShownTexts(); }

  ScopedHeadlessUi ui;
  TempFolder folder;
  std::unique_ptr<TForm1> form;
};

TEST_F(EditorWindowTest, StartsEmptyWithSearchDisabled) {
  EXPECT_EQ(form->ComboBox1->count(), 0);
  EXPECT_EQ(form->Grid->RowCount(), 1);
  EXPECT_FALSE(form->Search->isEnabled());
  EXPECT_FALSE(form->GoogleTranslate->isVisible());
  EXPECT_FALSE(form->GoogleTranslate->isEnabled());
  EXPECT_FALSE(form->FileSynchronize->isVisible());
  EXPECT_FALSE(form->Replace->isEnabled());
  EXPECT_EQ(CellText(0, 0), "Identifier");
  EXPECT_EQ(CellText(2, 0), "Translated value");
  // Lines between fixed and data cells in both directions; ranges and editing.
  EXPECT_EQ(form->Grid->Options(),
            goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing);
}

TEST_F(EditorWindowTest, TranslatesFromNewFileToUpdate) {
  // New translation: the name is asked for with its preset, the file written and shown.
  ui->InputAnswers = {std::string("German")};
  form->FileNew->trigger();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].caption, "New translation");
  EXPECT_EQ(ui->Shown[0].text, "Please specify the name of the new language:");
  ASSERT_TRUE(fs::exists(German()));
  EXPECT_EQ(form->Filename(), German().string());
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"TForm1 (3)", "TOptionsDialog (6)", "TOldForm (1)",
                                                      "TEmptied (1)", "User (3)"}));
  EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
  ASSERT_EQ(form->Grid->RowCount(), 4);
  EXPECT_EQ(CellText(0, 3), "Button1.Caption");
  EXPECT_EQ(CellText(1, 3), "Save");
  EXPECT_EQ(CellColor(2, 3), RGBColor(255, 170, 170));
  EXPECT_EQ(CellColor(1, 3), -1);
  EXPECT_TRUE(form->Search->isEnabled());
  ui->Shown.clear();

  // A translation goes to every item with exactly the same original, in any section.
  EditRow(3, "Speichern");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Updated 2 other items with the same value."});
  EXPECT_EQ(CellColor(2, 3), -1);
  EXPECT_EQ(ComboEntries()[0], "TForm1 (2)");
  EXPECT_EQ(ComboEntries()[4], "User (2)");

  // The same text again changes no other item and says nothing, but saves.
  fs::remove(German());
  EditRow(3, "Speichern");
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_TRUE(fs::exists(German()));

  ChooseSection(1);
  ASSERT_EQ(form->Grid->RowCount(), 7);
  EXPECT_EQ(CellText(0, 3), "CancelButton.Caption");
  EditRow(3, "Abbrechen");
  EXPECT_EQ(Shown().back(), "Updated 1 other items with the same value.");
  EditRow(1, "Optionen");
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(form->ComboBox1->currentIndex(), 1);

  // Leaving the editor unchanged still marks the item translated.
  ChooseSection(0);
  EXPECT_EQ(CellColor(2, 1), RGBColor(255, 170, 170));
  EditRow(1, nullptr);
  EXPECT_EQ(CellColor(2, 1), -1);
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"TForm1 (1)", "TOptionsDialog (3)", "TOldForm (1)",
                                                      "TEmptied (1)", "User (1)"}));
  EXPECT_EQ(test::IndependentDump(German()), test::ExpectedDump(test::EditedFixtureTranslation()));

  // Search: hits in file order with whole identifiers, the first one current.
  ui->InputAnswers = {std::string("SPEICH")};
  form->Search->trigger();
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  ASSERT_EQ(form->Grid->RowCount(), 4);
  EXPECT_EQ(CellText(0, 1), "TForm1.Button1.Caption");
  EXPECT_EQ(CellText(0, 2), "TOptionsDialog.OKButton.Caption");
  EXPECT_EQ(CellText(0, 3), "User0001");
  EXPECT_EQ(form->Grid->Row(), 1);
  // A search without hits leaves the view as it was.
  ui->InputAnswers = {std::string("no such text")};
  form->Search->trigger();
  EXPECT_EQ(form->Grid->RowCount(), 4);
  EXPECT_EQ(form->SearchResults().Count(), 3);

  // Update translation against a changed master: the log, the file, and the view.
  test::WriteLanguageFile(Master(), test::ChangedFixtureMaster());
  ui->FileAnswers = {German().string()};
  form->FileUpdate->trigger();
  EXPECT_EQ(ui->Shown.back().kind, ShownMessage::Kind::OpenFileDialog);
  EXPECT_EQ(ui->Shown.back().caption, folder.Folder());
  EXPECT_EQ(ui->Shown.back().text, "Language files (*.lng)|*.lng|");
  EXPECT_EQ(test::ReadWholeFile(folder.Path() / "German.log"),
            test::ReadWholeFile(NAVO_TEST_DATA_DIR "/translation_update.log"));
  EXPECT_EQ(test::IndependentDump(German()), test::ExpectedDump(test::UpdatedFixtureTranslation()));
  EXPECT_EQ(ComboEntries(),
            (std::vector<std::string>{"TForm1 (1)", "TOptionsDialog (1)", "User (2)", "THelpForm (1)"}));
  EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(form->SearchResults().Count(), 0);
  EXPECT_EQ(form->Grid->RowCount(), 5);
  EXPECT_EQ(CellText(2, 4), "Abbrechen");
}

TEST_F(EditorWindowTest, CopiesOnlyToItemsWithExactlyTheSameOriginal) {
  // The same original in two other sections: once translated as the new text, once not.
  test::WriteLanguageFile(German(), {
                                           {"TForm1", "TForm1.Button1.Caption", "Save", "", false},
                                           {"TDialog", "TDialog.OK.Caption", "Save", "Speichern", true},
                                           {"User", "User0001", "Save", "", false},
                                           {"User", "User0002", "save", "", false},
                                       });
  form->LoadFile(German().string());
  EXPECT_EQ(CellText(0, 1), "Button1.Caption");
  EditRow(1, "Speichern");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Updated 1 other items with the same value."});
  EXPECT_EQ(ComboEntries(), (std::vector<std::string>{"TForm1 (0)", "TDialog (0)", "User (1)"}));
  // All items with that original carry the text: nothing to report, but the file is saved.
  fs::remove(German());
  EditRow(1, "Speichern");
  EXPECT_EQ(Shown().size(), 1u);
  EXPECT_EQ(test::IndependentDump(German()),
            test::ExpectedDump({
                {"TForm1", "TForm1.Button1.Caption", "Save", "Speichern", true},
                {"TDialog", "TDialog.OK.Caption", "Save", "Speichern", true},
                {"User", "User0001", "Save", "Speichern", true},
                {"User", "User0002", "save", "", false},
            }));
  ChooseSection(2);
  EXPECT_EQ(CellText(0, 1), "User0001");
  EXPECT_EQ(CellColor(2, 2), RGBColor(255, 170, 170));
}

TEST_F(EditorWindowTest, ReplacesTheProductNameAsAWholeWordOncePerItem) {
  test::WriteLanguageFile(German(), {
                                           {"User", "User0001", "a", "Brovatane", true},
                                           {"User", "User0002", "b", "BROVATANE rocks", true},
                                           {"User", "User0003", "c", "Brovataneplus", true},
                                           {"User", "User0004", "d", "Brovatane, Brovatane", false},
                                       });
  form->LoadFile(German().string());
  form->Button1->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Replaced 3 occurences."});
  EXPECT_EQ(test::IndependentDump(German()), test::ExpectedDump({
                                                    {"User", "User0001", "a", "Vantrelia", true},
                                                    {"User", "User0002", "b", "Vantrelia rocks", true},
                                                    {"User", "User0003", "c", "Brovataneplus", true},
                                                    {"User", "User0004", "d", "Vantrelia, Brovatane", false},
                                                }));
  // The next click reaches the second occurrence; then nothing is left and nothing is said.
  form->Button1->click();
  form->Button1->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Replaced 3 occurences.", "Replaced 1 occurences."}));
}

// A translation made against a master that listed more: a user string, a dialog's item
// and a whole form that this master lacks, each translated. Updating it loads it, keeps
// those translations (the program may still show them), lists them in the log, and the
// editor shows each in its section; an untranslated item the master lacks goes.
TEST_F(EditorWindowTest, UpdateKeepsAndShowsTranslationsTheMasterLacks) {
  std::vector<test::FixtureItem> items = GermanWith({});
  items.insert(items.begin() + 9, {"TOptionsDialog", "TOptionsDialog.Extra.Caption", "Extra", "Zusatz", true});
  items.push_back({"User", "User9990", "No equilibrium found", "Kein Gleichgewicht gefunden", true});
  items.push_back({"TMainForm", "TMainForm.Caption", "Modeller", "Modellierer", true});
  items.push_back({"TMainForm", "TMainForm.Untranslated.Caption", "Untranslated", "", false});
  test::WriteLanguageFile(German(), items);
  ui->FileAnswers = {German().string()};
  form->FileUpdate->trigger();
  EXPECT_EQ(form->Filename(), German().string());
  const std::string log = test::ReadWholeFile(folder.Path() / "German.log");
  EXPECT_NE(log.find("KEPT TRANSLATIONS THE MASTER LACKS:\r\nTMainForm.Caption\r\nTOptionsDialog.Extra.Caption\r\n"
                     "User9990\r\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("REMOVED ITEMS:\r\nTMainForm.Untranslated.Caption\r\n"), std::string::npos) << log;
  const struct {
    const char* Section;
    const char* Identifier;
    const char* Translation;
  } kept[] = {{"TOptionsDialog", "Extra.Caption", "Zusatz"},
              {"User", "User9990", "Kein Gleichgewicht gefunden"},
              {"TMainForm", "Caption", "Modellierer"}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k.Identifier);
    const std::vector<std::string> entries = ComboEntries();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const std::string& e) { return e.starts_with(std::string(k.Section) + " ("); });
    ASSERT_NE(at, entries.end());
    ChooseSection(static_cast<int>(at - entries.begin()));
    bool shown = false;
    for (int32_t row = 1; row < form->Grid->RowCount(); ++row) {
      if (CellText(0, row) == k.Identifier) shown = CellText(2, row) == k.Translation;
      EXPECT_NE(CellText(0, row), "Untranslated.Caption");
    }
    EXPECT_TRUE(shown);
  }
}

TEST_F(EditorWindowTest, HelpShowsTheHelpWindow) {
  bool shown = false;
  std::string firstLine;
  QTimer::singleShot(0, form.get(), [&] {
    shown = form->HelpForm->isVisible() && form->HelpForm->isModal();
    firstLine = form->HelpForm->Memo1->document()->firstBlock().text().toStdString();
    form->HelpForm->SetModalResult(mrOk);
  });
  form->Help->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(firstLine, "Vantrelia translation editor");
  EXPECT_TRUE(form->HelpForm->Memo1->isReadOnly());
  EXPECT_FALSE(form->HelpForm->isVisible());
}

// The help text comes from the user-string table in blocks: in English it reads line for
// line as it always did, and a translated heading gets an underline of its own length.
TEST(HelpText, KeepsItsLinesAndUnderlinesEachHeadingToItsLength) {
  const std::vector<std::string> english = HelpTextLines();
  ASSERT_EQ(english.size(), 29u);
  const std::vector<std::pair<size_t, std::string>> expected = {
      {0, "Vantrelia translation editor"},
      {1, ""},
      {5, "c:\\program files\\vantrelia\\languages"},
      {6, ""},
      {7, "IMPORTANT: Make SURE you always use the LATEST English.lng file."},
      {9, "Creating a new translation from scratch."},
      {10, std::string(40, '-')},
      {11, "Choose File, New translation, and give the name of the language. The name is also"},
      {14, "Updating an existing translation."},
      {15, std::string(33, '-')},
      {20, "Translating sections."},
      {21, std::string(21, '-')},
      {28, "A new translation is copied automatically to identical values in other sections."},
  };
  for (const auto& [index, line] : expected) EXPECT_EQ(english[index], line) << "line " << index;

  std::vector<std::string> translated;
  {
    const test::TScopedTranslation language([](int32_t number) {
      return EnglishUserString(number) == "Translating sections." ? std::string("Übersetzen.") : std::string();
    });
    translated = HelpTextLines();
  }
  ASSERT_EQ(translated.size(), english.size());
  EXPECT_EQ(translated[20], "Übersetzen.");
  EXPECT_EQ(translated[21], std::string(11, '-'));  // characters, not bytes
}

TEST_F(EditorWindowTest, NewTranslationRefusesNamesThatAreNotABareLanguageName) {
  for (const char* name : {"", "   ", "../German", "sub/German", "English", "english.lng"}) {
    ui->Shown.clear();
    ui->InputAnswers = {std::string(name)};
    form->FileNew->trigger();
    ASSERT_EQ(ui->Shown.size(), 2u) << name;
    EXPECT_EQ(ui->Shown[1].kind, ShownMessage::Kind::MessageBox) << name;
  }
  EXPECT_EQ(ui->Shown[1].text, "You must choose another file than the english one.");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(form->Filename().empty());
  // Cancelling the name ends the command.
  ui->Shown.clear();
  form->FileNew->trigger();
  EXPECT_EQ(ui->Shown.size(), 1u);
  EXPECT_FALSE(fs::exists(German()));
}

TEST_F(EditorWindowTest, NewTranslationAsksBeforeReplacingAFile) {
  std::ofstream(German()) << "my work";
  ui->InputAnswers = {std::string("German")};
  ui->Answers = {mrNo};
  form->FileNew->trigger();
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_NE(ui->Shown[1].text.find("exists already"), std::string::npos);
  EXPECT_EQ(test::ReadWholeFile(German()), "my work");
  ui->InputAnswers = {std::string("German")};
  ui->Answers = {mrYes};
  form->FileNew->trigger();
  EXPECT_EQ(form->Filename(), German().string());
  EXPECT_EQ(form->ComboBox1->count(), 5);
}

TEST_F(EditorWindowTest, NewTranslationAndUpdateNeedTheMaster) {
  fs::remove(Master());
  const std::string missing = "Cannot find the file English.lng in " + folder.Folder();
  form->FileNew->trigger();
  form->FileUpdate->trigger();
  form->FileSynchronize->trigger();
  EXPECT_EQ(Shown(), (std::vector<std::string>{missing, missing, missing}));
}

TEST_F(EditorWindowTest, UpdateRefusesTheMasterItself) {
  for (const fs::path& chosen : {Master(), folder.Path() / "ENGLISH.LNG", folder.Path() / "." / "English.lng"}) {
    ui->Shown.clear();
    ui->FileAnswers = {chosen.string()};
    form->FileUpdate->trigger();
    ASSERT_EQ(ui->Shown.size(), 2u) << chosen;
    EXPECT_EQ(ui->Shown[1].text, "You must choose another file than the english one.") << chosen;
  }
  EXPECT_FALSE(fs::exists(folder.Path() / "English.log"));
  // A copy of the master in another folder is an ordinary translation.
  fs::create_directories(folder.Path() / "copy");
  fs::copy_file(Master(), folder.Path() / "copy" / "English.lng");
  ui->FileAnswers = {(folder.Path() / "copy" / "English.lng").string()};
  form->FileUpdate->trigger();
  EXPECT_TRUE(fs::exists(folder.Path() / "copy" / "English.log"));
  EXPECT_EQ(form->ComboBox1->count(), 5);
}

TEST_F(EditorWindowTest, AFileThatFailsToLoadLeavesThePreviousOneShown) {
  NewGermanTranslation();
  ChooseSection(2);
  std::ofstream(folder.Path() / "Broken.lng", std::ios::binary) << "/#$&/not a stream";
  ui->FileAnswers = {(folder.Path() / "Broken.lng").string()};
  form->FileUpdate->trigger();
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[1].kind, ShownMessage::Kind::MessageBox);
  EXPECT_EQ(form->Filename(), German().string());
  EXPECT_EQ(form->ComboBox1->count(), 5);
  EXPECT_EQ(form->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(form->Grid->RowCount(), 2);
  EXPECT_EQ(CellText(1, 1), "Old form");
  EXPECT_THROW(form->LoadFile((folder.Path() / "Missing.lng").string()), TNavoLanguageError);
  EXPECT_EQ(form->LanguageFile().Count(), 5);
}

TEST_F(EditorWindowTest, AFailedSaveIsShownAndTheFileOnDiskStaysIntact) {
  NewGermanTranslation();
  const std::string before = test::ReadWholeFile(German());
  // Writes of more than a few bytes fail while the limit holds.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  EditRow(3, "Speichern");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  ASSERT_FALSE(ui->Shown.empty());
  EXPECT_EQ(ui->Shown.back().kind, ShownMessage::Kind::MessageBox);
  EXPECT_NE(ui->Shown.back().text.find("German.lng"), std::string::npos) << ui->Shown.back().text;
  EXPECT_EQ(test::ReadWholeFile(German()), before);
  EXPECT_EQ(ComboEntries()[0], "TForm1 (2)");
  // The edit is kept and reaches the disk with the next save.
  EditRow(3, "Speichern");
  EXPECT_NE(test::IndependentDump(German()).find("Save\tSpeichern\t1"), std::string::npos);
}

TEST_F(EditorWindowTest, EscapeInTheEditorCancelsTheEditAndKeepsTheWindow) {
  NewGermanTranslation();
  form->Grid->setFocus();
  form->Grid->FocusCell(2, 3);
  QTest::keyClick(form->Grid, Qt::Key_F2);
  ASSERT_TRUE(form->Grid->EditorMode());
  QTest::keyClicks(form->Grid->InplaceEditor(), "x");
  QTest::keyClick(form->Grid->InplaceEditor(), Qt::Key_Escape);
  EXPECT_FALSE(form->Grid->EditorMode());
  EXPECT_EQ(CellText(2, 3), "Save");
  EXPECT_EQ(CellColor(2, 3), RGBColor(255, 170, 170));
  QTest::keyClick(form.get(), Qt::Key_Escape);
  form->AbortGoogleTranslate->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(ui->Shown.empty());
}

// An edit still open when a command refills the rows belongs to the item its row showed
// when it was typed, never to the item that row shows afterwards.
TEST_F(EditorWindowTest, SearchWhileEditingAppliesTheEditToItsOwnItem) {
  NewGermanTranslation();
  ASSERT_EQ(CellText(0, 2), "Label1.Caption");
  StartEdit(2, "Waehle");
  // The hits put User0002 on row 2, where the editor was opened.
  ui->InputAnswers = {std::string("cancel")};
  form->Search->trigger();
  EXPECT_FALSE(form->Grid->EditorMode());
  ASSERT_EQ(form->Grid->RowCount(), 3);
  EXPECT_EQ(CellText(0, 1), "TOptionsDialog.CancelButton.Caption");
  EXPECT_EQ(CellText(0, 2), "User0002");
  EXPECT_EQ(CellText(2, 2), "Cancel");
  EXPECT_EQ(CellColor(2, 2), RGBColor(255, 170, 170));
  EXPECT_EQ(form->Grid->Row(), 1);
  EXPECT_EQ(test::IndependentDump(German()),
            test::ExpectedDump(GermanWith({{"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:",
                                               "Waehle", true}})));
}

TEST_F(EditorWindowTest, ChoosingASectionWhileEditingAppliesTheEditToItsOwnItem) {
  NewGermanTranslation();
  StartEdit(2, "Waehle");
  ChooseSection(4);  // "User": row 2 shows User0002
  EXPECT_FALSE(form->Grid->EditorMode());
  EXPECT_EQ(CellText(0, 2), "User0002");
  EXPECT_EQ(CellText(2, 2), "Cancel");
  EXPECT_EQ(ComboEntries()[0], "TForm1 (2)");
  EXPECT_EQ(test::IndependentDump(German()),
            test::ExpectedDump(GermanWith({{"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:",
                                               "Waehle", true}})));
}

TEST_F(EditorWindowTest, FileCommandsWhileEditingSaveTheEditFirst) {
  NewGermanTranslation();
  // Updating the edited file itself: synchronisation reads the file with the edit in it.
  StartEdit(3, "Speichern");
  ui->FileAnswers = {German().string()};
  form->FileUpdate->trigger();
  EXPECT_EQ(Shown().front(), "Updated 2 other items with the same value.");
  std::string original;
  bool translated = false;
  EXPECT_EQ(form->LanguageFile().ReadValue("TForm1", "TForm1.Button1.Caption", original, translated), "Speichern");
  EXPECT_TRUE(translated);
  // A new translation while editing: the edit reaches the file it was typed in.
  ChooseSection(1);
  StartEdit(3, "Abbrechen");
  ui->InputAnswers = {std::string("French")};
  form->FileNew->trigger();
  EXPECT_EQ(form->Filename(), (folder.Path() / "French.lng").string());
  EXPECT_EQ(CellText(2, 3), "Save");
  EXPECT_NE(test::IndependentDump(German()).find("I\tTOptionsDialog.CancelButton.Caption\tCancel\tAbbrechen\t1\n"),
            std::string::npos);
  // Opening a file while editing.
  StartEdit(1, "Formular");
  form->LoadFile(German().string());
  EXPECT_EQ(CellText(2, 1), "Form1");
  EXPECT_NE(test::IndependentDump(folder.Path() / "French.lng").find("I\tTForm1.Caption\tForm1\tFormular\t1\n"),
            std::string::npos);
}

}  // namespace
}  // namespace navo
