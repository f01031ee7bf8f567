// Printing the view to a PDF file: wireframe lines at 1:N measured in the PDF's own
// vector paths by an independent tool, shaded views as one image, and the scales that
// print nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/qt/qt_printer.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// The caller's print-scale question answering Answer (none: cancelled); Preset receives
// the scale the viewport proposed.
TNavoPrintScaleQuestion Answering(std::optional<std::string> Answer, std::string* Preset = nullptr) {
  // Both pointer and answer are captured by value, so the question may be asked after this
  // function has returned, but the string behind Preset must still exist then.
  return [Answer, Preset](std::string& Value) {
    // Value carries the proposal in and the answer out, so the proposal has to be saved before it
    // is overwritten below.
    if (Preset != nullptr) *Preset = Value;
    if (!Answer) return false;
    Value = *Answer;
    return true;
  };
}

// A wireframe viewport showing the outline of a box Length long and 2 high in profile.
struct TPrintFixture {
  TNavoViewport Viewport;
  float Length;
  explicit TPrintFixture(float L = 10.0f, TNavoViewportMode Mode = vmWireFrame) : Length(L) {
    // Both handlers reach Length through this, so the fixture has to stay at the address where it
    // was built.
    Viewport.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& min, T3DCoordinate& max) {
      min = {0, 0, 0};
      max = {Length, 0, 2};
    };
    Viewport.OnRedraw = [this](TNavoViewport& v) {
      const T3DCoordinate c[4] = {{0, 0, 0}, {Length, 0, 0}, {Length, 0, 2}, {0, 0, 2}};
      for (int i = 0; i < 4; ++i) v.DrawLine(c[i], c[(i + 1) % 4], 0, 0, 0);
      // The triangle is added only in shaded modes and covers one half of the box, which is enough
      // to give a shaded print some content.
      if (v.Shaded())
        v.ShadeTriangle(c[0], c[1], c[2], 200, 100, 50, int32_t{0}, 255, true);
    };
    Viewport.SetClientSize(400, 300);
    Viewport.SetViewType(fvProfile);
    Viewport.SetViewportMode(Mode);
    // Fitting comes last because the scale depends on the client size and the view type set above.
    Viewport.ZoomExtents();
  }
};

