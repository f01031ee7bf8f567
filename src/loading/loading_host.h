// What the load cases ask of the model that holds them: the state of the model file,
// the hull and settings their own hydrostatics work on, and the tanks, weight groups,
// wind silhouettes and criteria they refer to by position. The ship implements it; tests
// give a small model of their own.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/file_versions.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/model_tank.h"

namespace navo {

class TNavo2DTankArrangement;
class TNavoLoadCaseSettingsDialog;
class TNavoModelOwner;
class TNavoMoveableObjectList;
class TNavoProjectSettings;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoWeightGroup;
class TNavoWindSilhouette;

class TNavoLoadingHost {
 public:
  virtual ~TNavoLoadingHost() = default;

  virtual TNavoFileVersion FileVersion() const = 0;
  virtual bool FileChanged() const = 0;
  virtual void SetFileChanged(bool Value) = 0;

  // Both live as long as the host: each load case keeps a calculator on them.
  virtual const TNavoHydrostaticHull& HydrostaticHull() const = 0;
  virtual const TNavoHydrostaticSettings& HydrostaticSettings() const = 0;
  // Brings the two up to date with the model before a solve.
  virtual void RefreshHydrostatics() const {}

  // The tank list, in its order; null outside it.
  virtual int32_t NumberOfTanks() const = 0;
  virtual TNavoTank* GetTank(int32_t Index) const = 0;
  // -1 for a tank that is not listed.
  virtual int32_t IndexOfTank(const TNavoTank* Tank) const = 0;

  // The model's weight groups, in its order; null outside it.
  virtual int32_t NumberOfWeightGroups() const = 0;
  virtual TNavoWeightGroup* GetWeightGroup(int32_t Index) const = 0;
  virtual int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const = 0;
  // A new default group appended to the model's groups (a reader's home for members of
  // files that stored none).
  virtual TNavoWeightGroup* AddDefaultWeightGroup(const std::string& Description, bool PartOfLightShip) = 0;
  // The group of a tank (its stored position in the model's groups), null for none.
  virtual TNavoWeightGroup* TankWeightGroup(const TNavoTank* Tank) const = 0;

  // The hull's layers, in the surface's order; null outside it, -1 for one not there.
  virtual int32_t NumberOfLayers() const { return 0; }
  virtual TNavoSubdivisionLayer* GetLayer(int32_t Index) const { return nullptr; }
  virtual int32_t IndexOfLayer(const TNavoSubdivisionLayer* Layer) const { return -1; }

  virtual int32_t NumberOfWindSilhouettes() const = 0;
  virtual int32_t NumberOfCriteriaSections() const = 0;
  // The silhouette at a position; null outside the list.
  virtual TNavoWindSilhouette* WindSilhouette(int32_t Index) const { return nullptr; }
  // The model's tank arrangement (the tank list's drawing); null for a model without one.
  virtual TNavo2DTankArrangement* TankArrangement() const { return nullptr; }
  // The active tanks whose space is not buoyant, in tank-list order.
  virtual TNavoModelTanks NonBuoyantTanks() const { return {}; }
  // The model the criteria judge; null without one.
  virtual TNavoModelOwner* ModelOwner() const { return nullptr; }

  // The project's settings (calculation step, readout points, strength envelopes, the
  // stored criteria sets); null for a model without them, whose strength is computed with
  // the defaults and whose cases are judged by no criteria.
  virtual const TNavoProjectSettings* ProjectSettings() const { return nullptr; }

  // The moveable-object dialog on List: true when the user confirms, the list then as
  // edited; false on Cancel, the list as it was. A model without dialogs cancels.
  virtual bool EditMoveableObjectList(TNavoMoveableObjectList& List) { return false; }
  // The load case settings dialog; null for a model without dialogs (Cancel).
  virtual TNavoLoadCaseSettingsDialog* LoadCaseSettingsDialog() { return nullptr; }
  // The model's display settings into its hull surface, before a load case draws it.
  virtual void ApplySurfaceSettings() {}
};

}  // namespace navo
