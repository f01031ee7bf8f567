/*
 * Holds one ship model together: it builds the parts (surface, tanks, load cases, damage, oil
 * outflow, preferences, edit commands), connects them and empties them for a new model. Results
 * computed from the hull are not renewed here when something changes; SetBuild and the Update and
 * Invalidate methods mark them stale. Editing commands are passed on to FEdit, which can be
 * exchanged while the ship lives. Viewports and registered hydrostatic calculations are plain
 * pointers to objects that others own, whereas tanks, load cases and the item lists belong to the
 * ship. FStateSerial and FFileChanged together tell whether the model still matches its file.
 */
#include "ship/ship.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/numeric_tables.h"
#include "loading/load_case_list.h"
#include "model/model_reading.h"
#include "ship/ship_damage_host.h"
#include "ship/ship_edit.h"
#include "ship/ship_loading.h"
#include "ship/weight_group_tanks.h"
#include "stability/model_criterion_section.h"
#include "platform/main_window.h"
#include "platform/ui.h"
#include "report/html_entities.h"

namespace navo {

TNavoShip::TNavoShip() : TNavoShip(TPreferencesSource::User) {}

// The order of construction matters. The load-case list takes FLoading, the arrangements then take
// the list, the surface takes its layer colour from preferences that are already loaded, and the
// oil outflow takes the host made just before it. Clear() goes through nearly all the parts
// without testing for null, so it must stay after the last of them.
TNavoShip::TNavoShip(TPreferencesSource Preferences) {
  RandomSource = [](int32_t Range) { return RandomInteger(Range); };
  FTankList = std::make_unique<TNavoTankList>(this);
  FLoading = std::make_unique<TNavoShipLoading>(*this);
  FLoadCases = std::make_unique<TNavoLoadCaseList>(*FLoading, *FLoading);
  FLoading->FContainerArrangement.SetLoadCaseList(FLoadCases.get());
  FLoading->FCraneArrangement.SetLoadCaseList(FLoadCases.get());
  FLoading->FGeneralCargoArrangement.SetLoadCaseList(FLoadCases.get());
  FEdit = std::make_unique<TNavoShipEdit>(this);
  FPreferences = std::make_unique<TNavoPreferences>(this);
  if (Preferences == TPreferencesSource::User) {
    // Kept by the basic edit object until the command library's takes its place.
    TNavoNotices notices;
    FPreferences->Load(notices);
    FEdit->Notify(notices);
  }
  FProjectSettings = std::make_unique<TNavoProjectSettings>(this);
  FResistanceModule = std::make_unique<TNavoShipResistanceModule>(this);
  FFramework = std::make_unique<TNavoShipFramework>(this);
  FFileVersion = CurrentFileVersion;
  FSurface = std::make_unique<TNavoSubdivisionSurface>();
  FSurface->LayerColor = FPreferences->FLayerColor;
  FVisibility = std::make_unique<TNavoDisplay>(this);
  FProbDamageStability = std::make_unique<TNavoShipProbDamageStability>(this);
  // The damage tank arrangement draws this model's tanks: without its owner it draws none.
  FProbDamageStability->FTankArrangement.SetOwner(this);
  FDamageStability = std::make_unique<TNavoDamageStability>(std::make_unique<TNavoShipDamageHost>(*this));
  FOilOutflowHost = std::make_unique<TNavoShipOilOutflowHost>(*this);
  FProbOilOutflow = std::make_unique<TNavoProbOilOutflow>(this, FOilOutflowHost.get());
  // Set once FDamageStability exists, because the callback uses it without a test.
  FLoadCases->OnDeletingLoadCase = [this](TNavoLoadCase* Case) {
    FDamageStability->DeleteLoadCase(Case);
    // The general-cargo report reads the arrangement's case: it must not outlive it.
    if (FLoading->FGeneralCargoArrangement.ActiveLoadCase() == Case)
      FLoading->FGeneralCargoArrangement.SetActiveLoadCase(nullptr);
  };
  FLoadicatorData = std::make_unique<TNavoLoadicatorData>(this);
  ClearUndo();
  Clear();
}

TNavoShip::~TNavoShip() {
  // Raised before anything is emptied: Clear() then adds no default weight groups and leaves
  // viewports and listeners alone, and ClearUndo() fires no event. Those may already be gone when
  // the ship is destroyed.
  FDestroying = true;
  Clear();
  ClearUndo();
  FWeightGroups.Clear();
}

// Returns the ship to an empty, unnamed model and keeps its parts, so pointers to the parts stay
// good while pointers to items do not. Each selection list is emptied before the list whose items
// it refers to. Saved window layouts, preferences and the undo list are not touched; a caller who
// wants the undo steps gone calls ClearUndo() as well.
void TNavoShip::Clear() {
  FLoadicatorFile = false;
  FLoadicatorIdentification.clear();
  FPrecision = fpLow;
  FFileVersion = CurrentFileVersion;
  // Written directly, not through SetFileChanged, so that no listener is called while the model is
  // half emptied. OnFileChanged is fired further down, even if the flag was already false.
  FFileChanged = false;
  FSurface->Clear();
  FFilename = GetUserString(179);
  FVisibility->Clear();
  FEditMode = emSelectItems;
  SetActiveControlPoint(nullptr);
  FSelectedMarkers.Clear();
  FMarkers.Clear();
  FStations.Clear();
  FButtocks.Clear();
  FWaterlines.Clear();
  FDiagonals.Clear();
  FSelectedTanks.Clear();
  UpdateHydrostatics();
  FProjectSettings->Clear();
  FFilenameSet = false;
  FStopAskingForFileVersion = false;
  FBackgroundImages.Clear();
  FSelectedFlowlines.Clear();
  FFlowLines.Clear();
  FSelectedCriticalPoints.Clear();
  FCriticalPoints.Clear();
  FTankList->Clear();
  FLoadCases->Clear();
  FWindSilhouettes.Clear();
  FCFDMeshes.Clear();
  FWeightGroups.Clear();
  // Takes the draft of the settings cleared above, so this has to follow
  // FProjectSettings->Clear().
  FResistanceModule->Clear(FProjectSettings->ProjectDraft());
  FFramework->Clear();
  // The list has just been emptied, and a living model needs its two default groups back.
  if (!FDestroying) CheckWeightGroups();
  FProbDamageStability->Clear();
  FDamageStability->Clear();
  FProbOilOutflow->Clear();
  FLoadicatorData->Clear();
  if (!FDestroying) {
    for (TNavoModelViewport* viewport : FViewports) viewport->ResetBackgroundImage();
    Fire(OnFileChanged, this);
    Fire(OnUpdateGeometryInfo, this);
  }
  FFileInformationRecord = TNavoFileInformationRecord();
  ForgetDerivedState();
}

// Marks the solved results stale but leaves the surface's build flag, the intersections and the
// flow lines as they are; SetBuild(false) is the call that reaches those.
void TNavoShip::ForgetDerivedState() {
  // The load cases, the strength, and the deterministic and probabilistic damage all
  // solve on the load-case side's hull: it belongs to the model it was taken from.
  FLoading->ModelReplaced();
  FTankList->SetBuild(false);
  UpdateHydrostatics();
  UpdateTankArrangements();
}

// ---- State ----

void TNavoShip::SetFileChanged(bool Value) {
  // Only a real switch of the flag goes on. A second change after the first therefore neither
  // starts another state here nor fires the event again.
  if (Value == FFileChanged) return;
  // A change to the state in the file starts a new state, so an Undo back to the file's
  // state can tell.
  if (Value && FStateSerial == FSavedStateSerial) NextState();
  FFileChanged = Value;
  Fire(OnFileChanged, this);
}

// Counts as a change to the file, unlike the direct assignment in Clear(), where a new model has
// to start unchanged.
void TNavoShip::SetFileVersion(TNavoFileVersion Value) {
  if (Value == FFileVersion) return;
  FFileVersion = Value;
  SetFileChanged(true);
}

// The subdivision level is the precision's number plus one, as in RebuildModel; the two places
// must agree. Tank fullness has to be decided while the old precision still holds, hence before
// the field is written. Nothing is rebuilt explicitly here: the hull is only marked stale before
// the redraw.
void TNavoShip::SetPrecision(TNavoPrecisionType Value) {
  if (Value == FPrecision) return;
  // The tanks' capacities follow the precision: a tank filled full stays full.
  FLoadCases->DecideTankFullness();
  FPrecision = Value;
  FSurface->SetDesiredSubdivisionLevel(static_cast<int32_t>(Value) + 1);
  SetFileChanged(true);
  InvalidateHullBuild();
  Redraw();
}

void TNavoShip::InvalidateHullBuild() {
  // The hull's shape is the same: the probabilistic cases need no new generation for it.
  const bool rebuild = FProbDamageStability->NeedsRebuild;
  SetBuild(false);
  FProbDamageStability->SetNeedsRebuild(rebuild);
}

// The surface has the last word: the flag is read back from it, and if it reports itself built
// nothing else is touched. Otherwise everything listed here that depends on the hull is marked
// stale in one go. A new kind of result that depends on the hull needs its line here, or it will
// go on showing the old shape.
void TNavoShip::SetBuild(bool Value) {
  FSurface->SetBuild(Value);
  if (FSurface->Build()) return;
  InvalidateIntersections();
  FProjectSettings->InvalidateDraftMarks();
  UpdateHydrostatics();
  UpdateTankArrangements();
  for (int32_t i = 0; i < FFlowLines.Count(); ++i) FFlowLines[i]->SetBuild(false);
  for (int32_t i = 0; i < FCFDMeshes.Count(); ++i) FCFDMeshes[i]->SetBuild(false);
  FTankList->SetBuild(false);
  UpdateLoadCases();
  FProbDamageStability->SetNeedsRebuild(true);
}

void TNavoShip::SetActiveControlPoint(TNavoSubdivisionControlPoint* Value) {
  // Choosing another point ends a move in progress, while setting the same one again lets it go
  // on. The listener below is called in both cases.
  if (Value != FActiveControlPoint) FCurrentlyMoving = false;
  FActiveControlPoint = Value;
  if (OnActiveControlPoint) OnActiveControlPoint(Value);
}

std::string TNavoShip::GetFilename() {
  // An unnamed model gets the default name, which is also stored.
  if (FFilename.empty()) FFilename = GetUserString(179);
  const std::string::size_type slash = FFilename.find_last_of('/');
  const std::string::size_type dot = FFilename.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash. "/v1.2/hull" has its dot
  // in the folder and becomes "/v1.2/hull.nbm", while "/v1.2/hull.old" loses ".old" and also
  // becomes "/v1.2/hull.nbm".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? FFilename.substr(0, dot) : FFilename) + ".nbm";
}

// The name is kept as given, and GetFilename settles the extension on reading. Neither
// FFilenameSet nor the changed flag is altered here, so a caller has to see to those.
void TNavoShip::SetFilename(const std::string& Value) {
  const std::string name = Value.empty() ? GetUserString(179) : Value;
  if (name != FFilename) FFilename = name;
}

// ---- Decimals ----

int32_t TNavoShip::AreaDecimals() const {
  // The number of decimals follows the size of the ship: the rectangle of length times beam is the
  // sample value, and the result is held between 0 and 3.
  const auto& p = *FProjectSettings;
  return std::clamp(DecimalsForValue(static_cast<long double>(p.FProjectLength) * p.FProjectBeam), 0, 3);
}

int32_t TNavoShip::WeightDecimals() const {
  const auto& p = *FProjectSettings;
  if (!p.FMainparticularsHasBeenset) return 3;
  // A ship of 100 by 20 by 5 gives the sample value 0.75 * 10000 = 7500. One decimal more than for
  // that value is used, up to 3.
  return std::min(DecimalsForValue(0.75L * p.FProjectLength * p.FProjectBeam * p.FProjectDraft) + 1, 3);
}

int32_t TNavoShip::FSMDecimals() const {
  const auto& p = *FProjectSettings;
  if (!p.FMainparticularsHasBeenset) return 2;
  // The same ship of 100 by 20 by 5 gives 0.25 * 10000 * 0.75 = 1875 as the sample value.
  return std::clamp(DecimalsForValue(0.25L * p.FProjectLength * p.FProjectBeam * p.FProjectDraft * 0.75L), 0, 3);
}

int32_t TNavoShip::MomentInertiaDecimals() const {
  const auto& p = *FProjectSettings;
  const long double b = p.FProjectBeam;
  // The sample is the second moment of area of a length by beam rectangle about its long centre
  // line: 100 by 20 gives 100 * 8000 / 12, about 66667. With b as long double the whole product is
  // computed in that type.
  return std::clamp(DecimalsForValue(p.FProjectLength * b * b * b / 12.0L), 0, 3);
}

// ---- Lists ----

TNavoWindSilhouette* TNavoShip::AddWindSilhouette() {
  return FWindSilhouettes.Add(std::make_unique<TNavoWindSilhouette>(this, &FWindSilhouettes));
}

TNavoCFDMesh* TNavoShip::AddCFDMesh() { return FCFDMeshes.Add(std::make_unique<TNavoCFDMesh>(this, &FCFDMeshes)); }

TNavoFlowline* TNavoShip::AddFlowLine() { return FFlowLines.Add(std::make_unique<TNavoFlowline>(this)); }

// The line is traced before it joins the list, so a refused one disappears with its unique_ptr and
// the list never holds it. Callers must expect null.
TNavoFlowline* TNavoShip::AddFlowLine(const T2DCoordinate& Point, TNavoViewType View) {
  // Kept so that a refused start leaves the changed flag as it was found, whatever setting the
  // start did to it.
  const bool changed = FileChanged();
  auto line = std::make_unique<TNavoFlowline>(this);
  line->SetStart(Point, View);
  // A single point is no line: the start lies above the draft or the stream leads off at once.
  if (line->FlowLine().NumberOfPoints() < 2) {
    SetFileChanged(changed);
    return nullptr;
  }
  TNavoFlowline* added = FFlowLines.Add(std::move(line));
  SetFileChanged(true);
  return added;
}

// Returns null for a type that has no list of its own. The new cut has its type and plane but is
// not computed here, and no check is made for an existing cut in the same plane.
TNavoIntersection* TNavoShip::AddIntersection(TNavoIntersectionType Type, const T3DPlane& Plane) {
  TNavoOwnedList<TNavoIntersection>* list = IntersectionList(*this, Type);
  if (list == nullptr) return nullptr;
  auto cut = std::make_unique<TNavoIntersection>(this);
  cut->FIntersectionType = Type;
  cut->FPlane = Plane;
  return list->Add(std::move(cut));
}

TNavoMarker* TNavoShip::NewMarker() {
  auto marker = std::make_unique<TNavoMarker>(this);
  // Taken before the move, since the unique_ptr is empty afterwards.
  TNavoMarker* result = marker.get();
  FEdit->Marker_Add(std::move(marker));
  return result;
}

TNavoCriticalPoint* TNavoShip::AddCriticalPoint() {
  return FCriticalPoints.Add(std::make_unique<TNavoCriticalPoint>(this, &FCriticalPoints, &FSelectedCriticalPoints));
}

TNavoWeightGroup* TNavoShip::AddWeightGroup() { return FWeightGroups.Add(std::make_unique<TNavoWeightGroup>(this)); }

int32_t TNavoShip::NumberOfselectedItems() const {
  return FSelectedFlowlines.Count() + FSelectedMarkers.Count() + FSelectedCriticalPoints.Count() +
         FSelectedTanks.Count();
}

namespace {
template <class T>
T* Checked(const TNavoOwnedList<T>& List, int32_t Index, int32_t Message) {
  // Turns a bad index, negative ones included, into a model error whose message depends on the
  // list that was asked.
  if (Index < 0 || Index >= List.Count()) throw TNavoModelError(GetUserString(Message));
  return List[Index];
}
}  // namespace

TNavoIntersection* TNavoShip::GetStation(int32_t Index) const { return Checked(FStations, Index, 5537); }
TNavoIntersection* TNavoShip::GetButtock(int32_t Index) const { return Checked(FButtocks, Index, 5538); }
TNavoIntersection* TNavoShip::GetWaterline(int32_t Index) const {
  return Checked(FWaterlines, Index, 5539);
}
TNavoIntersection* TNavoShip::GetDiagonal(int32_t Index) const { return Checked(FDiagonals, Index, 5540); }
TNavoMarker* TNavoShip::GetMarker(int32_t Index) const { return Checked(FMarkers, Index, 5541); }
TNavoWindSilhouette* TNavoShip::GetWindSilhouette(int32_t Index) const {
  return Checked(FWindSilhouettes, Index, 5542);
}
TNavoModelViewport* TNavoShip::GetViewport(int32_t Index) const {
  // Checked while the index is still signed: the cast below would turn -1 into a huge position.
  if (Index < 0 || Index >= NumberOfViewports()) throw TNavoModelError(GetUserString(5543));
  return FViewports[static_cast<size_t>(Index)];
}

// ---- Viewports ----

void TNavoShip::AddViewport(TNavoModelViewport* Viewport) {
  // The ship does not own viewports, so one must be taken out with DeleteViewport before it is
  // destroyed, or the next redraw would use a dead pointer. Refusing duplicates matters as well,
  // because DeleteViewport removes a single entry.
  if (Viewport == nullptr || std::find(FViewports.begin(), FViewports.end(), Viewport) != FViewports.end()) return;
  FPreferences->SetViewportProperties(*Viewport);
  FViewports.push_back(Viewport);
  Viewport->ZoomExtents();
}

void TNavoShip::DeleteViewport(TNavoModelViewport* Viewport) {
  const auto it = std::find(FViewports.begin(), FViewports.end(), Viewport);
  if (it != FViewports.end()) FViewports.erase(it);
}

// Refits every viewport and so gives up the user's zoom and pan; Redraw keeps them.
void TNavoShip::Draw() {
  for (TNavoModelViewport* viewport : FViewports) viewport->ZoomExtents();
}

void TNavoShip::Redraw() {
  for (TNavoModelViewport* viewport : FViewports) {
    // The exact comparison is meant: 1 and 0 are the values of an untouched view. Such a view is
    // fitted again because the model's extents may have changed, while a zoomed or panned one is
    // refreshed in place.
    if (viewport->Zoom() != 1.0f || viewport->PanX() != 0.0f || viewport->PanY() != 0.0f)
      viewport->Refresh();
    else
      viewport->ZoomExtents();
  }
}

// Rebuilds the surface at once instead of leaving it stale. Dependents are marked first, then the
// level is set, so that Rebuild() works at the current precision and the drawing shows the new
// hull.
void TNavoShip::RebuildModel() {
  THourglass hourglass;
  SetBuild(false);
  FSurface->SetDesiredSubdivisionLevel(static_cast<int32_t>(FPrecision) + 1);
  FSurface->Rebuild();
  Draw();
}

// ---- Notices ----

void TNavoShip::UpdateHydrostatics() {
  for (TNavoHydrostaticsLink* calculation : FHydrostaticCalculations) calculation->SetCalculated(false);
}

void TNavoShip::UpdateDamageStability() { FProbDamageStability->SetNeedsRebuild(true); }

void TNavoShip::UpdateTankArrangements() {
  // The null tests allow a call while the constructor has not yet made all three owners.
  if (FTankList != nullptr) FTankList->TankArrangement().SetInitialized(false);
  if (FDamageStability != nullptr) FDamageStability->FTankArrangement.SetInitialized(false);
  if (FProbDamageStability != nullptr) FProbDamageStability->FTankArrangement.SetInitialized(false);
}

void TNavoShip::InvalidateIntersections() {
  for (auto* list : {&FStations, &FButtocks, &FWaterlines, &FDiagonals})
    for (int32_t i = 0; i < list->Count(); ++i) (*list)[i]->SetBuild(false);
}

void TNavoShip::UpdateLoadCases() {
  // The load-case side hears of the change first, since the cases solve on its hull.
  FLoading->HydrostaticsChanged();
  FLoadCases->UpdateLoadCases();
}

void TNavoShip::InvalidateFlowlines() {
  for (int32_t i = 0; i < FFlowLines.Count(); ++i) FFlowLines[i]->SetBuild(false);
}

void TNavoShip::Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers) {
  FEdit->Model_Scale(Factor, OverrideLock, AdjustMarkers);
}

