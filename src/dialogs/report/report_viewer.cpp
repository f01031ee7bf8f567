/*
 * Shows a laid-out report one page at a time and lets the user page, zoom, print and save it.
 * Nearly every action ends in ShowPageIndex, which clamps the index, has the page view draw the
 * page at ZoomFactor, and then brings the bookmark selection and the buttons up to date. Zoom is
 * an index into FZoomLevels, and that list is rebuilt whenever the page area changes size, because
 * the fitted steps depend on it. Prepare must run before the window is of use: it fills the menus,
 * the zoom steps and the bookmarks. The pages and bookmarks belong to the caller and are replaced
 * in place when the report is laid out again.
 */
#include "dialogs/report/report_viewer.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/message_box.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_print_setup_dialog.h"
#include "platform/qt/qt_printer.h"
#include "platform/ui.h"
#include "report/report_print.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

// The room the page area keeps beside a page for its frame and shadow.
constexpr int kPageSlack = 10;

// The page area: the current page at the current zoom with a frame and a shadow.
class TNavoReportPageView : public QWidget {
 public:
  explicit TNavoReportPageView(QWidget* Parent) : QWidget(Parent) { setObjectName("PaintBox"); }

  // The page is replayed once into an image, and painting only copies that image, so scrolling and
  // exposing do not replay the page. A new zoom therefore needs a new call. Sides are kept to at
  // least 1 pixel so that the image is never null for a real page; a null page leaves it null and
  // shrinks the widget to a dot.
  void SetPage(const TReportPage* Page, double Factor) {
    FPage = Page;
    FFactor = Factor;
    FImage = QImage();
    if (FPage) {
      const int w = std::max(1, static_cast<int>(std::lrint(FPage->Width() * Factor)));
      const int h = std::max(1, static_cast<int>(std::lrint(FPage->Height() * Factor)));
      FImage = QImage(w, h, QImage::Format_RGB32);
      FImage.fill(Qt::white);
      TQtCanvas canvas(FImage);
      FPage->Replay(canvas, Factor);
      // The extra 8 pixels hold the frame and the shadow. With exactly this width the page is
      // drawn at x = (8 - 6) / 2 = 1, and the outermost shadow line falls at x + w + 5 = w + 6,
      // still inside the widget.
      resize(w + 8, h + 8);
    } else {
      resize(1, 1);
    }
    update();
  }
  const QImage& Image() const { return FImage; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (FImage.isNull()) return;
    const int x = std::max(0, (width() - FImage.width() - 6) / 2);
    painter.drawImage(x, 0, FImage);
    painter.setPen(Qt::black);
    painter.drawRect(x, 0, FImage.width(), FImage.height());
    // Five one-pixel lines to the right and below, each shifted one pixel further, run from dark
    // grey (40) to light grey (200), so the shadow fades outwards.
    for (int i = 1; i <= 5; ++i) {
      painter.setPen(QColor(40 * i, 40 * i, 40 * i));
      painter.drawLine(x + FImage.width() + i, i, x + FImage.width() + i, FImage.height() + i);
      painter.drawLine(x + i, FImage.height() + i, x + FImage.width() + i, FImage.height() + i);
    }
  }

 private:
  const TReportPage* FPage = nullptr;
  double FFactor = 1;
  QImage FImage;
};

