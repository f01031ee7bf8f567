// Output of a view beyond the BMP export: JPEG files at a quality, the window's zoom and
// pan kept in an export, and the background picture on a printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/qt/qt_picture_reader.h"
#include "platform/recording_canvas.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "support/python_judge.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A profile view of the outline of a box 10 long and 2 high, in a 400 x 300 window.
struct TOutputFixture {
  TNavoViewport Viewport;
  std::vector<TPoint> Projected;  // the two corners (0, 0, 0) and (10, 0, 2) at each paint
  TOutputFixture() {
    Viewport.OnRequestExtents = [](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = {0, 0, 0};
      max = {10, 0, 2};
    };
    Viewport.OnRedraw = [this](TNavoViewport& v) {
      const T3DCoordinate c[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 2}, {0, 0, 2}};
      for (int i = 0; i < 4; ++i) v.DrawLine(c[i], c[(i + 1) % 4], 0, 0, 0);
      Projected = {v.Project(c[0]), v.Project(c[2])};
    };
    Viewport.SetClientSize(400, 300);
    Viewport.SetViewType(fvProfile);
    Viewport.ZoomExtents();
  }
};

class TRecordingPrinter : public TPrinter {
 public:
  class TJob : public TPrintJob {
   public:
    explicit TJob(TRecordingCanvas& Canvas) : FCanvas(Canvas) {}
    TCanvas& Canvas() override { return FCanvas; }
    bool NewPage() override { return true; }
    bool Finish() override { return true; }

   private:
    TRecordingCanvas& FCanvas;
  };
  bool Installed() const override { return true; }
  TPrinterPage Page() const override { return {4000, 3000, 600, 600}; }
  std::unique_ptr<TPrintJob> BeginJob(const std::string&) override { return std::make_unique<TJob>(Canvas); }
  TRecordingCanvas Canvas{4000, 3000};
};

TEST(ViewportOutput, JpegFilesTakeTheQualityAndAskBeforeReplacingAFile) {
  InstallQtPictureCodecs();
  ScopedHeadlessUi ui;
  TOutputFixture f;
  test::ScratchFolder folder("viewport_jpeg");
  // The caller's question: the files it was asked about, and its answers in turn.
  std::vector<std::string> asked;
  std::deque<bool> answers;
  const TNavoReplaceQuestion mayReplace = [&](const std::filesystem::path& Target) {
    asked.push_back(Target.string());
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  };
  std::string message;
  ASSERT_TRUE(f.Viewport.SaveAsJpeg(folder.File("low.bmp"), 400, 300, 10, mayReplace, message)) << message;
  ASSERT_TRUE(f.Viewport.SaveAsJpeg(folder.File("high"), 400, 300, 95, mayReplace, message)) << message;
  EXPECT_TRUE(asked.empty());
  const auto low = folder.Path() / "low.jpg", high = folder.Path() / "high.jpg";
  ASSERT_TRUE(std::filesystem::exists(low));
  ASSERT_TRUE(std::filesystem::exists(high));
  EXPECT_LT(std::filesystem::file_size(low), std::filesystem::file_size(high));
  std::string output;
  ASSERT_TRUE(test::RunPython("import sys\nfrom PIL import Image\n"
                              "for name in open(sys.argv[1]).read().split():\n"
                              "    im = Image.open(name)\n"
                              "    print(im.format, im.size[0], im.size[1], max(im.quantization[0]))\n",
                              low.string() + " " + high.string(), output));
  // 400 x 80 (the box's aspect with its margin); the coarsest step of quality 10 is 255,
  // that of 95 at most 12.
  std::istringstream lines(output);
  std::string format;
  int width = 0, height = 0, lowStep = 0, highStep = 0;
  lines >> format >> width >> height >> lowStep;
  EXPECT_EQ(format, "JPEG");
  EXPECT_EQ(width, 400);
  EXPECT_LT(height, 300);
  lines >> format >> width >> height >> highStep;
  EXPECT_EQ(lowStep, 255);
  EXPECT_LE(highStep, 12);

  // Replacing asks the caller; No keeps the file as it was and reports nothing. The
  // viewport itself never shows anything.
  const auto before = std::filesystem::file_size(high);
  answers = {false};
  EXPECT_FALSE(f.Viewport.SaveAsJpeg(folder.File("high.jpg"), 400, 300, 10, mayReplace, message));
  EXPECT_TRUE(message.empty()) << message;
  EXPECT_EQ(std::filesystem::file_size(high), before);
  EXPECT_EQ(asked, std::vector<std::string>{high.string()});
  answers = {true};
  EXPECT_TRUE(f.Viewport.SaveAsJpeg(folder.File("high.jpg"), 400, 300, 10, mayReplace, message)) << message;
  EXPECT_LT(std::filesystem::file_size(high), before);
  // The final name counts: "high.bmp" becomes "high.jpg", which exists.
  answers = {false};
  EXPECT_FALSE(f.Viewport.SaveAsJpeg(folder.File("high.bmp"), 400, 300, 95, mayReplace, message));
  EXPECT_EQ(asked.size(), 3u);
  // Without a question nothing is replaced.
  EXPECT_FALSE(f.Viewport.SaveAsJpeg(folder.File("high.jpg"), 400, 300, 95, {}, message));
  EXPECT_TRUE(message.empty()) << message;
  EXPECT_TRUE(ui->Shown.empty());
  RemovePictureCodecs();
}

