// A load case's own settings through its settings dialog: the form as the case fills it,
// what OK stores and Cancel leaves, the warning for undefined envelopes and the refusal
// of a wave without length.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "loading/load_case_settings.h"
#include "loading_solver/real_case.h"
#include "ship/ship_loading.h"

namespace navo::test {
namespace {

// Stands in for the settings dialog so that a load case can be edited without a window. A case's
// EditSettings fills a form and passes it to Execute, which keeps a copy, lets the test's Edit
// alter the form and answers with Confirm as OK or Cancel. The tests then compare the case, its
// solved state and the ship's changed flag with what was put in. Texts the case reports through
// Warning are collected in order.
class TScriptedSettings : public TNavoLoadCaseSettingsDialog {
 public:
  bool Execute(TNavoLoadCase&, TNavoLoadCaseSettingsForm& Form) override {
    Shown = Form;
    // The copy above is taken first, so Shown holds what the case filled in and not the edits. An
    // empty Edit is skipped because calling an empty std::function throws.
    if (Edit) Edit(Form);
    return Confirm;
  }
  void Warning(const std::string& Text) override { Warnings.push_back(Text); }

  bool Confirm = true;
  std::function<void(TNavoLoadCaseSettingsForm&)> Edit;
  TNavoLoadCaseSettingsForm Shown;
  std::vector<std::string> Warnings;
};

struct TSettingsCase {
  TSettingsCase() {
    // The loading keeps the address of this object's own Dialog, so the fixture has to stay where
    // it was built.
    b.Ship.Loading().SettingsDialog = &Dialog;
    b.AddWeight(8200, 6);
    b.Solve();
    // Cleared last, so that a changed flag seen later comes from the test's own steps and not from
    // this setup.
    b.Ship.SetFileChanged(false);
  }
  TRealBarge b;
  TScriptedSettings Dialog;
};

TEST(LoadCaseSettings, TheFormShowsTheCaseAndCancelChangesNothing) {
  TSettingsCase s;
  TNavoLoadCase& lc = *s.b.Case;
  lc.WaveSettings().FEnabled = true;
  lc.WaveSettings().FWaveLength = 40;
  lc.SetOverflowMethod(foMaxLevel);
  // Solved and unflagged again after the direct changes, so the checks at the end speak only for
  // the cancelled dialog.
  s.b.Solve();
  s.b.Ship.SetFileChanged(false);
  s.Dialog.Confirm = false;
  s.Dialog.Edit = [](TNavoLoadCaseSettingsForm& F) { F.WaveLength = 80; };
  EXPECT_FALSE(lc.EditSettings());
  const TNavoLoadCaseSettingsForm& f = s.Dialog.Shown;
  EXPECT_TRUE(f.UseWave);
  EXPECT_FLOAT_EQ(f.WaveLength, 40);
  EXPECT_EQ(f.Envelopes, (std::vector<std::string>{GetUserString(1004), GetUserString(1005), GetUserString(1006)}));
  EXPECT_EQ(f.EnvelopeIndex, leSea);
  EXPECT_EQ(f.OverflowMethods, (std::vector<std::string>{"Ignore", "At cargo level", "Maximum height"}));
  EXPECT_EQ(f.OverflowIndex, foMaxLevel);
  EXPECT_TRUE(f.GeneralPage && f.StrengthPage && f.DredgersPage);
  EXPECT_TRUE(lc.Solved());
  EXPECT_FLOAT_EQ(lc.WaveSettings().FWaveLength, 40);
  EXPECT_FALSE(s.b.Ship.FileChanged());
}

TEST(LoadCaseSettings, OkStoresTheSettingsAndUnsolvesEvenWithoutChanges) {
  TSettingsCase s;
  TNavoLoadCase& lc = *s.b.Case;
  // No Edit is set, so the form goes back as it came: OK drops the solution but does not mark the
  // file changed.
  EXPECT_TRUE(lc.EditSettings());
  EXPECT_FALSE(lc.Solved());
  EXPECT_TRUE(s.Dialog.Warnings.empty());
  EXPECT_FALSE(s.b.Ship.FileChanged());

  s.Dialog.Edit = [](TNavoLoadCaseSettingsForm& F) {
    F.UseWave = true;
    F.WaveTop = 12;
    F.WaveLength = 50;
    F.WaveHeight = 2;
    F.UseAdditionalCriteria = true;
    F.HideLightshipDetails = false;
    F.OverflowIndex = foIgnore;
    F.AllowSpoilAboveOverflow = false;
  };
  EXPECT_TRUE(lc.EditSettings());
  EXPECT_TRUE(lc.WaveSettings().FEnabled);
  EXPECT_FLOAT_EQ(lc.WaveSettings().FWaveTopLocation, 12);
  EXPECT_FLOAT_EQ(lc.WaveSettings().FWaveLength, 50);
  EXPECT_FLOAT_EQ(lc.WaveSettings().FWaveHeight, 2);
  EXPECT_TRUE(lc.FUseAdditionalCriteria);
  EXPECT_FALSE(lc.HideLightshipDetails);
  EXPECT_EQ(lc.OverflowMethod(), foIgnore);
  EXPECT_FALSE(lc.AllowSpoilAboveOverflow());
  EXPECT_TRUE(s.b.Ship.FileChanged());
}

TEST(LoadCaseSettings, UndefinedEnvelopesWarnOnceAndKeepTheChoice) {
  TSettingsCase s;
  // The warning does not block the choice: EditSettings still returns true and the envelope is
  // stored.
  s.Dialog.Edit = [](TNavoLoadCaseSettingsForm& F) { F.EnvelopeIndex = leHarbour; };
  EXPECT_TRUE(s.b.Case->EditSettings());
  EXPECT_EQ(s.b.Case->Envelope(), leHarbour);
  EXPECT_EQ(s.Dialog.Warnings,
            std::vector<std::string>{"Envelopes for the selected bending moment condition have not yet been defined!"});
  // The same choice again asks nothing.
  EXPECT_TRUE(s.b.Case->EditSettings());
  // Warnings is not emptied between the calls, so a size still at 1 shows that the second OK added
  // none.
  EXPECT_EQ(s.Dialog.Warnings.size(), 1u);
}

TEST(LoadCaseSettings, AWaveWithoutLengthIsRefused) {
  // NaN is tried as well because it compares false with every number, so a plain test for length
  // <= 0 would let it pass.
  for (const float length : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(length);
    TSettingsCase s;
    s.Dialog.Edit = [length](TNavoLoadCaseSettingsForm& F) {
      F.UseWave = true;
      F.WaveLength = length;
      // A valid change sent along with the bad length: it must not be stored either, as a refusal
      // leaves the whole case as it was.
      F.OverflowIndex = foIgnore;
    };
    EXPECT_FALSE(s.b.Case->EditSettings());
    EXPECT_EQ(s.Dialog.Warnings, std::vector<std::string>{GetUserString(222)});
    EXPECT_FALSE(s.b.Case->WaveSettings().FEnabled);
    EXPECT_NE(s.b.Case->OverflowMethod(), foIgnore);
    EXPECT_TRUE(s.b.Case->Solved());
  }
  // Without "Use wave" the length is not looked at.
  TSettingsCase s;
  s.Dialog.Edit = [](TNavoLoadCaseSettingsForm& F) { F.WaveLength = 0; };
  EXPECT_TRUE(s.b.Case->EditSettings());
}

TEST(LoadCaseSettings, WithoutADialogNothingIsEdited) {
  // Uses the barge directly, since TSettingsCase would install a dialog.
  TRealBarge b;
  b.AddWeight(8200, 6);
  b.Solve();
  EXPECT_FALSE(b.Case->EditSettings());
  EXPECT_TRUE(b.Case->Solved());
}

}  // namespace
}  // namespace navo::test