// Pages and Bookmarks are kept as references and Viewer and Printer as plain pointers, so all of
// them must outlive the window. LayOutAgain empties and refills the two vectors, which the caller
// sees too.
TNavoReportViewer::TNavoReportViewer(std::vector<std::unique_ptr<TReportPage>>& Pages,
                                     std::vector<TNavoHTMLBookmark>& Bookmarks, TNavoHTMLViewer* Viewer,
                                     TPrinter* Printer, QWidget* Parent)
    : QDialog(Parent), FImages(Pages), FBookMarks(Bookmarks), FViewer(Viewer), FPrinter(Printer) {
  AskSaveFileName = [this](const std::string& Proposed, const std::string& Filter, std::string& Name) {
    const QString chosen =
        QFileDialog::getSaveFileName(this, windowTitle(), QString::fromStdString(Proposed),
                                     QString::fromStdString(Filter), nullptr, QFileDialog::DontConfirmOverwrite);
    Name = chosen.toStdString();
    return !chosen.isEmpty();
  };
  setObjectName("NavoReportViewer");
  setWindowTitle(QString::fromStdString(GetUserString(3895)));
  auto* layout = new QVBoxLayout(this);
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName("ToolBar");
  layout->addWidget(FToolBar);
  FSplitter = new QSplitter(this);
  FTree = new QTreeWidget(FSplitter);
  FTree->setObjectName("BookMarkTree");
  FTree->setHeaderHidden(true);
  FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FScroll = new QScrollArea(FSplitter);
  FScroll->setObjectName("PageArea");
  FPageView = new TNavoReportPageView(FScroll);
  FScroll->setWidget(FPageView);
  FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Wheel events reach the viewport rather than the scroll area itself, so the filter has to sit
  // here for eventFilter to see them before they scroll the page.
  FScroll->viewport()->installEventFilter(this);
  FSplitter->setStretchFactor(1, 4);
  layout->addWidget(FSplitter, 1);
  FPageMenu = new QMenu(this);
  FPageMenu->setObjectName("PageMenu");
  FZoomMenu = new QMenu(this);
  FZoomMenu->setObjectName("ZoomMenu");
  // Both menus must exist by now, because the actions built here attach them to their buttons.
  BuildActions();
  connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Tree items carry page numbers counted from 1, while ShowPageIndex counts from 0. A bookmark
    // whose page is below 1 does nothing when clicked.
    const int page = item->data(0, Qt::UserRole).toInt();
    if (page >= 1) ShowPageIndex(page - 1);
  });
  if (FViewer) FViewingScale = 1.0 / (300.0 / 96.0);
}

TNavoReportViewer::~TNavoReportViewer() = default;

QAction* TNavoReportViewer::Action(const char* Name) const { return findChild<QAction*>(Name); }

namespace {

// The drawing (resources/icons/<name>.svg) of each tool-bar action.
constexpr std::pair<std::string_view, std::string_view> kActionDrawings[] = {
    {"SaveDocument", "save"},         {"SavePDF", "pdf"},
    {"PrinterSetup", "printer_setup"}, {"PrintDocument", "print"},
    {"FirstPage", "first_page"},      {"PreviousPage", "previous_page"},
    {"PageSelect", "page_select"},    {"NextPage", "next_page"},
    {"LastPage", "last_page"},        {"ZoomActual", "zoom_actual"},
    {"ZoomWidth", "zoom_width"},      {"ZoomWindow", "zoom_window"},
    {"ZoomOut", "zoom_out"},          {"ZoomSelect", "zoom_select"},
    {"ZoomIn", "zoom_in"},            {"CloseWindow", "close_window"},
};

}  // namespace

QIcon ReportViewerPicture(std::string_view ActionName) {
  for (const auto& [action, drawing] : kActionDrawings)
    if (action == ActionName)
      return QIcon(QStringLiteral(":/dialogs/report/icons/") +
                   QString::fromUtf8(drawing.data(), static_cast<qsizetype>(drawing.size())) + QStringLiteral(".svg"));
  return {};
}

