// Our parser against Python's html.parser on what the report writer emits: for the
// golden report and for seeded random reports both must see the same known elements in
// the same order and the same words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "report/html_document.h"
#include "report/html_elements.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "report/report_font.h"
#include "support/html_judge.h"

namespace navo {
namespace {

// Seeded random reports from the writer's builders.
class JudgeReportBuilder {
 public:
  // The engine's sequence is fixed by the seed, but the distributions and the order in which call
  // arguments are evaluated are left to the library and compiler. A failing seed is therefore sure
  // to rebuild its report only with the same toolchain.
  explicit JudgeReportBuilder(uint32_t seed) : random_(seed) {}

  THTMLStringArray Report() {
    THTMLStringArray report;
    AddHTML("<html>", report);
    AddHTML("<body>", report);
    AddHTML(HTMLFontFace(ReportFontName()), report);
    const std::string level = std::to_string(Int(1, 6));
    AddHTML("<H" + level + ">" + UserText() + "</H" + level + ">", report);
    for (int32_t part = Int(1, 5); part > 0; --part) {
      // Draws 3 and 4 both fall to the default, so a table comes up twice as often as an image, a
      // page break or a line break.
      switch (Int(0, 4)) {
        case 0: AddHTML(HTMLImage(Int(10, 2000), Int(10, 2000), UserText(), Pick({"", "center", "left"})), report); break;
        case 1: AddHTML(HTMLPageBreak(), report); break;
        case 2: AddHTML("<br>", report); break;
        default: {
          const bool centred = Int(0, 1) == 1;
          if (centred) AddHTML("<center>", report);
          Table(report);
          if (centred) AddHTML("</center>", report);
        }
      }
    }
    AddHTML("</font>", report);
    AddHTML("</body>", report);
    AddHTML("</html>", report);
    return report;
  }

 private:
  // Both ends are included, so Int(0, 1) is a coin toss and an index needs the size less one as
  // its high end.
  int32_t Int(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
  std::string Pick(std::initializer_list<const char*> options) {
    // The list must not be empty: the high end would be -1, below the low end, which the
    // distribution does not allow.
    return *(options.begin() + Int(0, static_cast<int32_t>(options.size()) - 1));
  }

  // Text a user typed, escaped as every writer escapes it.
  std::string UserText() {
    // UserText draws an index from 0 to 12 for these 13 words, so a change in their number must
    // change that range too.
    static const char* const kWords[] = {"Tank", "Draft", "GZ", "5.0", "a<b", "x>y", "R&D", "\"quoted\"",
                                         "1,234", "\u00E9tat", "12\u00B0", "-0.25", "KG'"};
    std::string text;
    for (int32_t n = Int(1, 4); n > 0; --n) text += std::string(text.empty() ? "" : " ") + kWords[Int(0, 12)];
    return EscapeHTML(text);
  }

  std::string CellText() {
    // The two entity literals skip EscapeHTML, which would escape their ampersands again. Draws 6
    // and 7 both give plain user text.
    switch (Int(0, 7)) {
      case 0: return "";
      case 1: return "&lt;tank&gt;";
      case 2: return "5.0 &deg;";
      case 3: return HTMLBold(UserText());
      case 4: return HTMLItalic(UserText());
      case 5: return HTMLFont(Pick({"", "2", "+1"}), Int(0, 1) ? Int(0, 0xFFFFFF) : -1, UserText());
      default: return UserText();
    }
  }

  THTMLStringArray Rows(int32_t count) {
    THTMLStringArray rows;
    for (int32_t r = 0; r < count; ++r) {
      std::vector<std::string> texts, aligns;
      std::vector<int32_t> colSpans, rowSpans;
      // The number of cells is drawn anew for each row, so rows of one table may differ in width.
      // The four lists grow together and stay equally long.
      for (int32_t i = Int(1, 6); i > 0; --i) {
        texts.push_back(CellText());
        colSpans.push_back(Int(1, 3));
        // Drawn for plain rows as well, though only the styled row takes row spans.
        rowSpans.push_back(Int(1, 2));
        aligns.push_back(Pick({"", "left", "center", "right"}));
      }
      const TColor background = Int(0, 2) == 0 ? Int(0, 0xFFFFFF) : -1;
      if (Int(0, 1) == 0)
        AddHTML(HTMLTableRow(background, texts, colSpans, aligns), rows);
      else
        AddHTML(HTMLTableRowStyled(background, texts, colSpans, rowSpans, aligns, Pick({"", "border-top: 1px solid"})),
                rows);
    }
    return rows;
  }

  void Table(THTMLStringArray& report) {
    const std::string width = Pick({"", "100%", "50%", "300px"});
    const auto frame = static_cast<TNavoHTMLFrameType>(Int(0, 8));
    const std::string rules = Pick({"", "all", "rows", "groups"});
    const int32_t fontSize = Int(0, 1) == 0 ? 0 : Int(6, 14);
    if (Int(0, 3) == 0) {
      std::vector<THTMLStringArray> bodies;
      // There may be no bodies at all, and a body may have no rows.
      for (int32_t b = Int(0, 3); b > 0; --b) bodies.push_back(Rows(Int(0, 4)));
      HTMLTableMultiBody(report, width, Int(0, 2), frame, rules, fontSize, Rows(Int(0, 2)), bodies, Rows(Int(0, 1)));
    } else {
      HTMLTable(report, width, Int(0, 2), frame, rules, fontSize, Rows(Int(0, 2)), Rows(Int(0, 8)), Rows(Int(0, 1)),
                UserText());
    }
  }

  // All draws share this engine, so adding or removing one shifts those after it and changes what
  // the seeds produce.
  std::mt19937 random_;
};

TEST(HTMLParserJudge, GoldenReportAsPythonReadsIt) {
  std::ifstream in(std::string(NAVO_TEST_DATA_DIR) + "/report/golden_report.html", std::ios::binary);
  THTMLStringArray lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // A file that did not open yields no lines, and the test stops here before Python is asked.
  ASSERT_GT(lines.size(), 10u);
  test::ExpectSameAsPython(lines, "golden");
  // The golden report's own shape, so that an empty parse could not agree.
  const test::TParseEvents ours = test::OurEvents(lines);
  EXPECT_GE(std::count(ours.Tags.begin(), ours.Tags.end(), "td"), 15);
  EXPECT_NE(ours.Words.find("Displacement 1234.56 t"), std::string::npos);
}

TEST(HTMLParserJudge, RandomReportsAsPythonReadsThem) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    JudgeReportBuilder builder(seed);
    test::ExpectSameAsPython(builder.Report(), "random" + std::to_string(seed));
    // HasFailure also sees failures recorded inside the helper, so the loop ends at the first bad
    // seed and names it.
    if (HasFailure()) {
      ADD_FAILURE() << "first differing seed " << seed;
      return;
    }
  }
}

}  // namespace
}  // namespace navo
