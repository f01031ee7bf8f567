// The edit-command object of one model: every command that changes the model runs
// through it (guards, dialog, undo snapshot, change, rebuild and redraw). The ship owns
// it; Install puts it in place of the ship's basic one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit_dialogs.h"
#include "model/background_image_data.h"
#include "model/model_types.h"
#include "platform/screen_types.h"
#include "platform/value_types.h"
#include "ship/ship_edit.h"

namespace navo {

class TBitmap;
class TNavoFlowline;
class TNavoGeneralCargoModel;
class TNavoIntersection;
class TNavoModelViewport;
class TNavoMoveableObjectList;
class TNavoProgressReport;
class TNavoShip;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;
class TNavoTankExternal;
class TNavoUndoObject;

class TNavoEdit : public TNavoShipEdit {
 public:
  explicit TNavoEdit(TNavoShip* Owner);
  ~TNavoEdit() override;

  // The ship's edit-command object, installed first when the ship still has its basic one.
  static TNavoEdit& Install(TNavoShip& Ship);

  // The windows the commands open dialogs through; not owned. Null: none (headless).
  void SetDialogs(TNavoEditDialogs* Dialogs) { FDialogs = Dialogs; }
  TNavoEditDialogs& Dialogs() const;

  // ---- Undo ----
  // The snapshot road (CreateUndoObject, CreatePendingUndoObject, CreateRedoObject, Undo,
  // Redo, Undo_Clear) is TNavoShipEdit's.
  // The undo-history dialog; on OK the model goes to the chosen step.
  void Undo_ShowHistory();
  // Goes to the step at Index of the undo list, as a choice in the history does.
  void Undo_GoTo(int32_t Index);
  // The main window's undo and redo captions and states.
  bool CanUndo() const;
  bool CanRedo() const;
  std::string UndoCaption() const;

  // ---- Native model files ----
  // The unsaved-model question: true to go on (saved, or not wanted), false to stop.
  bool QuerySaveChanges();
  bool File_Close();
  bool File_BackupAvailable(std::string& Filename);
  // Loads a backup as an unnamed, changed model, after the unsaved-model question.
  bool File_RestoreBackup(const std::string& Filename);
  // Shows the folder of the automatic backups in the desktop's file manager; false, with
  // a message naming the folder, when it cannot be shown.
  bool File_ShowBackupLocation();
  void File_Info();
  // The open dialog, the unsaved-model question, then File_Load(name).
  bool File_Load();
  // Loads the named model file; false with the model as it was and the file's message
  // when the file cannot be read.
  bool File_Load(const std::string& FileName) override;
  // Saves under the model's name, asking for one when none is chosen; false when nothing
  // was written (the old file is then whole, the model still changed).
  bool File_Save();
  bool File_Save(const std::string& FileName) override;
  bool File_SaveAs();
  // The recent file at Index, after the unsaved-model question.
  bool File_OpenRecent(int32_t Index);

  // ---- Tank files (edit_tank_files.cpp) ----
  // The groups that hold tanks offered for a choice, a name asked for in the export
  // folder, then the ticked groups' tanks written as a tank-list file; what the file does
  // not carry is shown. False when cancelled or nothing was written.
  bool Tanks_Export();
  // A tank-list file chosen in the import folder and appended; a refused file is shown
  // and leaves the model as it was.
  bool Tanks_Import();
  // A tank text file chosen in the import folder replaces the tanks; a refused file is
  // shown with its line and leaves the model as it was.
  bool Tanks_ImportText();
  // An external tank file chosen in the import folder becomes Tank's mesh.
  bool ExternalTank_Import(TNavoTankExternal& Tank);

  // ---- Hull imports (edit_imports.cpp) ----
  // A chine file chosen in the import folder, read whole first (a file that cannot serve
  // is reported and changes nothing); after the unsaved-model question and the number of
  // points per chine, the model is emptied and built from the chines as one undo step.
  // Chines the hull cannot be built from are reported and leave the model as it was.
  bool File_ImportChines();
  // The most control points per chine a hull is built with.
  static constexpr int32_t kMaxPointsPerImportedChine = 200;

  // ---- Recent files (full paths with extension, newest first, at most kMaxRecentFiles) ----
  void AddToRecentFiles(const std::string& Filename);
  void DeleteFromRecentFiles(const std::string& Filename);
  std::string GetRecentFile(int32_t Index) const;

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

  // ---- Oil outflow (edit_oil_outflow.cpp) ----
  // Calculates the model's oil fuel outflow and shows its report under "Accidental oil
  // fuel outflow performance"; input it cannot compute is refused with a message naming
  // it, and a calculation that fails shows what it reported so far and why. The model
  // stays as it was. True when the calculation ran through.
  bool OilOutflow_Calculate();

  // ---- Reports and pictures ----
  void ShowReport(const std::vector<std::string>& Strings, const std::string& Title,
                  const std::vector<const TBitmap*>& Images = {});
  // A one-page report of a viewport's picture (rendered at 3000 x 2000 on white by the
  // caller), turned upright when it is wider than high and shown at half its size under
  // the title Description. An empty picture shows nothing.
  void PrintViewportToReport(TBitmap Picture, const std::string& Description);

