// The loading menus' commands: load cases, weight groups and items, wind silhouettes,
// critical points, cargo models and moveable objects, their files and reports, and the
// loading-computer part's own command object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/loading/loadicator_edit.h"
#include "commands/room_commands.h"
#include "model/draft_mark.h"

namespace navo {

class TNavoCriticalPoint;
class TNavoGeneralCargoModel;
class TNavoHydrostaticCalc;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoLoadCrane;
class TNavoProgressReport;
class TNavoSummaryHost;

// The roll amplitudes of the weather criterion by metacentric height and displacement.
struct TNavoRollAmplitudeTable {
  std::vector<float> Displacements, GMs;
  std::vector<std::vector<float>> Amplitudes;  // [GM][displacement], degrees
};

// The readings of one draft mark as typed: port (0) and starboard (1).
struct TNavoDraftMarkInputRecord {
  TNavoDraftMark* DraftMark = nullptr;
  std::string Value;
  TNavoDraftMarkError Error = deNone;
};
using TNavoDraftMarkInputData = std::vector<std::array<TNavoDraftMarkInputRecord, 2>>;

class TNavoLoadingCommands : public TNavoRoomCommands {
 public:
  explicit TNavoLoadingCommands(TNavoEdit& Edit);

  // ---- Load cases and the weight list as exchange files ----
  // Each asks for its file through the UI host's file dialogs (a cancelled dialog does
  // nothing) and shows what went wrong in message dialogs.
  // The .lc file of all load cases, or of the unlocked ones only; no dialog when no case
  // qualifies. True when the file was written.
  bool ExportLoadCases(bool IncludeLockedCases);
  // Merges the load cases of an .lc file; true when at least one was added.
  bool ImportLoadCases();
  // The .vwd file of the whole weight list; true when it was written.
  bool ExportWeightItems();
  // Merges the weight items of a .csv file (a chosen name ending in ".csv") or else of a
  // .vwd file, the latter as one undo step; true when the weight list changed.
  bool ImportWeightItems();
  // ---- Cargo models and moveable objects (edit_loading_objects.cpp) ----
  // A *.dae or *.klm file chosen in the import folder becomes Model's mesh, under the
  // hourglass. A refused file is shown as an error and gives false, the model as it was;
  // what the reader set right is shown. When an equal model is already in the list the
  // user is asked whether to use it; unless they answer No, ExistingModel is that model,
  // which the caller uses instead of Model. False when cancelled.
  bool CargoModel_Import(TNavoGeneralCargoModel& Model, TNavoGeneralCargoModel*& ExistingModel,
                         TNavoProgressReport* ProgressBar = nullptr);
  // The moveable-object dialog on List; after OK on a light-ship list the user is asked
  // "Update loadcases?" before every case takes the list's positions. True on OK.
  bool MoveableObjects_Edit(TNavoMoveableObjectList& List);
  // The draft readings report (edit_draft_readings.cpp) of a calculation solved for the
  // position the readings give: readings as typed, the draughts at each enabled mark with
  // their errors ("-" for a reading that is no number), list, draughts and trim, and the
  // particulars of the floating body.
  void Hydrostatics_DraftReadingsReport(const TNavoHydrostaticCalc& Hydrostatics,
                                        const TNavoDraftMarkInputData& Inputdata);

  // ---- Weight list and roll amplitudes (edit_weight_reports.cpp) ----
  // One table per group with weight items.
  void WeightGroup_ReportWeights();
  // The weather criterion's roll amplitude (degrees) for Δ 1500..6500 by 100 and GM
  // 0.2..3.0 by 0.1, with the first wind silhouette's hull type and bilge keels; a
  // displacement the hull cannot float at gives zeros. Empty without a silhouette.
  TNavoRollAmplitudeTable RollAmplitudes() const;
  // Those amplitudes as a report in tables of 13 displacements; nothing without a
  // wind silhouette.
  void WindSilhouette_Phi_A_Table();

  // ---- Load cases, weight groups and wind (edit_load_cases.cpp) ----
  // The editor after the main-particulars and criteria guards and the model check, under
  // one undo step ("modify loadcases"): the steps taken inside go with it.
  bool LoadCases_Edit();
  // A case holding one light-ship item (with the first filter when there is one), as one
  // undo step.
  TNavoLoadCase* LoadCase_New();
  // One undo step for a case of the list: it goes with what refers to it. A case not in
  // the list (or null) changes nothing. True when it went.
  bool LoadCase_Delete(TNavoLoadCase* Loadcase);
  // A crane named "Crane " and the count; no undo step (the editor holds one).
  TNavoLoadCrane* LoadCases_NewCrane();
  void LoadCases_Order();
  // The library of criteria sets in its editor (not a choice for the model): kept when
  // the editor ends with OK and nothing unsaved, as it was otherwise. The model is not
  // touched. True when the library was kept.
  bool LoadCases_EditCriteria();
  // The summary report of the cases the user picks through Host (solved first where they
  // are not); true when a report was shown.
  bool LoadCases_Summary(TNavoSummaryHost& Host);
  // The items whose group is hidden from the load cases; true when there are any.
  bool Loadcases_CheckHiddenGroups(std::vector<TNavoLoadCaseItem*>& LoadcaseItems) const;
  // The weight-group dialog (no undo step: the callers hold one); true on OK.
  bool WeightGroups_Edit();
  // The wind-silhouette dialog under one undo step; true on OK.
  bool WindSilhouette_Edit();
  // The wind-moment settings and the silhouettes' ticks; a changed value marks the model
  // changed (no undo step). True on OK.
  bool WindSilhouette_CalculateWindMoments();
  // The strength-envelope window under one undo step: Cancel puts the envelopes back as
  // they were; OK leaves each envelope's points ordered by position. True on OK.
  bool ProjectSettings_EditEnvelopes();

  // ---- Critical points (edit_critical_points.cpp) ----
  // A new critical point appended to the model's (the dialog's inserted rows).
  TNavoCriticalPoint* Criticalpoint_New();
  // The critical-points dialog edits the points live under one undo step ("edit critical
  // points"); Cancel puts every point back as it was. True on OK.
  bool Criticalpoint_Edit();
  // Critical points at the limit points of the selected control points and of both ends
  // of the selected edges, ordered by x, y, z (to 0.001), typed, offset and named (the
  // type's prefix and the smallest free number) as the extract dialog says; one undo
  // step. The number of points made; 0 when nothing is selected or on Cancel.
  int32_t Criticalpoint_Extract();
  // Appends the table of Points (all the model's when null) to Destination; nothing for
  // no points.
  void Criticalpoint_Report(std::vector<std::string>& Destination, const std::vector<TNavoCriticalPoint*>* Points);
  // The report of the deck-line, margin-line, down-flooding, weather-tight and connection
  // points, in that order.
  void Criticalpoint_ShowReport();

 private:
  // The model's second command object, for its loading-computer part: the room owns it,
  // the edit object hands it out.
  friend class TNavoEdit;
  std::unique_ptr<TNavoLoadicatorEdit> FLoadicator;
};

}  // namespace navo
