// Report pages laid out with real fonts and replayed through Qt at preview zooms; the
// pictures are written under the build folder to be looked at.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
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

}  // namespace
}  // namespace navo
