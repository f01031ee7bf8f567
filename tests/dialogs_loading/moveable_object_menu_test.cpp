// The editor's moveable-object menu: positions grouped by their leading words under each
// object, ticks where the objects stand, and a click placing an object in the case.
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/moveable_objects.h"
#include "platform/ui.h"

namespace navo {
namespace {

// The entries of Menu by their texts, separators as "-" and sub-menus as "name>".
std::vector<std::string> Texts(const QMenu& Menu) {
  std::vector<std::string> texts;
  for (const QAction* a : Menu.actions())
    texts.push_back(a->isSeparator() ? "-" : a->text().toStdString() + (a->menu() != nullptr ? ">" : ""));
  return texts;
}

// Null comes back both when no entry has this text and when the matching entry opens no sub-menu.
// The tests dereference the result directly, so they may ask only for sub-menus the fixture is
// sure to produce.
QMenu* SubMenu(const QMenu& Menu, const std::string& Text) {
  for (QAction* a : Menu.actions())
    if (a->text().toStdString() == Text) return a->menu();
  return nullptr;
}

QAction* Entry(const QMenu& Menu, const std::string& Text) {
  for (QAction* a : Menu.actions())
    if (a->text().toStdString() == Text) return a;
  return nullptr;
}

class MoveableObjectMenu : public ::testing::Test {
 protected:
  // Each index passed is the current count, so rows append in the order of the names: Cover A is
  // object 0 and Cover B object 1, while Deck, the fourth name, is position 3.
  MoveableObjectMenu() {
    Covers = B.Ship.LoadCases().NewObjectList();
    Covers->SetDescription("Hatch covers");
    for (const char* name : {"Cover A", "Cover B"}) Covers->NewObject(Covers->Count())->SetDescription(name);
    for (const char* name : {"Hold 1 fwd", "Hold 1 aft", "Hold 2", "Deck"})
      Covers->NewPosition(Covers->NumberofPositions())->SetDescription(name);
  }
  // Members are destroyed in reverse order, so the dialog goes before the barge it was prepared
  // on, and the headless UI outlives both.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoMoveableObjectList* Covers = nullptr;
  TNavoLoadCasesDialog D;
};

TEST_F(MoveableObjectMenu, PositionsSharingLeadingWordsFormTheThreeGroups) {
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  D.UpdateMoveableObjectMenu();
  const QMenu& menu = *D.MoveableObjectsMenu;
  EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Reset>", "-", "Cover A>", "Cover B>"}));
  EXPECT_EQ(Texts(*SubMenu(menu, "Reset")), std::vector<std::string>{"Hatch covers"}) << "a list of two objects";
  const QMenu& a = *SubMenu(menu, "Cover A");
  // Hold 2 shares only the word Hold with the two before it and is left as a group of one, which
  // shows as a plain entry under its full description instead of a sub-menu.
  EXPECT_EQ(Texts(a), (std::vector<std::string>{"Hold 1>", "Hold 2", "Deck"}));
  EXPECT_EQ(Texts(*SubMenu(a, "Hold 1")), (std::vector<std::string>{"Hold 1 fwd", "Hold 1 aft"}));
  D.Finish();
}

TEST_F(MoveableObjectMenu, AClickPlacesTheObjectAndTicksItsPosition) {
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = D.ActiveLoadcase();
  D.UpdateMoveableObjectMenu();
  QAction* deck = Entry(*SubMenu(*D.MoveableObjectsMenu, "Cover A"), "Deck");
  ASSERT_NE(deck, nullptr);
  EXPECT_FALSE(deck->isChecked());
  D.MoveableObjectMenuClick(deck);
  const auto placed = lc->GetObjectPositions();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].first, Covers->GetObject(0));
  // Position 3 is Deck, counted from 0 in the order the fixture adds the names.
  EXPECT_EQ(placed[0].second, Covers->GetPosition(3));
  // The entry is looked up afresh instead of reusing the pointer from before the click, so the
  // check holds even if the click rebuilds the menu.
  EXPECT_TRUE(Entry(*SubMenu(*D.MoveableObjectsMenu, "Cover A"), "Deck")->isChecked());
  EXPECT_FALSE(Entry(*SubMenu(*D.MoveableObjectsMenu, "Cover B"), "Deck")->isEnabled())
      << "one object per position unless it allows several";
  // A locked case refuses with the message and stays as it is.
  lc->SetLocked(true);
  D.MoveableObjectMenuClick(Entry(*SubMenu(*D.MoveableObjectsMenu, "Cover A"), "Hold 2"));
  // Still Deck: the refused click on Hold 2 must not have moved Cover A.
  EXPECT_EQ(lc->GetObjectPositions()[0].second, Covers->GetPosition(3));
  ASSERT_FALSE(ui->ShownTexts().empty());
  EXPECT_EQ(ui->ShownTexts().back(), "Loading condition is locked!");
  D.Finish();
}

}  // namespace
}  // namespace navo
