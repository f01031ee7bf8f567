/*
 * Stands in for the program's dialogs in tests: a call takes the next answer from a queue the test
 * filled beforehand and returns true, or returns false as a cancelled dialog would. Many methods
 * first record what they were shown, so a test can check it afterwards, cancelled calls included.
 * Simple dialogs copy a queued value into the caller's arguments, while those that edit the ship
 * run a queued function on it. Several dialogs draw on one queue, so their answers must be queued
 * in the order in which the dialogs will open. The shown-report type keeps a report request
 * together with copies of its bitmaps.
 */
#include "support/scripted_edit_dialogs.h"

#include "commands/edit/layer_selection.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Takes the next scripted answer; an empty queue cancels.
template <typename T>
std::optional<T> NextAnswer(std::deque<std::optional<T>>& Queue) {
  // There are two ways to cancel: an empty queue, or a queued nullopt, which is used up. With
  // {nullopt, 5} the first call cancels, the second gives 5 and the third cancels again.
  if (Queue.empty()) return std::nullopt;
  std::optional<T> answer = std::move(Queue.front());
  Queue.pop_front();
  return answer;
}

}  // namespace

// The base copy brings pointers to the caller's bitmaps, which may be gone by the time a test
// looks, so each bitmap is copied and the pointers are then redirected. A null image becomes an
// empty bitmap rather than being skipped, which keeps the positions in Pictures equal to those in
// the request. The redirecting waits until the last push_back, since adding a picture could move
// the earlier ones.
TNavoShownReport::TNavoShownReport(const TNavoReportRequest& Request) : TNavoReportRequest(Request) {
  for (const TBitmap* image : Request.Images) Pictures.push_back(image != nullptr ? *image : TBitmap());
  PointAtPictures();
}

// The copied Images still point into Other's Pictures and would dangle once Other is gone, so they
// are set again to this object's own copies.
TNavoShownReport::TNavoShownReport(const TNavoShownReport& Other) : TNavoReportRequest(Other), Pictures(Other.Pictures) {
  PointAtPictures();
}

TNavoShownReport& TNavoShownReport::operator=(const TNavoShownReport& Other) {
  if (this == &Other) return *this;
  TNavoReportRequest::operator=(Other);
  Pictures = Other.Pictures;
  // Must come after both assignments: the base assignment overwrites Images with Other's pointers,
  // and assigning Pictures may put the bitmaps at new addresses.
  PointAtPictures();
  return *this;
}

// Rebuilds Images from Pictures, one pointer per picture in the same order. It has to run after
// any change to Pictures. No entry is null afterwards, even where the original request had a null
// image.
void TNavoShownReport::PointAtPictures() {
  Images.clear();
  for (const TBitmap& picture : Pictures) Images.push_back(&picture);
}

