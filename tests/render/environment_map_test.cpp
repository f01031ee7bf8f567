// Environment maps: the reflection lookup judged against an independent computation on
// a sphere, the map's size limits and loading, and bilinear sampling.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/picture_reader.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_picture_reader.h"
#include "platform/ui.h"
#include "render/environment_map.h"
#include "render/environment_map_pictures.h"
#include "render/sample_scene.h"
#include "render/viewport.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A map whose texel (row, column) is red 4 x row, green 4 x column, blue 255: a pixel's
// colour tells where in the map it was sampled, to a quarter texel.
TBitmap CoordinateMap(int32_t Side) {
  TBitmap map(Side, Side);
  // At a side of 64 the largest value is 4 x 63 = 252, which still fits a colour byte; from 65 on
  // the product would pass 255 and a colour would no longer name one texel.
  for (int32_t r = 0; r < Side; ++r)
    for (int32_t c = 0; c < Side; ++c) map.SetPixel(c, r, RGBColor(4 * r, 4 * c, 255));
  return map;
}

TBitmap FlatMap(int32_t Width, int32_t Height, TColor Colour) {
  TBitmap map(Width, Height);
  map.Fill(Colour);
  return map;
}

// The cast comes before the index, so x counts whole 32-bit pixels and not bytes. Neither x nor y
// is checked here.
uint32_t EnvPixelAt(const TBitmap& b, int x, int y) { return reinterpret_cast<const uint32_t*>(b.ScanLine(y))[x]; }

// Paints a sphere with the coordinate map from three views, then works out for points on it which
// texel the reflection should hit and compares that with the texel the pixel's colour names.
TEST(EnvironmentMap, SphereSamplesTheReflectionOfEveryPixelWithinOneTexel) {
  constexpr int32_t kSide = 64;
  // Radius 1 around the origin makes a surface point equal to its own normal, so the single vector
  // n below can serve as both.
  const TSampleMesh sphere = SphereMesh({0, 0, 0}, 1.0f, 90, 180);
  for (const auto& [angle, elevation] : std::vector<std::pair<float, float>>{{-125, 25}, {30, -40}, {200, 70}}) {
    SCOPED_TRACE(angle);
    TNavoViewport viewport;
    viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = {-1, -1, -1};
      max = {1, 1, 1};
    };
    viewport.OnRedraw = [&](TNavoViewport& v) {
      for (const auto& t : sphere.Triangles)
        v.ShadeTriangle_EnvMap(sphere.Points[t[0]], sphere.Points[t[1]], sphere.Points[t[2]], sphere.Normals[t[0]],
                               sphere.Normals[t[1]], sphere.Normals[t[2]], 0, 255);
    };
    viewport.SetClientSize(400, 400);
    viewport.SetViewType(fvPerspective);
    viewport.SetAngle(angle);
    viewport.SetElevation(elevation);
    viewport.SetViewportMode(vmEnvironmentMap);
    std::string message;
    // The map goes in before the first paint, because painting in this mode with an empty map
    // loads ANGMAP by itself.
    ASSERT_TRUE(viewport.EnvironmentMap().Assign(CoordinateMap(kSide), "coordinates", message));
    viewport.ZoomExtents();
    const TBitmap picture = viewport.RenderToBitmap(400, 400);

    // Independently: points of the unit sphere turned into the view frame, their
    // reflection of the direction to the camera, and the texel it maps to.
    const T3DCoordinate camera = viewport.CameraLocation();
    int32_t checked = 0;
    double worst = 0.0;
    // Running from 1 to 59 leaves out the poles, where all 120 azimuths would fall on one point.
    for (int i = 1; i < 60; ++i) {
      for (int j = 0; j < 120; ++j) {
        const double polar = M_PI * i / 60.0, azimuth = 2.0 * M_PI * j / 120.0;
        const T3DCoordinate n{float(std::sin(polar) * std::cos(azimuth)), float(std::sin(polar) * std::sin(azimuth)),
                              float(std::cos(polar))};
        const T3DCoordinate p = viewport.RotatedPoint(n), nv = viewport.RotatedNormal(n);
        double v[3] = {double(camera.X) - p.X, double(camera.Y) - p.Y, double(camera.Z) - p.Z};
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (double& c : v) c /= length;
        // Cosine of the angle between the normal and the direction to the camera: 1 head-on,
        // negative on the far side. The limit of 0.5 below therefore drops hidden points too and
        // keeps normals within 60 degrees.
        const double facing = v[0] * nv.X + v[1] * nv.Y + v[2] * nv.Z;
        // Near the outline the reflection turns faster than the triangles follow it.
        if (facing < 0.5) continue;
        // Reflection v - 2 (v . n) n, pointing away from the camera; X is left out because the map
        // position depends on Y and Z only.
        const double ry = v[1] - 2.0 * facing * nv.Y, rz = v[2] - 2.0 * facing * nv.Z;
        // Maps -1..1 to 0..62 for a side of 64, so 0 lands on 31. The range ends at side - 2 so
        // that the blend still has a next texel on each axis.
        const double row = (rz * 0.5 + 0.5) * (kSide - 2), column = (ry * 0.5 + 0.5) * (kSide - 2);
        const TPoint pixel = viewport.Project(n);
        if (!picture.Contains(pixel.X, pixel.Y)) continue;
        const uint32_t colour = EnvPixelAt(picture, pixel.X, pixel.Y);
        // Each texel has blue 255 and blending equal values keeps it, so another blue means the
        // pixel did not come from the map.
        ASSERT_EQ(PixelBlue(colour), 255) << "not on the sphere at " << pixel.X << ", " << pixel.Y;
        // Undoes the factor 4 of the coordinate map: red 126 means row 31.5, halfway between two
        // texels.
        const double seenRow = PixelRed(colour) / 4.0, seenColumn = PixelGreen(colour) / 4.0;
        worst = std::max({worst, std::fabs(seenRow - row), std::fabs(seenColumn - column)});
        ++checked;
      }
    }
    // Without a minimum count the test would also pass if the two conditions above had skipped
    // each point.
    EXPECT_GT(checked, 1000);
    EXPECT_LE(worst, 1.0);
    EXPECT_GT(worst, 0.0) << "the map should be sampled between texels somewhere";
    std::printf("view %g/%g: %d points, worst %.3f texel\n", angle, elevation, checked, worst);
  }
}

