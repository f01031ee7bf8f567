// The model check on small box hulls: inverted and inconsistent normals repaired and
// judged by CGAL and the hydrostatics engine, a seam of duplicated points merged, edges
// of three faces and leak points reported, silent runs and clean models.
#include <algorithm>
#include <map>
#include <tuple>

#include "commands/commands_fixture.h"
#include "commands/model_check.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/number_format.h"
#include "ship/hydrostatics/ship_design_hydrostatics.h"
#include "support/cgal_judge.h"

namespace navo::test {
namespace {

constexpr float kL = 20.0f, kB = 3.0f, kD = 4.0f;

// A closed box of length kL, breadth 2 kB and depth kD, all edges creases, outward.
testnets::TNet ClosedBox() {
  testnets::TNet net = testnets::Cube(kL, 2 * kB, kD);
  for (auto& p : net.Points) p.Y -= kB;
  for (const auto& f : net.Faces)
    for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
  return net;
}

// Point (i, j, k) of a half box with a ring at mid height: x i kL, y j kB, z k kD / 2.
int32_t BoxPoint(int32_t i, int32_t j, int32_t k) { return i + 2 * j + 4 * k; }

// The starboard half of a box (no face in the centre plane) split at mid height, with a
// deck there on the hull's edges in a layer of its own.
testnets::TNet HalfBoxWithDeck() {
  testnets::TNet net;
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t j = 0; j < 2; ++j)
      for (int32_t i = 0; i < 2; ++i) net.Points.push_back(T3DCoordinate{i * kL, j * kB, k * kD / 2});
  net.Faces = {{BoxPoint(0, 0, 0), BoxPoint(0, 1, 0), BoxPoint(1, 1, 0), BoxPoint(1, 0, 0)},   // bottom
               {BoxPoint(0, 0, 2), BoxPoint(1, 0, 2), BoxPoint(1, 1, 2), BoxPoint(0, 1, 2)},   // top
               {BoxPoint(0, 1, 0), BoxPoint(0, 1, 1), BoxPoint(1, 1, 1), BoxPoint(1, 1, 0)},   // side, lower and upper
               {BoxPoint(0, 1, 1), BoxPoint(0, 1, 2), BoxPoint(1, 1, 2), BoxPoint(1, 1, 1)},
               {BoxPoint(0, 0, 0), BoxPoint(0, 0, 1), BoxPoint(0, 1, 1), BoxPoint(0, 1, 0)},   // transom
               {BoxPoint(0, 0, 1), BoxPoint(0, 0, 2), BoxPoint(0, 1, 2), BoxPoint(0, 1, 1)},
               {BoxPoint(1, 0, 0), BoxPoint(1, 1, 0), BoxPoint(1, 1, 1), BoxPoint(1, 0, 1)},   // bow
               {BoxPoint(1, 0, 1), BoxPoint(1, 1, 1), BoxPoint(1, 1, 2), BoxPoint(1, 0, 2)},
               {BoxPoint(0, 0, 1), BoxPoint(0, 1, 1), BoxPoint(1, 1, 1), BoxPoint(1, 0, 1)}};  // the deck, facing down
  return net;
}

class ModelCheckTest : public CommandsTest {
 protected:
  void Build(const testnets::TNet& Net) {
    testnets::Build(ship.Surface(), Net);
    TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
    hull->SetUseInHydrostatics(true);
    hull->SetSymmetric(false);
    ship.ProjectSettings().SetProjectLength(kL);
    ship.ProjectSettings().SetProjectBeam(2 * kB);
    ship.ProjectSettings().SetProjectDraft(kD / 2);
    ship.SetFileChanged(false);
  }
  TNavoSubdivisionControlFace* Face(int32_t I) { return ship.Surface().GetControlFace(I); }
  // The control net as a polygon mesh, with its mirror image when the layers are symmetric
  // (points in the centre plane shared).
  cgal::TMesh Mesh(bool Mirror) {
    cgal::TMesh mesh;
    std::map<const TNavosubdivisionPoint*, int32_t> index, mirrored;
    for (const auto& p : ship.Surface().ControlPoints()) {
      const T3DCoordinate c = p->Coordinate();
      index[p.get()] = static_cast<int32_t>(mesh.Points.size());
      mesh.Points.push_back({c.X, c.Y, c.Z});
    }
    for (const auto& p : ship.Surface().ControlPoints()) {
      const T3DCoordinate c = p->Coordinate();
      if (!Mirror || std::fabs(c.Y) < 1e-6f) {
        mirrored[p.get()] = index[p.get()];
        continue;
      }
      mirrored[p.get()] = static_cast<int32_t>(mesh.Points.size());
      mesh.Points.push_back({c.X, -c.Y, c.Z});
    }
    for (const auto& f : ship.Surface().ControlFaces()) {
      std::vector<int32_t> ring, image;
      for (const TNavosubdivisionPoint* p : f->Points()) {
        ring.push_back(index[p]);
        image.insert(image.begin(), mirrored[p]);
      }
      mesh.Faces.push_back(ring);
      if (Mirror) mesh.Faces.push_back(image);
    }
    return mesh;
  }
  float Displacement() {
    TNavoShipDesignHydrostatics hydrostatics(ship);
    hydrostatics.SetDraft(kD / 2);
    hydrostatics.Calculate();
    return hydrostatics.HasErrors() ? 0.0f : hydrostatics.Data().Displacement;
  }
  std::vector<MessageDialogRequest> Dialogs() {
    std::vector<MessageDialogRequest> shown;
    for (const ShownMessage& m : ui->Shown)
      if (m.kind == ShownMessage::Kind::MessageDialog) shown.push_back(m.dialog);
    return shown;
  }
};

TEST_F(ModelCheckTest, InvertedBoxIsTurnedOutwardAsOneStep) {
  Build(ClosedBox());
  for (const auto& f : ship.Surface().ControlFaces()) f->FlipNormal();
  EXPECT_FALSE(cgal::IsOutwardOriented(Mesh(false)));
  EXPECT_LE(Displacement(), 0.0f);
  const TNavoModelCheckResult result = Model_Check(edit, true);
  EXPECT_EQ(result.FlippedOutward, 6);
  EXPECT_EQ(result.InconsistentNormals, 0);
  EXPECT_TRUE(cgal::IsOutwardOriented(Mesh(false)));
  // The engine sees the volume of the box below the draft.
  EXPECT_NEAR(Displacement(), kL * 2 * kB * kD / 2 * 1.025f, 0.02f * kL * 2 * kB * kD / 2);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Msg, "The following items were corrected:\r\n6 normals flipped to point outward.");
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.GetUndoObject(0)->UndoText(), "analyze surface");
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(ModelCheckTest, OneFaceAgainstItsNeighboursIsOneInconsistentNormal) {
  Build(ClosedBox());
  // The region grows from the last face: the first one is reached through neighbours.
  Face(0)->FlipNormal();
  const TNavoModelCheckResult result = Model_Check(edit, true);
  EXPECT_EQ(result.InconsistentNormals, 1);
  EXPECT_EQ(result.FlippedOutward, 0);
  EXPECT_TRUE(cgal::IsOutwardOriented(Mesh(false)));
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Msg, "The following items were corrected:\r\n1 inconsistent normals.");
}

