// The loading, tank and damage windows in another language: every caption, label, check
// box, radio button, tab, list choice, tool bar action and hint a window shows on opening,
// and once prepared on a model, comes from the user-string table, so a language file
// translates the whole window. A text typed in the source instead would stay English here
// and is named.
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/damage/damage_case_dialogs.h"
#include "dialogs/damage/damage_progress_window.h"
#include "dialogs/damage/damage_stability_dialog.h"
#include "dialogs/damage/oil_outflow_dialog.h"
#include "dialogs/damage/prob_bfactor_dialog.h"
#include "dialogs/damage/prob_cases_dialog.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs/damage/prob_damage_settings_dialog.h"
#include "dialogs/damage/prob_report_side_dialog.h"
#include "dialogs/damage/prob_solve_dialog.h"
#include "dialogs/loading/arrangement_3d_dialog.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "dialogs/loading/deadweight_check_dialog.h"
#include "dialogs/loading/draft_readings_dialog.h"
#include "dialogs/loading/general_cargo_dialog.h"
#include "dialogs/loading/lightship_dialog.h"
#include "dialogs/loading/load_case_order_dialog.h"
#include "dialogs/loading/load_case_settings_dialog.h"
#include "dialogs/loading/load_case_summary_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/moveable_object_list_dialog.h"
#include "dialogs/loading/select_object_dialog.h"
#include "dialogs/loading/select_weight_groups_dialog.h"
#include "dialogs/loading/weight_group_dialog.h"
#include "dialogs/loading/weight_item_dialog.h"
#include "dialogs/tanks/external_tanks_dialog.h"
#include "dialogs/tanks/extrusion_curve_dialog.h"
#include "dialogs/tanks/overflow_dialog.h"
#include "dialogs/tanks/sounding_pipe_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs/tanks/tank_calibration_dialog.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/hydrostatic_options.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"
#include "support/english_texts.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

using test::EnglishTexts;
using test::NumberedTranslation;

using test::Maker;
using test::TWindowCase;

// Checks windows for texts that bypass the language, in two passes. The first test hands a table
// of window makers to ExpectEveryTextTranslated and needs no model. The second prepares windows on
// a barge whose typed names are digits, under a translation that stays installed for the whole
// loop, and expects EnglishTexts to find nothing beyond the tonnes labels. Both tables hold
// functions rather than windows, because a window must be built while the translation is in force
// for its captions to come from it. The prepared windows share one barge, so a row sees what
// earlier rows did to the model.
TEST(TranslatedLoadingWindows, EveryShownTextComesFromTheLanguage) {
  ScopedHeadlessUi ui;
  // A new window belongs in this table under a name that identifies it. Maker serves the windows
  // that need no arguments; the damage progress window takes a parent and a text, so it has its
  // own lambda, and GetUserString is called when that lambda runs, not when the table is built.
  const std::vector<TWindowCase> cases = {
      {"3D arrangement", Maker<TNavo3DArrangementDialog>()},
      {"container arrangement", Maker<TNavoContainerArrangementDialog>()},
      {"cranes", Maker<TNavoCraneDialog>()},
      {"critical points", Maker<TNavoCriticalPointsDialog>()},
      {"extract critical points", Maker<TNavoExtractCriticalPointsDialog>()},
      {"deadweight check", Maker<TNavoDeadweightCheckDialog>()},
      {"draft readings", Maker<TNavoDraftReadingsDialog>()},
      {"general cargo", Maker<TNavoGeneralCargoDialog>()},
      {"light ship", Maker<TNavoLightshipDialog>()},
      {"light ship groups", Maker<TNavoLightshipGroupsDialog>()},
      {"load case order", Maker<TNavoLoadCaseOrderDialog>()},
      {"load case settings", Maker<TNavoLoadcaseSettingsDialog>()},
      {"load case summary", Maker<TNavoLoadcaseSummaryDialog>()},
      {"load cases", Maker<TNavoLoadCasesDialog>()},
      {"moveable objects", Maker<TNavoMoveableObjectListDialog>()},
      {"select object", Maker<TNavoSelectObjectDialog>()},
      {"select weight groups", Maker<TNavoSelectWeightGroupsDialog>()},
      {"weight groups", Maker<TNavoWeightGroupDialog>()},
      {"weight items", Maker<TNavoWeightItemDialog>()},
      {"external tanks", Maker<TNavoExternalTanksDialog>()},
      {"external tank", Maker<TNavoExternalTankEditDialog>()},
      {"extrusion curve", Maker<TNavoExtrusionCurveDialog>()},
      {"overflow circle", Maker<TNavoOverflowCircleDialog>()},
      {"overflows", Maker<TNavoOverflowDialog>()},
      {"sounding pipe", Maker<TNavoSoundingPipeDialog>()},
      {"tank arrangement", Maker<TNavoTankArrangementDialog>()},
      {"tank calibration", Maker<TNavoTankCalibrationDialog>()},
      {"tank editor", Maker<TNavoTankEditDialog>()},
      {"damage case", Maker<TNavoEditDamageCaseDialog>()},
      {"damage case generation", Maker<TNavoDamStabGenerationDialog>()},
      {"damage progress",
       [] { return std::unique_ptr<QWidget>(new TNavoDamageProgressWindow(nullptr, GetUserString(4612))); }},
      {"damage stability", Maker<TNavoDamageStabilityDialog>()},
      {"oil outflow", Maker<TNavoProbOilOutflowDialog>()},
      {"b-factor", Maker<TNavoProbDamBFactorDialog>()},
      {"probabilistic damage cases", Maker<TNavoProbDamageCasesDialog>()},
      {"probabilistic damage", Maker<TNavoProbDamStabDialog>()},
      {"probabilistic damage information", Maker<TNavoProbDamageInformationDialog>()},
      {"probabilistic damage settings", Maker<TNavoProbDamSettingsDialog>()},
      {"probabilistic damage report", Maker<TNavoProbDamReportDialog>()},
      {"probabilistic damage solve", Maker<TNavoProbDamSolveDialog>()},
  };
  test::ExpectEveryTextTranslated(cases);
}