TEST(EnvironmentMap, AHeadOnFaceSamplesTheMiddleOfTheMap) {
  // The normal toward the camera reflects the view straight back: Y = Z = 0.
  const T3DCoordinate lookup = EnvironmentLookupVector({0, 0, 0}, {5, 0, 0}, {10, 0, 0});
  EXPECT_NEAR(lookup.X, -1.0f, 1e-6f);
  // Unequal sides show which axis is which. A zero component lands on half of side - 2, so 52
  // gives U = 25, the row, and 102 gives W = 50, the column, both counted in kEnvironmentMapSteps
  // per texel.
  const TNavoEnvironmentCoordinates at = EnvironmentMapCoordinates(lookup, 102, 52);
  EXPECT_EQ(at.U, 25 * kEnvironmentMapSteps);
  EXPECT_EQ(at.W, 50 * kEnvironmentMapSteps);
}

TEST(EnvironmentMap, CoordinatesStayInsideTheMapForAnyVector) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // A huge value, infinities and not-a-number cannot be converted to an integer with a defined
  // result, so they must be limited first; the last two vectors sit on the ends of the normal
  // range.
  for (const T3DCoordinate& v : {T3DCoordinate{0, 1e30f, -1e30f}, T3DCoordinate{0, inf, -inf},
                                 T3DCoordinate{nan, nan, nan}, T3DCoordinate{0, 1, 1}, T3DCoordinate{0, -1, -1}}) {
    // A side of 2 leaves 0 as the one coordinate allowed, since the upper limit is (2 - 2) steps.
    for (int32_t side : {2, 3, 8192}) {
      const TNavoEnvironmentCoordinates at = EnvironmentMapCoordinates(v, side, side);
      EXPECT_GE(at.U, 0);
      EXPECT_LE(at.U, (side - 2) * kEnvironmentMapSteps);
      EXPECT_GE(at.W, 0);
      EXPECT_LE(at.W, (side - 2) * kEnvironmentMapSteps);
    }
  }
}

