// Sections, items, lookups, Search and Replace of a language file in memory.
#include "language/language_file.h"

#include <gtest/gtest.h>
#include <ostream>

#include "foundation/faster_list.h"

namespace navo {
namespace {

TEST(LanguageNames, FoldOnlyAsciiLetters) {
  EXPECT_TRUE(LanguageNamesMatch("user", "User"));
  EXPECT_TRUE(LanguageNamesMatch("TFORM1.CAPTION", "tform1.caption"));
  EXPECT_FALSE(LanguageNamesMatch("\u00dcSER", "\u00fcser"));  // «ÜSER» and «üser»
  EXPECT_FALSE(LanguageNamesMatch("\u00e9", "\u00c9"));
  EXPECT_FALSE(LanguageNamesMatch("User", "Users"));
  EXPECT_EQ(FoldLanguageName("abc\u00e9xyz"), "ABC\u00e9XYZ");
}

// An index outside the list gives null instead of an error, both 0 on an empty file and -1.
TEST(LanguageFile, NewFileIsEmptyVersionOne) {
  TNavoLanguageFile file;
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.FileVersion(), 1);
  EXPECT_EQ(file.GetSection(0), nullptr);
  EXPECT_EQ(file.GetSection(-1), nullptr);
}

TEST(LanguageFile, FindSectionFoldsAsciiOnly) {
  TNavoLanguageFile file;
  TNavoLanguageSection* user = file.NewSection("User");
  TNavoLanguageSection* umlaut = file.NewSection("\u00fcser");
  EXPECT_EQ(file.FindSection("user"), user);
  EXPECT_EQ(file.FindSection("\u00dcSER"), nullptr);
  // The first letter is the same on both sides and "SER" folds onto "ser", so this title is found;
  // the line before differs in that first letter, which has no folding.
  EXPECT_EQ(file.FindSection("\u00fcSER"), umlaut);
  EXPECT_EQ(user->Owner(), &file);
}

TEST(LanguageFile, NewSectionWithEmptyTitleAddsNothing) {
  TNavoLanguageFile file;
  EXPECT_EQ(file.NewSection(""), nullptr);
  EXPECT_EQ(file.Count(), 0);
  // Titles are not checked for duplicates.
  file.NewSection("A");
  file.NewSection("a");
  EXPECT_EQ(file.Count(), 2);
}

// Both titles fold to the same name, but the hint stands only in the second section. A lookup that
// gave up after the first matching title would miss it.
TEST(LanguageFile, ReadValueSearchesEveryMatchingSection) {
  TNavoLanguageFile file;
  file.NewSection("TForm1")->AddValue("TForm1.Caption", "Main", "Haupt", true);
  file.NewSection("tform1")->AddValue("TForm1.Hint", "Tip", "Tipp", false);
  // Both out-parameters start with values the lookup must not leave behind, which proves that
  // ReadValue writes them itself.
  std::string original = "stale";
  bool translated = true;
  EXPECT_EQ(file.ReadValue("TFORM1", "tform1.hint", original, translated), "Tipp");
  EXPECT_EQ(original, "Tip");
  EXPECT_FALSE(translated);

  EXPECT_EQ(file.ReadValue("TForm1", "TForm1.Caption", original, translated), "Haupt");
  EXPECT_EQ(original, "Main");
  EXPECT_TRUE(translated);
}

// There are two ways to miss: the section exists without the item, or no section matches. Both
// give an empty result, clear the original text and set the flag to false.
TEST(LanguageFile, ReadValueOfMissingItemIsEmpty) {
  TNavoLanguageFile file;
  file.NewSection("User")->AddValue("User0001", "One", "Eins", true);
  std::string original = "stale";
  bool translated = true;
  EXPECT_EQ(file.ReadValue("User", "User0002", original, translated), "");
  EXPECT_EQ(original, "");
  EXPECT_FALSE(translated);
  // The first miss has already cleared both variables, so they are spoiled again to make the
  // second check mean something.
  original = "stale";
  translated = true;
  EXPECT_EQ(file.ReadValue("Nobody", "User0001", original, translated), "");
  EXPECT_EQ(original, "");
  EXPECT_FALSE(translated);
}

TEST(LanguageSection, AddValueUpdatesFirstMatchKeepingItsIdentifier) {
  TNavoLanguageFile file;
  TNavoLanguageSection* section = file.NewSection("TForm1");
  section->AddValue("TForm1.Caption", "Main", "", false);
  // The identifier matches the first one after folding, so the texts and the flag are overwritten
  // in place. The count stays 1 and the first spelling of the identifier survives.
  section->AddValue("tform1.caption", "Main window", "Hauptfenster", true);
  ASSERT_EQ(section->Count(), 1);
  TNavoLanguageItem* item = section->GetItem(0);
  EXPECT_EQ(item->Identifier(), "TForm1.Caption");
  EXPECT_EQ(item->OriginalValue(), "Main window");
  EXPECT_EQ(item->TranslatedValue(), "Hauptfenster");
  EXPECT_TRUE(item->Translated());
  EXPECT_EQ(item->Owner(), section);
  EXPECT_EQ(section->GetItem(1), nullptr);
  EXPECT_EQ(section->GetItem(-1), nullptr);
}

TEST(LanguageSection, DeleteValueRemovesEveryMatch) {
  TNavoLanguageFile file;
  TNavoLanguageSection* section = file.NewSection("S");
  section->AddValue("A", "1", "", false);
  section->AddValue("B", "2", "", false);
  // A second item with the same identifier can only come from a file or SetItem.
  auto twin = std::make_unique<TNavoLanguageItem>(nullptr);
  twin->SetIdentifier("a");
  // SetItem takes over the twin and hands the replaced item back to the caller. The section now
  // holds "A" and "a", which AddValue would have merged into one item.
  std::unique_ptr<TNavoLanguageItem> old = section->SetItem(1, std::move(twin));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->Identifier(), "B");
  // The twin was made with a null owner; putting it into the slot is what ties it to this section.
  EXPECT_EQ(section->GetItem(1)->Owner(), section);
  EXPECT_EQ(section->SetItem(0, nullptr), nullptr);  // never an empty slot
  EXPECT_NE(section->GetItem(0), nullptr);
  EXPECT_TRUE(section->ValueExists("A"));
  // The two matches are neighbours. A loop that stepped past the item following a removed one
  // would leave "a" behind and the count at 1.
  section->DeleteValue("A");
  EXPECT_EQ(section->Count(), 0);
  EXPECT_FALSE(section->ValueExists("a"));
}

