// The report preview window driven offscreen: page menu, bookmark tree, zoom limits,
// the remembered zoom and the actions without a printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"
#include "platform/ui.h"
#include "dialogs/report/report_viewer.h"
#include "support/readable_window.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

std::vector<std::unique_ptr<TReportPage>> BlankPages(int count) {
  std::vector<std::unique_ptr<TReportPage>> pages;
  for (int i = 0; i < count; ++i) {
    pages.push_back(std::make_unique<TReportPage>(2399, 3349, nullptr));
    pages.back()->TextOut(300, 300, "page " + std::to_string(i + 1));
  }
  return pages;
}

class InstalledPrinter : public TPrinter {
 public:
  bool Installed() const override { return true; }
  TPrinterPage Page() const override { return {2399, 3349, 300, 300}; }
  std::unique_ptr<TPrintJob> BeginJob(const std::string&) override { return nullptr; }
};

QStringList MenuTexts(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions()) texts << action->text();
  return texts;
}

TEST(ReportViewer, PageMenuItems) {
  const std::pair<int, QStringList> cases[] = {
      {9, {"Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Page 6", "Page 7", "Page 8", "Page 9"}},
      {25, {"Page 2", "Page 4", "Page 6", "Page 8", "Page 10", "Page 12", "Page 14", "Page 16", "Page 18", "Page 20",
            "Page 22", "Page 24"}},
      {100, {"Page 10", "Page 20", "Page 30", "Page 40", "Page 50", "Page 60", "Page 70", "Page 80", "Page 90",
             "Page 100"}},
  };
  for (const auto& [count, items] : cases) {
    auto pages = BlankPages(count);
    std::vector<TNavoHTMLBookmark> bookmarks;
    TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
    viewer.Prepare({});
    EXPECT_EQ(MenuTexts(viewer.PageMenu()), items) << count;
    // Choosing an item shows that page.
    viewer.PageMenu()->actions().last()->trigger();
    EXPECT_EQ(viewer.CurrentIndex(), items.size() == 9 ? 8 : (count == 25 ? 23 : 99)) << count;
  }
}

TEST(ReportViewer, BookmarksFollowThePages) {
  auto pages = BlankPages(3);
  std::vector<TNavoHTMLBookmark> none;
  TNavoReportViewer bare(pages, none, nullptr, nullptr);
  bare.Prepare({});
  bare.show();
  EXPECT_FALSE(bare.BookMarkTree()->isVisible());  // no bookmarks hides the tree

  std::vector<TNavoHTMLBookmark> bookmarks(2);
  bookmarks[0].FTitle = "Results";
  bookmarks[0].FPageIndex = 1;
  bookmarks[1].FTitle = "GZ curve";
  bookmarks[1].FPageIndex = 3;
  TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
  viewer.Prepare({});
  viewer.show();
  ASSERT_TRUE(viewer.BookMarkTree()->isVisible());
  ASSERT_EQ(viewer.BookMarkTree()->topLevelItemCount(), 2);
  QTreeWidgetItem* curve = viewer.BookMarkTree()->topLevelItem(1);
  emit viewer.BookMarkTree()->itemClicked(curve, 0);
  EXPECT_EQ(viewer.CurrentIndex(), 2);
  EXPECT_EQ(viewer.PagePanel()->text(), "Page: 3/3");
  // Keys move through the pages.
  QTest::keyClick(&viewer, Qt::Key_Home);
  EXPECT_EQ(viewer.CurrentIndex(), 0);
  EXPECT_EQ(viewer.BookMarkTree()->currentItem(), viewer.BookMarkTree()->topLevelItem(0));
  QTest::keyClick(&viewer, Qt::Key_PageDown);
  EXPECT_EQ(viewer.CurrentIndex(), 1);
  QTest::keyClick(&viewer, Qt::Key_End);
  EXPECT_EQ(viewer.CurrentIndex(), 2);
  EXPECT_FALSE(viewer.Action("NextPage")->isEnabled());
  EXPECT_TRUE(viewer.Action("PreviousPage")->isEnabled());
  // The window as it looks, to be looked at.
  viewer.resize(900, 700);
  viewer.grab().save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/report_viewer.png"));
}

