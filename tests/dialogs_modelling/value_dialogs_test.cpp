// The geometry commands' value dialogs driven as a user does under a comma locale: typed
// values with a decimal comma, OK and Cancel, and entries that are refused with the
// dialog left open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "controls/num_input.h"
#include "dialogs/modelling/value_dialogs.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// Types Text into Input as keys, replacing what it held.
void TypeInto(TNavoNumInput* Input, const char* Text) {
  // Key clicks edit at the cursor, so the old text must be wholly selected first: Backspace then
  // empties the field instead of deleting one character. Pending events run before the selection,
  // so the focus change cannot disturb it.
  Input->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Input->selectAll();
  QTest::keyClick(Input, Qt::Key_Backspace);
  QTest::keyClicks(Input, Text);
}

// Runs Execute while Drive acts on the shown dialog.
bool RunDriven(TNavoValueDialog& Dialog, const std::function<bool()>& Execute, const std::function<void()>& Drive) {
  // Execute blocks in the dialog's own event loop, so Drive is queued beforehand and runs from
  // inside that loop. Drive has to end with a click that closes the dialog, or Execute does not
  // return.
  QTimer::singleShot(0, &Dialog, Drive);
  return Execute();
}

class ValueDialogsTest : public ::testing::Test {
 protected:
  ScopedHeadlessUi ui;
  test::TScopedLocale locale{test::kCommaLocale};
};

TEST_F(ValueDialogsTest, ExtrusionVectorReadsCommaNumbersAndCancelReturnsFalse) {
  // Without the comma locale in force the typed decimals below would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(locale.Active());
  TNavoExtrudeDialog dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Extrusion vector");
  dialog.SetValues(T3DCoordinate{0, 0, 0});
  EXPECT_TRUE(RunDriven(dialog, [&] { return dialog.Execute("(m)"); }, [&] {
    TypeInto(dialog.Input(0), "1,5");
    TypeInto(dialog.Input(1), "-0,25");
    TypeInto(dialog.Input(2), "2");
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  }));
  // 1.5, -0.25 and 2 are exact in binary floating point, so the comparison needs no tolerance.
  EXPECT_EQ(dialog.Values(), (T3DCoordinate{1.5f, -0.25f, 2.0f}));
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_FALSE(RunDriven(dialog, [&] { return dialog.Execute("(m)"); },
                         [&] { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); }));
}

