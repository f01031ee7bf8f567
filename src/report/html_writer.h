// The markup builders every report writer shares. A report is a list of HTML lines:
// "<html>", "<body>", the report font, a title, tables and pictures, then "</font>",
// "</body>", "</html>". The report parser reads this markup back, so every byte the
// builders write (attribute order, spaces, quotes, case, the "&nbsp" without its
// semicolon) is fixed. The builders escape no cell or row text: callers write their own
// entities and pass every text of the user's through EscapeHTML (html_entities.h). The
// attribute values the builders make from names (table and picture titles) they escape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

// The lines of a report, or the finished rows of one table section.
using THTMLStringArray = std::vector<std::string>;

// The frame attribute of a table.
enum TNavoHTMLFrameType : uint8_t { ftVoid, ftAbove, ftBelow, ftHsides, ftLhs, ftRhs, ftVsides, ftBox, ftBorder };

void AddHTML(const std::string& Line, THTMLStringArray& Lines);
std::string HTMLBold(const std::string& Text);
std::string HTMLItalic(const std::string& Text);
// An opening tag only: the report closes it with "</font>" at its end.
std::string HTMLFontFace(const std::string& Name);
// Size is left out when empty, Color when negative.
std::string HTMLFont(const std::string& Size, TColor Color, const std::string& Text);
std::string HTMLPageBreak();

// "#RRGGBB" in upper-case hexadecimal.
std::string ColorToHTML(TColor Color);
// Reads "#RRGGBB" (the first character is not examined). Any other length gives light
// grey $C0C0C0. Seven characters whose pairs are not hexadecimal are no colour at all:
// the answer is Absent, the default of whatever the colour was meant for.
TColor HTMLColorToColor(const std::string& Text, TColor Absent);

// Text without the characters a file name cannot hold: " # & * . / : ; < > ? \ |
// (spaces and non-ASCII characters stay).
std::string StripFileNameChars(const std::string& Text);
// "images/" + the trimmed, cleaned name + " " + a unique number + ".jpg"; successive
// calls give different names.
std::string HTMLImageFileName(const std::string& Name);
// One img tag for a report picture; its name as written (quotes dropped), with a capital
// first letter, is the alternative text and the Title that names its bookmark; the file
// name is the cleaned one.
std::string HTMLImage(int32_t Width, int32_t Height, const std::string& Name, const std::string& Align);
// The name of a report picture of one case (a load case, a damage case), as its bookmark
// reads: the picture's kind, a colon and the case's name as the user wrote it
// ("Stability curve: PS.1").
std::string HTMLPictureName(const std::string& Picture, const std::string& Subject);

std::string HTMLFrameName(TNavoHTMLFrameType Frame);

// One whole table row. A single alignment applies to every cell; several apply to the
// first cells only. Spans of 1 and a negative background are left out.
std::string HTMLTableRow(TColor BackgroundColor, const std::vector<std::string>& Texts,
                         const std::vector<int32_t>& ColSpans, const std::vector<std::string>& Aligns);
std::string HTMLTableRowStyled(TColor BackgroundColor, const std::vector<std::string>& Texts,
                               const std::vector<int32_t>& ColSpans, const std::vector<int32_t>& RowSpans,
                               const std::vector<std::string>& Aligns, const std::string& Style);

// Appends a whole table, one line per tag and row; empty sections write nothing. The
// header is written one point larger than the table.
void HTMLTable(THTMLStringArray& Destination, const std::string& Width, int32_t Border, TNavoHTMLFrameType Frame,
               const std::string& Rules, int32_t FontSize, const THTMLStringArray& Header, const THTMLStringArray& Body,
               const THTMLStringArray& Footer, const std::string& Title);
// As HTMLTable with one TBODY per non-empty body; without a title the table's bookmark
// takes its first text.
void HTMLTableMultiBody(THTMLStringArray& Destination, const std::string& Width, int32_t Border,
                        TNavoHTMLFrameType Frame, const std::string& Rules, int32_t FontSize,
                        const THTMLStringArray& Header, const std::vector<THTMLStringArray>& Bodies,
                        const THTMLStringArray& Footer, const std::string& Title = "");

}  // namespace navo
