// Writing the hull surface's patches: what single faces become, the surface settings
// put back, repeatable files, and what is not written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exchange/formats/iges_lines.h"
#include "exchange/formats/iges_list.h"
#include "geometry/curves/spline.h"
#include "exchange/formats/iges_surface_export.h"
#include "foundation/snapshot_reading.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "support/paraboloid_net.h"

namespace navo {
namespace {

struct TExported {
  int32_t Written = 0;
  TNavoIGESList List;  // read back from the file text
  TNavoNotices Notices;
};

void ExportAndRead(TNavoSubdivisionSurface& Surface, TExported& Result, bool BothSides = false) {
  TNavoIGESList list;
  list.TimeStamp = "20260101.120000";
  Result.Written = WriteIGESSurfaces(Surface, BothSides, list, Result.Notices);
  TNavoNotices readNotices;
  ASSERT_EQ(Result.List.LoadFromText(list.FileText(), readNotices), TNavoIGESLoadStatus::Loaded);
}

std::vector<TNavoIgesEntity_128*> Surfaces(const TNavoIGESList& List) {
  std::vector<TNavoIgesEntity_128*> result;
  for (int32_t i = 0; i < List.Count(); ++i)
    if (auto* s = dynamic_cast<TNavoIgesEntity_128*>(List.Entity(i))) result.push_back(s);
  return result;
}

// The direction of the control net's normal (across its columns × across its rows)
// against the face's own: positive when the surface faces the same way.
float Facing(const TNavoIgesEntity_128& S, const std::vector<T3DCoordinate>& Face) {
  const auto& p = S.ControlPoints;
  const T3DCoordinate across = VectorDifference(p[1][S.ColCount - 2], p[1][1]);
  const T3DCoordinate down = VectorDifference(p[S.RowCount - 2][1], p[1][1]);
  const T3DCoordinate net = CrossProduct(across, down);
  const T3DCoordinate face = CrossProduct(VectorDifference(Face[1], Face[0]), VectorDifference(Face[2], Face[0]));
  return DotProduct(net, face);
}

void AddFace(TNavoSubdivisionSurface& Surface, std::vector<T3DCoordinate> Corners) {
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const T3DCoordinate& c : Corners) {
    points.push_back(Surface.AddControlPoint());
    points.back()->SetCoordinateDirect(c);
  }
  if (Surface.NumberOfLayers() == 0) Surface.AddNewLayer();
  Surface.AddControlFace(points, true, Surface.GetLayer(0));
  Surface.Initialize(1, 1, 1);
}

TEST(IgesSurfaceExportTest, AQuadATriangleAndATiltedFlatFaceGiveTheirGrids) {
  {  // One quad: one 5 × 5 surface, clamped cubic knots.
    TNavoSubdivisionSurface surface;
    const std::vector<T3DCoordinate> quad = {{0, 0, 0}, {2, 0, 0.5f}, {2, 1, 1}, {0, 1, 0.25f}};
    AddFace(surface, quad);
    TExported out;
    ExportAndRead(surface, out);
    const auto surfaces = Surfaces(out.List);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_GT(Facing(*surfaces[0], quad), 0);
    EXPECT_EQ(surfaces[0]->ColCount, 5);
    EXPECT_EQ(surfaces[0]->RowCount, 5);
    const TFloatArray knots = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1};
    EXPECT_EQ(surfaces[0]->ColKnots, knots);
    EXPECT_EQ(surfaces[0]->RowKnots, knots);
  }
  {  // One triangle: three 4 × 4 surfaces, one per child quad.
    TNavoSubdivisionSurface surface;
    const std::vector<T3DCoordinate> triangle = {{0, 0, 0}, {2, 0, 0}, {1, 2, 1}};
    AddFace(surface, triangle);
    TExported out;
    ExportAndRead(surface, out);
    const auto surfaces = Surfaces(out.List);
    ASSERT_EQ(surfaces.size(), 3u);
    // Each child faces the way the triangle does, as surfaces of whole grids do.
    for (const auto* s : surfaces) {
      EXPECT_EQ(s->ColCount * 10 + s->RowCount, 44);
      EXPECT_GT(Facing(*s, triangle), 0);
    }
  }
  {  // A flat quad in a tilted plane stays in it.
    TNavoSubdivisionSurface surface;
    const auto plane = [](float X, float Y) { return T3DCoordinate{X, Y, 0.3f * X - 0.7f * Y + 2}; };
    AddFace(surface, {plane(0, 0), plane(3, 0.5f), plane(2.5f, 2), plane(-0.5f, 1.5f)});
    TExported out;
    ExportAndRead(surface, out);
    double worst = 0;
    for (const auto& row : Surfaces(out.List).at(0)->ControlPoints)
      for (const T3DCoordinate& p : row) worst = std::max(worst, std::fabs(p.Z - (0.3 * p.X - 0.7 * p.Y + 2)));
    EXPECT_LE(worst, 1e-6 * 3);
  }
}

