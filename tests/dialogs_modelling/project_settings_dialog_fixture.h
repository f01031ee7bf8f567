// The project settings dialog's test fixture: a small ship, and the settings command run
// with a drive that acts in the open dialog and then presses OK or Cancel.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <functional>

#include "commands/edit.h"
#include "commands/files/settings_edit.h"
#include "controls/num_input.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "model/project_settings.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/settings_dialogs.h"

namespace navo::test {


inline void TypeNumber(TNavoNumInput* Box, const char* Text) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, Text);
}

class ProjectSettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TNavoProjectSettings& p = ship.ProjectSettings();
    p.SetProjectLength(100.0f);
    p.SetProjectBeam(20.0f);
    p.SetProjectDraft(5.0f);
    p.SetUseDefaultMainframeLocation(false);
    p.SetProjectMainframeLocation(50.0f);
    point = ship.Surface().AddControlPoint(T3DCoordinate{50.0f, 2.0f, 5.0f});
    edit.SetDialogs(&scripted);
    ship.SetFileChanged(false);
  }
  void TearDown() override { edit.SetDialogs(nullptr); }

  // Runs the command with Drive acting in the open dialog, then OK or Cancel.
  bool Run(const std::function<void(TNavoProjectSettingsDialog&)>& Drive, bool Ok) {
    scripted.SettingsAnswers.push_back([Drive, Ok](TNavoShip& Ship) {
      TNavoProjectSettingsDialog dialog;
      QTimer::singleShot(0, &dialog, [&dialog, Drive, Ok] {
        Drive(dialog);
        (Ok ? dialog.OKButton : dialog.CancelButton)->click();
      });
      return dialog.Execute(Ship, 0);
    });
    return ProjectSettings_Edit(edit, 0);
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  test::TScriptedSettingsDialogs scripted;
  TNavoSubdivisionControlPoint* point = nullptr;
};

}  // namespace navo::test