TEST(EnvironmentMap, BilinearSamplingKeepsAFlatMapFlatAndBlendsNeighbours) {
  TNavoEnvironmentMap map;
  std::string message;
  ASSERT_TRUE(map.Assign(FlatMap(4, 4, RGBColor(255, 255, 255)), "white", message));
  // Tries fractions from exactly on a texel to one step before the next. The blend weights must
  // add up to a whole at each of them, or white would come out a little darker than 255.
  for (int64_t f : {int64_t{0}, int64_t{1}, int64_t{32767}, kEnvironmentMapSteps - 1})
    EXPECT_EQ(map.Sample({f, kEnvironmentMapSteps + f}), PackPixel(255, 255, 255)) << f;
  // Black left column, white right: halfway across is mid grey; far outside is clamped.
  TBitmap split(2, 2);
  split.Fill(RGBColor(255, 255, 255));
  split.SetPixel(0, 0, RGBColor(0, 0, 0));
  split.SetPixel(0, 1, RGBColor(0, 0, 0));
  ASSERT_TRUE(map.Assign(split, "split", message));
  EXPECT_EQ(map.Sample({0, 0}), PackPixel(0, 0, 0));
  // (0 + 255) / 2 = 127.5 comes out as 127: the blend cuts the fraction off. W is the coordinate
  // that moves across columns.
  EXPECT_EQ(PixelRed(map.Sample({0, kEnvironmentMapSteps / 2})), 127);
  EXPECT_EQ(map.Sample({-5, -5}), PackPixel(0, 0, 0));
  // For a side of 2 EnvironmentMapCoordinates stops at 0, the black column, but Sample's own limit
  // must reach the last column, which is white. The shift is done in 64 bits because 2^40 does not
  // fit an int.
  EXPECT_EQ(PixelRed(map.Sample({int64_t{1} << 40, int64_t{1} << 40})), 255);
}

TEST(EnvironmentMap, MapsOutsideTwoTo8192PixelsASideAreRefusedAndTheOldMapKept) {
  TNavoEnvironmentMap map;
  ASSERT_TRUE(map.LoadResource("SKY"));
  // The cases break the lower limit on both sides or on one alone, and the upper limit by far and
  // by a single pixel.
  const struct {
    int32_t Width, Height;
  } cases[] = {{0, 0}, {1, 1}, {1, 64}, {64, 1}, {100000, 10}, {8193, 2}};
  for (const auto& c : cases) {
    std::string message;
    EXPECT_FALSE(map.Assign(TBitmap(c.Width, c.Height), "bad", message)) << c.Width << " x " << c.Height;
    EXPECT_NE(message.find("2 to 8192 pixels"), std::string::npos) << message;
    EXPECT_EQ(map.Filename(), "SKY");
    EXPECT_EQ(map.Width(), kBuiltInEnvironmentMapSide);
  }
  std::string message;
  EXPECT_TRUE(map.Assign(TBitmap(2, 2), "smallest", message));
  // The bitmap was never filled, so this also relies on a new TBitmap being white.
  EXPECT_EQ(map.Sample({1 << 20, 1 << 20}), PackPixel(255, 255, 255));
}

TEST(EnvironmentMap, TheSixBuiltInMapsLoadByNameAndDiffer) {
  std::vector<TBitmap> seen;
  for (const char* name : kEnvironmentMapNames) {
    TNavoEnvironmentMap map;
    ASSERT_TRUE(map.LoadResource(name)) << name;
    EXPECT_FALSE(map.Empty());
    EXPECT_EQ(map.Filename(), name);
    EXPECT_EQ(map.Width(), kBuiltInEnvironmentMapSide);
    // Comparing with the maps gathered so far looks at each pair once.
    for (const TBitmap& other : seen) EXPECT_FALSE(other == map.Bitmap()) << name;
    seen.push_back(map.Bitmap());
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Filename(), "");
    EXPECT_EQ(map.Alpha(), 255);
  }
  TNavoEnvironmentMap map;
  // The name is kept as it was passed, lower case included, and the refused name after it must not
  // replace it.
  ASSERT_TRUE(map.LoadResource("gold"));
  EXPECT_FALSE(map.LoadResource("CHROME"));
  EXPECT_EQ(map.Filename(), "gold");
}

TEST(EnvironmentMap, PaintingInTheMapModeLoadsTheAngularMapOnce) {
  TNavoViewport viewport;
  viewport.SetClientSize(40, 30);
  viewport.SetViewportMode(vmShade);
  viewport.RenderToBitmap(40, 30);
  EXPECT_TRUE(viewport.EnvironmentMap().Empty());
  viewport.SetViewportMode(vmEnvironmentMap);
  viewport.RenderToBitmap(40, 30);
  EXPECT_EQ(viewport.EnvironmentMap().Filename(), "ANGMAP");
  ASSERT_TRUE(viewport.EnvironmentMap().LoadResource("SKY"));
  // A second paint must find the map filled and leave it alone; loading ANGMAP on each paint would
  // undo the user's choice.
  viewport.RenderToBitmap(40, 30);
  EXPECT_EQ(viewport.EnvironmentMap().Filename(), "SKY");
  EXPECT_EQ(viewport.EnvironmentMap().Owner(), &viewport);
}

