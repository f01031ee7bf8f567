#include "loading/solver/tanks_in_error.h"

#include <algorithm>

namespace navo {

std::vector<std::string> TanksInError(TNavoSolverLoadCase& Case) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    const TNavoSolverItem& item = Case.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) && item.Kind() != ltHopperOpen) continue;
    for (const std::string& name : item.TanksInError())
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::string TanksInErrorText(const std::vector<std::string>& Names) {
  if (Names.empty()) return {};
  std::string list;
  for (const std::string& name : Names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  const bool one = Names.size() == 1;
  return std::string(one ? "The tank " : "The tanks ") + list + (one ? " is" : " are") +
         " in error: its shape does not close into a space, so the load case counts nothing in it.";
}

}  // namespace navo
