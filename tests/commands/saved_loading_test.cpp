// What is saved is what the user saw. On the coaster of the version before (its double
// bottom typed full, its wing tanks 97.92 %): a hull edit that grows the full double
// bottom saved at 4.39 opens full; two saves of one model, solved or not, are the same
// bytes; a precision there and back and a scale and its inverse give the loading back, a
// wing tank the hull no longer holds kept as typed and shown above 100 %; Undo to the
// start gives the first step's bytes after Redo and a unit switch there and back; a point
// move with nothing selected adds no step; and a loading-conditions file is of the lowest
// version that holds what it carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coaster_loading.h"
#include "commands/edit/modelling_commands.h"
#include "commands/files/file_commands.h"
#include "commands_fixture.h"
#include "foundation/compression.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "loading/exchange/load_case_file.h"
#include "loading/load_case_list.h"
#include "ship/undo_object.h"
#include "support/model_state.h"
#include "whole_model_steps.h"

namespace navo::test {
namespace {

class SavedLoading : public ::testing::Test {
 protected:
  SavedLoading() : edit(TNavoEdit::OfShip(ship)) { edit.SetDialogs(&dialogs); }

  void SetUp() override {
    const std::string file = folder.File("coaster.nbm");
    ASSERT_TRUE(SaveFullBottomCoaster(file));
    ASSERT_TRUE(edit.Files().File_Load(file));
    ASSERT_EQ(ship.FileVersion(), fv439);
  }

  TNavoLoadCase& Departure() { return *ship.LoadCases().GetLoadCase(0); }
  TNavoLoadCaseItem& ItemOf(TNavoShip& Ship, int32_t Tank, int32_t Case = 0) {
    TNavoLoadCase& lc = *Ship.LoadCases().GetLoadCase(Case);
    for (int32_t i = 0; i < lc.Count(); ++i)
      if (lc.GetItem(i)->GetTank(0) == Ship.TankList().Tank(Tank)) return *lc.GetItem(i);
    ADD_FAILURE() << "no item of tank " << Tank;
    return *lc.GetItem(0);
  }
  TNavoLoadCaseItem& Bottom(TNavoShip& Ship) { return ItemOf(Ship, 0); }
  TNavoLoadCaseItem& WingPS(TNavoShip& Ship) { return ItemOf(Ship, 1); }

  // The keel point moved down by a fifth of the depth, through the control-point window's
  // step, and left selected.
  void LowerKeel() {
    KeelPoint(ship)->SetSelected(true);
    edit.Modelling().Point_MoveSelected({0, 0, -4.2f / 5});
  }

  // What an undo step taken now would record, and what step Index did record.
  std::vector<uint8_t> SnapshotBytes() { return Bytes(edit.CreatePendingUndoObject("")->UndoData()); }
  std::vector<uint8_t> StepBytes(int32_t Index) { return Bytes(ship.GetUndoObject(Index)->UndoData()); }
  static std::vector<uint8_t> Bytes(const TNavoFileBuffer& Data) {
    TNavoFileBuffer copy;
    copy.Add(Data.ValidBytes());
    copy.SetCompressed(Data.Compressed());
    if (copy.Compressed()) copy.Decompress();
    return {copy.ValidBytes().begin(), copy.ValidBytes().end()};
  }

