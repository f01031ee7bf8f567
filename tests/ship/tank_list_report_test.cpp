// The tank list's part of reports (the non-buoyant tanks, read back by Python's
// html.parser) and how its compartments let go of a hull layer that is deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "support/python_judge.h"
#include "support/test_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

TNavoTank* AddReportTank(TNavoShip& Ship, const char* Name, const char* Abbreviation, bool NonBuoyant, bool Active) {
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tank->SetDescription(Name);
  tank->SetAbbreviation(Abbreviation);
  tank->SetNonBuoyant(NonBuoyant);
  tank->SetActive(Active);
  return tank;
}

std::string JoinedReport(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\n";
  return text;
}

TEST(TankListReport, NonBuoyantTanksAreListedInATableHalfThePageWide) {
  TNavoShip ship;
  ship.ProjectSettings().FPreferredTankDescription = tdBoth;
  AddReportTank(ship, "Sludge", "", true, true);
  AddReportTank(ship, "Water <fresh>", "FW1", true, true);
  AddReportTank(ship, "Fuel", "FO", false, true);
  AddReportTank(ship, "Spare", "", true, false);
  std::vector<std::string> lines{"<p>before</p>"};
  ship.TankList().Report_NonBuoyantTanks(lines);
  ASSERT_GT(lines.size(), 1u);
  EXPECT_EQ(lines.front(), "<p>before</p>");
  EXPECT_EQ(lines.back(), "<br>");
  // One line per table: its width, then each row's cell texts joined by "|", with
  // whether the row is bold.
  const std::string script = R"(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.out = []; self.cells = None; self.bold = False; self.text = ''
    def handle_starttag(self, tag, attrs):
        if tag == 'table': self.out.append('table ' + dict(attrs).get('width', ''))
        if tag == 'tr': self.cells = []; self.bold = False
        if tag in ('td', 'th'): self.text = ''
        if tag == 'b': self.bold = True
    def handle_endtag(self, tag):
        if tag in ('td', 'th') and self.cells is not None: self.cells.append(self.text.strip())
        if tag == 'tr': self.out.append(('bold ' if self.bold else 'row ') + '|'.join(self.cells)); self.cells = None
    def handle_data(self, data): self.text += data
p = P(); p.feed(open(sys.argv[1], encoding='latin-1').read()); p.close()
print('\n'.join(p.out))
)";
  std::string output;
  ASSERT_TRUE(test::RunPython(script, JoinedReport(lines), output));
  EXPECT_EQ(output, "table 50%\nbold Non-buoyant tanks\nrow Sludge\nrow Water <fresh> - FW1\n");
}

TEST(TankListReport, NothingIsWrittenWithoutActiveNonBuoyantTanks) {
  TNavoShip ship;
  AddReportTank(ship, "Fuel", "", false, true);
  AddReportTank(ship, "Spare", "", true, false);
  std::vector<std::string> lines;
  ship.TankList().Report_NonBuoyantTanks(lines);
  EXPECT_TRUE(lines.empty());
}

TEST(TankListLayers, DeletingAHullLayerClearsTheCompartmentsReferencesToIt) {
  TNavoShip ship;
  test::BuildTestHull(ship);
  TNavoSubdivisionSurface& surface = ship.Surface();
  surface.AddNewLayer();
  surface.AddNewLayer();
  ASSERT_EQ(surface.NumberOfLayers(), 3);
  TNavoTank* tank = ship.TankList().AddNewTank();
  // Layers 0 and 2; layer 1 alone; all layers.
  TNavoTankCompartment* both = tanktest::AddPlainBox(*tank, "10", "12", "0", "2", "0.5", "2", csCenter, 1.0f);
  TNavoTankCompartment* single = tanktest::AddPlainBox(*tank, "14", "16", "0", "2", "0.5", "2", csCenter, 1.0f);
  TNavoTankCompartment* all = tanktest::AddPlainBox(*tank, "18", "20", "0", "2", "0.5", "2", csCenter, 1.0f);
  both->AddLayer(0);
  both->AddLayer(2);
  both->SetUseAllLayers(false);
  single->AddLayer(1);
  single->SetUseAllLayers(false);
  ASSERT_EQ(both->NumberOfLayers(), 2);
  EXPECT_FALSE(both->RemoveLayerReference(-1));  // no layer there: nothing moves
  ASSERT_EQ(both->GetLayer(1), 2);
  ship.SetFileChanged(false);

  ASSERT_TRUE(ship.DeleteLayer(*surface.GetLayer(1)));
  EXPECT_EQ(surface.NumberOfLayers(), 2);
  // "both" keeps its layers, the third now in second place; "single" lost its only
  // layer and uses all of them.
  ASSERT_EQ(both->NumberOfLayers(), 2);
  EXPECT_EQ(both->GetLayer(0), 0);
  EXPECT_EQ(both->GetLayer(1), 1);
  EXPECT_FALSE(both->UseAllLayers());
  EXPECT_EQ(single->NumberOfLayers(), 0);
  EXPECT_TRUE(single->UseAllLayers());
  EXPECT_TRUE(all->UseAllLayers());
  EXPECT_TRUE(ship.FileChanged());

  // A layer that is not the hull's is refused.
  TNavoSubdivisionSurface other;
  TNavoSubdivisionLayer* stranger = other.AddNewLayer();
  EXPECT_FALSE(ship.DeleteLayer(*stranger));
  EXPECT_EQ(surface.NumberOfLayers(), 2);
}

}  // namespace
}  // namespace navo
