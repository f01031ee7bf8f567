// The group box, radio group, colour swatch, check list box and tree view: their
// geometry rules without a window, then the widgets themselves.
#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controls/check_list_box.h"
#include "controls/color_picker.h"
#include "controls/control_types.h"
#include "controls/custom_control_rules.h"
#include "controls/group_box.h"
#include "controls/radio_group.h"
#include "controls/tree_view.h"

namespace navo {
namespace {

TEST(CaptionFontTest, SmallFontsIsCappedAtSevenPoints) {
  TNavoFontSpec small{"Small Fonts", 10, true, 0};
  CapCaptionFont(small);
  EXPECT_EQ(small.Size, 7);
  TNavoFontSpec arial{"Arial", 10, true, 0};
  CapCaptionFont(arial);
  EXPECT_EQ(arial.Size, 10);
  TNavoFontSpec tiny{"Small Fonts", 6, false, 0};
  CapCaptionFont(tiny);
  EXPECT_EQ(tiny.Size, 6);
}

TEST(GroupHeaderTest, LinesShortenAndDarken) {
  const int w = 40;
  const int h = 13;
  const std::vector<THeaderLine> lines = GroupHeaderLines(w, h, RGBColor(150, 150, 150));
  ASSERT_EQ(lines.size(), static_cast<size_t>(h + 5));
  EXPECT_EQ(lines.front().X1, 2);
  EXPECT_EQ(lines.front().Y, 2);
  EXPECT_EQ(lines.front().X2, w + h + 12);
  EXPECT_EQ(lines.front().X2 - lines.back().X2, h + 4);
  EXPECT_EQ(lines.back().Y, h + 6);
  EXPECT_EQ(lines.front().Color, RGBColor(150, 150, 150));
  EXPECT_EQ(lines.back().Color, RGBColor(90, 90, 90));  // 60 % of 150
  // Each channel on its own: round(i / H * (round(0.6 c) - c)), halves to even.
  const std::vector<THeaderLine> red = GroupHeaderLines(10, 4, RGBColor(255, 0, 10));
  EXPECT_EQ(red.back().Color, RGBColor(153, 0, 6));
  EXPECT_EQ(red[4].Color, RGBColor(204, 0, 8));  // 255 + round(-51.0) = 204, 10 + round(-2.0) = 8
}

TEST(ColorButtonTest, ButtonAreaAndClicks) {
  const TRectI client{0, 0, 60, 21};
  EXPECT_EQ(ColorButtonArea(client), (TRectI{44, 2, 58, 19}));
  EXPECT_TRUE(OpensColorDialog(client, 50, 10, true, true));
  EXPECT_TRUE(OpensColorDialog(client, 44, 2, true, true));  // edges count
  EXPECT_FALSE(OpensColorDialog(client, 30, 10, true, true));
  EXPECT_FALSE(OpensColorDialog(client, 50, 10, false, true));  // right button
  EXPECT_FALSE(OpensColorDialog(client, 50, 10, true, false));  // disabled
}

TEST(CheckListDropTest, DropIndexTable) {
  struct Case {
    int drag, target, count, insert, final;
  } cases[] = {
      {0, 1, 4, 1, 1},   // onto the lower neighbour: they change places
      {0, 2, 4, 1, 1},   // further down: just above the target
      {0, 3, 4, 2, 2},
      {0, -1, 4, -1, 3}, // empty space: to the end
      {3, 0, 4, 0, 0},   // upwards: at the target
      {2, 2, 4, 2, 2},   // onto itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckListInsertIndex(c.drag, c.target), c.insert) << c.drag << "->" << c.target;
    EXPECT_EQ(CheckListFinalIndex(c.drag, c.target, c.count), c.final) << c.drag << "->" << c.target;
  }
}

TEST(TreeLinesTest, ChildWithSiblingsAndAncestors) {
  TTreeRowGeometry row;
  row.TextLeft = 60;
  row.Indent = 19;
  row.ImagesWidth = 0;
  row.Top = 20;
  row.Bottom = 36;
  row.HasNextSibling = true;
  row.AncestorContinues = {true, false};
  const int x = 60 + 6 - 19;
  EXPECT_EQ(TreeLineX(row), x);
  const std::vector<TLineSegment> lines = TreeRowLines(row);
  const std::vector<TLineSegment> expected = {
      {x, 20, x, 28}, {x, 28, 60, 28}, {x, 28, x, 36}, {x - 19, 20, x - 19, 36}};
  EXPECT_EQ(lines, expected);

  row.HasNextSibling = false;
  row.AncestorContinues = {};
  row.ImagesWidth = 16;
  EXPECT_EQ(TreeRowLines(row), (std::vector<TLineSegment>{{x - 16, 20, x - 16, 28}, {x - 16, 28, 44, 28}}));
}

TEST(GroupBoxWidgetTest, DefaultsAndPaintedHeader) {
  TNavoGroupbox box;
  EXPECT_EQ(box.BackgroundColor(), RGBColor(150, 150, 150));
  EXPECT_EQ(box.CaptionFont().Name, "Arial");
  EXPECT_EQ(box.CaptionFont().Size, 8);
  EXPECT_TRUE(box.CaptionFont().Bold);
  box.SetCaption("Hull");
  box.resize(200, 100);
  box.SetCaptionFont({"Small Fonts", 10, true, 0});
  const QImage image = box.grab().toImage();
  EXPECT_EQ(box.CaptionFont().Size, 7);  // capped while painting, and it stays
  // The header's top line starts in the background colour.
  EXPECT_EQ(QColor(image.pixel(3, 2)), QColor(150, 150, 150));
}

TEST(RadioGroupWidgetTest, ItemsColumnsAndIndex) {
  TNavoRadioGroup group;
  EXPECT_EQ(group.BackgroundColor(), clBlack);
  EXPECT_EQ(group.CaptionFont().Name, "Small Fonts");
  EXPECT_EQ(group.CaptionFont().Size, 7);
  group.SetItems({"One", "Two", "Three"});
  group.SetColumns(2);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  EXPECT_TRUE(group.Button(1)->isChecked());
  int clicks = 0;
  group.OnClick = [&](QObject*) { ++clicks; };
  group.show();
  group.Button(2)->click();
  EXPECT_EQ(group.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(group.Button(1)->isChecked());
  group.SetItemIndex(-1);
  EXPECT_FALSE(group.Button(2)->isChecked());
}

class ColorSwatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = TNavoColorDialog::ColorChooser();
    TNavoColorDialog::ColorChooser() = [this](QWidget*, TColor initial) -> std::optional<TColor> {
      ++asked;
      offered = initial;
      return answer;
    };
    swatch.resize(60, 21);
    swatch.SetColor(RGBColor(1, 2, 3));
    swatch.OnSelectColor = [this](QObject*) { ++selected; };
    swatch.show();
  }
  void TearDown() override { TNavoColorDialog::ColorChooser() = saved; }
  QPoint ButtonCentre() const {
    const TRectI b = swatch.ButtonArea();
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }

