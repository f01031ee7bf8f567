// The input report of a tank as Python's HTML parser reads it: the tank's rows, then each
// compartment's description, side and sign (and why it is in error), and a box's geometry
// and bound texts.
#include <gtest/gtest.h>

#include <sstream>

#include "report/html_writer.h"
#include "support/python_judge.h"
#include "tanks/compartment_errors.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// Judges a tank's input report by the cells an HTML parser finds in it, not by its markup. Each
// test sets up a tank and passes it to ParsedRows, which wraps the report in a table and runs this
// script on the page. The script prints one line per table row: the cell texts joined by bars and,
// after the slash, the sum of the cells' colspans, so five single cells end in /5.
constexpr const char* kInputRowsScript = R"(
import sys
from html.parser import HTMLParser
class Rows(HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cells, self.text, self.spans = [], None, None, 0
    def handle_starttag(self, tag, attrs):
        if tag == 'tr': self.cells, self.spans = [], 0
        if tag == 'td':
            self.text = ''
            self.spans += int(dict(attrs).get('colspan', '1'))
    def handle_endtag(self, tag):
        if tag == 'td': self.cells.append(self.text.strip()); self.text = None
        if tag == 'tr': self.rows.append('|'.join(self.cells) + ' /' + str(self.spans))
    def handle_data(self, data):
        if self.text is not None: self.text += data
p = Rows()
p.feed(open(sys.argv[1]).read())
for row in p.rows: print(row)
)";

// Joins the HTML lines into one page for Python and splits the output back into rows at line ends,
// so a line break inside a cell would split its row.
std::vector<std::string> ParsedRows(TNavoTank& Tank) {
  std::vector<std::string> body = {"stale"};
  Tank.Report_InputValues(body);
  THTMLStringArray html;
  HTMLTable(html, "100%", 1, ftBox, "groups", 8, {}, body, {}, "input");
  std::string text, output;
  for (const std::string& line : html) text += line + "\n";
  EXPECT_TRUE(test::RunPython(kInputRowsScript, text, output));
  std::vector<std::string> rows;
  std::istringstream stream(output);
  for (std::string row; std::getline(stream, row);) rows.push_back(row);
  return rows;
}

TEST(TankInputReport, RowsOfATankWithABoxAndANegativeBox) {
  TNavoTank tank(nullptr, nullptr);
  tank.SetDescription("Fuel <1>");
  tank.SetAbbreviation("FO1");
  tank.SetRelativeDensity(0.85f);
  AddPlainBox(tank, "2", "8", "0", "3", "0", "2.5", csPort, 0.95f)->SetDescription("Main & wing");
  AddPlainBox(tank, "4", "5", "1", "2", "0", "1", csPort, 0.95f)->SetSign(csNegative);
  const std::vector<std::string> rows = ParsedRows(tank);
  // Three rows for the tank, then eleven for each box: the first box takes rows 3 to 13, the
  // second 14 to 24, which puts its sign at 16.
  ASSERT_EQ(rows.size(), 3u + 2 * 11u);
  EXPECT_EQ(rows[0], "Fuel <1> /5");
  // The test sets no permeability on the tank itself; 0.95 is the value of both boxes.
  EXPECT_EQ(rows[1], "Abbreviation|FO1||Permeability|0.9500 /5");
  EXPECT_EQ(rows[2], "Position|Port side||Relative density|0.8500 /5");
  EXPECT_EQ(rows[3], "Compartment|Main & wing| /5");
  EXPECT_EQ(rows[4], "Position|Port side| /5");
  EXPECT_EQ(rows[5], "Sign|Positive| /5");
  // Without an external tank the geometry reads Hull, even though AddPlainBox turns hull clipping
  // off.
  EXPECT_EQ(rows[6], "Geometry|Hull /2");
  EXPECT_EQ(rows[8], "2.000|8.000 /2");
  EXPECT_EQ(rows[12], "Top inside|0.000|2.500|0.000|2.500 /5");
  EXPECT_EQ(rows[14], "Compartment|Simple compartment| /5") << "an undescribed box names its kind";
  EXPECT_EQ(rows[16], "Sign|Negative| /5");
}

TEST(TankInputReport, ACompartmentInErrorSaysWhyUnderItsSign) {
  TNavoTank tank(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank.AddNewCompartment(ctBoxAdvanced));
  // Left unescaped, the bracketed b would be parsed as a tag and drop out of the cell's text.
  box->SetDescription("Wing <b>");
  box->SetClipShell(false);
  tanktest::SetBox(*box, "3", "5", "0", "1", "0", "1");
  box->SetBound(bbHeightTopForwOutside, "1.5");  // one corner raised warps the top
  ASSERT_TRUE(tank.GetError());
  const std::vector<std::string> rows = ParsedRows(tank);
  ASSERT_GE(rows.size(), 7u);
  EXPECT_EQ(rows[3], "Compartment|Wing <b>| /5");
  // The reason takes the row after the sign, which moves the geometry from row 6 to row 7.
  EXPECT_EQ(rows[6], std::string("In error|") + WarpedReason() + " /5");
  EXPECT_EQ(rows[7], "Geometry|Hull /2");
}

TEST(TankInputReport, ANonBuoyantTankAndAnExternalGeometry) {
  TNavoTank tank(nullptr, nullptr);
  tank.SetNonBuoyant(true);
  TNavoTankExternal external;
  external.SetDescription("Sump <a>");
  AddPlainBox(tank, "0", "1", "0", "1", "0", "1", csCenter, 1.0f)->SetExternalTank(&external);
  const std::vector<std::string> rows = ParsedRows(tank);
  ASSERT_GE(rows.size(), 8u);
  // Non-buoyant stands in the cells where the first test finds the relative density.
  EXPECT_EQ(rows[2], "Position|CL||Non-buoyant|Yes /5");
  // The external geometry holds no mesh: the box cut from it holds nothing and says so.
  EXPECT_EQ(rows[6].rfind("In error|", 0), 0u) << rows[6];
  EXPECT_EQ(rows[7], "Geometry|Sump <a> /2");
}

}  // namespace
}  // namespace navo