// The barge with every name a user typed into it a number, so that any word a prepared
// window shows was written by the window.
struct TNamelessBarge {
  // The body runs after both members are built, so it renames what the fixture has already put in
  // the model. Objects added later keep their own names unless the code that adds them renames
  // them, as the general cargo row does.
  TNamelessBarge() {
    TNavoShip& ship = b.Ship;
    // Groups are named by index, so they stay distinct: three groups would read "0", "1" and "2".
    // The filters, weight items and tanks below share one digit per kind.
    for (int32_t i = 0; i < ship.NumberOfWeightGroups(); ++i) ship.GetWeightGroup(i)->SetDescription(std::to_string(i));
    TNavoLoadCaseList& cases = ship.LoadCases();
    for (int32_t i = 0; i < cases.NumberOfLightshipFilters(); ++i) cases.GetLightshipFilter(i)->SetDescription("1");
    for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) cases.GetWeightItem(i)->SetDescription("2");
    for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) ship.TankList().Tank(i)->SetDescription("3");
  }
  // Declared before the barge, so the headless interface is in place while the barge is built and
  // is destroyed after it. Swapping the two members would reverse both.
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
};

// The weight's unit reads "(tonnes)" in every language, as every other unit keeps its
// symbol.
std::vector<std::string> WordsBesideTheUnits(std::vector<std::string> Texts) {
  // The match is on the end of the text, colon and space included: "Weight: (tonnes)" is dropped,
  // while a bare "(tonnes)" or "Weight (tonnes)" stays and fails the test. Texts is a copy, so the
  // caller's list is not touched.
  std::erase_if(Texts, [](const std::string& Text) { return Text.ends_with(": (tonnes)"); });
  return Texts;
}

struct TPreparedCase {
  const char* Name;
  // Called inside the loop, once the translation is installed. It receives the barge by reference
  // and may add to it.
  std::function<std::unique_ptr<QWidget>(test::TLoadingBarge&)> Make;
};