  TNavoColorDialog::TColorChooser saved;
  TNavoColorDialog swatch;
  std::optional<TColor> answer;
  int asked = 0;
  int selected = 0;
  TColor offered = 0;
};

TEST_F(ColorSwatchTest, LeftClickOnTheButtonChoosesAColour) {
  answer = RGBColor(200, 10, 20);
  QTest::mouseClick(&swatch, Qt::LeftButton, {}, ButtonCentre());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(offered, RGBColor(1, 2, 3));
  EXPECT_EQ(swatch.Color(), RGBColor(200, 10, 20));
  EXPECT_EQ(selected, 1);
}

TEST_F(ColorSwatchTest, CancelRightClickElsewhereOrDisabledChangeNothing) {
  QTest::mouseClick(&swatch, Qt::LeftButton, {}, ButtonCentre());  // cancelled
  EXPECT_EQ(asked, 1);
  answer = RGBColor(9, 9, 9);
  QTest::mouseClick(&swatch, Qt::RightButton, {}, ButtonCentre());
  QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 10));
  swatch.setEnabled(false);
  QTest::mouseClick(&swatch, Qt::LeftButton, {}, ButtonCentre());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(swatch.Color(), RGBColor(1, 2, 3));
}

class CheckListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) list.AddItem(std::to_string(i), i == 0, i * 10);
    list.resize(120, 200);
    list.show();
    list.OnAfterDragDrop = [this](QObject*, int32_t oldIndex, int32_t newIndex) {
      reported.emplace_back(oldIndex, newIndex);
    };
  }
  std::string Order() const {
    std::string order;
    for (int i = 0; i < list.Count(); ++i) order += list.ItemText(i);
    return order;
  }
  void Drag(int from, QPoint to) {
    list.SetItemIndex(from);
    ASSERT_TRUE(list.DefaultStartDrag());
    list.DefaultDragDrop(&list, to.x(), to.y());
  }
  QPoint Centre(int index) const { return list.visualItemRect(list.item(index)).center(); }

  TNavoCheckListBox list;
  std::vector<std::pair<int, int>> reported;
};

