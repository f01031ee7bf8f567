// The crane window driven as a user drives it: no cranes, a crane added and edited with
// its inputs, a corrected value shown at once, the stowed drawing with the crane's name
// clear of its lines in every view, and deletion of a crane that load cases use.
#include "dialogs/loading/crane_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/color_picker.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/crane.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "support/readable_window.h"
#include "support/viewport_texts.h"

namespace navo {
namespace {

// Each test starts with D.Prepare(B.Ship), which hands the window the barge it works on. From
// there the tests drive the window through its actions and inputs and read the result from the
// model, from the inputs or from the drawing.
class CraneWindow : public ::testing::Test {
 protected:
  // Types Text into the input of Caption and leaves it, as a user does.
  void Type(const std::string& Caption, const std::string& Text) {
    // The input is looked up by its caption. A failed ASSERT leaves only this helper, not the
    // calling test, so the checks after the call still run.
    TNavoNumInput* input = D.Input(Caption);
    ASSERT_NE(input, nullptr) << Caption;
    input->setFocus();
    // With the old figure selected, the typed keys replace it; otherwise they would be mixed into
    // it.
    input->selectAll();
    QTest::keyClicks(input, QString::fromStdString(Text));
    // Return ends the entry, so callers can check the crane straight after Type.
    QTest::keyClick(input, Qt::Key_Return);
  }
  // Reads the input and not the crane, so a test can tell what the window shows from what the
  // model holds. Caption must name an existing input, as the pointer is not checked.
  float Shown(const std::string& Caption) { return static_cast<float>(D.Input(Caption)->StoredValue()); }

