// The camera against an independent pinhole camera built with Eigen in double precision.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <algorithm>
#include <cmath>
#include <random>

#include "render/camera.h"

namespace navo {
namespace {

struct TBox {
  T3DCoordinate Min, Max;
};

// The view is a turn about the box centre (angle about Z, then elevation about the new
// Y), followed by a pinhole camera on the line Y = Z = 0 of the turned frame, looking
// along -X from beyond the turned box.
struct TReferenceCamera {
  Eigen::Affine3d Turn;
  double CameraX = 0, Factor = 0, Scale = 0, CentreX = 0, CentreY = 0;

  Eigen::Vector2d Plane(const Eigen::Vector3d& p) const {
    const Eigen::Vector3d t = Turn * p;
    const double depth = CameraX - t.x();
    return {Factor * t.y() / depth, Factor * t.z() / depth};
  }
  Eigen::Vector2d Pixel(const Eigen::Vector3d& p) const {
    const Eigen::Vector2d uv = Plane(p);
    return {Scale * uv.x() + CentreX, CentreY - Scale * uv.y()};
  }
};

Eigen::Vector3d V(const T3DCoordinate& p) { return {p.X, p.Y, p.Z}; }

std::vector<Eigen::Vector3d> Corners(const TBox& box) {
  std::vector<Eigen::Vector3d> result;
  for (int i = 0; i < 8; ++i)
    result.emplace_back(i & 1 ? box.Max.X : box.Min.X, i & 2 ? box.Max.Y : box.Min.Y, i & 4 ? box.Max.Z : box.Min.Z);
  return result;
}

TReferenceCamera Reference(const TBox& box, double angle, double elevation, TNavoViewType view, double fovDegrees,
                           int w, int h) {
  TReferenceCamera c;
  const Eigen::Vector3d mid = 0.5 * (V(box.Min) + V(box.Max));
  const double deg = M_PI / 180.0;
  c.Turn = Eigen::Translation3d(mid) * Eigen::AngleAxisd(elevation * deg, Eigen::Vector3d::UnitY()) *
           Eigen::AngleAxisd(angle * deg, Eigen::Vector3d::UnitZ()) * Eigen::Translation3d(-mid);
  const double dy = box.Max.Y - box.Min.Y, dz = box.Max.Z - box.Min.Z;
  double size = std::hypot(dy, dz);
  if (size == 0) size = 0.01;
  const double distance = view == fvPerspective ? std::min(100000.0, size * 1.6 / std::atan(fovDegrees * deg)) : 1e8;
  // The distance beyond the box, or beyond the turned box where the first would not
  // be in front of it.
  double front = box.Max.X;
  for (const auto& p : Corners(box)) front = std::max(front, (c.Turn * p).x());
  c.CameraX = box.Max.X + distance;
  if (c.CameraX <= front) c.CameraX = front + distance;
  c.Factor = c.CameraX - mid.x();
  double minU = 1e300, maxU = -1e300, minV = 1e300, maxV = -1e300;
  for (const auto& p : Corners(box)) {
    const Eigen::Vector2d uv = c.Plane(p);
    minU = std::min(minU, uv.x());
    maxU = std::max(maxU, uv.x());
    minV = std::min(minV, uv.y());
    maxV = std::max(maxV, uv.y());
  }
  c.Scale = 0.99 * std::min(w / (maxU - minU), h / (maxV - minV));
  // Centre the projected box in the picture.
  c.CentreX = w / 2.0 - c.Scale * (minU + maxU) / 2.0;
  c.CentreY = h / 2.0 + c.Scale * (minV + maxV) / 2.0;
  return c;
}

struct TViewCase {
  TNavoViewType View;
  float Angle, Elevation;
};

const TViewCase kViews[] = {
    {fvBodyplan, 0, 0}, {fvProfile, 90, 0}, {fvPlan, 90, 90}, {fvPerspective, 20, 20}, {fvPerspective, -135, 35}};
const TBox kBoxes[] = {{{12.0f, -3.0f, 1.5f}, {52.0f, 4.0f, 9.0f}}, {{-1, -1, -1}, {1, 1, 1}}};
const std::pair<int, int> kSizes[] = {{640, 480}, {301, 777}};
const TNavoCameraType kLenses[] = {ftWide, ftStandard, ftShortTele, ftMediumTele, ftFarTele};

TEST(Camera, LensFieldsOfView) {
  const float expected[] = {60.26f, 34.99f, 21.25f, 15.07f, 9.93f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(FieldOfViewOf(kLenses[i]), expected[i], 0.005f) << i;
}

TEST(Camera, ProjectionAgreesWithIndependentPinholeCamera) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const TViewCase& view : kViews)
    for (const TBox& box : kBoxes)
      for (auto [w, h] : kSizes)
        for (TNavoCameraType lens : kLenses) {
          TNavoCamera camera;
          camera.FViewType = view.View;
          camera.FAngle = view.Angle;
          camera.FElevation = view.Elevation;
          camera.FCameraType = lens;
          camera.FFieldOfView = FieldOfViewOf(lens);
          camera.Fit(box.Min, box.Max, w, h);
          TReferenceCamera ref = Reference(box, view.Angle, view.Elevation, view.View, camera.FFieldOfView, w, h);
          // The picture centre is a whole pixel; its placement is checked below.
          ref.CentreX = camera.FScreencenter.X;
          ref.CentreY = camera.FScreencenter.Y;
          double maxError = 0;
          std::vector<Eigen::Vector3d> points = Corners(box);
          for (int i = 0; i < 50; ++i) {
            points.emplace_back(box.Min.X + unit(random) * (box.Max.X - box.Min.X),
                                box.Min.Y + unit(random) * (box.Max.Y - box.Min.Y),
                                box.Min.Z + unit(random) * (box.Max.Z - box.Min.Z));
          }
          for (const auto& p : points) {
            const TPoint got = camera.Project({float(p.x()), float(p.y()), float(p.z())});
            const Eigen::Vector2d want = ref.Pixel(p);
            maxError = std::max({maxError, std::fabs(got.X - want.x()), std::fabs(got.Y - want.y())});
          }
          EXPECT_LE(maxError, 1.0) << "view " << int(view.View) << " angle " << view.Angle << " lens " << int(lens)
                                   << " size " << w << "x" << h;

          // Fitted: centred, and the limiting side filled to 99 %.
          int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
          for (const auto& p : Corners(box)) {
            const TPoint q = camera.Project({float(p.x()), float(p.y()), float(p.z())});
            minX = std::min(minX, q.X), maxX = std::max(maxX, q.X), minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
          }
          EXPECT_NEAR((minX + maxX) / 2.0, w / 2.0, 1.5);
          EXPECT_NEAR((minY + maxY) / 2.0, h / 2.0, 1.5);
          const double fillX = (maxX - minX) / (0.99 * w), fillY = (maxY - minY) / (0.99 * h);
          EXPECT_NEAR(std::max(fillX, fillY), 1.0, 3.0 / std::min(w, h));
          EXPECT_LE(std::min(fillX, fillY), 1.0 + 3.0 / std::min(w, h));
        }
}

TEST(Camera, StandsTheDistanceBeyondTheBoxUnlessThatIsInsideTheTurnedBox) {
  // An ordinary model: the camera is the distance beyond the box's largest X, wherever
  // the turned corners lie (stored views depend on it).
  TNavoCamera cube;
  cube.Fit({-1, -1, -1}, {1, 1, 1}, 640, 480);
  EXPECT_NEAR(cube.FCameraLocation.X, 1.0f + cube.FDistance, 1e-4f);
  EXPECT_NEAR(cube.FCameraLocation.X, 9.256f, 0.005f);

  // A model so wide that the distance is capped: turned by the default angle, beyond its
  // box alone the camera would stand inside the turned box, so it steps back beyond the
  // turned corners.
  TNavoCamera huge;
  const T3DCoordinate low{0, -5e5f, -1}, high{1, 5e5f, 1};
  huge.Fit(low, high, 640, 480);
  float front = -INFINITY;
  for (const auto& p : Corners({low, high})) front = std::max(front, huge.RotatedPoint({float(p.x()), float(p.y()), float(p.z())}).X);
  EXPECT_GT(front, high.X + huge.FDistance);
  EXPECT_NEAR(huge.FCameraLocation.X, front + huge.FDistance, 1.0f);
}

TEST(Camera, TurnBackIsTheInverse) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> angle(-180.0f, 180.0f), elevation(-90.0f, 90.0f), unit(0.0f, 1.0f);
  const TBox box = kBoxes[0];
  const float size = std::sqrt(40.0f * 40 + 7 * 7 + 7.5f * 7.5f);
  for (int i = 0; i < 200; ++i) {
    TNavoCamera camera;
    camera.FAngle = angle(random);
    camera.FElevation = elevation(random);
    camera.Fit(box.Min, box.Max, 400, 300);
    const T3DCoordinate p{box.Min.X + unit(random) * 40, box.Min.Y + unit(random) * 7, box.Min.Z + unit(random) * 7.5f};
    const T3DCoordinate back = camera.RotatedPointBack(camera.RotatedPoint(p));
    EXPECT_NEAR(back.X, p.X, 1e-5f * size);
    EXPECT_NEAR(back.Y, p.Y, 1e-5f * size);
    EXPECT_NEAR(back.Z, p.Z, 1e-5f * size);
  }
}

