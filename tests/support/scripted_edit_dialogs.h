// Dialogs for tests and benchmarks of the edit commands: each dialog takes the next
// answer from its queue (nothing queued: Cancel) and records what it was shown.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit_dialogs.h"
#include "platform/bitmap.h"

namespace navo {

// A report as the scripted dialogs keep it, to be read after the call: the pictures are
// copies (the caller's are gone once it returns), and Images points at the copies, in
// this report and in every copy of it.
struct TNavoShownReport : TNavoReportRequest {
  explicit TNavoShownReport(const TNavoReportRequest& Request);
  TNavoShownReport(const TNavoShownReport& Other);
  TNavoShownReport& operator=(const TNavoShownReport& Other);
  ~TNavoShownReport() = default;

  std::vector<TBitmap> Pictures;

 private:
  void PointAtPictures();
};

// Answers from scripted queues (nothing queued: Cancel) and records what was shown.
class TNavoScriptedEditDialogs : public TNavoEditDialogs {
 public:
  bool NewModel(TNavoNewModelInput& Input) override;
  bool OpenModelFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SaveModelFileName(TNavoSaveAsRequest& Request) override;
  bool OpenImageFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SelectWeightGroups(TNavoShip& Ship, const std::vector<int32_t>& Offered,
                          std::vector<int32_t>& Ticked) override;
  bool SaveExportFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool OpenImportFileName(const std::string& InitialFolder, const std::string& Filter, std::string& FileName) override;
  bool SaveExportFileNameFiltered(const std::string& InitialFolder, const std::string& Filter, std::string& FileName,
                                  int32_t& FilterIndex) override;
  void ShowFileInformation(const std::vector<std::string>& Lines) override { FileInformation.push_back(Lines); }
  void ShowReport(const TNavoReportRequest& Report) override { Reports.emplace_back(Report); }
  bool ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) override;
  bool CopyPointValues(bool& X, bool& Y, bool& Z) override;
  bool ProjectPoints(bool& X, bool& Y, bool& Z) override;
  bool InsertPlane(const T3DCoordinate& Min, const T3DCoordinate& Max, T3DPlane& Plane, bool& AddCurve) override;
  bool IntersectLayers(const std::vector<TNavoSubdivisionLayer*>& Layers, TNavoSubdivisionLayer*& Layer1,
                       TNavoSubdivisionLayer*& Layer2) override;
  bool ExportDXF2D(TNavoDXFExport2DInput& Input) override;
  bool EditCriticalPoints(TNavoShip& Ship) override;
  bool ExtractCriticalPoints(TNavoExtractCriticalPointsInput& Input) override;
  bool HullformTransformation(TNavoShip& Ship, bool& Modified) override;

  // ---- Layers, cuts, surface tools and CFD meshes: each answer acts as the user would ----
  bool EditLayers(TNavoShip& Ship) override { return Answer(LayerDialogAnswers, Ship); }
  void ShowDevelopedPlates(TNavoShip&, std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Patches) override {
    DevelopedPlatesShown.push_back(static_cast<int32_t>(Patches.size()));
  }
  bool EditLayerSelection(TNavoShip& Ship, std::vector<TNavoSubdivisionLayer*>& Layers) override;
  bool EditIntersections(TNavoShip& Ship) override { return Answer(IntersectionAnswers, Ship); }
  bool EditCFDMeshes(TNavoShip& Ship) override { return Answer(CFDMeshAnswers, Ship); }
  bool InterrogateSurface(const std::string& Units, std::array<T3DCoordinate, 3>& Values) override;
  std::deque<std::function<bool(TNavoShip&)>> IntersectionAnswers, CFDMeshAnswers;
  std::deque<std::optional<std::array<T3DCoordinate, 3>>> InterrogationAnswers;
  std::vector<std::array<T3DCoordinate, 3>> InterrogationsShown;  // the presets each time
  std::deque<std::function<bool(TNavoShip&)>> LayerDialogAnswers;
  std::vector<int32_t> DevelopedPlatesShown;  // the plate count each time
  std::deque<std::optional<std::vector<int32_t>>> LayerSelectionAnswers;  // ticked positions among all layers
  std::vector<std::vector<TNavoSubdivisionLayer*>> LayerSelectionsShown;    // the ticked layers offered
  static bool Answer(std::deque<std::function<bool(TNavoShip&)>>& Answers, TNavoShip& Ship);

  // ---- The geometry commands' value dialogs ----
  bool ExtrudeVector(const std::string& Units, T3DCoordinate& Vector) override;
  bool ExtrudeDeck(TNavoExtrudeDeckInput& Input) override;
  bool VectorValues(const std::string& Caption, const std::string& Units, T3DCoordinate& Values) override;
  bool MirrorPlane(T3DPlane& Plane, bool& Connect) override;
  bool AddBox(const std::string& Units, TNavoBoxInput& Input) override;
  bool AddCylinder(const std::string& Units, TNavoCylinderInput& Input) override;
  bool SelectLayers(TNavoShip& Ship, TNavoSelectMode Mode, std::vector<void*>& Chosen) override;
  std::deque<std::optional<T3DCoordinate>> VectorAnswers;  // extrusion and the three-value dialog
  std::deque<std::optional<TNavoExtrudeDeckInput>> DeckAnswers;
  std::deque<std::optional<std::pair<T3DPlane, bool>>> MirrorAnswers;
  std::deque<std::optional<TNavoBoxInput>> BoxAnswers;
  std::deque<std::optional<TNavoCylinderInput>> CylinderAnswers;
  std::deque<std::optional<std::vector<int32_t>>> LayerAnswers;  // ticked positions among the layers with faces
  std::vector<std::string> VectorCaptionsShown;
  std::vector<TNavoSelectMode> SelectModesShown;
  bool IGESImportSettings(bool& ImportInteriorPoints, bool& SetCreaseEdges) override;
  bool ChooseProjection(int32_t& View) override;
  std::deque<std::optional<int32_t>> ProjectionAnswers;  // the chosen view