// The PDF turned into SVG by poppler's pdftocairo; empty when that failed.
std::string PdfAsSvg(const std::string& Pdf) {
  // The SVG is written beside the PDF, so it disappears into the same scratch folder.
  const std::string svg = Pdf + ".svg";
  std::string output;
  if (test::CommandOutput("pdftocairo -svg '" + Pdf + "' '" + svg + "' 2>&1", output) != 0) return {};
  std::ifstream in(svg);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The extent of all line paths of an SVG written by pdftocairo, in millimetres.
struct TPathExtent {
  // The limits start reversed, so the first point sets all four. Without any point Width() is
  // about -2e300, which fails a comparison instead of passing as an empty drawing.
  double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
  int Paths = 0;
  double Width() const { return MaxX - MinX; }
  double Height() const { return MaxY - MinY; }
};

// Collects each path that has a scaling and shifting matrix, applies that matrix to its points and
// widens the extent by them. Paths without such a transform are not counted.
TPathExtent LinePathExtent(const std::string& Svg) {
  TPathExtent e;
  // Group 1 is the path data, groups 2 to 5 are the two scales and the two shifts. The raw string
  // needs its own delimiter because the pattern itself contains a closing parenthesis followed by
  // a quote.
  const std::regex path(R"re(<path[^>]*d="([^"]*)"[^>]*transform="matrix\(([-0-9.e]+),0,0,([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\)")re");
  // Only move and line commands with absolute coordinates match; the points of curves are left
  // out.
  const std::regex point(R"re([ML] ([-0-9.e]+) ([-0-9.e]+))re");
  constexpr double kMillimetresPerPoint = 25.4 / 72.0;
  // The default-built iterator named end marks the end of any search, so the inner loop can use it
  // too.
  for (std::sregex_iterator m(Svg.begin(), Svg.end(), path), end; m != end; ++m) {
    const double a = std::stod((*m)[2]), d = std::stod((*m)[3]), tx = std::stod((*m)[4]), ty = std::stod((*m)[5]);
    // The inner iterators point into this string, so it must be a named copy that lives through
    // the whole loop.
    const std::string data = (*m)[1];
    for (std::sregex_iterator p(data.begin(), data.end(), point); p != end; ++p) {
      // For example, with a = 0.12 and tx = 0 a coordinate of 4724 becomes 566.88 points, which is
      // 199.98 mm.
      const double x = (a * std::stod((*p)[1]) + tx) * kMillimetresPerPoint;
      const double y = (d * std::stod((*p)[2]) + ty) * kMillimetresPerPoint;
      e.MinX = std::min(e.MinX, x);
      e.MaxX = std::max(e.MaxX, x);
      e.MinY = std::min(e.MinY, y);
      e.MaxY = std::max(e.MaxY, y);
    }
    ++e.Paths;
  }
  return e;
}

TEST(ViewportPrint, AWireframeIsPrintedAsLinesAtTheScaleAskedFor) {
  test::ScratchFolder folder("viewport_print");
  // The last two answers check that blanks around the number and a decimal comma are accepted.
  const struct {
    float Length;
    const char* Answer;
    double Denominator;
  } cases[] = {{10.0f, "50", 50.0}, {30.0f, "200", 200.0}, {10.0f, " 75.5 ", 75.5}, {10.0f, "62,5", 62.5}};
  for (const auto& c : cases) {
    ScopedHeadlessUi ui;
    TPrintFixture f(c.Length);
    // The denominators differ, so every case writes a file of its own.
    const std::string pdf = (folder.Path() / ("profile_" + std::to_string(c.Denominator) + ".pdf")).string();
    auto printer = TQtPrinter::PdfFile(pdf, 600, true);
    std::string message;
    std::string preset;
    ASSERT_TRUE(f.Viewport.Print(*printer, 1.0, Answering(c.Answer, &preset), "profile", message)) << message;
    // The scale at which the view fits the page, rounded up to a whole number, is proposed.
    EXPECT_GT(std::stoi(preset), 0) << preset;
    EXPECT_TRUE(ui->Shown.empty()) << "the viewport itself asks nothing";
    const std::string svg = PdfAsSvg(pdf);
    ASSERT_FALSE(svg.empty()) << "pdftocairo (poppler-utils) is needed";
    const TPathExtent e = LinePathExtent(svg);
    // One path for each of the four DrawLine calls of the outline.
    EXPECT_EQ(e.Paths, 4);
    // Model metres times 1000 over the denominator: 10 at 1:50 gives 200 mm, 30 at 1:200 gives 150
    // mm.
    EXPECT_NEAR(e.Width(), c.Length * 1000.0 / c.Denominator, 0.5) << c.Answer;
    EXPECT_NEAR(e.Height(), 2.0 * 1000.0 / c.Denominator, 0.5) << c.Answer;
    EXPECT_EQ(svg.find("<image"), std::string::npos);
  }
}

TEST(ViewportPrint, WithoutTheQuestionTheViewFillsThePageAndFeetCount) {
  test::ScratchFolder folder("viewport_print_fit");
  for (const double metresPerUnit : {1.0, 0.3048}) {
    TPrintFixture f(30.0f);
    const std::string pdf = (folder.Path() / ("fit_" + std::to_string(metresPerUnit) + ".pdf")).string();
    auto printer = TQtPrinter::PdfFile(pdf, 300, true);
    std::string message;
    // The empty braces make an empty question, so no scale is asked for and the fitting one is
    // used.
    ASSERT_TRUE(f.Viewport.Print(*printer, metresPerUnit, {}, "fit", message)) << message;
    const TPathExtent e = LinePathExtent(PdfAsSvg(pdf));
    // The drawing fills the printable width of the page; the unit does not change it.
    EXPECT_NEAR(e.Width(), printer->Page().Width * 25.4 / printer->Page().HorResolution, 0.5);
  }
}

TEST(ViewportPrint, ScalesThatCannotPrintLeaveNoFileAndTheViewAsItWas) {
  test::ScratchFolder folder("viewport_print_bad");
  const struct {
    std::optional<std::string> Answer;
    bool Explained;  // a message says why; without one nothing is printed silently
  } cases[] = {{std::nullopt, false}, {"0", false}, {"-5", false}, {"abc", true}, {"1,2,5", true},
               {"0.000001", true}, {"1e-300", true}, {"nan", true}, {"inf", true}};
  for (const auto& c : cases) {
    ScopedHeadlessUi ui;
    TPrintFixture f(10.0f);
    // A zoom other than the default shows whether a refused print puts the view's own value back.
    f.Viewport.SetZoom(1.5f);
    const float scale = f.Viewport.Scale();
    const std::string pdf = (folder.Path() / "bad.pdf").string();
    std::string message;
    {
      // The printer is destroyed before the folder is looked at, so a file finished only by its
      // destructor would be noticed as well.
      auto printer = TQtPrinter::PdfFile(pdf, 600, true);
      EXPECT_FALSE(f.Viewport.Print(*printer, 1.0, Answering(c.Answer), "bad", message)) << c.Answer.value_or("cancelled");
    }
    EXPECT_EQ(!message.empty(), c.Explained) << c.Answer.value_or("cancelled") << ": " << message;
    // All cases share one file name, which works because none of them may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(f.Viewport.Zoom(), 1.5f);
    EXPECT_EQ(f.Viewport.Scale(), scale);
    EXPECT_FALSE(f.Viewport.Printing());
    EXPECT_EQ(f.Viewport.PrintResolution(), 1);
  }
  TPrintFixture f(10.0f);
  auto printer = TQtPrinter::PdfFile((folder.Path() / "units.pdf").string(), 600, true);
  std::string message;
  // A unit of zero metres is refused with a message even though no scale question is involved.
  EXPECT_FALSE(f.Viewport.Print(*printer, 0.0, {}, "units", message));
  EXPECT_EQ(message, "Unknown unit type!");
}

TEST(ViewportPrint, AShadedViewPrintsAsOneImage) {
  test::ScratchFolder folder("viewport_print_shaded");
  TPrintFixture f(10.0f, vmShade);
  const std::string pdf = (folder.Path() / "shaded.pdf").string();
  auto printer = TQtPrinter::PdfFile(pdf, 300, true);
  std::string message;
  ASSERT_TRUE(f.Viewport.Print(*printer, 1.0, {}, "shaded", message)) << message;
  const std::string svg = PdfAsSvg(pdf);
  size_t images = 0;
  for (size_t at = svg.find("<image"); at != std::string::npos; at = svg.find("<image", at + 1)) ++images;
  EXPECT_EQ(images, 1u);
  EXPECT_EQ(LinePathExtent(svg).Paths, 0);
  // The drawing buffer has the window's width again, not that of the printed page.
  EXPECT_EQ(f.Viewport.DrawingBuffer().Width(), 400);
}

TEST(ViewportPrint, AWireframeWithABackgroundPicturePrintsThePictureOnceUnderTheLines) {
  ScopedHeadlessUi ui;
  test::ScratchFolder folder("viewport_print_picture");
  TPrintFixture f;
  // A checked picture 100 x 20 pixels of 0.1 each over the box, corner on the origin.
  TBitmap scan(100, 20);
  // Squares of 10 pixels: (0, 0) gives 0 and is blue, (10, 0) gives 1 and is silver, (10, 10)
  // gives 2 and is blue again.
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 100; ++x) scan.SetPixel(x, y, ((x / 10 + y / 10) % 2) ? clSilver : clBlue);
  f.Viewport.BackgroundImage().AssignData(&scan, fvProfile, {0, 20}, 0.1f, 0.1f, false, 0, -1, 160, 100, 30, true,
                                          false);
  const std::string pdf = (folder.Path() / "picture.pdf").string();
  auto printer = TQtPrinter::PdfFile(pdf, 600, true);
  std::string message;
  ASSERT_TRUE(f.Viewport.Print(*printer, 1.0, Answering("50"), "picture", message)) << message;
  // Setting NAVO_KEEP_PRINT to a file name keeps a copy of the PDF for viewing, replacing an
  // earlier one.
  if (const char* keep = std::getenv("NAVO_KEEP_PRINT")) std::filesystem::copy_file(pdf, keep,
      std::filesystem::copy_options::overwrite_existing);
  const std::string svg = PdfAsSvg(pdf);
  size_t images = 0;
  for (size_t at = svg.find("<image"); at != std::string::npos; at = svg.find("<image", at + 1)) ++images;
  EXPECT_EQ(images, 1u);
  // The outline is still drawn, 10 m at 1:50 = 200 mm.
  EXPECT_NEAR(LinePathExtent(svg).Width(), 200.0, 0.5);
  // SVG paints in document order, so an image that comes before the last path lies underneath it.
  EXPECT_LT(svg.find("<image"), svg.rfind("<path"));
}

}  // namespace
}  // namespace navo
