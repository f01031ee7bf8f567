/*
 * Checks the exact text that the HTML builders return for fonts, table rows, whole tables,
 * colours, pictures and file names. Most tests run a table of cases and compare strings byte for
 * byte, so one changed blank or a different attribute order fails. AddHTML and the table builders
 * append to a line array handed in, and their cases compare that array line by line. Picture names
 * carry digits that change from call to call, so picture tags are matched by a pattern or searched
 * for one attribute instead.
 */
#include "report/html_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "report/report_font.h"

namespace navo {
namespace {

// A negative colour, -1 or -100, leaves the attribute out, while 0 is black and is written. The
// colour holds red in its lowest byte and HTML puts red first, so 0x0080FF (red FF, green 80, blue
// 00) becomes #FF8000. With neither size nor colour the bare font tags stay around the text.
TEST(HTMLFont, Table) {
  struct Case {
    std::string size;
    TColor color;
    std::string expected;
  };
  const Case cases[] = {
      {"", -1, "<font>abc</font>"},
      {"", 0, "<font color=#000000>abc</font>"},
      {"2", -1, "<font size=\"2\">abc</font>"},
      {"+1", 0x0080FF, "<font size=\"+1\" color=#FF8000>abc</font>"},
      {"", -100, "<font>abc</font>"},
  };
  for (const Case& c : cases) EXPECT_EQ(HTMLFont(c.size, c.color, "abc"), c.expected) << c.size << " " << c.color;
}

TEST(SimpleMarkup, Table) {
  EXPECT_EQ(HTMLBold("x"), "<b>x</b>");
  EXPECT_EQ(HTMLItalic(""), "<i></i>");
  // Only the opening tag is returned, so whoever adds it to a report must add the closing font tag
  // as well.
  EXPECT_EQ(HTMLFontFace("Times New Roman"), "<font FACE=\"Times New Roman\" size=\"1\">");
  EXPECT_EQ(HTMLPageBreak(), "<br Style=\"page-break-before:auto;\">");
  THTMLStringArray lines;
  AddHTML("a", lines);
  // An empty string still becomes a line of its own, so the array grows to two entries.
  AddHTML("", lines);
  EXPECT_EQ(lines, (THTMLStringArray{"a", ""}));
}

TEST(HTMLTableRow, Table) {
  struct Case {
    // Below zero means no background style at all; 0 is a real colour and gives #000000.
    TColor background;
    std::vector<std::string> texts;
    // Matched to the cells by position, and it may be shorter than the row. Only a value of
    // exactly 1 is dropped: 0 and -2 are written as they stand, with no range check.
    std::vector<int32_t> colSpans;
    std::vector<int32_t> rowSpans;
    std::vector<std::string> aligns;
    std::string style;
    // The order within a cell is fixed: row style, alignment, background, colspan, rowspan. The
    // doubled blanks after td are part of the expected text, since the comparison is exact.
    std::string expected;
  };
  const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
  const Case cases[] = {
      {-1, {}, {}, {}, {}, "", "<TR></TR>"},
      {-1, {"x"}, {}, {}, {}, "", "<TR><td >x</td></TR>"},
      // One alignment serves every cell.
      {-1, five, {}, {}, {"right"}, "",
       "<TR><td align=\"right\">a</td><td align=\"right\">b</td><td align=\"right\">c</td>"
       "<td align=\"right\">d</td><td align=\"right\">e</td></TR>"},
      // Three for five: the last two cells have none.
      {-1, five, {}, {}, {"left", "center", "right"}, "",
       "<TR><td align=\"left\">a</td><td align=\"center\">b</td><td align=\"right\">c</td>"
       "<td >d</td><td >e</td></TR>"},
      // Empty alignments and texts.
      {-1, {"", "y"}, {}, {}, {"", ""}, "", "<TR><td >&nbsp</td><td >y</td></TR>"},
      // The header grey: two spaces after td.
      {14540253, {"H"}, {}, {}, {}, "", "<TR><td  style=\"background: #DDDDDD;\">H</td></TR>"},
      {0, {"H"}, {}, {}, {"center"}, "", "<TR><td align=\"center\" style=\"background: #000000;\">H</td></TR>"},
      // Spans of 1 are left out; missing spans count as 1.
      {-1, {"a", "b", "c"}, {1, 3}, {}, {}, "", "<TR><td >a</td><td  colspan=3>b</td><td >c</td></TR>"},
      {-1, {"a", "b"}, {2, 1}, {1, 4}, {}, "", "<TR><td  colspan=2>a</td><td  rowspan=4>b</td></TR>"},
      {-1, {"a"}, {0}, {-2}, {}, "", "<TR><td  colspan=0 rowspan=-2>a</td></TR>"},
      // Style before the alignment, with a space on either side.
      {-1, {"a"}, {}, {}, {"left"}, "color: red",
       "<TR><td  STYLE=\"color: red\" align=\"left\">a</td></TR>"},
      {255, {""}, {2}, {2}, {"right"}, "s",
       "<TR><td  STYLE=\"s\" align=\"right\" style=\"background: #FF0000;\" colspan=2 rowspan=2>&nbsp</td></TR>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HTMLTableRowStyled(c.background, c.texts, c.colSpans, c.rowSpans, c.aligns, c.style), c.expected);
    // HTMLTableRow takes neither row spans nor a style, so only cases that leave both empty can be
    // expected to give the same text through it.
    if (c.rowSpans.empty() && c.style.empty()) {
      EXPECT_EQ(HTMLTableRow(c.background, c.texts, c.colSpans, c.aligns), c.expected);
    }
  }
}

// Whatever is empty or zero drops out: no width, rules, font size or title means no such
// attribute, and an empty section gets no tags. Border, cellspacing and frame are written even
// when border is 0. The header is set one point larger than the table, so font size 8 gives 9pt in
// THEAD, and size 0 leaves both styles out.
TEST(HTMLTable, LineByLine) {
  struct Case {
    std::string width;
    int32_t border;
    TNavoHTMLFrameType frame;
    std::string rules;
    int32_t fontSize;
    THTMLStringArray header, body, footer;
    std::string title;
    THTMLStringArray expected;
  };
  const Case cases[] = {
      {"", 0, ftVoid, "", 0, {}, {}, {}, "", {"<table border=\"0\" cellspacing=\"0\" frame=\"Void\">", "</table>"}},
      {"100%", 1, ftBox, "all", 8, {"<TR>h</TR>"}, {"<TR>1</TR>", "<TR>2</TR>"}, {"<TR>f</TR>"}, "Hydrostatics",
       {"<table width=\"100%\" border=\"1\" cellspacing=\"0\" frame=\"Box\" rules=\"all\" "
        "STYLE=\"font-size: 8pt;\" Title=\"Hydrostatics\">",
        "<THEAD STYLE=\"font-size: 9pt;\">", "<TR>h</TR>", "</THEAD>", "<TBODY>", "<TR>1</TR>", "<TR>2</TR>",
        "</TBODY>", "<TFOOT>", "<TR>f</TR>", "</TFOOT>", "</table>"}},
      // Title as the user typed it with a capital first letter; a double quote would end the
      // attribute.
      {"", 2, ftBorder, "rows", 0, {"h"}, {}, {}, "gZ \"Curve\" of WB 1 PS",
       {"<table border=\"2\" cellspacing=\"0\" frame=\"border\" rules=\"rows\" Title=\"GZ Curve of WB 1 PS\">",
        "<THEAD>",
        "h", "</THEAD>", "</table>"}},
      {"", 0, ftHsides, "", -3, {}, {"b"}, {}, "\u00C9t\u00C9 abc",
       {"<table border=\"0\" cellspacing=\"0\" frame=\"HSides\" STYLE=\"font-size: -3pt;\" "
        "Title=\"\u00C9t\u00C9 abc\">",
        "<TBODY>", "b", "</TBODY>", "</table>"}},
  };
  for (const Case& c : cases) {
    // The array starts with a line already in it, which proves that the table is appended and that
    // earlier report lines survive.
    THTMLStringArray lines = {"before"};
    HTMLTable(lines, c.width, c.border, c.frame, c.rules, c.fontSize, c.header, c.body, c.footer, c.title);
    THTMLStringArray expected = {"before"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(lines, expected);
  }
}

TEST(HTMLTableMultiBody, LineByLine) {
  THTMLStringArray lines;
  // Each body that has rows gets its own TBODY pair, and the empty one in the middle gets none, so
  // three bodies give two pairs.
  HTMLTableMultiBody(lines, "80%", 1, ftBelow, "groups", 8, {"h"}, {{"a", "b"}, {}, {"c"}}, {});
  EXPECT_EQ(lines, (THTMLStringArray{"<table width=\"80%\" border=\"1\" cellspacing=\"0\" frame=\"Below\" "
                                     "rules=\"groups\" STYLE=\"font-size: 8pt;\">",
                                     "<THEAD STYLE=\"font-size: 9pt;\">", "h", "</THEAD>", "<TBODY>", "a", "b",
                                     "</TBODY>", "<TBODY>", "c", "</TBODY>", "</table>"}));
  lines.clear();
  // Bodies that are all empty leave just the opening and the closing table line.
  HTMLTableMultiBody(lines, "", 0, ftVoid, "", 0, {}, {{}, {}}, {});
  EXPECT_EQ(lines, (THTMLStringArray{"<table border=\"0\" cellspacing=\"0\" frame=\"Void\">", "</table>"}));
  // A title names the whole table, as HTMLTable's does.
  lines.clear();
  HTMLTableMultiBody(lines, "", 0, ftVoid, "", 0, {}, {{"a"}}, {}, "Tank <capacities>");
  EXPECT_EQ(lines.front(), "<table border=\"0\" cellspacing=\"0\" frame=\"Void\" Title=\"Tank &lt;capacities&gt;\">");
}

TEST(HTMLFrameName, EveryFrame) {
  // Indexed by the value of the frame type, so the order here must follow the enumeration. The
  // last name is the one that starts with a small letter. A frame type added between ftVoid and
  // ftBorder needs its name at the same position.
  const char* names[] = {"Void", "Above", "Below", "HSides", "Lhs", "Rhs", "VSides", "Box", "border"};
  for (int f = ftVoid; f <= ftBorder; ++f) EXPECT_EQ(HTMLFrameName(static_cast<TNavoHTMLFrameType>(f)), names[f]);
}

// Forbidden characters are taken out, not replaced, so their neighbours close up: "1.2" becomes
// "12". Blanks at either end and letters outside ASCII stay. A text made only of such characters
// comes back empty, which callers have to expect.
TEST(StripFileNameChars, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\"b#c&d*e.f/g:h;i<j>k?l\\m|n", "abcdefghijklmn"},
      {" Lines plan: 1.2 ", " Lines plan 12 "},
      {"\u00C6gir \u00E9t\u00E9 \u2014 \u4E2D", "\u00C6gir \u00E9t\u00E9 \u2014 \u4E2D"},
      {"\"#&*./:;<>?\\|", ""},
      {"a-b_c(d)[e]{f}!@$%^+=~`',", "a-b_c(d)[e]{f}!@$%^+=~`',"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(StripFileNameChars(text), expected) << text;
}

// Three outcomes are told apart. A text that is not seven characters long gives the grey 0xC0C0C0;
// seven characters whose last six are not hexadecimal digits give the caller's default; the rest
// give the colour with its bytes reversed, as "#123456" gives 0x563412. Length counts characters,
// not bytes.
TEST(ColorCodec, Table) {
  // Differs from the other colours expected below, so a result equal to it can only be the default
  // handed back.
  const TColor kAbsent = 0x010203;
  const std::pair<std::string, TColor> cases[] = {
      {"#FF0000", 255},
      {"#00ff00", 0x00FF00},
      {"#0000FF", 0xFF0000},
      {"#123456", 0x563412},
      {"red", 0xC0C0C0},
      {"", 0xC0C0C0},
      {"#FF00000", 0xC0C0C0},
      {"xFF0000", 255},  // the first character is not looked at
      // Not hexadecimal: no colour, the caller's default rather than a failure.
      {"#GG0000", kAbsent},
      {"#FF00 0", kAbsent},
      {"#-10000", kAbsent},
      {"#+F0000", kAbsent},
      {"#FF00\u00E9", 0xC0C0C0},  // six characters
      {"\u00E9FF0000", 255},  // seven characters, the first two bytes long
  };
  for (const auto& [text, color] : cases) EXPECT_EQ(HTMLColorToColor(text, kAbsent), color) << text;
  EXPECT_EQ(HTMLColorToColor("#GG0000", -1), -1);

  EXPECT_EQ(ColorToHTML(0), "#000000");
  EXPECT_EQ(ColorToHTML(255), "#FF0000");
  EXPECT_EQ(ColorToHTML(14540253), "#DDDDDD");
  EXPECT_EQ(ColorToHTML(0x0A0B0C), "#0C0B0A");
  // Going to text and back must return the same number. 256, for example, is green 1, is written
  // as #000100 and reads back as 256.
  for (TColor c : {0, 1, 255, 256, 0x123456, 0xABCDEF, 0xFFFFFF, 14540253})
    EXPECT_EQ(HTMLColorToColor(ColorToHTML(c), -1), c) << c;
}

TEST(HTMLImage, NameAltAndTitle) {
  // The name reads as written; only the file name loses what a file name cannot hold.
  const std::string tag = HTMLImage(640, 480, "Hull: Lines Plan 1.5", "");
  // The digits before .jpg differ from call to call, so the pattern accepts one or more of them.
  const std::regex pattern(
      "<img border=0 src=\"images/Hull Lines Plan 15 [0-9]+\\.jpg\" alt=\"Hull: Lines Plan 1.5\" width=\"640\" "
      "height=\"480\" Title=\"Hull: Lines Plan 1.5\">");
  EXPECT_TRUE(std::regex_match(tag, pattern)) << tag;
  // A small first letter is raised in the file name, the alt text and the title alike, "gz"
  // becoming "Gz". The Align attribute appears only when an alignment is given.
  const std::string aligned = HTMLImage(1, 2, "gz", "left");
  EXPECT_TRUE(std::regex_match(
      aligned, std::regex("<img border=0 src=\"images/Gz [0-9]+\\.jpg\" alt=\"Gz\" width=\"1\" height=\"2\" "
                          "Title=\"Gz\" Align=\"left\">")))
      << aligned;
  // Only an ASCII first letter changes case.
  const std::string accented = HTMLImage(1, 1, "\u00C9TAT Final", "");
  EXPECT_NE(accented.find("alt=\"\u00C9TAT Final\""), std::string::npos) << accented;
}

// A picture of one case is named by its kind and then the case as the user wrote it:
// full stops, small letters and blanks kept, nothing run together with "_".
TEST(HTMLImage, PictureOfACaseNamesTheKindThenTheCase) {
  const struct {
    const char *picture, *subject, *title;
  } cases[] = {{"Stability curve", "New loadcase", "Stability curve: New loadcase"},
               {"Stability curve", "PS.1", "Stability curve: PS.1"},
               {"Bending moment curves", "m.v. arrival 2", "Bending moment curves: m.v. arrival 2"},
               {"Stability curve", "", "Stability curve"}};
  for (const auto& c : cases) {
    // HTMLPictureName joins kind and case with a colon and a blank; with an empty case the kind
    // stands alone, without the colon.
    const std::string tag = HTMLImage(10, 10, HTMLPictureName(c.picture, c.subject), "");
    EXPECT_NE(tag.find(std::string("Title=\"") + c.title + "\""), std::string::npos) << tag;
  }
}

TEST(HTMLImageFileName, DistinctAndWithoutDots) {
  std::set<std::string> names;
  // A set keeps one copy of equal names, so 1000 entries after 1000 calls with the same text mean
  // that no two calls gave the same file name.
  for (int i = 0; i < 1000; ++i) names.insert(HTMLImageFileName("Plan"));
  EXPECT_EQ(names.size(), 1000u);
  for (const std::string& name : {HTMLImageFileName(" Stability curve "), HTMLImageFileName("a.b.c")}) {
    // The pattern allows letters and blanks before the number and a single full stop before jpg,
    // so "a.b.c" has to lose its dots.
    EXPECT_TRUE(std::regex_match(name, std::regex("images/[A-Za-z ]+ [0-9]+\\.jpg"))) << name;
  }
  // A dotted name keeps its unique digits, so two pictures never share one file.
  const std::string first = HTMLImageFileName("Section 1.5");
  const std::string second = HTMLImageFileName("Section 1.5");
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::regex_match(first, std::regex("images/Section 15 [0-9]+\\.jpg"))) << first;
  // An empty name still gives a usable file name made of the blank and the digits.
  EXPECT_TRUE(std::regex_match(HTMLImageFileName(""), std::regex("images/ [0-9]+\\.jpg")));
}

}  // namespace
}  // namespace navo
