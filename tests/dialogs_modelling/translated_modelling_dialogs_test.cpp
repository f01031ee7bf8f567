// The modeller's dialogs in another language: every caption, label, check box, radio
// button, tab, list choice, tool bar action and hint a dialog shows on opening comes from
// the user-string table, so a language file translates the whole window. A text typed in
// the source instead would stay English here and is named.
#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/modelling/axis_ticks_dialog.h"
#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/cut_value_dialogs.h"
#include "dialogs/modelling/dxf_export_2d_dialog.h"
#include "dialogs/modelling/iges_import_settings_dialog.h"
#include "dialogs/modelling/insert_plane_dialog.h"
#include "dialogs/modelling/intersect_layer_dialog.h"
#include "dialogs/modelling/intersection_dialog.h"
#include "dialogs/modelling/lackenby_dialog.h"
#include "dialogs/modelling/layer_properties_dialog.h"
#include "dialogs/modelling/mesh_builder_dialog.h"
#include "dialogs/modelling/new_model_dialog.h"
#include "dialogs/modelling/preferences_dialog.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "dialogs/modelling/projection_dialog.h"
#include "dialogs/modelling/select_layers_dialog.h"
#include "dialogs/modelling/undo_history_dialog.h"
#include "dialogs/modelling/update_package_dialog.h"
#include "dialogs/modelling/value_dialogs.h"
#include "platform/ui.h"
#include "support/english_texts.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

using test::NumberedTranslation;

using test::Maker;
using test::TWindowCase;

TEST(TranslatedModellingDialogs, EveryShownTextComesFromTheLanguage) {
  ScopedHeadlessUi ui;
  const std::vector<TWindowCase> cases = {
      {"copy point values", Maker<TNavoAxisTicksDialog>(TNavoAxisTicksKind::CopyValues)},
      {"project points", Maker<TNavoAxisTicksDialog>(TNavoAxisTicksKind::ProjectPoints)},
      {"intersection interval", Maker<TNavoIntersectionIntervalDialog>()},
      {"surface interrogation", Maker<TNavoSurfaceInterrogationDialog>()},
      {"2D DXF export", Maker<TNavoDXFExport2DDialog>()},
      {"IGES import settings", Maker<TNavoIGESImportSettingsDialog>()},
      {"insert plane", Maker<TNavoInsertPlaneDialog>()},
      {"intersect layers", Maker<TNavoIntersectLayerDialog>()},
      {"intersections", Maker<TNavoIntersectionDialog>()},
      {"hullform transformation", Maker<TNavoLackenbyDialog>()},
      {"layer properties", Maker<TNavoLayerPropertiesDialog>()},
      {"mesh builder", Maker<TNavoMeshBuilderDialog>()},
      {"new model", Maker<TNavoNewModelDialog>()},
      {"preferences", Maker<TNavoPreferencesDialog>()},
      // The grain stowage factor's unit names are unit symbols, as every other unit is.
      {"project settings",
       Maker<TNavoProjectSettingsDialog>(),
       {"StowageBox choice: Cuft/tonne", "StowageBox choice: Cuft/t"}},
      {"projection", Maker<TNavoProjectionDialog>()},
      {"select layers", Maker<TNavoSelectLayersDialog>()},
      {"extrusion vector", Maker<TNavoExtrudeDialog>()},
      {"rotation", Maker<TNavoRotateDialog>()},
      {"deck extrusion", Maker<TNavoExtrudeDeckDialog>()},
      {"mirror plane", Maker<TNavoMirrorPlaneDialog>()},
      {"add box", Maker<TNavoAddBoxDialog>()},
      {"add cylinder", Maker<TNavoCylinderDialog>()},
      {"control point", Maker<TNavoControlPointForm>()},
      {"undo history", Maker<TNavoUndoHistoryDialog>()},
      {"update package", Maker<TNavoUpdatePackageDialog>()},
  };
  test::ExpectEveryTextTranslated(cases);
}

// A text with a part: the language places the axis where its own word order puts it.
TEST(TranslatedModellingDialogs, PointLabelsPlaceTheAxisAsTheLanguageOrdersIt) {
  ScopedHeadlessUi ui;
  const test::TScopedTranslation language(
      [](int32_t Number) -> std::string { return Number == 3813 ? "Anfang (%1)" : NumberedTranslation(Number); });
  TNavoAddBoxDialog dialog;
  std::vector<std::string> labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (label->text().startsWith("Anfang")) labels.push_back(label->text().toStdString());
  EXPECT_EQ(labels, (std::vector<std::string>{"Anfang (X)", "Anfang (Y)", "Anfang (Z)"}));
}

}  // namespace
}  // namespace navo
