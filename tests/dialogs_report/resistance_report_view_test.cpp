// The resistance report as a user reads it: the method tables and the comparison graph of
// one metric and one imperial ship laid out in the report window, each page grabbed to a
// picture beside the build for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "dialogs/report/report_viewer.h"
#include "report/report_document.h"
#include "stability/resistance/resistance_module.h"
#include "support/qt_canvas_scope.h"
#include "support/resistance_ships.h"

namespace navo {
namespace {

struct TResistanceView {
  const char* Name;
  bool Imperial;
  const char* ResistanceUnit;  // as the tables' unit row gives it
};

// The share of the grabbed window that differs from its corner pixel.
double DrawnShare(const QImage& Picture) {
  const QRgb corner = Picture.pixel(0, 0);
  int64_t drawn = 0, all = 0;
  for (int y = 0; y < Picture.height(); y += 3)
    for (int x = 0; x < Picture.width(); x += 3, ++all) drawn += Picture.pixel(x, y) != corner ? 1 : 0;
  return all > 0 ? static_cast<double>(drawn) / static_cast<double>(all) : 0.0;
}

TEST(ResistanceReportView, TablesAndGraphShowInTheReportWindow) {
  const test::QtCanvasScope qt;
  const std::filesystem::path folder = std::filesystem::path(NAVO_BINARY_DIR) / "resistance_report";
  std::filesystem::create_directories(folder);
  for (const TResistanceView& view : {TResistanceView{"metric", false, "[kN]"}, TResistanceView{"imperial", true, "[Lbs]"}}) {
    SCOPED_TRACE(view.Name);
    TNavoResistanceModule module;
    const TNavoSharedInputData ferry = test::ResistanceShips()[2].Input;
    module.InputData() = view.Imperial ? test::ImperialTwin(ferry) : ferry;
    module.SetSpeedStart(4);
    module.SetSpeedEnd(24);
    module.SetSpeedStep(2);
    module.Oortmerssen().SetCompare(false);
    module.SetDisplayMode(rdResistance);
    std::vector<TBitmap> images = {module.DrawGraph(1300, 950)};
    const THTMLStringArray lines = module.ReportLines(std::string(view.Name) + ".png");
    std::string html;
    for (const std::string& line : lines) html += line;
    EXPECT_NE(html.find(view.ResistanceUnit), std::string::npos);

    TNavoHTMLViewer document;
    document.Parse("Resistance", view.Name, "", "", lines, &images);
    QImage scratch(4, 4, QImage::Format_RGB32);
    TQtCanvas measure(scratch);
    std::vector<std::unique_ptr<TReportPage>> pages;
    std::vector<TNavoHTMLBookmark> bookmarks;
    document.CreatePreview(measure, {}, pages, &bookmarks);
    EXPECT_TRUE(document.Messages().empty()) << document.Messages().front();
    ASSERT_FALSE(pages.empty());
    // The graph is laid out as a picture, with its bookmark.
    int32_t pictures = 0;
    for (const TNavoHTMLBookmark& b : bookmarks) pictures += b.BookmarkType() == btImage ? 1 : 0;
    EXPECT_EQ(pictures, 1);

    TNavoReportViewer window(pages, bookmarks, &document, nullptr);
    window.Prepare({});
    window.resize(1100, 1400);
    window.show();
    QApplication::processEvents();
    for (int32_t page = 0; page < static_cast<int32_t>(pages.size()); ++page) {
      window.ShowPageIndex(page);
      QApplication::processEvents();
      const QImage picture = window.grab().toImage();
      EXPECT_GT(DrawnShare(picture), 0.02) << "page " << page;
      const std::string file = std::string(view.Name) + "_window_" + std::to_string(page + 1) + ".png";
      EXPECT_TRUE(picture.save(QString::fromStdString((folder / file).string()), "PNG"));
    }
  }
}

}  // namespace
}  // namespace navo
