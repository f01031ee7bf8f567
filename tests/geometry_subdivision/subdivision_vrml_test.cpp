// The surface's VRML import through the VRML reader interface, with a small stand-in
// reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/scratch_folder.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "geometry_subdivision/vrml_stand_in.h"
#include "platform/ui.h"

namespace navo {
namespace {

class SubdivisionVRMLImport : public testing::Test {
 protected:
  void SetUp() override {
    FPrevious = SetVRMLReaderFactory([] { return std::make_unique<test::TVRMLStandIn>(); });
  }
  void TearDown() override {
    SetVRMLReaderFactory(FPrevious);
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
  }
  std::string Write(const std::string& Text) {
    FPath = FScratch.Path() / "model.wrl";
    std::ofstream(FPath) << Text;
    return FPath.string();
  }

  ScopedHeadlessUi FUi;
  TVRMLReaderFactory FPrevious;
  navo::test::ScratchFolder FScratch{"navo_vrml"};
  std::filesystem::path FPath;
};

TEST_F(SubdivisionVRMLImport, FaceSetsSharingOneCoordinateNode) {
  const std::string file = Write(R"(#VRML V1.0 ascii
Separator {
  Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0 ] }
  IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }
  IndexedFaceSet { coordIndex [ 1, 4, 5, 2, -1, 4, 4, 4, -1 ] }
})");
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  s.LoadVRMLFile(file);
  EXPECT_EQ(s.NumberOfControlPoints(), 6);
  EXPECT_EQ(s.NumberOfControlFaces(), 2);  // the face of one distinct point is dropped
  ASSERT_EQ(s.NumberOfLayers(), 2);
  EXPECT_EQ(s.GetLayer(0)->Count(), 1);
  EXPECT_EQ(s.GetLayer(1)->Count(), 1);
  EXPECT_EQ(s.ActiveLayer(), s.GetLayer(1));
  EXPECT_FALSE(s.Build());
  EXPECT_TRUE(FUi->Shown.empty());
}

TEST_F(SubdivisionVRMLImport, BoundaryPointsOfSeparateNodesAreMerged) {
  const std::string file = Write(R"(#VRML V1.0 ascii
Separator {
  Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }
  IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }
  Coordinate3 { point [ 1 0 0, 2 0 0, 2 1 0, 1 1 0 ] }
  IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }
})");
  TNavoSubdivisionSurface s;
  s.LoadVRMLFile(file);
  EXPECT_EQ(s.NumberOfControlPoints(), 6);
  EXPECT_EQ(s.NumberOfControlFaces(), 2);
  EXPECT_EQ(s.NumberOfControlEdges(), 7);
}

TEST_F(SubdivisionVRMLImport, FilesWithoutFacesOrMissingFiles) {
  const std::string file = Write("#VRML V1.0 ascii\nSeparator { Coordinate3 { point [ 0 0 0 ] } }\n");
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  // The refusal goes to the caller, who shows it; the surface stays as it was.
  try {
    s.LoadVRMLFile(file);
    ADD_FAILURE() << "a file without faces was accepted";
  } catch (const TNavoGeometryError& error) {
    EXPECT_STREQ(error.what(), "No meshdata could be imported.");
  }
  EXPECT_TRUE(FUi->Shown.empty());
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
  s.LoadVRMLFile("/nonexistent/navo/hull.wrl");
  EXPECT_TRUE(FUi->Shown.empty());
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
}

// A reader that hands over fixed face sets, whatever the file.
class TPresetVRML : public TVRMLList {
 public:
  TPresetVRML(std::vector<T3DCoordinate> Points, std::vector<std::vector<int32_t>> Faces) {
    FNode.Points = std::move(Points);
    FSet.Coordinates = &FNode;
    FSet.Faces = std::move(Faces);
  }
  void LoadFromFile(const std::string&) override {}
  std::unique_ptr<TFasterList> ExtractFaceSetData() override {
    auto list = std::make_unique<TFasterList>();
    list->Add(&FSet);
    return list;
  }

 private:
  TVRMLCoordinate3 FNode;
  TVRMLIndexedFaceSet FSet;
};

