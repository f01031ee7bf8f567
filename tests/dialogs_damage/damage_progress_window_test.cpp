// The damage run's progress window offscreen: it lets a click through only when the run
// asks whether to stop, Cancel (a real press on its button, or Esc) stops the run after
// the case being solved, and the cases solved so far keep their results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>
#include <string>

#include "commands/damage/damage_commands.h"
#include "commands/edit.h"
#include "controls/progress_bar.h"
#include "damage/damage_stability.h"
#include "dialogs/damage/damage_progress_window.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scripted_edit_dialogs.h"
#include "support/wing_tank_barge.h"

namespace navo::test {
namespace {

// A press and release of the left button on Button, queued as the window system would.
void PostClick(QPushButton* Button) {
  const QPointF at(Button->width() / 2.0, Button->height() / 2.0);
  const QPointF global = Button->mapToGlobal(at);
  QCoreApplication::postEvent(
      Button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      Button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// The window as the modeller opens it, whose user presses Cancel once the bar shows
// ClickAt cases done.
class TClickingWindow : public TNavoDamageProgressWindow {
 public:
  TClickingWindow(const std::string& Caption, uint32_t ClickAt)
      : TNavoDamageProgressWindow(nullptr, Caption), FClickAt(ClickAt) {}
  void Step() override {
    TNavoDamageProgressWindow::Step();
    if (Bar()->Position() == FClickAt) PostClick(CancelButton());
  }

 private:
  uint32_t FClickAt;
};

class TWindowDialogs : public TNavoScriptedEditDialogs {
 public:
  std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string& Caption) override {
    auto window = std::make_unique<TClickingWindow>(Caption, ClickAt);
    Shown = window->isVisible() && window->isModal();
    Title = window->windowTitle().toStdString();
    return window;
  }
  uint32_t ClickAt = 0;
  bool Shown = false;
  std::string Title;
};

TEST(DamageProgressWindow, AClickWaitsUntilTheRunAsksAndEscStopsToo) {
  TNavoDamageProgressWindow window(nullptr, "Damage stability");
  window.SetMaximum(4);
  PostClick(window.CancelButton());
  window.Step();
  // Steps inside a case only repaint: the queued click has not been acted on.
  EXPECT_FALSE(window.CancelPressed());
  EXPECT_EQ(window.Bar()->Position(), 1u);
  EXPECT_TRUE(window.Cancelled());
  EXPECT_FALSE(window.CancelButton()->isEnabled());
  // The bar never runs past its end.
  for (int i = 0; i < 9; ++i) window.Step();
  EXPECT_EQ(window.Bar()->Position(), 4u);

  TNavoDamageProgressWindow esc(nullptr, "Damage stability");
  esc.SetMaximum(0);  // held at one step
  EXPECT_EQ(esc.Bar()->Max(), 1u);
  QCoreApplication::postEvent(&esc, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(esc.Cancelled());
  EXPECT_TRUE(esc.isVisible());  // it goes when the run lets it go
}

TEST(DamageProgressWindow, CancelAfterTheSecondCaseKeepsTheFirstTwo) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TWindowDialogs dialogs;
  edit.SetDialogs(&dialogs);
  BuildWingTankBarge(ship);
  TNavoDamageStability& damage = ship.DamageStability();
  std::string message;
  ASSERT_TRUE(damage.GenerateDamageCases(message)) << message;
  ASSERT_EQ(damage.NumberOfPortCases(), 3);
  SelectDepartureLoadCase(ship);
  ship.SetFileChanged(false);

  dialogs.ClickAt = 2;
  edit.Damage().DamageStability_Solve(hhAuto);
  EXPECT_TRUE(dialogs.Shown);
  EXPECT_EQ(dialogs.Title, "Damage stability");
  // The window is gone before the report shows, which holds what was solved.
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_EQ(dynamic_cast<TNavoDamageProgressWindow*>(top), nullptr);
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_TRUE(damage.GetPortCase(0)->Solution().Solved());
  EXPECT_TRUE(damage.GetPortCase(1)->Solution().Solved());
  EXPECT_FALSE(damage.GetPortCase(2)->Solution().Solved());
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_TRUE(ui->ShownTexts().empty());

  // Without a click the run goes through every case.
  dialogs.ClickAt = 0;
  edit.Damage().DamageStability_Solve(hhAuto);
  EXPECT_TRUE(damage.GetPortCase(2)->Solution().Solved());
}

TEST(DamageProgressWindow, LooksLikeABarOverItsCancelButton) {
  TNavoDamageProgressWindow window(nullptr, "Damage stability");
  window.SetMaximum(8);
  for (int i = 0; i < 3; ++i) window.Step();
  const QString png = QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/damage_progress_window.png");
  ASSERT_TRUE(window.grab().save(png, "PNG"));
  EXPECT_LT(window.Bar()->geometry().bottom(), window.CancelButton()->geometry().top());
}

}  // namespace
}  // namespace navo::test