// A window prepared on the ship (and what else its command passes), as the command opens it.
template <typename T, typename... A>
std::function<std::unique_ptr<QWidget>(test::TLoadingBarge&)> OnShip(A... Arguments) {
  // The extra arguments are captured by copy, because the closure runs long after OnShip has
  // returned. Each keeps its deduced type: nullptr stays a null pointer constant, and the 0 given
  // for the damage settings is stored as an int. OnShip<TNavoLoadcaseSummaryDialog>(false)
  // therefore ends in Prepare(B.Ship, false).
  return [=](test::TLoadingBarge& B) {
    auto window = std::make_unique<T>();
    window->Prepare(B.Ship, Arguments...);
    // Ownership passes to the base pointer, the one type the table can hold for all windows;
    // QWidget's virtual destructor still destroys the whole window.
    return std::unique_ptr<QWidget>(std::move(window));
  };
}
// A window prepared on the barge's centre tank.
template <typename T>
std::function<std::unique_ptr<QWidget>(test::TLoadingBarge&)> OnTank() {
  // Nothing is captured: the tank is looked up in the barge passed at call time, so one table
  // could serve several barges.
  return [](test::TLoadingBarge& B) {
    auto window = std::make_unique<T>();
    window->Prepare(*B.CentreTank);
    return std::unique_ptr<QWidget>(std::move(window));
  };
}

// Prepared, a window fills its lists, units and column heads: those texts come from the
// language too.
TEST(TranslatedLoadingWindows, APreparedWindowShowsOnlyTheLanguagesTextsAndTheModelsNames) {
  // Built and renamed before the translation is installed below, and declared first so that it
  // outlives the translation and every window prepared on it.
  TNamelessBarge barge;
  const std::vector<TPreparedCase> cases = {
      {"cranes", OnShip<TNavoCraneDialog>()},
      {"critical points", OnShip<TNavoCriticalPointsDialog>()},
      {"draft readings", OnShip<TNavoDraftReadingsDialog>()},
      {"light ship", OnShip<TNavoLightshipDialog>()},
      {"load case order", OnShip<TNavoLoadCaseOrderDialog>()},
      {"load cases", OnShip<TNavoLoadCasesDialog>()},
      {"weight groups", OnShip<TNavoWeightGroupDialog>()},
      {"weight items", OnShip<TNavoWeightItemDialog>()},
      {"external tanks", OnShip<TNavoExternalTanksDialog>()},
      {"tank editor", OnShip<TNavoTankEditDialog>()},
      {"overflows", OnTank<TNavoOverflowDialog>()},
      {"sounding pipe", OnTank<TNavoSoundingPipeDialog>()},
      {"damage case generation", OnShip<TNavoDamStabGenerationDialog>()},
      {"damage stability", OnShip<TNavoDamageStabilityDialog>()},
      {"oil outflow", OnShip<TNavoProbOilOutflowDialog>()},
      {"probabilistic damage cases", OnShip<TNavoProbDamageCasesDialog>()},
      {"probabilistic damage", OnShip<TNavoProbDamStabDialog>()},
      {"probabilistic damage solve", OnShip<TNavoProbDamSolveDialog>()},
      {"deadweight check", OnShip<TNavoDeadweightCheckDialog>(nullptr)},
      {"load case summary", OnShip<TNavoLoadcaseSummaryDialog>(false)},
      {"probabilistic damage settings", OnShip<TNavoProbDamSettingsDialog>(0)},
      {"probabilistic damage report", OnShip<TNavoProbDamReportDialog>(hhStarboard)},
      {"general cargo", [](test::TLoadingBarge& B) {
         auto window = std::make_unique<TNavoGeneralCargoDialog>();
         // This row adds a load case and an object to the shared barge, after TNamelessBarge has
         // done its renaming. The object therefore needs its own digit as description before
         // Prepare puts it in the window.
         TNavoGeneralCargoObject* box = B.AddYacht(*B.Ship.LoadCases().NewLoadCase());
         box->SetDescription("4");
         window->Prepare(B.Ship, *box);
         return std::unique_ptr<QWidget>(std::move(window));
       }},
  };
  // Must precede the loop: both the constructors and Prepare look up their texts while c.Make
  // runs.
  const test::TScopedTranslation language(NumberedTranslation);
  for (const TPreparedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Lives for one pass only, so each window is gone before the next is prepared on the same
    // barge.
    const std::unique_ptr<QWidget> window = c.Make(barge.b);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending texts themselves.
    EXPECT_EQ(WordsBesideTheUnits(EnglishTexts(*window)), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace navo
