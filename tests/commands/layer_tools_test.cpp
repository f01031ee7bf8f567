// Grouping faces into layers by crease-bounded regions, the layer report as Python's
// parser reads it, the thickness as a length, unfolding, the dialog's undo step, and a
// deleted layer leaving the CFD meshes.
#include <algorithm>
#include <numeric>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/plate_thickness.h"
#include "model/cfd_mesh.h"
#include "net_builders.h"
#include "support/box_hull.h"
#include "support/command_output.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

class LayerToolsTest : public CommandsTest {
 protected:
  TNavoSubdivisionSurface& Surface() { return ship.Surface(); }
  // 4 × 5 points in the active layer, folded along row Fold (creased there when Crease).
  TPointGrid FoldedNet(int32_t Fold, bool Crease) {
    TPointGrid grid = BuildGridNet(Surface(), 4, 5, [&](int32_t I, int32_t J) {
      return T3DCoordinate{static_cast<float>(J), static_cast<float>(std::min(I, Fold)),
                           static_cast<float>(std::max(0, I - Fold))};
    });
    if (Crease)
      for (int32_t j = 1; j < 5; ++j) Surface().EdgeExists(grid[Fold][j - 1], grid[Fold][j])->SetCrease(true);
    return grid;
  }
  std::vector<int32_t> FaceCounts() {
    std::vector<int32_t> counts;
    for (int32_t i = 0; i < Surface().NumberOfLayers(); ++i) counts.push_back(Surface().GetLayer(i)->Count());
    return counts;
  }
};

TEST_F(LayerToolsTest, AutoGroupSplitsAtCreasesAndKeepsWholeLayers) {
  FoldedNet(1, true);
  TNavoSubdivisionLayer* hull = Surface().GetLayer(0);
  hull->SetName("Hull");
  hull->MaterialDensity = 7.85f;
  hull->Thickness = 8.0f;
  const int32_t steps = ship.UndoCount();
  int32_t notices = 0;
  Surface().OnChangeLayerData = [&](void* Sender) { notices += Sender == &edit ? 1 : 0; };
  edit.Modelling().Layer_AutoGroup();
  // The last face seeds the first region: the 8 faces above the chine get a new layer
  // with the hull's properties; the 4 below are what is left of the hull and stay.
  EXPECT_EQ(FaceCounts(), (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(Surface().GetLayer(1)->MaterialDensity, 7.85f);
  EXPECT_EQ(Surface().GetLayer(1)->Thickness, 8.0f);
  EXPECT_EQ(Surface().ActiveLayer(), Surface().GetLayer(1));
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(edit.UndoCaption(), "Undo layer grouping");
  EXPECT_EQ(notices, 1);
  // Now every region fills its layer: nothing moves.
  edit.Modelling().Layer_AutoGroup();
  EXPECT_EQ(FaceCounts(), (std::vector<int32_t>{4, 8}));
  edit.Undo();
  edit.Undo();
  EXPECT_EQ(FaceCounts(), (std::vector<int32_t>{12}));
}

TEST_F(LayerToolsTest, AutoGroupJoinsASmoothRegionSpreadOverTwoLayers) {
  FoldedNet(1, false);
  TNavoSubdivisionLayer* second = Surface().AddNewLayer();
  const std::vector<TNavoSubdivisionControlFace*> faces = Surface().GetLayer(0)->Faces();
  for (size_t i = 0; i < 6; ++i) faces[i]->SetLayer(second);
  for (size_t i = 3; i < 9; ++i) faces[i]->SetSelected(true);
  const TColor first = Surface().GetLayer(0)->Color(), other = second->Color();
  edit.Modelling().Layer_AutoGroup();
  // The six selected faces went into one new layer; the two old ones keep the rest.
  ASSERT_EQ(FaceCounts(), (std::vector<int32_t>{3, 3, 6}));
  const TNavoSubdivisionLayer* made = Surface().GetLayer(2);
  EXPECT_NE(made->Color(), first);
  EXPECT_NE(made->Color(), other);
  for (size_t i = 3; i < 9; ++i) EXPECT_EQ(faces[i]->Layer(), made);
}

TEST_F(LayerToolsTest, AutoGroupOfABoxHullGivesOneLayerPerSide) {
  BuildBoxHull(ship, 10, 4, 2, 6);
  const int32_t faces = Surface().GetLayer(0)->Count();
  edit.Modelling().Layer_AutoGroup();
  // Bottom, side and deck in 6 strips each, both ends.
  std::vector<int32_t> counts = FaceCounts();
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 6, 6, 6}));
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), faces);
  // Nothing to group: no step.
  ship.Clear();
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Layer_AutoGroup();
  EXPECT_EQ(ship.UndoCount(), steps);
}

