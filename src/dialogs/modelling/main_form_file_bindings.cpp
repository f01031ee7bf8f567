// The commands of the main window's File menu, its Import and Export submenus and the
// Project menu. The file commands ask their own questions (unsaved model, overwriting,
// versions); a command that brings in a whole model opens the default windows when none
// is open.
#include "commands/edit.h"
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
  h["NewModel"] = [this] { ShowDefaultWindowsIfOpened(Edit().Model_New()); };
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
  h["ImportPart"] = [this] { Edit().File_ImportPart(); };
  h["ImportIGES"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportIGES()); };
  h["ImportNEF"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportNEF()); };
  h["ImportMesh"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportMesh()); };
  h["ImportSurface"] = [this] { ShowDefaultWindowsIfOpened(File_ImportSurface(Edit())); };
  h["ImportHullFile"] = [this] { ShowDefaultWindowsIfOpened(File_ImportHull(Edit())); };
  h["ImportChines"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportChines()); };
  h["ImportCarene"] = [this] { ShowDefaultWindowsIfOpened(File_ImportCarene(Edit())); };
  h["ImportDXF"] = [this] { Edit().File_ImportDXF(); };
  h["ImportVRML"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportVRML()); };
  h["ImportPolyCad"] = [this] { ShowDefaultWindowsIfOpened(File_ImportPolycad(Edit())); };
  h["ImportOffsets"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportOffsets()); };
  h["ImportSTL"] = [this] { ShowDefaultWindowsIfOpened(Edit().File_ImportSTL()); };
  h["ImportCoordinates"] = [this] { File_ImportCoordinates(Edit()); };
  h["ImportBackgroundImages"] = [this] { Edit().File_ImportBackgroundImages(); };
  h["ImportMichletWaves"] = [this] { Edit().File_ImportMichletWaves(); };
}

void TMainForm::BindExportHandlers() {
  auto& h = FHandlers;
  h["ExportPart"] = [this] { Edit().File_ExportPart(); };
  h["ExportIGES"] = [this] { Edit().File_ExportIGES(); };
  h["ExportIgesCurves"] = [this] { Edit().File_ExportIGES_Lines(); };
  h["ExportNEF"] = [this] { Edit().File_ExportNEF(); };
  h["ExportSEF"] = [this] { Edit().File_ExportSEF(); };
  h["ExportDXFFaces"] = [this] { Edit().File_ExportDXF_Faces(); };
  h["ExportDXF2DPolylines"] = [this] { Edit().File_ExportDXF_2DPolylines(); };
  h["ExportDXF3DPolylines"] = [this] { Edit().File_ExportDXF_3DPolylines(); };
  h["ExportDXFMastership"] = [this] { Edit().File_ExportDXF_Mastership(); };
  h["ExportObj"] = [this] { Edit().File_ExportObj(); };
  h["ExportSTL"] = [this] { Edit().File_ExportSTL(); };
  h["ExportOffsets"] = [this] { Edit().File_ExportOffsets(); };
  h["ExportCoordinates"] = [this] { File_ExportCoordinates(Edit()); };
  h["ExportBackgroundImages"] = [this] { Edit().File_ExportBackgroundImages(); };
  h["ExportTankMesh"] = [this] { Edit().File_ExportTank(); };
  h["ExportCFDMesh"] = [this] { Edit().CFDMesh_Edit(); };
  h["ExportSeaway"] = [this] { File_ExportSeaway(Edit()); };
  h["ExportMichlet"] = [this] { Edit().File_ExportMichlet(); };
  h["ExportArchimedes"] = [this] { File_ExportArchimedes(Edit()); };
  h["ExportGHS"] = [this] { Edit().File_ExportGHS(); };
  // The markers' export sits in the Tools menu's Markers too.
  h["ExportMarkers"] = [this] { Edit().File_Export_Markers(); };
}

void TMainForm::BindProjectHandlers() {
  FHandlers["EditProjectSettings"] = [this] { ProjectSettings_Edit(Edit(), 0); };
}

}  // namespace navo
