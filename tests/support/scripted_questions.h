#pragma once

#include <cstdint>
#include <optional>

#include "damage/probabilistic/prob_damage_stability.h"

namespace navo {

// Questions answered as a test sets them (by default Yes and the default threshold),
// counting how often the calculation asked.
class TNavoScriptedQuestions : public TNavoProbDamageQuestions {
 public:
  bool RemoveResults = true;
  std::optional<double> Threshold;  // none: the default
  bool Cancel = false;
  bool KeepCases = true, Regenerate = false, DoNotAsk = false;
  int32_t Asked = 0;
  bool KeepRegularCases() override {
    ++Asked;
    return KeepCases;
  }
  bool RegenerateCases(bool& DoNotAskAgain) override {
    ++Asked;
    DoNotAskAgain = DoNotAsk;
    return Regenerate;
  }
  bool ConfirmRemoveResults() override {
    ++Asked;
    return RemoveResults;
  }
  std::optional<double> RemovalThreshold(double Default) override {
    ++Asked;
    if (Cancel) return std::nullopt;
    return Threshold ? Threshold : Default;
  }
};

}  // namespace navo
