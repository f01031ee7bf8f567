// A set of minor bottom damages (regulation 9.8) inside a box of the ship: one damage
// case for every distinct group of tanks that a bottom damage of the prescribed size,
// placed at a lower corner of a compartment on the keel, can reach. The set complies
// when every damage survives with s = 1 at every draft.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "damage/probabilistic/prob_damage_case.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"

namespace navo {

class TNavoProbDamageStability;

class TNavoProbDamageMinorDamageSet {
 public:
  explicit TNavoProbDamageMinorDamageSet(TNavoProbDamageStability* Owner);
  ~TNavoProbDamageMinorDamageSet();
  TNavoProbDamageMinorDamageSet(const TNavoProbDamageMinorDamageSet&) = delete;
  TNavoProbDamageMinorDamageSet& operator=(const TNavoProbDamageMinorDamageSet&) = delete;

  TNavoProbDamageStability* Owner() const { return FOwner; }
  void Clear();
  // "Evaluation of bottom damages according to regulation 9.8"; empty for other kinds.
  std::string Title() const;

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  TNavoProbMinorDamageType DamageType() const { return FDamageType; }
  float AftBoundary() const { return FAftBoundary; }
  float ForwardBoundary() const { return FForwardBoundary; }
  float InnerBoundary() const { return FInnerBoundary; }
  float OuterBoundary() const { return FOuterBoundary; }
  TNavoCompartmentSide Side() const { return FSide; }
  // A change of the box or side removes the damages; solved ones only when the user
  // agrees (false, nothing changed, when not). A non-finite value is refused.
  bool SetAftBoundary(float Value);
  bool SetForwardBoundary(float Value);
  bool SetInnerBoundary(float Value);
  bool SetOuterBoundary(float Value);
  bool SetSide(TNavoCompartmentSide Value);

  TNavoProbCaseList& Damages(TNavoHydrostaticsHeel Side) { return Side == hhStarboard ? FStarboardDamages : FPortDamages; }
  const TNavoProbCaseList& Damages(TNavoHydrostaticsHeel Side) const {
    return Side == hhStarboard ? FStarboardDamages : FPortDamages;
  }
  int32_t NumberOfPortDamages() const { return static_cast<int32_t>(FPortDamages.size()); }
  int32_t NumberOfStarboardDamages() const { return static_cast<int32_t>(FStarboardDamages.size()); }

  // Appends a damage of the set's kind to the side's list.
  TNavoProbDamageCase& AddDamage(TNavoHydrostaticsHeel Side);
  // The size of a damage whose lower corner lies at Location; 0 for other kinds.
  void DamageExtents(float Location, float& Longitudinal, float& Transverse, float& Vertical) const;
  // Makes the damages anew (SOLAS 2009 bottom damages only; none otherwise).
  void BuildDamageCases();
  void ClearDamageCases();
  // Puts the damages of each side in the other side's list (a mirror in y, whose walk has
  // traded the set's side and its damages' own).
  void TradeSides() { navo::TradeSides(FPortDamages, FStarboardDamages); }
  // False without damages; else whether every damage has s = 1 at every draft that
  // counts (a dredger's deepest draft at each hopper density calculated).
  bool Complies() const;

  void ClearSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void InsertSolution(TNavoProbDamDraftType Draft, int32_t Index);
  bool ContainsResults(TNavoProbDamDraftType Draft, int32_t Index) const;
  bool DeleteCriticalPoint(const TNavoCriticalPoint* Point);
  // Removes the tank from every damage; a damage left without tanks goes. True when a
  // damage held it.
  bool DeleteTank(const TNavoTank* Tank);

  void SaveBinary(TNavoFileBuffer& Destination, TNavoFileVersion Version) const;
  void LoadBinary(TNavoFileBuffer& Source, TNavoFileVersion Version);
  // The box the damages are made in, as the record writes it after the kind: along the
  // ship, the distances off the centre line inboard and outboard, the side.
  void TransferBox(TNavoFieldTransfer& t);

 private:
  // True when the boundary or side may change (asking when solved damages would go).
  bool MayChange();
  bool StoreBoundary(float& Field, float Value);
  void Changed();
  void GenerateSide(TNavoHydrostaticsHeel Side, const std::vector<TNavoTank*>& Tanks);
  void HalveSymmetricPairs();

  TNavoProbDamageStability* FOwner;
  std::string FDescription;
  TNavoProbMinorDamageType FDamageType = dtSingleBottom;
  float FAftBoundary = 0.0f, FForwardBoundary = 1.0f;
  float FInnerBoundary = 0.0f, FOuterBoundary = 10000.0f;
  TNavoCompartmentSide FSide = csCenter;
  TNavoProbCaseList FPortDamages, FStarboardDamages;
};

}  // namespace navo