// Unlike DeleteValue, this stops after one match: the section titled "User" goes and "USER" stays.
// A title that matches nothing is ignored.
TEST(LanguageFile, DeleteSectionRemovesOnlyTheFirstMatch) {
  TNavoLanguageFile file;
  file.NewSection("User")->AddValue("X", "first", "", false);
  file.NewSection("USER")->AddValue("X", "second", "", false);
  file.DeleteSection("user");
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.GetSection(0)->Title(), "USER");
  file.DeleteSection("nothing");
  EXPECT_EQ(file.Count(), 1);
}

TEST(LanguageFile, WriteValueFindsOrCreatesTheSection) {
  TNavoLanguageFile file;
  file.WriteValue("User", "User0001", "One", "Eins", true);
  // "user" folds onto the existing "User", so the second item joins that section instead of
  // opening another.
  file.WriteValue("user", "User0002", "Two", "", false);
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.GetSection(0)->Count(), 2);
}

// An empty title cannot name a section, as with NewSection, so the write is dropped without an
// error.
TEST(LanguageFile, WriteValueWithoutSectionDoesNothing) {
  TNavoLanguageFile file;
  file.WriteValue("", "User0001", "One", "Eins", true);
  EXPECT_EQ(file.Count(), 0);
}

TEST(LanguageFile, ClearReleasesSectionsAndResetsVersion) {
  TNavoLanguageFile file;
  file.WriteValue("User", "User0001", "One", "Eins", true);
  file.Clear();
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.FileVersion(), 1);
}

