// The background picture of a viewport: placement against the model's own projection
// in every orthogonal view, transparency with its tolerance, blending, and the values
// that must never break the drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/qt/qt_picture_reader.h"
#include "platform/ui.h"
#include "render/background_image.h"
#include "render/viewport.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Reads the row as 32-bit pixels without checking bounds, so x and y must lie inside the bitmap.
uint32_t BackPixel(const TBitmap& b, int x, int y) { return reinterpret_cast<const uint32_t*>(b.ScanLine(y))[x]; }
// The mask leaves out the top byte, so only the three colour channels count.
bool IsBlack(uint32_t Pixel) { return (Pixel & 0xFFFFFFu) == 0; }

// A viewport in one orthogonal view of the box -2 .. 10 in every direction.
struct TBackgroundFixture {
  TNavoViewport Viewport;
  int Changes = 0;
  explicit TBackgroundFixture(TNavoViewType View) {
    // Stands in for a model: the viewport asks here for the extents it has to show, so this is set
    // before the size and the view.
    Viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = {-2, -2, -2};
      max = {10, 10, 10};
    };
    // The handler holds a pointer to this fixture, so the fixture must stay where it was built.
    // Changes counts the events.
    Viewport.OnChangeBackground = [this](TNavoViewport&) { ++Changes; };
    Viewport.SetClientSize(400, 300);
    // Another view is set first so that the next call is a real change, whichever view the
    // viewport started in.
    Viewport.SetViewType(View == fvBodyplan ? fvProfile : fvBodyplan);
    Viewport.SetViewType(View);
  }
  // The screen pixel at the middle of image pixel (X, Y).
  TPoint ScreenOf(double X, double Y) {
    // The placement gives the picture's edges on the screen, and half a pixel is added to reach a
    // pixel's middle: for a picture one pixel wide, X = 0 gives the point halfway between Left and
    // Right.
    const TNavoPlacement p = Viewport.BackgroundImage().Placement();
    const TBitmap& b = Viewport.BackgroundImage().Bitmap();
    return {static_cast<int32_t>(std::lrint(p.Left + (X + 0.5) * (p.Right - p.Left) / b.Width())),
            static_cast<int32_t>(std::lrint(p.Top + (Y + 0.5) * (p.Bottom - p.Top) / b.Height()))};
  }
};

// White with black lines two pixels wide: with the origin at (20, 90) and 0.05 units a
// pixel, whole model units run down the middle of each line.
TBitmap GridPicture() {
  // Columns 19 and 20 meet at x = 20, which is U = 0; x = 60 gives (60 - 20) * 0.05 = 2. Rows run
  // the other way: the line at y = 50 is V = (90 - 50) * 0.05 = 2.
  TBitmap picture(200, 100);
  picture.Fill(clWhite);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (x % 20 == 0 || x % 20 == 19 || y % 20 == 9 || y % 20 == 10) picture.SetPixel(x, y, clBlack);
  return picture;
}

// Turns the two axes of a view into a model point, with the axis along the line of sight at 0: X
// and Z in the profile, X and Y in the plan, Y and Z in the body plan.
T3DCoordinate ModelPoint(TNavoViewType View, double U, double V) {
  const float u = static_cast<float>(U), v = static_cast<float>(V);
  switch (View) {
    case fvProfile: return {u, 0, v};
    case fvPlan: return {u, v, 0};
    default: return {0, u, v};
  }
}