TEST_F(LayerToolsTest, ReportHasTwoHeadRowsSixColumnsAndHalfSizeSwatches) {
  FoldedNet(1, false);
  TNavoSubdivisionLayer* deck = Surface().AddNewLayer();
  deck->SetName("Deck <main>");
  deck->SetColor(RGBColor(200, 10, 30));
  deck->Thickness = 12.5f;
  deck->MaterialDensity = 7.85f;
  // The pictures live as long as the viewer is shown: copied there.
  struct TKeepPictures : TNavoScriptedEditDialogs {
    std::vector<TBitmap> Pictures;
    void ShowReport(const TNavoReportRequest& Report) override {
      TNavoScriptedEditDialogs::ShowReport(Report);
      for (const TBitmap* picture : Report.Images) Pictures.push_back(*picture);
    }
  } viewer;
  edit.SetDialogs(&viewer);
  edit.Modelling().Layer_Report();
  edit.SetDialogs(&dialogs);
  ASSERT_EQ(viewer.Reports.size(), 1u);
  const TNavoReportRequest& report = viewer.Reports[0];
  EXPECT_EQ(report.Title, "Layer properties");
  ASSERT_EQ(viewer.Pictures.size(), 2u);
  EXPECT_EQ(viewer.Pictures[1].Width(), 43);
  EXPECT_EQ(viewer.Pictures[1].Height(), 31);
  EXPECT_EQ(viewer.Pictures[1].Pixel(0, 0), clBlack);
  EXPECT_EQ(viewer.Pictures[1].Pixel(21, 15), RGBColor(200, 10, 30));
  static const std::string kScript = R"(
import sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(s):
        super().__init__(); s.rows=[]; s.cell=None; s.imgs=[]; s.part=None
    def handle_starttag(s, t, a):
        if t in ('thead','tbody'): s.part=t
        if t=='tr': s.rows.append([s.part])
        if t=='td': s.cell=''
        if t=='img': s.imgs.append(dict(a))
    def handle_endtag(s, t):
        if t=='td': s.rows[-1].append(s.cell.strip()); s.cell=None
    def handle_data(s, d):
        if s.cell is not None: s.cell+=d
p=P(); p.feed(open(sys.argv[1]).read())
for r in p.rows: print('|'.join(x or '' for x in r))
for i in p.imgs: print('img', i.get('width'), i.get('height'), i.get('align'))
)";
  const std::string html = folder.File("layers.html"), script = folder.File("judge.py");
  WriteText(script, kScript);
  std::string text;
  for (const std::string& line : report.Lines) text += line + "\n";
  WriteText(html, text);
  std::string output;
  ASSERT_EQ(CommandOutput("/usr/bin/python3 '" + script + "' '" + html + "'", output).value_or(-1), 0) << output;
  EXPECT_EQ(output,
            "thead|Description|Visible|Symmetric|Color|Density|Thickness\n"
            "thead|||||(t/m^3)|(mm)\n"
            "tbody|Layer 0|YES|YES||0.000|0.0\n"
            "tbody|Deck <main>|YES|YES||7.850|12.5\n"
            "img 21 15 Right\nimg 21 15 Right\n");
}

