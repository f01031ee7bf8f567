// Report pages laid out with real fonts and replayed through Qt at preview zooms; the
// pictures are written under the build folder to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "platform/recording_canvas.h"
#include "report/html_document.h"
#include "report/html_layout.h"

namespace navo {
namespace {

THTMLStringArray GoldenLines() {
  std::ifstream in(std::string(NAVO_TEST_DATA_DIR) + "/report/golden_report.html", std::ios::binary);
  THTMLStringArray lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A picture with a visible pattern: a diagonal gradient and a dark frame.
TBitmap PatternPicture(int32_t width, int32_t height) {
  TBitmap picture(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      picture.SetPixel(x, y, RGBColor(static_cast<uint8_t>(255 * x / width), 120, static_cast<uint8_t>(255 * y / height)));
  return picture;
}

std::string SavedPicture(const TBitmap& bitmap, const std::string& name) {
  const QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), QImage::Format_RGB32);
  const std::string path = (std::filesystem::path(NAVO_BINARY_DIR) / name).string();
  image.save(QString::fromStdString(path));
  return path;
}

// Pixels darker than Limit (the sum of red, green and blue).
int32_t DarkPixels(const TBitmap& bitmap, const TRect& area, int32_t limit = 200) {
  int32_t count = 0;
  for (int32_t y = std::max(0, area.Top); y < std::min(bitmap.Height(), area.Bottom); ++y)
    for (int32_t x = std::max(0, area.Left); x < std::min(bitmap.Width(), area.Right); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      count += static_cast<int32_t>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) < limit;
    }
  return count;
}

TEST(ReportPages, GoldenReportRendersAtTwoZooms) {
  TNavoHTMLDocument document;
  std::vector<TBitmap> pictures;
  pictures.push_back(PatternPicture(260, 190));
  document.SetPictureList(std::move(pictures));
  document.ParseLines(GoldenLines());
  TBitmap scratch(4, 4);
  TQtCanvas measure(scratch);
  THTMLLayout layout(document, measure);
  layout.Header.LeftText = "Hydrostatics";
  layout.Header.MidText = "Box barge";
  layout.Footer.LeftText = "Project footer";
  layout.Footer.MidText = "13-12-2026 modeller 1.0.1";
  std::vector<std::unique_ptr<TReportPage>> pages;
  layout.CreatePreview(pages);
  ASSERT_EQ(pages.size(), 2u);  // the page break at its end starts a second page
  EXPECT_TRUE(layout.Messages().empty());

  for (const double zoom : {0.25, 0.5}) {
    TBitmap page(static_cast<int32_t>(pages[0]->Width() * zoom), static_cast<int32_t>(pages[0]->Height() * zoom));
    {
      TQtCanvas canvas(page);
      pages[0]->Replay(canvas, zoom);
    }
    SavedPicture(page, "report_page1_zoom" + std::to_string(static_cast<int>(zoom * 100)) + ".png");
    const TRect text = layout.PageRect();
    auto scaled = [&](int32_t v) { return static_cast<int32_t>(v * zoom); };
    // Text and table lines in the text area, and the footer below it.
    EXPECT_GT(DarkPixels(page, {scaled(text.Left), scaled(text.Top), scaled(text.Right), scaled(text.Bottom)}), 200)
        << zoom;
    // The footer's small text is grey at a quarter's zoom.
    EXPECT_GT(DarkPixels(page, {scaled(text.Left), scaled(text.Bottom), scaled(text.Right), page.Height()}, 500), 20)
        << zoom;
  }
}

// Records what a page writes and measures its texts with real fonts, as the preview's
// canvas would.
class TMeasuredRecording : public TRecordingCanvas {
 public:
  TMeasuredRecording(int32_t Width, int32_t Height) : TRecordingCanvas(Width, Height), FQt(FScratch) {}
  TSize TextExtent(const std::string& Text) override {
    FQt.Font = Font;
    return FQt.TextExtent(Text);
  }

 private:
  TBitmap FScratch{4, 4};
  TQtCanvas FQt;
};

// The limiting-VCG report's criteria legend: a table as narrow as its texts, whose head
// row is a point larger than its body, in the report's default font (Times New Roman, the
// table a point below the report's 8) and in another. Laid out at the printer's 300 dots
// an inch and shown at the preview's zooms (a page's 96/300 at 100 %), no text passes the
// cell that clips it: "description" is never cut to "descriptior".
TEST(ReportPages, NoTextIsCutByItsCellAtAnyZoom) {
  for (const auto& [face, size] : {std::pair{"Times New Roman", 7}, std::pair{"Arial", 10}}) {
    TNavoHTMLDocument document;
    document.ParseLines({"<html>", "<body>", std::string("<font FACE=\"") + face + "\" size=\"1\">",
                         "<table border=\"1\" cellspacing=\"0\" frame=\"Box\" STYLE=\"font-size: " +
                             std::to_string(size) + "pt;\">",
                         "<THEAD STYLE=\"font-size: " + std::to_string(size + 1) + "pt;\">",
                         "<TR><td  colspan=2><b><font size=\"+1\">Box set</font></b></td></TR>",
                         "<TR><td align=\"left\">Criterion</td><td align=\"left\">description</td></TR>", "</THEAD>",
                         "<TBODY>", "<TR><td align=\"left\">Crit1</td><td align=\"left\">GM 0.15</td></TR>",
                         "<TR><td align=\"left\">Crit2</td><td align=\"left\">Area 0-30</td></TR>", "</TBODY>",
                         "</table>", "</font>", "</body>", "</html>"});
    TBitmap scratch(4, 4);
    TQtCanvas measure(scratch);
    THTMLLayout layout(document, measure);
    std::vector<std::unique_ptr<TReportPage>> pages;
    layout.CreatePreview(pages);
    ASSERT_FALSE(pages.empty());
    for (const double zoom : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0}) {
      const double scale = zoom * 96.0 / 300.0;
      TMeasuredRecording target(static_cast<int32_t>(pages[0]->Width() * scale) + 1,
                                static_cast<int32_t>(pages[0]->Height() * scale) + 1);
      pages[0]->Replay(target, scale);
      std::vector<std::string> cut;
      std::optional<TRect> clip;
      size_t written = 0;
      for (const TCanvasRecord& r : target.Records) {
        if (r.Call == TCanvasCall::SetClipRect) clip = TRect{r.Points[0].X, r.Points[0].Y, r.Points[1].X, r.Points[1].Y};
        if (r.Call == TCanvasCall::ResetClipRect) clip.reset();
        if (r.Call != TCanvasCall::TextOut) continue;
        ++written;
        target.Font = r.Font;
        // A pixel over the edge is rounding; more cuts a letter.
        if (clip && r.Points[0].X + target.TextExtent(r.Text).cx > clip->Right + 1) cut.push_back(r.Text);
      }
      EXPECT_GE(written, 7u) << face << " at " << zoom;
      EXPECT_EQ(cut, std::vector<std::string>{}) << face << " " << size << " pt at " << zoom * 100 << " %";
    }
  }
}

}  // namespace
}  // namespace navo
