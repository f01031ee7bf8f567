// The commands of the main window's File menu, its Import and Export submenus and the
// Project menu. The file commands ask their own questions (unsaved model, overwriting,
// versions); a command that brings in a whole model opens the default windows when none
// is open.
#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/exchange/exchange_commands.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/files/file_commands.h"
#include "commands/files/settings_edit.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"

namespace navo {

void TMainForm::ShowDefaultWindowsIfOpened(bool Opened) {
  if (Opened && HullWindows().empty()) ShowDefaultWindows();
}

void TMainForm::BindFileHandlers() {
  auto& h = FHandlers;
  h["NewModel"] = [this] { ShowDefaultWindowsIfOpened(Edit().Modelling().Model_New()); };
  h["LoadFile"] = [this] { ShowDefaultWindowsIfOpened(Edit().Files().File_Load()); };
  h["FileSave"] = [this] { Edit().Files().File_Save(); };
  h["FileSaveas"] = [this] { Edit().Files().File_SaveAs(); };
  h["Preferences"] = [this] { Preferences_Edit(Edit()); };
  h["RestoreBackup"] = [this] {
    std::string backup;
    ShowDefaultWindowsIfOpened(Edit().Files().File_BackupAvailable(backup) && Edit().Files().File_RestoreBackup(backup));
  };
  h["OpenbackupLocation"] = [this] { Edit().Files().File_ShowBackupLocation(); };
  h["FileInfo"] = [this] { Edit().Files().File_Info(); };
  h["CloseFile"] = [this] {
    if (!Edit().Files().File_Close()) return;
    for (TNavoHullWindow* window : HullWindows()) window->close();
  };
  h["ExitProgram"] = [this] { close(); };
}

void TMainForm::BindImportHandlers() {
  auto& h = FHandlers;
  h["ImportPart"] = [this] { Edit().Exchange().File_ImportPart(); };
  h["ImportIGES"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportIGES()); };
  h["ImportNEF"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportNEF()); };
  h["ImportMesh"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportMesh()); };
  h["ImportSurface"] = [this] { ShowDefaultWindowsIfOpened(File_ImportSurface(Edit())); };
  h["ImportHullFile"] = [this] { ShowDefaultWindowsIfOpened(File_ImportHull(Edit())); };
  h["ImportChines"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportChines()); };
  h["ImportCarene"] = [this] { ShowDefaultWindowsIfOpened(File_ImportCarene(Edit())); };
  h["ImportDXF"] = [this] { Edit().Exchange().File_ImportDXF(); };
  h["ImportVRML"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportVRML()); };
  h["ImportPolyCad"] = [this] { ShowDefaultWindowsIfOpened(File_ImportPolycad(Edit())); };
  h["ImportOffsets"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportOffsets()); };
  h["ImportSTL"] = [this] { ShowDefaultWindowsIfOpened(Edit().Exchange().File_ImportSTL()); };
  h["ImportCoordinates"] = [this] { File_ImportCoordinates(Edit()); };
  h["ImportBackgroundImages"] = [this] { Edit().Exchange().File_ImportBackgroundImages(); };
  h["ImportMichletWaves"] = [this] { Edit().Exchange().File_ImportMichletWaves(); };
}

void TMainForm::BindExportHandlers() {
  auto& h = FHandlers;
  h["ExportPart"] = [this] { Edit().Exchange().File_ExportPart(); };
  h["ExportIGES"] = [this] { Edit().Exchange().File_ExportIGES(); };
  h["ExportIgesCurves"] = [this] { Edit().Exchange().File_ExportIGES_Lines(); };
  h["ExportNEF"] = [this] { Edit().Exchange().File_ExportNEF(); };
  h["ExportSEF"] = [this] { Edit().Exchange().File_ExportSEF(); };
  h["ExportDXFFaces"] = [this] { Edit().Exchange().File_ExportDXF_Faces(); };
  h["ExportDXF2DPolylines"] = [this] { Edit().Exchange().File_ExportDXF_2DPolylines(); };
  h["ExportDXF3DPolylines"] = [this] { Edit().Exchange().File_ExportDXF_3DPolylines(); };
  h["ExportDXFMastership"] = [this] { Edit().Exchange().File_ExportDXF_Mastership(); };
  h["ExportObj"] = [this] { Edit().Exchange().File_ExportObj(); };
  h["ExportSTL"] = [this] { Edit().Exchange().File_ExportSTL(); };
  h["ExportOffsets"] = [this] { Edit().Exchange().File_ExportOffsets(); };
  h["ExportCoordinates"] = [this] { File_ExportCoordinates(Edit()); };
  h["ExportBackgroundImages"] = [this] { Edit().Exchange().File_ExportBackgroundImages(); };
  h["ExportTankMesh"] = [this] { Edit().Exchange().File_ExportTank(); };
  h["ExportCFDMesh"] = [this] { Edit().Modelling().CFDMesh_Edit(); };
  h["ExportSeaway"] = [this] { File_ExportSeaway(Edit()); };
  h["ExportMichlet"] = [this] { Edit().Exchange().File_ExportMichlet(); };
  h["ExportArchimedes"] = [this] { File_ExportArchimedes(Edit()); };
  h["ExportGHS"] = [this] { Edit().Exchange().File_ExportGHS(); };
  // The markers' export sits in the Tools menu's Markers too.
  h["ExportMarkers"] = [this] { Edit().Exchange().File_Export_Markers(); };
}

void TMainForm::BindProjectHandlers() {
  FHandlers["EditProjectSettings"] = [this] { ProjectSettings_Edit(Edit(), 0); };
}

}  // namespace navo
