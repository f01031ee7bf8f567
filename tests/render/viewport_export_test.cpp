// Drawing the view into bitmaps and BMP files: the size taken, the picture against the
// on-screen one, the state put back, and a file that independent readers accept.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "render/sample_scene.h"
#include "render/viewport.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A viewport fitted to a given box, with switches that decide at paint time whether the scene is
// drawn or drawing fails. The callbacks hold this object's address, so it must not be copied or
// moved.
struct TExportFixture {
  TNavoViewport Viewport;
  T3DCoordinate Min, Max;
  TSampleScene Scene;
  bool DrawScene = false;
  bool Throw = false;
  TExportFixture(T3DCoordinate MinCorner, T3DCoordinate MaxCorner, TNavoViewType View)
      : Min(MinCorner), Max(MaxCorner) {
    Viewport.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = Min;
      max = Max;
    };
    Viewport.OnRedraw = [this](TNavoViewport& v) {
      if (Throw) throw std::runtime_error("drawing failed");
      if (DrawScene) Scene.Draw(v);
    };
    Viewport.SetClientSize(400, 300);
    // Setting another type first makes the next call a real change, whatever type the viewport
    // starts with.
    Viewport.SetViewType(View == fvProfile ? fvPlan : fvProfile);
    Viewport.SetViewType(View);
    Viewport.ZoomExtents();
  }
};

TEST(ViewportExport, TheBitmapTakesTheModelsAspect) {
  const struct {
    T3DCoordinate Max;
    int32_t Width, Height;
    bool AutoRotate;
    int32_t ExpectedWidth, ExpectedHeight;
  } cases[] = {
      {{20, 1, 10}, 800, 600, false, 800, 400},  // twice as long as high
      {{20, 1, 10}, 600, 800, true, 800, 400},   // turned to the model's orientation
      {{20, 1, 10}, 600, 800, false, 600, 300},
      {{10, 1, 20}, 800, 600, false, 300, 600},
      {{20, 1, 0}, 800, 600, false, 800, 600},  // flat in the view: the size asked for
      {{20, 1, 10}, 1, 1, false, 1, 1},
  };
  for (const auto& c : cases) {
    TExportFixture f({0, 0, 0}, c.Max, fvProfile);
    // The model's ratio is fitted into the size asked for: 20 x 10 in 800 x 600 is bound by the
    // width and gives 800 x 400, while 10 x 20 is bound by the height and gives 300 x 600. With
    // AutoRotate, 600 x 800 is first turned to 800 x 600.
    const TBitmap b = f.Viewport.ExtractBitmap(c.Width, c.Height, c.AutoRotate, false);
    EXPECT_NEAR(b.Width(), c.ExpectedWidth, 2) << c.Width << " x " << c.Height;
    EXPECT_NEAR(b.Height(), c.ExpectedHeight, 2) << c.Width << " x " << c.Height;
  }
}

TEST(ViewportExport, SizesOutsideOneTo16384AreRefusedAndTheViewKept) {
  TExportFixture f({0, 0, 0}, {20, 1, 10}, fvProfile);
  // Values other than the defaults, so that a refused export which reset the view would show.
  f.Viewport.SetZoom(2.0f);
  f.Viewport.SetPan({7, -3});
  const float scale = f.Viewport.Scale();
  // Zero and negative sides, one pixel over the limit, and a size whose pixel count alone would
  // pass 32 bits.
  for (const auto& [w, h] : {std::pair{0, 100}, {100, 0}, {-5, 10}, {16385, 10}, {100000, 100000}}) {
    EXPECT_TRUE(f.Viewport.ExtractBitmap(w, h, false, false).Empty()) << w << " x " << h;
    std::string message;
    // The folder does not exist either, so a message naming 16384 shows that the size is checked
    // before the file is touched.
    EXPECT_FALSE(f.Viewport.SaveAsBitmap("/nonexistent/x.bmp", w, h, {}, message));
    EXPECT_NE(message.find("16384"), std::string::npos);
  }
  EXPECT_EQ(f.Viewport.Zoom(), 2.0f);
  EXPECT_EQ(f.Viewport.Pan(), (TPoint{7, -3}));
  EXPECT_EQ(f.Viewport.Scale(), scale);
}

TEST(ViewportExport, TheViewIsPutBackAfterExportAlsoWhenDrawingFails) {
  TExportFixture f({0, 0, 0}, {20, 1, 10}, fvProfile);
  f.Viewport.SetZoom(1.5f);
  f.Viewport.SetPan({10, 20});
  f.Viewport.SetColor(RGBColor(10, 20, 30));
  const TBitmap before = f.Viewport.RenderToBitmap(400, 300);
  const float scale = f.Viewport.Scale();
  const TPoint centre = f.Viewport.Screencenter();
  // The normal export runs first, then the one whose drawing throws; both must leave the same
  // state behind, and the exception must still reach the caller.
  for (bool fail : {false, true}) {
    f.Throw = fail;
    if (fail)
      EXPECT_THROW(f.Viewport.ExtractBitmap(1000, 700, false, true), std::runtime_error);
    else
      EXPECT_EQ(f.Viewport.ExtractBitmap(1000, 700, false, true).Width(), 1000);
    // An export has its own scale and centre, so each value it may change for the time of drawing
    // is compared with the one from before.
    EXPECT_EQ(f.Viewport.Zoom(), 1.5f);
    EXPECT_EQ(f.Viewport.Pan(), (TPoint{10, 20}));
    EXPECT_EQ(f.Viewport.Scale(), scale);
    EXPECT_EQ(f.Viewport.Screencenter(), centre);
    EXPECT_EQ(f.Viewport.Color(), RGBColor(10, 20, 30));
    EXPECT_FALSE(f.Viewport.Printing());
    EXPECT_EQ(f.Viewport.PrintScaleFactor(), 1.0f);
  }
  f.Throw = false;
  // Comparing whole pictures also catches changed state that the single checks above do not name.
  EXPECT_TRUE(f.Viewport.RenderToBitmap(400, 300) == before);
}

