/*
 * Tests the helpers behind editing a translation: how an identifier and a section are shown, and
 * how an entered text spreads to other items. PropagateTranslation sets the text and the mark on
 * the edited item and on items with exactly the same original, in whatever section, and returns
 * how many others changed. That count feeds the message about updated items.
 */
#include <gtest/gtest.h>

#include "language/language_file.h"
#include "translation/translation_edit.h"

namespace navo {
namespace {

struct ShownIdentifierCase {
  const char* identifier;
  bool sectionShown;
  const char* shown;
};

// The part up to the dot is dropped, so "TForm1." leaves nothing, while "User0192" has no dot and
// stays whole.
TEST(ShownIdentifier, DropsTheClassNameOnlyWhileASectionIsShown) {
  const ShownIdentifierCase cases[] = {
      {"TForm1.Button1.Caption", true, "Button1.Caption"},
      {"TForm1.Button1.Caption", false, "TForm1.Button1.Caption"},
      {"User0192", true, "User0192"},
      {"User0192", false, "User0192"},
      {"TForm1.", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownIdentifier(c.identifier, c.sectionShown), c.shown) << c.identifier;
  }
}

TEST(SectionListEntry, CountsUntranslatedItems) {
  TNavoLanguageFile file;
  file.WriteValue("User", "User0001", "Save", "Save", true);
  EXPECT_EQ(SectionListEntry(*file.FindSection("User")), "User (0)");
  // The count follows the mark, not the text: User0002 and User0003 are unmarked, the marked
  // User0001 is not counted, which gives 2.
  file.WriteValue("User", "User0002", "Load", "Load", false);
  file.WriteValue("User", "User0003", "Help", "", false);
  EXPECT_EQ(SectionListEntry(*file.FindSection("User")), "User (2)");
}

// "Save" stands in three sections, one of them already translated; "save" and "Save " are near
// misses that must not match.
class PropagateTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.WriteValue("TForm1", "TForm1.Button1.Caption", "Save", "Save", false);
    file.WriteValue("TDialog", "TDialog.OK.Caption", "Save", "Speichern", true);
    file.WriteValue("User", "User0001", "Save", "Save", false);
    file.WriteValue("User", "User0002", "save", "save", false);
    file.WriteValue("User", "User0003", "Save ", "Save ", false);
  }
  // Refers into file itself, so changes made through it last. The section and identifier must
  // exist, as neither lookup is checked.
  TNavoLanguageItem& Item(const char* section, const char* identifier) {
    return *file.FindSection(section)->FindItem(identifier);
  }
  TNavoLanguageFile file;
};

TEST_F(PropagateTranslationTest, CountsOnlyOtherItemsThatChange) {
  // Same original in two other sections: one already carries the text, one does not.
  EXPECT_EQ(PropagateTranslation(file, Item("TForm1", "TForm1.Button1.Caption"), "Speichern"), 1);
  for (const auto* id : {"TForm1.Button1.Caption", "TDialog.OK.Caption", "User0001"}) {
    // Derives the section from the identifier: U means User, an F in second place TForm1,
    // otherwise TDialog.
    const auto* section = id[0] == 'U' ? "User" : (id[1] == 'F' ? "TForm1" : "TDialog");
    EXPECT_TRUE(Item(section, id).Translated()) << id;
    EXPECT_EQ(Item(section, id).TranslatedValue(), "Speichern") << id;
  }
  // Originals that differ in case or in a trailing space are not copied to.
  EXPECT_FALSE(Item("User", "User0002").Translated());
  EXPECT_EQ(Item("User", "User0002").TranslatedValue(), "save");
  EXPECT_FALSE(Item("User", "User0003").Translated());
}

TEST_F(PropagateTranslationTest, ReenteringTheSameTextChangesNoOther) {
  PropagateTranslation(file, Item("TForm1", "TForm1.Button1.Caption"), "Speichern");
  EXPECT_EQ(PropagateTranslation(file, Item("User", "User0001"), "Speichern"), 0);
}

TEST_F(PropagateTranslationTest, AnUnmarkedItemWithTheSameTextIsMarked) {
  Item("User", "User0001").SetTranslatedValue("Sichern");
  // Two others change: TDialog.OK.Caption gets a new text, and User0001, which already has the
  // text, gets only its mark.
  EXPECT_EQ(PropagateTranslation(file, Item("TForm1", "TForm1.Button1.Caption"), "Sichern"), 2);
  EXPECT_TRUE(Item("User", "User0001").Translated());
}

TEST_F(PropagateTranslationTest, UnchangedTextStillMarksTheItemTranslated) {
  EXPECT_EQ(PropagateTranslation(file, Item("User", "User0002"), "save"), 0);
  EXPECT_TRUE(Item("User", "User0002").Translated());
  EXPECT_EQ(UpdatedOtherItemsMessage(3), "Updated 3 other items with the same value.");
}

}  // namespace
}  // namespace navo