TEST_F(LayerToolsTest, ThicknessServesAsALengthInItsSmallUnit) {
  // A symmetric 10 × 4 plate each side (area 80) of 10 mm at 7.85 t/m3: 6.28 t; 1,000 m²
  // would weigh 78.5 t.
  BuildGridNet(Surface(), 2, 2, [](int32_t I, int32_t J) { return T3DCoordinate{10.0f * J, 4.0f * I, 0.0f}; });
  TNavoSubdivisionLayer* plate = Surface().GetLayer(0);
  plate->Thickness = 10.0f;
  plate->MaterialDensity = 7.85f;
  Surface().Rebuild();
  const TLayerProperties p = plate->SurfaceProperties(SmallLengthInLengths(fuMetric_M));
  EXPECT_NEAR(p.SurfaceArea, 80.0f, 1e-4f);
  EXPECT_NEAR(p.Weight, 6.28f, 1e-5f);
  EXPECT_NEAR(p.SurfaceCenterOfGravity.X, 5.0f, 1e-5f);
  EXPECT_EQ(p.SurfaceCenterOfGravity.Y, 0.0f);
  EXPECT_NEAR(plate->SurfaceProperties(SmallLengthInLengths(fuImperial_FT)).Weight, 80 * 10 / 12.0 * 7.85, 1e-3);
}

TEST_F(LayerToolsTest, DevelopShowsPlatesOnlyForDevelopableLayers) {
  FoldedNet(1, true);
  edit.Modelling().Layer_AutoGroup();
  EXPECT_EQ(edit.Modelling().Layer_Develop(), 0);
  EXPECT_TRUE(dialogs.DevelopedPlatesShown.empty());
  Surface().GetLayer(1)->SetDevelopable(true);
  Surface().GetLayer(1)->SetSymmetric(false);
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_EQ(edit.Modelling().Layer_Develop(), 1);
  EXPECT_EQ(dialogs.DevelopedPlatesShown, std::vector<int32_t>{1});
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(LayerToolsTest, DialogStepsBecomeOneAndCancelPutsTheModelBack) {
  NewDefaultModel();
  const std::vector<uint8_t> before = ModelRecord();
  const int32_t steps = ship.UndoCount();
  const auto work = [this](TNavoShip& Ship) {
    edit.Modelling().Layer_New();
    TNavoSubdivisionLayer* second = edit.Modelling().Layer_New();
    second->SetName("Second");
    Ship.DeleteLayer(*Ship.Surface().GetLayer(1));
    return true;
  };
  dialogs.LayerDialogAnswers.push_back([&](TNavoShip& Ship) { return !work(Ship); });  // then Cancel
  EXPECT_FALSE(edit.Modelling().Layer_Dialog());
  EXPECT_EQ(ModelRecord(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  dialogs.LayerDialogAnswers.push_back(work);
  EXPECT_TRUE(edit.Modelling().Layer_Dialog());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_EQ(Surface().NumberOfLayers(), 2);
  EXPECT_EQ(edit.UndoCaption(), "Undo layer properties");
  edit.Undo();
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(LayerToolsTest, TheActiveLayerColourIsOneStep) {
  NewDefaultModel();
  const TColor before = Surface().ActiveLayer()->Color();
  const int32_t steps = ship.UndoCount();
  EXPECT_FALSE(edit.Modelling().Layer_SetActiveColor(before));
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_TRUE(edit.Modelling().Layer_SetActiveColor(RGBColor(1, 2, 3)));
  EXPECT_EQ(Surface().ActiveLayer()->Color(), RGBColor(1, 2, 3));
  EXPECT_EQ(edit.UndoCaption(), "Undo layer properties");
  edit.Undo();
  EXPECT_EQ(Surface().ActiveLayer()->Color(), before);
}

TEST_F(LayerToolsTest, ADeletedLayerLeavesTheCFDMeshThatChoseIt) {
  BuildBoxHull(ship, 10, 4, 2, 4);
  TNavoSubdivisionLayer* extra = Surface().AddNewLayer();
  extra->AddControlFace(Surface().GetLayer(0)->Items(0));
  TNavoCFDMesh* mesh = ship.AddCFDMesh();
  mesh->SetLayers({Surface().GetLayer(0), extra});
  mesh->SetAftLocation(1);
  mesh->SetForwardLocation(9);
  mesh->SetColCount(4);
  mesh->SetRowCount(3);
  ASSERT_TRUE(mesh->Rebuild());
  ASSERT_TRUE(ship.DeleteLayer(*extra));
  EXPECT_EQ(mesh->Layers(), std::vector<TNavoSubdivisionLayer*>{Surface().GetLayer(0)});
  EXPECT_FALSE(mesh->Build());
  mesh->Rebuild();  // no dangling layer read (ASan)
  EXPECT_TRUE(edit.File_Save(folder.File("deleted.nbm")));
}

}  // namespace
}  // namespace navo::test
