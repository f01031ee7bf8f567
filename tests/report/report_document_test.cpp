// The report document: file names it saves to, what it writes, what it reads back and
// what it puts on the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/qt/qt_picture_reader.h"
#include "platform/recording_canvas.h"
#include "platform/system_services.h"
#include "report/report_document.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Binary mode keeps each carriage return, which the comparisons below depend on. A file that
// cannot be opened gives an empty string, so it shows up as a failed comparison.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One titled table followed by one titled picture: the preview test expects a bookmark for each,
// in this order. The accented letter checks that text outside ASCII reaches the file unchanged.
const THTMLStringArray kReportLines{
    "<html>", "<body>", "<table Title=\"Results\"><tr><td>Draft \u00E9</td></tr></table>",
    "<img border=0 src=\"images/Gz curve 17.jpg\" Title=\"Gz curve\">", "</body>", "</html>"};

// The extension .html is added unless the name already ends in it, in capitals or small letters.
// Another ending is kept as part of the name and not replaced, so "Loadcase 2.1" does not lose its
// ".1" and "report.htm" becomes "report.htm.html".
TEST(ReportDocument, SavedFileNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"/r/Loadcase 2.1", "/r/Loadcase 2.1.html"},
      {"/r/Loadcase 2", "/r/Loadcase 2.html"},
      {"/r/report.html", "/r/report.html"},
      {"/r/REPORT.HTML", "/r/REPORT.HTML"},
      {"/r/report.htm", "/r/report.htm.html"},
  };
  for (const auto& [chosen, saved] : cases)
    EXPECT_EQ(TNavoHTMLViewer::ReportFileName(chosen), std::filesystem::path(saved)) << chosen;
  TNavoHTMLViewer viewer;
  viewer.Header.LeftText = "Stability: loadcase 1/2";
  // The proposal comes from the left header text without the characters a file name cannot hold,
  // so the colon and the slash go and "1/2" becomes "12". An empty header falls back to a fixed
  // name.
  EXPECT_EQ(viewer.ProposedFileName(), "Stability loadcase 12.html");
  viewer.Header.LeftText = "";
  EXPECT_EQ(viewer.ProposedFileName(), "report.html");
}

TEST(ReportDocument, SaveWritesTheLinesAndPicturesByBaseName) {
  test::ScratchFolder folder("report_save");
  std::vector<TBitmap> pictures{TBitmap(3, 2)};
  TNavoHTMLViewer viewer;
  viewer.Parse("Results", "", "", "", kReportLines, &pictures);
  std::vector<std::pair<int32_t, int32_t>> coded;
  // Notes the picture width and quality of each call and returns four fixed bytes, so the test can
  // check what reaches the disk without real JPEG coding.
  const TJpegEncoder encoder = [&](const TBitmap& picture, int32_t quality, std::vector<uint8_t>& bytes, std::string&) {
    coded.emplace_back(picture.Width(), quality);
    bytes = {0xFF, 0xD8, 0xFF, 0xD9};
    return true;
  };
  std::string error;
  ASSERT_TRUE(viewer.Save(folder.Path() / "Loadcase 2.1", encoder, error)) << error;
  std::string expected;
  // Each report line ends in a carriage return and line feed, the last one included.
  for (const std::string& line : kReportLines) expected += line + "\r\n";
  EXPECT_EQ(FileText(folder.Path() / "Loadcase 2.1.html"), expected);
  EXPECT_EQ(FileText(folder.Path() / "images" / "Gz curve 17.jpg"), std::string("\xFF\xD8\xFF\xD9"));
  // One picture, 3 wide, was coded once, at quality 95.
  EXPECT_EQ(coded, (std::vector<std::pair<int32_t, int32_t>>{{3, 95}}));

  // A picture named with a path outside still lands in "images" by its base name.
  TNavoHTMLViewer hostile;
  hostile.Parse("", "", "", "", {"<html>", "<body><img src=\"../../evil.jpg\"></body>"}, &pictures);
  ASSERT_TRUE(hostile.Save(folder.Path() / "x", encoder, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "images" / "evil.jpg"));
  // Two levels above the report folder is where the src would lead if it were followed as written.
  EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path().parent_path() / "evil.jpg"));

  // A failed save leaves the file that was there.
  const TJpegEncoder failing = [](const TBitmap&, int32_t, std::vector<uint8_t>&, std::string&) { return false; };
  // The name already ends in .html, so this save aims at the file written by the first one, whose
  // text must survive. The encoder gives no message of its own, yet the caller must get one.
  EXPECT_FALSE(viewer.Save(folder.Path() / "Loadcase 2.1.html", failing, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileText(folder.Path() / "Loadcase 2.1.html"), expected);
}

