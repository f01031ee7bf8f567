// The pick list of cargo objects under the mouse: listed by description, the first
// selected, the chosen one returned on OK and none on Cancel.
#include "dialogs/loading/select_object_dialog.h"

#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "loading/cargo/general_cargo_object.h"
#include "platform/ui.h"

namespace navo {
namespace {

TEST(SelectObjectDialog, ListsTheCandidatesAndReturnsThePickedOne) {
  ScopedHeadlessUi ui;
  TNavoGeneralCargoObject crate(nullptr), box(nullptr);
  crate.SetDescription("Crate");
  box.SetDescription("Box");
  TNavoSelectObjectDialog dialog;
  TNavoGeneralCargoObject* chosen = &crate;
  QTimer::singleShot(0, &dialog, [&dialog] {
    ASSERT_EQ(dialog.ListBox1->count(), 2);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), "Box");
    dialog.ListBox1->setCurrentRow(1);
    dialog.OKButton->click();
  });
  ASSERT_TRUE(dialog.Execute({&crate, nullptr, &box}, chosen));
  EXPECT_EQ(chosen, &box);

  QTimer::singleShot(0, &dialog, [&dialog] { dialog.CancelButton->click(); });
  EXPECT_FALSE(dialog.Execute({&crate, &box}, chosen));
  EXPECT_EQ(chosen, nullptr);
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.OKButton->click(); });
  EXPECT_TRUE(dialog.Execute({}, chosen));
  EXPECT_EQ(chosen, nullptr) << "nothing to pick";
}

}  // namespace
}  // namespace navo
