// The analysis, report and render windows in another language: every caption, label, tab,
// list choice, button, menu and tool bar action a window shows on opening comes from the
// user-string table, so a language file translates the whole window. What stays is named
// per window: symbols of formulas, unit abbreviations and names of methods, the same in
// every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/analysis/criterion_kinds.h"
#include "dialogs/analysis/criterion_rows.h"
#include "dialogs/analysis/criterion_table_dialogs.h"
#include "dialogs/analysis/crosscurves_dialog.h"
#include "dialogs/analysis/envelope_dialog.h"
#include "dialogs/analysis/hydrostatics_form.h"
#include "dialogs/analysis/inclined_hydrostatics_dialog.h"
#include "dialogs/analysis/max_vcg_dialog.h"
#include "dialogs/analysis/michlet_output_dialog.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs/analysis/stability_criteria_dialog.h"
#include "dialogs/analysis/wave_animation_dialog.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"
#include "dialogs/analysis/windmoment_form.h"
#include "dialogs/render/background_blend_dialog.h"
#include "dialogs/render/lighting_dialog.h"
#include "dialogs/render/save_image_dialog.h"
#include "dialogs/report/report_viewer.h"
#include "platform/ui.h"
#include "report/html_object.h"
#include "report/report_page.h"
#include "stability/criteria_list.h"
#include "stability/criterion_base.h"
#include "support/english_texts.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

using test::Maker;
using test::NumberedTranslation;
using test::TWindowCase;

// The report preview of one blank page, without a printer; the pages and bookmarks it
// shows are made before it and live as long as it does.
struct TReportContent {
  std::vector<std::unique_ptr<TReportPage>> Pages;
  std::vector<TNavoHTMLBookmark> Bookmarks;
  TReportContent() { Pages.push_back(std::make_unique<TReportPage>(2399, 3349, nullptr)); }
};

struct TReportPreview : TReportContent, TNavoReportViewer {
  TReportPreview() : TNavoReportViewer(Pages, Bookmarks, nullptr, nullptr) {}
};

TEST(TranslatedAnalysisWindows, EveryShownTextComesFromTheLanguage) {
  ScopedHeadlessUi ui;
  const std::vector<TWindowCase> cases = {
      {"crosscurves", Maker<TNavoCrosscurvesDialog>(), {}},
      {"envelopes", Maker<TNavoEnvelopeDialog>(), {}},
      {"new envelope", Maker<TNavoNewEnvelopeDialog>(), {}},
      {"hydrostatics", Maker<TNavoHydrostaticsForm>(), {}},
      {"inclined hydrostatics", Maker<TNavoInclinedHydrostaticsDialog>(), {}},
      {"limiting VCG", Maker<TNavoMaxVCGDialog>(), {}},
      {"grain heeling", Maker<TNavoMaxGrainHeelingDialog>(), {}},
      {"wave resistance output",
       Maker<TNavoMichletOutputDialog>(),
       {" label: Beta", " label: [Degr]", "FrictionButton2 button: ITTC 1957", "FrictionButton3 button: Grigson"}},
      {"resistance", Maker<TNavoResistanceDialog>(), {}},
      {"stability criteria", Maker<TNavoStabilityCriteriaDialog>(), {}},
      {"wave animation", Maker<TNavoWaveAnimationDialog>(), {}},
      {"wind silhouettes", Maker<TNavoWindSilhouetteDialog>(), {}},
      {"wind moments", Maker<TNavoWindmomentForm>(), {}},
      {"GM values", Maker<TNavoCriteriaGMValuesDialog>(), {}},
      {"draught settings", Maker<TNavoCriteriaDraughtSettingsDialog>(), {}},
      {"wind speeds", Maker<TNavoCriteriaWindSpeedDialog>(), {}},
      {"background blending", Maker<TNavoBackgroundBlendDialog>(), {}},
      {"lighting", Maker<TNavoLightingDialog>(), {}},
      {"save image", Maker<TSaveImageDialog>(), {}},
      {"report preview", Maker<TReportPreview>(), {}},
  };
  test::ExpectEveryTextTranslated(cases);
}

// The criteria grid's rows are built once, on first use: a unit named in words is read
// when the grid shows it, so a language chosen after the grid first opened names it too.
TEST(TranslatedAnalysisWindows, TheCriteriaGridNamesAWordedUnitInTheLanguageChosenLater) {
  TNavoCriteriaList list;
  const std::vector<TNavoCriterionKind>& kinds = CriterionKinds();
  const auto turning = std::find_if(kinds.begin(), kinds.end(), [](const TNavoCriterionKind& Kind) {
    return std::string(Kind.Action) == "AddHighSpeedTurning";
  });
  ASSERT_NE(turning, kinds.end());
  const std::unique_ptr<TNavoCriterionbase> item = turning->Make(&list);
  const TNavoCriterionRow* speed = CriterionRow(*item, 1);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(RowUnitText(*speed, *item), "knots");
  const test::TScopedTranslation language(NumberedTranslation);
  EXPECT_EQ(RowUnitText(*speed, *item), NumberedTranslation(5135));
}

}  // namespace
}  // namespace navo