TEST(ReportDocument, LoadFromFileReadsPicturesBesideIt) {
  test::ScratchFolder folder("report_load");
  {
    // The inner block closes the stream, so the whole file is on disk before the viewer reads it.
    std::ofstream out(folder.Path() / "r.html", std::ios::binary);
    out << "<html>\r\n<body>\r\n<img src=\"images/a.jpg\"><img src=\"../b.jpg\">\r\n</body>\r\n</html>\r\n";
  }
  std::vector<std::filesystem::path> asked;
  TNavoHTMLViewer viewer;
  // The reader is handed the full path, made from the folder of the report and the src. It is
  // asked for a.jpg alone: "../b.jpg" leads out of that folder, so its element stays in the
  // document without a picture.
  ASSERT_TRUE(viewer.LoadFromFile(folder.Path() / "r.html", [&](const std::filesystem::path& file) {
    asked.push_back(file);
    return std::make_unique<TBitmap>(2, 2);
  }));
  // Line ends are removed, and the one after the closing html tag does not add an empty sixth
  // line.
  EXPECT_EQ(viewer.Data().size(), 5u);
  EXPECT_EQ(viewer.Data()[0], "<html>");
  EXPECT_EQ(asked, std::vector<std::filesystem::path>{folder.Path() / "images/a.jpg"});
  ASSERT_EQ(viewer.Document().ImageElements().size(), 2u);
  EXPECT_NE(viewer.Document().ImageElements()[0]->FImage, nullptr);
  EXPECT_EQ(viewer.Document().ImageElements()[1]->FImage, nullptr);
  EXPECT_FALSE(viewer.LoadFromFile(folder.Path() / "missing.html", nullptr));
  // A folder is no report, and the report already read stays.
  EXPECT_FALSE(viewer.LoadFromFile(folder.Path(), nullptr));
  EXPECT_EQ(viewer.Data().size(), 5u);
}

TEST(ReportDocument, PicturesFromFilesAreReadWithinTheSizeLimit) {
  // The codecs are installed before the report is loaded and removed at the end, so that they do
  // not stay in place for tests that run later.
  InstallQtPictureCodecs();
  test::ScratchFolder folder("report_limit");
  // A negative Keep writes the whole PNG; otherwise only that many bytes from its start are
  // written, which makes a damaged file.
  const auto writePng = [&](const char* Name, int Width, int Height, int Keep) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::ofstream out(folder.Path() / Name, std::ios::binary);
    out.write(data.constData(), Keep < 0 ? data.size() : Keep);
  };
  writePng("small.jpg", 6, 4, -1);          // a PNG named .jpg
  writePng("wide.png", 9000, 2, -1);        // beyond 8,192 a side
  // A PNG starts with 8 bytes of signature and a 25-byte header chunk, so 30 bytes stop before any
  // pixel data.
  writePng("cut.png", 40, 40, 30);          // cut short
  {
    std::ofstream out(folder.Path() / "r.html", std::ios::binary);
    out << "<html><body><img src=\"small.jpg\"><img src=\"wide.png\"><img src=\"cut.png\">"
           "<img src=\"none.png\"></body></html>\r\n";
  }
  TNavoHTMLViewer viewer;
  ASSERT_TRUE(viewer.LoadFromFile(folder.Path() / "r.html"));
  // A picture that is too large, damaged or absent does not fail the load: all four elements are
  // there, and only the first has an image. That one shows that the format is found from the
  // content, since its name says jpg.
  const auto& images = viewer.Document().ImageElements();
  ASSERT_EQ(images.size(), 4u);
  ASSERT_NE(images[0]->FImage, nullptr);
  EXPECT_EQ(images[0]->FImage->Width(), 6);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(images[i]->FImage, nullptr) << i;  // an empty frame
  RemovePictureCodecs();
}

