// The strength-envelope window driven as a user drives it: the head of a new envelope,
// values typed in the weight column under de_DE in metric and imperial projects, words
// refused, rows inserted and deleted, envelopes of a type that exists only after the
// question, deleting an envelope, and the command: Cancel leaves the saved model as it
// was, OK is one undo step with every envelope's points ordered by position, and the
// list goes through the model file.
#include "commands/loading/loading_commands.h"
#include "dialogs/analysis/envelope_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "controls/string_grid.h"
#include "model/project_settings.h"
#include "model/strength_envelope.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scripted_edit_dialogs.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

// A test adds envelopes straight to the ship's project settings, calls Prepare on a dialog, fires
// its actions or grid callbacks, and reads the result from both the grid and the model. The grid
// has two head rows, so point i stands in row i + 2; columns 0, 1 and 2 hold the distance, the
// value in kN or kN*m, and the same value in weight units. Messages and their answers go through
// the headless ui, whose Answers must be filled before the action that asks.
class EnvelopeWindow : public ::testing::Test {
 protected:
  EnvelopeWindow() {
    test::BuildBoxHull(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    // Commands run through TNavoEdit take their dialog answers from this scripted object, so the
    // last edit test can run a whole session inside the command.
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  }
  // Adds an envelope without the window, so no question is asked. The raw pointer is taken before
  // the move, which leaves e empty; the settings own the envelope from then on. Tests hold on to
  // the pointer because sorting may change the envelope's index.
  TNavoEnvelope* Envelope(TNavoEnvelopeType Type, std::vector<T2DCoordinate> Points) {
    auto e = std::make_unique<TNavoEnvelope>(&ship);
    e->SetEnvelopeType(Type);
    for (const T2DCoordinate& p : Points) e->Add(p.X, p.Y);
    TNavoEnvelope* added = e.get();
    ship.ProjectSettings().AddEnvelope(std::move(e));
    ship.ProjectSettings().SortEnvelopes();
    return added;
  }
  // The window with AskType answering Type.
  void Answer(TNavoEnvelopeDialog& Dialog, TNavoEnvelopeType Type) {
    // Type is captured by value because the lambda runs later, when the action fires and this call
    // has ended. Returning true stands for a choice that was confirmed.
    Dialog.AskType = [Type](TNavoEnvelopeType& Chosen) {
      Chosen = Type;
      return true;
    };
  }
  TNavoProjectSettings& Settings() { return ship.ProjectSettings(); }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

TEST_F(EnvelopeWindow, WithoutEnvelopesNothingIsSelectedAndTheGridIsHidden) {
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  // The single entry is the text for no selection. It stays in front of the envelopes, so envelope
  // i is entry i + 1 of the box.
  EXPECT_EQ(dialog.EnvelopeBox->count(), 1);
  EXPECT_EQ(dialog.EnvelopeBox->currentText().toStdString(), "No envelope selected");
  EXPECT_EQ(dialog.ActiveEnvelope(), nullptr);
  EXPECT_TRUE(dialog.Grid->isHidden());
  EXPECT_FALSE(dialog.CopyEnvelope->isEnabled());
  EXPECT_FALSE(dialog.DeleteEnvelope->isEnabled());
  EXPECT_TRUE(dialog.NewEnvelope->isEnabled());
}

TEST_F(EnvelopeWindow, ANewHarbourSaggingEnvelopeShowsItsHead) {
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  Answer(dialog, etSaggingHarbour);
  dialog.NewEnvelope->trigger();
  ASSERT_EQ(Settings().NumberOfEnvelopes(), 1);
  TNavoEnvelope* e = dialog.ActiveEnvelope();
  // The window works on the object in the project settings, not on a copy. That is why the ship
  // counts as changed at once, before any OK.
  ASSERT_EQ(e, Settings().Envelope(0));
  EXPECT_EQ(e->EnvelopeType(), etSaggingHarbour);
  EXPECT_EQ(e->Count(), 1);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(dialog.EnvelopeBox->currentText().toStdString(), "Sagging (harbour)");
  // Two head rows and the one point a new envelope starts with.
  EXPECT_EQ(dialog.Grid->RowCount(), 3);
  EXPECT_EQ(dialog.Grid->ColCount(), 3);
  const std::string head[2][3] = {{"Distance", "Maximum sagging moment", "Maximum sagging moment"},
                                  {"(m)", "(kN*m)", "(t*m)"}};
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(Cell(*dialog.Grid, c, r), head[r][c]) << r << "," << c;
      EXPECT_EQ(test::CellQuery(*dialog.Grid, c, r).CellType, ctHeader);
    }
  EXPECT_EQ(Cell(*dialog.Grid, 0, 2), "0.000");
  EXPECT_TRUE(dialog.CopyEnvelope->isEnabled());
  EXPECT_TRUE(dialog.DeleteEnvelope->isEnabled());
}

TEST_F(EnvelopeWindow, HeadsByType) {
  struct TCase {
    TNavoEnvelopeType Type;
    std::string Head, Unit1, Unit2;
  };
  // The dredging type has no quantity or unit texts, so its head cells must come out empty rather
  // than borrow those of another type.
  const TCase cases[] = {{etShearSea, "Maximum shearforce", "(kN)", "(tonnes)"},
                         {etHoggingHarbour, "Maximum hogging moment", "(kN*m)", "(t*m)"},
                         {etShearDredging, "", "", ""}};
  for (const TCase& c : cases) {
    TNavoEnvelopeDialog dialog;
    dialog.Prepare(ship);
    // The envelopes of earlier passes stay in the ship, so the one under test is picked explicitly
    // instead of relying on what Prepare selects.
    dialog.SetActiveEnvelope(Envelope(c.Type, {{0, 0}}));
    EXPECT_EQ(Cell(*dialog.Grid, 1, 0), c.Head);
    EXPECT_EQ(Cell(*dialog.Grid, 2, 0), c.Head);
    EXPECT_EQ(Cell(*dialog.Grid, 1, 1), c.Unit1);
    EXPECT_EQ(Cell(*dialog.Grid, 2, 1), c.Unit2);
  }
}

TEST_F(EnvelopeWindow, TheWeightColumnTakesTonnesUnderDeDeAndWordsAreRefused) {
  NAVO_IN_COMMA_LOCALE();
  TNavoEnvelope* e = Envelope(etShearSea, {{10, 5}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  // Column 2 takes tonnes and the model keeps kN: 98.1 * 9.81 = 962.361.
  TypeInto(*dialog.Grid, 2, 2, "98,1");
  EXPECT_NEAR(e->GetPoint(0).Y, 962.361, 1e-3);
  EXPECT_EQ(Cell(*dialog.Grid, 2, 2).rfind("98.1", 0), 0u) << Cell(*dialog.Grid, 2, 2);  // "." in any locale
  TypeInto(*dialog.Grid, 0, 2, "12,5");
  EXPECT_EQ(e->GetPoint(0).X, 12.5f);
  // Three ways to fail: a number that is not finite, no number at all, and one too large for a
  // float. The messages are cleared on each pass, so the count of one belongs to that input alone,
  // and both coordinates must keep their earlier values.
  for (const char* bad : {"nan", "abc", "1e99"}) {
    ui->Shown.clear();
    TypeInto(*dialog.Grid, 1, 2, bad);
    ASSERT_EQ(ui->Shown.size(), 1u) << bad;
    EXPECT_EQ(ui->Shown[0].text, "Invalid value");
    EXPECT_NEAR(e->GetPoint(0).Y, 962.361, 1e-3) << bad;
    EXPECT_EQ(e->GetPoint(0).X, 12.5f);
  }
}

TEST_F(EnvelopeWindow, ImperialLabelsAndValuesAgree) {
  Settings().SetProjectUnits(fuImperial_FT);
  TNavoEnvelope* shear = Envelope(etShearSea, {{0, 0}});
  TNavoEnvelope* moment = Envelope(etHoggingSea, {{0, 0}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  dialog.SetActiveEnvelope(shear);
  EXPECT_EQ(Cell(*dialog.Grid, 0, 1), "(ft)");
  EXPECT_EQ(Cell(*dialog.Grid, 2, 1), "(tons)");
  // The project's units change the weight column, while the stored figure stays in kN.
  TypeInto(*dialog.Grid, 2, 2, "10");
  // A long ton weighs 9.81 * 1.016046976 kN.
  EXPECT_NEAR(shear->GetPoint(0).Y, 99.6742, 1e-3);
  // The figure has gone through the stored kN value and back into rounded text, so it is compared
  // with a tolerance.
  EXPECT_NEAR(std::stod(Cell(*dialog.Grid, 2, 2)), 10.0, 1e-4);
  dialog.SetActiveEnvelope(moment);
  EXPECT_EQ(Cell(*dialog.Grid, 2, 1), "(t*ft)");
  TypeInto(*dialog.Grid, 2, 2, "10");
  // A ton*ft is 9.81 * 1.016046976 * 0.304801 kN*m.
  EXPECT_NEAR(moment->GetPoint(0).Y, 30.3808, 1e-3);
  EXPECT_NEAR(std::stod(Cell(*dialog.Grid, 2, 2)), 10.0, 1e-3);
}

TEST_F(EnvelopeWindow, RowsInsertAndDelete) {
  TNavoEnvelope* e = Envelope(etShearSea, {{10, 1}, {20, 2}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  // Row 3 is point 1, so the new point goes between the two. It starts at distance 0, which leaves
  // the points out of order: 10, 0, 20. Inserting does not sort them.
  dialog.Grid->OnInsertRow(dialog.Grid, 3);  // before the second point
  ASSERT_EQ(e->Count(), 3);
  EXPECT_EQ(e->GetPoint(1).X, 0.0f);
  EXPECT_EQ(e->GetPoint(2).X, 20.0f);
  EXPECT_EQ(dialog.Grid->RowCount(), 5);
  bool allow = true;
  // The flag goes in as true, so the refusal must come from the handler.
  dialog.Grid->OnAllowEditEvent(dialog.Grid, 1, 1, allow);
  EXPECT_FALSE(allow);  // the head rows are never edited
  // The assignment passes allow itself, reset to true after the refusal above; row 2 is the first
  // point row.
  dialog.Grid->OnAllowDeleteEvent(dialog.Grid, 0, 2, allow = true);
  EXPECT_TRUE(allow);
  dialog.Grid->OnDeleteRow(dialog.Grid, 2);
  dialog.Grid->OnAfterDeleteEvent(dialog.Grid);
  ASSERT_EQ(e->Count(), 2);
  // Row 2 was the point at 10, so the inserted point at 0 is now first.
  EXPECT_EQ(e->GetPoint(0).X, 0.0f);
  EXPECT_EQ(dialog.Grid->RowCount(), 4);
  // An envelope without points takes (0, 0) from an insert in its head.
  e->DeletePoint(0);
  e->DeletePoint(0);
  // The points were removed behind the window's back, so the envelope is made active again before
  // the grid is used.
  dialog.SetActiveEnvelope(e);
  // Here the flag goes in as false, so the handler itself must permit the insert. Row 1 is a head
  // row, but without points there is no other row to insert at.
  dialog.Grid->OnAllowInsertEvent(dialog.Grid, 0, 1, allow = false);
  EXPECT_TRUE(allow);
  dialog.Grid->OnInsertRow(dialog.Grid, 1);
  EXPECT_EQ(e->Count(), 1);
}

TEST_F(EnvelopeWindow, ATypeThatExistsIsAddedOnlyAfterTheQuestionAndCopiesKeepThePoints) {
  TNavoEnvelope* sea = Envelope(etShearSea, {{1, 2}, {3, 4}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  Answer(dialog, etShearSea);
  ui->Answers.push_back(mrNo);
  dialog.NewEnvelope->trigger();
  // Answering No must leave the list as it was.
  EXPECT_EQ(Settings().NumberOfEnvelopes(), 1);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "An envelope of this type already exists.\r\nAre you sure you want to continue?");
  ui->Answers.push_back(mrYes);
  // A copy asks the same question as a new envelope when its type is taken.
  dialog.CopyEnvelope->trigger();
  ASSERT_EQ(Settings().NumberOfEnvelopes(), 2);
  EXPECT_NE(dialog.ActiveEnvelope(), sea);
  EXPECT_EQ(dialog.ActiveEnvelope()->Count(), 2);
  EXPECT_EQ(dialog.ActiveEnvelope()->GetPoint(1).Y, 4.0f);
  // A copy to another type sorts into the list by type.
  dialog.SetActiveEnvelope(sea);
  Answer(dialog, etShearHarbour);
  // No answer is queued, as no harbour shear envelope exists yet and nothing needs asking.
  dialog.CopyEnvelope->trigger();
  ASSERT_EQ(Settings().NumberOfEnvelopes(), 3);
  EXPECT_EQ(Settings().Envelope(2)->EnvelopeType(), etShearHarbour);
  EXPECT_EQ(dialog.EnvelopeBox->count(), 4);
  // Envelope 2 is entry 3, after the entry for no selection.
  EXPECT_EQ(dialog.EnvelopeBox->currentIndex(), 3);
}

TEST_F(EnvelopeWindow, DeletingAnEnvelopeAsksAndTheFirstLeftBecomesActive) {
  TNavoEnvelope* first = Envelope(etShearSea, {{0, 0}});
  Envelope(etSaggingSea, {{0, 0}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  ui->Answers.push_back(mrNo);
  dialog.DeleteEnvelope->trigger();
  EXPECT_EQ(Settings().NumberOfEnvelopes(), 2);
  EXPECT_EQ(ui->Shown.back().text, "Are you sure you want to delete the current envelope?");
  ui->Answers.push_back(mrYes);
  dialog.DeleteEnvelope->trigger();
  ASSERT_EQ(Settings().NumberOfEnvelopes(), 1);
  // The shear envelope is the one left, so the deletion took the sagging one.
  EXPECT_EQ(dialog.ActiveEnvelope(), first);
  EXPECT_EQ(dialog.EnvelopeBox->count(), 2);
  ui->Answers.push_back(mrYes);
  dialog.DeleteEnvelope->trigger();
  EXPECT_EQ(Settings().NumberOfEnvelopes(), 0);
  EXPECT_EQ(dialog.ActiveEnvelope(), nullptr);
  EXPECT_TRUE(dialog.Grid->isHidden());
  EXPECT_FALSE(Settings().DeleteEnvelope(first));  // gone already
}

TEST_F(EnvelopeWindow, CancelRestoresOkSortsAsOneStepAndTheListGoesThroughTheFile) {
  Envelope(etHoggingSea, {{50, 3}, {10, 1}});
  // Plays one user session on the ship the command hands over, and returns Ok as the dialog's
  // result. The new envelope's only point is set to 80; the insert at row 2 pushes it down to row
  // 3, and the new point in row 2 becomes (30, 7).
  const auto edit = [this](TNavoShip& Ship, bool Ok) {
    TNavoEnvelopeDialog dialog;
    dialog.Prepare(Ship);
    Answer(dialog, etShearSea);
    dialog.NewEnvelope->trigger();
    TypeInto(*dialog.Grid, 0, 2, "80");
    dialog.Grid->OnInsertRow(dialog.Grid, 2);
    TypeInto(*dialog.Grid, 0, 2, "30");
    TypeInto(*dialog.Grid, 1, 2, "7");
    // Sorting belongs to OK alone and covers every envelope, including those not touched in the
    // session.
    if (Ok) dialog.SortAllPoints();
    return Ok;
  };
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  const int32_t steps = ship.UndoCount();
  dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) { return edit(Ship, false); });
  EXPECT_FALSE(TNavoEdit::OfShip(ship).Loading().ProjectSettings_EditEnvelopes());
  // The session did change the ship, so equal bytes show that the command put the whole model
  // back, the new envelope included.
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_EQ(Settings().NumberOfEnvelopes(), 1);

  dialogs.ModelDialogAnswers.push_back([&](TNavoShip& Ship) { return edit(Ship, true); });
  EXPECT_TRUE(TNavoEdit::OfShip(ship).Loading().ProjectSettings_EditEnvelopes());
  // A new envelope, an inserted row and three typed values together make one undo step.
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(ship.FileChanged());
  ASSERT_EQ(Settings().NumberOfEnvelopes(), 2);
  // The shear envelope was added last but sorts ahead of the hogging one.
  const TNavoEnvelope* shear = Settings().Envelope(0);
  ASSERT_EQ(shear->EnvelopeType(), etShearSea);
  ASSERT_EQ(shear->Count(), 2);
  EXPECT_EQ(shear->GetPoint(0).X, 30.0f);
  EXPECT_EQ(shear->GetPoint(0).Y, 7.0f);
  EXPECT_EQ(shear->GetPoint(1).X, 80.0f);
  EXPECT_EQ(Settings().Envelope(1)->GetPoint(0).X, 10.0f);  // the other envelope sorted too

  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  TNavoShip reread;
  ASSERT_TRUE(reread.LoadBinary(buffer));
  ASSERT_EQ(reread.ProjectSettings().NumberOfEnvelopes(), 2);
  // Envelopes and points are paired by index, so their order must survive the file as well as
  // their values. The counts are asserted first to keep the inner loop within both lists.
  for (int32_t i = 0; i < 2; ++i) {
    const TNavoEnvelope* a = Settings().Envelope(i);
    const TNavoEnvelope* b = reread.ProjectSettings().Envelope(i);
    EXPECT_EQ(b->EnvelopeType(), a->EnvelopeType());
    ASSERT_EQ(b->Count(), a->Count());
    for (int32_t k = 0; k < a->Count(); ++k) {
      EXPECT_EQ(b->GetPoint(k).X, a->GetPoint(k).X);
      EXPECT_EQ(b->GetPoint(k).Y, a->GetPoint(k).Y);
    }
  }
  TNavoEdit::OfShip(ship).Undo();
  // Undo also brings back the hogging points in their unsorted order, 50 before 10.
  EXPECT_EQ(test::ModelBytes(ship), before);
}

// With two envelopes at its smallest usual size: every label, input, button and grid text
// whole, none over another. A picture is saved for looking at.
TEST_F(EnvelopeWindow, ItsTextsAreWholeAndApartWithTwoEnvelopes) {
  // Large values give long cell texts: 9810 kN shows as 1000 tonnes, and 250000 kN*m as about
  // 25484 t*m.
  Envelope(etShearSea, {{0, 0}, {50, 9810}, {100, 0}});
  Envelope(etSaggingHarbour, {{0, 0}, {20, 120000}, {50, 250000}, {80, 120000}, {100, 0}});
  TNavoEnvelopeDialog dialog;
  dialog.Prepare(ship);
  test::ShowAtSize(dialog, 560, 360);
  // Comparing with an empty list makes a failure print the offending texts. The test goes on after
  // it, so the picture is saved in that case too.
  EXPECT_EQ(test::UnreadableTexts(dialog), std::vector<std::string>{});
  test::SavePicture(dialog, "envelope_dialog");
}

}  // namespace
}  // namespace navo
