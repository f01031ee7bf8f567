// The translation editor's grid rows, without widgets: the three columns' texts of an
// item, the identifier without its class name while a section is shown, the red of a
// value not yet translated, and that only the translation takes typing.
#include "translation/translation_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/language_file.h"

namespace navo {
namespace {

using enum TNavoTranslationColumn;

TEST(TranslationRows, ItemShowsItsIdentifierValuesAndWhetherItIsTranslated) {
  TNavoLanguageItem item(nullptr);
  item.SetIdentifier("TNavoMainForm.Label1.Caption");
  item.SetOriginalValue("Draught");
  item.SetTranslatedValue("Tiefgang");
  item.SetTranslated(false);
  const TNavoGridCell identifier = TranslationCell(Identifier, &item, false);
  EXPECT_EQ(identifier.Text, "TNavoMainForm.Label1.Caption");
  EXPECT_EQ(identifier.Style, fsItalic);
  EXPECT_EQ(TranslationCell(Identifier, &item, true).Text, "Label1.Caption");
  EXPECT_EQ(TranslationCell(Original, &item, false).Text, "Draught");
  const TNavoGridCell translated = TranslationCell(Translated, &item, false);
  EXPECT_EQ(translated.Text, "Tiefgang");
  EXPECT_EQ(translated.Color, kUntranslatedColor);
  item.SetTranslated(true);
  EXPECT_EQ(TranslationCell(Translated, &item, false).Color, -1);
  EXPECT_EQ(TranslationCell(Original, &item, false).Color, -1);
  EXPECT_EQ(TranslationCell(Translated, nullptr, false).Color, -1);
  EXPECT_EQ(TranslationCell(Translated, nullptr, false).Text, "");
  EXPECT_EQ(TranslationHeaderCell(Original).Text, "Original value");
}

TEST(TranslationRows, OnlyTheTranslationTakesTyping) {
  TNavoLanguageItem item(nullptr);
  for (auto column : {Identifier, Original, Translated}) {
    EXPECT_EQ(TranslationCell(column, &item, true).Editable, column == Translated);
    EXPECT_EQ(TranslationCell(column, nullptr, true).Editable, column == Translated);
  }
  EXPECT_FALSE(TranslationCell(Count, &item, true).Editable);
}

}  // namespace
}  // namespace navo
