// pycollada judges the Collada import independently: it writes a box in a node moved and
// turned (translate, then rotate about an axis), in inches and Y up, and tells where it
// places every point; we must place them there, scaled to metres and turned Z up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/formats/collada_file.h"
#include "geometry/mesh/poly_mesh.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Writes the file named in its input, reads it back and prints each placed point, then
// the unit and the up axis.
const char* const kPycolladaScript = R"(
import sys, warnings
warnings.simplefilter('ignore')
import numpy
import collada
from collada import source, geometry, material, scene, asset
out = open(sys.argv[1]).read().strip()
m = collada.Collada()
m.assetInfo.unitmeter = 0.0254
m.assetInfo.unitname = 'inch'
m.assetInfo.upaxis = asset.UP_AXIS.Y_UP
effect = material.Effect('effect0', [], 'phong', diffuse=(1, 0, 0))
mat = material.Material('material0', 'paint', effect)
m.effects.append(effect)
m.materials.append(mat)
points = numpy.array([0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 4, 2, 0, 4, 2, 2, 4, 0, 2, 4], dtype=float)
faces = numpy.array([0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                     2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7])
geom = geometry.Geometry(m, 'box', 'box', [source.FloatSource('box-positions', points, ('X', 'Y', 'Z'))])
inputs = source.InputList()
inputs.addInput(0, 'VERTEX', '#box-positions')
geom.primitives.append(geom.createTriangleSet(faces, inputs, 'paintref'))
m.geometries.append(geom)
node = scene.Node('n', children=[scene.GeometryNode(geom, [scene.MaterialNode('paintref', mat, inputs=[])])],
                  transforms=[scene.TranslateTransform(1, 2, 3), scene.RotateTransform(0.6, 0, 0.8, 30)])
m.scenes.append(scene.Scene('scene', [node]))
m.scene = m.scenes[0]
m.write(out)
read = collada.Collada(out)
for bound in read.scene.objects('geometry'):
    for prim in bound.primitives():
        for v in prim.vertex:
            print(repr(float(v[0])), repr(float(v[1])), repr(float(v[2])))
print(read.assetInfo.unitmeter, read.assetInfo.upaxis)
)";

TEST(ColladaPycolladaJudge, AMovedAndTurnedNodeInInchesAndYUpIsPlacedAsPycolladaPlacesIt) {
  test::ScratchFolder folder("navo_collada_pycollada");
  const std::string dae = folder.File("box.dae");
  std::string output;
  ASSERT_TRUE(test::RunPython(kPycolladaScript, dae, output));
  std::istringstream lines(output);
  std::vector<std::array<double, 3>> placed;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::array<double, 3> v{};
    if (words >> v[0] >> v[1] >> v[2]) placed.push_back(v);
    else EXPECT_EQ(line, "0.0254 Y_UP");
  }
  ASSERT_EQ(placed.size(), 8u);

  TNavoColladaFile file;
  ASSERT_NO_THROW(file.LoadFromFile(dae));
  EXPECT_FLOAT_EQ(file.ScaleFactor(), 0.0254f);
  const auto mesh = file.GetPolymesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->NumberOfPoints(), 8);
  EXPECT_EQ(mesh->NumberOfFaces(), 12);
  EXPECT_TRUE(mesh->Closed());
  // Y up (x, y, z) in inches arrives as 0.0254 · (x, −z, y) in metres.
  constexpr double s = 0.0254;
  for (const auto& v : placed) {
    const double expected[3] = {s * v[0], -s * v[2], s * v[1]};
    bool found = false;
    for (int32_t i = 0; i < mesh->NumberOfPoints(); ++i) {
      const T3DCoordinate p = mesh->Point(i)->Coordinate();
      found = found || (std::fabs(p.X - expected[0]) < 1e-5 && std::fabs(p.Y - expected[1]) < 1e-5 &&
                        std::fabs(p.Z - expected[2]) < 1e-5);
    }
    EXPECT_TRUE(found) << v[0] << " " << v[1] << " " << v[2];
  }
}

}  // namespace
}  // namespace navo