bool TNavoScriptedEditDialogs::NewModel(TNavoNewModelInput& Input) {
  // Recorded before the answer is taken, so the list holds the values the dialog opened with, also
  // when it is cancelled. On cancel Input stays as it was.
  NewModelShown.push_back(Input);
  const auto answer = NextAnswer(NewModelAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

// FileNameAnswers also serves the image, import, save and export dialogs, so a test that opens a
// model and then exports it queues the two names in that order.
bool TNavoScriptedEditDialogs::OpenModelFileName(const std::string&, const std::string& Filter, std::string& FileName) {
  OpenFiltersShown.push_back(Filter);
  const auto answer = NextAnswer(FileNameAnswers);
  if (!answer) return false;
  FileName = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::SaveModelFileName(TNavoSaveAsRequest& Request) {
  SaveAsShown.push_back(Request);
  const auto answer = NextAnswer(FileNameAnswers);
  // The version is taken before the cancel test, so a cancelled save uses up a version too. With
  // names {nullopt, "b"} and versions {1, 2}, the second save gets "b" with version 2. A missing
  // or nullopt version keeps the index the request came with.
  const auto version = NextAnswer(VersionAnswers);
  if (!answer) return false;
  Request.FileName = *answer;
  if (version) Request.VersionIndex = *version;
  return true;
}

bool TNavoScriptedEditDialogs::OpenImageFileName(const std::string& InitialFolder, const std::string& Filter,
                                                 std::string& FileName) {
  return OpenModelFileName(InitialFolder, Filter, FileName);
}

// The answer replaces Ticked as a whole and isn't checked against Offered.
bool TNavoScriptedEditDialogs::SelectWeightGroups(TNavoShip&, const std::vector<int32_t>& Offered,
                                                  std::vector<int32_t>& Ticked) {
  GroupsOffered.push_back(Offered);
  const auto answer = NextAnswer(GroupAnswers);
  if (!answer) return false;
  Ticked = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::SaveExportFileName(const std::string& InitialFolder, const std::string& Filter,
                                                  std::string& FileName) {
  // FileName here is still the name the caller suggested; the answer overwrites it below.
  ExportsShown.push_back({InitialFolder, Filter, FileName});
  const auto answer = NextAnswer(FileNameAnswers);
  if (!answer) return false;
  FileName = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::SaveExportFileNameFiltered(const std::string& InitialFolder, const std::string& Filter,
                                                          std::string& FileName, int32_t& FilterIndex) {
  // A cancelled file name returns before FilterIndexAnswers is touched, so, unlike the versions in
  // SaveModelFileName, filter answers are queued only for accepted names. Without a filter answer
  // the caller's FilterIndex stands.
  if (!SaveExportFileName(InitialFolder, Filter, FileName)) return false;
  if (const auto answer = NextAnswer(FilterIndexAnswers)) FilterIndex = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::OpenImportFileName(const std::string& InitialFolder, const std::string& Filter,
                                                  std::string& FileName) {
  return OpenModelFileName(InitialFolder, Filter, FileName);
}

// The scripted answer is an index, looked up in the ship when the dialog opens, so a test needs no
// pointer to an undo object beforehand.
bool TNavoScriptedEditDialogs::ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) {
  const auto answer = NextAnswer(HistoryAnswers);
  if (!answer) return false;
  Selected = Ship.GetUndoObject(*answer);
  return true;
}

bool TNavoScriptedEditDialogs::CopyPointValues(bool& X, bool& Y, bool& Z) {
  const auto answer = NextAnswer(AxisAnswers);
  if (!answer) return false;
  X = (*answer)[0];
  Y = (*answer)[1];
  Z = (*answer)[2];
  return true;
}

// Shares AxisAnswers with CopyPointValues, so answers for both dialogs go into one queue in call
// order.
bool TNavoScriptedEditDialogs::ProjectPoints(bool& X, bool& Y, bool& Z) { return CopyPointValues(X, Y, Z); }

bool TNavoScriptedEditDialogs::InsertPlane(const T3DCoordinate& Min, const T3DCoordinate& Max, T3DPlane& Plane,
                                           bool& AddCurve) {
  // The range is kept only for the test to check; the scripted plane is passed on without being
  // held against it.
  PlaneRangesShown.push_back({Min, Max});
  const auto answer = NextAnswer(PlaneAnswers);
  if (!answer) return false;
  Plane = answer->Plane;
  AddCurve = answer->AddCurve;
  return true;
}

bool TNavoScriptedEditDialogs::IntersectLayers(const std::vector<TNavoSubdivisionLayer*>& Layers,
                                               TNavoSubdivisionLayer*& Layer1, TNavoSubdivisionLayer*& Layer2) {
  LayersOffered.push_back(Layers);
  const auto answer = NextAnswer(LayerPairAnswers);
  if (!answer) return false;
  // An index outside the offered layers gives a null layer while the dialog still returns true.
  // With three layers, the answer {0, 3} sets Layer1 to the first and Layer2 to null.
  const auto at = [&](int32_t Index) {
    return Index >= 0 && Index < static_cast<int32_t>(Layers.size()) ? Layers[Index] : nullptr;
  };
  Layer1 = at((*answer)[0]);
  Layer2 = at((*answer)[1]);
  return true;
}

// ---- The geometry commands' value dialogs ----

bool TNavoScriptedEditDialogs::ExtrudeVector(const std::string& Units, T3DCoordinate& Vector) {
  // Takes its answer from VectorAnswers and adds an entry to VectorCaptionsShown, so a test
  // counting captions must count extrusions too.
  return VectorValues("", Units, Vector);
}

bool TNavoScriptedEditDialogs::ExtrudeDeck(TNavoExtrudeDeckInput& Input) {
  const auto answer = NextAnswer(DeckAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::EditCriticalPoints(TNavoShip& Ship) { return Answer(CriticalPointAnswers, Ship); }

bool TNavoScriptedEditDialogs::ExtractCriticalPoints(TNavoExtractCriticalPointsInput& Input) {
  const auto answer = NextAnswer(ExtractAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::VectorValues(const std::string& Caption, const std::string&, T3DCoordinate& Values) {
  VectorCaptionsShown.push_back(Caption);
  const auto answer = NextAnswer(VectorAnswers);
  if (!answer) return false;
  Values = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::MirrorPlane(T3DPlane& Plane, bool& Connect) {
  const auto answer = NextAnswer(MirrorAnswers);
  if (!answer) return false;
  Plane = answer->first;
  Connect = answer->second;
  return true;
}

bool TNavoScriptedEditDialogs::AddBox(const std::string&, TNavoBoxInput& Input) {
  const auto answer = NextAnswer(BoxAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::AddCylinder(const std::string&, TNavoCylinderInput& Input) {
  const auto answer = NextAnswer(CylinderAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::SelectLayers(TNavoShip& Ship, TNavoSelectMode Mode, std::vector<void*>& Chosen) {
  SelectModesShown.push_back(Mode);
  TNavoLayerSelection picker;
  picker.Refill(Ship.Surface());
  const auto answer = NextAnswer(LayerAnswers);
  if (!answer) return false;
  // Clears whatever Refill ticked, so that only the scripted rows count: {0, 2} leaves just rows 0
  // and 2 ticked. A cancelled call returns before this and before Apply.
  for (int32_t i = 0; i < picker.NumberOfLayers(); ++i) picker.SetTicked(i, false);
  for (int32_t index : *answer) picker.SetTicked(index, true);
  picker.Apply(Ship.Surface(), Mode);
  Chosen = picker.Chosen(Ship.Surface(), Mode);
  return true;
}

// Runs the next queued function on the ship, and its result becomes the dialog's. The function is
// moved out and popped before it runs, so it isn't destroyed while running and may itself open a
// dialog that uses the same queue. An empty function counts as a cancel and is used up.
bool TNavoScriptedEditDialogs::Answer(std::deque<std::function<bool(TNavoShip&)>>& Answers, TNavoShip& Ship) {
  if (Answers.empty()) return false;
  auto answer = std::move(Answers.front());
  Answers.pop_front();
  return answer && answer(Ship);
}

bool TNavoScriptedEditDialogs::EditLayerSelection(TNavoShip& Ship, std::vector<TNavoSubdivisionLayer*>& Layers) {
  LayerSelectionsShown.push_back(Layers);
  TNavoLayerSelection picker;
  // The incoming Layers are recorded but not preset; the scripted rows are ticked on top of an
  // empty preset. Unlike SelectLayers, nothing is applied to the ship here: the ticked layers are
  // only handed back.
  picker.Preset(Ship.Surface(), {});
  const auto answer = NextAnswer(LayerSelectionAnswers);
  if (!answer) return false;
  for (int32_t index : *answer) picker.SetTicked(index, true);
  Layers = picker.TickedLayers();
  return true;
}

bool TNavoScriptedEditDialogs::InterrogateSurface(const std::string&, std::array<T3DCoordinate, 3>& Values) {
  InterrogationsShown.push_back(Values);
  const auto answer = NextAnswer(InterrogationAnswers);
  if (!answer) return false;
  Values = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::HullformTransformation(TNavoShip& Ship, bool& Modified) {
  // Cleared first, so a cancelled dialog reports no change even if the caller passed in true. The
  // scripted function receives the same reference and sets it when it changes the ship.
  Modified = false;
  if (TransformationAnswers.empty()) return false;
  auto answer = std::move(TransformationAnswers.front());
  TransformationAnswers.pop_front();
  return answer && answer(Ship, Modified);
}

bool TNavoScriptedEditDialogs::IGESImportSettings(bool& ImportInteriorPoints, bool& SetCreaseEdges) {
  // Counts cancelled showings too.
  ++IGESSettingsShown;
  const auto answer = NextAnswer(IGESSettingsAnswers);
  if (!answer) return false;
  ImportInteriorPoints = (*answer)[0];
  SetCreaseEdges = (*answer)[1];
  return true;
}

bool TNavoScriptedEditDialogs::ChooseProjection(int32_t& View) {
  const auto answer = NextAnswer(ProjectionAnswers);
  if (!answer) return false;
  View = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::ExportDXF2D(TNavoDXFExport2DInput& Input) {
  DXFExport2DShown.push_back(Input);
  const std::optional<TNavoDXFExport2DInput> answer = NextAnswer(DXFExport2DAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

// One queue serves every Kind, and the function isn't told which one was asked for; a test checks
// that through ModelDialogsShown.
bool TNavoScriptedEditDialogs::ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) {
  ModelDialogsShown.push_back(Kind);
  if (ModelDialogAnswers.empty()) return false;
  auto answer = std::move(ModelDialogAnswers.front());
  ModelDialogAnswers.pop_front();
  return answer && answer(Ship);
}

bool TNavoScriptedEditDialogs::SoundingTables(TNavoShip&, TNavoSoundingTableInput& Input) {
  SoundingTablesShown.push_back(Input);
  const auto answer = NextAnswer(SoundingTableAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::WindMoments(TNavoShip&, TNavoWindMomentInput& Input) {
  WindMomentsShown.push_back(Input);
  const auto answer = NextAnswer(WindMomentAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

bool TNavoScriptedEditDialogs::AnalysisSettings(TNavoModelDialog Kind, TNavoShip&, TNavoAnalysisSettings& Input) {
  // Goes into the same list as ModelDialog's kinds, so the list gives the order of both sorts of
  // call, though the answers here come from AnalysisAnswers.
  ModelDialogsShown.push_back(Kind);
  AnalysisShown.push_back(Input);
  const auto answer = NextAnswer(AnalysisAnswers);
  if (!answer) return false;
  Input = *answer;
  return true;
}

// Works as Answer does, but its functions also receive the load case, so it takes and pops them
// itself.
bool TNavoScriptedEditDialogs::DeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase) {
  DeadweightCasesShown.push_back(LoadCase);
  if (DeadweightAnswers.empty()) return false;
  auto answer = std::move(DeadweightAnswers.front());
  DeadweightAnswers.pop_front();
  return answer && answer(Ship, LoadCase);
}

}  // namespace navo
