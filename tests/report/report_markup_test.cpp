// The report markup read back by an independent parser: Python's html.parser must see
// every element closed in order, the attributes as written and the rows with their
// cells, both in a golden report and in seeded random tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "report/html_writer.h"
#include "report/report_font.h"
#include "support/command_output.h"

namespace navo {
namespace {

// Both folder macros have to be defined by the build as string literals, as the paths are put
// together from them.
const std::string kDataDir = std::string(NAVO_TEST_DATA_DIR) + "/report/";
const std::string kScript = std::string(NAVO_SOURCE_DIR) + "/tests/report/html_events.py";

// Read in binary so that the golden comparison covers each byte. A file that cannot be opened
// reads as empty and so fails the comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts a line feed after each line, the last included, so the golden file has to end in one too.
std::string Joined(const THTMLStringArray& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What the independent parser saw in the file, or its complaints.
std::string ParserEvents(const std::string& path, int& status) {
  // The single quotes keep a path with blanks together as one argument of the command.
  const std::string command = "/usr/bin/python3 '" + kScript + "' '" + path + "'";
  std::string output;
  // When the command yields no status the result is -1, so a test that expects 0 fails here and
  // does not go on to compare empty output.
  status = test::CommandOutput(command, output).value_or(-1);
  return output;
}

// The file goes to the build folder under a fixed name: a new run overwrites it, and after a
// failure it can still be opened.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(NAVO_BINARY_DIR) / ("report_" + name)).string();
}

// A report in the frame every writer of the suite follows.
THTMLStringArray GoldenReport() {
  THTMLStringArray report;
  AddHTML("<html>", report);
  AddHTML("<body>", report);
  // This font tag stays open until the closing tag near the end of the report, so the tables and
  // the picture are nested inside it.
  AddHTML(HTMLFontFace(ReportFontName()), report);
  AddHTML("<H2>Hydrostatics at 2.500 m draft.</H2>", report);

  const TColor grey = 14540253;
  THTMLStringArray header, body, footer;
  AddHTML(HTMLTableRow(grey, {"Quantity", "Value", "Unit"}, {}, {"left", "center", "center"}), header);
  AddHTML(HTMLTableRow(-1, {"Displacement", "1234.56", "t"}, {}, {"left", "right", "center"}), body);
  AddHTML(HTMLTableRow(-1, {"Heel", "5.0", "&deg;"}, {}, {"left", "right", "center"}), body);
  // The single alignment serves all three cells, and the two empty texts are written as &nbsp.
  AddHTML(HTMLTableRow(-1, {"Remark", "", ""}, {}, {"left"}), body);
  // The first cell spans two columns, so two cells fill the three columns of this table.
  AddHTML(HTMLTableRowStyled(-1, {HTMLBold("Total"), HTMLItalic("A &amp; B")}, {2, 1}, {1, 1}, {"left"},
                             "border-top: 1px solid"),
          footer);
  AddHTML("<center>", report);
  HTMLTable(report, "90%", 1, ftBox, "all", 8, header, body, footer, "Hydrostatic Particulars");
  AddHTML("</center>", report);
  AddHTML("<br>", report);

  AddHTML("<center>", report);
  AddHTML(HTMLImage(1300, 950, "Stability: GZ curve.", "center"), report);
  AddHTML("</center>", report);
  AddHTML("<br>", report);

  THTMLStringArray first, second;
  AddHTML(HTMLTableRow(-1, {"Tank 1", HTMLFont("", 255, "98.0 %")}, {}, {"left", "right"}), first);
  AddHTML(HTMLTableRow(-1, {"Tank 2", HTMLFont("2", -1, "12.5 %")}, {}, {"left", "right"}), second);
  AddHTML("<center>", report);
  // The empty body in the middle must leave no trace, so the golden file holds two bodies for the
  // three given here.
  HTMLTableMultiBody(report, "", 0, ftHsides, "groups", 0, {HTMLTableRow(grey, {"Tank", "Filling"}, {}, {})},
                     {first, {}, second}, {});
  AddHTML("</center>", report);
  AddHTML(HTMLPageBreak(), report);
  AddHTML("</font>", report);
  AddHTML("</body>", report);
  AddHTML("</html>", report);
  return report;
}

// The picture file names carry the moment they were made: the golden file has zeros.
std::string WithFixedImageNumbers(const std::string& text) {
  // Only the digits are replaced; the name before them is captured and still compared.
  // "images/Stability GZ curve 123.jpg" keeps everything up to "curve". The blank after $1 also
  // keeps the zeros from being read as part of the group number.
  return std::regex_replace(text, std::regex("(src=\"images/[^\"]*) [0-9]+\\.jpg\""), "$1 00000000000000.jpg\"");
}

// After an intended change in the markup, both the golden report and its events need renewing,
// because the next test parses the stored file and not fresh output.
TEST(ReportMarkup, GoldenReportByteExact) {
  const std::string written = WithFixedImageNumbers(Joined(GoldenReport()));
  EXPECT_EQ(written, ReadFile(kDataDir + "golden_report.html"));
}

TEST(ReportMarkup, GoldenReportReadByPython) {
  int status = 0;
  const std::string events = ParserEvents(kDataDir + "golden_report.html", status);
  // On failure the output is shown, as it holds the parser's complaints.
  ASSERT_EQ(status, 0) << events;
  EXPECT_EQ(events, ReadFile(kDataDir + "golden_report.events"));
}

// Random tables with the events the parser must see, built from the same choices.
class RandomTables {
 public:
  // The same seed repeats the same tables with one standard library. The generator itself is fixed
  // by the C++ standard, but how a distribution maps its numbers to a range is left to the
  // library.
  explicit RandomTables(uint32_t seed) : random_(seed) {}