void TNavoReportViewer::BuildActions() {
  // The tool bar shows pictures; an action's caption names it in menus and to screen
  // readers, and its hint is the tool tip.
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  FToolBar->setIconSize(QSize(24, 24));
  // The name serves three purposes: it picks the picture from kActionDrawings, becomes the object
  // name that Action looks up, and is repeated in UpdateActions. UpdateActions uses the looked-up
  // action directly, so a renamed action must be renamed in all of these places.
  auto add = [this](const char* name, const std::string& caption, const std::string& hint, auto handler) {
    auto* action = new QAction(ReportViewerPicture(name), QString::fromStdString(caption), this);
    action->setObjectName(name);
    action->setToolTip(QString::fromStdString(hint.empty() ? caption : hint));
    FToolBar->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  add("SaveDocument", GetUserString(3304), GetUserString(4389), [this] { SaveHTML(); });
  add("SavePDF", GetUserString(6424), GetUserString(4390), [this] { SavePDF(); });
  add("PrinterSetup", GetUserString(6425), GetUserString(4391), [this] { LayOutAgain(); });
  add("PrintDocument", GetUserString(3689), GetUserString(4392), [this] { PrintAll(); });
  FToolBar->addSeparator();
  add("FirstPage", GetUserString(4393), GetUserString(4394), [this] { ShowPageIndex(0); });
  // Stepping past either end is harmless, since ShowPageIndex clamps: on the first page this
  // passes -1 and stays at 0.
  add("PreviousPage", GetUserString(4395), GetUserString(4396), [this] { ShowPageIndex(FCurrentIndex - 1); });
  FPagePanel = new QLabel(this);
  FPagePanel->setObjectName("PagePanel");
  FToolBar->addWidget(FPagePanel);
  QAction* pageSelect = add("PageSelect", GetUserString(4397), GetUserString(4398), [this] {
    FPageMenu->popup(QCursor::pos());
  });
  pageSelect->setMenu(FPageMenu);
  add("NextPage", GetUserString(4399), GetUserString(4400), [this] { ShowPageIndex(FCurrentIndex + 1); });
  add("LastPage", GetUserString(4401), GetUserString(4402), [this] {
    ShowPageIndex(static_cast<int32_t>(FImages.size()) - 1);
  });
  FToolBar->addSeparator();
  add("ZoomActual", GetUserString(4403), GetUserString(4404), [this] { ZoomToFirst(ztActual); })->setCheckable(true);
  add("ZoomWidth", GetUserString(4405), GetUserString(4406), [this] { ZoomToFirst(ztFitWidth); })->setCheckable(true);
  add("ZoomWindow", GetUserString(4407), GetUserString(4408), [this] {
    ZoomToFirst(ztFitWindow);
  })->setCheckable(true);
  add("ZoomOut", GetUserString(3682), GetUserString(3701), [this] {
    if (FZoomIndex && *FZoomIndex > 0) SetZoomIndex(*FZoomIndex - 1);
  });
  FZoomPanel = new QLabel(this);
  FZoomPanel->setObjectName("ZoomPanel");
  // Room for the widest level, so that zooming never widens the tool bar.
  FZoomPanel->setMinimumWidth(FZoomPanel->fontMetrics().horizontalAdvance(QStringLiteral(" 800% ")));
  FZoomPanel->setAlignment(Qt::AlignCenter);
  FToolBar->addWidget(FZoomPanel);
  add("ZoomSelect", GetUserString(4411), GetUserString(4412), [this] {
    FZoomMenu->popup(QCursor::pos());
  })->setMenu(FZoomMenu);
  add("ZoomIn", GetUserString(3681), GetUserString(4414), [this] {
    if (FZoomIndex && *FZoomIndex + 1 < FZoomLevels.size()) SetZoomIndex(*FZoomIndex + 1);
  });
  add("CloseWindow", GetUserString(3386), GetUserString(3723), [this] { accept(); });
  // The page and zoom lists drop down below their buttons on a click.
  for (const char* name : {"PageSelect", "ZoomSelect"})
    if (auto* button = qobject_cast<QToolButton*>(FToolBar->widgetForAction(Action(name))))
      button->setPopupMode(QToolButton::InstantPopup);
}

// Depends on the number of pages, so it runs again after every new layout. PageMenuPages chooses
// which pages are listed; its numbers count from 1, hence the subtraction in the handler.
void TNavoReportViewer::BuildPageMenu() {
  FPageMenu->clear();
  // Room for the widest page text, so that paging never widens the tool bar.
  const int32_t count = static_cast<int32_t>(FImages.size());
  const std::string widest = FormatUserString(4419, {std::to_string(count), std::to_string(count)});
  FPagePanel->setMinimumWidth(FPagePanel->fontMetrics().horizontalAdvance(QString::fromStdString(" " + widest + " ")));
  FPagePanel->setAlignment(Qt::AlignCenter);
  for (int32_t page : PageMenuPages(count)) {
    QAction* item = FPageMenu->addAction(QString::fromStdString(FormatUserString(4212, {std::to_string(page)})));
    connect(item, &QAction::triggered, this, [this, page] { ShowPageIndex(page - 1); });
  }
}

// Rebuilding can move every step to another index, so the current step is remembered by kind and
// level and then looked up in the new list. If it is not found, the old index stays, which is why
// readers of FZoomIndex compare it with the size of the list first. Without a current step, the
// fit to the window is looked for.
void TNavoReportViewer::BuildZoomSteps() {
  TNavoZoomLevel remembered{100, ztFitWindow};
  if (FZoomIndex && *FZoomIndex < FZoomLevels.size()) remembered = FZoomLevels[*FZoomIndex];
  std::optional<float> fitWidth, fitWindow;
  if (!FImages.empty()) {
    const QSize box = FScroll->viewport()->size();
    const double w = FImages[0]->Width() * FViewingScale;
    const double h = FImages[0]->Height() * FViewingScale;
    // A page fitted to the width is taller than the area: room for the vertical scroll bar
    // that it brings, or the page's edge would go under it.
    const int bar = FScroll->verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Take a page of 2500 x 3500 units, 800 x 1120 pixels at full size, in an 827 x 570 viewport
    // with a hidden 17 pixel scroll bar. The width fit is (827 - 10 - 17) / 800 = 100%; the window
    // fit is the smaller of 817 / 800 and 560 / 1120, so 50%. A visible scroll bar has already
    // narrowed the viewport and is not taken off again.
    fitWidth = static_cast<float>(std::max(1, box.width() - kPageSlack - bar) / w * 100);
    fitWindow = static_cast<float>(
        std::min(std::max(1, box.width() - kPageSlack) / w, std::max(1, box.height() - kPageSlack) / h) * 100);
  }
  FZoomLevels = navo::BuildZoomSteps(fitWidth, fitWindow);
  if (const std::optional<size_t> found = FindZoomStep(FZoomLevels, remembered)) FZoomIndex = found;
  FZoomMenu->clear();
  // The menu lists the largest level first and leaves out the fitted steps, which have buttons of
  // their own. Each handler holds an index into the present list; that stays valid because the
  // menu is cleared and refilled whenever the list is rebuilt.
  for (size_t i = FZoomLevels.size(); i-- > 0;) {
    if (FZoomLevels[i].ZoomType != ztUser && FZoomLevels[i].ZoomType != ztActual) continue;
    QAction* item = FZoomMenu->addAction(QString("%1%").arg(std::lrint(FZoomLevels[i].ZoomLevel)));
    connect(item, &QAction::triggered, this, [this, i] { SetZoomIndex(i); });
  }
}

// Combines the step with the scale from page units to screen pixels. At 100% and a scale of 0.32,
// a page 2500 units wide becomes 800 pixels; at 50% it becomes 400. Without a valid step the level
// counts as 100%.
double TNavoReportViewer::ZoomFactor() const {
  const double level = FZoomIndex && *FZoomIndex < FZoomLevels.size() ? FZoomLevels[*FZoomIndex].ZoomLevel / 100.0 : 1;
  return level * FViewingScale;
}

// The order matters: the stored fit can only be found once the zoom steps exist, and the first
// page is drawn with the step chosen by then. The geometry comes last, and the resize and show
// events that follow work out the fitted steps again for the real size.
void TNavoReportViewer::Prepare(const TNavoReportViewerData& Data) {
  FData = Data;
  FTree->setVisible(!FBookMarks.empty());
  BuildPageMenu();
  BuildZoomSteps();
  // Every report opens fitted: a zoom the user chose for one report's page would show a
  // corner of the next one's. Only the kind of fit is kept.
  const int32_t fit = Data.ZoomType == ztFitWindow ? ztFitWindow : ztFitWidth;
  if (const std::optional<size_t> stored = StoredZoomStep(FZoomLevels, fit, 0.0f)) FZoomIndex = stored;
  FillBookmarks();
  ShowPageIndex(FImages.empty() ? -1 : 0);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
  // QRect counts its last pixel as inside, so a screen 1920 wide starting at 0 has right() 1919.
  // Adding 1 turns right and bottom into the exclusive edges used here, where a width is Right
  // minus Left.
  const std::optional<TRect> placed = StoredPlacement(
      Data.Top, Data.Left, Data.Width, Data.Height, {screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1});
  // Never narrower than the whole tool bar: the last buttons (zoom in, close) would go
  // behind its overflow arrow.
  const QMargins margins = layout()->contentsMargins();
  setMinimumWidth(std::min(screen.width(), FToolBar->sizeHint().width() + margins.left() + margins.right()));
  if (FImages.empty()) {
    setGeometry(screen);
  } else if (placed) {
    setGeometry(placed->Left, placed->Top, placed->Right - placed->Left, placed->Bottom - placed->Top);
  } else {
    // A first report opens where its page can be read at its actual size beside the
    // bookmarks, not shrunk to the screen's height.
    const int tree = FBookMarks.empty() ? 0 : BookmarkTreeWidth();
    if (tree > 0) FSplitter->setSizes({tree, std::max(1, screen.width() - tree)});
    // Adds up everything that takes width beside the page: the margins, the tree with its splitter
    // handle, the scroll area's frame, a vertical scroll bar and the page's slack.
    // DefaultPlacement gets this apart from the page's own full-size width.
    const int chrome = margins.left() + margins.right() + (tree > 0 ? tree + FSplitter->handleWidth() : 0) +
                       2 * FScroll->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kPageSlack;
    const int page = static_cast<int>(std::ceil(FImages[0]->Width() * FViewingScale));
    const TRect placed = DefaultPlacement({screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1}, page,
                                          chrome, minimumWidth());
    setGeometry(placed.Left, placed.Top, placed.Right - placed.Left, placed.Bottom - placed.Top);
  }
}

int TNavoReportViewer::BookmarkTreeWidth() const {
  // Room for the bookmarks' titles, within bounds that leave the page the window.
  int widest = 0;
  for (const TNavoHTMLBookmark& bookmark : FBookMarks)
    widest = std::max(widest, FTree->fontMetrics().horizontalAdvance(QString::fromStdString(bookmark.Title())));
  // With an indentation of 20 and a frame of 1, titles up to 100 pixels wide need 100 + 20 + 2 +
  // 12 = 134 and get the minimum of 160; very long titles stop at 320.
  return std::clamp(widest + FTree->indentation() + 2 * FTree->frameWidth() + 12, 160, 320);
}

// Data is written back however the window was closed, so the place and zoom are kept even when the
// result is false.
bool TNavoReportViewer::Execute(TNavoReportViewerData& Data) {
  Prepare(Data);
  if (FTree->isVisible()) FTree->setFocus();
  const bool ok = exec() == QDialog::Accepted;
  Data = CurrentData();
  return ok;
}

// Starts from the data given to Prepare, so the zoom fields keep their old values when there is no
// valid step. Place and size are stored as shares of the available screen: a left edge 192 pixels
// in on a screen 1920 wide gives 0.1. The divisors are at least 1, so an empty screen rectangle
// cannot cause a division by zero.
TNavoReportViewerData TNavoReportViewer::CurrentData() const {
  TNavoReportViewerData data = FData;
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
  const QRect g = geometry();
  data.Top = static_cast<float>(g.top() - screen.top()) / std::max(1, screen.height());
  data.Left = static_cast<float>(g.left() - screen.left()) / std::max(1, screen.width());
  data.Width = static_cast<float>(g.width()) / std::max(1, screen.width());
  data.Height = static_cast<float>(g.height()) / std::max(1, screen.height());
  if (FZoomIndex && *FZoomIndex < FZoomLevels.size()) {
    data.ZoomType = FZoomLevels[*FZoomIndex].ZoomType;
    data.ZoomLevel = FZoomLevels[*FZoomIndex].ZoomLevel;
  }
  return data;
}

void TNavoReportViewer::FillBookmarks() {
  FTree->clear();
  for (const TNavoHTMLBookmark& bookmark : FBookMarks) {
    auto* item = new QTreeWidgetItem(FTree, {QString::fromStdString(bookmark.Title())});
    item->setData(0, Qt::UserRole, bookmark.PageIndex());
  }
}

// Accepts any index. With five pages, 9 becomes 4 and -1 becomes 0; with no pages the index is -1
// and the view is emptied. Calling it with the current index is the way to redraw after a change
// of zoom, size or layout.
void TNavoReportViewer::ShowPageIndex(int32_t Index) {
  const int32_t count = static_cast<int32_t>(FImages.size());
  if (count == 0) Index = -1;
  else Index = std::clamp(Index, 0, count - 1);
  FCurrentIndex = Index;
  if (Index < 0) {
    FPageView->SetPage(nullptr, 1);
    FPagePanel->clear();
  } else {
    FPageView->SetPage(FImages[static_cast<size_t>(Index)].get(), ZoomFactor());
    const std::string shown = FormatUserString(4419, {std::to_string(Index + 1), std::to_string(count)});
    FPagePanel->setText(QString::fromStdString(shown));
  }
  SelectBookmarkOfPage();
  UpdateActions();
}

// An index beyond the list is ignored. An empty one is accepted and clears the step, which shows
// the page at full size.
void TNavoReportViewer::SetZoomIndex(std::optional<size_t> Index) {
  if (Index && *Index >= FZoomLevels.size()) return;
  FZoomIndex = Index;
  ShowPageIndex(FCurrentIndex);
}

// Leaves the zoom as it is when no step has this kind.
void TNavoReportViewer::ZoomToFirst(TNavoReportZoomType Type) {
  for (size_t i = 0; i < FZoomLevels.size(); ++i)
    if (FZoomLevels[i].ZoomType == Type) return SetZoomIndex(i);
}

void TNavoReportViewer::SelectBookmarkOfPage() {
  // A tree that Prepare hid for lack of bookmarks is skipped. One that is only waiting for its
  // window to be shown still gets its selection, so the first page's bookmark is marked on
  // opening.
  if (!FTree->isVisible() && FTree->isHidden()) return;
  for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = FTree->topLevelItem(i);
    const int page = item->data(0, Qt::UserRole).toInt();
    // Relies on the bookmarks being in page order. With bookmarks on pages 1, 3, 3 and 7, showing
    // page 3 selects the first of its two; showing page 4 stops at 7 and leaves the previous
    // selection alone.
    if (page > FCurrentIndex + 1) break;
    if (page == FCurrentIndex + 1) {
      FTree->setCurrentItem(item);
      break;
    }
  }
}