TEST_F(ValueDialogsTest, EntriesThatAreNoFiniteNumberInRangeKeepTheDialogOpen) {
  TNavoRotateDialog dialog;
  // Text that is no number is "Invalid value."; a number beyond the model space is refused
  // naming the field by its label and the range.
  const struct {
    // 1e39 is above the largest float, about 3.4e38, yet its message must show 1e+39 and not
    // infinity, so the number has to reach the message without being narrowed to float.
    const char* text;
    std::string message;
  } cases[] = {
      {"-", "Invalid value."},
      {"1-2", "Invalid value."},
      {"nan", "Invalid value."},
      {"1e39", "The Transverse direction 1e+39 lies outside its range, from -1000000 to 1000000."},
      {"2000000", "The Transverse direction 2000000 lies outside its range, from -1000000 to 1000000."},
      {"1,5,3", "Invalid value."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    // One dialog serves all the cases and the messages pile up in Shown, so each case counts from
    // here: OK must add exactly one and Cancel none.
    const size_t shown = ui->Shown.size();
    bool stillOpen = false;
    const bool ok = RunDriven(dialog, [&] { return dialog.Execute("Scale vector", ""); }, [&] {
      // Each round starts from three valid values, which leaves Input(1) as the only bad field.
      // setText bypasses the key handling that TypeInto goes through.
      dialog.SetValues(T3DCoordinate{1, 1, 1});
      dialog.Input(1)->setText(text);
      QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
      // Read before Cancel, which closes the dialog and lets Execute return false.
      stillOpen = dialog.isVisible();
      QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(ui->Shown.size(), shown + 1);
    EXPECT_EQ(ui->ShownTexts().back(), message);
  }
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Scale vector");
}

TEST_F(ValueDialogsTest, MirrorPlaneFollowsTheRadioButtonsAndTheTypedDistance) {
  TNavoMirrorPlaneDialog dialog;
  EXPECT_TRUE(dialog.RadioButton(2)->isChecked());
  EXPECT_TRUE(dialog.Connect());
  EXPECT_TRUE(RunDriven(dialog, [&] { return dialog.Execute(); }, [&] {
    dialog.RadioButton(1)->setChecked(true);
    TypeInto(dialog.Distance(), "1,5");
    dialog.ConnectBox()->setChecked(false);
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  }));
  // The typed distance enters negated as the last coefficient: 1.5 with the normal (0, 0, 1) gives
  // z - 1.5 = 0, the plane at height 1.5.
  EXPECT_EQ(dialog.GetPlane(), (T3DPlane{0, 0, 1, -1.5f}));
  EXPECT_FALSE(dialog.Connect());
}

TEST_F(ValueDialogsTest, DeckExtrusionKeepsItsFaceCountInRange) {
  TNavoExtrudeDeckDialog dialog;
  EXPECT_EQ(dialog.Values().NumberOfFaces, 1);
  EXPECT_FLOAT_EQ(dialog.Values().Percentage, 2.0f);
  bool stillOpen = false;
  EXPECT_TRUE(RunDriven(dialog, [&] { return dialog.Execute(); }, [&] {
    // 101 is refused and the same Execute goes on, so the valid 3 and 12,5 can follow. Had 101
    // been taken, stillOpen would be false.
    TypeInto(dialog.Faces(), "101");
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    stillOpen = dialog.isVisible();
    TypeInto(dialog.Faces(), "3");
    TypeInto(dialog.Percentage(), "12,5");
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
  }));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(dialog.Values().NumberOfFaces, 3);
  EXPECT_FLOAT_EQ(dialog.Values().Percentage, 12.5f);
}

TEST_F(ValueDialogsTest, BoxAndCylinderTakeTheirPointsAndRefuseABadCylinder) {
  TNavoAddBoxDialog box;
  EXPECT_EQ(box.EndPoint(), (T3DCoordinate{1, 1, 1}));
  EXPECT_TRUE(RunDriven(box, [&] { return box.Execute("(m)"); }, [&] {
    // Input(3) is the X of the end point, so the other two coordinates keep their default of 1.
    TypeInto(box.Input(3), "2,5");
    box.NewLayerBox()->setChecked(true);
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
  }));
  EXPECT_EQ(box.EndPoint(), (T3DCoordinate{2.5f, 1, 1}));
  EXPECT_TRUE(box.NewLayer());

  TNavoCylinderDialog cylinder;
  EXPECT_EQ(cylinder.Values().NumberOfPoints, 6);
  std::vector<std::string> refusals;
  EXPECT_TRUE(RunDriven(cylinder, [&] { return cylinder.Execute("(m)"); }, [&] {
    for (const auto& [input, text] : std::vector<std::pair<TNavoNumInput*, const char*>>{
             {cylinder.StartRadius(), "0"}, {cylinder.Points(), "51"}, {cylinder.Points(), "3"}}) {
      // The values are saved before the bad entry and put back after the refusal. Otherwise the
      // zero radius would still stand in its field and could be refused in place of the point
      // counts tried next.
      const auto restore = cylinder.Values();
      TypeInto(input, text);
      QTest::mouseClick(cylinder.OKButton, Qt::LeftButton);
      // An empty string stands for no message, since back() on an empty list is undefined.
      refusals.push_back(ui->ShownTexts().empty() ? "" : ui->ShownTexts().back());
      cylinder.SetValues(restore);
    }
    TypeInto(cylinder.StartRadius(), "0,75");
    TypeInto(cylinder.Points(), "12");
    QTest::mouseClick(cylinder.OKButton, Qt::LeftButton);
  }));
  EXPECT_EQ(refusals, (std::vector<std::string>{"Invalid value.", "Value must be between 4 and 50.",
                                                "Value must be between 4 and 50."}));
  EXPECT_FLOAT_EQ(cylinder.Values().StartRadius, 0.75f);
  EXPECT_EQ(cylinder.Values().NumberOfPoints, 12);
}

}  // namespace
}  // namespace navo
