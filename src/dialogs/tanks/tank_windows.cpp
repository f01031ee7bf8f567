/*
 * Opens the tank windows, each as a dialog that lives for one run and whose Execute result is
 * passed back. There are two ways in: RunTankWindow picks a window by kind, and the hooks filled
 * by InstallTankEditWindows are called by code that holds just a tank, curve or arrangement. The
 * hooks are shared state and capture Parent as a plain pointer, so they must be taken away before
 * that widget is destroyed. Saving a view as a picture stands apart from both.
 */
#include "dialogs/tanks/tank_windows.h"

#include <filesystem>

#include "controls/picture_output_questions.h"
#include "dialogs/tanks/external_tanks_dialog.h"
#include "dialogs/tanks/extrusion_curve_dialog.h"
#include "dialogs/tanks/overflow_dialog.h"
#include "dialogs/tanks/sounding_pipe_dialog.h"
#include "dialogs/tanks/tank_arrangement_dialog.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "language/message_dialog.h"
#include "model/preferences.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank_edit_hooks.h"

namespace navo {

std::optional<bool> RunTankWindow(TNavoModelDialog Kind, TNavoShip& Ship, QWidget* Parent) {
  switch (Kind) {
    case TNavoModelDialog::TankEditor: {
      TNavoTankEditDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::ExternalTanks: {
      TNavoExternalTanksDialog dialog(Parent);
      return dialog.Execute(Ship);
    }
    case TNavoModelDialog::TankArrangement:
      return RunArrangementEditor(Ship, Ship.TankList().TankArrangement(), Parent);
    default: return std::nullopt;
  }
}

bool RunArrangementEditor(TNavoShip& Ship, TNavo2DArrangement& Arrangement, QWidget* Parent) {
  // The arrangement keeps a copy of itself and reads it back on Cancel.
  return Arrangement.Edit([&] {
    TNavoTankArrangementDialog dialog(Parent);
    return dialog.Execute(Ship, Arrangement);
  });
}

void InstallTankEditWindows(QWidget* Parent) {
  TNavoTankEditHooks& hooks = TankEditHooks();
  if (Parent == nullptr) {
    // Assigning an empty set drops every hook at once, and with them the captured Parent.
    hooks = {};
    return;
  }
  hooks.SoundingPipe = [Parent](TNavoTank& Tank) {
    TNavoSoundingPipeDialog dialog(Parent);
    return dialog.Execute(Tank);
  };
  hooks.Overflows = [Parent](TNavoTank& Tank) {
    TNavoOverflowDialog dialog(Parent);
    return dialog.Execute(Tank);
  };
  hooks.ExtrusionCurve = [Parent](TNavoTankExtrusionCurve& Curve) {
    TNavoExtrusionCurveDialog dialog(Parent);
    return dialog.Execute(Curve);
  };
  // Unlike RunArrangementEditor, this does not pass through Arrangement.Edit, so nothing here puts
  // the arrangement back on Cancel.
  hooks.ArrangementLayout = [Parent](TNavoShip& Ship, TNavo2DArrangement& Arrangement) {
    TNavoTankArrangementDialog dialog(Parent);
    return dialog.Execute(Ship, Arrangement);
  };
}

void SaveViewToExportFolder(TNavoShip& Ship, TNavoViewport& View) {
  const std::filesystem::path folder = Ship.Preferences().ExportDirectory();
  // stem drops the folder and the last extension: "work/ferry.v2.dat" gives "ferry.v2.bmp".
  const std::string name = std::filesystem::path(Ship.GetFilename()).stem().string() + ".bmp";
  std::string message;
  // A save that returns false with an empty message ends silently.
  if (!View.SaveAsBitmap((folder / name).string(), 0, 0, AskReplacePicture, message) && !message.empty())
    MessageDialog(message, mtError, ButtonSet({mbOK}), 0);
}

}  // namespace navo