TEST(BackgroundImage, AGridPictureLinesUpWithModelCoordinatesInEveryView) {
  const TBitmap grid = GridPicture();
  for (TNavoViewType view : {fvProfile, fvPlan, fvBodyplan}) {
    SCOPED_TRACE(static_cast<int>(view));
    TBackgroundFixture f(view);
    // The picture is opaque here, with alpha 255 and no transparent colour, so the lines arrive as
    // pure black.
    f.Viewport.BackgroundImage().AssignData(&grid, view, {20, 90}, 0.05f, 0.05f, false, 0, -1, 255, 100, 30, true,
                                            false);
    const TBitmap& picture = f.Viewport.RenderToBitmap(400, 300);
    int checked = 0;
    // The model's projection and the scaled picture round to pixels separately, so one pixel to
    // either side is allowed, measured across the line.
    const auto blackNear = [&](TPoint p, bool alongX) {
      for (int d = -1; d <= 1; ++d)
        if (IsBlack(BackPixel(picture, p.X + (alongX ? d : 0), p.Y + (alongX ? 0 : d)))) return true;
      return false;
    };
    for (int k = 0; k <= 8; ++k) {
      // A vertical line at U = k, seen halfway between two horizontal ones.
      TPoint p = f.Viewport.Project(ModelPoint(view, k, 1.5));
      ASSERT_TRUE(picture.Contains(p.X, p.Y));
      EXPECT_TRUE(blackNear(p, true)) << "U = " << k << " at " << p.X << ", " << p.Y;
      // Five pixels beside the line the picture must be light again; otherwise a wholly black
      // image would pass.
      EXPECT_FALSE(IsBlack(BackPixel(picture, p.X + 5, p.Y)));
      ++checked;
    }
    for (int j = 0; j <= 4; ++j) {
      TPoint p = f.Viewport.Project(ModelPoint(view, 2.5, j));
      ASSERT_TRUE(picture.Contains(p.X, p.Y));
      // The text is built only when the check fails: it draws the 13 pixels around the expected
      // row, with # for black, and adds the placement's top and bottom.
      EXPECT_TRUE(blackNear(p, false)) << "V = " << j << " at " << p.X << ", " << p.Y << " " << [&] {
        std::string column;
        for (int y = p.Y - 6; y <= p.Y + 6; ++y) column += IsBlack(BackPixel(picture, p.X, y)) ? '#' : '.';
        const TNavoPlacement pl = f.Viewport.BackgroundImage().Placement();
        return column + " top " + std::to_string(pl.Top) + " bottom " + std::to_string(pl.Bottom);
      }();
      EXPECT_FALSE(IsBlack(BackPixel(picture, p.X, p.Y + 5)));
      ++checked;
    }
    // Nine vertical lines and five horizontal ones were checked.
    EXPECT_EQ(checked, 14);
    // Not in another view.
    f.Viewport.SetViewType(view == fvPlan ? fvProfile : fvPlan);
    const TBitmap& other = f.Viewport.RenderToBitmap(400, 300);
    // The viewport has no model, so black found here could only come from a picture drawn in the
    // wrong view.
    int black = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) black += IsBlack(BackPixel(other, x, y));
    EXPECT_EQ(black, 0);
  }
}

// One row of known colours, each image pixel about 30 screen pixels wide.
struct TColourCase {
  TColor Pixel;
  uint8_t Tolerance;
  bool BecomesBackground;
};

TEST(BackgroundImage, TheTransparentColourTakesItsNeighboursWithinTheTolerance) {
  const TColor key = RGBColor(200, 200, 200), bg = RGBColor(90, 90, 90);
  // Each channel is compared by itself and the limit is included. (210, 190, 205) differs from the
  // key by 10, 10 and 5 and is taken at tolerance 10, while a single difference of 11 is enough to
  // refuse. (225, 180, 230) is taken at 30 although its differences add up to 75.
  const TColourCase cases[] = {
      {key, 0, true},
      {RGBColor(201, 200, 200), 0, false},
      {RGBColor(210, 190, 205), 10, true},
      {RGBColor(211, 200, 200), 10, false},
      {RGBColor(200, 200, 189), 10, false},
      {RGBColor(225, 180, 230), 30, true},
      {RGBColor(231, 200, 200), 30, false},
  };
  for (const TColourCase& c : cases) {
    TBackgroundFixture f(fvProfile);
    f.Viewport.SetColor(bg);
    // A solid background has one known colour wherever the picture lets it through, and 90 grey is
    // none of the colours tested.
    f.Viewport.SetWallpaperMode(wmSolid);
    TBitmap picture(1, 1);
    picture.SetPixel(0, 0, c.Pixel);
    f.Viewport.BackgroundImage().AssignData(&picture, fvProfile, {0, 1}, 1.0f, 1.0f, true, key, -1, 255, 100,
                                            c.Tolerance, true, false);
    const TBitmap& shown = f.Viewport.RenderToBitmap(400, 300);
    const TPoint at = f.ScreenOf(0, 0);
    // The case's own colour must come through unchanged when it is not taken as transparent.
    const TColor expected = c.BecomesBackground ? bg : c.Pixel;
    EXPECT_EQ(BackPixel(shown, at.X, at.Y), PackPixel(RedOf(expected), GreenOf(expected), BlueOf(expected)))
        << std::hex << c.Pixel << " tolerance " << std::dec << int(c.Tolerance);
  }
}

