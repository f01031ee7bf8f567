// Critical-point commands: extraction (order, names, limit-surface positions, one undo
// step), the live dialog under one step with Cancel putting everything back, and the
// report as an HTML parser reads it.
#include <sstream>

#include "commands/commands_fixture.h"
#include "commands/loading/loading_commands.h"
#include "support/command_output.h"
#include "model/critical_point.h"

namespace navo::test {
namespace {

class CriticalPointCommandsTest : public CommandsTest {
 protected:
  void SetUp() override { NewDefaultModel(); }
  TNavoSubdivisionSurface& Surface() { return ship.Surface(); }
  TNavoCriticalPoint* Add(const std::string& Description, TNavoCriticalPointType Type) {
    TNavoCriticalPoint* point = edit.Loading().Criticalpoint_New();
    point->SetDescription(Description);
    point->SetPointType(Type);
    return point;
  }
  static TNavoExtractCriticalPointsInput Input(TNavoCriticalPointType Type, T3DCoordinate Offset = {}) {
    TNavoExtractCriticalPointsInput input;
    input.PointType = Type;
    input.Offset = Offset;
    return input;
  }
  std::vector<std::string> Descriptions() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) names.push_back(ship.GetCriticalPoint(i)->Description());
    return names;
  }
};

TEST_F(CriticalPointCommandsTest, TwoEdgesSharingAPointGiveThreePointsByX) {
  // Edges of the top row of the net: columns 2-3 and 1-2 (selected in that order).
  auto at = [&](int32_t Row, int32_t Col) { return Surface().GetControlPoint(Row * 6 + Col); };
  Surface().EdgeExists(at(4, 2), at(4, 3));
  auto* e1 = static_cast<TNavoSubdivisionControlEdge*>(Surface().EdgeExists(at(4, 2), at(4, 3)));
  auto* e2 = static_cast<TNavoSubdivisionControlEdge*>(Surface().EdgeExists(at(4, 1), at(4, 2)));
  ASSERT_NE(e1, nullptr);
  ASSERT_NE(e2, nullptr);
  e1->SetSelected(true);
  e2->SetSelected(true);
  dialogs.ExtractAnswers = {Input(ctDeckLine)};
  const int32_t steps = ship.UndoCount();
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 3);
  ASSERT_EQ(ship.NumberOfCriticalPoints(), 3);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"DL_1", "DL_2", "DL_3"}));
  for (int32_t i = 0; i < 3; ++i) {
    const TNavoCriticalPoint* point = ship.GetCriticalPoint(i);
    EXPECT_EQ(point->PointType(), ctDeckLine);
    EXPECT_TRUE(point->Symmetric());
    EXPECT_EQ(point->Point(), at(4, i + 1)->LimitPoint()) << i;
  }
  // On this curved net the limit surface lies off the control points.
  EXPECT_GT(PointDistance(ship.GetCriticalPoint(1)->Point(), at(4, 2)->Coordinate()), 1e-3f);
  // One undo step, which takes them away again.
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.GetUndoObject(steps)->UndoText(), "edit critical points");
  edit.Undo();
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 0);
}

TEST_F(CriticalPointCommandsTest, NewNamesFillTheGapsAndTheOffsetIsAdded) {
  Add("DL_1", ctDeckLine);
  Add("DL_3", ctDeckLine);
  Surface().GetControlPoint(5)->SetSelected(true);
  Surface().GetControlPoint(0)->SetSelected(true);
  const T3DCoordinate offset{0.5f, 0.0f, -0.25f};
  TNavoExtractCriticalPointsInput input = Input(ctDeckLine, offset);
  input.Symmetric = false;
  dialogs.ExtractAnswers = {input};
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 2);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"DL_1", "DL_3", "DL_2", "DL_4"}));
  // Ordered by x: the transom's point first.
  const T3DCoordinate limit = Surface().GetControlPoint(0)->LimitPoint();
  EXPECT_EQ(ship.GetCriticalPoint(2)->Point(), (T3DCoordinate{limit.X + 0.5f, limit.Y, limit.Z - 0.25f}));
  EXPECT_FALSE(ship.GetCriticalPoint(2)->Symmetric());
}

TEST_F(CriticalPointCommandsTest, NothingSelectedOrCancelChangesNothing) {
  std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  dialogs.ExtractAnswers = {Input(ctMarker)};
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 0);
  EXPECT_EQ(dialogs.ExtractAnswers.size(), 1u);  // the dialog was not shown
  EXPECT_EQ(ModelRecord(), before);
  Surface().GetControlPoint(3)->SetSelected(true);
  before = ModelRecord();
  dialogs.ExtractAnswers = {std::nullopt};
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 0);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(ModelRecord(), before);
}

// An offset that puts one of the points beyond the model space refuses the extraction
// before the first point is added: the refusal names the operation, the point, the
// coordinate and the range, the model saves to the same bytes and no step is left.
TEST_F(CriticalPointCommandsTest, AnOffsetBeyondTheModelSpaceAddsNoPoint) {
  Add("DL_1", ctDeckLine)->SetPoint({1, 2, 3});
  // The transom's point lies aft of the stem's: the second in x order leaves the space.
  Surface().GetControlPoint(5)->SetSelected(true);
  Surface().GetControlPoint(0)->SetSelected(true);
  const float stemX = Surface().GetControlPoint(5)->LimitPoint().X;
  ASSERT_GT(stemX, Surface().GetControlPoint(0)->LimitPoint().X + 1.0f);
  ASSERT_TRUE(edit.File_Save(folder.File("points.nbm")));
  const std::vector<char> saved = FileBytes(folder.File("points.nbm"));
  const int32_t steps = ship.UndoCount();
  const float offset = 1000000.0f - stemX + 0.5f;
  dialogs.ExtractAnswers = {Input(ctDeckLine, {offset, 0, 0})};
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 0);
  const std::vector<std::string> shown = ui->ShownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Extract critical points refused at the critical point \"DL_3\": the x-coordinate ", 0), 0u)
      << shown[0];
  EXPECT_NE(shown[0].find(" lies outside its range, from -1000000 to 1000000."), std::string::npos) << shown[0];
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"DL_1"}));
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_TRUE(edit.File_Save(folder.File("after.nbm")));
  EXPECT_EQ(FileBytes(folder.File("after.nbm")), saved);
}

