// The main window as it first meets the eye: every action and menu entry with a picture
// of our own drawings and a tool tip, the tool bars showing all their buttons in a
// window 1,280 pixels wide, and the window maximised on the first run and back where it
// was left on the next.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/modelling/action_pictures.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_start.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

// Pixels of the picture at Size that are not transparent.
int CoveredPixels(const QIcon& Icon, int Size, QIcon::Mode Mode) {
  const QImage image = Icon.pixmap(QSize(Size, Size), Mode).toImage().convertToFormat(QImage::Format_ARGB32);
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  return covered;
}

// The summed opacity of the picture's pixels: a greyed picture has less.
long long Opacity(const QIcon& Icon, QIcon::Mode Mode) {
  const QImage image = Icon.pixmap(QSize(24, 24), Mode).toImage().convertToFormat(QImage::Format_ARGB32);
  long long sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
  return sum;
}

std::string Layers(std::string_view Name) {
  std::string text;
  for (std::string_view layer : ActionPictureLayers(Name)) text += std::string(layer) + " ";
  return text;
}

// Every drawing a picture names renders from the resources on the set's 24 x 24 view box.
void ExpectDrawingsRender(std::string_view Name, std::set<std::string>& Used) {
  SCOPED_TRACE(std::string(Name));
  ASSERT_FALSE(ActionPictureLayers(Name).empty());
  for (std::string_view drawing : ActionPictureLayers(Name)) {
    QSvgRenderer renderer(ActionDrawingResource(drawing));
    EXPECT_TRUE(renderer.isValid()) << drawing;
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 24, 24)) << drawing;
    Used.insert(std::string(drawing));
  }
  const QIcon icon = ActionPicture(Name);
  ASSERT_FALSE(icon.isNull());
  // Drawn, but not a filled square, at the sizes of menus and tool bars.
  for (int size : {16, 24}) {
    const int covered = CoveredPixels(icon, size, QIcon::Normal);
    EXPECT_GT(covered, size * size / 10) << size;
    EXPECT_LT(covered, size * size) << size;
  }
  EXPECT_LT(Opacity(icon, QIcon::Disabled), Opacity(icon, QIcon::Normal) / 2);
}

TEST(MainWindowLook, EveryActionAndMenuEntryHasAPictureOfOurDrawingsAndATip) {
  ScopedHeadlessUi ui;
  TMainForm form;
  std::set<std::string> used;
  std::map<std::string, std::string> pictured;  // layers -> the action that has them
  for (const TNavoActionInfo& info : MainActions()) {
    const std::string name(info.Name);
    SCOPED_TRACE(name);
    ExpectDrawingsRender(info.Name, used);
    QAction* action = form.Action(name);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->icon().isNull());
    // The caption first, then the hint.
    std::string caption = GetUserString(info.Caption);
    if (caption.ends_with("...")) caption.resize(caption.size() - 3);
    EXPECT_TRUE(action->toolTip().startsWith(QString::fromStdString(caption))) << action->toolTip().toStdString();
    EXPECT_TRUE(action->toolTip().contains(QString::fromStdString(GetUserString(info.Hint))));
    // No two actions look alike.
    const auto [other, fresh] = pictured.emplace(Layers(info.Name), name);
    EXPECT_TRUE(fresh) << "same picture as " << other->second;
  }
  // A disabled action's tip ends with why it is disabled.
  EXPECT_EQ(form.Action("FileSave")->toolTip().toStdString(), "Save (Ctrl+S)\nSave the model. (The model is empty.)");
  EXPECT_EQ(form.Action("LoadFile")->toolTip().toStdString(), "Open (Ctrl+O)\nOpen an existing model.");

  // Submenus and the help menu's own items too.
  for (const TNavoMenuInfo& menu : MainMenus())
    for (std::string_view item : menu.Items)
      if (item.front() == '>' || item.front() == '@') ExpectDrawingsRender(item, used);
  for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
    if (menu->menuAction()->text().isEmpty() || menu->parent() == form.menuBar()) continue;
    EXPECT_FALSE(menu->icon().isNull()) << menu->title().toStdString();
  }

  // Every drawing of the set is in use.
  QDirIterator drawings(":/dialogs/modelling/icons");
  int count = 0;
  while (drawings.hasNext()) {
    const std::string file = drawings.next().section('/', -1).section('.', 0, 0).toStdString();
    EXPECT_TRUE(used.count(file)) << file << " is used by no picture";
    ++count;
  }
  EXPECT_EQ(count, static_cast<int>(used.size()));
}

