// The whole-model changes as walks over the records' own field lists: each record names
// its stored numbers once, for the file, with what each is (field_transfer.h), and the
// move, the put at base line, the scale (a mirror included), the checks before them and
// the unit switch follow from that statement alone.
#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>

#include "foundation/field_transfer.h"
#include "geometry/units.h"
#include "ship/model_transform.h"

namespace navo {

class TNavoUnitStep;

// A record's field list, run on the transfer it is given.
using TNavoRecordFields = std::function<void(TNavoFieldTransfer&)>;

// One pass over the records of the registry's walked kinds.
class TNavoRecordWalk {
 public:
  virtual ~TNavoRecordWalk() = default;
  // Walks the fields of one record, named by Holder in a refusal. OwnUnits: the units
  // the record keeps its places and weights in when they are its own, not the project's
  // (a criterion's): a move is converted into them, the unit switch leaves them.
  virtual void Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
                      std::optional<TNavoUnitType> OwnUnits = std::nullopt) = 0;
  // What the change does once a record's numbers are stored (a mesh built again, a case
  // to be solved again); a check does nothing.
  virtual void Then(const std::function<void()>& Action) = 0;
  // Whether the change turns the model over along Axis.
  virtual bool Mirrors(int32_t Axis) const { return false; }
  // Whether the change takes the locked control points along, and the markers.
  virtual bool OverridesLock() const { return true; }
  virtual bool AdjustsMarkers() const { return true; }
  // Whether the pass is the unit switch's own (its weights): what a record takes anew in
  // other units (a default that was the old unit's) is put there once.
  virtual bool SwitchesUnits() const { return false; }
};

// A whole-model move or scale through a TNavoModelStep: its check, or its change.
class TNavoModelRecordWalk : public TNavoRecordWalk {
 public:
  TNavoModelRecordWalk(TNavoModelStep& Step, TNavoUnitType ProjectUnits) : FStep(Step), FProjectUnits(ProjectUnits) {}
  void Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
              std::optional<TNavoUnitType> OwnUnits = std::nullopt) override;
  void Then(const std::function<void()>& Action) override {
    if (!FStep.Checking()) Action();
  }
  bool Mirrors(int32_t Axis) const override { return FStep.Transform().Mirrors(Axis); }
  bool OverridesLock() const override { return FStep.OverrideLock(); }
  bool AdjustsMarkers() const override { return FStep.AdjustMarkers(); }

 private:
  TNavoModelStep& FStep;
  TNavoUnitType FProjectUnits;
};

// The unit switch's own part through a TNavoUnitStep: weights, moments and densities
// (places, lengths, areas and volumes follow the scale the switch runs after it).
class TNavoUnitRecordWalk : public TNavoRecordWalk {
 public:
  explicit TNavoUnitRecordWalk(TNavoUnitStep& Step) : FStep(Step) {}
  void Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
              std::optional<TNavoUnitType> OwnUnits = std::nullopt) override;
  void Then(const std::function<void()>& Action) override;
  bool SwitchesUnits() const override { return true; }

 private:
  TNavoUnitStep& FStep;
};

// A walk that changes nothing and hears the writer of every number a record stores
// without saying what it is.
class TNavoUnsaidNumbers : public TNavoRecordWalk {
 public:
  void Record(const TNavoHolderName& Holder, const TNavoRecordFields& Fields,
              std::optional<TNavoUnitType> OwnUnits = std::nullopt) override;
  void Then(const std::function<void()>&) override {}
  // "holder: writer" for each number that said nothing.
  const std::vector<std::string>& Unsaid() const { return FUnsaid; }
  int32_t Records() const { return FRecords; }

 private:
  std::vector<std::string> FUnsaid;
  int32_t FRecords = 0;
};

}  // namespace navo