TEST(ReportViewer, ZoomLimitsAndTheRememberedZoom) {
  auto pages = BlankPages(2);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
  TNavoReportViewerData data;
  data.ZoomType = ztUser;
  data.ZoomLevel = 150;
  viewer.Prepare(data);
  // A zoom chosen for the last report is not carried to the next: it opens fitted.
  ASSERT_TRUE(viewer.ZoomIndex().has_value());
  EXPECT_EQ(viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomType, ztFitWidth);
  for (size_t i = 0; i < viewer.ZoomLevels().size(); ++i)
    if (viewer.ZoomLevels()[i].ZoomType == ztUser && viewer.ZoomLevels()[i].ZoomLevel == 150.0f)
      viewer.SetZoomIndex(i);
  ASSERT_EQ(viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomLevel, 150.0f);
  EXPECT_NEAR(viewer.ZoomFactor(), 1.5 * 96 / 300, 1e-9);
  // Up to the largest step: zooming in is then disabled.
  while (viewer.Action("ZoomIn")->isEnabled()) viewer.Action("ZoomIn")->trigger();
  EXPECT_EQ(*viewer.ZoomIndex(), viewer.ZoomLevels().size() - 1);
  EXPECT_EQ(viewer.ZoomLevels().back().ZoomLevel, 800.0f);
  while (viewer.Action("ZoomOut")->isEnabled()) viewer.Action("ZoomOut")->trigger();
  EXPECT_EQ(*viewer.ZoomIndex(), 0u);
  // A fitting step is remembered by its type, whatever its level.
  viewer.Action("ZoomWindow")->trigger();
  EXPECT_TRUE(viewer.Action("ZoomWindow")->isChecked());
  const TNavoReportViewerData kept = viewer.CurrentData();
  EXPECT_EQ(kept.ZoomType, ztFitWindow);
  TNavoReportViewer again(pages, bookmarks, nullptr, nullptr);
  again.resize(500, 400);
  again.Prepare(kept);
  ASSERT_TRUE(again.ZoomIndex().has_value());
  EXPECT_EQ(again.ZoomLevels()[*again.ZoomIndex()].ZoomType, ztFitWindow);
  // After a zoom to 300 % the next report still opens whole, not at a corner of its page.
  for (size_t i = 0; i < again.ZoomLevels().size(); ++i)
    if (again.ZoomLevels()[i].ZoomLevel == 300.0f && again.ZoomLevels()[i].ZoomType == ztUser) again.SetZoomIndex(i);
  const TNavoReportViewerData zoomed = again.CurrentData();
  EXPECT_EQ(zoomed.ZoomType, ztUser);
  TNavoReportViewer next(pages, bookmarks, nullptr, nullptr);
  next.Prepare(zoomed);
  ASSERT_TRUE(next.ZoomIndex().has_value());
  EXPECT_EQ(next.ZoomLevels()[*next.ZoomIndex()].ZoomType, ztFitWidth);
}

// A window opened fitting its page shows the page filling its page area, not at the size
// worked out before the window had its own.
TEST(ReportViewer, AnOpenedWindowFitsItsPage) {
  auto pages = BlankPages(2);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
  TNavoReportViewerData fitting;
  fitting.ZoomType = ztFitWindow;
  viewer.Prepare(fitting);
  viewer.show();
  QApplication::processEvents();
  ASSERT_TRUE(viewer.ZoomIndex().has_value());
  EXPECT_EQ(viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomType, ztFitWindow);
  const auto* area = viewer.findChild<QScrollArea*>("PageArea");
  ASSERT_NE(area, nullptr);
  const QSize room = area->viewport()->size(), page = area->widget()->size();
  EXPECT_LE(page.width(), room.width());
  EXPECT_LE(page.height(), room.height());
  EXPECT_TRUE(page.width() > room.width() * 3 / 4 || page.height() > room.height() * 3 / 4)
      << page.width() << "x" << page.height() << " in " << room.width() << "x" << room.height();
}