// PreviewActions decides from the counts and positions what makes sense, and this applies it.
// Saving as HTML also needs the viewer, since it writes from the viewer and not from the laid-out
// pages.
void TNavoReportViewer::UpdateActions() {
  const TNavoPreviewActions a = PreviewActions(static_cast<int32_t>(FImages.size()), FCurrentIndex, FZoomLevels.size(),
                                               FZoomIndex, FPrinter && FPrinter->Installed());
  Action("FirstPage")->setEnabled(a.First);
  Action("PreviousPage")->setEnabled(a.Previous);
  Action("NextPage")->setEnabled(a.Next);
  Action("LastPage")->setEnabled(a.Last);
  Action("PageSelect")->setEnabled(a.PageSelect);
  Action("ZoomOut")->setEnabled(a.ZoomOut);
  Action("ZoomIn")->setEnabled(a.ZoomIn);
  Action("PrintDocument")->setEnabled(a.Print);
  Action("PrinterSetup")->setEnabled(a.Setup);
  Action("SaveDocument")->setEnabled(a.Save && FViewer);
  Action("SavePDF")->setEnabled(a.Save);
  const std::optional<TNavoReportZoomType> type =
      FZoomIndex && *FZoomIndex < FZoomLevels.size() ? std::optional(FZoomLevels[*FZoomIndex].ZoomType) : std::nullopt;
  for (const auto& [name, zoom] : {std::pair{"ZoomActual", ztActual}, {"ZoomWidth", ztFitWidth}, {"ZoomWindow", ztFitWindow}}) {
    Action(name)->setEnabled(a.ZoomFixed);
    // A click toggles a checkable button by itself, so clicking the active fit would switch it
    // off; setting the state here puts it back. setChecked does not emit triggered, so it cannot
    // start another zoom.
    Action(name)->setChecked(type == zoom);
  }
  // A kind is present only when the index was found to be inside the list, so the lookup needs no
  // further check.
  FZoomPanel->setText(type ? QString("%1%").arg(std::lrint(FZoomLevels[*FZoomIndex].ZoomLevel)) : QString());
}