TEST(IgesSurfaceExportTest, CornersAreTheLimitPointsOfTheGrid) {
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 4, 3);
  TExported out;
  ExportAndRead(surface, out);
  const auto* s = Surfaces(out.List).at(0);
  // Marked corners stay where they are on the limit surface.
  const T3DCoordinate corners[] = {s->ControlPoints.front().front(), s->ControlPoints.front().back(),
                                   s->ControlPoints.back().front(), s->ControlPoints.back().back()};
  for (const T3DCoordinate& c : corners) {
    bool found = false;
    for (int32_t col : {0, 3})
      for (int32_t row : {0, 2}) found = found || PointDistance(c, test::ParaboloidPoint(col, row)) < 1e-5f;
    EXPECT_TRUE(found) << c.X << " " << c.Y << " " << c.Z;
  }
}

TEST(IgesSurfaceExportTest, SettingsAreRestoredAndFilesRepeat) {
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 5, 4, 2);
  surface.SetDesiredSubdivisionLevel(3);
  surface.SetSubdivisionMode(fmCatmullClark);
  surface.ProjectToLimitSurface = false;
  const auto write = [&] {
    TNavoIGESList list;
    list.TimeStamp = "20260101.120000";
    TNavoNotices notices;
    WriteIGESSurfaces(surface, true, list, notices);
    return list.FileText();
  };
  const std::string first = write();
  EXPECT_EQ(write(), first);
  EXPECT_EQ(surface.DesiredSubdivisionLevel(), 3);
  EXPECT_EQ(surface.SubdivisionMode(), fmCatmullClark);
  EXPECT_FALSE(surface.ProjectToLimitSurface);
  // The colour definitions in layer order: the first layer's colour first.
  TNavoIGESList read;
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromText(first, notices), TNavoIGESLoadStatus::Loaded);
  EXPECT_EQ(static_cast<TNavoIgesEntity_314*>(read.Entity(0))->Color(), surface.GetLayer(0)->Color());
  EXPECT_EQ(static_cast<TNavoIgesEntity_314*>(read.Entity(1))->Color(), 0x00A0FF);
}

TEST(IgesSurfaceExportTest, HiddenLayersAndNonFinitePoints) {
  TNavoSubdivisionSurface surface;
  test::BuildParaboloidNet(surface, 5, 4, 2);
  surface.GetLayer(1)->SetVisible(false);
  TExported out;
  ExportAndRead(surface, out);
  EXPECT_EQ(out.List.Count(), 1 + out.Written);  // one colour definition
  surface.GetLayer(1)->SetVisible(true);
  {
    // No setter takes such a point: it is put in as a snapshot would read it back.
    const TNavoSnapshotReading asWritten;
    surface.ControlPoints().back()->SetCoordinateDirect({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  }
  TNavoIGESList list;
  TNavoNotices notices;
  EXPECT_EQ(WriteIGESSurfaces(surface, false, list, notices), -1);
  EXPECT_EQ(list.DirectorySection().size(), 0u);
  ASSERT_FALSE(notices.Empty());
  EXPECT_NE(notices.Items()[0].Text.find(surface.GetLayer(1)->Name()), std::string::npos);
  EXPECT_EQ(surface.DesiredSubdivisionLevel(), 1);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A station with a knuckle in the middle gives two curves that share it; a piece of two
// points has degree 1.
TEST(IgesLinesTest, CurvesAreCutAtKnuckles) {
  TNavoSpline station;
  for (const T3DCoordinate& p : std::vector<T3DCoordinate>{{5, 0, 0}, {5, 1, 0.1f}, {5, 2, 0.5f}, {5, 2.2f, 1.5f},
                                                            {5, 2.3f, 2.5f}})
    station.Add(p);
  station.SetKnuckle(2, true);
  TNavoSpline twoPoints;
  twoPoints.Add({1, 0, 0});
  twoPoints.Add({1, 1, 1});
  TNavoIGESList list;
  EXPECT_EQ(AddIGESCurvePieces(station, 1, list), 2);
  EXPECT_EQ(AddIGESCurvePieces(twoPoints, 1, list), 1);
  TNavoIGESList read;
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromText(list.FileText(), notices), TNavoIGESLoadStatus::Loaded);
  ASSERT_EQ(read.Count(), 3);
  auto* first = static_cast<TNavoIgesEntity_126*>(read.Entity(0));
  auto* second = static_cast<TNavoIgesEntity_126*>(read.Entity(1));
  auto* line = static_cast<TNavoIgesEntity_126*>(read.Entity(2));
  EXPECT_EQ(first->ControlPoints.back(), station.Points(2));
  EXPECT_EQ(second->ControlPoints.front(), station.Points(2));
  EXPECT_EQ(first->Degree, 2);
  EXPECT_EQ(second->Degree, 2);
  EXPECT_EQ(line->Degree, 1);
  EXPECT_EQ(first->Value(1.0f), second->Value(0.0f));
}

}  // namespace
}  // namespace navo