void TNavoShip::Marker_Add(std::unique_ptr<TNavoMarker> Marker) { FEdit->Marker_Add(std::move(Marker)); }

std::vector<std::string>& TNavoShip::RecentFiles() { return FEdit->RecentFiles; }

// Replaces the edit object and carries the recent files over. Edit must not be null, and
// references to the former object are dead once this returns.
TNavoShipEdit& TNavoShip::SetEdit(std::unique_ptr<TNavoShipEdit> Edit) {
  Edit->RecentFiles = std::move(FEdit->RecentFiles);
  // The former object is held until the end of the method because its notices are still read
  // below.
  std::unique_ptr<TNavoShipEdit> previous = std::exchange(FEdit, std::move(Edit));
  // What the model said before this edit object came (the preferences read at start)
  // reaches the user through it.
  FEdit->Notify(previous->Notices());
  return *FEdit;
}

TNavoModelTank* TNavoShip::Tank(int32_t Index) const { return FTankList->Tank(Index); }

int32_t TNavoShip::IndexOfTank(const TNavoModelTank* Tank) const { return FTankList->IndexOf(Tank); }

// Keeps the rule that the model has at least one light-ship group and one other. An empty list
// gets both defaults, and a list with light-ship groups alone gets just the second. The second
// scan runs over the list afresh, so it includes a group added by the first half.
void TNavoShip::CheckWeightGroups() {
  bool lightship = false;
  for (int32_t i = 0; i < FWeightGroups.Count(); ++i) lightship |= FWeightGroups[i]->PartOfLightShip();
  if (!lightship) {
    AddWeightGroup()->MakeDefault(GetUserString(347), true);
  }
  bool other = false;
  for (int32_t i = 0; i < FWeightGroups.Count(); ++i) other |= !FWeightGroups[i]->PartOfLightShip();
  if (!other) AddWeightGroup()->MakeDefault(GetUserString(531), false);
}