TEST(Camera, BackProjectionGivesInPlaneCoordinates) {
  const TBox box = kBoxes[0];
  const struct {
    TViewCase View;
    int First, Second;  // model axes 0 = X, 1 = Y, 2 = Z
  } cases[] = {{kViews[0], 1, 2}, {kViews[1], 0, 2}, {kViews[2], 0, 1}};
  for (const auto& c : cases) {
    TNavoCamera camera;
    camera.FViewType = c.View.View;
    camera.FAngle = c.View.Angle;
    camera.FElevation = c.View.Elevation;
    camera.Fit(box.Min, box.Max, 640, 480);
    const float pixel = 1.0f / (camera.FScale * camera.FZoom);
    for (const T3DCoordinate p : {T3DCoordinate{20, -2, 3}, T3DCoordinate{50, 3.5f, 8}, T3DCoordinate{12, 0, 1.5f}}) {
      const T2DCoordinate back = camera.ProjectBackTo2D(camera.Project(p));
      const float coords[] = {p.X, p.Y, p.Z};
      EXPECT_NEAR(back.X, coords[c.First], pixel) << int(c.View.View);
      EXPECT_NEAR(back.Y, coords[c.Second], pixel) << int(c.View.View);
    }
  }
}

TEST(Camera, BackProjectionOfABoxWithoutLengthStaysFinite) {
  TNavoCamera camera;
  camera.FViewType = fvBodyplan;
  camera.FAngle = camera.FElevation = 0;
  camera.Fit({5, -2, 0}, {5, 2, 3}, 200, 200);
  const T3DCoordinate p{5, 1, 2};
  const T3DCoordinate back = camera.ProjectBack(camera.Project(p), p);
  EXPECT_NEAR(back.Y, 1, 0.05f);
  EXPECT_NEAR(back.Z, 2, 0.05f);
  EXPECT_TRUE(std::isfinite(back.X));
}

