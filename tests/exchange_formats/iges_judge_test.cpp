// The IGES files we write, judged by an independent reader (iges_judge.py, scipy's
// B-splines): the 80-column layout, directory and parameter records and the global
// section; the exported surfaces against the closed form of the Catmull-Clark limit
// (the uniform bicubic B-spline of the net with ghost rows); mirrored copies; and the
// evaluation of read curves of high degree and with weights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "exchange/formats/iges_list.h"
#include "exchange/formats/iges_surface_export.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/command_output.h"
#include "support/paraboloid_net.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using TJudged = std::map<std::string, double>;

TJudged Judge(const std::string& Arguments) {
  std::string output;
  const std::string command =
      std::string("/usr/bin/python3 ") + NAVO_SOURCE_DIR + "/tests/exchange_formats/iges_judge.py " + Arguments + " 2>&1";
  const std::optional<int> status = test::CommandOutput(command, output);
  EXPECT_TRUE(status && *status == 0) << output;
  TJudged values;
  std::istringstream lines(output);
  std::string key, value;
  while (lines >> key >> value) {
    if (key == "problem") {
      ADD_FAILURE() << "judge: " << value;
      continue;
    }
    values[key] = std::stod(value);
  }
  return values;
}

class IgesJudgeTest : public ::testing::Test {
 protected:
  // Writes the surface's patches to a file; the number of surfaces written.
  int32_t Export(TNavoSubdivisionSurface& Surface, bool BothSides, const std::string& FileName = "x.igs") {
    TNavoIGESList list;
    list.SetFileName(FileName);
    list.SetSystemID("Vantrelia 4.38");
    TNavoNotices notices;
    const int32_t written = WriteIGESSurfaces(Surface, BothSides, list, notices);
    std::string message;
    EXPECT_TRUE(list.SaveToFile(file, message)) << message;
    return written;
  }
  test::ScratchFolder folder{"navo_iges_judge"};
  std::string file = folder.File("hull.igs");
};

TEST_F(IgesJudgeTest, LayoutIsReadByAnIndependentReader) {
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 7, 5, 3);
  std::string name = "hull,v2 Smith, J.";
  while (name.size() < 120) name += ",part";
  name.resize(120);
  const int32_t written = Export(surface, false, name);
  const TJudged judged = Judge("layout " + file + " '" + name + "'");
  EXPECT_EQ(judged.at("problems"), 0);
  EXPECT_EQ(judged.at("surfaces"), written);
  EXPECT_EQ(judged.at("colours"), 2);
  EXPECT_NEAR(judged.at("g20"), judged.at("maxabs"), 1e-6 * judged.at("maxabs") + 1e-6);
}

// The whole net as one patch matches the closed form of its limit.
TEST_F(IgesJudgeTest, SurfacesAreTheClosedFormOfTheLimit) {
  const std::string net = folder.File("net.txt");
  test::WriteParaboloidNet(net, 7, 5);
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 7, 5);
  const int32_t written = Export(surface, false);
  EXPECT_EQ(written, 1);
  const TJudged judged = Judge("surfaces " + file + " " + net);
  EXPECT_EQ(judged.at("matched"), written);
  EXPECT_LE(judged.at("deviation"), 1e-5);
  EXPECT_LE(judged.at("normal"), 1e-4);
  std::printf("[ figures  ] 7 x 5 net: deviation %.3g of the hull size, normals within %.3g rad\n",
              judged.at("deviation"), judged.at("normal"));
}

// A tube closes on itself: the patch's far border continues into its near one through
// the neighbours found in the mesh, and the normals there agree.
TEST_F(IgesJudgeTest, NormalsAgreeAcrossSmoothSeams) {
  TNavoSubdivisionSurface surface;
  test::BuildTubeNet(surface);
  const int32_t written = Export(surface, false);
  const TJudged judged = Judge("seams " + file);
  EXPECT_GE(judged.at("points"), 10);
  EXPECT_LE(judged.at("normal"), 1e-4);
  std::printf("[ figures  ] tube: %d surfaces, %g seam points, normals within %.3g rad\n", written,
              judged.at("points"), judged.at("normal"));
}

TEST_F(IgesJudgeTest, MirroredCopiesReflectTheNormal) {
  TNavoSubdivisionSurface surface;
  test::BuildLShapedParaboloidNet(surface);
  TNavoSubdivisionSurface oneSide;
  test::BuildLShapedParaboloidNet(oneSide);
  const int32_t patches = Export(oneSide, false);
  const int32_t written = Export(surface, true);
  EXPECT_EQ(written, 2 * patches);
  const TJudged judged = Judge("mirror " + file);
  EXPECT_EQ(judged.at("pairs"), patches);
  EXPECT_LE(judged.at("normal"), 1e-5);
  EXPECT_LE(judged.at("point"), 1e-5);
}

