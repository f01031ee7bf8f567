// The load case's own settings edited in the settings dialog the host gives.
#include "loading/load_case_settings.h"

#include <cmath>

#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/loading_host.h"
#include "loading/strength_envelopes.h"
#include "model/project_settings.h"
#include "model/ship_units.h"

namespace navo {

namespace {

// Reads the case's present values into a form. EditSettings calls it once to fill the dialog and
// once more to learn what the user changed.
TNavoLoadCaseSettingsForm FormOf(TNavoLoadCase& Case) {
  TNavoLoadCaseSettingsForm form;
  const TNavoWaveSettings& wave = Case.WaveSettings();
  form.UseWave = wave.FEnabled;
  form.WaveTop = wave.FWaveTopLocation;
  form.WaveLength = wave.FWaveLength;
  form.WaveHeight = wave.FWaveHeight;
  form.UseAdditionalCriteria = Case.FUseAdditionalCriteria;
  // The envelope's number serves as the list position and is cast back in EditSettings, so an
  // added envelope must go in at its enumerator's place.
  for (const TNavoLoadCaseEnvelope e : {leSea, leHarbour, leDredging}) form.Envelopes.push_back(GetLoadCaseEnvelopeName(e));
  form.EnvelopeIndex = Case.Envelope();
  form.HideLightshipDetails = Case.HideLightshipDetails;
  form.OverflowMethods = {GetUserString(524), GetUserString(551), GetUserString(552)};
  form.OverflowIndex = Case.OverflowMethod();
  form.AllowSpoilAboveOverflow = Case.AllowSpoilAboveOverflow();
  form.GeneralPage = form.StrengthPage = form.DredgersPage = true;
  return form;
}

// With three entries, 0 to 2 pass. The form's -1 for no selection fails, and the caller then
// leaves that setting alone.
bool InList(int32_t Index, size_t Count) { return Index >= 0 && static_cast<size_t>(Index) < Count; }

}  // namespace

bool TNavoLoadCase::EditSettings() {
  TNavoLoadCaseSettingsDialog* dialog = Host().LoadCaseSettingsDialog();
  if (dialog == nullptr) return false;
  TNavoLoadCaseSettingsForm form = FormOf(*this);
  if (!dialog->Execute(*this, form)) return false;
  // A wave of no length (or none at all) would divide the surface by zero.
  if (form.UseWave && !(std::isfinite(form.WaveLength) && form.WaveLength > 0.0f && std::isfinite(form.WaveTop) &&
                        std::isfinite(form.WaveHeight))) {
    // Leaves before the first write to the case, so a refused wave discards the edits of the other
    // pages too.
    dialog->Warning(GetUserString(222));
    return false;
  }
  // Read after the dialog, which was handed the case itself, so the comparison is with the values
  // about to be overwritten.
  const TNavoLoadCaseSettingsForm before = FormOf(*this);
  // Covers the fields assigned directly below. One added there must be added here as well, or its
  // change alone would not reach Changed().
  const bool ownChanged = form.UseWave != before.UseWave || form.WaveTop != before.WaveTop ||
                          form.WaveLength != before.WaveLength || form.WaveHeight != before.WaveHeight ||
                          form.HideLightshipDetails != before.HideLightshipDetails ||
                          form.UseAdditionalCriteria != before.UseAdditionalCriteria;
  FWaveSettings.FEnabled = form.UseWave;
  FWaveSettings.FWaveTopLocation = form.WaveTop;
  FWaveSettings.FWaveLength = form.WaveLength;
  FWaveSettings.FWaveHeight = form.WaveHeight;
  HideLightshipDetails = form.HideLightshipDetails;
  if (InList(form.OverflowIndex, form.OverflowMethods.size()))
    SetOverflowMethod(static_cast<TNavoOverflowMethod>(form.OverflowIndex));
  SetAllowSpoilAboveOverflow(form.AllowSpoilAboveOverflow);
  FUseAdditionalCriteria = form.UseAdditionalCriteria;
  // An unchanged envelope is skipped, so the warning about missing curves does not return on each
  // OK.
  if (InList(form.EnvelopeIndex, form.Envelopes.size()) && form.EnvelopeIndex != Envelope()) {
    SetEnvelope(static_cast<TNavoLoadCaseEnvelope>(form.EnvelopeIndex));
    std::vector<T2DCoordinate> hogging, sagging;
    if (const TNavoProjectSettings* settings = Host().ProjectSettings())
      BendingMomentEnvelopes(*settings, Envelope(), hogging, sagging);
    // Without project settings both curves stay empty and the warning shows as well. The chosen
    // envelope is kept either way.
    if (hogging.empty() || sagging.empty()) dialog->Warning(GetUserString(1007) + "!");
  }
  SetSolved(false);
  // The setters mark their own changes; the fields set directly are marked here.
  if (ownChanged) Changed();
  return true;
}

}  // namespace navo