  std::deque<std::optional<std::array<bool, 2>>> IGESSettingsAnswers;  // interior points, crease edges
  int32_t IGESSettingsShown = 0;
  std::deque<std::optional<TNavoNewModelInput>> NewModelAnswers;
  std::deque<std::optional<std::string>> FileNameAnswers;  // open, save and image dialogs alike
  std::deque<std::optional<int32_t>> FilterIndexAnswers;   // filtered save dialogs; none: the proposed entry
  std::deque<std::optional<int32_t>> VersionAnswers;       // save dialog's version; none: the preselected
  std::deque<std::optional<std::array<bool, 3>>> AxisAnswers;
  std::deque<std::optional<int32_t>> HistoryAnswers;  // the chosen step's index
  std::deque<std::optional<std::vector<int32_t>>> GroupAnswers;  // the ticked groups
  struct TPlaneAnswer {
    T3DPlane Plane;
    bool AddCurve;
  };
  std::deque<std::optional<TPlaneAnswer>> PlaneAnswers;
  std::deque<std::optional<std::array<int32_t, 2>>> LayerPairAnswers;  // positions in the offered list

  // Critical points and the transformation: each answer edits the model as the user
  // would in the dialog and returns the dialog's result (Modified set by the answer).
  std::deque<std::function<bool(TNavoShip&)>> CriticalPointAnswers;
  std::deque<std::optional<TNavoExtractCriticalPointsInput>> ExtractAnswers;
  std::deque<std::function<bool(TNavoShip&, bool& Modified)>> TransformationAnswers;

  std::vector<TNavoNewModelInput> NewModelShown;  // the presets each time
  std::vector<TNavoSaveAsRequest> SaveAsShown;
  std::vector<std::string> OpenFiltersShown;   // open, import and image dialogs
  std::vector<std::vector<int32_t>> GroupsOffered;
  std::vector<std::array<T3DCoordinate, 2>> PlaneRangesShown;
  std::vector<std::vector<TNavoSubdivisionLayer*>> LayersOffered;
  // What each export dialog was shown: its folder, filter and proposed name.
  struct TExportShown {
    std::string InitialFolder, Filter, FileName;
  };
  std::vector<TExportShown> ExportsShown;
  std::vector<std::vector<std::string>> FileInformation;
  std::vector<TNavoShownReport> Reports;
  // Tank, loading and analysis dialogs: each answer edits the model as the user would
  // and returns the dialog's result; the kinds shown in order.
  bool ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) override;
  bool SoundingTables(TNavoShip& Ship, TNavoSoundingTableInput& Input) override;
  bool WindMoments(TNavoShip& Ship, TNavoWindMomentInput& Input) override;
  bool AnalysisSettings(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Input) override;
  bool DeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase) override;
  // Resistance: each answer edits the module as the user would and returns OK or Cancel.
  bool Resistance(TNavoShip& Ship) override { return Answer(ResistanceAnswers, Ship); }
  std::deque<std::function<bool(TNavoShip&)>> ResistanceAnswers;
  // The wave-resistance file window: each answer edits the values as the user would.
  bool MichletFile(TNavoShip& Ship, TNavoMichletInput& Input) override {
    MichletShown.push_back(Input);
    if (MichletAnswers.empty()) return false;
    const auto answer = std::move(MichletAnswers.front());
    MichletAnswers.pop_front();
    return answer(Ship, Input);
  }
  std::deque<std::function<bool(TNavoShip&, TNavoMichletInput&)>> MichletAnswers;
  std::vector<TNavoMichletInput> MichletShown;
  std::deque<std::optional<TNavoAnalysisSettings>> AnalysisAnswers;
  std::vector<TNavoAnalysisSettings> AnalysisShown;
  std::deque<std::function<bool(TNavoShip&, TNavoLoadCase*)>> DeadweightAnswers;
  std::vector<TNavoLoadCase*> DeadweightCasesShown;
  std::deque<std::function<bool(TNavoShip&)>> ModelDialogAnswers;
  std::vector<TNavoModelDialog> ModelDialogsShown;
  std::deque<std::optional<TNavoSoundingTableInput>> SoundingTableAnswers;
  std::vector<TNavoSoundingTableInput> SoundingTablesShown;
  std::deque<std::optional<TNavoWindMomentInput>> WindMomentAnswers;
  std::vector<TNavoWindMomentInput> WindMomentsShown;
  std::deque<std::optional<TNavoDXFExport2DInput>> DXFExport2DAnswers;
  std::vector<TNavoDXFExport2DInput> DXFExport2DShown;  // the presets each time
};

}  // namespace navo
