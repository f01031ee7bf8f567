// The new-model dialog: its defaults, the setters' floor of 3 points, and OK refused
// (with the message) for entries no hull can be built from.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "dialogs/modelling/new_model_dialog.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

TEST(NewModelDialog, DefaultsAndSetters) {
  ScopedHeadlessUi ui;
  TNavoNewModelDialog dialog;
  EXPECT_EQ(dialog.Caption(), "New model.");
  EXPECT_EQ(dialog.NCols(), 6);
  EXPECT_EQ(dialog.NRows(), 5);
  EXPECT_FLOAT_EQ(dialog.Length(), 12.0f);
  EXPECT_FLOAT_EQ(dialog.Breadth(), 3.7f);
  EXPECT_FLOAT_EQ(dialog.Draft(), 0.5f);
  EXPECT_EQ(dialog.Units(), 0);
  // 1 lies under the floor, so the setter raises it to 3 instead of refusing it.
  dialog.SetNCols(1);
  EXPECT_EQ(dialog.NCols(), 3);
  dialog.SetLength(20.0f);
  EXPECT_EQ(dialog.Edit(2)->text(), "20.000");
  EXPECT_TRUE(dialog.ValuesValid());
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(NewModelDialog, OkRefusesWhatNoHullCanBeBuiltFrom) {
  struct TRow {
    int Field;
    const char* Text;
    bool Valid;
  };
  // Field is the index passed to Edit(). Box 0 takes 2 to 100, so a typed 2 passes although the
  // setters stop at 3. 1e40 is refused because it exceeds the float range, and two commas make no
  // number.
  const TRow rows[] = {{0, "1", false},   {0, "2", true},     {0, "100", true}, {0, "101", false},
                       {1, "99999999", false}, {1, "", false}, {1, "3.5", false}, {2, "0", false},
                       {3, "-1", false},  {4, "1e40", false}, {4, "abc", false}, {2, "25.5", true},
                       {2, "25,5", true}, {3, "1,2,5", false}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.Field) + " " + row.Text);
    // A new headless UI per row starts with an empty Shown, so the count below belongs to this row
    // alone.
    ScopedHeadlessUi ui;
    TNavoNewModelDialog dialog;
    dialog.Edit(row.Field)->setText(row.Text);
    EXPECT_EQ(dialog.ValuesValid(), row.Valid);
    EXPECT_EQ(ui->Shown.size(), row.Valid ? 0u : 1u);
  }
}

TEST(NewModelDialog, TypedCommaIsTheDecimalPointUnderACommaLocale) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  TNavoNewModelDialog dialog;
  dialog.Edit(2)->clear();
  // Key clicks pass through the box's own input checks, which setText would bypass. The box is
  // cleared first so that the default length does not mix with the typed text.
  QTest::keyClicks(dialog.Edit(2), "12,5");
  EXPECT_EQ(dialog.Edit(2)->text(), "12,5");
  EXPECT_FLOAT_EQ(dialog.Length(), 12.5f);
  EXPECT_TRUE(dialog.ValuesValid());
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