void TNavoShip::Notify(TNavoNotices& Notices) { FEdit->Notify(Notices); }

void TNavoShip::FireSelectItem(TNavoShipBase* Item) {
  // Uses the surface's handler for items of other kinds too, so one listener hears of them. The
  // test is needed because calling an empty std::function throws.
  if (FSurface->OnSelectItem) FSurface->OnSelectItem(Item);
}

// The ship keeps a plain pointer, so a calculation must be unregistered before it is destroyed.
// Registering twice makes two entries, and each UnregisterHydrostatics call removes one.
void TNavoShip::RegisterHydrostatics(TNavoHydrostaticsLink* Calculation) {
  if (Calculation != nullptr) FHydrostaticCalculations.push_back(Calculation);
}

void TNavoShip::UnregisterHydrostatics(TNavoHydrostaticsLink* Calculation) {
  const auto it = std::find(FHydrostaticCalculations.begin(), FHydrostaticCalculations.end(), Calculation);
  if (it != FHydrostaticCalculations.end()) FHydrostaticCalculations.erase(it);
}

TColor TNavoShip::RandomColor() {
  // Each channel lies between 30 and 254, never fully dark. The clamp holds a replaced source to
  // that range, and with no source at all the colour is 30, 30, 30.
  const auto channel = [this] { return 30 + std::clamp(RandomSource ? RandomSource(225) : 0, 0, 224); };
  // Drawn in separate statements because C++ does not fix the order in which arguments are
  // evaluated; a repeatable source thus gives the same colour each time.
  const int32_t r = channel();
  const int32_t g = channel();
  const int32_t b = channel();
  return RGBColor(r, g, b);
}