// The old pages are destroyed here, but the page view paints from its own image and can still be
// repainted meanwhile. Everything derived from the pages is rebuilt before ShowPageIndex, which
// pulls the current index back if the new layout has fewer pages.
void TNavoReportViewer::LayOutAgain() {
  if (!FViewer || !FPrinter) return;
  const TPrinterPage paper = FPrinter->Page();
  QImage scratch(4, 4, QImage::Format_RGB32);
  TQtCanvas measure(scratch);
  FImages.clear();
  // Laid out again for the chosen paper; the bookmarks are made again, since their
  // pages may have moved.
  FBookMarks.clear();
  FViewer->CreatePreview(measure, {paper.Width, paper.Height, paper.HorResolution, paper.VertResolution, 96}, FImages,
                         &FBookMarks);
  FillBookmarks();
  BuildPageMenu();
  BuildZoomSteps();
  ShowPageIndex(FCurrentIndex);
}

void TNavoReportViewer::PrintAll() {
  if (!FPrinter || !FPrinter->Installed()) return;
  const int32_t pages = static_cast<int32_t>(FImages.size());
  auto* qtPrinter = dynamic_cast<TQtPrinter*>(FPrinter);
  TPrintSetup setup;
  // The orientation can only be read from a Qt printer; any other printer starts as portrait and
  // is never laid out again here. The starting value is kept so that a change made in the dialog
  // can be noticed afterwards.
  setup.Landscape = qtPrinter != nullptr && qtPrinter->Printer().pageLayout().orientation() == QPageLayout::Landscape;
  setup.ToPage = pages;
  const bool wasLandscape = setup.Landscape;
  TQtPrintSetupDialog dialog(this);
  if (!dialog.Execute(setup, pages)) return;
  if (qtPrinter != nullptr && setup.Landscape != wasLandscape) {
    // Other paper: the pages are laid out again before they are printed.
    qtPrinter->Printer().setPageOrientation(setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    LayOutAgain();
    // The range was chosen against the old layout: if page 12 was the last and the new layout has
    // 9 pages, printing ends at 9.
    setup.ToPage = std::min<int32_t>(setup.ToPage, static_cast<int32_t>(FImages.size()));
  }
  PrintReport(FImages, setup.FromPage, setup.ToPage, *FPrinter, windowTitle().toStdString());
}

namespace {

// Asks through the UI host whether an existing Target may be replaced; true when it does
// not exist or the answer is Yes.
bool MayWrite(const std::filesystem::path& Target) {
  // The error_code form does not throw; a path that cannot be examined counts as not existing and
  // no question is asked.
  std::error_code error;
  if (!std::filesystem::exists(Target, error)) return true;
  return ShowMessageBox(FormatUserString(4416, {Target.string()}), TMessageBoxButtons::YesNo,
                         TMessageBoxIcon::Question) == mrYes;
}

}  // namespace

// The PDF is made by the same PrintReport as paper output, with a printer that writes to the file,
// so no installed printer is needed. Pages are given counting from 1 with the last one included.
// Cancelling, an empty name or a No to replacing the file ends it without a message.
void TNavoReportViewer::SavePDF() {
  std::string name;
  if (!AskSaveFileName || !AskSaveFileName("", GetUserString(4417), name) || name.empty()) return;
  if (!MayWrite(name)) return;
  const std::string caption = windowTitle().toStdString();
  auto printer = TQtPrinter::PdfFile(name);
  if (!PrintReport(FImages, 1, static_cast<int32_t>(FImages.size()), *printer, caption))
    ShowMessageBox(GetUserString(1173), TMessageBoxButtons::Ok, TMessageBoxIcon::Warning);
}

void TNavoReportViewer::SaveHTML() {
  if (!FViewer) return;
  std::string name;
  if (!AskSaveFileName || !AskSaveFileName(FViewer->ProposedFileName(), GetUserString(4418), name) || name.empty())
    return;
  // The dialog saw the chosen name; the file is the one with ".html" appended.
  const std::filesystem::path target = TNavoHTMLViewer::ReportFileName(name);
  // The question is asked about the final name: for a chosen "report" it is report.html that may
  // already exist.
  if (!MayWrite(target)) return;
  std::string error;
  if (!FViewer->Save(target, EncodeJpeg, error))
    ShowMessageBox(error, TMessageBoxButtons::Ok, TMessageBoxIcon::Warning);
}

void TNavoReportViewer::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Escape accepts here, where a plain QDialog would reject, so Execute returns true for it just
    // as for Enter and the close button.
    case Qt::Key_Escape: accept(); break;
    case Qt::Key_PageUp: ShowPageIndex(FCurrentIndex - 1); break;
    case Qt::Key_PageDown: ShowPageIndex(FCurrentIndex + 1); break;
    case Qt::Key_Home: ShowPageIndex(0); break;
    case Qt::Key_End: ShowPageIndex(static_cast<int32_t>(FImages.size()) - 1); break;
    // Returns before the accept below, so the base class decides what becomes of the other keys.
    default: QDialog::keyPressEvent(Event); return;
  }
  Event->accept();
}

