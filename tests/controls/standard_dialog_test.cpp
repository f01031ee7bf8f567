// The standard dialog base: its results and where it puts its buttons and itself.
#include "controls/standard_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

#include "controls/num_input.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

std::vector<std::string> ComponentNames(const TNavoForm& form) {
  std::vector<std::string> names;
  for (const TNavoFormComponent& component : form.Components()) names.push_back(component.Name);
  return names;
}

TEST(StandardDialog, ComponentsAreRegisteredForTranslation) {
  TNavoStandardDialog dialog;
  EXPECT_EQ(dialog.ClassName(), "TNavoStandardDialog");
  EXPECT_EQ(ComponentNames(dialog),
            (std::vector<std::string>{"Panel1", "Panel2", "Panel3", "OKButton", "CancelButton"}));
  EXPECT_EQ(dialog.OKButton->text(), "&Ok");
  EXPECT_EQ(dialog.CancelButton->toolTip(), "Cancel operation.");
  EXPECT_EQ(dialog.OKButton->objectName(), "OKButton");
  EXPECT_EQ(dialog.OKButton->size(), QSize(86, 26));
}

TEST(StandardDialog, WideningKeepsTheButtonsAtTheRightEdge) {
  TNavoStandardDialog dialog;
  dialog.show();
  for (int width : {425, 600, 300}) {
    dialog.resize(width, 223);
    EXPECT_EQ(dialog.CancelButton->geometry().right() + 1, width - 5) << width;
    EXPECT_EQ(dialog.OKButton->geometry().right() + 1, dialog.CancelButton->x()) << width;
    EXPECT_EQ(dialog.Panel1->geometry(), QRect(0, 0, width, 28));
    EXPECT_EQ(dialog.Panel3->geometry(), QRect(0, 223 - 16, width, 16));
  }
}

TEST(StandardDialog, WithoutCancelOkTakesTheRightmostPlace) {
  TNavoStandardDialog dialog;
  dialog.show();
  dialog.CancelButton->hide();
  dialog.resize(500, 223);
  EXPECT_EQ(dialog.OKButton->geometry().right() + 1, 500 - 5);
  dialog.hide();
}

TEST(StandardDialog, OkAndCancelGiveTheirResults) {
  for (const auto& [which, expected] : {std::pair{0, mrOk}, std::pair{1, mrCancel}}) {
    TNavoStandardDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog, which = which] {
      (which == 0 ? dialog.OKButton : dialog.CancelButton)->click();
    });
    EXPECT_EQ(dialog.ShowModal(), expected);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(StandardDialog, ClosingOtherwiseCancels) {
  TNavoStandardDialog dialog;
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

// A descendant that moved its Cancel button in its design.
class MovedCancelDialog : public TNavoStandardDialog {
 public:
  MovedCancelDialog() : TNavoStandardDialog(nullptr, "TMovedCancelDialog") { CancelButton->move(200, 1); }
};

TEST(StandardDialog, ShowingSizesTheDialogToTheCancelButton) {
  MovedCancelDialog dialog;
  EXPECT_EQ(dialog.ClassName(), "TMovedCancelDialog");
  dialog.show();
  // Right edge of Cancel (200 + 86) plus 5; then the buttons are placed again.
  EXPECT_EQ(dialog.width(), 291);
  EXPECT_EQ(dialog.CancelButton->geometry().right() + 1, 286);
  dialog.hide();
}

// A descendant that gives itself a size before it shows keeps it, its buttons at the
// right edge of that size (a hidden form's resize handlers wait until it shows).
class ResizedDialog : public TNavoStandardDialog {
 public:
  ResizedDialog() : TNavoStandardDialog(nullptr, "TResizedDialog") { resize(760, 320); }
};

TEST(StandardDialog, ASizeGivenBeforeShowingIsKept) {
  ResizedDialog dialog;
  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(760, 320));
  EXPECT_EQ(dialog.CancelButton->geometry().right() + 1, 755);
  dialog.hide();
  dialog.resize(600, 320);
  dialog.show();
  EXPECT_EQ(dialog.width(), 600);
  EXPECT_EQ(dialog.CancelButton->geometry().right() + 1, 595);
  dialog.hide();
}

TEST(StandardDialog, ShownCentredOnItsOwner) {
  QWidget owner;
  owner.setGeometry(100, 80, 800, 600);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  TNavoStandardDialog dialog(&owner);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint ownerCentre = owner.frameGeometry().center();
  const QPoint dialogCentre = dialog.frameGeometry().center();
  EXPECT_LE(std::abs(ownerCentre.x() - dialogCentre.x()), 1);
  EXPECT_LE(std::abs(ownerCentre.y() - dialogCentre.y()), 1);
  dialog.hide();
}

// A dialog with two number fields on two pages, as the project settings hold their main
// dimensions: one beside its form label, one beside a plain label on a later page.
class DimensionsDialog : public TNavoStandardDialog {
 public:
  DimensionsDialog() : TNavoStandardDialog(nullptr, "TDimensionsDialog") {
    resize(425, 223);
    Pages = new QTabWidget(Panel2);
    Pages->setGeometry(5, 5, 400, 150);
    auto* first = new QWidget;
    auto* form = new QFormLayout(first);
    Draught = new TNavoNumInput(first);
    form->addRow("Draught", Draught);
    Pages->addTab(first, "Main dimensions");
    auto* second = new QWidget;
    auto* label = new QLabel("Relative water density", second);
    label->setGeometry(5, 10, 150, 20);
    Density = new TNavoNumInput(second);
    Density->setGeometry(170, 8, 85, 22);
    Pages->addTab(second, "Hydrostatics");
    Draught->SetValue(1.8L);
    Density->SetValue(1.025L);
  }
  QTabWidget* Pages = nullptr;
  TNavoNumInput* Draught = nullptr;
  TNavoNumInput* Density = nullptr;
};

// Emptied fields hold OK back, each named by its label and shown on its page, under a
// decimal comma as a user types; the values stay what they were, never 0.
TEST(StandardDialog, OkIsRefusedWhileANumberFieldIsEmptyNamingIt) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  DimensionsDialog dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The density emptied on its page, then the draught emptied while it keeps the focus.
  dialog.Pages->setCurrentIndex(1);
  dialog.Density->setText("");
  dialog.Pages->setCurrentIndex(0);
  dialog.Draught->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  dialog.Draught->selectAll();
  QTest::keyClick(dialog.Draught, Qt::Key_Backspace);
  dialog.OKButtonClick();
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  ASSERT_EQ(ui->ShownTexts(), (std::vector<std::string>{"No number is typed for Draught."}));
  QTest::keyClicks(dialog.Draught, "2,25");
  dialog.OKButtonClick();
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  ASSERT_EQ(ui->ShownTexts().size(), 2u);
  EXPECT_EQ(ui->ShownTexts()[1], "No number is typed for Relative water density.");
  EXPECT_EQ(dialog.Pages->currentIndex(), 1) << "the empty field's page is shown";
  EXPECT_EQ(dialog.Draught->StoredValue(), 2.25L);
  EXPECT_EQ(dialog.Density->Value(), 1.025L) << "an empty field is never read as 0";
  QTest::keyClicks(dialog.Density, "1,03");
  dialog.OKButtonClick();
  EXPECT_EQ(dialog.ModalResult(), mrOk);
  EXPECT_NEAR(static_cast<double>(dialog.Density->Value()), 1.03, 1e-12);
  dialog.hide();
}

}  // namespace
}  // namespace navo
