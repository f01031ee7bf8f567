// An action of a form made by the one call the windows use: its name, caption, hint and
// checkability as given, placed on a tool bar or in a menu, and listed among the form's
// components only when asked, as form translation finds it there.
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include "controls/dialog_tool_bar.h"
#include "controls/form_kit.h"

namespace navo {
namespace {

TEST(FormAction, ShowsWhatItIsGivenWhereverItIsPlaced) {
  TNavoForm form("TFormActionTest");
  auto* bar = new QToolBar(&form);
  auto* menu = new QMenu(&form);
  QAction* print = AddFormAction(form, bar, {"Print", "Print", "Print the current view"});
  QAction* shade = AddFormAction(form, menu, {"Shade", "Shade", "", true}, TNavoActionListing::InForm);
  QAction* loose = AddFormAction(form, nullptr, {"Abort", "Abort", "Abort the calculation."});

  EXPECT_EQ(print->objectName(), "Print");
  EXPECT_EQ(print->text(), "Print");
  EXPECT_EQ(print->toolTip(), "Print the current view");
  EXPECT_FALSE(print->isCheckable());
  EXPECT_TRUE(shade->isCheckable());
  EXPECT_EQ(shade->toolTip(), "Shade");  // no hint: the caption, as for any action
  EXPECT_EQ(bar->actions(), QList<QAction*>{print});
  EXPECT_EQ(menu->actions(), QList<QAction*>{shade});
  EXPECT_TRUE(loose->associatedObjects().isEmpty());
  EXPECT_EQ(FindNamedAction(form, "Abort"), loose);

  // Only the listed one is a component of the form.
  EXPECT_EQ(form.FindComponent("Shade"), shade);
  EXPECT_EQ(form.FindComponent("Print"), nullptr);
  EXPECT_EQ(form.FindComponent("Abort"), nullptr);
}

}  // namespace
}  // namespace navo