// A first report opens where its page reads at its actual size: on a screen of 1280 x 800
// the window is wide enough for the page at 100 % beside the bookmarks, not the 660 pixels
// that shrink it to the screen's height; a screen too narrow gives all its width.
TEST(ReportViewer, AFirstReportOpensWideEnoughToReadThePage) {
  const TRect wide = DefaultPlacement({0, 0, 1280, 800}, 768, 220, 600);
  EXPECT_EQ(wide.Right - wide.Left, 988);
  EXPECT_EQ(wide.Bottom - wide.Top, 784);
  EXPECT_EQ(wide.Left, 146) << "centred";
  const TRect narrow = DefaultPlacement({0, 0, 800, 600}, 768, 220, 600);
  EXPECT_EQ(narrow.Left, 0);
  EXPECT_EQ(narrow.Right, 800);
  const TRect small = DefaultPlacement({0, 0, 1280, 800}, 100, 20, 600);
  EXPECT_EQ(small.Right - small.Left, 600) << "never narrower than the tool bar";

  // The window itself, with bookmarks: it opens fitting the page's width, and the page is
  // shown at its actual size wherever the screen has the room.
  auto pages = BlankPages(3);
  std::vector<TNavoHTMLBookmark> bookmarks(2);
  bookmarks[0].FTitle = "Stability curve: Departure";
  bookmarks[1].FTitle = "Results for : Final stage of flooding";
  bookmarks[1].FPageIndex = 2;
  TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
  viewer.Prepare({});
  viewer.show();
  QApplication::processEvents();
  ASSERT_TRUE(viewer.ZoomIndex().has_value());
  EXPECT_EQ(viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomType, ztFitWidth);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const double actual = viewer.ZoomFactor() / viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomLevel * 100;
  const int pageAtActualSize = static_cast<int>(std::ceil(2399 * actual));
  if (viewer.width() < screen.width())
    EXPECT_GE(viewer.ZoomLevels()[*viewer.ZoomIndex()].ZoomLevel, 99.0f) << viewer.width() << " of " << screen.width();
  else
    EXPECT_LT(screen.width(), pageAtActualSize + 160) << "all of a screen too narrow for the page";
  // The bookmarks read whole beside the page.
  QTreeWidget& tree = *viewer.BookMarkTree();
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    EXPECT_LE(tree.fontMetrics().horizontalAdvance(tree.topLevelItem(i)->text(0)) + tree.indentation(),
              tree.viewport()->width())
        << tree.topLevelItem(i)->text(0).toStdString();
}

TEST(ReportViewer, PrintingNeedsAPrinterSavingDoesNot) {
  auto pages = BlankPages(1);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoHTMLViewer document;
  TNavoReportViewer without(pages, bookmarks, &document, nullptr);
  without.Prepare({});
  EXPECT_FALSE(without.Action("PrintDocument")->isEnabled());
  EXPECT_FALSE(without.Action("PrinterSetup")->isEnabled());
  EXPECT_TRUE(without.Action("SaveDocument")->isEnabled());
  EXPECT_TRUE(without.Action("SavePDF")->isEnabled());
  EXPECT_FALSE(without.Action("PageSelect")->isEnabled());  // one page
  InstalledPrinter printer;
  TNavoReportViewer with(pages, bookmarks, &document, &printer);
  with.Prepare({});
  EXPECT_TRUE(with.Action("PrintDocument")->isEnabled());
  EXPECT_TRUE(with.Action("PrinterSetup")->isEnabled());
  // With no pages nothing but closing is offered, and nothing is shown.
  std::vector<std::unique_ptr<TReportPage>> empty;
  TNavoReportViewer nothing(empty, bookmarks, &document, &printer);
  nothing.Prepare({});
  EXPECT_EQ(nothing.CurrentIndex(), -1);
  EXPECT_FALSE(nothing.Action("SaveDocument")->isEnabled());
  EXPECT_FALSE(nothing.Action("ZoomIn")->isEnabled());
  EXPECT_TRUE(nothing.PagePanel()->text().isEmpty());
}

