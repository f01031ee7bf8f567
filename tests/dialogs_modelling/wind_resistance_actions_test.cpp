// The main window's resistance, wind-silhouette and wind-moment actions on the new
// model's hull: enabled by their rules, each opening its window, the silhouette window
// and the resistance run each leaving one undo step, the wind moments none.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

#include "controls/num_input.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"
#include "dialogs/analysis/windmoment_form.h"
#include "dialogs/modelling/main_form.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

// Runs Steps on the window of type W once it is shown modally.
template <class W>
void OnModal(std::function<void(W&)> Steps, bool& Shown) {
  QTimer::singleShot(0, [Steps, &Shown] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    Shown = true;
    Steps(*window);
  });
}

TEST(WindResistanceActions, EnabledByTheirRulesAndEachRunsItsWindow) {
  ScopedHeadlessUi ui;
  TMainForm form;
  form.StartNewModel();
  TNavoShip& ship = form.NavoShip();
  EXPECT_TRUE(form.Action("ViewResistance")->isEnabled());
  EXPECT_TRUE(form.Action("WindSilhouettes")->isEnabled());
  EXPECT_FALSE(form.Action("WindmomentCalculate")->isEnabled());  // no silhouette yet

  int32_t steps = ship.UndoCount();
  bool shown = false;
  OnModal<TNavoWindSilhouetteDialog>(
      [](TNavoWindSilhouetteDialog& W) {
        W.NewSilhouette->trigger();
        W.OKButton->click();
      },
      shown);
  form.Action("WindSilhouettes")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ship.NumberOfWindSilhouettes(), 1);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(form.Action("WindmomentCalculate")->isEnabled());

  steps = ship.UndoCount();
  shown = false;
  OnModal<TNavoWindmomentForm>([](TNavoWindmomentForm& W) { W.CloseButton->click(); }, shown);
  form.Action("WindmomentCalculate")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ship.UndoCount(), steps);

  shown = false;
  OnModal<TNavoResistanceDialog>(
      [](TNavoResistanceDialog& W) {
        TNavoNumInput* end = W.Input("EndSpeedBox");
        end->setFocus();
        end->selectAll();
        QTest::keyClicks(end, "12");
        QTest::keyClick(end, Qt::Key_Return);
        W.OKButton->click();
      },
      shown);
  form.Action("ViewResistance")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ship.ResistanceComponent().SpeedEnd(), 12.0f);
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  EXPECT_TRUE(ship.FileChanged());
}

}  // namespace
}  // namespace navo