// Sphere pixels: the lit yellow of the sample scene's sphere.
bool OnSphere(uint32_t Pixel) { return PixelRed(Pixel) > PixelBlue(Pixel) + 60 && PixelGreen(Pixel) > 60; }

TEST(ViewportExport, ALargeExportIsTheScreenPictureAtTenTimesTheSize) {
  // A box of 4 : 3 in profile, so that both pictures are fitted alike.
  TExportFixture f({-4, -4, -4}, {8, 4, 5}, fvProfile);
  f.DrawScene = true;
  f.Viewport.SetViewportMode(vmShade);
  const TBitmap large = f.Viewport.ExtractBitmap(4000, 3000, false, false);
  ASSERT_EQ(large.Width(), 4000);
  ASSERT_NEAR(large.Height(), 3000, 2);
  const TBitmap screen = f.Viewport.RenderToBitmap(400, 300);
  const auto screenSphere = [&](int x, int y) {
    // The bounds check is needed because the neighbour search below asks for pixels one step
    // outside the picture.
    return screen.Contains(x, y) && OnSphere(reinterpret_cast<const uint32_t*>(screen.ScanLine(y))[x]);
  };
  int differing = 0, sphere = 0, inside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      // Screen pixel x stands at coordinate x, which is 10 x in the large picture.
      const int ly = std::min(10 * y, large.Height() - 1);
      const bool small = screenSphere(x, y);
      const bool big = OnSphere(reinterpret_cast<const uint32_t*>(large.ScanLine(ly))[10 * x]);
      sphere += small;
      if (small == big) continue;
      ++differing;
      bool outline = false;
      // A differing pixel lies on the outline if one of its eight neighbours on the screen gives
      // the other answer. If none does, the difference is in the middle of the sphere or the
      // background and counts as an error.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outline |= screenSphere(x + dx, y + dy) != small;
      inside += !outline;
    }
  EXPECT_GT(sphere, 10000);
  // Only along the outline may the two pictures round differently.
  EXPECT_EQ(inside, 0);
  // At most 2 percent of the sphere may differ: for 10000 sphere pixels, fewer than 200.
  EXPECT_LT(differing, sphere / 50);
  std::printf("sphere %d pixels, %d differ\n", sphere, differing);
}

TEST(ViewportExport, ABmpFileReadsAlikeInQtAndInPython) {
  TExportFixture f({-4, -4, -4}, {8, 4, 5}, fvProfile);
  f.DrawScene = true;
  f.Viewport.SetViewportMode(vmShade);
  test::ScratchFolder folder("viewport_bmp");
  // The name asked for ends in .png, but the file is looked for under .bmp: saving is expected to
  // replace the extension.
  const std::string asked = (folder.Path() / "view.png").string(), written = (folder.Path() / "view.bmp").string();
  std::string message;
  // An odd width, so that rows are padded.
  ASSERT_TRUE(f.Viewport.SaveAsBitmap(asked, 333, 250, {}, message)) << message;
  // Drawn a second time from the same view, so the file is compared with a picture that never went
  // through the BMP writer.
  const TBitmap expected = f.Viewport.ExtractBitmap(333, 250, false, false);
  QImage read(QString::fromStdString(written));
  ASSERT_FALSE(read.isNull());
  ASSERT_EQ(read.width(), expected.Width());
  ASSERT_EQ(read.height(), expected.Height());
  const QImage rgb = read.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  // The mask leaves out the top byte, since only the three colours are compared.
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      differing += (rgb.pixel(x, y) & 0xFFFFFFu) != (reinterpret_cast<const uint32_t*>(expected.ScanLine(y))[x] & 0xFFFFFFu);
  EXPECT_EQ(differing, 0);
  // Python's imaging library: size, mode and the pixel in the middle.
  const uint32_t middle = reinterpret_cast<const uint32_t*>(expected.ScanLine(125))[166];
  // Python prints format, mode, width, height and the three colours of pixel (166, 125) on one
  // line, which is compared as text below.
  const std::string command = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + written +
                              "'); print(im.format, im.mode, im.size[0], im.size[1], *im.getpixel((166, 125)))\"";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  // The exit status is checked before the line that was read, so a missing Python or PIL is
  // reported with this hint and not as an empty answer.
  ASSERT_EQ(::pclose(pipe), 0) << "/usr/bin/python3 with PIL (python3-pil) is needed";
  ASSERT_TRUE(got);
  // The height comes from the picture and is not written as 250, because fitting 12 : 9 into a
  // width of 333 gives 249.75 before rounding.
  EXPECT_EQ(std::string(line), "BMP RGB 333 " + std::to_string(expected.Height()) + " " + std::to_string(PixelRed(middle)) + " " +
                                   std::to_string(PixelGreen(middle)) + " " + std::to_string(PixelBlue(middle)) + "\n");
}

}  // namespace
}  // namespace navo
