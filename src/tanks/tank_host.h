// What tanks and compartments ask of the list that holds them: the hull they are cut
// from, whether rebuilding is allowed now, the warp tolerance of advanced boxes, and
// where their change notices go. The tank list implements it; tests record the notices.
#pragma once

#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

class TNavoSelectionList;
class TNavoSubdivisionLayer;
class TNavoTank;
class TNavoTankExternal;

// What the list shows with its tanks.
struct TNavoTankDisplayFlags {
  bool SoundingPipes = true;
  bool Transparent = true;  // in shaded views
  bool Names = true;        // at the centres of gravity
};

// The notices a change sends, in the order the setter sends them.
enum TNavoTankNotice : uint8_t {
  tnLoadCases,         // load cases using the tank are to be solved again
  tnDamageStability,   // the damage stability takes the tank anew
  tnFileChanged,       // the model is marked changed
  tnRedraw,            // the model is redrawn (tanks shown and the tank visible)
  tnTankArrangements,  // 2D tank sections are to be made again
};

class TNavoTankHost {
 public:
  virtual ~TNavoTankHost() = default;
  // The hull the compartments are cut by; null when the model has none.
  virtual const TNavoHydrostaticHull* Hull() { return nullptr; }
  // Between BeginUpdate and EndUpdate of the tank list: ordinary tanks are not rebuilt.
  virtual bool RebuildSuppressed() const { return false; }
  // The largest warp of an advanced box face that is still built.
  virtual float MaxTankDeviation() const { return 0.001f; }
  virtual void Notify(TNavoTankNotice Notice, TNavoTank* Tank) {}
  // The external tank geometries by their position in the list; null outside it.
  virtual TNavoTankExternal* ExternalTank(int32_t Index) const { return nullptr; }
  virtual int32_t ExternalTankIndex(const TNavoTankExternal* Tank) const { return -1; }
  virtual TNavoTankDisplayFlags DisplayFlags() const { return {}; }
  // The hull layer at Position of the hull's layers, and the position of Layer there:
  // compartments hold their clipping layers by identity, so that moving or deleting
  // another layer does not change which they mean. Null and -1 for a host without a
  // hull of layers; its compartments keep positions.
  virtual const TNavoSubdivisionLayer* HullLayer(int32_t Position) const { return nullptr; }
  virtual int32_t HullLayerPosition(const TNavoSubdivisionLayer* Layer) const { return -1; }
  // The model's selected tanks; null when tanks cannot be selected.
  virtual TNavoSelectionList* SelectedTanks() const { return nullptr; }
  // Everything of the model that refers to Tank lets go of it, then the list frees it.
  // False, with nothing done, when the host does not hold the tank.
  virtual bool DeleteTank(TNavoTank* Tank) { return false; }
};

}  // namespace navo