TEST_F(ModelCheckTest, SeamOfDuplicatedPointsIsMergedOnlyWithResults) {
  // The half box; the bottom has its own copies of the two points it shares with the side.
  testnets::TNet net = ClosedBox();
  net = testnets::Cube(kL, kB, kD);
  net.Faces.erase(net.Faces.begin() + 2);  // the centre plane
  net.Points.push_back(net.Points[2]);
  net.Points.push_back(net.Points[3]);
  net.Faces[0] = {0, 8, 9, 1};
  Build(net);
  ship.Surface().GetLayer(0)->SetSymmetric(true);
  EXPECT_FALSE(cgal::IsClosed(Mesh(true)));

  // Silent: no merge, no message.
  TNavoModelCheckResult result = Model_Check(edit, false);
  EXPECT_EQ(result.DoubleEdges, 0);
  EXPECT_TRUE(ui->Shown.empty());

  result = Model_Check(edit, true);
  EXPECT_EQ(result.DoubleEdges, 3);
  EXPECT_TRUE(cgal::IsClosed(Mesh(true)));
  EXPECT_TRUE(cgal::IsOutwardOriented(Mesh(true)));
  EXPECT_EQ(ship.Surface().NumberOfControlFaces(), 5);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(Dialogs().back().Msg, "The following items were corrected:\r\n3 double edges.");
  EXPECT_EQ(ship.UndoCount(), 1);
  // Undo brings the seam back.
  edit.Undo();
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 10);
  EXPECT_FALSE(cgal::IsClosed(Mesh(true)));
}