  // Makes the random choices first, then builds the expected events from them by its own rules,
  // and only then calls the writer. Reading an expectation out of the written markup would make
  // the test agree with any mistake. Each draw moves the generator on, so adding or reordering one
  // changes the tables after it.
  void AddTable(THTMLStringArray& report, std::string& events) {
    const std::string width = Pick({"", "100%", "50%"});
    const int32_t border = Int(0, 3);
    const auto frame = static_cast<TNavoHTMLFrameType>(Int(0, 8));
    const std::string rules = Pick({"", "all", "rows", "cols", "groups"});
    const int32_t fontSize = Int(0, 1) == 0 ? 0 : Int(6, 14);
    const bool multi = Int(0, 3) == 0;
    // The call for several bodies below passes no title, so none may be expected there.
    std::string title = multi ? "" : Pick({"", "Results", "GZ \"values\"", "\u00C9tat final", "x y z"});

    // An S line is a start tag with its attributes in written order, names in small letters and
    // values without quotes; D is text and E an end tag.
    std::string open = "S table";
    if (!width.empty()) open += " width=" + width;
    open += " border=" + std::to_string(border) + " cellspacing=0 frame=" + HTMLFrameName(frame);
    if (!rules.empty()) open += " rules=" + rules;
    if (fontSize != 0) open += " style=font-size: " + std::to_string(fontSize) + "pt;";
    std::string shownTitle;
    // Mirrors the title rule of the writer: double quotes are dropped, then a small first letter
    // is raised, so "x y z" is expected as "X y z". A title that starts with an accented letter
    // stays as it is.
    for (char c : title)
      if (c != '"') shownTitle += c;
    // As typed, with a first a-z raised.
    if (!shownTitle.empty() && shownTitle[0] >= 'a' && shownTitle[0] <= 'z') shownTitle[0] -= 'a' - 'A';
    if (!shownTitle.empty()) open += " title=" + shownTitle;
    events += open + "\n";

    THTMLStringArray header, footer;
    // From none to three bodies for the multi-body call, but exactly one otherwise, because
    // HTMLTable is given bodies[0].
    std::vector<THTMLStringArray> bodies(multi ? Int(0, 3) : 1);
    std::string headerEvents, footerEvents;
    std::vector<std::string> bodyEvents(bodies.size());
    Section(header, headerEvents, Int(0, 2));
    for (size_t b = 0; b < bodies.size(); ++b) Section(bodies[b], bodyEvents[b], Int(0, 5));
    Section(footer, footerEvents, Int(0, 1));

    // A section without rows must produce no events, and a header is one point larger than the
    // table: size 8 is expected as 9pt.
    if (!header.empty()) {
      events += fontSize != 0 ? "S thead style=font-size: " + std::to_string(fontSize + 1) + "pt;\n" : "S thead\n";
      events += headerEvents + "E thead\n";
    }
    for (size_t b = 0; b < bodies.size(); ++b)
      if (!bodies[b].empty()) events += "S tbody\n" + bodyEvents[b] + "E tbody\n";
    if (!footer.empty()) events += "S tfoot\n" + footerEvents + "E tfoot\n";
    events += "E table\n";

    if (multi)
      HTMLTableMultiBody(report, width, border, frame, rules, fontSize, header, bodies, footer);
    else
      HTMLTable(report, width, border, frame, rules, fontSize, header, bodies[0], footer, title);
  }

