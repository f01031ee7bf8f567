/*
 * Builds the text and look of single grid cells, for the header and the item rows, from the
 * arguments of each call and keeps nothing between calls, so cells can be asked for in any order.
 */
#include "translation/translation_rows.h"

#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "translation/translation_edit.h"

namespace navo {

TNavoGridCell TranslationHeaderCell(TNavoTranslationColumn Column) {
  TNavoGridCell cell;
  if (Column == TNavoTranslationColumn::Identifier) cell.Text = GetUserString(6123);
  if (Column == TNavoTranslationColumn::Original) cell.Text = GetUserString(6124);
  if (Column == TNavoTranslationColumn::Translated) cell.Text = GetUserString(6125);
  return cell;
}

TNavoGridCell TranslationCell(TNavoTranslationColumn Column, const TNavoLanguageItem* Item, bool SectionShown) {
  TNavoGridCell cell;
  // Set before the null test, so a cell without an item still has its column's style and edit
  // flag.
  cell.Editable = Column == TNavoTranslationColumn::Translated;
  if (Column == TNavoTranslationColumn::Identifier) cell.Style = fsItalic;
  if (Item == nullptr) return cell;
  if (Column == TNavoTranslationColumn::Identifier) cell.Text = ShownIdentifier(Item->Identifier(), SectionShown);
  if (Column == TNavoTranslationColumn::Original) cell.Text = Item->OriginalValue();
  if (Column == TNavoTranslationColumn::Translated) {
    cell.Text = Item->TranslatedValue();
    // The mark decides, not the text: an untranslated item may hold its English text here and is
    // still coloured.
    if (!Item->Translated()) cell.Color = kUntranslatedColor;
  }
  return cell;
}

}  // namespace navo