TEST(ViewportOutput, AnExportKeepsTheWindowsZoomAndCentre) {
  TOutputFixture f;
  f.Viewport.SetZoom(2.0f);
  f.Viewport.SetPan({30, -20});
  f.Viewport.Paint();
  const std::vector<TPoint> window = f.Projected;
  // Twice the window's width: the box fills the width in both, so the picture is the
  // window's scaled by 2 about the centres.
  const TBitmap picture = f.Viewport.ExtractBitmap(800, 600, false, false);
  const std::vector<TPoint> exported = f.Projected;
  ASSERT_EQ(window.size(), 2u);
  ASSERT_EQ(exported.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(exported[i].X - picture.Width() / 2, 2 * (window[i].X - 200), 2) << i;
    EXPECT_NEAR(exported[i].Y - picture.Height() / 2, 2 * (window[i].Y - 150), 2) << i;
  }
  // The window is as it was.
  EXPECT_FLOAT_EQ(f.Viewport.Zoom(), 2.0f);
  EXPECT_EQ(f.Viewport.Pan().X, 30);
  EXPECT_EQ(f.Viewport.Pan().Y, -20);
}

TEST(ViewportOutput, APrintedPageShowsTheBackgroundPictureInPlace) {
  ScopedHeadlessUi ui;
  TOutputFixture f;
  // 100 x 20 pixels of 0.1 each: the picture covers the box, its bottom-left corner on
  // the model origin.
  TBitmap scan(100, 20);
  f.Viewport.BackgroundImage().AssignData(&scan, fvProfile, {0, 20}, 0.1f, 0.1f, false, 0, -1, 255, 100, 30, true,
                                          false);
  TRecordingPrinter printer;
  const TNavoPrintScaleQuestion scale100 = [](std::string& Answer) {
    Answer = "100";
    return true;
  };
  std::string message;
  ASSERT_TRUE(f.Viewport.Print(printer, 1.0, scale100, "Profile", message)) << message;
  const std::vector<TCanvasRecord> pictures = printer.Canvas.RecordsOf(TCanvasCall::StretchDraw);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].BitmapSize.cx, 100);
  EXPECT_EQ(pictures[0].BitmapSize.cy, 20);
  // 10 m at 1:100 is 0.1 m, 2 m is 0.02 m, at 600 dots an inch.
  const TPoint a = pictures[0].Points[0], b = pictures[0].Points[1];
  EXPECT_NEAR(b.X - a.X, 0.1 / 0.0254 * 600, 2);
  EXPECT_NEAR(b.Y - a.Y, 0.02 / 0.0254 * 600, 2);
  // It lies where the box's outline is drawn.
  ASSERT_EQ(f.Projected.size(), 2u);
  const TPoint origin = f.Projected[0], corner = f.Projected[1];
  EXPECT_NEAR(a.X, origin.X, 1);
  EXPECT_NEAR(b.Y, origin.Y, 1);
  EXPECT_NEAR(b.X, corner.X, 1);
  EXPECT_NEAR(a.Y, corner.Y, 1);
  // The picture is drawn before the model, so the lines lie on top of it.
  const auto first = std::find_if(printer.Canvas.Records.begin(), printer.Canvas.Records.end(),
                                  [](const TCanvasRecord& r) { return r.Call == TCanvasCall::StretchDraw; });
  const auto line = std::find_if(printer.Canvas.Records.begin(), printer.Canvas.Records.end(), [](const TCanvasRecord& r) {
    return r.Call == TCanvasCall::LineTo || r.Call == TCanvasCall::Polyline;
  });
  EXPECT_LT(first - printer.Canvas.Records.begin(), line - printer.Canvas.Records.begin());
  // Not in another view.
  f.Viewport.SetViewType(fvPlan);
  TRecordingPrinter plan;
  ASSERT_TRUE(f.Viewport.Print(plan, 1.0, scale100, "Plan", message)) << message;
  EXPECT_TRUE(plan.Canvas.RecordsOf(TCanvasCall::StretchDraw).empty());
}

}  // namespace
}  // namespace navo