TEST(ReportDocument, ClipboardTextCountsItsBytes) {
  TNavoHTMLViewer viewer;
  viewer.Parse("", "", "", "", {"<html>", "<body>x</body>", "</html>"}, nullptr);
  const std::string text = viewer.ClipboardHTML();
  const std::string report = "<html>\r\n<body>x</body>\r\n</html>";
  // The header is exactly 81 bytes long because both offsets are written with six digits, whatever
  // the size of the report. The report here has 31 bytes and a line end of 2, so the fragment ends
  // at 81 + 31 + 2 = 114, written as 000114.
  EXPECT_EQ(text.substr(0, 81),
            "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:" +
                std::string("000") + std::to_string(81 + report.size() + 2) + "\r\n");
  EXPECT_EQ(text.substr(81), report + "\r\n");
  EXPECT_EQ(text.size(), 81 + report.size() + 2);
}

TEST(ReportDocument, PreviewMakesPagesAndBookmarks) {
  std::vector<TBitmap> pictures{TBitmap(30, 20)};
  TNavoHTMLViewer viewer;
  viewer.Parse("Title", "Project", "Footer", "", kReportLines, &pictures);
  // A fixed day makes the footer text predictable; the empty fourth argument of Parse is the
  // middle text that the day replaces.
  viewer.Today = "13-12-2026";
  TRecordingCanvas measure;
  std::vector<std::unique_ptr<TReportPage>> pages;
  std::vector<TNavoHTMLBookmark> bookmarks;
  viewer.CreatePreview(measure, {}, pages, &bookmarks);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_EQ(bookmarks[0].Title(), "Results");
  EXPECT_EQ(bookmarks[0].BookmarkType(), btTable);
  EXPECT_EQ(bookmarks[1].Title(), "Gz curve");
  // Page numbers in bookmarks count from 1, whereas the vector of pages counts from 0.
  EXPECT_EQ(bookmarks[1].PageIndex(), 1);
  const std::vector<std::string> texts = pages[0]->Texts();
  // With no footer middle text the footer shows the day of the layout.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "13-12-2026"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 1"), texts.end());
  // Laid out again for another paper, without bookmarks.
  std::vector<std::unique_ptr<TReportPage>> letter;
  // The same parsed report is laid out a second time, so a preview must not use up what Parse
  // stored. Passing null for the bookmarks is allowed.
  viewer.CreatePreview(measure, {2475, 3150, 300, 300, 96}, letter, nullptr);
  ASSERT_EQ(letter.size(), 1u);
  EXPECT_EQ(letter[0]->Width(), 2475);
}

TEST(ReportDocument, FooterWithoutMiddleTextShowsTodaysDate) {
  TNavoHTMLViewer viewer;
  viewer.Parse("Title", "", "", "", kReportLines, nullptr);
  TRecordingCanvas measure;
  std::vector<std::unique_ptr<TReportPage>> pages;
  viewer.CreatePreview(measure, {}, pages, nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> texts = pages[0]->Texts();
  // Without this check an empty date could match some empty text on the page and the search below
  // would prove nothing.
  ASSERT_FALSE(ShortDateText().empty());
  EXPECT_NE(std::find(texts.begin(), texts.end(), ShortDateText()), texts.end());
}

}  // namespace
}  // namespace navo
