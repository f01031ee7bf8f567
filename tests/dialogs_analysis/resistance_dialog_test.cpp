// The resistance window driven as a user drives it: every enabling rule of its groups
// (ticked methods and each group's condition) with the graph redrawn after each change,
// a step of 0 shown as 0.01, a comma typed under de_DE, the bracket, bossing and transom
// inputs through the model file, refused words, negative counts and huge speed ranges,
// the main-particulars warning, an edit confirmed as one undo step (and nothing else
// changing the model), every curve of the graph running forward in speed, and a picture
// of the window.
#include "commands/analysis/analysis_commands.h"
#include "dialogs/analysis/resistance_dialog.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "controls/num_input.h"
#include "graph/graph_series.h"
#include "platform/recording_canvas.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "support/bitmap_canvas_scope.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"

namespace navo {
namespace {

// Types Text into Input as a user does and presses Enter.
void TypeValue(TNavoNumInput* Input, const std::string& Text) {
  // ASSERT_NE leaves only this helper, so with a null Input nothing is dereferenced, the failure
  // is recorded, and the calling test goes on to its next line.
  ASSERT_NE(Input, nullptr);
  Input->setFocus();
  // The selection makes the typed text replace what the input shows; without it "7" would be added
  // to the old digits.
  Input->selectAll();
  QTest::keyClicks(Input, QString::fromStdString(Text));
  // Return ends the entry; the tests read the model straight after this call.
  QTest::keyClick(Input, Qt::Key_Return);
}

// Ticks exactly the methods of Bits, as clicks on their boxes would.
void TickMethods(TNavoResistanceDialog& D, int32_t Bits) {
  // The shift binds before the mask, so this reads bit i of Bits. Rows whose bit is 0 are unticked
  // as well, whatever the window opened with: Bits = 5 ticks rows 0 and 2 and clears rows 1, 3 and
  // 4.
  for (int32_t i = 0; i < 5; ++i) D.ListBox->SetChecked(i, (Bits >> i & 1) != 0);
}

// Gives the tests a ship holding the 100 × 20 × 10 barge at draught 4, with its main particulars
// marked as set. Edit commands on that ship get their answers from the scripted dialogs, while ui
// keeps the messages shown, which the tests count and read.
class ResistanceWindow : public ::testing::Test {
 protected:
  ResistanceWindow() {
    test::BuildCreasedBoxBarge(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    // Taking data from the hull is refused while this flag is false, as the main-particulars test
    // below shows by clearing it.
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  // A reference to the ship's own inputs: written before Prepare it sets what the window opens on,
  // and read after typing it shows what the window wrote.
  TNavoSharedInputData& Data() { return ship.ResistanceComponent().InputData(); }

  // Declared first, so it is constructed before the ship and the dialogs and destroyed after them.
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

// Bit i stands for row i of the window's method list, the order TickMethods relies on: DS = 8 is
// row 3. The masks combine with |.
constexpr int32_t HM = 1, HB = 2, OM = 4, DS = 8, KP = 16;

// The cases run in order on one ship, so an input that a setup doesn't write keeps its value from
// an earlier case. The transom, propeller and bulb cases, for instance, still run with
// FExtractFromHull false from the case before them. Moving or inserting a case can therefore
// change what later ones test.
TEST_F(ResistanceWindow, EveryGroupFollowsTheTickedMethodsAndItsConditionAndTheGraphFollowsEveryChange) {
  struct Case {
    const char* name;
    int32_t methods;
    std::function<void(TNavoSharedInputData&)> setup;
    std::vector<std::string> on, off;
  };
  // Clears only the extraction from the hull; the other inputs stay as the previous case left
  // them.
  const auto manual = [](TNavoSharedInputData& D) { D.FExtractFromHull = false; };
  const Case cases[] = {
      {"nothing ticked", 0, manual,
       {"StartSpeedBox", "EndSpeedBox", "StepSpeedBox", "NavoNumInput5", "CheckBox1"},
       {"DraftBox", "TrimBox", "NavoNumInput2", "NavoNumInput3", "DisplacementBox", "ComboBox1", "NavoNumInput1",
        "NavoNumInput26", "CheckBox3"}},
      {"Delft series alone uses the LCF", DS, manual, {"NavoNumInput30", "DraftBox", "NavoNumInput8", "NavoNumInput4"},
       {"TrimBox", "NavoNumInput1", "ComboBox1"}},
      {"the others leave the LCF", HM | HB | OM | KP, manual, {"NavoNumInput4"}, {"NavoNumInput30"}},
      {"Hollenbach's own length", HB, manual, {"NavoNumInput6", "TrimBox", "NavoNumInput1"},
       {"NavoNumInput8", "NavoNumInput4", "NavoNumInput30"}},
      {"the beam never", HM | HB | OM | DS | KP, manual, {"BwlBox"}, {"BeamBox"}},
      {"taken from the model", HM, [](TNavoSharedInputData& D) { D.FExtractFromHull = true; },
       {"DraftBox", "TrimBox", "ComboBox1"},
       {"NavoNumInput2", "NavoNumInput3", "DisplacementBox", "NavoNumInput7", "WettedSurfacebox", "CheckBox4",
        "NavoNumInput9"}},
      {"an estimated entrance angle", HM,
       [](TNavoSharedInputData& D) {
         D.FExtractFromHull = false;
         D.FEstimateEntranceAngle = true;
       },
       {"CheckBox4"}, {"NavoNumInput9"}},
      {"a typed entrance angle", OM | KP,
       [](TNavoSharedInputData& D) {
         D.FExtractFromHull = false;
         D.FEstimateEntranceAngle = false;
       },
       {"NavoNumInput9", "CheckBox4"}, {"NavoNumInput30", "TrimBox"}},
      {"a transom taken from the hull", KP, [](TNavoSharedInputData& D) { D.FExtractTransomarea = true; },
       {"CheckBox2", "NavoNumInput24"}, {"NavoNumInput23"}},
      {"a typed transom", HM, [](TNavoSharedInputData& D) { D.FExtractTransomarea = false; },
       {"NavoNumInput23"}, {"NavoNumInput24"}},
      {"no propeller", HM | HB, [](TNavoSharedInputData& D) { D.FNProps = 0; }, {"NavoNumInput1"},
       {"NavoNumInput10", "NavoNumInput11", "NavoNumInput12", "NavoNumInput13", "NavoNumInput14", "NavoNumInput16",
        "NavoNumInput15", "NavoNumInput18", "NavoNumInput17"}},
      {"one propeller, Holtrop & Mennen", HM, [](TNavoSharedInputData& D) { D.FNProps = 1; },
       {"NavoNumInput10", "NavoNumInput11", "NavoNumInput12", "NavoNumInput13", "NavoNumInput14", "NavoNumInput15",
        "NavoNumInput17"},
       {"NavoNumInput16", "NavoNumInput18"}},
      {"one propeller, Hollenbach", HB,
       [](TNavoSharedInputData& D) {
         D.FNProps = 1;
         // Even with two brackets the area input NavoNumInput15 is expected to be off: for this
         // method alone the bracket count NavoNumInput16 is open and the area is not.
         D.FNBrackets = 2;
       },
       {"NavoNumInput10", "NavoNumInput13", "NavoNumInput16", "NavoNumInput18"},
       {"NavoNumInput14", "NavoNumInput15", "NavoNumInput17"}},
      {"skeg, rudder and thruster without any", HM,
       [](TNavoSharedInputData& D) {
         // With zero counts NavoNumInput27, 29 and 20 are expected off; the next case changes just
         // these three counts to 1 and expects the same inputs on.
         D.FNSkegs = 0;
         D.FNRudders = 0;
         D.FNThrusters = 0;
       },
       {"NavoNumInput26", "NavoNumInput28", "NavoNumInput19"}, {"NavoNumInput27", "NavoNumInput29", "NavoNumInput20"}},
      {"skeg, rudder and thruster with one each", HM,
       [](TNavoSharedInputData& D) {
         D.FNSkegs = 1;
         D.FNRudders = 1;
         D.FNThrusters = 1;
       },
       {"NavoNumInput27", "NavoNumInput29", "NavoNumInput20"}, {}},
      {"a bulb from the hull", HM, [](TNavoSharedInputData& D) { D.FExtractBulbArea = true; }, {"NavoNumInput25"},
       {"NavoNumInput21", "NavoNumInput22"}},
      {"a typed bulb", HM, [](TNavoSharedInputData& D) { D.FExtractBulbArea = false; },
       {"NavoNumInput21", "NavoNumInput22"}, {"NavoNumInput25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setup writes to the ship before Prepare, so the window opens on the case's values.
    c.setup(Data());
    TNavoResistanceDialog dialog;
    dialog.Prepare(ship);
    // The window may open with the wanted methods already ticked. TickMethods then changes
    // nothing, so a redraw is demanded only where the selection differed.
    const int32_t draws = dialog.GraphDraws(), before = dialog.SelectedMethods();
    TickMethods(dialog, c.methods);
    EXPECT_EQ(dialog.SelectedMethods(), c.methods);
    if (before != c.methods) {
      EXPECT_GT(dialog.GraphDraws(), draws);
    }
    for (const std::string& name : c.on) EXPECT_TRUE(dialog.GroupEnabled(name)) << name;
    for (const std::string& name : c.off) EXPECT_FALSE(dialog.GroupEnabled(name)) << name;
  }
}

TEST_F(ResistanceWindow, ACountTypedEnablesItsGroupsAndEveryInputRedrawsTheGraph) {
  // With data taken from the hull NavoNumInput2 is disabled, as the table above expects, and the
  // length typed below belongs to that input.
  Data().FExtractFromHull = false;
  Data().FNProps = 0;
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  TickMethods(dialog, HM);
  EXPECT_FALSE(dialog.GroupEnabled("NavoNumInput10"));
  int32_t draws = dialog.GraphDraws();
  // This has to come before the loop: NavoNumInput10 is off until there is a propeller.
  TypeValue(dialog.Input("NavoNumInput1"), "1");
  EXPECT_EQ(Data().FNProps, 1);
  EXPECT_TRUE(dialog.GroupEnabled("NavoNumInput10"));
  EXPECT_GT(dialog.GraphDraws(), draws);
  for (const char* name : {"NavoNumInput2", "NavoNumInput10", "NavoNumInput5", "EndSpeedBox"}) {
    SCOPED_TRACE(name);
    // The count is taken anew for each input, so a redraw caused by one can't pass for a redraw by
    // the next.
    draws = dialog.GraphDraws();
    TypeValue(dialog.Input(name), "7");
    EXPECT_GT(dialog.GraphDraws(), draws);
  }
  EXPECT_EQ(Data().FLpp, 7.0f);
  EXPECT_EQ(Data().FPropDiam, 7.0f);
  EXPECT_EQ(ship.ResistanceComponent().SpeedEnd(), 7.0f);
  draws = dialog.GraphDraws();
  dialog.CheckBox4->click();
  EXPECT_GT(dialog.GraphDraws(), draws);
}

TEST_F(ResistanceWindow, AStepOfZeroIsShownAsTheSmallestStep) {
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  // The range is shortened first because a step of 0.01 over a long one could pass the limit of
  // 1000 speeds, and the step would then be refused instead of corrected.
  TypeValue(dialog.Input("EndSpeedBox"), "5");  // 501 speeds at the finest step
  TypeValue(dialog.Input("StepSpeedBox"), "0");
  EXPECT_EQ(ship.ResistanceComponent().SpeedStep(), 0.01f);
  EXPECT_EQ(dialog.Input("StepSpeedBox")->text(), "0.01");
}

TEST_F(ResistanceWindow, ACommaIsTheDecimalPointUnderDeDe) {
  NAVO_IN_COMMA_LOCALE();
  Data().FExtractFromHull = false;
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  TypeValue(dialog.Input("NavoNumInput2"), "12,5");
  // 12.5 and 2.5 are exact in binary, so the floats can be compared for equality.
  EXPECT_EQ(Data().FLpp, 12.5f);
  TypeValue(dialog.Input("StartSpeedBox"), "2,5");
  EXPECT_EQ(ship.ResistanceComponent().SpeedStart(), 2.5f);
}

TEST_F(ResistanceWindow, BracketBossingAndTransomValuesGoThroughTheModelFile) {
  Data().FNProps = 2;
  Data().FExtractTransomarea = false;
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  // Both methods are needed: the table above opens the bracket and bossing counts with HB and
  // their areas with HM.
  TickMethods(dialog, HM | HB);
  TypeValue(dialog.Input("NavoNumInput16"), "2");
  TypeValue(dialog.Input("NavoNumInput15"), "7");
  TypeValue(dialog.Input("NavoNumInput18"), "3");
  TypeValue(dialog.Input("NavoNumInput17"), "9");
  TypeValue(dialog.Input("NavoNumInput23"), "6");
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  // The values are read from a second ship loaded from the buffer, so a field missing from the
  // file can't pass by still being in memory.
  TNavoShip reread;
  ASSERT_TRUE(reread.LoadBinary(buffer));
  const TNavoSharedInputData& d = reread.ResistanceComponent().InputData();
  EXPECT_EQ(d.FNBrackets, 2);
  EXPECT_EQ(d.FShaftBracketsArea, 7.0f);
  EXPECT_EQ(d.FNBossings, 3);
  EXPECT_EQ(d.FHullBossingsArea, 9.0f);
  EXPECT_EQ(d.FTransomArea, 6.0f);
  TNavoResistanceDialog shown;
  shown.Prepare(reread);
  EXPECT_EQ(shown.Input("NavoNumInput15")->Value(), 7.0L);
  EXPECT_EQ(shown.Input("NavoNumInput18")->text(), "3");
}

TEST_F(ResistanceWindow, WordsNegativeCountsAndHugeSpeedRangesAreRefused) {
  Data().FExtractFromHull = false;
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  TickMethods(dialog, HM);
  // Taken after Prepare and the ticking, so that changes made by opening the window don't count
  // against the refused words.
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  for (const char* bad : {"nan", "abc"}) {
    SCOPED_TRACE(bad);
    TypeValue(dialog.Input("NavoNumInput2"), bad);
    TypeValue(dialog.Input("StartSpeedBox"), bad);
  }
  // Words are dropped without a message, unlike the negative count below, which brings up an
  // error.
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(test::ModelBytes(ship), before);

  TypeValue(dialog.Input("NavoNumInput1"), "-1");
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  EXPECT_GE(Data().FNProps, 0);

  // The end comes down to 5 before the step becomes 0.01, which gives 5 / 0.01 + 1 = 501 speeds,
  // within the limit.
  TypeValue(dialog.Input("EndSpeedBox"), "5");
  TypeValue(dialog.Input("StepSpeedBox"), "0.01");
  ui->Shown.clear();
  TypeValue(dialog.Input("EndSpeedBox"), "1000000");  // 10^8 speeds
  ASSERT_EQ(ui->Shown.size(), 1u);
  const std::string& refusal = ui->Shown[0].dialog.Msg;
  // rfind from position 0 tests the beginning of the message. Only the leading digits are fixed,
  // since 0.01 is not exact in binary and the last digits of the count may differ.
  EXPECT_EQ(refusal.rfind("Too many speeds: 1000000", 0), 0u) << refusal;  // about 10^8
  EXPECT_NE(refusal.find("(at most 1000)"), std::string::npos) << refusal;
  const TNavoResistanceModule& m = ship.ResistanceComponent();
  // The refusal has to leave the old end in the model and put it back in the input too, or the
  // window would show a value the ship doesn't hold.
  EXPECT_EQ(m.SpeedEnd(), 5.0f);
  EXPECT_EQ(m.Speeds().size(), 501u);
  EXPECT_EQ(dialog.Input("EndSpeedBox")->Value(), 5.0L);
}

TEST_F(ResistanceWindow, TakingDataFromTheModelWantsTheMainParticulars) {
  ship.ProjectSettings().FMainparticularsHasBeenset = false;
  Data().FExtractFromHull = false;
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  dialog.CheckBox1->click();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].dialog.Msg, "You have to set the mainparticulars first");
  EXPECT_FALSE(Data().FExtractFromHull);
  EXPECT_FALSE(dialog.CheckBox1->isChecked());

  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  // The same open window now accepts the click without a new Prepare, so the flag has to be read
  // at the click and not remembered from opening.
  dialog.CheckBox1->click();
  EXPECT_TRUE(Data().FExtractFromHull);
  // At a draught of 4 this is 100 · 20 · 4 · 1.025 = 8200.
  EXPECT_NEAR(Data().FDisplacement, 100 * 20 * Data().FDraft * 1.025, 1.0);  // the box at the inputs' draught
}

// OK after an edit is one step that Undo takes back to the byte; Cancel, and OK after the
// window only filled in the hull's data, leave the model, its undo list and its changed
// flag as they were.
TEST_F(ResistanceWindow, AnEditConfirmedIsOneUndoStepAndAnythingElseLeavesTheModel) {
  struct TCase {
    const char* Name;
    const char* EndSpeed;  // typed; null: only looked at
    bool Ok;
  };
  const TCase cases[] = {{"looked at, Cancel", nullptr, false},
                         {"edited, Cancel", "16", false},
                         {"looked at, OK", nullptr, true},
                         {"edited, OK", "14", true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Reset for each case, so that a changed flag found afterwards comes from this case.
    ship.SetFileChanged(false);
    const std::vector<uint8_t> before = test::ModelBytes(ship);
    const int32_t steps = ship.UndoPosition();
    // Queued as the answer to the command's request for the window: it opens a real dialog on the
    // ship it is given, types, and returns true for OK. Capturing c by reference holds because the
    // answer is used up within the same pass.
    dialogs.ResistanceAnswers.push_back([&c](TNavoShip& Ship) {
      TNavoResistanceDialog dialog;
      dialog.Prepare(Ship);
      if (c.EndSpeed != nullptr) TypeValue(dialog.Input("EndSpeedBox"), c.EndSpeed);
      return c.Ok;
    });
    EXPECT_EQ(TNavoEdit::OfShip(ship).Analysis().Resistance_Calculate(), c.Ok);
    // OK alone is not enough; a step is expected only if something was also typed.
    const bool step = c.Ok && c.EndSpeed != nullptr;
    EXPECT_EQ(ship.UndoPosition(), steps + (step ? 1 : 0));
    EXPECT_EQ(ship.FileChanged(), step);
    if (!step) {
      EXPECT_EQ(test::ModelBytes(ship), before);
      continue;
    }
    EXPECT_EQ(ship.ResistanceComponent().SpeedEnd(), 14.0f);
    // Besides being the check, this returns the model to its state before the case.
    TNavoEdit::OfShip(ship).Undo();
    EXPECT_EQ(test::ModelBytes(ship), before);
  }
}

// Keeps the points of every polyline drawn, painting nothing.
class PolylineTap : public TRecordingCanvas {
 public:
  PolylineTap(TBitmap& Bitmap, std::vector<std::vector<TPoint>>& Lines) : TRecordingCanvas(Bitmap), FLines(Lines) {}
  void Polyline(std::span<const TPoint> Points) override {
    // The points are copied because the span only views the caller's array.
    FLines.emplace_back(Points.begin(), Points.end());
    TRecordingCanvas::Polyline(Points);
  }

 private:
  // Held by reference, so the list must outlive the canvas; the test declares it outside the block
  // that draws.
  std::vector<std::vector<TPoint>>& FLines;
};

// On the barge the Oortmerssen values jump between two speeds; every method's curve
// still runs forward in speed at every drawn point.
TEST_F(ResistanceWindow, EveryCurveRunsForwardInSpeed) {
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  TickMethods(dialog, HM | HB | OM | DS | KP);
  std::vector<std::vector<TPoint>> lines;
  {
    // The tap replaces the canvas factory only within this block, so just the polylines of this
    // one DrawGraph are collected.
    const test::TBitmapCanvasFactoryScope tap(
        [&lines](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> { return std::make_unique<PolylineTap>(Bitmap, lines); });
    dialog.DrawGraph();
  }
  int32_t curves = 0;
  for (const std::vector<TPoint>& line : lines) {
    // A curve is recognised by its number of points; polylines of another length are passed over.
    if (line.size() != static_cast<size_t>(TNavoGraphSeries::kSplineSamples)) continue;
    ++curves;
    // Equal neighbours are allowed, since two close samples can fall on the same pixel column;
    // only a step back fails.
    for (size_t i = 1; i < line.size(); ++i) ASSERT_GE(line[i].X, line[i - 1].X) << "curve " << curves << " at " << i;
  }
  // Without a lower bound the loop would pass when no curve was drawn or the sample count no
  // longer matched.
  EXPECT_GE(curves, 3);
}

// With five methods ticked, as it opens: every label, input and grid text whole, none
// over another. A picture is saved for looking at.
TEST_F(ResistanceWindow, ItsTextsAreWholeAndApartAsItOpens) {
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  TickMethods(dialog, HM | HB | OM | DS | KP);
  dialog.show();
  dialog.DrawGraph();
  // Lets pending layout and paint events run before the texts are measured.
  QApplication::processEvents();
  // Comparing with an empty list makes a failure print the offending texts.
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  test::SavePicture(dialog, "resistance_dialog");
}

}  // namespace
}  // namespace navo