TEST(Camera, ZoomKeepsTheCentrePointAndNeverTurnsAround) {
  TNavoCamera camera;
  camera.Fit(kBoxes[0].Min, kBoxes[0].Max, 640, 480);
  camera.FPan = {37, -21};
  const TPoint centre = camera.FScreencenter;
  // Each step keeps the model point under the screen centre there (the pan is whole
  // pixels, so steps are checked one at a time).
  for (int i = 0; i < 40; ++i) {
    const T3DCoordinate under = camera.ProjectBack(centre, {30, 0, 5});
    i < 20 ? camera.ZoomIn() : camera.ZoomOut();
    const TPoint now = camera.Project(under);
    EXPECT_LE(std::abs(now.X - centre.X), 1) << i;
    EXPECT_LE(std::abs(now.Y - centre.Y), 1) << i;
    if (i == 19) {
      EXPECT_NEAR(camera.FZoom, std::pow(1.02f, 20.0f), 1e-4f);
    }
  }
  EXPECT_NEAR(camera.FZoom, 1.0f, 1e-5f);

  // Zooming in stops at the limit and never zooms out.
  for (int i = 0; i < 3000; ++i) {
    const float before = camera.FZoom;
    camera.ZoomIn();
    ASSERT_GE(camera.FZoom, before);
  }
  EXPECT_LE(camera.FZoom, camera.MaxZoom() * 1.0001f);
  EXPECT_FALSE(camera.SetZoom(0.0f));
  EXPECT_FALSE(camera.SetZoom(-2.0f));
  EXPECT_FALSE(camera.SetZoom(NAN));
  EXPECT_FALSE(camera.SetZoom(INFINITY));
  for (int i = 0; i < 3000; ++i) camera.ZoomOut();
  EXPECT_GE(camera.FZoom, kMinimumZoom * 0.999f);
}