// Four items in two sections, numbered in file order. Item 1 has only an original text, and item 3
// has letters outside ASCII in both of its texts.
class LanguageSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoLanguageSection* a = file.NewSection("TForm1");
    a->AddValue("TForm1.Caption", "Hull design", "Rompontwerp", true);     // 0
    a->AddValue("TForm1.Hint", "Open a file", "", false);                 // 1
    TNavoLanguageSection* b = file.NewSection("User");
    b->AddValue("User0001", "Downflooding angle", "Hoek", true);          // 2
    b->AddValue("User0002", "Stra\u00dfe", "STRASSE \u00e9t\u00e9", true);  // 3
  }
  // Turns the result of Search into a typed vector, so that a test compares both the hits and
  // their order. Null becomes an empty vector; a list that does exist must hold at least one hit,
  // because Search reports no hit by null.
  std::vector<const TNavoLanguageItem*> Found(std::string_view text) {
    std::vector<const TNavoLanguageItem*> items;
    std::unique_ptr<TFasterList> list = file.Search(text);
    if (!list) return items;
    EXPECT_GT(list->Count(), 0);
    // The list stores untyped pointers, so the cast must name the very type that Search puts in.
    for (void* entry : *list) items.push_back(static_cast<const TNavoLanguageItem*>(entry));
    return items;
  }
  // The section index must exist, since its result is used without a null check; an item index out
  // of range gives null.
  const TNavoLanguageItem* Item(int section, int index) { return file.GetSection(section)->GetItem(index); }
  TNavoLanguageFile file;
};

// An empty text counts as no hit, not as a match with everything.
TEST_F(LanguageSearch, EmptyTextAndNoHitGiveNull) {
  EXPECT_EQ(file.Search(""), nullptr);
  EXPECT_EQ(file.Search("zebra"), nullptr);
}

TEST_F(LanguageSearch, MatchesTranslatedOrOriginalValuesInFileOrder) {
  EXPECT_EQ(Found("ROMP"), (std::vector<const TNavoLanguageItem*>{Item(0, 0)}));
  // Only in an original value.
  EXPECT_EQ(Found("open A"), (std::vector<const TNavoLanguageItem*>{Item(0, 1)}));
  // Several hits keep the file order.
  EXPECT_EQ(Found("o"), (std::vector<const TNavoLanguageItem*>{Item(0, 0), Item(0, 1), Item(1, 0)}));
}

// These texts occur in a section title and in identifiers but in no value, so nothing is found.
TEST_F(LanguageSearch, IdentifiersAreNotSearched) {
  EXPECT_EQ(file.Search("TForm1"), nullptr);
  EXPECT_EQ(file.Search("User0001"), nullptr);
}

// The sharp s is not folded to "ss": "strasse" hits item 3 through its translation, and the
// spelling with the sharp s hits it through its original.
TEST_F(LanguageSearch, FoldsAsciiOnly) {
  EXPECT_EQ(Found("strasse"), (std::vector<const TNavoLanguageItem*>{Item(1, 1)}));
  EXPECT_EQ(Found("\u00e9T\u00e9"), (std::vector<const TNavoLanguageItem*>{Item(1, 1)}));
  EXPECT_EQ(file.Search("\u00c9T\u00c9"), nullptr);
  EXPECT_EQ(Found("STRA\u00df"), (std::vector<const TNavoLanguageItem*>{Item(1, 1)}));
}

// One row of the table below: the translated value before and after, the search settings, and the
// count Replace returns, which is 0 or 1 because the file holds a single item.
struct ReplaceCase {
  const char* text;
  const char* search;
  const char* replacement;
  bool caseSensitive;
  bool wholeWord;
  const char* expected;
  int changed;
};

// Readable test names in place of the bytes of the case.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" / \"" << c.search << "\" -> \"" << c.replacement << '"';
}

class LanguageReplace : public ::testing::TestWithParam<ReplaceCase> {};

