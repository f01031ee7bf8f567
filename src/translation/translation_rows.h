// The rows of the translation editor's grid: one row per item of the shown section (or
// of every section), with its identifier, its original value and its translation. Row 0
// names the columns.
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"

namespace navo {

class TNavoLanguageItem;

enum class TNavoTranslationColumn : int32_t { Identifier, Original, Translated, Count };

inline constexpr TColor kUntranslatedColor = RGBColor(255, 170, 170);

TNavoGridCell TranslationHeaderCell(TNavoTranslationColumn Column);
// Item null: a row without an item. The identifier is in italics (without its class
// name while a section is shown), a value not yet translated on red; only the
// translation is typed.
TNavoGridCell TranslationCell(TNavoTranslationColumn Column, const TNavoLanguageItem* Item, bool SectionShown);

}  // namespace navo