 private:
  int32_t Int(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
  std::string Pick(std::initializer_list<const char*> options) {
    // The list must not be empty, or the range of the draw would run from 0 to -1.
    return *(options.begin() + Int(0, static_cast<int32_t>(options.size()) - 1));
  }

  // A cell text as written and as the parser must give it back.
  std::pair<std::string, std::string> Text() {
    switch (Int(0, 6)) {
      // An empty text is written as &nbsp without a semicolon; the parser still decodes it to a
      // no-break space.
      case 0: return {"", "\u00A0"};
      case 1: return {"&lt;tank&gt;", "<tank>"};
      case 2: return {"A &amp; B", "A & B"};
      case 3: return {"5.0 &deg;", "5.0 \u00B0"};
      default: {
        std::string word;
        const int32_t n = Int(1, 12);
        // The literal has 17 characters, hence indexes 0 to 16. None of them is special in HTML,
        // so the text comes back as it was written.
        for (int32_t i = 0; i < n; ++i) word += "abcdefXYZ0123 .,-"[Int(0, 16)];
        // A word of blanks alone gets a letter in front, so two blanks become "w" and two blanks.
        if (word.find_first_not_of(' ') == std::string::npos) word = "w" + word;
        return {word, word};
      }
    }
  }

  // A count of 0 leaves rows and events empty, which is what makes AddTable expect no section.
  void Section(THTMLStringArray& rows, std::string& events, int32_t count) {
    for (int32_t r = 0; r < count; ++r) {
      const TColor background = Int(0, 2) == 0 ? Int(0, 0xFFFFFF) : -1;
      const int32_t n = Int(1, 6);
      std::vector<std::string> texts, aligns;
      std::vector<int32_t> colSpans, rowSpans;
      const std::string style = Int(0, 4) == 0 ? "color: blue" : "";
      // Anything from no alignment to one per cell, so the lists are often shorter than the row.
      // Exactly one entry also tests the rule that it serves the whole row.
      const int32_t alignCount = Int(0, n);
      for (int32_t a = 0; a < alignCount; ++a) aligns.push_back(Pick({"", "left", "center", "right"}));
      for (int32_t s = Int(0, n); s > 0; --s) colSpans.push_back(Int(1, 3));
      for (int32_t s = Int(0, n); s > 0; --s) rowSpans.push_back(Int(1, 2));
      events += "S tr\n";
      for (int32_t i = 0; i < n; ++i) {
        auto [text, shown] = Text();
        texts.push_back(text);
        std::string cell = "S td";
        // The parts are added in the order in which the writer puts them. A row with both a style
        // and a background is expected to show two style attributes in a cell, one on each side of
        // the alignment.
        if (!style.empty()) cell += " style=" + style;
        // With three cells, {"left"} aligns all of them, while {"left", "right"} leaves the third
        // without an alignment.
        const std::string align =
            aligns.size() == 1 ? aligns[0] : (i < static_cast<int32_t>(aligns.size()) ? aligns[i] : "");
        if (!align.empty()) cell += " align=" + align;
        if (background >= 0) cell += " style=background: " + ColorToHTML(background) + ";";
        if (i < static_cast<int32_t>(colSpans.size()) && colSpans[i] != 1)
          cell += " colspan=" + std::to_string(colSpans[i]);
        if (i < static_cast<int32_t>(rowSpans.size()) && rowSpans[i] != 1)
          cell += " rowspan=" + std::to_string(rowSpans[i]);
        events += cell + "\nD " + shown + "\nE td\n";
      }
      events += "E tr\n";
      rows.push_back(HTMLTableRowStyled(background, texts, colSpans, rowSpans, aligns, style));
    }
  }

  std::mt19937 random_;
};

TEST(ReportMarkup, RandomTablesReadByPython) {
  THTMLStringArray report = {"<html>", "<body>", HTMLFontFace(ReportFontName())};
  std::string expected = "S html\nS body\nS font face=" + ReportFontName() + " size=1\n";
  RandomTables tables(20);
  for (int t = 0; t < 200; ++t) {
    report.push_back("<center>");
    expected += "S center\n";
    tables.AddTable(report, expected);
    report.push_back("</center>");
    report.push_back("<br>");
    // A br has no end tag, so only its start event is expected.
    expected += "E center\nS br\n";
  }
  // The report font closes only at the end of the report.
  report.insert(report.end(), {"</font>", "</body>", "</html>"});
  expected += "E font\nE body\nE html\n";

  const std::string path = TempPath("random_tables.html");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Python opens it.
  std::ofstream(path, std::ios::binary) << Joined(report);
  int status = 0;
  const std::string events = ParserEvents(path, status);
  ASSERT_EQ(status, 0) << events.substr(0, 2000);
  // The first differing line says more than the whole dump.
  std::istringstream seen(events), wanted(expected);
  std::string seenLine, wantedLine;
  // Goes through the expected lines and stops at the first one that is absent or different; what
  // the parser reports beyond them is caught after the loop.
  for (int line = 1; std::getline(wanted, wantedLine); ++line) {
    ASSERT_TRUE(std::getline(seen, seenLine)) << "parser output ends before line " << line;
    ASSERT_EQ(seenLine, wantedLine) << "line " << line;
  }
  EXPECT_FALSE(std::getline(seen, seenLine)) << "parser output goes on: " << seenLine;
}

}  // namespace
}  // namespace navo
