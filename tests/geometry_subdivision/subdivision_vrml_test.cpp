// The surface's VRML import through the VRML reader interface, with a small stand-in
// reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
  IndexedFaceSet { coordIndex [ 1, 4, 5, 2, -1, 4, 4, 9, -1 ] }
})");
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::Cube());
  s.LoadVRMLFile(file);
  EXPECT_EQ(s.NumberOfControlPoints(), 6);
  EXPECT_EQ(s.NumberOfControlFaces(), 2);  // the face of one distinct valid point is dropped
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
  s.LoadVRMLFile(file);
  ASSERT_EQ(FUi->Shown.size(), 1u);
  EXPECT_EQ(FUi->Shown[0].dialog.Msg, "No meshdata could be imported.");
  EXPECT_EQ(FUi->Shown[0].dialog.DlgType, mtError);
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
  FUi->Shown.clear();
  s.LoadVRMLFile("/nonexistent/navo/hull.wrl");
  EXPECT_TRUE(FUi->Shown.empty());
  EXPECT_EQ(s.NumberOfControlFaces(), 6);
}

TEST(VRMLNodes, IndexesOutsideTheNodesGiveEmptyAnswersAndMessages) {
  ScopedHeadlessUi ui;
  TVRMLCoordinate3 c;
  c.Points = {{1, 2, 3}};
  EXPECT_EQ(c.Point(0), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(c.Point(1), T3DCoordinate{});
  TVRMLIndexedFaceSet f;
  f.Faces = {{0, 1, 2}};
  EXPECT_EQ(f.Face(-1), std::vector<int32_t>{});
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].dialog.Msg, "Point index out of bounds in TVRMLCoordinate3.FGetPoint");
  EXPECT_EQ(ui->Shown[1].dialog.Msg, "Face index out of bounds in TVRMLIndexedFaceSet.FGetFace");
}

}  // namespace
}  // namespace navo