// A face index outside the coordinate list or a point that is no number refuses the
// whole file: the surface stays as it was.
TEST_F(SubdivisionVRMLImport, BadIndexesAndNonFinitePointsAreRefused) {
  const std::string file = Write("#VRML V1.0 ascii\n");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<T3DCoordinate> cube{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                        {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const std::vector<std::vector<int32_t>> faces{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  struct Case {
    const char* Name;
    std::vector<T3DCoordinate> Points;
    std::vector<int32_t> Extra;
  };
  std::vector<T3DCoordinate> withNaN = cube;
  withNaN.push_back({nan, 0, 0});
  const Case cases[] = {
      {"index 99", cube, {4, 5, 6, 99}},
      {"index 2147483647", cube, {4, 5, 2147483647}},
      {"index -7", cube, {4, -7, 6}},
      {"index just past the end", cube, {4, 5, 8}},
      {"NaN point", withNaN, {4, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::vector<int32_t>> all = faces;
    all.push_back(c.Extra);
    SetVRMLReaderFactory([&] { return std::make_unique<TPresetVRML>(c.Points, all); });
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::FlatGrid(2, 2));
    const int32_t points = s.NumberOfControlPoints(), faceCount = s.NumberOfControlFaces();
    EXPECT_THROW(s.LoadVRMLFile(file), TNavoGeometryError);
    EXPECT_EQ(s.NumberOfControlPoints(), points);
    EXPECT_EQ(s.NumberOfControlFaces(), faceCount);
    EXPECT_EQ(s.NumberOfLayers(), 1);
  }
}

// A point that is no number is refused by AddControlPoint itself, and a point's own
// SetCoordinate does not take it: the surface stays as it was, built. A point far out is
// found again rather than overflowing the lookup.
TEST(SubdivisionControlPoints, NonFiniteCoordinatesAreRefused) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  TNavoSubdivisionControlPoint* corner = s.GetControlPoint(3);
  const T3DCoordinate before = corner->Coordinate();
  for (const T3DCoordinate& p : {T3DCoordinate{nan, 0, 0}, T3DCoordinate{0, nan, 1}, T3DCoordinate{0, 0, -inf}}) {
    EXPECT_THROW(s.AddControlPoint(p), TNavoGeometryError);
    EXPECT_EQ(s.NumberOfControlPoints(), 8);
    s.Rebuild();
    EXPECT_THROW(corner->SetCoordinate(p), TNavoGeometryError);
    EXPECT_THROW(corner->SetCoordinateDirect(p), TNavoGeometryError);
    EXPECT_EQ(corner->Coordinate(), before);
    EXPECT_TRUE(s.Build());
  }
  // Beyond the model space no point is taken, as its file would be refused; at its edge
  // the point is found again like any other.
  EXPECT_THROW(s.AddControlPoint(T3DCoordinate{3e38f, -3e38f, 1e30f}), TNavoGeometryError);
  EXPECT_THROW(corner->SetCoordinate(T3DCoordinate{0, 1000000.1f, 0}), TNavoGeometryError);
  EXPECT_EQ(s.NumberOfControlPoints(), 8);
  const T3DCoordinate far{1e6f, -1e6f, 1e6f};
  TNavoSubdivisionControlPoint* added = s.AddControlPoint(far);
  EXPECT_EQ(s.AddControlPoint(far), added);
  EXPECT_EQ(s.NumberOfControlPoints(), 9);
}

// The text of the geometry error Run throws, or "" when it throws none.
template <class F>
std::string GeometryErrorOf(F Run) {
  try {
    Run();
  } catch (const TNavoGeometryError& error) {
    return error.what();
  }
  return "";
}

TEST(VRMLNodes, IndexesOutsideTheNodesThrowTheirTexts) {
  ScopedHeadlessUi ui;
  TVRMLCoordinate3 c;
  c.Points = {{1, 2, 3}};
  EXPECT_EQ(c.Point(0), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(GeometryErrorOf([&] { c.Point(1); }), "Point index out of bounds in TVRMLCoordinate3.FGetPoint");
  EXPECT_EQ(GeometryErrorOf([&] { c.Point(-1); }), "Point index out of bounds in TVRMLCoordinate3.FGetPoint");
  TVRMLIndexedFaceSet f;
  f.Faces = {{0, 1, 2}};
  EXPECT_EQ(f.Face(0), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(GeometryErrorOf([&] { f.Face(-1); }), "Face index out of bounds in TVRMLIndexedFaceSet.FGetFace");
  EXPECT_EQ(GeometryErrorOf([&] { f.Face(1); }), "Face index out of bounds in TVRMLIndexedFaceSet.FGetFace");
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
