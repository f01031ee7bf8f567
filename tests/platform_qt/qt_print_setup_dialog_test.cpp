// The printer set-up dialog, driven offscreen: the page range stays within the document
// and in order, Cancel changes nothing, and a document without pages shows no range.
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/qt/qt_print_setup_dialog.h"

namespace navo {
namespace {

TEST(PrintSetupDialog, ThePageRangeStaysWithinTheDocumentAndInOrder) {
  TQtPrintSetupDialog dialog;
  TPrintSetup setup{false, 1, 9};
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.AllPages->isChecked());
    EXPECT_FALSE(dialog.FromPage->isEnabled());
    EXPECT_EQ(dialog.ToPage->maximum(), 9);
    dialog.SomePages->setChecked(true);
    dialog.FromPage->setValue(5);
    dialog.ToPage->setValue(3);  // below From: held at From
    EXPECT_EQ(dialog.ToPage->value(), 5);
    dialog.ToPage->setValue(40);  // beyond the last page
    EXPECT_EQ(dialog.ToPage->value(), 9);
    dialog.ToPage->setValue(7);
    dialog.Landscape->setChecked(true);
    dialog.accept();
  });
  ASSERT_TRUE(dialog.Execute(setup, 9));
  EXPECT_EQ(setup.FromPage, 5);
  EXPECT_EQ(setup.ToPage, 7);
  EXPECT_TRUE(setup.Landscape);

  // Opening again shows the range chosen; Cancel leaves it.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.SomePages->isChecked());
    EXPECT_EQ(dialog.FromPage->value(), 5);
    dialog.AllPages->setChecked(true);
    dialog.reject();
  });
  EXPECT_FALSE(dialog.Execute(setup, 9));
  EXPECT_EQ(setup.FromPage, 5);
  EXPECT_EQ(setup.ToPage, 7);

  // A stored range beyond a shorter document is brought inside it; "All" is every page.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(dialog.FromPage->value(), 3);
    EXPECT_EQ(dialog.ToPage->value(), 3);
    dialog.AllPages->setChecked(true);
    dialog.accept();
  });
  ASSERT_TRUE(dialog.Execute(setup, 3));
  EXPECT_EQ(setup.FromPage, 1);
  EXPECT_EQ(setup.ToPage, 3);
}

TEST(PrintSetupDialog, ADocumentWithoutPagesShowsNoRange) {
  TQtPrintSetupDialog dialog;
  TPrintSetup setup;
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_FALSE(dialog.FromPage->isVisibleTo(&dialog));
    dialog.accept();
  });
  EXPECT_TRUE(dialog.Execute(setup, 0));
  EXPECT_FALSE(setup.Landscape);
}

}  // namespace
}  // namespace navo
