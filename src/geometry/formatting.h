// Numbers to text and back for dialogs, reports, grids and exchange files: the automatic
// number of decimals, compact and padded forms, feet and inches, splitting lines into
// fields, reading numbers from lines and cells, tables pasted from the clipboard, and a
// unique identifier text.
//
// Number text always uses "." as decimal point, whatever the user's locale, so that the
// files the suite writes read the same on every machine; readers also accept ",".
#pragma once

#include <cstdint>
#include <string>

#include "geometry/coordinates.h"
#include "geometry/units.h"

namespace navo {

// 3 decimals below about 100, 2 below 1000, 1 below 10,000, none above.
int32_t DecimalsForValue(long double X);
// X with Decimals decimals (−1: DecimalsForValue) and at most 15 significant digits.
void FormatValue(int32_t Decimals, std::string& Text, long double X);
// X with Decimals decimals (−1 as above) and at most 10 significant digits, padded on the
// left with spaces to at least Width characters.
void FormatValuePadded(int32_t Decimals, int32_t Width, std::string& Text, long double X);
// X with at most Decimals decimals: trailing zeros dropped, one kept after a bare point.
void FormatValueCompact(int32_t Decimals, std::string& Text, long double X);

// Text with spaces appended / Ch prepended until it is at least Width characters long
// (characters counted as UTF-16 code units).
std::string PadRight(const std::string& Text, int32_t Width);
std::string PadLeft(const std::string& Text, int32_t Width, char Ch);
// Text without blanks and control characters at either end.
std::string Trim(const std::string& text);
// Lower case (A–Z only).
std::string LowerCase(std::string Text);
// Upper case (a–z only), whatever the locale.
std::string UpperCase(std::string Text);
// Lower case (A–Z only) with the first character raised when it is a–z.
std::string CapitalizeFirst(const std::string& Text);

// A length for plate drawings: whole millimetres for metric units, feet and inches
// ("5' 6.0''") for imperial ones.
void FormatDimension(TNavoUnitType Units, std::string& Text, float Value);

// Splits Text at Separator into Parts[0 .. Count−1], dropping empty parts. With the
// separator " " line breaks count as spaces and parts are trimmed. Parts is not emptied
// first and grows in steps of 4, so it may be longer than Count.
void SplitText(char Separator, const std::string& Text, TNavoStringArray& Parts, int32_t& Count);

// Reads the next number of Line (a "," not preceded by a "." counts as the decimal
// point) and removes it and the space after it from Line. Raises TNavoGeometryError
// "Invalid floating point value in linenr. " + (LineNr + 1) when it is not a number.
long double ReadFloatFromLine(int32_t LineNr, std::string& Line);

// Converts Text; false when it is not a number (or out of range). Value holds what the
// conversion produced (0 on failure). Nothing is shown: a window that tells the user
// "Invalid value" reads what he typed with EnteredFloat / EnteredInteger (controls).
bool ValidFloat(const std::string& Text, float& Value);
bool ValidInteger(const std::string& Text, int32_t& Value);
// Trims blanks and control characters from both ends and turns every "," into ".".
void NormalizeDecimalText(std::string& Text);

// Reads a table of numbers (cells separated by tabs, rows by line breaks) from the
// clipboard. False when the clipboard is empty, any cell is not a number, or the rows
// differ in cell count; Grid, ColCount and RowCount hold what was read.
bool PasteGridFromClipboard(TFloatGrid& Grid, int32_t& ColCount, int32_t& RowCount);

// The current date and time as a text of digits; successive calls differ.
std::string UniqueIDString();

}  // namespace navo