TEST(Camera, ZoomInFromOneRoundsThePan) {
  TNavoCamera camera;
  camera.Fit(kBoxes[1].Min, kBoxes[1].Max, 100, 100);
  camera.FPan = {10, 0};
  camera.ZoomIn();
  EXPECT_FLOAT_EQ(camera.FZoom, 1.02f);
  EXPECT_EQ(camera.FPan, (TPoint{10, 0}));
}

TEST(Camera, FlatBoxFitsItsOneExtentAndRefitsDoNotShrink) {
  TNavoCamera camera;
  camera.FViewType = fvProfile;
  camera.FAngle = 90;
  camera.FElevation = 0;
  // A single station seen from the side: no X extent.
  camera.Fit({5, -3, 0}, {5, 3, 4}, 400, 300);
  const float scale = camera.FScale;
  EXPECT_NEAR(scale, 0.99f * 300 / 4, 0.01f);
  camera.Fit({5, -3, 0}, {5, 3, 4}, 400, 300);
  EXPECT_FLOAT_EQ(camera.FScale, scale);
  // A size of zero keeps the scale.
  camera.Fit({0, 0, 0}, {100, 100, 100}, 0, 300);
  EXPECT_FLOAT_EQ(camera.FScale, scale);
}

TEST(Camera, FarAndOddPointsStayBounded) {
  TNavoCamera camera;
  camera.Fit({-1, -1, -1}, {1, 1, 1}, 200, 100);
  for (const T3DCoordinate p : {T3DCoordinate{1e30f, 0, 0}, T3DCoordinate{-1e30f, 1e30f, -1e30f},
                                T3DCoordinate{camera.FCameraLocation.X, 1, 1}, T3DCoordinate{NAN, 0, 0},
                                T3DCoordinate{0, INFINITY, 0}}) {
    const TPoint q = camera.Project(p);
    EXPECT_LE(std::abs(q.X), kPixelLimit);
    EXPECT_LE(std::abs(q.Y), kPixelLimit);
  }
  // A point behind the eye is not mirrored onto the picture's other side.
  const T3DCoordinate behind = camera.RotatedPointBack({camera.FCameraLocation.X + 5, 0.5f, 0.5f});
  const TPoint q = camera.Project(behind);
  EXPECT_GE(q.X, 100);
  EXPECT_LE(q.Y, 50);
}

TEST(Camera, ModelFarAftOfTheOriginIsNotTurnedAround) {
  // The same box shifted far along -X gives the same picture, not one turned by 180 degrees.
  TNavoCamera near, far;
  near.Fit({0, 0, 0}, {10, 4, 3}, 300, 200);
  far.Fit({-200000, 0, 0}, {-199990, 4, 3}, 300, 200);
  const TPoint a = near.Project({10, 4, 3}), b = far.Project({-199990, 4, 3});
  EXPECT_LE(std::abs(a.X - b.X), 1);
  EXPECT_LE(std::abs(a.Y - b.Y), 1);
}

}  // namespace
}  // namespace navo