TEST_F(CheckListTest, DraggingReordersAsTheDropRuleSays) {
  Drag(0, Centre(1));
  EXPECT_EQ(Order(), "1023");
  EXPECT_TRUE(list.Checked(1));  // the check state goes along
  EXPECT_EQ(list.ItemObject(1).toInt(), 0);
  EXPECT_EQ(list.ItemIndex(), 1);

  list.clear();
  for (int i = 0; i < 4; ++i) list.AddItem(std::to_string(i), i == 0, i * 10);
  Drag(0, Centre(2));
  EXPECT_EQ(Order(), "1023");

  list.clear();
  for (int i = 0; i < 4; ++i) list.AddItem(std::to_string(i), i == 0, i * 10);
  Drag(0, QPoint(10, 190));  // empty space below the last item
  EXPECT_EQ(Order(), "1230");
  EXPECT_TRUE(list.Checked(3));

  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 3}}));
}

TEST_F(CheckListTest, DragNeedsASelectionAndComesOnlyFromItself) {
  list.setCurrentRow(-1);
  list.clearSelection();
  EXPECT_FALSE(list.DefaultStartDrag());
  EXPECT_EQ(list.DragIndex(), -1);

  list.SetItemIndex(2);
  ASSERT_TRUE(list.DefaultStartDrag());
  EXPECT_EQ(list.DragIndex(), 2);
  const QFontMetrics metrics(list.font());
  EXPECT_EQ(list.DragImages().width(), metrics.horizontalAdvance("2"));
  EXPECT_EQ(list.DragImages().height(), metrics.height());

  TNavoCheckListBox other;
  bool accept = true;
  list.DefaultDragOver(&other, 10, 50, accept);
  EXPECT_FALSE(accept);
  list.DefaultDragOver(&list, 10, 50, accept);
  EXPECT_TRUE(accept);
  list.DefaultDragDrop(&other, Centre(0).x(), Centre(0).y());
  EXPECT_EQ(Order(), "0123");
  EXPECT_TRUE(reported.empty());
}