std::unique_ptr<TNavoStoredCriterionSection> TNavoShip::NewCriterionSection() {
  return TNavoModelCriterionSection::New();
}

// To be called while the point still exists, so that both damage calculations can drop their
// references to it.
void TNavoShip::CriticalPointDeleting(TNavoCriticalPoint* Point) {
  FDamageStability->DeleteCriticalPoint(Point);
  FProbDamageStability->DeleteCriticalPoint(Point);
}

void TNavoShip::WeightGroupDeleting(TNavoWeightGroup* Group) {
  // The group must still be in the list here, because its position decides what happens to the
  // tanks. A group that is not found changes nothing.
  const int32_t index = FWeightGroups.IndexOf(Group);
  if (index < 0) return;
  FProbOilOutflow->DeleteWeightGroup(Group);
  // Tanks keep their group by position: the group's own tanks lose it, those of the
  // groups after it follow them down the list.
  for (int32_t t = 0; t < FTankList->NumberOfTanks(); ++t) {
    TNavoTank* tank = FTankList->Tank(t);
    // With group 1 being deleted, a tank at 0 stays, one at 1 gets -1 for no group, and one at 2
    // moves to 1.
    const int32_t at = tank->WeightGroupIndex();
    if (at == index)
      tank->SetWeightGroupIndex(-1);
    else if (at > index)
      tank->SetWeightGroupIndex(at - 1);
  }
  FLoadCases->ReleaseWeightGroup(Group);
}