// The original text also contains "cat", so a Replace that touched originals would show up here.
// The translated flag stays false even when the text changes.
TEST_P(LanguageReplace, ChangesTheFirstOccurrenceOnly) {
  const ReplaceCase& c = GetParam();
  TNavoLanguageFile file;
  TNavoLanguageItem* item = file.NewSection("S")->AddValue("Id", "original cat", c.text, false);
  EXPECT_EQ(file.Replace(c.search, c.replacement, c.caseSensitive, c.wholeWord), c.changed);
  EXPECT_EQ(item->TranslatedValue(), c.expected);
  EXPECT_EQ(item->OriginalValue(), "original cat");
  EXPECT_FALSE(item->Translated());
}

// With wholeWord, the start and end of the text, a space, a comma and the marks ! ? . bound a
// word; a semicolon, brackets and characters outside ASCII do not. Only the first occurrence is
// tested: in "concat cat" it lies inside a word, so the item is given up although the later "cat"
// would qualify. Case sensitivity acts earlier, on what counts as an occurrence: in "Cat cat" the
// search passes over "Cat" and changes the second word.
INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageReplace,
    ::testing::Values(
        ReplaceCase{"Cat, cat", "cat", "dog", false, true, "dog, cat", 1},
        ReplaceCase{"concat cat", "cat", "dog", false, true, "concat cat", 0},  // first hit inside a word
        ReplaceCase{"cat", "cat", "dog", false, true, "dog", 1},                // start and end are boundaries
        ReplaceCase{"a cat!", "cat", "dog", false, true, "a dog!", 1},
        ReplaceCase{"a cat?", "cat", "dog", false, true, "a dog?", 1},
        ReplaceCase{"a cat.", "cat", "dog", false, true, "a dog.", 1},
        ReplaceCase{"a cats", "cat", "dog", false, true, "a cats", 0},
        ReplaceCase{"a cat;", "cat", "dog", false, true, "a cat;", 0},
        ReplaceCase{"a cat\u00e9", "cat", "dog", false, true, "a cat\u00e9", 0},
        ReplaceCase{"a cat\u20ac", "cat", "dog", false, true, "a cat\u20ac", 0},
        ReplaceCase{"(cat)", "cat", "dog", false, true, "(cat)", 0},
        ReplaceCase{"concat cat", "cat", "dog", false, false, "condog cat", 1},
        ReplaceCase{"Cat cat", "cat", "dog", true, false, "Cat dog", 1},
        ReplaceCase{"Cat", "cat", "dog", true, false, "Cat", 0},
        ReplaceCase{"CAT", "cAt", "dog", false, false, "dog", 1},
        ReplaceCase{"\u00c9t\u00e9 cat", "\u00e9T\u00c9", "x", false, false, "\u00c9t\u00e9 cat", 0},
        ReplaceCase{"\u20ac \U0001d11e end", "\U0001d11e", "\u6f22\u5b57", true, true, "\u20ac \u6f22\u5b57 end", 1},
        ReplaceCase{"\U0001d11e cat", "cat", "", false, true, "\U0001d11e ", 1},
        ReplaceCase{"cat", "", "dog", false, false, "cat", 0},  // an empty search changes nothing
        ReplaceCase{"", "cat", "dog", false, false, "", 0}));

// The result counts items, not occurrences. The first item holds the name twice but adds 1 and
// keeps its second occurrence, the item with the name only in its original adds 0, and the
// upper-case one adds 1, which makes 2.
TEST(LanguageFileReplace, CountsEveryChangedItemAcrossSections) {
  TNavoLanguageFile file;
  file.NewSection("A")->AddValue("1", "", "Vantrelia and Vantrelia", true);
  file.NewSection("B")->AddValue("2", "Vantrelia", "", false);
  file.GetSection(1)->AddValue("3", "", "VANTRELIA", false);
  EXPECT_EQ(file.Replace("Vantrelia", "Product", false, false), 2);
  EXPECT_EQ(file.GetSection(0)->GetItem(0)->TranslatedValue(), "Product and Vantrelia");
  EXPECT_EQ(file.GetSection(1)->GetItem(0)->OriginalValue(), "Vantrelia");
  EXPECT_EQ(file.GetSection(1)->GetItem(1)->TranslatedValue(), "Product");
}

}  // namespace
}  // namespace navo
