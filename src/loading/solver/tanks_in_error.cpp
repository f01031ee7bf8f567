/*
 * Collects the tanks in error from the load case's items and, as a separate step, joins such a
 * list into message text.
 */
#include "loading/solver/tanks_in_error.h"

#include <algorithm>

#include "foundation/user_strings.h"

namespace navo {

std::vector<TNavoTankInError> TanksInError(TNavoSolverLoadCase& Case) {
  std::vector<TNavoTankInError> tanks;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    const TNavoSolverItem& item = Case.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) && item.Kind() != ltHopperOpen) continue;
    for (const TNavoTankInError& tank : item.TanksInError())
      if (std::find(tanks.begin(), tanks.end(), tank) == tanks.end()) tanks.push_back(tank);
  }
  return tanks;
}

std::string TanksInErrorText(const std::vector<TNavoTankInError>& Tanks) {
  std::string text;
  for (const TNavoTankInError& tank : Tanks) {
    // The quotes around the name make the text non-empty after the first tank, so breaks fall only
    // between tanks and an empty list gives an empty string.
    if (!text.empty()) text += "\n";
    text += GetUserString(1461) + " \"" + tank.Name + "\" " + GetUserString(1462);
    if (!tank.Reason.empty()) text += " " + tank.Reason;
  }
  return text;
}

}  // namespace navo