// The second half of a deletion, after WeightGroupDeleting has released the group: items left
// without a group are filed anew.
void TNavoShip::WeightGroupDeleted() { FLoadCases->FileGroupLessItems(); }

void TNavoShip::WeightGroupLeftLightShip(TNavoWeightGroup* Group) { FLoadCases->DeleteWeightGroup(Group); }

bool TNavoShip::ForceWeightGroupDensities(TNavoWeightGroup* Group) {
  // The navo:: prefix is needed, since the member of the same name hides the free function. A null
  // group gives false.
  return Group != nullptr && navo::ForceWeightGroupDensities(*this, *Group);
}

// Appends to Strings without clearing it, so a report can already hold lines. Optional texts and
// the main particulars are left out while they are not set.
void TNavoShip::CreateOutputHeader(const std::string& CalcHeader, std::vector<std::string>& Strings) {
  const auto line = [&](int32_t Label, const std::string& Value) {
    Strings.push_back(PadRight(GetUserString(Label), 21) + " : " + " " + Value);
  };
  Strings.push_back("");
  Strings.push_back(CalcHeader);
  Strings.push_back("");
  const TNavoProjectSettings& p = *FProjectSettings;
  line(39, p.FProjectName);
  line(40, p.FProjectDesigner);
  if (!p.FProjectFileCreatedBy.empty()) line(41, p.FProjectFileCreatedBy);
  if (!p.FProjectComment.empty()) line(42, p.FProjectComment);
  line(43, GetFilename());
  Strings.push_back("");
  if (p.FMainparticularsHasBeenset) {
    std::string unit;
    LengthUnitLabel(p.FProjectUnits, unit);
    // Pads the number to a width of 10 so that the values stand in one column; a quantity without
    // a unit gets no trailing space.
    const auto value = [&](int32_t Label, int32_t Decimals, float Value, const std::string& Unit) {
      std::string text;
      FormatValuePadded(Decimals, 10, text, Value);
      Strings.push_back(PadRight(GetUserString(Label), 21) + " : " + text + (Unit.empty() ? "" : " " + Unit));
    };
    value(44, -1, p.FProjectLength, unit);
    value(46, -1, p.FProjectBeam, unit);
    value(48, -1, p.FProjectDraft, unit);
    value(49, -1, p.ProjectMainframeLocation(), unit);
    value(50, 3, p.FProjectWaterRelDensity, "");
    value(51, 4, p.FProjectAppendageCoefficient, "");
    Strings.push_back("");
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the local struct, not the buffer that localtime shares across the process. The %x and %X
  // below write date and time in the manner of the current locale.
  localtime_r(&now, &local);
  char date[64], time[64];
  std::strftime(date, sizeof date, "%x", &local);
  std::strftime(time, sizeof time, "%X", &local);
  Strings.push_back(PadRight(GetUserString(181), 9) + " : " + date);
  Strings.push_back(PadRight(GetUserString(182), 9) + " : " + time);
  Strings.push_back("");
}

void TNavoShip::AddHTMLFooter(std::vector<std::string>& Dest) const {
  Dest.push_back("<br>");
  Dest.push_back("<i>");
  Dest.push_back(HTMLUserString(52));
  Dest.push_back("<br>");
  Dest.push_back(HTMLUserString(FProjectSettings->ProjectCoefficients() == fcActualData ? 53 : 54));
  Dest.push_back("</i>");
}

TJPEGImage TNavoShip::CreatePreviewImage() const {
  TJPEGImage image;
  // Lets pending window messages run before the picture is taken. Without a main window, or when
  // it yields no bytes, the returned image has nothing loaded.
  Ui().ProcessMessages();
  if (const TNavoMainWindow* window = MainWindow()) {
    const std::vector<uint8_t> bytes = window->PreviewJpeg();
    if (!bytes.empty()) image.LoadFromBytes(bytes);
  }
  return image;
}

// ---- Undo ----

void TNavoShip::ClearUndo() {
  // The positions refer to this list, so they are reset together with it.
  FUndoObjects.clear();
  FUndoPosition = 0;
  FPreviousUndoPosition = -1;
  if (!FDestroying) Fire(OnUpdateUndoData, this);
}

int64_t TNavoShip::UndoMemory() const {
  int64_t total = 0;
  for (const auto& undo : FUndoObjects) total += undo->Memory();
  return total;
}

TNavoUndoObject* TNavoShip::GetUndoObject(int32_t Index) const {
  return OwnedAt(FUndoObjects, Index);
}

// ---- Window layouts ----

void TNavoShip::Form_Store(const TNavoFormPlacement& Form) {
  // Class name and form name together are the key, and storing again overwrites the earlier entry.
  // A new entry gets its key from StoreForm, which later lookups rely on.
  const std::string className = Form.ClassName();
  const std::string name = Form.Name();
  for (const auto& entry : FFormPositions) {
    if (entry->FormClass() == className && entry->Formname() == name) {
      entry->StoreForm(Form);
      return;
    }
  }
  FFormPositions.push_back(std::make_unique<TNavoFormStorage>());
  FFormPositions.back()->StoreForm(Form);
}

// Returns false and leaves the form as it is when nothing was stored under its class and name.
bool TNavoShip::Form_Restore(TNavoFormPlacement& Form) const {
  const std::string className = Form.ClassName();
  const std::string name = Form.Name();
  for (const auto& entry : FFormPositions) {
    if (entry->FormClass() == className && entry->Formname() == name) {
      entry->RestoreForm(Form);
      return true;
    }
  }
  return false;
}

}  // namespace navo