TEST(BackgroundImage, BlendingMixesThePictureWithTheBackgroundColour) {
  const struct {
    uint8_t Alpha;
    bool Transparent;
    // With -1 the picture keeps its own colours; any other value is the colour its visible pixels
    // are painted in.
    TColor NonTransparent;
    // The mixed values fit (picture * alpha + background * (255 - alpha)) / 256, rounded down:
    // black at 128 over white gives 255 * 127 / 256 = 126, and white over white gives 255 * 255 /
    // 256 = 254. At alpha 0 the background stays exactly 255.
    uint8_t Expected;
  } cases[] = {{0, false, -1, 255}, {128, false, -1, 126}, {255, false, -1, 0}, {128, true, -1, 126},
               // Painted in the fixed colour (white) over white.
               {128, true, clWhite, 254}};
  for (const auto& c : cases) {
    TBackgroundFixture f(fvPlan);
    f.Viewport.SetColor(clWhite);
    f.Viewport.SetWallpaperMode(wmSolid);
    TBitmap black(2, 2);
    black.Fill(clBlack);
    // The transparent colour (1, 2, 3) with tolerance 0 does not match black, so the transparent
    // cases still draw the picture.
    f.Viewport.BackgroundImage().AssignData(&black, fvPlan, {0, 2}, 1.0f, 1.0f, c.Transparent, RGBColor(1, 2, 3),
                                            c.NonTransparent, c.Alpha, 100, 0, true, false);
    const TBitmap& shown = f.Viewport.RenderToBitmap(400, 300);
    const TPoint at = f.ScreenOf(1, 1);
    EXPECT_EQ(BackPixel(shown, at.X, at.Y), PackPixel(c.Expected, c.Expected, c.Expected)) << int(c.Alpha);
  }
}

TEST(BackgroundImage, HugeAndTinyPlacementsAreClippedToTheView) {
  TBitmap picture(100000 / 100, 10);
  picture.Fill(clBlack);
  // At 1e30 units a pixel the placement is far outside the range of 32-bit screen coordinates, and
  // at 1e-30 the whole picture is much smaller than one screen pixel.
  for (float scale : {1e30f, 1e6f, 1e-30f}) {
    TBackgroundFixture f(fvProfile);
    // The origin is the middle of the 1000 x 10 picture, so it grows in all directions from the
    // model's origin.
    f.Viewport.BackgroundImage().AssignData(&picture, fvProfile, {500, 5}, scale, scale, false, 0, -1, 255, 100, 30,
                                            true, false);
    const TRect r = f.Viewport.BackgroundImage().TargetRect();
    EXPECT_LE(r.Left, r.Right);
    EXPECT_LE(r.Top, r.Bottom);
    const TBitmap& shown = f.Viewport.RenderToBitmap(400, 300);
    EXPECT_EQ(shown.Width(), 400);
    if (scale > 1.0f) {
      // At the large scales the picture covers the view, so two opposite corners must show it. The
      // tiny one only has to leave an ordered rectangle and a drawing of full size.
      EXPECT_TRUE(IsBlack(BackPixel(shown, 0, 0)) && IsBlack(BackPixel(shown, 399, 299)));
    }
  }
}

