// The criteria tree under the mouse: each node's pictures say locked, open or built-in
// and drawn, not drawn or a set; a click on the node picture toggles the lock (not of a
// built-in item), on the state picture the drawing mark (also of a locked item), on
// empty space it lets go of the active item; a drag is taken only onto a set the item
// may go into, scrolls near the edges, and the drop moves the node with its children.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/analysis/criteria_tree_pictures.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "dialogs_analysis/criteria_editor_run.h"
#include "controls/tree_view.h"
#include "stability/angle_criteria.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"

namespace navo {
namespace {

using TDialog = TNavoStabilityCriteriaDialog;

int TreePicture(TDialog& Dialog, const TNavoCriterionbase* Item, int Role) {
  return Dialog.FindNode(Item)->data(0, Role).toInt();
}

// The middle of a node's state picture (Dx 6) or node picture (Dx 22) or text (Dx 40).
QPoint NodePoint(TDialog& Dialog, const TNavoCriterionbase* Item, int Dx) {
  const QRect r = Dialog.CriteriaTree->visualItemRect(Dialog.FindNode(Item));
  return {r.left() + Dx, r.center().y()};
}
constexpr int kStateDx = kStatePictureWidth / 2;
constexpr int kNodeDx = kStatePictureWidth + kPictureGap + kNodePictureWidth / 2;
constexpr int kTextDx = kPicturesWidth + 10;

void ClickTree(TDialog& Dialog, QPoint Point) { QTest::mouseClick(Dialog.CriteriaTree->viewport(), Qt::LeftButton, {}, Point); }

class CriteriaTreeMouse : public ::testing::Test {
 protected:
  // Open set "A" with two criteria, empty open section "E", built-in set "B" with one.
  void SetUp() override {
    a = list.NewSection(nullptr);
    a->SetDescription("A");
    gm = list.Add(a, std::make_unique<TNavoValueOfGMtAt>(&list));
    angle = list.Add(a, std::make_unique<TNavoEquilibriumAngle>(&list));
    e = list.NewSection(nullptr);
    e->SetDescription("E");
    b = list.NewSection(nullptr);
    b->SetDescription("B");
    builtIn = list.Add(b, std::make_unique<TNavoEquilibriumAngle>(&list));
    b->SetEditable(false);
    for (TNavoCriterionbase* c : {gm, angle, builtIn}) c->SetDrawInStabilityCurve(false);
    list.SetChanged(false);
  }
  void InEditor(const std::function<void(TDialog&)>& Steps) {
    test::RunCriteriaEditor(list, [&](TDialog& Dialog) {
      Dialog.CriteriaTree->expandAll();
      Steps(Dialog);
    });
  }
  ScopedHeadlessUi ui;
  TNavoCriteriaList list;
  TNavoCriterionSection* a = nullptr;
  TNavoCriterionSection* e = nullptr;
  TNavoCriterionSection* b = nullptr;
  TNavoCriterionbase* gm = nullptr;
  TNavoCriterionbase* angle = nullptr;
  TNavoCriterionbase* builtIn = nullptr;
};

TEST_F(CriteriaTreeMouse, PicturesSayLockedOpenBuiltInDrawnAndSet) {
  gm->SetDrawInStabilityCurve(true);
  InEditor([&](TDialog& Dialog) {
    struct Case {
      const TNavoCriterionbase* item;
      int node, state;
    };
    for (const Case& c : {Case{a, npOpen, spValidSet}, Case{gm, npOpen, spDrawn}, Case{angle, npOpen, spNotDrawn},
                          Case{e, npOpen, spNone}, Case{b, npBuiltIn, spValidSet},
                          Case{builtIn, npBuiltIn, spNotDrawn}}) {
      EXPECT_EQ(TreePicture(Dialog, c.item, TDialog::kNodePictureRole), c.node) << c.item->Name();
      EXPECT_EQ(TreePicture(Dialog, c.item, TDialog::kStatePictureRole), c.state) << c.item->Name();
      EXPECT_FALSE(Dialog.FindNode(c.item)->icon(0).isNull());
    }
  });
}

TEST_F(CriteriaTreeMouse, ClicksOnThePicturesToggleLockAndDrawing) {
  InEditor([&](TDialog& Dialog) {
    ClickTree(Dialog, NodePoint(Dialog, a, kNodeDx));
    EXPECT_EQ(Dialog.ActiveItem(), a);
    EXPECT_TRUE(a->Locked());
    EXPECT_TRUE(gm->Locked());
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(TreePicture(Dialog, a, TDialog::kNodePictureRole), npLocked);
    EXPECT_EQ(TreePicture(Dialog, gm, TDialog::kNodePictureRole), npLocked);  // the children follow
    EXPECT_FALSE(Dialog.AddActions[0]->isEnabled());
    // The drawing mark of a locked criterion still toggles.
    list.SetChanged(false);
    ClickTree(Dialog, NodePoint(Dialog, gm, kStateDx));
    EXPECT_EQ(Dialog.ActiveItem(), gm);
    EXPECT_TRUE(gm->DrawInStabilityCurve());
    EXPECT_EQ(TreePicture(Dialog, gm, TDialog::kStatePictureRole), spDrawn);
    EXPECT_TRUE(list.Changed());
    // A click on the text only picks the item.
    list.SetChanged(false);
    ClickTree(Dialog, NodePoint(Dialog, angle, kTextDx));
    EXPECT_EQ(Dialog.ActiveItem(), angle);
    EXPECT_FALSE(angle->DrawInStabilityCurve());
    EXPECT_FALSE(list.Changed());
    ClickTree(Dialog, NodePoint(Dialog, a, kNodeDx));
    EXPECT_FALSE(gm->Locked());
    // A built-in item keeps its lock.
    ClickTree(Dialog, NodePoint(Dialog, builtIn, kNodeDx));
    EXPECT_EQ(Dialog.ActiveItem(), builtIn);
    EXPECT_TRUE(builtIn->Locked());
    EXPECT_EQ(TreePicture(Dialog, builtIn, TDialog::kNodePictureRole), npBuiltIn);
    // Empty space lets go of the active and the dragged item.
    ClickTree(Dialog, {5, Dialog.CriteriaTree->viewport()->height() - 3});
    EXPECT_EQ(Dialog.ActiveItem(), nullptr);
    EXPECT_EQ(Dialog.DragObject(), nullptr);
  });
}

TEST_F(CriteriaTreeMouse, DragsAreTakenOnlyWhereTheItemMayGoAndDropsMoveTheNode) {
  TNavoCriterionSection* inner = list.NewSection(a);
  inner->SetDescription("Inner");
  list.Add(inner, std::make_unique<TNavoEquilibriumAngle>(&list));
  list.SetChanged(false);
  InEditor([&](TDialog& Dialog) {
    Dialog.CriteriaTree->expandAll();
    QTest::mousePress(Dialog.CriteriaTree->viewport(), Qt::LeftButton, {}, NodePoint(Dialog, angle, kTextDx));
    QTest::mouseRelease(Dialog.CriteriaTree->viewport(), Qt::LeftButton, {}, NodePoint(Dialog, angle, kTextDx));
    ASSERT_EQ(Dialog.DragObject(), angle);
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, a, kTextDx), false));        // its own set
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, e, kTextDx), false));        // an empty section
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, b, kTextDx), false));        // built-in
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, gm, kTextDx), false));       // a criterion
    EXPECT_TRUE(Dialog.DragAt(NodePoint(Dialog, inner, kTextDx), false));
    EXPECT_TRUE(Dialog.DragAt(NodePoint(Dialog, inner, kTextDx), true));
    EXPECT_EQ(angle->Parent(), inner);
    EXPECT_EQ(Dialog.FindNode(angle)->parent(), Dialog.FindNode(inner));
    EXPECT_TRUE(list.Changed());
    // A set never into itself or a set inside it; into another open section it goes
    // with its children, and the set it left is no longer one.
    ClickTree(Dialog, NodePoint(Dialog, a, kTextDx));
    ASSERT_EQ(Dialog.DragObject(), a);
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, a, kTextDx), false));
    EXPECT_FALSE(Dialog.DragAt(NodePoint(Dialog, inner, kTextDx), false));
    list.SetChanged(false);
    ClickTree(Dialog, NodePoint(Dialog, inner, kTextDx));
    EXPECT_TRUE(Dialog.DragAt(NodePoint(Dialog, e, kTextDx), true));
    EXPECT_EQ(inner->Parent(), e);
    EXPECT_EQ(Dialog.FindNode(inner)->childCount(), 2);
    EXPECT_EQ(TreePicture(Dialog, e, TDialog::kStatePictureRole), spNone);  // a folder now
    EXPECT_EQ(TreePicture(Dialog, a, TDialog::kStatePictureRole), spValidSet);
    EXPECT_TRUE(list.Changed());
    // Near the bottom edge a drag scrolls the tree down a line.
    Dialog.CriteriaTree->setFixedHeight(60);
    QApplication::processEvents();
    QScrollBar* bar = Dialog.CriteriaTree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int top = bar->value();
    Dialog.DragAt({5, Dialog.CriteriaTree->viewport()->height() - 5}, false);
    EXPECT_EQ(bar->value(), top + bar->singleStep());
    Dialog.DragAt({5, 5}, false);
    EXPECT_EQ(bar->value(), top);
  });
}

}  // namespace
}  // namespace navo
