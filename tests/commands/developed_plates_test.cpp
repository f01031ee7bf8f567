#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "commands/edit/developed_plates.h"
#include "model/model_fixture.h"
#include "support/developed_strakes.h"
#include "support/python_judge.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"
#include "support/unprivileged.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// The strakes laid out as the window lays them out.
struct ThreePlates : test::TDevelopedStrakes {
  explicit ThreePlates(int32_t Count = 3) : TDevelopedStrakes(Count) { LayoutDevelopedPlates(Plates); }
};

TEST(DevelopedPlates, GridStepIsARoundFractionOfTheDrawing) {
  const struct {
    float Size, Step;
  } cases[] = {{1000.0f, 100.0f}, {300.0f, 20.0f}, {-300.0f, 20.0f}, {0.0f, 1e-7f}, {NAN, 1e-7f}, {7.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ChooseGridSpacing(c.Size), c.Step) << c.Size;
}

TEST(DevelopedPlates, LayoutStartsAtZeroAndStacksAboveAndBelow) {
  ThreePlates single(1);
  T3DCoordinate min{}, max{};
  single.Plates[0]->Extents(min, max);
  const float diagonal = std::hypot(max.X - min.X, max.Y - min.Y);
  EXPECT_NEAR(min.X, 0.0f, 1e-5f);
  EXPECT_NEAR(max.Y, -0.0125f * diagonal, 1e-5f);

  ThreePlates three;
  T3DCoordinate min1{}, max1{}, min2{}, max2{}, min3{}, max3{};
  three.Plates[0]->Extents(min1, max1);
  three.Plates[1]->Extents(min2, max2);
  three.Plates[2]->Extents(min3, max3);
  const float gap2 = 0.025f * std::hypot(max2.X - min2.X, max2.Y - min2.Y);
  const float gap3 = 0.025f * std::hypot(max3.X - min3.X, max3.Y - min3.Y);
  EXPECT_NEAR(min2.Y, max1.Y + gap2, 1e-4f);  // above the first
  EXPECT_NEAR(max3.Y, min1.Y - gap3, 1e-4f);  // below the first
  for (const T3DCoordinate& m : {min1, min2, min3}) EXPECT_NEAR(m.X, 0.0f, 1e-5f);
}

// Prints, per entity: type, layer, whether ezdxf takes the layer name, the shoelace area
// and the perimeter.
constexpr char kPlatesJudge[] = R"(
import sys
import ezdxf
from ezdxf.lldxf.validator import is_valid_layer_name
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    p = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
    a = 0.5 * abs(sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p))))
    l = sum(((p[i][0] - p[i - 1][0]) ** 2 + (p[i][1] - p[i - 1][1]) ** 2) ** 0.5 for i in range(len(p)))
    print(e.dxftype(), e.dxf.layer.replace(' ', '_'), is_valid_layer_name(e.dxf.layer), repr(a), repr(l))
)";

TEST(DevelopedPlates, DXFHoldsTheVisiblePlatesWithValidLayersAndTheirArea) {
  test::TScopedLocale locale(test::kCommaLocale);
  ThreePlates m;
  m.Plates[1]->Visible = false;
  const std::string dxf = DevelopedPlatesDXF(m.Plates);
  EXPECT_EQ(dxf.find(','), std::string::npos);
  std::string out;
  ASSERT_TRUE(test::RunPython(kPlatesJudge, dxf, out));
  std::istringstream lines(out);
  lines.imbue(std::locale::classic());  // the judge prints "." under any locale
  std::string type, layer, valid;
  double area = 0.0, perimeter = 0.0;
  std::vector<std::string> layers;
  std::vector<double> areas, perimeters;
  while (lines >> type >> layer >> valid >> area >> perimeter) {
    EXPECT_EQ(type, "POLYLINE");
    EXPECT_EQ(valid, "True") << layer;
    layers.push_back(layer);
    areas.push_back(area);
    perimeters.push_back(perimeter);
  }
  ASSERT_EQ(layers, (std::vector<std::string>{"Plate1A", "Keel"})) << out;
  for (size_t k = 0; k < 2; ++k) {
    const size_t plate = k == 0 ? 0 : 2;
    const long double surface = m.Surfaces[plate]->Area3D();
    // The file holds 3 decimals: each boundary point may move by half the last one.
    const long double allowed = std::fabs(m.Plates[plate]->TotalAreaError()) + 0.0005L * perimeters[k];
    EXPECT_NEAR(areas[k], static_cast<double>(surface), static_cast<double>(allowed)) << layers[k];
  }
}

TEST(DevelopedPlates, TextFileMeasuresFromTheLowerLeftCorner) {
  ThreePlates m;
  m.Plates[0]->Visible = false;
  std::istringstream text(DevelopedPlatesText(m.Plates));
  std::string line;
  int32_t blocks = 0;
  double minX = 1e9, minY = 1e9;
  auto finish = [&] {
    if (minX < 1e9) {
      EXPECT_NEAR(minX, 0.0, 1e-9);
      EXPECT_NEAR(minY, 0.0, 1e-9);
    }
    minX = minY = 1e9;
  };
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Boundary coordinates for: ", 0) == 0) {
      finish();
      ++blocks;
      continue;
    }
    double x = 0, y = 0;
    std::istringstream values(line);
    if (values >> x >> y) {
      minX = std::min(minX, x);
      minY = std::min(minY, y);
    }
  }
  finish();
  EXPECT_EQ(blocks, 2);
}

struct PlatesExport : ::testing::Test {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  test::ScratchFolder folder{"navo_plates"};
  ThreePlates m;
};

TEST_F(PlatesExport, ExtensionComesBeforeTheOneOverwriteQuestion) {
  const std::string existing = folder.File("plates.dxf");
  std::ofstream(existing) << "old";
  dialogs.FileNameAnswers.push_back(folder.File("plates"));
  ui->Answers.push_back(mrNo);
  EXPECT_FALSE(ExportDevelopedPlates(ship, dialogs, m.Plates, TDevelopedPlatesExport::DXF));
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_NE(ui->Shown[0].text.find("plates.dxf already exists"), std::string::npos);
  std::ifstream kept(existing);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "old");
  // Named as the file is, the save dialog has asked already.
  dialogs.FileNameAnswers.push_back(existing);
  EXPECT_TRUE(ExportDevelopedPlates(ship, dialogs, m.Plates, TDevelopedPlatesExport::DXF));
  EXPECT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(dialogs.ExportsShown.back().FileName, "New model_developments.dxf");
  EXPECT_EQ(ship.Preferences().ExportDirectory(), folder.Path().string());
  dialogs.FileNameAnswers.push_back(folder.File("coords"));
  EXPECT_TRUE(ExportDevelopedPlates(ship, dialogs, m.Plates, TDevelopedPlatesExport::Text));
  EXPECT_TRUE(fs::exists(folder.File("coords.txt")));
}

TEST_F(PlatesExport, ReadOnlyFolderReportsAndLeavesNoFile) {
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  dialogs.FileNameAnswers.push_back(folder.File("plates.dxf"));
  const int result = test::RunUnprivileged([&] {
    if (ExportDevelopedPlates(ship, dialogs, m.Plates, TDevelopedPlatesExport::DXF)) return 1;
    if (ui->Shown.empty() || ui->Shown.back().text.find("plates.dxf") == std::string::npos) return 2;
    return fs::is_empty(folder.Path()) ? 0 : 3;
  });
  if (result == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root's privileges";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace navo
