// The tank arrangement's DXF export as a user runs it from the window, read back by
// ezdxf: the layers, the tank sections as closed polylines where the views show them,
// the hull and reference lines, all at the drawing-plane places of the views.
#include <QAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/preferences.h"
#include "platform/ui.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {
namespace {

// Each layer with its colour, each polyline with its layer, closed flag, vertex count
// and box, and the number of lines per layer.
constexpr const char* kArrangementDxfScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for l in doc.layers:
    print('layer', l.dxf.name, l.dxf.color)
lines = {}
for e in doc.modelspace():
    if e.dxftype() == 'POLYLINE':
        xs = [v.dxf.location[0] for v in e.vertices]
        ys = [v.dxf.location[1] for v in e.vertices]
        print('polyline', e.dxf.layer, int(e.is_closed), len(xs), repr(min(xs)), repr(min(ys)), repr(max(xs)), repr(max(ys)))
    elif e.dxftype() == 'LINE':
        lines[e.dxf.layer] = lines.get(e.dxf.layer, 0) + 1
for k, v in lines.items():
    print('lines', k, v)
)";

struct TBox {
  double X0, Y0, X1, Y1;
};

float Along(const T3DCoordinate& P, TNavoViewType Type) {
  return Type == fvBodyplan ? P.X : Type == fvPlan ? P.Z : P.Y;
}

TEST(TankArrangementDXF, TheExportIsReadByEzdxfWithTheViewsLayersAndClosedTankSections) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavo2DTankArrangement& arrangement = B.Ship.TankList().TankArrangement();
  TNavoTankArrangementDialog D;
  D.Prepare(B.Ship, arrangement);
  B.Dialogs.GroupAnswers.push_back(std::vector<int32_t>{B.Ballast->WeightGroupindex()});
  D.DefaultViews->trigger();
  ASSERT_GT(arrangement.NumberOfViews(), 2);
  ASSERT_TRUE(D.ExportDXF->isEnabled());

  // Cancelling the file window writes nothing.
  test::ScratchFolder folder("navo_arrangement_dxf");
  D.ExportDXF->trigger();
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  ui->FileAnswers = {folder.File("layout")};
  D.ExportDXF->trigger();
  const std::filesystem::path file = folder.File("layout.dxf");
  ASSERT_TRUE(std::filesystem::exists(file)) << "the extension is added";
  EXPECT_EQ(std::filesystem::path(B.Ship.Preferences().ExportDirectory()), folder.Path());

  // A folder that cannot be written to is named in the message; nothing else happens.
  ui->FileAnswers = {(folder.Path() / "missing" / "layout").string()};
  D.ExportDXF->trigger();
  ASSERT_FALSE(ui->ShownTexts().empty());
  EXPECT_NE(ui->ShownTexts().back().find("layout.dxf"), std::string::npos) << ui->ShownTexts().back();

  // Where a view's plane cuts a box tank, its section is the box's projection.
  std::vector<TBox> expected;
  for (int32_t v = 0; v < arrangement.NumberOfViews(); ++v) {
    const TNavo2DArrangementView& view = *arrangement.GetView(v);
    for (TNavoTank* tank : {B.CentreTank, B.WingTank}) {
      const T3DCoordinate lo = tank->GetMin(), hi = tank->GetMax();
      const float d = view.Distance();
      if (!(Along(lo, view.ViewType()) < d && d < Along(hi, view.ViewType()))) continue;
      const T3DCoordinate a = view.Project(lo, false), b = view.Project(hi, false);
      expected.push_back({std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)});
    }
  }
  ASSERT_FALSE(expected.empty());

  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string output;
  ASSERT_TRUE(test::RunPython(kArrangementDxfScript, text.str(), output)) << output;
  std::istringstream lines(output);
  std::map<std::string, int> layers, lineCounts;
  std::vector<TBox> sections;
  int hullLines = 0;
  std::string word;
  while (lines >> word) {
    std::string layer;
    if (word == "layer") {
      int color = 0;
      lines >> layer >> color;
      layers[layer] = color;
    } else if (word == "lines") {
      int count = 0;
      lines >> layer >> count;
      lineCounts[layer] = count;
    } else {
      ASSERT_EQ(word, "polyline") << output;
      int closed = 0, vertices = 0;
      TBox box{};
      lines >> layer >> closed >> vertices >> box.X0 >> box.Y0 >> box.X1 >> box.Y1;
      if (layer == "Hull") {
        ++hullLines;
        continue;
      }
      EXPECT_EQ(layer, "Ballast");
      EXPECT_EQ(closed, 1) << "a tank section is an outline";
      EXPECT_GE(vertices, 4);
      sections.push_back(box);
    }
  }
  for (const char* name : {"Hull", "ReferenceLines", "Ballast"}) EXPECT_EQ(layers.count(name), 1u) << name << output;
  EXPECT_EQ(layers["ReferenceLines"], 1) << "red";
  EXPECT_GT(hullLines, 0);
  EXPECT_GE(lineCounts["ReferenceLines"], arrangement.NumberOfViews());
  ASSERT_EQ(sections.size(), expected.size()) << output;
  for (const TBox& want : expected) {
    const bool found = std::any_of(sections.begin(), sections.end(), [&](const TBox& got) {
      return std::fabs(got.X0 - want.X0) < 1e-3 && std::fabs(got.Y0 - want.Y0) < 1e-3 &&
             std::fabs(got.X1 - want.X1) < 1e-3 && std::fabs(got.Y1 - want.Y1) < 1e-3;
    });
    EXPECT_TRUE(found) << want.X0 << " " << want.Y0 << " " << want.X1 << " " << want.Y1 << "\n" << output;
  }
}

}  // namespace
}  // namespace navo