TEST_F(CheckListTest, DraggingNearTheEdgeScrolls) {
  for (int i = 4; i < 40; ++i) list.AddItem(std::to_string(i));
  QApplication::processEvents();
  bool accept = false;
  const int before = list.TopIndex();
  list.DefaultDragOver(&list, 10, list.viewport()->height() - 2, accept);
  EXPECT_TRUE(accept);
  EXPECT_GT(list.TopIndex(), before);
  list.DefaultDragOver(&list, 10, 2, accept);
  EXPECT_EQ(list.TopIndex(), before);
}

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header = new QTreeWidgetItem(&tree, QStringList("Hull"));
    child = new QTreeWidgetItem(header, QStringList("Station 1"));
    new QTreeWidgetItem(header, QStringList("Station 2"));
    tree.expandAll();
    tree.resize(200, 120);
    tree.show();
    QApplication::processEvents();
  }
  QColor At(QTreeWidgetItem* item, int x) {
    const QImage image = tree.viewport()->grab().toImage();
    return QColor(image.pixel(x, tree.visualItemRect(item).center().y()));
  }

  TNavoTreeView tree;
  QTreeWidgetItem* header = nullptr;
  QTreeWidgetItem* child = nullptr;
};

TEST_F(TreeViewTest, TopLevelNodesAreHeaderBars) {
  EXPECT_TRUE(tree.ShowHeaders());
  EXPECT_EQ(At(header, 190), QColor(180, 180, 180));
  EXPECT_EQ(At(child, 190), ToQColor(clWindow));
  const QImage image = tree.viewport()->grab().toImage();
  const QRect row = tree.visualItemRect(header);
  EXPECT_EQ(QColor(image.pixel(190, row.top())), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(190, row.bottom())), QColor(Qt::black));
}

TEST_F(TreeViewTest, WithoutHeadersTopLevelIsAnOrdinaryNode) {
  tree.SetShowHeaders(false);
  EXPECT_EQ(At(header, 190), ToQColor(clWindow));
}

TEST_F(TreeViewTest, SelectedNodeIsHighlighted) {
  tree.setCurrentItem(child);
  child->setSelected(true);
  EXPECT_EQ(At(child, 190), ToQColor(clHighlight));
}

TEST_F(TreeViewTest, ChildLinesAreDrawnInSilver) {
  const QRect text = tree.visualItemRect(child);
  const int x = text.left() + 6 - tree.indentation();
  const QImage image = tree.viewport()->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(x, text.top() + 1)), ToQColor(clSilver));
}

TEST_F(TreeViewTest, ACaptionWiderThanItsRowIsCutAndSaysSoUntilTheViewIsWideEnough) {
  child->setText(0, "Station 1, the aft perpendicular of a hull far longer than this view");
  QApplication::processEvents();
  EXPECT_TRUE(tree.CaptionCut(child));
  EXPECT_FALSE(tree.CaptionCut(header));
  EXPECT_FALSE(tree.CaptionCut(header->child(1)));
  tree.resize(700, 120);
  QApplication::processEvents();
  EXPECT_FALSE(tree.CaptionCut(child));
  EXPECT_FALSE(tree.CaptionCut(nullptr));
}

TEST_F(TreeViewTest, APictureIsDrawnAndFoundInFrontOfTheText) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  child->setIcon(0, QIcon(red));
  tree.setIconSize(QSize(16, 16));
  QApplication::processEvents();
  const QRect row = tree.visualItemRect(child);
  const int y = row.center().y();
  EXPECT_EQ(At(child, row.left() + 8), QColor(Qt::red));
  // Only the picture's width, only on the node's row, only on a node that has one.
  struct {
    QTreeWidgetItem* Node;
    QPoint At;
    bool OnPicture;
  } const presses[] = {
      {child, {row.left(), y}, true},       {child, {row.left() + 15, y}, true},
      {child, {row.left() + 16, y}, false}, {child, {row.left() - 1, y}, false},
      {child, {row.left() + 8, row.bottom() + 1}, false}, {header, {tree.visualItemRect(header).left() + 4, 5}, false},
      {nullptr, {row.left() + 8, y}, false}};
  for (const auto& press : presses)
    EXPECT_EQ(tree.OnNodePicture(press.Node, press.At), press.OnPicture) << press.At.x() << "," << press.At.y();
}

}  // namespace
}  // namespace navo