// Every tool-bar button shows a picture of its own, never an action's internal name; the
// hints stay as tool tips.
TEST(ReportViewer, ToolBarButtonsShowPictures) {
  auto pages = BlankPages(3);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoHTMLViewer document;
  TNavoReportViewer viewer(pages, bookmarks, &document, nullptr);
  viewer.Prepare({});
  auto* bar = viewer.findChild<QToolBar*>("ToolBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
  std::vector<QImage> pictures;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator() || action->objectName().isEmpty()) continue;
    SCOPED_TRACE(action->objectName().toStdString());
    const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    const QImage picture = button->icon().pixmap(QSize(24, 24)).toImage();
    ASSERT_FALSE(picture.isNull());
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 128;
    EXPECT_GT(drawn, 20);
    for (const QImage& other : pictures) EXPECT_NE(picture, other);
    pictures.push_back(picture);
  }
  EXPECT_EQ(pictures.size(), 16u);
  EXPECT_EQ(viewer.Action("FirstPage")->toolTip(), "Show the first page.");
  EXPECT_TRUE(ReportViewerPicture("NoSuchAction").isNull());
}

// A portrait report opens wide enough for its whole tool bar, at the size it opens at and
// at the full size of screens of 1280 x 800 and 1600 x 1000 pixels, and cannot be made
// narrower; every button has a word of its own for menus and screen readers, never the
// action's internal name.
TEST(ReportViewer, TheWholeToolBarShowsAtEverySize) {
  auto pages = BlankPages(12);
  std::vector<TNavoHTMLBookmark> bookmarks(1);
  bookmarks[0].FTitle = "Sounding table of WB 1 PS";
  bookmarks[0].FPageIndex = 1;
  TNavoHTMLViewer document;
  TNavoReportViewer viewer(pages, bookmarks, &document, nullptr);
  viewer.Prepare({});
  viewer.show();
  QApplication::processEvents();
  EXPECT_EQ(test::ButtonsNotShown(viewer), std::vector<std::string>{}) << "as it opens, " << viewer.width();
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1600, 1000}}) {
    test::ShowAtSize(viewer, width, height);
    EXPECT_EQ(test::ButtonsNotShown(viewer), std::vector<std::string>{}) << width << " x " << height;
    test::SavePicture(viewer, "report_preview");
  }
  test::ShowAtSize(viewer, 200, 600);
  EXPECT_EQ(test::ButtonsNotShown(viewer), std::vector<std::string>{}) << "made narrow, " << viewer.width();
  for (QAction* action : viewer.findChild<QToolBar*>("ToolBar")->actions()) {
    if (action->isSeparator() || action->objectName().isEmpty()) continue;
    EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
    EXPECT_NE(action->text(), action->objectName());
    EXPECT_FALSE(action->toolTip().isEmpty()) << action->objectName().toStdString();
  }
}

TEST(ReportViewer, StoredPlacementOffTheScreenIsBroughtBack) {
  auto pages = BlankPages(1);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoReportViewer viewer(pages, bookmarks, nullptr, nullptr);
  TNavoReportViewerData data;
  data.Top = 5.0f;
  data.Left = -3.0f;
  data.Width = 0.9f;  // wider than the tool bar on the test's screen
  data.Height = 0.5f;
  viewer.Prepare(data);
  const TNavoReportViewerData placed = viewer.CurrentData();
  EXPECT_GE(placed.Left, 0.0f);
  EXPECT_LE(placed.Left + placed.Width, 1.0f + 1e-3f);
  EXPECT_LE(placed.Top + placed.Height, 1.0f + 1e-3f);
  EXPECT_NEAR(placed.Width, 0.9f, 0.01f);
}