  // ---- Background images ----
  // Asks for a picture file and attaches it to Viewport's view as ImageType: a picture
  // already there is replaced after a question. The file is read completely before the
  // model changes, so one that cannot be read is reported and leaves the old picture.
  // One undo step; false when nothing changed.
  bool BackgroundImage_Open(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);
  // After a question, removes the newest picture of Viewport's view and ImageType from
  // the model and the views that show it, as one undo step; false when nothing changed.
  bool BackgroundImage_Delete(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType);

  // ---- Selection and control points ----
  void Selection_Clear();
  void Selection_SelectAll();
  void Selection_SelectWindow(TNavoModelViewport& Viewport, TPoint SelectStart, TPoint SelectEnd);
  void Selection_Delete();
  TNavoSubdivisionControlPoint* Point_New();
  void Point_Collapse();
  void Point_CopyValues();
  void Point_RemoveUnused();
  void Point_ProjectStraightLine();
  // Control points where the edges cross a principal plane chosen in the insert-plane
  // dialog, with a control curve along them when asked; one undo step when points came.
  void Point_InsertPlane();
  // Control points where the faces of two layers chosen in the intersect-layers dialog
  // meet; one undo step when points were found.
  void Point_IntersectLayer();
  void Point_Lock();
  void Point_Unlock();
  void Point_UnlockAll();
  bool ProceedWhenLockedPoints();
  // The control-point form's coordinate entry on Axis (0 X, 1 Y, 2 Z) for every selected
  // point: Text is a number, or "@" and a number added to each point's own coordinate.
  // False (nothing changed, no undo step) for a text that is no finite number or a value
  // every point already has.
  bool Point_SetCoordinate(int32_t Axis, const std::string& Text);
  // Moves every selected, unlocked point by Delta as one undo step (the form's step
  // buttons, nudging).
  void Point_MoveSelected(const T3DCoordinate& Delta);
  // The control-point form's corner box for every selected point: a corner, or the type
  // its crease edges give it. No undo step when no point changes.
  void Point_SetCorner(bool Corner);

  // ---- Whole model ----
  // Empty when Input makes a sound net, else the message that says why not.
  static std::string ValidateNewModel(const TNavoNewModelInput& Input);
  static constexpr int32_t kMaxNewModelPoints = 100;  // per direction
  // The unsaved-model question and the new-model dialog, then the new hull.
  bool Model_New();
  // The new hull from Input without asking (the modeller's first model); false when the
  // input is refused.
  bool Model_New(const TNavoNewModelInput& Input);
  void Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers);
  void Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers);
  void Model_PutAtBaseline();

  // ---- Intersections ----
  // A cut of the kind at Distance, kept in its list by position; none for a free plane,
  // an offset the list already has, or a plane that cuts nothing.
  TNavoIntersection* Intersection_Add(TNavoIntersectionType IntType, float Distance);

  // ---- Edges (the selected control edges, newest selection first) ----
  // Edges between two faces are removed, their faces joined; one undo step, none when
  // no edge qualified.
  void Edge_Collapse();
  // Inverts each edge's crease flag; one undo step.
  void Edge_Crease();
  // Splits each edge at its middle by a new, selected control point, the last of which
  // becomes the active point; one undo step, none when no point was inserted.
  void Edge_Split();

  // ---- Layers ----
  // A new, empty layer in the preferences' layer colour, as one undo step.
  TNavoSubdivisionLayer* Layer_New();
  // Deletes every layer without faces while more than one layer remains (the tanks let
  // go of them first); the active layer stays, or the last becomes active. Unless Quiet:
  // one undo step and a message with the count when any went, nothing otherwise.
  void Layer_DeleteEmpty(bool Quiet);
  // The layer box's choice: the selected faces move into Layer as one undo step; Layer
  // becomes the active layer, which receives new faces.
  void Layer_SetActive(TNavoSubdivisionLayer* Layer);

  // ---- Flow lines ----
  // A flow line from Source, a point of the view plane of View, as one undo step; none
  // (no step, the model as it was) when the stream gives no line from there.
  TNavoFlowline* Flowline_Add(const T2DCoordinate& Source, TNavoViewType View);

 private:
  // The import dialog in the import folder with Filter; the chosen folder becomes the
  // next start.
  bool AskImportFileName(const char* Filter, std::string& FileName);
  // Asks for the points per chine, offering the smallest count of the chines (at most
  // kMaxPointsPerImportedChine); the answer is raised to 3 and lowered to that offer.
  // False when cancelled or not an integer (said so).
  bool AskPointsPerChine(int32_t SmallestCount, int32_t& Np);
  // Locks or unlocks the selected points as one undo step.
  void SetSelectedLocked(bool Locked);

  TNavoEditDialogs* FDialogs = nullptr;
  // The copy-values dialog's ticks live as long as the edit object.
  std::array<bool, 3> FCopyPointValues{true, true, true};
};

}  // namespace navo