TEST(EnvironmentMap, PictureFilesThatCannotServeLeaveTheMapAsItWas) {
  // Map files are decoded by the installed reader, so this has to come before the first load.
  InstallQtPictureCodecs();
  test::ScratchFolder folder("environment_map");
  const auto path = [&](const char* name) { return (folder.Path() / name).string(); };
  QImage(5, 1, QImage::Format_RGB32).save(QString::fromStdString(path("line.png")));
  QImage(1, 1, QImage::Format_RGB32).save(QString::fromStdString(path("dot.png")));
  QImage wide(100000, 10, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(QString::fromStdString(path("wide.png"))));
  QImage good(32, 16, QImage::Format_RGB32);
  good.fill(QColor(10, 200, 30));
  ASSERT_TRUE(good.save(QString::fromStdString(path("good.jpg")), "JPEG"));
  // PNG data under a .jpg name must load, so the format has to be told from the content and not
  // from the extension.
  ASSERT_TRUE(good.save(QString::fromStdString(path("png_named.jpg")), "PNG"));
  {
    std::ifstream in(path("good.jpg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the map reads the file.
    std::ofstream(path("truncated.jpg"), std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    std::ofstream(path("empty.jpg"), std::ios::binary) << "";
  }
  TNavoEnvironmentMap map;
  ASSERT_TRUE(map.LoadResource("METAL"));
  for (const char* name : {"line.png", "dot.png", "wide.png", "truncated.jpg", "empty.jpg"}) {
    std::string message;
    EXPECT_FALSE(map.LoadFromFile(path(name), message)) << name;
    EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_EQ(map.Filename(), "METAL") << name;
  }
  std::string message;
  // A path without a file returns true and changes nothing, unlike a file that cannot be used. A
  // caller cannot take true to mean that a new map was loaded.
  EXPECT_TRUE(map.LoadFromFile(path("missing.jpg"), message));
  EXPECT_EQ(map.Filename(), "METAL");
  for (const char* name : {"good.jpg", "png_named.jpg"}) {
    ASSERT_TRUE(map.LoadFromFile(path(name), message)) << message;
    EXPECT_EQ(map.Filename(), path(name));
    EXPECT_EQ(map.Width(), 32);
    EXPECT_EQ(map.Height(), 16);
  }
  // An empty reader takes decoding away, so even the file that loaded a moment ago is refused and
  // the last map, 32 wide, stays.
  InstallPictureFileReader({});
  EXPECT_FALSE(map.LoadFromFile(path("good.jpg"), message));
  EXPECT_EQ(map.Width(), 32);
}

// The file comes from the window's open dialog; the map only says why it refused one,
// for the window to show, and shows nothing itself.
TEST(EnvironmentMap, SelectTellsWhyAFileWasNotTakenAndKeepsTheMap) {
  InstallQtPictureCodecs();
  test::ScratchFolder folder("environment_select");
  const std::string bad = (folder.Path() / "dot.bmp").string(), good = (folder.Path() / "good.bmp").string();
  QImage(1, 1, QImage::Format_RGB32).save(QString::fromStdString(bad));
  QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(good));
  ScopedHeadlessUi ui;
  TNavoViewport viewport;
  int32_t repaints = 0;
  viewport.OnInvalidate = [&] { ++repaints; };
  ASSERT_TRUE(viewport.EnvironmentMap().LoadResource("PLASTIC"));
  viewport.SetViewportMode(vmEnvironmentMap);
  // Loading the map and changing the mode may already have asked for repaints; from here on only
  // Select is counted.
  repaints = 0;
  std::string message;
  EXPECT_FALSE(viewport.EnvironmentMap().Select(bad, message));
  EXPECT_EQ(viewport.EnvironmentMap().Filename(), "PLASTIC");
  EXPECT_NE(message.find("dot.bmp"), std::string::npos) << message;
  EXPECT_EQ(repaints, 0);
  EXPECT_TRUE(viewport.EnvironmentMap().Select(good, message)) << message;
  EXPECT_EQ(viewport.EnvironmentMap().Filename(), good);
  EXPECT_GT(repaints, 0);
  // A message box raised by the map would be recorded here.
  EXPECT_TRUE(ui->Shown.empty());
  InstallPictureFileReader({});
}

}  // namespace
}  // namespace navo