void TNavoReportViewer::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // Resizes that arrive before Prepare find no steps and are ignored. Later ones rebuild the
  // steps, so a fitted page follows the window while a fixed level keeps its size.
  if (FZoomLevels.empty()) return;
  BuildZoomSteps();
  ShowPageIndex(FCurrentIndex);
}

// A hidden window gets its size before its page area does, so the fitted zoom steps are
// worked out again once everything in it has its size.
void TNavoReportViewer::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (FZoomLevels.empty()) return;
  BuildZoomSteps();
  ShowPageIndex(FCurrentIndex);
}

// With Ctrl the wheel changes the zoom by one step per event, and the event is swallowed even at
// the last step so that the page does not scroll instead. When the page is fitted to the window
// there is nothing to scroll, so the wheel turns pages. In the other cases the event goes on and
// the scroll area scrolls.
bool TNavoReportViewer::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FScroll->viewport() && Event->type() == QEvent::Wheel && FZoomIndex) {
    auto* wheel = static_cast<QWheelEvent*>(Event);
    const bool down = wheel->angleDelta().y() < 0;
    if (wheel->modifiers() & Qt::ControlModifier) {
      if (down && *FZoomIndex > 0) SetZoomIndex(*FZoomIndex - 1);
      if (!down && *FZoomIndex + 1 < FZoomLevels.size()) SetZoomIndex(*FZoomIndex + 1);
      return true;
    }
    if (FZoomLevels[*FZoomIndex].ZoomType == ztFitWindow) {
      ShowPageIndex(FCurrentIndex + (down ? 1 : -1));
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

}  // namespace navo