  // Members are built in this order and destroyed in reverse: the window goes first, while the
  // ship it was prepared with and the headless interface still exist.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoCraneDialog D;
};

TEST_F(CraneWindow, WithoutCranesTheInputsAreZeroAndEditingChangesNothing) {
  D.Prepare(B.Ship);
  EXPECT_EQ(D.ComboBox1->count(), 0);
  EXPECT_EQ(D.ActiveCrane(), nullptr);
  EXPECT_FALSE(D.DeleteCrane->isEnabled());
  EXPECT_EQ(D.ColorPanel->Color(), RGBColor(192, 192, 192));
  EXPECT_EQ(Shown("Length of jib"), 0.0f);
  // Taken after Prepare, so the comparison below covers the typing alone, whatever state the flag
  // was in.
  const bool changed = B.Ship.FileChanged();
  Type("Length of jib", "12");
  EXPECT_EQ(B.Ship.LoadCases().NumberOfCranes(), 0);
  EXPECT_EQ(B.Ship.FileChanged(), changed);
}

TEST_F(CraneWindow, AnAddedCraneTakesTypedValuesAndShowsWhatItsSettersKeep) {
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  ASSERT_NE(crane, nullptr);
  EXPECT_EQ(D.ComboBox1->count(), 1);
  EXPECT_TRUE(D.DeleteCrane->isEnabled());
  Type("Longitudinal position", "42.5");
  Type("Jib VCG from rot. pt.", "1.5");
  EXPECT_FLOAT_EQ(crane->AttachPoint().X, 42.5f);
  EXPECT_FLOAT_EQ(crane->JibCOG().Z, 1.5f);
  // The sign is dropped on the way into the crane: -4 typed gives 4 in the model, and the input
  // must then read 4 too, not the text as typed.
  Type("Length base", "-4");
  EXPECT_FLOAT_EQ(crane->BaseLength(), 4.0f) << "a dimension is kept positive";
  EXPECT_FLOAT_EQ(Shown("Length base"), 4.0f) << "the input shows the corrected value at once";
  // SetText only fills the box; the Return that follows commits the name, which must reach both
  // the crane and its entry in the list.
  D.NavoEdit1->SetText("Deck crane");
  QTest::keyClick(D.NavoEdit1, Qt::Key_Return);
  EXPECT_EQ(crane->Description(), "Deck crane");
  EXPECT_EQ(D.ComboBox1->currentText(), "Deck crane");
}

TEST_F(CraneWindow, StowedAnglesMarkTheModelAndUnsolveTheCasesUsingTheCrane) {
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* item = lc->NewItem(ltCrane);
  // This link is what makes the load case a user of the crane, and so one whose solution an edit
  // must discard.
  item->AddItem(crane);
  // Solved is set by hand, without a calculation, so that its reset can be seen. The changed flag
  // is cleared last because the set-up above also alters the ship.
  lc->Solution().Solved = true;
  B.Ship.SetFileChanged(false);
  Type("Stowed slewing angle", "170");
  EXPECT_FLOAT_EQ(crane->StowedSlewingAngle(), 170.0f);
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_FALSE(lc->Solved());
  // The first edit has cleared the flag; unless it is set again, the last check would pass without
  // the second edit doing anything.
  lc->Solution().Solved = true;
  Type("Maximum topping angle", "75");
  EXPECT_FLOAT_EQ(crane->MaxToppingAngle(), 75.0f);
  EXPECT_FALSE(lc->Solved());
}

TEST_F(CraneWindow, TheDrawingShowsTheCraneStowedAndPutsItsAnglesBack) {
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  // The two angles differ on purpose: if drawing left the crane stowed, its pose would keep the 90
  // degrees instead of the 30 set for the case.
  crane->SetStowedSlewingAngle(90);
  crane->SetSlewingAngle(30);
  const TNavoDevicePose before = crane->Pose();
  D.resize(900, 600);
  D.Viewport().SetViewportMode(vmShade);
  const TBitmap picture = D.Viewport().ExtractBitmap(300, 200, false, true);
  EXPECT_GT(picture.Width(), 0);
  EXPECT_FLOAT_EQ(crane->Pose().First, before.First) << "the case's slewing angle is back";
  EXPECT_FLOAT_EQ(crane->Pose().Second, before.Second);
  EXPECT_FALSE(B.Ship.LoadCases().GetCrane(0) == nullptr);
}

TEST_F(CraneWindow, TheCranesNameStandsWholeInTheViewAndClearOfItsLinesInEveryView) {
  test::TRecordedDrawing recorded;
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  ASSERT_NE(crane, nullptr);
  constexpr TColor kCrane = RGBColor(200, 60, 40), kEdges = RGBColor(100, 30, 20);  // its crease edges: half
  crane->SetColor(kCrane);
  test::ShowAtSize(D, 1000, 600);
  // A line counts as the crane's in either its own colour or the darker edge colour.
  const auto craneLine = [&](const TCanvasRecord& Line) { return Line.Pen.Color == kCrane || Line.Pen.Color == kEdges; };
  for (QAction* view : {D.ViewPerspective, D.ViewProfile, D.ViewPlan, D.ViewBodyplan}) {
    SCOPED_TRACE(view->text().toStdString());
    view->trigger();
    D.ZoomExtents->trigger();
    EXPECT_EQ(test::CutOrOverprinted(D.Viewport()), std::vector<std::string>{});
    const TRecordingCanvas& canvas = test::TRecordedDrawing::Canvas(D.Viewport());
    // Exactly one text may be drawn, the crane's name. The ASSERT also guards the index in the
    // next check.
    ASSERT_EQ(canvas.RecordsOf(TCanvasCall::TextOut).size(), 1u);
    EXPECT_EQ(canvas.RecordsOf(TCanvasCall::TextOut)[0].Text, crane->Description());
    size_t lines = 0;
    for (const TCanvasRecord& r : canvas.Records) lines += r.Call == TCanvasCall::LineTo && craneLine(r) ? 1 : 0;
    // Without this minimum, the check for lines through the name would also pass on a view where
    // no crane was drawn.
    ASSERT_GT(lines, 20u) << "the crane is drawn in its colours";
    EXPECT_EQ(test::LinesThroughTexts(canvas, craneLine), std::vector<std::string>{});
  }
}

// The description retyped in its box: the drawing's label reads the new name at once,
// not what the box held while it was typed.
TEST_F(CraneWindow, ARetypedDescriptionIsTheLabelOfTheDrawing) {
  test::TRecordedDrawing recorded;
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  ASSERT_NE(crane, nullptr);
  test::ShowAtSize(D, 1000, 600);
  D.ZoomExtents->trigger();
  const auto label = [&] {
    D.Viewport().PanelPaint();  // what the panel shows: the picture, drawn again only when stale
    const TRecordingCanvas& canvas = test::TRecordedDrawing::Canvas(D.Viewport());
    const std::vector<TCanvasRecord> texts = canvas.RecordsOf(TCanvasCall::TextOut);
    // The last text drawn is taken as the label; with no text the result is an empty string, which
    // fails the comparison instead of reading from an empty list.
    return texts.empty() ? std::string() : texts.back().Text;
  };
  // Painting once before the edit gives the panel a picture with the old name, so a stale picture
  // would show up in the loop.
  EXPECT_EQ(label(), crane->Description());
  // Typed after the old name first (the box's cursor at its end), then retyped whole.
  for (const bool whole : {false, true}) {
    D.NavoEdit1->setFocus();
    if (whole) D.NavoEdit1->selectAll();
    else D.NavoEdit1->end(false);
    QTest::keyClicks(D.NavoEdit1, "Deck crane");
    QTest::keyClick(D.NavoEdit1, Qt::Key_Return);
    // Compared with the crane's own description, so the first pass needs no knowledge of the
    // default name that the typed text was added to.
    EXPECT_EQ(label(), crane->Description()) << whole;
  }
  // Holds because the pass that replaces the whole text runs last; the first pass leaves the old
  // name in front.
  EXPECT_EQ(crane->Description(), "Deck crane");
}

TEST_F(CraneWindow, DeletingACraneThatItemsUseAsksFirstAndTakesTheItemsAlong) {
  D.Prepare(B.Ship);
  D.Addcrane->trigger();
  TNavoLoadCrane* crane = D.ActiveCrane();
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  lc->NewItem(ltCrane)->AddItem(crane);
  // Counted with the crane's item included, so the deletion must bring it down by exactly one.
  const int32_t items = lc->Count();
  // The answer is queued before the action is triggered, because the question is asked and
  // answered inside trigger().
  ui->Answers.push_back(mrNo);
  D.DeleteCrane->trigger();
  EXPECT_EQ(B.Ship.LoadCases().NumberOfCranes(), 1) << "No keeps the crane and its items";
  EXPECT_EQ(lc->Count(), items);
  ui->Answers.push_back(mrYes);
  D.DeleteCrane->trigger();
  EXPECT_EQ(B.Ship.LoadCases().NumberOfCranes(), 0);
  EXPECT_EQ(lc->Count(), items - 1);
  EXPECT_EQ(D.ActiveCrane(), nullptr);
  EXPECT_FALSE(D.DeleteCrane->isEnabled());
  EXPECT_EQ(Shown("Length of jib"), 0.0f);
}

}  // namespace
}  // namespace navo