TEST_F(CriticalPointCommandsTest, TenThousandPointsAreNamedOnce) {
  for (int32_t i = 0; i < 10000; ++i) Surface().AddControlPoint(T3DCoordinate{i * 0.01f, 1.0f, 2.0f})->SetSelected(true);
  dialogs.ExtractAnswers = {Input(ctMarginline)};
  EXPECT_EQ(edit.Loading().Criticalpoint_Extract(), 10000);
  EXPECT_EQ(ship.GetCriticalPoint(0)->Description(), "ML_1");
  EXPECT_EQ(ship.GetCriticalPoint(9999)->Description(), "ML_10000");
  EXPECT_FLOAT_EQ(ship.GetCriticalPoint(9999)->Point().X, 99.99f);
}

TEST_F(CriticalPointCommandsTest, EditIsOneStepAndCancelBringsEveryPointBack) {
  Add("DF_1", ctDownFlooding)->SetPoint({1, 2, 3});
  Add("WT_1", ctWeatherTight)->SetPoint({4, 5, 6});
  ASSERT_TRUE(edit.File_Save(folder.File("points.nbm")));
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  // Delete one, paste a new one, move the other: then Cancel.
  const auto editPoints = [this](TNavoShip& Ship) {
    Ship.GetCriticalPoint(0)->Delete();
    edit.Loading().Criticalpoint_New()->SetDescription("pasted");
    Ship.GetCriticalPoint(0)->SetPoint({7, 8, 9});
    return true;
  };
  dialogs.CriticalPointAnswers.push_back([&](TNavoShip& Ship) { return !editPoints(Ship); });
  EXPECT_FALSE(edit.Loading().Criticalpoint_Edit());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"DF_1", "WT_1"}));

  dialogs.CriticalPointAnswers.push_back(editPoints);
  EXPECT_TRUE(edit.Loading().Criticalpoint_Edit());
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"WT_1", "pasted"}));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(ship.GetUndoObject(steps)->UndoText(), "edit critical points");
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(CriticalPointCommandsTest, ReportHasNineColumnsAndTypesInItsOrder) {
  Add("marker", ctMarker);
  Add("opening", ctDownFlooding)->SetPoint({1.5f, 2, 3});
  Add("tight <1>", ctWeatherTight);
  Add("deck", ctDeckLine);
  Add("margin", ctMarginline);
  Add("pipe", ctTankConnection);
  edit.Loading().Criticalpoint_ShowReport();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoReportRequest& report = dialogs.Reports[0];
  EXPECT_EQ(report.Title, "Critical points");
  const std::string html = folder.File("report.html");
  {
    std::ofstream out(html);
    for (const std::string& line : report.Lines) out << line << "\n";
  }
  const std::string script = folder.File("cells.py");
  WriteText(script,
            "import sys\n"
            "from html.parser import HTMLParser\n"
            "class P(HTMLParser):\n"
            "    def __init__(self):\n"
            "        super().__init__(); self.rows=[]; self.cell=None\n"
            "    def handle_starttag(self, tag, attrs):\n"
            "        if tag=='tr': self.rows.append([])\n"
            "        if tag=='td' or tag=='th': self.cell=''\n"
            "    def handle_endtag(self, tag):\n"
            "        if (tag=='td' or tag=='th') and self.cell is not None: self.rows[-1].append(self.cell.strip()); self.cell=None\n"
            "    def handle_data(self, data):\n"
            "        if self.cell is not None: self.cell+=data\n"
            "p=P(); p.feed(open(sys.argv[1]).read())\n"
            "for r in p.rows: print(len(r), '|'.join(r))\n");
  std::string output;
  ASSERT_EQ(CommandOutput("/usr/bin/python3 " + script + " " + html, output), 0);
  std::istringstream rows(output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8u) << output;  // title, columns, units, five points
  EXPECT_EQ(lines[0], "1 Critical points");
  EXPECT_EQ(lines[1],
            "9 Description|Type|X coordinate|Y coordinate|Z coordinate|Symmetric|Connects|Connected to|2 way");
  EXPECT_EQ(lines[2].substr(0, 2), "9 ");
  EXPECT_EQ(lines[3].substr(0, 16), "9 deck|Deck line");
  EXPECT_EQ(lines[4].substr(0, 20), "9 margin|Margin line");
  EXPECT_EQ(lines[5], "9 opening|Downflooding|1.500|2.000|3.000|No||Sea|");
  EXPECT_EQ(lines[6].substr(0, 24), "9 tight <1>|Weathertight");
  EXPECT_EQ(lines[7].substr(0, 18), "9 pipe|Connection|");
}

TEST_F(CriticalPointCommandsTest, ReportOfMarkersOnlyHasNoTable) {
  Add("marker", ctMarker);
  edit.Loading().Criticalpoint_ShowReport();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const std::vector<std::string>& lines = dialogs.Reports[0].Lines;
  EXPECT_EQ(lines[3], "<H2>Critical points.</H2>");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{"</font>", "</body>", "</html>"}));
}

}  // namespace
}  // namespace navo::test
