// The modeller's answers to what the edit commands ask of the windows: the new-model
// dialog, the model file dialogs, the file information, and the hull-window layouts of
// the main window, stored after the model data; the axis ticks, plane and layers of the point commands;
// the picture dialog of the background images, the import dialog and the report viewer.
#pragma once

#include <memory>

#include "commands/edit_dialogs.h"

namespace navo {

class TMainForm;
class TNavoIntersectionDialog;
class TNavoSelectLayersDialog;

class TNavoModellerDialogs : public TNavoEditDialogs {
 public:
  explicit TNavoModellerDialogs(TMainForm& Form);
  ~TNavoModellerDialogs() override;

  bool NewModel(TNavoNewModelInput& Input) override;
  bool OpenModelFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SaveModelFileName(TNavoSaveAsRequest& Request) override;
  bool OpenImageFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool OpenImportFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  void ShowFileInformation(const std::vector<std::string>& Lines) override;
  // The report laid out on the printer's pages (A4 without a printer) in the modal
  // report viewer, which keeps its place and zoom in the preferences.
  void ShowReport(const TNavoReportRequest& Report) override;
  bool CopyPointValues(bool& X, bool& Y, bool& Z) override;
  bool ProjectPoints(bool& X, bool& Y, bool& Z) override;
  bool InsertPlane(const T3DCoordinate& Min, const T3DCoordinate& Max, T3DPlane& Plane, bool& AddCurve) override;
  bool IntersectLayers(const std::vector<TNavoSubdivisionLayer*>& Layers, TNavoSubdivisionLayer*& Layer1,
                       TNavoSubdivisionLayer*& Layer2) override;
  bool ExportDXF2D(TNavoDXFExport2DInput& Input) override;
  // ---- The geometry commands' value dialogs and the layer picker ----
  bool ExtrudeVector(const std::string& Units, T3DCoordinate& Vector) override;
  bool ExtrudeDeck(TNavoExtrudeDeckInput& Input) override;
  bool VectorValues(const std::string& Caption, const std::string& Units, T3DCoordinate& Values) override;
  bool MirrorPlane(T3DPlane& Plane, bool& Connect) override;
  bool AddBox(const std::string& Units, TNavoBoxInput& Input) override;
  bool AddCylinder(const std::string& Units, TNavoCylinderInput& Input) override;
  // One picker for the main window's lifetime, so its ticks stay between uses.
  bool SelectLayers(TNavoShip& Ship, TNavoSelectMode Mode, std::vector<void*>& Chosen) override;
  bool SelectWeightGroups(TNavoShip& Ship, const std::vector<int32_t>& Offered,
                          std::vector<int32_t>& Ticked) override;
  bool EditMoveableObjectList(TNavoShip& Ship, TNavoMoveableObjectList& List) override;
  bool EditArrangement(TNavoShip& Ship, TNavo2DArrangement& Arrangement) override;
  bool SaveExportFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SaveExportFileNameFiltered(const std::string& InitialFolder, const std::string& Filter, std::string& FileName,
                                  int32_t& FilterIndex) override;
  // ---- Layers, cuts, surface tools, CFD meshes and the undo history ----
  bool EditLayers(TNavoShip& Ship) override;
  void ShowDevelopedPlates(TNavoShip& Ship, std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Patches) override;
  bool EditLayerSelection(TNavoShip& Ship, std::vector<TNavoSubdivisionLayer*>& Layers) override;
  // One intersections dialog for the main window's lifetime, so its family stays.
  bool EditIntersections(TNavoShip& Ship) override;
  bool EditCFDMeshes(TNavoShip& Ship) override;
  bool InterrogateSurface(const std::string& Units, std::array<T3DCoordinate, 3>& Values) override;
  bool ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) override;
  bool IGESImportSettings(bool& ImportInteriorPoints, bool& SetCreaseEdges) override;
  bool ChooseProjection(int32_t& View) override;
  // The hull-form transformation dialog, its views in the preferred viewport colour.
  bool HullformTransformation(TNavoShip& Ship, bool& Modified) override;
  // A small window over the main window with the run's bar and Cancel.
  std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string& Caption) override;
  // ---- The hydrostatic analysis windows ----
  bool AnalysisSettings(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Input) override;
  bool MichletFile(TNavoShip& Ship, TNavoMichletInput& Input) override;
  // ---- Resistance, envelopes and wind (modeller_wind_dialogs.cpp) ----
  bool WindMoments(TNavoShip& Ship, TNavoWindMomentInput& Input) override;
  bool Resistance(TNavoShip& Ship) override;
  // ---- Project settings and preferences (modeller_settings_dialogs.cpp) ----
  bool EditProjectSettings(TNavoShip& Ship, int32_t ActivePageIndex) override;
  bool EditPreferences(TNavoShip& Ship) override;
  // The analysis and loading windows of the kinds built here; the other kinds stay with the base.
  bool ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) override;
  // The deadweight check, on the draft-readings window.
  bool DeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase) override;
  // ---- Critical points and sounding tables (their windows live with the loading windows) ----
  bool EditCriticalPoints(TNavoShip& Ship) override;
  bool ExtractCriticalPoints(TNavoExtractCriticalPointsInput& Input) override;
  bool SoundingTables(TNavoShip& Ship, TNavoSoundingTableInput& Input) override;

  bool HasHullWindowFrame() const override { return true; }
  void SaveHullWindows(TNavoFileBuffer& Destination) override;
  bool LoadHullWindows(TNavoFileBuffer& Source, TNavoShip& Ship) override;

 private:
  bool WindSilhouettes(TNavoShip& Ship);

  TMainForm& FForm;
  std::unique_ptr<TNavoSelectLayersDialog> FSelectLayers;
  std::unique_ptr<TNavoIntersectionDialog> FIntersections;
};

}  // namespace navo
