// What a user does to the whole model in the tests of its operations: selects every
// control point (so that Move and Scale take the whole model) and switches the project's
// units through the project settings window.
#pragma once

#include <gtest/gtest.h>

#include "commands/edit.h"
#include "commands/files/settings_edit.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "ship/ship.h"
#include "support/settings_dialogs.h"

namespace navo::test {

inline void SelectEveryPoint(TNavoShip& Ship) {
  for (int32_t i = 0; i < Ship.Surface().NumberOfControlPoints(); ++i)
    Ship.Surface().GetControlPoint(i)->SetSelected(true);
}

// Settings answers the window with the units chosen and OK.
inline void SwitchUnits(TNavoEdit& Edit, TScriptedSettingsDialogs& Settings, TNavoUnitType Units) {
  Settings.SettingsAnswers.push_back([Units](TNavoShip& Ship) {
    Ship.ProjectSettings().SetProjectUnits(Units);
    return true;
  });
  ASSERT_TRUE(ProjectSettings_Edit(Edit, 0));
}

}  // namespace navo::test
