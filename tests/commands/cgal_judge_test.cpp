// The bodies the geometry commands make, judged by CGAL: closed, outward, their volume.
#include <cmath>
#include <limits>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "net_builders.h"
#include "support/cgal_judge.h"

namespace navo::test {
namespace {

// The control net as a polygon mesh.
cgal::TMesh ControlMesh(const TNavoSubdivisionSurface& Surface) {
  cgal::TMesh mesh;
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    const T3DCoordinate p = Surface.GetControlPoint(i)->Coordinate();
    mesh.Points.push_back({p.X, p.Y, p.Z});
  }
  for (int32_t i = 0; i < Surface.NumberOfControlFaces(); ++i) {
    std::vector<int32_t> ring;
    for (const TNavosubdivisionPoint* p : Surface.GetControlFace(i)->Points())
      ring.push_back(Surface.IndexOfControlPoint(static_cast<const TNavoSubdivisionControlPoint*>(p)));
    mesh.Faces.push_back(ring);
  }
  return mesh;
}

class GeometryBodiesTest : public CommandsTest {
 protected:
  void SelectAllPoints() {
    for (int32_t i = 0; i < ship.Surface().NumberOfControlPoints(); ++i)
      ship.Surface().GetControlPoint(i)->SetSelected(true);
  }
};

TEST_F(GeometryBodiesTest, AMirroredHalfBoxIsClosedOutwardAndTwiceAsLarge) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  BuildHalfBox(surface, T3DCoordinate{2, 1, 1});
  for (int32_t i = 0; i < surface.NumberOfControlFaces(); ++i) surface.GetControlFace(i)->SetSelected(true);
  dialogs.MirrorAnswers = {std::pair{T3DPlane{0, 1, 0, 0}, true}};
  edit.Modelling().Face_MirrorPlane();
  EXPECT_EQ(edit.UndoCaption(), "Undo mirror");
  EXPECT_EQ(surface.NumberOfControlPoints(), 12);  // the four on the centre plane are shared
  EXPECT_EQ(surface.NumberOfControlFaces(), 10);
  EXPECT_EQ(surface.NumberOfSelectedControlFaces(), 0);
  for (int32_t i = 0; i < surface.NumberOfControlEdges(); ++i) {
    EXPECT_EQ(surface.GetControlEdge(i)->NumberOfFaces(), 2);
    EXPECT_TRUE(surface.GetControlEdge(i)->Crease());
  }
  cgal::TMesh mesh = cgal::TriangulateFaces(ControlMesh(surface));
  EXPECT_TRUE(cgal::IsClosed(mesh));
  EXPECT_TRUE(cgal::IsOutwardOriented(mesh));
  EXPECT_NEAR(cgal::Volume(mesh), 4.0, 1e-9);

  SelectAllPoints();
  dialogs.VectorAnswers = {T3DCoordinate{1, -1, 1}};
  edit.Modelling().Face_Scale();
  mesh = cgal::TriangulateFaces(ControlMesh(surface));
  EXPECT_TRUE(cgal::IsOutwardOriented(mesh));
  EXPECT_NEAR(cgal::Volume(mesh), 4.0, 1e-9);
}

TEST_F(GeometryBodiesTest, AFaceInTheMirrorPlaneGetsNoMirrorFace) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  BuildGridNet(surface, 2, 3, [](int32_t I, int32_t J) { return T3DCoordinate{static_cast<float>(J), 0.0f, 1.0f * I}; });
  const int32_t points = surface.NumberOfControlPoints(), faces = surface.NumberOfControlFaces();
  surface.GetControlFace(0)->SetSelected(true);
  dialogs.MirrorAnswers = {std::pair{T3DPlane{0, 1, 0, 0}, true}};
  edit.Modelling().Face_MirrorPlane();
  EXPECT_EQ(surface.NumberOfControlFaces(), faces);
  EXPECT_EQ(surface.NumberOfControlPoints(), points);
  for (int32_t i = 0; i < surface.NumberOfControlEdges(); ++i) EXPECT_LE(surface.GetControlEdge(i)->NumberOfFaces(), 2);
}

