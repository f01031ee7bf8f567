/*
 * Checks the master language file from three sides: what it holds when assembled in memory,
 * whether form translation finds its identifiers, and what an independent decoder reads from the
 * copy in the build tree. The in-memory tests fill an empty TNavoLanguageFile with the built-in
 * user strings, the texts of a few sample forms, or both, then read it back by section and
 * identifier. No state is shared between tests, since each creates its own language file and
 * forms. Checks on the built copy depend on that file existing and are left out when it does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controls/form_translation_qt.h"
#include "controls/standard_dialog.h"
#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "translation/editor_windows.h"
#include "translation/master_file.h"
#include "translation_fixtures.h"

namespace navo {
namespace {

// Each call creates new forms that still carry their designed texts, so a caller may translate one
// set without affecting the next. The vector owns them through the base class.
std::vector<std::unique_ptr<TNavoForm>> SomeSuiteForms() {
  std::vector<std::unique_ptr<TNavoForm>> forms;
  forms.push_back(CreateEditorWindows("/"));
  forms.push_back(std::make_unique<THelpForm>());
  forms.push_back(std::make_unique<TNavoStandardDialog>());
  return forms;
}

TEST(MasterFile, HoldsTheUserStringsAndTheFormsTextsAllMarkedTranslated) {
  TNavoLanguageFile master;
  AddBuiltInUserStrings(master);
  for (auto& form : SomeSuiteForms()) AddFormTexts(master, *form);
  const TNavoLanguageSection* user = master.FindSection("User");
  ASSERT_NE(user, nullptr);
  ASSERT_EQ(user->Count(), static_cast<int32_t>(BuiltInUserStrings().size()));
  // The number in an identifier is padded to four digits, so 192 is looked up as User0192.
  EXPECT_EQ(user->FindItem("User0192")->OriginalValue(), EnglishUserString(192));
  std::string original;
  bool translated = false;
  EXPECT_EQ(master.ReadValue("TForm1", "TForm1.FileNew.Caption", original, translated), "New translation");
  EXPECT_EQ(master.ReadValue("TForm1", "TForm1.Label1.Caption", original, translated),
            "Choose a section to translate:");
  // The main menu's entries that open submenus are listed like any caption.
  EXPECT_EQ(master.ReadValue("TForm1", "TForm1.File1.Caption", original, translated), "File");
  EXPECT_EQ(master.ReadValue("TForm1", "TForm1.Edit1.Caption", original, translated), "Edit");
  // Memo lines are numbered from zero, so lines[7] is the eighth line of the help text.
  EXPECT_EQ(master.ReadValue("THelpForm", "THelpForm.Memo1.lines[7]", original, translated),
            "IMPORTANT: Make SURE you always use the LATEST English.lng file.");
  for (int32_t s = 0; s < master.Count(); ++s) {
    const TNavoLanguageSection& section = *master.GetSection(s);
    for (int32_t i = 0; i < section.Count(); ++i) {
      const TNavoLanguageItem& item = *section.GetItem(i);
      EXPECT_TRUE(item.Translated()) << item.Identifier();
      EXPECT_EQ(item.TranslatedValue(), item.OriginalValue()) << item.Identifier();
      EXPECT_FALSE(item.OriginalValue().empty()) << item.Identifier();
    }
  }
}

// Every identifier of the master is one form translation looks up: a language made from
// the master with every text changed changes every designed text of the forms.
TEST(MasterFile, IdentifiersAreThoseFormTranslationLooksUp) {
  TNavoLanguageFile language;
  for (auto& form : SomeSuiteForms()) AddFormTexts(language, *form);
  for (int32_t s = 0; s < language.Count(); ++s) {
    const TNavoLanguageSection& section = *language.GetSection(s);
    for (int32_t i = 0; i < section.Count(); ++i) {
      // The added brackets make every translation differ from its original, so a text that was
      // really looked up can be told from one left as designed.
      section.GetItem(i)->SetTranslatedValue("<" + section.GetItem(i)->OriginalValue() + ">");
    }
  }
  // This second set of forms is untouched. A text whose identifier is not found in the language
  // keeps its designed wording and fails the check for a leading '<'.
  for (auto& form : SomeSuiteForms()) {
    // Counted before translating, because the loop below would not notice a text that translation
    // had dropped.
    const size_t before = DesignedFormTexts(*form).size();
    TranslateComponent(form.get(), &language);
    const std::vector<TFormText> texts = DesignedFormTexts(*form);
    EXPECT_EQ(texts.size(), before) << form->ClassName();
    for (const TFormText& text : texts) {
      EXPECT_EQ(text.Text.front(), '<') << text.Identifier << " = " << text.Text;
    }
  }
}

TEST(MasterFile, TheBuiltMasterBesideTheEditorIsDecodedIndependently) {
  const std::filesystem::path built = NAVO_BINARY_DIR "/app/translation_editor/English.lng";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "the editor has not been built";
  const std::string dump = test::IndependentDump(built);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: the User section must come first.
  EXPECT_EQ(dump.rfind("V\t2\nS\tUser\n", 0), 0u) << dump.substr(0, 200);
  EXPECT_NE(dump.find("I\tTForm1.Caption\tForm1\tForm1\t1\n"), std::string::npos);
  EXPECT_NE(dump.find("I\tTForm1.File1.Caption\tFile\tFile\t1\n"), std::string::npos);
  EXPECT_NE(dump.find("S\tTHelpForm\n"), std::string::npos);
  // An item's line ends with its translated flag, so a single untranslated item would put a tab, 0
  // and a line end into the dump.
  EXPECT_EQ(dump.find("\t0\n"), std::string::npos);
}

// Every numbered text reaches the master a translator starts from: the texts numbered for
// messages, notices and reports as well as the original list, each with its English, in
// the master built here and in the one the build writes beside the editor.
TEST(MasterFile, HoldsEveryNumberedTextWithItsEnglish) {
  TNavoLanguageFile made;
  AddBuiltInUserStrings(made);
  TNavoLanguageFile built;
  const std::filesystem::path builtPath = NAVO_BINARY_DIR "/app/translation_editor/English.lng";
  // Without the built file the test still runs, checking only the master made in memory.
  const bool haveBuilt = std::filesystem::exists(builtPath);
  if (haveBuilt) built.LoadFromFile(builtPath.string());
  int32_t numbered = 0;
  for (const TUserstring& row : BuiltInUserStrings()) {
    if (row.ID >= 1064) ++numbered;
    // A null entry stands for the absent built master and is skipped.
    for (TNavoLanguageFile* master : {&made, haveBuilt ? &built : nullptr}) {
      if (master == nullptr) continue;
      std::string original;
      bool translated = false;
      // The return value is the translation, while the original and the flag come back through the
      // arguments. All three are compared because in a master both texts are the same English.
      EXPECT_EQ(master->ReadValue("User", UserStringIdentifier(row.ID), original, translated), row.Value) << row.ID;
      EXPECT_EQ(original, row.Value) << row.ID;
      EXPECT_TRUE(translated) << row.ID;
    }
  }
  EXPECT_GT(numbered, 100);
  if (haveBuilt) {
    const std::string dump = test::IndependentDump(builtPath);
    EXPECT_NE(dump.find("I\tUser1074\tNo number is typed for %1.\tNo number is typed for %1.\t1\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace navo
