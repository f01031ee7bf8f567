// Picking a general cargo object in a 2D arrangement view: 0 on its mesh, the pixel
// distance to its nearest edge elsewhere in its screen box, 10000 outside the box and in
// views that show no general cargo; with handles, only the handles of its box pick it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "cargo_fixtures.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "support/test_viewport.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {
namespace {

using test::TCargoOwnerStandIn;

constexpr int32_t kNotPicked = 10000;

// A view of the general-cargo or crane arrangement.
class TCargoView : public TNavo2DArrangementView {
 public:
  using TNavo2DArrangementView::TNavo2DArrangementView;
  bool ShowsGeneralCargo() const override { return true; }
};

// A cube of side 4 turned 45° about Y, centred at (10, 0, 2): a diamond in a profile
// view, drawn 12 pixels per metre.
class CargoPicking : public ::testing::Test {
 protected:
  CargoPicking() {
    Owner.Models = &Models;
    Cube.SetCargoModel(Models.OfType(gcBox));
    Cube.SetTransformationMatrix(RotationMatrixY(45.0f));
    Cube.SetScale({kSide, kSide, kSide});
    Cube.SetTranslation(kCentre);
    Viewport.View = fvPlan;
    Viewport.Scale = 12.0f;
  }

  TPoint OnScreen(const T3DCoordinate& P) { return Viewport.Project(View.Project(P, false)); }
  // The diamond's corners in the profile: ahead, above, aft and below the centre.
  TPoint Corner(int32_t K) {
    const float h = kSide * std::numbers::sqrt2_v<float> / 2.0f;
    const float dx[] = {h, 0.0f, -h, 0.0f}, dz[] = {0.0f, h, 0.0f, -h};
    return OnScreen({kCentre.X + dx[K], 0.0f, kCentre.Z + dz[K]});
  }

  static constexpr float kSide = 4.0f;
  static constexpr T3DCoordinate kCentre{10.0f, 0.0f, 2.0f};
  TNavoGeneralCargoModelList Models;
  TCargoOwnerStandIn Owner;
  TNavoGeneralCargoObject Cube{&Owner};
  TNavo2DArrangement Arrangement;
  TCargoView View{&Arrangement, fvProfile};
  TNavoTestViewport Viewport{400, 240};
};

// Where the cursor is, and what picking answers there.
struct TPickRow {
  const char* Name;
  TPoint At;
  int32_t Expected;
};

// The pixel distance of P from the segment A–B, its foot on the segment.
double SegmentDistance(const TPoint& P, const TPoint& A, const TPoint& B) {
  const double ux = B.X - A.X, uy = B.Y - A.Y, vx = P.X - A.X, vy = P.Y - A.Y;
  const double t = (ux * vx + uy * vy) / (ux * ux + uy * uy);
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 1.0);
  return std::abs(ux * vy - uy * vx) / std::sqrt(ux * ux + uy * uy);
}

TEST_F(CargoPicking, TheMeshPicksAndTheRestOfTheBoxGivesTheDistanceToItsEdge) {
  T3DCoordinate min, max;
  Cube.Extents(min, max);
  const TRect box = View.BoundingBox(min, max, Viewport);
  const TPoint centre = OnScreen(kCentre), ahead = Corner(0), above = Corner(1), aft = Corner(2);
  // The box's top-left corner lies beyond the diamond's upper aft edge.
  const TPoint nook{box.Left + 4, box.Top + 4};
  const TPickRow rows[] = {
      {"the centre, on a face", centre, 0},
      {"an edge's middle", {(above.X + aft.X) / 2, (above.Y + aft.Y) / 2}, 0},
      {"a corner of the diamond", ahead, 0},
      {"inside the box, off the mesh", nook,
       static_cast<int32_t>(std::nearbyint(SegmentDistance(nook, above, aft)))},
      {"just outside the box", {box.Left - 1, centre.Y}, kNotPicked},
      {"far away", {5, 5}, kNotPicked},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Cube.DistanceToCursor(row.At.X, row.At.Y, false, View, Viewport), row.Expected) << row.Name;
  }
  EXPECT_GT(rows[3].Expected, 3);
  // Another kind of view shows no cargo to pick.
  TNavo2DArrangementView plain(&Arrangement, fvProfile);
  EXPECT_EQ(Cube.DistanceToCursor(centre.X, centre.Y, false, plain, Viewport), kNotPicked);
  EXPECT_EQ(Cube.DistanceToCursor(centre.X, centre.Y, true, plain, Viewport), kNotPicked);
}

TEST_F(CargoPicking, WithHandlesOnlyTheHandlesOfTheBoxPick) {
  Cube.RotationHandleOrientation = 90.0f;
  T3DCoordinate min, max;
  Cube.Extents(min, max);
  const TRect box = View.BoundingBox(min, max, Viewport);
  const TPoint centre = OnScreen(kCentre);
  const int32_t width = box.Right - box.Left, r = width >= 60 ? width / 4 : 15;
  const TPickRow rows[] = {
      {"the translation", centre, 0},
      {"the rotation handle, below it on screen", {centre.X, centre.Y + r}, 0},
      {"a corner", {box.Right, box.Bottom}, 0},
      {"an edge's middle", {box.Left, (box.Top + box.Bottom) / 2}, 0},
      {"on the mesh, off the handles", {centre.X + 6, centre.Y - 6}, kNotPicked},
      {"far away", {5, 5}, kNotPicked},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Cube.DistanceToCursor(row.At.X, row.At.Y, true, View, Viewport), row.Expected) << row.Name;
  }
}

TEST_F(CargoPicking, WithoutAModelTheUnitBoxPicksEverywhereInside) {
  TNavoGeneralCargoObject loose(&Owner);
  // The unit box from the origin: X 0 .. 1 and Z 0 .. 1 in the profile.
  const TPoint lo = OnScreen({0.0f, 0.0f, 0.0f}), hi = OnScreen({1.0f, 0.0f, 1.0f});
  const TPoint middle{(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2};
  EXPECT_EQ(loose.DistanceToCursor(middle.X, middle.Y, false, View, Viewport), 0);
  EXPECT_EQ(loose.DistanceToCursor(lo.X, lo.Y, false, View, Viewport), 0);
  EXPECT_EQ(loose.DistanceToCursor(hi.X + 5, middle.Y, false, View, Viewport), kNotPicked);
}

}  // namespace
}  // namespace navo