TEST_F(GeometryBodiesTest, ABoxHasEightPointsAndSixOutwardFaces) {
  TNavoSubdivisionSurface& surface = ship.Surface();
  dialogs.BoxAnswers = {TNavoBoxInput{{1, 2, 3}, {0, 0, 0}, false}, TNavoBoxInput{{1, 1, 1}, {1, 1, 1}, true}};
  edit.Modelling().Geometry_AddBox();
  EXPECT_EQ(surface.NumberOfControlPoints(), 8);
  EXPECT_EQ(surface.NumberOfControlFaces(), 6);
  const cgal::TMesh mesh = cgal::TriangulateFaces(ControlMesh(surface));
  EXPECT_TRUE(cgal::IsClosed(mesh));
  EXPECT_TRUE(cgal::IsOutwardOriented(mesh));
  EXPECT_NEAR(cgal::Volume(mesh), 6.0, 1e-9);
  EXPECT_EQ(edit.UndoCaption(), "Undo add box");
  const int32_t steps = ship.UndoCount(), layers = surface.NumberOfLayers();
  edit.Modelling().Geometry_AddBox();  // a point: no side, no step, no layer
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(surface.NumberOfLayers(), layers);
  EXPECT_EQ(surface.NumberOfControlPoints(), 8);
}

// The distance of P from the line through S along the unit vector U.
double AxisDistance(const T3DCoordinate& P, const T3DCoordinate& S, const std::array<double, 3>& U) {
  const double w[3] = {P.X - S.X, static_cast<double>(P.Y) - S.Y, static_cast<double>(P.Z) - S.Z};
  const double along = w[0] * U[0] + w[1] * U[1] + w[2] * U[2];
  return std::sqrt(std::max(0.0, w[0] * w[0] + w[1] * w[1] + w[2] * w[2] - along * along));
}

TEST_F(GeometryBodiesTest, CylinderEndsPassThroughTheirRingPoints) {
  struct TCase {
    int32_t N;
    float R1, R2;
    T3DCoordinate S, E;
  };
  for (const TCase& c : {TCase{4, 1, 1, {0, 0, 0}, {0, 1, 0}}, TCase{4, 2, 1, {0, 0, 0}, {0, 0, 3}},
                         TCase{12, 1, 2, {0, 0, 0}, {5, 0, 0}}, TCase{12, 2, 2, {1, 2, 3}, {3, 1, 5}},
                         TCase{4, 1, 2, {-1, 0.5f, 2}, {1, 2, 4}}}) {
    SCOPED_TRACE("n " + std::to_string(c.N) + ", R " + std::to_string(c.R1) + " to " + std::to_string(c.R2));
    ship.Clear();
    TNavoSubdivisionSurface& surface = ship.Surface();
    dialogs.CylinderAnswers = {TNavoCylinderInput{c.S, c.E, c.R1, c.R2, c.N, false}};
    edit.Modelling().Geometry_AddCylinder();
    ASSERT_EQ(surface.NumberOfControlPoints(), 2 * c.N);
    ASSERT_EQ(surface.NumberOfControlFaces(), c.N);
    const double length = PointDistanceExt(c.S, c.E);
    const std::array<double, 3> u{(c.E.X - c.S.X) / length, (c.E.Y - c.S.Y) / length, (c.E.Z - c.S.Z) / length};
    const double factor = 6.0 / (4.0 + 2.0 * std::cos(2 * M_PI / c.N));
    for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i) {
      const TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
      const bool atStart = i < c.N;
      const float r = atStart ? c.R1 : c.R2;
      EXPECT_NEAR(AxisDistance(point->Coordinate(), c.S, u), r * factor, 1e-5 * std::max(1.0, length)) << i;
      EXPECT_FALSE(surface.GetControlEdge(0)->Crease());
      EXPECT_NEAR(AxisDistance(point->LimitPoint(), c.S, u), r, 1e-4 * r) << i;
    }
    const cgal::TMesh mesh = cgal::TriangulateFaces(ControlMesh(surface));
    EXPECT_FALSE(cgal::IsClosed(mesh));  // a tube, open at both ends
  }
}

TEST_F(GeometryBodiesTest, CylindersThatCannotBeBuiltAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const TNavoCylinderInput& input :
       {TNavoCylinderInput{{0, 0, 0}, {0, 1, 0}, 0, 1, 6, false}, TNavoCylinderInput{{0, 0, 0}, {0, 1, 0}, 1, -1, 6, false},
        TNavoCylinderInput{{1, 1, 1}, {1, 1, 1}, 1, 1, 6, false}, TNavoCylinderInput{{0, 0, 0}, {0, 1, 0}, 1, 1, 3, false},
        TNavoCylinderInput{{0, 0, 0}, {0, 1, 0}, 1, 1, 51, false}, TNavoCylinderInput{{nan, 0, 0}, {0, 1, 0}, 1, 1, 6, false},
        TNavoCylinderInput{{0, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0}, 1, 1, 6, false}}) {
    dialogs.CylinderAnswers = {input};
    const size_t shown = ui->Shown.size();
    edit.Modelling().Geometry_AddCylinder();
    EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 0);
    EXPECT_EQ(ship.UndoCount(), 0);
    EXPECT_EQ(ui->Shown.size(), shown + 1);
  }
}

}  // namespace
}  // namespace navo::test
