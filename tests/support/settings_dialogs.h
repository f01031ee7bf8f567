// Scripted dialog hooks that also offer the project settings and preferences dialogs:
// each answer acts in the dialog as the user would and returns OK or Cancel.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "support/scripted_edit_dialogs.h"

namespace navo::test {

struct TScriptedSettingsDialogs : TNavoScriptedEditDialogs {
  bool EditProjectSettings(TNavoShip& Ship, int32_t ActivePageIndex) override {
    SettingsPagesShown.push_back(ActivePageIndex);
    return Answer(SettingsAnswers, Ship);
  }
  bool EditPreferences(TNavoShip& Ship) override { return Answer(PreferencesAnswers, Ship); }
  // The moveable-object list editor: counted, cancelled.
  bool EditMoveableObjectList(TNavoShip&, TNavoMoveableObjectList&) override {
    ++ObjectListEditorsShown;
    return false;
  }
  std::deque<std::function<bool(TNavoShip&)>> SettingsAnswers, PreferencesAnswers;
  std::vector<int32_t> SettingsPagesShown;
  int32_t ObjectListEditorsShown = 0;
};

}  // namespace navo::test