std::string FileText(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportViewer, SavingOverAnExistingFileAsksFirst) {
  // The question comes through the UI services: No keeps the old file, Yes replaces it;
  // a name that is free is written without a question.
  test::ScratchFolder folder("report_save");
  const std::filesystem::path existing = folder.Path() / "Stability.html";
  { std::ofstream(existing) << "old"; }
  auto pages = BlankPages(1);
  std::vector<TNavoHTMLBookmark> bookmarks;
  TNavoHTMLViewer document;
  document.Parse("Stability", "", "", "", {"<html>", "<body>", "<p>new</p>", "</body>", "</html>"}, nullptr);
  TNavoReportViewer viewer(pages, bookmarks, &document, nullptr);
  viewer.Prepare({});
  struct TRow {
    const char* Chosen;
    int32_t Answer;
    bool Asked, Replaced;
  };
  const TRow rows[] = {{"Stability", mrNo, true, false},
                       {"Stability.html", mrYes, true, true},
                       {"Fresh", mrNo, false, true}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Chosen);
    { std::ofstream(existing) << "old"; }
    ScopedHeadlessUi ui;
    std::string proposed;
    viewer.AskSaveFileName = [&](const std::string& Proposed, const std::string&, std::string& Name) {
      proposed = Proposed;
      Name = (folder.Path() / row.Chosen).string();
      return true;
    };
    ui->Answers.push_back(row.Answer);
    viewer.Action("SaveDocument")->trigger();
    EXPECT_EQ(proposed, "Stability.html");
    const std::filesystem::path target = TNavoHTMLViewer::ReportFileName(folder.Path() / row.Chosen);
    ASSERT_EQ(ui->Shown.size(), row.Asked ? 1u : 0u);
    if (row.Asked) {
      EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageBox);
      EXPECT_EQ(ui->Shown[0].text, target.string() + " already exists. Overwrite?");
    }
    const std::string text = FileText(target);
    EXPECT_EQ(text == "old", !row.Replaced && row.Asked);
    EXPECT_EQ(text.find("<p>new</p>") != std::string::npos, row.Replaced);
  }
  // A cancelled dialog writes nothing and asks nothing.
  ScopedHeadlessUi ui;
  viewer.AskSaveFileName = [](const std::string&, const std::string&, std::string&) { return false; };
  viewer.Action("SaveDocument")->trigger();
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 2);
}

// A printer whose paper is half as high as the report's: setup lays the report out
// again and the bookmarks point at the pages they are on now.
class SmallPaperPrinter : public InstalledPrinter {
 public:
  TPrinterPage Page() const override { return {2399, 1700, 300, 300}; }
};

TEST(ReportViewer, SetupLaysOutAgainWithNewBookmarks) {
  TNavoHTMLViewer document;
  std::string rows;
  for (int i = 0; i < 40; ++i) rows += "<tr><td>row " + std::to_string(i) + "</td></tr>";
  document.Parse("Title", "", "", "", {"<html>", "<body>", "<table Title=\"First\">" + rows + "</table>",
                                        "<table Title=\"Second\"><tr><td>x</td></tr></table>", "</body>", "</html>"},
                 nullptr);
  TRecordingCanvas measure;
  std::vector<std::unique_ptr<TReportPage>> pages;
  std::vector<TNavoHTMLBookmark> bookmarks;
  document.CreatePreview(measure, {}, pages, &bookmarks);
  ASSERT_EQ(bookmarks.size(), 2u);
  const int32_t before = bookmarks[1].PageIndex();
  SmallPaperPrinter printer;
  TNavoReportViewer viewer(pages, bookmarks, &document, &printer);
  viewer.Prepare({});
  viewer.Action("PrinterSetup")->trigger();
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_GT(bookmarks[1].PageIndex(), before);
  EXPECT_EQ(pages[0]->Height(), 1700);
  EXPECT_EQ(viewer.BookMarkTree()->topLevelItemCount(), 2);
  EXPECT_EQ(viewer.BookMarkTree()->topLevelItem(1)->data(0, Qt::UserRole).toInt(), bookmarks[1].PageIndex());
}

}  // namespace
}  // namespace navo
