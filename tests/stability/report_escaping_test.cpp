// Texts a user typed or a criteria file brought reach every report as text: Python's
// html.parser must find in each report exactly the elements and attributes it finds
// when the same report is written with plain texts, and the hostile texts come back
// as they were typed.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "stability_fixture.h"
#include "support/command_output.h"
#include "support/hostile_translation.h"

namespace navo::test {
namespace {

const std::string kScript = std::string(NAVO_SOURCE_DIR) + "/tests/report/html_events.py";

struct Texts {
  std::string Description, ValidFor, Criterion;
};

const Texts kPlain{"Set", "Ships", "Area"};
const Texts kHostile{"<script>alert(1)</script>", "<img src=x onerror=alert(2)>",
                     "A & B \"q\" <b onclick=x>&amp;"};

// A section with one criterion, named by the texts.
std::unique_ptr<TNavoCriterionSection> Section(const Texts& T) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription(T.Description);
  section->SetValidFor(T.ValidFor);
  section->Add(GMCriterion(0.15f))->SetDescription(T.Criterion);
  return section;
}

// Every report the criteria write, one after the other in one document.
std::string Reports(const Texts& T) {
  THTMLStringArray lines = {"<html>", "<body>"};
  for (bool summary : {false, true}) {
    auto section = Section(T);
    TNavoCriteriaInput in = BoxInput(1.0, 4.0, 3.0, 2.0);
    section->EvaluateStability(in, summary, nullptr, &lines);
    auto second = Section(T);
    TNavoCriteriaInput combined = BoxInput(1.0, 4.0, 3.0, 2.0);
    EvaluateCriteriaSections({section.get(), second.get()}, combined, summary, &lines, nullptr);
  }
  auto section = Section(T);
  std::vector<TBitmap> images;
  section->CalculateMaxVCG(BoxInput(1.0, 4.0, 3.0, 2.0), &lines, &images);
  lines.push_back("</body>");
  lines.push_back("</html>");
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The parser's events: the start tags with their attribute names and the end tags in
// Shape, the texts in Data.
void Parse(const std::string& Html, const std::string& Name, std::vector<std::string>& Shape,
           std::string& Data) {
  const std::string path = (std::filesystem::path(NAVO_BINARY_DIR) / ("escaping_" + Name + ".html")).string();
  std::ofstream(path, std::ios::binary) << Html;
  std::string output;
  const std::optional<int> status =
      test::CommandOutput("/usr/bin/python3 '" + kScript + "' --names '" + path + "'", output);
  ASSERT_TRUE(status.has_value() && *status == 0) << output;
  std::istringstream events(output);
  for (std::string line; std::getline(events, line);) {
    if (line.rfind("D ", 0) == 0) Data += line.substr(2) + "\n";
    else Shape.push_back(line);
  }
}

TEST(ReportEscaping, UserTextsNeverBecomeMarkup) {
  std::vector<std::string> plainShape, hostileShape;
  std::string plainData, hostileData;
  Parse(Reports(kPlain), "plain", plainShape, plainData);
  Parse(Reports(kHostile), "hostile", hostileShape, hostileData);
  ASSERT_FALSE(plainShape.empty());
  EXPECT_EQ(hostileShape, plainShape);
  for (const std::string& text : {kHostile.Description, kHostile.ValidFor})
    EXPECT_NE(hostileData.find(text), std::string::npos) << text;
}

// A translation is text as well: the same reports written in a language whose every text
// is markup have the elements and attributes of their English versions.
TEST(ReportEscaping, TranslatedTextsNeverBecomeMarkup) {
  test::ExpectTranslationsStayText([] {
    std::vector<std::string> lines;
    std::istringstream report(Reports(kPlain));
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    return lines;
  });
}

}  // namespace
}  // namespace navo::test