  ScopedHeadlessUi ui;
  ScratchFolder folder{"navo_saved_loading"};
  TNavoShip ship;
  TNavoEdit& edit;
  TScriptedSettingsDialogs dialogs, otherDialogs;
};

TEST_F(SavedLoading, AFullTankGrownByAHullEditOpensFullFromAFileOfTheVersionBefore) {
  SolvedFigures(Departure());
  EXPECT_NEAR(Bottom(ship).Weight(), 39.972, 0.001);
  LowerKeel();
  // Saved at the version offered before the next solve, and opened in a program of its own.
  ASSERT_EQ(ship.FileVersion(), fv439);
  const std::string file = folder.File("kept.nbm");
  ASSERT_TRUE(edit.File_Save(file));
  const std::vector<TCaseFigures> program = SolvedFigures(ship);
  EXPECT_NEAR(Bottom(ship).Weight(), 57.450, 0.001);
  EXPECT_TRUE(program[0].Found);
  EXPECT_NEAR(program[0].Heel, 0.0, 1e-3);
  EXPECT_NEAR(program[0].GM, 0.984, 1e-3);
  TNavoShip other;
  TNavoEdit::OfShip(other).SetDialogs(&otherDialogs);
  ASSERT_TRUE(TNavoEdit::OfShip(other).File_Load(file));
  const std::vector<TCaseFigures> opened = SolvedFigures(other);
  EXPECT_TRUE(Bottom(other).FilledFull());
  EXPECT_NEAR(Bottom(other).Weight(), 57.450, 0.001);
  EXPECT_EQ(FiguresDiffer(program, opened), "");
}

TEST_F(SavedLoading, TwoSavesOfOneModelAreTheSameBytesSolvedOrNot) {
  SolvedFigures(Departure());
  for (const TNavoPrecisionType precision : {fpHigh, fpLow}) {
    SCOPED_TRACE(static_cast<int>(precision));
    ship.SetPrecision(precision);
    const std::vector<uint8_t> before = ModelBytes(ship);
    SolvedFigures(ship);
    EXPECT_TRUE(ModelBytes(ship) == before);
  }
  // Undo past such a change gives the bytes its step recorded.
  KeelPoint(ship)->SetSelected(true);
  const std::vector<uint8_t> recorded = ModelBytes(ship);
  LowerKeel();
  SolvedFigures(ship);
  edit.Undo();
  EXPECT_TRUE(ModelBytes(ship) == recorded);
}

TEST_F(SavedLoading, APrecisionThereAndBackGivesTheLoadingBack) {
  const std::vector<TCaseFigures> medium = SolvedFigures(ship);
  const float wing = WingPS(ship).Weight();
  ship.SetPrecision(fpLow);
  SolvedFigures(ship);
  // The wing tank holds less at Low than was typed: all it holds, the content kept.
  EXPECT_GT(WingPS(ship).TankProperties().FillPercentage, 100.0f);
  EXPECT_FALSE(WingPS(ship).FilledFull());
  EXPECT_EQ(WingPS(ship).OwnWeight(), wing);
  ship.SetPrecision(fpMedium);
  EXPECT_EQ(FiguresDiffer(medium, SolvedFigures(ship)), "");
  EXPECT_NEAR(WingPS(ship).TankProperties().FillPercentage, kWingFill, 1e-3);
}

TEST_F(SavedLoading, AScaleAndItsInverseGiveTheLoadingBackAndTheTankShowsWhatItCannotHold) {
  const std::vector<TCaseFigures> before = SolvedFigures(ship);
  const float wing = WingPS(ship).Weight();
  const float fsm = WingPS(ship).UprightTankproperties().FSM_GM;
  ASSERT_GT(fsm, 0.0f);
  edit.Modelling().Model_Scale({1, 1, 0.8f}, false, true);
  SolvedFigures(ship);
  EXPECT_NEAR(WingPS(ship).TankProperties().FillPercentage, kWingFill / 0.8, 0.5);
  EXPECT_EQ(WingPS(ship).OwnWeight(), wing);
  EXPECT_FALSE(WingPS(ship).FilledFull());
  edit.Modelling().Model_Scale({1, 1, 1.25f}, false, true);
  EXPECT_EQ(FiguresDiffer(before, SolvedFigures(ship), 1e-4), "");
  EXPECT_NEAR(WingPS(ship).UprightTankproperties().FSM_GM, fsm, fsm * 1e-3);
}

TEST_F(SavedLoading, UndoToTheStartAfterRedoAndAUnitSwitchThereAndBackGivesTheFirstStep) {
  ship.SetPrecision(fpLow);  // the tanks wait to be cut again
  LowerKeel();
  edit.Undo();
  EXPECT_TRUE(SnapshotBytes() == StepBytes(0));
  edit.Redo();
  SwitchUnits(edit, dialogs, fuImperial_FT);
  SwitchUnits(edit, dialogs, fuMetric_M);
  while (edit.CanUndo()) edit.Undo();
  EXPECT_EQ(ship.UndoPosition(), 0);
  EXPECT_EQ(SnapshotBytes().size(), StepBytes(0).size());
  EXPECT_TRUE(SnapshotBytes() == StepBytes(0));
}

TEST_F(SavedLoading, APointMoveWithNothingSelectedAddsNoStep) {
  ship.Surface().Clearselection();
  const TModelState before = ModelState(ship);
  edit.Modelling().Point_MoveSelected({0, 0, -0.5f});
  EXPECT_TRUE(ModelState(ship) == before);
  EXPECT_FALSE(ship.FileChanged());
}

// The version a loading-conditions file is written at: its first byte once decompressed.
TNavoFileVersion LcVersion(TNavoLoadCaseList& List) {
  TNavoFileBuffer buffer;
  if (WriteLoadCaseFile(List, true, buffer).Status != TNavoExchangeStatus::Done) return fv100;
  buffer.Decompress();
  buffer.Reset();
  uint8_t version = 0;
  buffer.Load(version);
  return static_cast<TNavoFileVersion>(version);
}

TEST_F(SavedLoading, ALoadingFileIsOfTheLowestVersionThatHoldsIt) {
  TNavoLoadCaseList& cases = ship.LoadCases();
  EXPECT_EQ(LcVersion(cases), fv440);  // the double bottom full
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) ItemOf(ship, 0, c).SetFillPercentage(50.0f);
  EXPECT_EQ(LcVersion(cases), fv438);  // no tank full: the version before reads it
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& lc = *cases.GetLoadCase(c);
    for (int32_t i = lc.Count() - 1; i >= 0; --i)
      if (lc.GetItem(i)->GetTank(0) != nullptr) lc.Delete(lc.GetItem(i));
  }
  EXPECT_EQ(LcVersion(cases), fv438);  // no tank at all
}

}  // namespace
}  // namespace navo::test