TEST(BackgroundImage, ClearResetsEverythingBeforeItsOneEvent) {
  TBackgroundFixture f(fvPlan);
  TBitmap picture(4, 4);
  f.Viewport.BackgroundImage().AssignData(&picture, fvPlan, {3, 3}, 2.0f, 4.0f, true, clRed, clBlue, 100, 80, 5,
                                          true, true);
  EXPECT_EQ(f.Changes, 0);  // assigning is the model's own act
  // The last argument asks for equal scales, so 2 and 4 are both replaced by their mean, 3.
  EXPECT_EQ(f.Viewport.BackgroundImage().XScale(), 3.0f);
  EXPECT_EQ(f.Viewport.BackgroundImage().YScale(), 3.0f);
  std::vector<std::string> seen;
  // Replaces the counting handler and notes the state as a listener sees it during the event. A
  // field reset only afterwards would show its old value, and a second event would add a second
  // entry.
  f.Viewport.OnChangeBackground = [&](TNavoViewport& v) {
    const TNavoBackgroundImage& b = v.BackgroundImage();
    seen.push_back(std::to_string(b.ShowInView()) + " " + std::to_string(b.Alpha()) + " " +
                   std::to_string(b.Quality()) + " " + std::to_string(b.Tolerance()) + " " +
                   std::to_string(b.SameXYScale()) + " " + std::to_string(b.HasBitmap()));
  };
  f.Viewport.BackgroundImage().Clear();
  EXPECT_EQ(seen, std::vector<std::string>{"0 255 100 30 0 0"});
}

TEST(BackgroundImage, SettersRefuseBadScalesAndTheViewportColourAsTransparent) {
  TBackgroundFixture f(fvProfile);
  TNavoBackgroundImage& b = f.Viewport.BackgroundImage();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (float bad : {0.0f, -1.0f, nan, inf}) {
    // The bad value is tried in either position, because one good scale must not let the other
    // through. A refused call sends no event, as the count after the loop shows.
    EXPECT_FALSE(b.SetScales(bad, 1.0f));
    EXPECT_FALSE(b.SetScales(1.0f, bad));
  }
  EXPECT_EQ(f.Changes, 0);
  EXPECT_TRUE(b.SetScales(2.0f, 4.0f));
  EXPECT_EQ(f.Changes, 1);
  b.SetSameXYScale(true);
  EXPECT_EQ(b.XScale(), 3.0f);
  // Unlike SetScales, this does not refuse bad scales but puts 1 in their place, and it takes a
  // null picture.
  b.AssignData(nullptr, fvProfile, {}, -5.0f, nan, false, 0, -1, 255, 100, 30, true, false);
  EXPECT_EQ(b.XScale(), 1.0f);
  EXPECT_EQ(b.YScale(), 1.0f);
  b.SetTransparent(true);
  // Choosing the viewport's own colour turns transparency off again, which is why it is switched
  // on just before.
  b.SetTransparentColor(f.Viewport.Color());
  EXPECT_FALSE(b.Transparent());
}

TEST(BackgroundImage, OpeningAPictureGivesAPositiveScaleWhereverTheOriginIs) {
  // A shift of 600 is more than the window's width of 400, so the model's origin lies outside the
  // window, to one side or the other, and its distance to the right edge cannot simply be taken as
  // a positive width.
  for (int32_t pan : {0, -600, 600}) {
    TBackgroundFixture f(fvProfile);
    f.Viewport.SetPan({pan, 0});
    std::string message;
    ASSERT_TRUE(f.Viewport.BackgroundImage().OpenPicture(TBitmap(50, 20), message));
    const TNavoBackgroundImage& b = f.Viewport.BackgroundImage();
    EXPECT_GT(b.XScale(), 0.0f) << pan;
    EXPECT_TRUE(std::isfinite(b.XScale()));
    EXPECT_EQ(b.XScale(), b.YScale());
    // The origin is placed at the picture's bottom left corner, which is row 20 for a height of
    // 20.
    EXPECT_EQ(b.Origin(), (TPoint{0, 20}));
    EXPECT_EQ(b.ShowInView(), fvProfile);
    // Opening sends one event, whereas AssignData sends none.
    EXPECT_EQ(f.Changes, 1);
    // An empty picture is refused and the one already open stays.
    EXPECT_FALSE(f.Viewport.BackgroundImage().OpenPicture(TBitmap(), message));
    EXPECT_TRUE(b.HasBitmap());
  }
  // From the model origin the picture reaches the window's right edge.
  TBackgroundFixture f(fvProfile);
  std::string message;
  ASSERT_TRUE(f.Viewport.BackgroundImage().OpenPicture(TBitmap(50, 20), message));
  EXPECT_NEAR(f.Viewport.BackgroundImage().Placement().Right, 400.0, 2.0);
}

