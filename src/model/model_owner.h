// What the parts of a model ask of the object that owns them: the other parts they read,
// the lists they belong to, the viewports they draw in, and the notices they send when
// they change. The ship implements it; the parts and the engines above them see only this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "foundation/jpeg_image.h"
#include "geometry/notices.h"
#include "platform/value_types.h"
#include "geometry/units.h"
#include "model/ship_base.h"

namespace navo {

class TNavoCriticalPoint;
class TNavoDisplay;
class TNavoFlowline;
class TNavoIntersection;
class TNavoMarker;
class TNavoModelTank;
class TNavoModelViewport;
class TNavoPreferences;
class TNavoProjectSettings;
class TNavoStoredCriterionSection;
class TNavoSubdivisionSurface;
class TNavoWeightGroup;

// The recent-file list (RecentFiles) holds at most this many names; the preferences read
// no more and the edit commands keep no more.
inline constexpr int32_t kMaxRecentFiles = 10;

class TNavoModelOwner {
 public:
  virtual ~TNavoModelOwner() = default;

  // ---- The other parts ----
  virtual TNavoPreferences& Preferences() const = 0;
  virtual TNavoProjectSettings& ProjectSettings() const = 0;
  virtual TNavoDisplay& Display() const = 0;
  virtual TNavoSubdivisionSurface& Surface() const = 0;

  // ---- State of the model file ----
  virtual TNavoFileVersion FileVersion() const = 0;
  virtual bool FileChanged() const = 0;
  virtual void SetFileChanged(bool Value) = 0;
  virtual bool LoadicatorFile() const = 0;
  // A picture of the main window for the file's preview; empty without a main window.
  virtual TJPEGImage CreatePreviewImage() const = 0;
  // The files opened last, full paths without extension, newest first.
  virtual std::vector<std::string>& RecentFiles() = 0;

  // ---- The lists the parts live in ----
  virtual TNavoOwnedList<TNavoIntersection>& Stations() = 0;
  virtual TNavoOwnedList<TNavoIntersection>& Buttocks() = 0;
  virtual TNavoOwnedList<TNavoIntersection>& Waterlines() = 0;
  virtual TNavoOwnedList<TNavoIntersection>& Diagonals() = 0;
  virtual TNavoOwnedList<TNavoMarker>& Markers() = 0;
  virtual TNavoOwnedList<TNavoWeightGroup>& WeightGroups() = 0;
  virtual TNavoOwnedList<TNavoFlowline>& FlowLines() = 0;
  virtual TNavoSelectionList& SelectedFlowlines() = 0;
  virtual TNavoSelectionList& SelectedMarkers() = 0;
  virtual TNavoSelectionList& SelectedCriticalPoints() = 0;
  virtual int32_t NumberofMarkers() const = 0;
  virtual int32_t NumberOfFlowLines() const = 0;
  virtual int32_t NumberOfCriticalPoints() const = 0;
  // Null outside the range.
  virtual TNavoCriticalPoint* GetCriticalPoint(int32_t Index) const = 0;
  // The tank at Index of the tank list; nil outside the list.
  virtual TNavoModelTank* Tank(int32_t Index) const = 0;
  // Position of Tank in the tank list; -1 when it is not listed.
  virtual int32_t IndexOfTank(const TNavoModelTank* Tank) const = 0;

  // ---- Viewports ----
  virtual int32_t NumberOfViewports() const = 0;
  virtual TNavoModelViewport* GetViewport(int32_t Index) const = 0;
  virtual void Draw() = 0;
  virtual void Redraw() = 0;

  // ---- Notices and requests from the parts ----
  // What a part has to tell the user where it arises in the model's own work (a warning
  // while the model is written): the owner takes Notices, leaving none, and passes them
  // to whoever shows them. Parts never show anything themselves.
  virtual void Notify(TNavoNotices& Notices) = 0;
  virtual void UpdateHydrostatics() = 0;
  virtual void UpdateDamageStability() = 0;
  virtual void UpdateLoadCases() = 0;
  virtual void InvalidateIntersections() = 0;
  // The flow lines follow the hull and the draft: they are traced again when next shown.
  virtual void InvalidateFlowlines() = 0;
  virtual void FireSelectItem(TNavoShipBase* Item) = 0;
  virtual void FireChangeCursorIncrement(void* Sender) = 0;
  virtual void FireUpdateRecentFileList() = 0;
  // The parts outside the core that keep quantities in the project's units convert them,
  // then every place and length follows through the whole model's scale.
  virtual void ChangeProjectUnits(TNavoUnitType From, TNavoUnitType To) = 0;
  // The project's draft went from Old to New: the parts that start from it follow.
  virtual void ProjectDraftChanged(float Old, float New) {}
  // Scales the whole model as the edit command does.
  virtual void Model_Scale(const T3DCoordinate& Factor, bool OverrideLock, bool AdjustMarkers) = 0;
  // Why switching the project from From to To would be refused: the first point that it
  // would put beyond the model space; empty when it would not be.
  virtual std::string ProjectUnitsRefusal(TNavoUnitType From, TNavoUnitType To) = 0;
  // Adds Marker to the model as the edit command does.
  virtual void Marker_Add(std::unique_ptr<TNavoMarker> Marker) = 0;
  // Colours of new weight groups: each of red, green and blue from 30 .. 254.
  virtual TColor RandomColor() = 0;
  // Group is about to leave the model: what refers to it (light-ship filters, its
  // members) lets go of it while it still stands in the model's list.
  virtual void WeightGroupDeleting(TNavoWeightGroup* Group) {}
  // A group has left the model: what it left without a group goes where reading the
  // model file puts such things.
  virtual void WeightGroupDeleted() {}
  // Group is no longer part of the light ship: the light-ship filters forget it.
  virtual void WeightGroupLeftLightShip(TNavoWeightGroup* Group) {}
  // Group's tanks take their own density back in every load case that gave them another
  // (its type no longer allows one); whether any load case changed.
  virtual bool ForceWeightGroupDensities(TNavoWeightGroup* Group) { return false; }
  // Point is about to leave the model: results that refer to it let go of it.
  virtual void CriticalPointDeleting(TNavoCriticalPoint* Point) {}
  // A criteria set for the project settings to read into. The model that knows the
  // criteria makes one that reads the whole set, whatever was started; by default, the
  // kind installed at start-up.
  virtual std::unique_ptr<TNavoStoredCriterionSection> NewCriterionSection();
};

}  // namespace navo
