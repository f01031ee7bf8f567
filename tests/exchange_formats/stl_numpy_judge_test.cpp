// numpy-stl judges our STL files independently: it reads the binary and the ASCII form of
// the creased cube and of a half box shown on both sides, and measures the volume, the
// area and the triangle count, and whether every stored normal points the way its
// triangle's winding does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "exchange/formats/stl_file.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/creased_cube.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// For each file named in its input, a line: the triangle count, the volume, the area and
// the number of stored normals that do not point along the winding's normal (cosine below
// 0.9999, or of no length).
const char* const kNumpySTLScript = R"(
import sys, warnings
warnings.simplefilter('ignore')
import numpy
from stl import mesh
def unit(a):
    n = numpy.linalg.norm(a, axis=1)
    return a / numpy.where(n == 0, 1, n)[:, None], n
for name in open(sys.argv[1]).read().split():
    m = mesh.Mesh.from_file(name)
    s, sn = unit(m.normals.copy())
    m.update_normals()
    w, wn = unit(m.normals)
    bad = int(numpy.sum((numpy.sum(s * w, axis=1) < 0.9999) | (sn == 0) | (wn == 0)))
    volume, cog, inertia = m.get_mass_properties()
    print(len(m.vectors), repr(float(volume)), repr(float(m.areas.sum())), bad)
)";

struct TNumpyMeasure {
  size_t Triangles = 0;
  double Volume = 0.0, Area = 0.0;
  int Misdirected = -1;
};

std::vector<TNumpyMeasure> NumpyMeasures(const std::vector<std::string>& Files) {
  std::string names, output;
  for (const std::string& f : Files) names += f + "\n";
  std::vector<TNumpyMeasure> judged;
  if (!test::RunPython(kNumpySTLScript, names, output)) return judged;
  std::istringstream lines(output);
  for (TNumpyMeasure j; lines >> j.Triangles >> j.Volume >> j.Area >> j.Misdirected;) judged.push_back(j);
  return judged;
}

TEST(STLNumpyJudge, BothFormsOfTheCreasedCubeAndTheMirroredHalfBoxMeasureTrue) {
  test::ScratchFolder folder("navo_stl_numpy");
  std::vector<std::string> files;
  std::vector<size_t> counts;
  for (int32_t level = 1; level <= 3; ++level)
    for (const bool half : {false, true}) {
      SCOPED_TRACE(testing::Message() << "level " << level << (half ? " half box" : " cube"));
      TNavoSubdivisionSurface surface;
      if (half) test::BuildCreasedHalfBox(surface);
      else test::BuildCreasedCube(surface);
      surface.SetDesiredSubdivisionLevel(level);
      const TNavoSTLTriangles triangles = CollectSTLTriangles(surface, half);
      // The cube's 6 faces, or the half box's 5 shown twice, each 4^level quads of two
      // triangles.
      ASSERT_EQ(triangles.size(), size_t{half ? 20u : 12u} << (2 * level));
      const std::string name = folder.File(std::to_string(level) + (half ? "half" : "cube"));
      std::string error;
      ASSERT_TRUE(WriteBinarySTL(name + ".stl", "solid model", triangles, error)) << error;
      ASSERT_TRUE(WriteAsciiSTL(name + ".txt.stl", triangles, error)) << error;
      files.insert(files.end(), {name + ".stl", name + ".txt.stl"});
      counts.insert(counts.end(), 2, triangles.size());
    }
  const std::vector<TNumpyMeasure> judged = NumpyMeasures(files);
  ASSERT_EQ(judged.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    EXPECT_EQ(judged[i].Triangles, counts[i]);
    EXPECT_NEAR(judged[i].Volume, 8.0, 1e-5);
    EXPECT_NEAR(judged[i].Area, 24.0, 1e-5);
    EXPECT_EQ(judged[i].Misdirected, 0);
  }
}

}  // namespace
}  // namespace navo
