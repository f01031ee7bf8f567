// Weight items from a comma- or semicolon-separated text file (a spreadsheet's export):
// a line with one field names the weight group of the item lines that follow it, the
// line after it holds the column titles; an item line has six or more fields
// (description, weight, VCG, LCG, transverse distance, side code P/PS, S/SB or C/CL) and,
// with exactly eight, the aft and forward ends.
#pragma once

#include <filesystem>
#include <string>

#include "loading/exchange/exchange_result.h"

namespace navo {

class TNavoLoadCaseList;

// The field separator and the decimal character of the file: counted on the column-title
// line (the line after the first line without either character), or over the whole file
// when there is no such line; the character found more often separates fields (";" when
// equal) and the other is the decimal character.
struct TNavoCsvLayout {
  char Separator = ';';
  char Decimal = ',';
};
TNavoCsvLayout ChooseCsvLayout(const std::string& Text);

// Merges the items of Text into the list. An item whose description matches an item
// that was in the list before (blanks and letter case aside) updates it in its own
// group; others are added to the current group, which is the model's group of that name
// or a new one made when its first item is added. An invalid line (a number its item
// would not keep: no number, or outside the field's rule, such as a weight beyond 10^15
// or a centre beyond the model space; a side code other than the six) gives the warning
// "Invalid input on line N", the line and the field refused with its range, and changes
// nothing; lines of two to five fields and items before the first group are skipped
// silently.
TNavoExchangeResult ReadWeightCsvText(TNavoLoadCaseList& List, const std::string& Text);
// The same for a file; a file that does not exist imports nothing.
TNavoExchangeResult ImportWeightItemsCsv(TNavoLoadCaseList& List, const std::filesystem::path& FileName);

}  // namespace navo