// The files come from the window's dialogs; the picture only says why it cannot take or
// write one, and asks the caller's question before replacing a file the dialog did not
// offer. It shows nothing itself.
TEST(BackgroundImage, OpenAndSaveTakeTheChosenFilesAndAskOnlyThroughTheCaller) {
  // Open and Save need the codecs installed; they are removed again at the end so that other tests
  // do not find them.
  InstallQtPictureCodecs();
  ScopedHeadlessUi ui;
  test::ScratchFolder folder("background_open_save");
  const std::string bad = folder.File("bad.bmp"), good = folder.File("good.bmp");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened below.
  std::ofstream(bad, std::ios::binary) << "no picture";
  QImage(60, 30, QImage::Format_RGB32).save(QString::fromStdString(good));
  TBackgroundFixture f(fvProfile);
  TNavoBackgroundImage& b = f.Viewport.BackgroundImage();
  std::string message;
  EXPECT_FALSE(b.Open(bad, message));
  EXPECT_NE(message.find("bad.bmp"), std::string::npos) << message;
  EXPECT_FALSE(b.HasBitmap());
  ASSERT_TRUE(b.Open(good, message)) << message;
  EXPECT_EQ(b.Bitmap().Width(), 60);
  EXPECT_EQ(b.Origin(), (TPoint{0, 30}));

  std::vector<std::string> asked;
  bool answer = false;
  // The answer is read through a reference, so changing it later changes the reply without
  // building the question anew.
  const TNavoReplaceQuestion mayReplace = [&](const std::filesystem::path& Target) {
    asked.push_back(Target.filename().string());
    return answer;
  };
  // The name the dialog gave, already agreed to: written without a question.
  const std::string jpeg = folder.File("copy.jpg");
  std::ofstream(jpeg, std::ios::binary) << "old";
  ASSERT_TRUE(b.Save(jpeg, mayReplace, message)) << message;
  EXPECT_TRUE(asked.empty());
  // The old content was 3 bytes long, so a larger file shows that it was replaced.
  EXPECT_GT(std::filesystem::file_size(jpeg), 3u);
  // "copy.png" becomes "copy.jpg", which the dialog did not offer: asked, and No keeps it.
  std::ofstream(jpeg, std::ios::binary | std::ios::trunc) << "mine";
  EXPECT_FALSE(b.Save(folder.File("copy.png"), mayReplace, message));
  // False with an empty message means the user said No; a real failure comes with a message, as
  // the bad file did above.
  EXPECT_TRUE(message.empty()) << message;
  EXPECT_EQ(asked, std::vector<std::string>{"copy.jpg"});
  // The 4 bytes of "mine" are still there.
  EXPECT_EQ(std::filesystem::file_size(jpeg), 4u);
  answer = true;
  EXPECT_TRUE(b.Save(folder.File("copy.png"), mayReplace, message)) << message;
  EXPECT_GT(std::filesystem::file_size(jpeg), 4u);
  // No box was recorded, neither for the unreadable file nor for the question.
  EXPECT_TRUE(ui->Shown.empty());
  RemovePictureCodecs();
}

}  // namespace
}  // namespace navo