// A curve of degree 9 on unclamped, unnormalised knots and a rational one.
TEST_F(IgesJudgeTest, CurvesOfHighDegreeAndWeightsEvaluateLikeScipy) {
  std::string degree9 = "126,11,9,0,0,0,0,";
  for (int i = 0; i < 22; ++i) degree9 += std::to_string(0.1 * i) + ",";
  for (int i = 0; i < 12; ++i) degree9 += "1,";
  for (int i = 0; i < 12; ++i)
    degree9 += std::to_string(i) + "," + std::to_string(std::sin(i)) + "," + std::to_string(0.1 * i * i) + ",";
  degree9 += "0.9,1.1;";
  const std::string rational =
      "126,3,2,0,0,0,0,0,0,0,0.5,1,1,1,1.0,0.5,2.0,1.0,0,0,0,1,2,0,2,1,1,3,0,0.5,0,1;";
  std::string text;
  {
    // Directory and parameter records as a writer of another system would make them.
    TNavoIGESList writer;
    writer.TimeStamp = "20260101.120000";
    text = writer.FileText();
  }
  const auto entityRecords = [](const std::string& Parameters, int32_t Directory, int32_t& PLine) {
    std::string p;
    int32_t count = 0;
    for (size_t i = 0; i < Parameters.size(); i += 64, ++count) {
      std::string data = Parameters.substr(i, 64);
      data.resize(65, ' ');
      char tail[32];
      std::snprintf(tail, sizeof tail, "%7dP%7d\r\n", Directory, PLine + count);
      p += data + tail;
    }
    PLine += count;
    return std::make_pair(p, count);
  };
  int32_t pLine = 1;
  const auto [p1, n1] = entityRecords(degree9, 1, pLine);
  const auto [p2, n2] = entityRecords(rational, 3, pLine);
  char d[4][96];
  std::snprintf(d[0], 96, "%8d%8d%8d%8d%8d%8d%8d%8d00000000D%7d\r\n", 126, 1, 0, 1, 0, 0, 0, 0, 1);
  std::snprintf(d[1], 96, "%8d%8d%8d%8d%8d%8d%8d        %8dD%7d\r\n", 126, 0, 0, n1, 0, 0, 0, 0, 2);
  std::snprintf(d[2], 96, "%8d%8d%8d%8d%8d%8d%8d%8d00000000D%7d\r\n", 126, 1 + n1, 0, 1, 0, 0, 0, 0, 3);
  std::snprintf(d[3], 96, "%8d%8d%8d%8d%8d%8d%8d        %8dD%7d\r\n", 126, 0, 0, n2, 0, 0, 0, 0, 4);
  const size_t t = text.rfind("S      1G");
  std::string terminate = text.substr(t);
  char counts[40];
  std::snprintf(counts, sizeof counts, "D%7dP%7d", 4, n1 + n2);
  terminate.replace(16, 16, counts);
  text = text.substr(0, t) + d[0] + d[1] + d[2] + d[3] + p1 + p2 + terminate;
  std::ofstream(file, std::ios::binary) << text;

  TNavoIGESList list;
  TNavoNotices notices;
  ASSERT_EQ(list.LoadFromFile(file, notices), TNavoIGESLoadStatus::Loaded);
  ASSERT_EQ(list.Count(), 2);
  const float params[] = {0.0f, 0.45f, 0.5f, 0.55f, 1.0f};
  const TJudged judged = Judge("curves " + file + " 0 0.45 0.5 0.55 1");
  double worst = 0;
  for (int32_t c = 0; c < 2; ++c) {
    auto* curve = static_cast<TNavoIgesEntity_126*>(list.Entity(c));
    EXPECT_EQ(curve->IsRational(), c == 1);
    for (int32_t j = 0; j < 5; ++j) {
      const T3DCoordinate p = curve->Value(params[j]);
      const std::string key = "c" + std::to_string(c) + "_" + std::to_string(j) + "_";
      worst = std::max({worst, std::fabs(p.X - judged.at(key + "x")), std::fabs(p.Y - judged.at(key + "y")),
                        std::fabs(p.Z - judged.at(key + "z"))});
    }
  }
  EXPECT_LE(worst, 1e-6 * 12);
  std::printf("[ figures  ] curves of degree 9 and rational: largest difference to scipy %.3g\n", worst);
}

}  // namespace
}  // namespace navo
