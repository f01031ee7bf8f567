/*
 * Sets up a solvable load case on a box barge and reads its stability report back as table rows.
 * The constructor builds the hull, hooks the solve event and then creates the one case. The Add
 * functions put tanks in the ship's list and items in that case, before the solve that is to count
 * them. StabilityReportHtml joins the report's lines into one text, and ReportRowsOf has a Python
 * script turn it into tab-separated rows.
 */
#include "loading_solver/real_case.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "loading/load_case_solving.h"
#include "support/box_hull.h"
#include "support/python_judge.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

TRealBarge::TRealBarge(bool Deck) {
  test::BuildCreasedBoxBarge(Ship, kL, kB, kD, Deck);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(kRho);
  Ship.Loading().HydrostaticsChanged();
  // The lambda holds this, so the barge must stay where it was built while its list can raise the
  // event.
  List().OnSolveLoadcase = [this](TNavoLoadCase*, bool Done) { (Done ? DoneEvents : AngleEvents)++; };
  Case = List().NewLoadCase();
}

TNavoTank& TRealBarge::AddTank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Mu, float Rho) {
  TNavoTank& tank = *Ship.TankList().AddNewTank();
  const auto text = [](float V) { return std::to_string(V); };
  // A centre-line box is given by its port half and mirrored, a starboard box by its
  // distances from the centre line.
  const bool centre = Y0 < 0.0f && Y1 > 0.0f;
  const bool starboard = Y1 <= 0.0f;
  // Distances from the centre line: -9..-2 becomes 2..9 to starboard, -5..5 becomes 0..5 mirrored.
  // A centre box takes its half breadth from Y1 alone, so Y0 must be -Y1.
  const float inside = centre ? 0.0f : starboard ? -Y1 : Y0, outside = starboard ? -Y0 : Y1;
  tanktest::AddPlainBox(tank, text(X0).c_str(), text(X1).c_str(), text(inside).c_str(), text(outside).c_str(),
                        text(Z0).c_str(), text(Z1).c_str(), centre ? csCenter : starboard ? csStarboard : csPort, Mu);
  tank.SetRelativeDensity(Rho);
  tank.SetDamagePermeability(Mu);
  // Counted after the tank has joined the list, so the first one is "Tank 1", the name the tests
  // look up.
  tank.SetDescription("Tank " + std::to_string(Ship.TankList().NumberOfTanks()));
  Ship.Loading().HydrostaticsChanged();
  return tank;
}

TNavoLoadCaseItem& TRealBarge::AddWeight(float Weight, float KG, float LCG, float TCG) {
  TNavoLoadCaseItem& item = *Case->NewItem(ltFixed);
  item.SetWeight(Weight);
  // LCG counts from midships: 3 gives X = 53.
  item.SetCentreOfGravity({kL / 2 + LCG, TCG, KG});
  return item;
}

TNavoLoadCaseItem& TRealBarge::AddContent(TNavoTank& Tank, float Weight) {
  TNavoLoadCaseItem& item = *Case->NewItem(ltTank);
  item.AddItem(&Tank);
  item.SetWeight(Weight);
  return item;
}

std::string StabilityReportHtml(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings, bool Summary,
                                THTMLStringArray* Lines) {
  TNavoLoadCaseSolverView view(Case);
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  CreateReport_Stability(view, Settings, lines, images, Summary);
  std::string html = ReportLinesText(lines);
  if (Lines != nullptr) *Lines = std::move(lines);
  return html;
}

std::map<std::string, std::vector<std::string>> ReportRowsOf(const std::string& Html) {
  // Only text inside td cells is kept, so a row of th cells alone prints nothing. The closing
  // "open tables" line holds no tab and becomes a row of one cell.
  const std::string script = R"(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.row = None; self.cell = None; self.depth = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.depth += 1
        if tag == 'tr': self.row = []
        if tag == 'td' and self.row is not None: self.cell = ''
    def handle_endtag(self, tag):
        if tag == 'table': self.depth -= 1
        if tag == 'td' and self.cell is not None: self.row.append(self.cell.strip()); self.cell = None
        if tag == 'tr' and self.row: print('\t'.join(self.row)); self.row = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
p = P(); p.feed(open(sys.argv[1], encoding='latin-1').read())
print('open tables', p.depth)
)";
  std::string output;
  EXPECT_TRUE(test::RunPython(script, Html, output));
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    // An empty last cell yields no entry here, so such a row comes back one cell shorter.
    std::istringstream parts(line);
    for (std::string cell; std::getline(parts, cell, '\t');) cells.push_back(cell);
    if (!cells.empty() && rows.count(cells[0]) == 0) rows[cells[0]] = cells;
  }
  return rows;
}

}  // namespace navo::test
