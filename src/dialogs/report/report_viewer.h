// The window a report is read in: its laid-out pages one at a time at a zoom step, a
// bookmark tree of its tables and pictures, page navigation, printing (disabled without
// a printer), saving as HTML and as PDF. It is shown modally and remembers its place
// and zoom in the caller's preview data.
#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing.h"
#include "report/report_document.h"
#include "report/report_preview_model.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace navo {

class TNavoReportPageView;

// The tool-bar picture of one of the window's actions (our own drawing); a null icon for
// any other name.
QIcon ReportViewerPicture(std::string_view ActionName);

// The remembered placement (shares of the screen) and zoom of the window; a first report
// fits the page's width, which the window opens wide enough to read.
struct TNavoReportViewerData {
  float Top = 0, Left = 0, Width = 0, Height = 0;
  int32_t ZoomType = ztFitWidth;
  float ZoomLevel = 100;
};

class TNavoReportViewer : public QDialog {
  Q_OBJECT

 public:
  // Printer may be null (no printer installed): Print and Setup stay disabled.
  TNavoReportViewer(std::vector<std::unique_ptr<TReportPage>>& Pages, std::vector<TNavoHTMLBookmark>& Bookmarks,
                    TNavoHTMLViewer* Viewer, TPrinter* Printer, QWidget* Parent = nullptr);
  ~TNavoReportViewer() override;

  // Prepares the window for Data (zoom, placement) without showing it.
  void Prepare(const TNavoReportViewerData& Data);
  // Shows the window modally; Data gets its place and zoom back. True when closed with OK.
  bool Execute(TNavoReportViewerData& Data);
  // The place and zoom as they are now.
  TNavoReportViewerData CurrentData() const;

  int32_t CurrentIndex() const { return FCurrentIndex; }
  void ShowPageIndex(int32_t Index);
  std::optional<size_t> ZoomIndex() const { return FZoomIndex; }
  void SetZoomIndex(std::optional<size_t> Index);
  const std::vector<TNavoZoomLevel>& ZoomLevels() const { return FZoomLevels; }
  // Screen pixels per page unit at the current step.
  double ZoomFactor() const;
  QMenu* PageMenu() const { return FPageMenu; }
  QMenu* ZoomMenu() const { return FZoomMenu; }
  QTreeWidget* BookMarkTree() const { return FTree; }
  QAction* Action(const char* Name) const;
  QLabel* PagePanel() const { return FPagePanel; }
  // Lays the report out again for the printer's page (after its setup).
  void LayOutAgain();

  // Asks for the name to save under, proposing Proposed, with a Qt filter; false when
  // cancelled. The file dialog by default; it does not ask about an existing file, since
  // the file written may not be the name chosen: the window asks about that through the
  // UI services.
  std::function<bool(const std::string& Proposed, const std::string& Filter, std::string& Name)> AskSaveFileName;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void BuildActions();
  void BuildPageMenu();
  void BuildZoomSteps();
  void FillBookmarks();
  // The bookmark tree's width on opening: its titles whole, within bounds.
  int BookmarkTreeWidth() const;
  void UpdateActions();
  void SelectBookmarkOfPage();
  void ZoomToFirst(TNavoReportZoomType Type);
  void SaveHTML();
  void SavePDF();
  void PrintAll();

  std::vector<std::unique_ptr<TReportPage>>& FImages;
  std::vector<TNavoHTMLBookmark>& FBookMarks;
  TNavoHTMLViewer* FViewer;
  TPrinter* FPrinter;
  int32_t FCurrentIndex = -1;
  std::vector<TNavoZoomLevel> FZoomLevels;
  std::optional<size_t> FZoomIndex;
  double FViewingScale = 96.0 / 300.0;
  TNavoReportViewerData FData;

  QToolBar* FToolBar = nullptr;
  QSplitter* FSplitter = nullptr;
  QTreeWidget* FTree = nullptr;
  QScrollArea* FScroll = nullptr;
  TNavoReportPageView* FPageView = nullptr;
  QLabel* FPagePanel = nullptr;
  QLabel* FZoomPanel = nullptr;
  QMenu* FPageMenu = nullptr;
  QMenu* FZoomMenu = nullptr;
};

}  // namespace navo
