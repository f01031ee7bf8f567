/*
 * Turns report content into HTML strings: single tags, colours, table rows, whole tables and
 * picture tags. Callers build rows with HTMLTableRow or HTMLTableRowStyled and hand the finished
 * rows to HTMLTable or HTMLTableMultiBody, which append the opening tag, the sections and the
 * closing tag to the caller's list. Titles and picture names go through one chain on the way:
 * double quotes dropped, first letter raised, then escaped. ColorToHTML and HTMLColorToColor are
 * the two directions of one colour notation. The code keeps no state of its own; picture file
 * names differ from call to call through UniqueIDString.
 */
#include "report/html_writer.h"

#include <string_view>

#include "foundation/capital_first.h"
#include "foundation/text_encoding.h"
#include "report/html_entities.h"
#include "geometry/formatting.h"

namespace navo {

namespace {

constexpr TColor kLightGrey = 0xC0C0C0;
// The space is not in this set, so names of several words stay readable as file names.
constexpr std::string_view kFileNameChars = "\"#&*./:;<>?\\|";

// Both letter cases count, and -1 marks every other character, including the bytes of a non-ASCII
// one.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of a two-digit hexadecimal text, or -1.
int HexByte(std::string_view pair) {
  // Reads two characters without checking the length, so callers must pass exactly two. "1F" gives
  // 1 * 16 + 15 = 31.
  const int high = HexDigit(pair[0]);
  const int low = HexDigit(pair[1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Attribute values are written between double quotes: one inside would end the value.
std::string WithoutQuotes(const std::string& Text) {
  std::string result;
  result.reserve(Text.size());
  for (char c : Text)
    if (c != '"') result += c;
  return result;
}

void AppendSection(THTMLStringArray& Destination, const std::string& Open, const THTMLStringArray& Lines,
                   const std::string& Close) {
  // A section without lines leaves out its tags too, so no empty THEAD, TBODY or TFOOT reaches the
  // report.
  if (Lines.empty()) return;
  Destination.push_back(Open);
  Destination.insert(Destination.end(), Lines.begin(), Lines.end());
  Destination.push_back(Close);
}

// Each attribute brings its own leading space, because TagPieces in the parser splits a tag at
// spaces outside double quotes. The space inside "font-size: 8pt;" is quoted and so stays part of
// the value.
std::string TableOpening(const std::string& Width, int32_t Border, TNavoHTMLFrameType Frame, const std::string& Rules,
                         int32_t FontSize, const std::string& Title) {
  std::string line = "<table";
  if (!Width.empty()) line += " width=\"" + Width + "\"";
  line += " border=\"" + std::to_string(Border) + "\"";
  line += " cellspacing=\"0\"";
  line += " frame=\"" + HTMLFrameName(Frame) + "\"";
  if (!Rules.empty()) line += " rules=\"" + Rules + "\"";
  if (FontSize != 0) line += " STYLE=\"font-size: " + std::to_string(FontSize) + "pt;\"";
  // The title names the table in the report's bookmarks: as the user typed it, quotes
  // dropped as they always were; what else could end the value or open an entity is
  // escaped.
  const std::string title = EscapeHTML(WithCapitalFirst(WithoutQuotes(Title)));
  // Tested after the quotes are dropped, so a title made of nothing but quotes writes no attribute
  // either.
  if (!title.empty()) line += " Title=\"" + title + "\"";
  return line + ">";
}

void TableHeader(THTMLStringArray& Destination, int32_t FontSize, const THTMLStringArray& Header) {
  std::string open = "<THEAD";
  // Size 0 means no size is given; without the test the added point would turn it into 1pt. A
  // table of 8pt gets a header of 9pt.
  if (FontSize != 0) open += " STYLE=\"font-size: " + std::to_string(FontSize + 1) + "pt;\"";
  AppendSection(Destination, open + ">", Header, "</THEAD>");
}

}  // namespace

void AddHTML(const std::string& Line, THTMLStringArray& Lines) { Lines.push_back(Line); }

std::string HTMLBold(const std::string& Text) { return "<b>" + Text + "</b>"; }

std::string HTMLItalic(const std::string& Text) { return "<i>" + Text + "</i>"; }

std::string HTMLFontFace(const std::string& Name) { return "<font FACE=\"" + Name + "\" size=\"1\">"; }

std::string HTMLFont(const std::string& Size, TColor Color, const std::string& Text) {
  std::string result = "<font";
  if (!Size.empty()) result += " size=\"" + Size + "\"";
  // Zero is black and is written; only a negative colour means none.
  if (Color >= 0) result += " color=" + ColorToHTML(Color);
  return result + ">" + Text + "</font>";
}

std::string HTMLPageBreak() { return "<br Style=\"page-break-before:auto;\">"; }

// TColor holds red in its lowest byte, so the bytes are taken from the low end upwards. 0xC08040
// gives 40, 80, C0 and thus "#4080C0". Bits above the lowest 24 are ignored.
std::string ColorToHTML(TColor Color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const uint32_t value = static_cast<uint32_t>(Color);
  std::string result = "#";
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t byte = (value >> shift) & 0xFF;
    result += kDigits[byte >> 4];
    result += kDigits[byte & 0xF];
  }
  return result;
}

TColor HTMLColorToColor(const std::string& Text, TColor Absent) {
  // Seven characters as the user sees them; the first may be any character at all.
  if (Utf16Length(Text) != 7 || Text.size() < 6) return kLightGrey;
  // Counted from the end in bytes, since the first character may take several bytes in UTF-8. The
  // size test above keeps this subtraction from wrapping below zero.
  const std::string_view digits = std::string_view(Text).substr(Text.size() - 6);
  const int red = HexByte(digits.substr(0, 2));
  const int green = HexByte(digits.substr(2, 2));
  const int blue = HexByte(digits.substr(4, 2));
  if (red < 0 || green < 0 || blue < 0) return Absent;
  // Red goes to the lowest byte, the reverse of ColorToHTML. "#FF8000" gives 255 + 256 * 128 + 0 =
  // 33023.
  return red + 256 * green + 65536 * blue;
}

std::string StripFileNameChars(const std::string& Text) {
  std::string result;
  result.reserve(Text.size());
  // Going byte by byte cannot split a character: all the dropped ones are ASCII, and UTF-8 uses no
  // ASCII byte inside a longer character.
  for (char c : Text)
    if (kFileNameChars.find(c) == std::string_view::npos) result += c;
  return result;
}

std::string HTMLImageFileName(const std::string& Name) {
  // A full stop left in the name would make the unique digits look like an extension,
  // which the ".jpg" would then replace: two pictures would share one file.
  std::string base = Trim(StripFileNameChars(Name));
  // Each call asks for a new number, so the result must be kept if the same picture is to be named
  // twice. Without a number the name stands alone.
  const std::string id = UniqueIDString();
  if (!id.empty()) base += " " + id;
  return "images/" + base + ".jpg";
}

std::string HTMLImage(int32_t Width, int32_t Height, const std::string& Name, const std::string& Align) {
  // The picture's name in the bookmarks reads as written ("Initial trim: 0.000 m"); only
  // its file name loses what a file name cannot hold.
  const std::string name = WithCapitalFirst(WithoutQuotes(Name));
  // Only the shown text is escaped up front; the file name is made from the plain name. Cleaning
  // an already escaped name would strip "&" and ";" from "&amp;" and leave a stray "amp" in the
  // file name.
  const std::string shown = EscapeHTML(name);
  std::string result = "<img border=0 src=\"" + EscapeHTML(HTMLImageFileName(name)) + "\" alt=\"" + shown +
                       "\" width=\"" + std::to_string(Width) + "\" height=\"" + std::to_string(Height) +
                       "\" Title=\"" + shown + "\"";
  if (!Align.empty()) result += " Align=\"" + Align + "\"";
  return result + ">";
}

// Without a subject the colon is left out as well.
std::string HTMLPictureName(const std::string& Picture, const std::string& Subject) {
  return Subject.empty() ? Picture : Picture + ": " + Subject;
}

std::string HTMLFrameName(TNavoHTMLFrameType Frame) {
  switch (Frame) {
    case ftVoid: return "Void";
    case ftAbove: return "Above";
    case ftBelow: return "Below";
    case ftHsides: return "HSides";
    case ftLhs: return "Lhs";
    case ftRhs: return "Rhs";
    case ftVsides: return "VSides";
    case ftBox: return "Box";
    case ftBorder: return "border";
  }
  // Reached only by a value outside the enumerators, which is then treated like ftBorder.
  return "border";
}

std::string HTMLTableRow(TColor BackgroundColor, const std::vector<std::string>& Texts,
                         const std::vector<int32_t>& ColSpans, const std::vector<std::string>& Aligns) {
  // The empty row span list makes each cell span one row, and the empty style writes no STYLE
  // attribute.
  return HTMLTableRowStyled(BackgroundColor, Texts, ColSpans, {}, Aligns, "");
}

std::string HTMLTableRowStyled(TColor BackgroundColor, const std::vector<std::string>& Texts,
                               const std::vector<int32_t>& ColSpans, const std::vector<int32_t>& RowSpans,
                               const std::vector<std::string>& Aligns, const std::string& Style) {
  std::string row = "<TR>";
  // Texts alone decides how many cells the row gets; surplus spans and alignments are ignored. The
  // doubled spaces between attributes do no harm on reading, as TagPieces drops empty pieces.
  for (size_t i = 0; i < Texts.size(); ++i) {
    row += "<td ";
    if (!Style.empty()) row += " STYLE=\"" + Style + "\" ";
    // With one entry each cell takes it. With two entries and four cells, the last two cells get
    // no align attribute.
    const std::string align = Aligns.size() == 1 ? Aligns[0] : (i < Aligns.size() ? Aligns[i] : std::string());
    if (!align.empty()) row += "align=\"" + align + "\"";
    if (BackgroundColor >= 0) row += " style=\"background: " + ColorToHTML(BackgroundColor) + ";\"";
    // A list shorter than the row counts as 1 for the remaining cells, so callers may pass an
    // empty list when nothing spans.
    const int32_t colSpan = i < ColSpans.size() ? ColSpans[i] : 1;
    if (colSpan != 1) row += " colspan=" + std::to_string(colSpan);
    const int32_t rowSpan = i < RowSpans.size() ? RowSpans[i] : 1;
    if (rowSpan != 1) row += " rowspan=" + std::to_string(rowSpan);
    // An empty cell gets a non-breaking space, so it still has content. Other texts go in exactly
    // as given, markup included, which lets callers nest HTMLBold or HTMLFont in a cell.
    row += ">" + (Texts[i].empty() ? std::string("&nbsp") : Texts[i]) + "</td>";
  }
  return row + "</TR>";
}

void HTMLTable(THTMLStringArray& Destination, const std::string& Width, int32_t Border, TNavoHTMLFrameType Frame,
               const std::string& Rules, int32_t FontSize, const THTMLStringArray& Header, const THTMLStringArray& Body,
               const THTMLStringArray& Footer, const std::string& Title) {
  // The opening and closing tags are written even when all three sections are empty. Earlier lines
  // in Destination stay, so tables can be appended one after another.
  Destination.push_back(TableOpening(Width, Border, Frame, Rules, FontSize, Title));
  TableHeader(Destination, FontSize, Header);
  AppendSection(Destination, "<TBODY>", Body, "</TBODY>");
  AppendSection(Destination, "<TFOOT>", Footer, "</TFOOT>");
  Destination.push_back("</table>");
}

void HTMLTableMultiBody(THTMLStringArray& Destination, const std::string& Width, int32_t Border,
                        TNavoHTMLFrameType Frame, const std::string& Rules, int32_t FontSize,
                        const THTMLStringArray& Header, const std::vector<THTMLStringArray>& Bodies,
                        const THTMLStringArray& Footer, const std::string& Title) {
  Destination.push_back(TableOpening(Width, Border, Frame, Rules, FontSize, Title));
  TableHeader(Destination, FontSize, Header);
  // Bodies keep their order, and an empty one is passed over by AppendSection. Three bodies with
  // the second empty give two TBODY sections.
  for (const THTMLStringArray& body : Bodies) AppendSection(Destination, "<TBODY>", body, "</TBODY>");
  AppendSection(Destination, "<TFOOT>", Footer, "</TFOOT>");
  Destination.push_back("</table>");
}

}  // namespace navo