// A disabled menu item shows no tool tip: the mouse over it puts its hint, which says why it
// is disabled, into the status bar, as over an enabled item; moving off it clears it.
TEST(MainWindowLook, TheStatusBarSaysWhyAMenuItemIsDisabled) {
  ScopedHeadlessUi ui;
  TMainForm form;
  form.resize(1280, 800);
  form.show();
  form.StartNewModel();
  QAction* wizard = form.Action("KeelRudderWizard");
  ASSERT_FALSE(wizard->isEnabled());
  QMenu* tools = nullptr;
  for (QMenu* menu : form.menuBar()->findChildren<QMenu*>())
    if (menu->actions().contains(wizard)) tools = menu;
  ASSERT_NE(tools, nullptr);
  tools->popup(form.mapToGlobal(QPoint(40, 40)));
  QApplication::processEvents();
  const auto hover = [tools](QAction* Item) {
    QTest::mouseMove(tools, tools->actionGeometry(Item).center());
    QApplication::processEvents();
  };
  hover(wizard);
  const std::string shown = form.statusBar()->currentMessage().toStdString();
  EXPECT_EQ(shown, wizard->statusTip().toStdString());
  EXPECT_NE(shown.find("Not available in this version"), std::string::npos) << shown;
  // An enabled item: its own hint.
  QAction* check = form.Action("CheckModel");
  ASSERT_TRUE(check->isEnabled());
  hover(check);
  EXPECT_EQ(form.statusBar()->currentMessage().toStdString(), check->statusTip().toStdString());
  hover(wizard);
  tools->hide();
  QApplication::processEvents();
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
}

TEST(MainWindowLook, ToolBarsShowAllTheirButtonsAsPicturesIn1280Pixels) {
  ScopedHeadlessUi ui;
  TMainForm form;
  form.resize(1280, 800);
  form.show();
  QApplication::processEvents();
  const QList<QToolBar*> bars = form.findChildren<QToolBar*>();
  ASSERT_EQ(bars.size(), static_cast<qsizetype>(MainToolbars().size()));
  std::set<int> rows;
  for (QToolBar* bar : bars) {
    SCOPED_TRACE(bar->objectName().toStdString());
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_LE(bar->geometry().right(), form.width());
    rows.insert(bar->geometry().top());
    // The button that opens the overflowed rest is hidden: nothing overflowed.
    auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisible());
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      QWidget* button = bar->widgetForAction(action);
      ASSERT_NE(button, nullptr) << action->objectName().toStdString();
      EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
    }
  }
  EXPECT_EQ(rows.size(), 3u);
}

bool CloseWindow(TMainForm& Form) {
  QCloseEvent event;
  QApplication::sendEvent(&Form, &event);
  return event.isAccepted();
}

TEST(MainWindowLook, FirstRunMaximisedThenWhereTheLastRunLeftTheWindow) {
  ScopedHeadlessUi ui;
  std::filesystem::remove(TNavoShip().Preferences().Filename());
  QRect left;
  {
    std::unique_ptr<TMainForm> first = CreateModellerWindow("");
    EXPECT_TRUE(first->isMaximized());
    first->setWindowState(Qt::WindowNoState);
    first->setGeometry(40, 60, 700, 500);
    first->findChild<QToolBar*>("EdgeToolbar")->hide();
    left = first->geometry();
    ASSERT_TRUE(CloseWindow(*first));
  }
  {
    std::unique_ptr<TMainForm> second = CreateModellerWindow("");
    EXPECT_FALSE(second->isMaximized());
    EXPECT_EQ(second->geometry(), left);
    EXPECT_FALSE(second->findChild<QToolBar*>("EdgeToolbar")->isVisible());
    EXPECT_TRUE(second->findChild<QToolBar*>("PointToolbar")->isVisible());
    second->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(CloseWindow(*second));
  }
  std::unique_ptr<TMainForm> third = CreateModellerWindow("");
  EXPECT_TRUE(third->isMaximized());
  std::filesystem::remove(third->NavoShip().Preferences().Filename());
}

}  // namespace
}  // namespace navo
