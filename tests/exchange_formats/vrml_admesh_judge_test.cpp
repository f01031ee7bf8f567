// admesh judges the VRML import independently: it turns our binary STL of the creased cube
// into a VRML 1.0 file of its own layout (DEF names, shape hints, a material, shared
// points), which the surface then imports as the same triangles, wound the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "exchange/formats/stl_file.h"
#include "exchange/formats/vrml_reader.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/command_output.h"
#include "support/creased_cube.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using TCorners = std::array<std::array<float, 3>, 3>;

// A triangle's corners started at its least corner, the winding kept.
TCorners Canonical(const T3DCoordinate (&P)[3]) {
  TCorners c;
  for (int k = 0; k < 3; ++k) c[static_cast<size_t>(k)] = {P[k].X, P[k].Y, P[k].Z};
  std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
  return c;
}

TEST(VRMLAdmeshJudge, AdmeshVRMLOfOurSTLImportsAsTheSameTriangles) {
  test::ScratchFolder folder("navo_vrml_admesh");
  TNavoSubdivisionSurface cube;
  test::BuildCreasedCube(cube);
  cube.SetDesiredSubdivisionLevel(1);
  const TNavoSTLTriangles triangles = CollectSTLTriangles(cube, false);
  std::string error;
  const std::string stl = folder.File("cube.stl"), wrl = folder.File("cube.wrl");
  ASSERT_TRUE(WriteBinarySTL(stl, "cube", triangles, error)) << error;
  std::string output;
  const std::string command = "admesh --write-vrml='" + wrl + "' '" + stl + "' 2>&1";
  ASSERT_EQ(test::CommandOutput(command, output).value_or(-1), 0) << output;

  const TVRMLReaderFactory previous = SetVRMLReaderFactory({});
  InstallVRMLReader();
  TNavoSubdivisionSurface imported;
  ASSERT_NO_THROW(imported.LoadVRMLFile(wrl));
  SetVRMLReaderFactory(previous);

  std::vector<TCorners> expected, read;
  for (const TNavoSTLTriangle& t : triangles) expected.push_back(Canonical(t.Points));
  for (const auto& face : imported.ControlFaces()) {
    ASSERT_EQ(face->NumberOfpoints(), 3);
    T3DCoordinate p[3];
    for (int32_t k = 0; k < 3; ++k) p[k] = face->GetPoint(k)->Coordinate();
    read.push_back(Canonical(p));
  }
  std::sort(expected.begin(), expected.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, expected);
  // admesh shares the corners, so the import is one connected net of the cube's points.
  EXPECT_EQ(imported.NumberOfControlPoints(), 26);
}

}  // namespace
}  // namespace navo
