// The load case's own settings as its settings dialog shows them, and the dialog as the
// load case asks for it: the program gives the real one, tests a scripted one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

class TNavoLoadCase;

struct TNavoLoadCaseSettingsForm {
  bool UseWave = false;
  float WaveTop = 0.0f, WaveLength = 0.0f, WaveHeight = 0.0f;
  bool UseAdditionalCriteria = false;
  // The bending-moment conditions and the overflow methods in their enumerations' order;
  // -1 selects none.
  std::vector<std::string> Envelopes;
  int32_t EnvelopeIndex = -1;
  bool HideLightshipDetails = false;
  std::vector<std::string> OverflowMethods;
  int32_t OverflowIndex = -1;
  bool AllowSpoilAboveOverflow = false;
  // The pages shown; the dialog opens on the first of them.
  bool GeneralPage = false, StrengthPage = false, DredgersPage = false;
};

class TNavoLoadCaseSettingsDialog {
 public:
  virtual ~TNavoLoadCaseSettingsDialog() = default;
  // Shows Form for Case; true on OK with Form as the user left it.
  virtual bool Execute(TNavoLoadCase& Case, TNavoLoadCaseSettingsForm& Form) = 0;
  // A warning with an OK button.
  virtual void Warning(const std::string& Text) = 0;
};

}  // namespace navo