TEST_F(ModelCheckTest, DeckOnTheHullsEdgesIsCountedWithoutAStep) {
  testnets::TNet net = HalfBoxWithDeck();
  Build(net);
  TNavoSubdivisionSurface& surface = ship.Surface();
  surface.GetLayer(0)->SetSymmetric(true);
  TNavoSubdivisionLayer* deck = surface.AddNewLayer();
  deck->SetSymmetric(true);
  deck->SetUseInHydrostatics(false);
  deck->AddControlFace(Face(8));
  const TNavoModelCheckResult result = Model_Check(edit, true);
  EXPECT_EQ(result.ManyFaceEdges, 3);
  EXPECT_FALSE(result.Changed);
  EXPECT_TRUE(result.LeakPoints.empty());
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Msg,
            "The following items were corrected:\r\n3 edges found with more then 2 faces connected to it!");
}

TEST_F(ModelCheckTest, TwelveLeakPointsListTheFirstTenByHeight) {
  // An open sheet: its 12 border points leak. Heights rise with x, so ties go by x, then y.
  Build(testnets::Grid(3, 3, 2.0f, [](float X) { return 0.5f * X + 3.0f; }));
  const TNavoModelCheckResult result = Model_Check(edit, true);
  ASSERT_EQ(result.LeakPoints.size(), 12u);
  std::vector<T3DCoordinate> expected = result.LeakPoints;
  std::sort(expected.begin(), expected.end(), [](const T3DCoordinate& A, const T3DCoordinate& B) {
    return std::tie(A.Z, A.X, A.Y) < std::tie(B.Z, B.X, B.Y);
  });
  EXPECT_EQ(result.LeakPoints, expected);
  std::string text = "The model contains a total of 12 leak points.\r\nOnly the first 10 are shown:\r\n";
  for (int32_t i = 0; i < 10; ++i)
    text += "\r\n" + FormatFixed(expected[i].X, 7, 3) + ", " + FormatFixed(expected[i].Y, 7, 3) + ", " +
            FormatFixed(expected[i].Z, 7, 3);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(Dialogs()[0].Msg, text);
  EXPECT_EQ(Dialogs()[0].DlgType, mtWarning);
  EXPECT_EQ(text.find("-3.000, -3.000, 1.500"), text.find("\r\n\r\n") + 4);
}

TEST_F(ModelCheckTest, SilentRunRepairsNormalsWithoutAWord) {
  Build(ClosedBox());
  for (const auto& f : ship.Surface().ControlFaces()) f->FlipNormal();
  const TNavoModelCheckResult result = Model_Check(edit, false);
  EXPECT_EQ(result.FlippedOutward, 6);
  EXPECT_TRUE(cgal::IsOutwardOriented(Mesh(false)));
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ship.UndoCount(), 1);
}

TEST_F(ModelCheckTest, CleanModelTakesNoStepAndSaysSoOnlyWhenAsked) {
  Build(ClosedBox());
  EXPECT_FALSE(Model_Check(edit, false).Changed);
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_FALSE(Model_Check(edit, true).Changed);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::Message);
  EXPECT_EQ(ui->Shown[0].text, "Model is ok.");
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_FALSE(ship.FileChanged());
}

}  // namespace
}  // namespace navo::test
