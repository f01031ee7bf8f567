// The result of one damaged condition: solved or not, the damaged equilibrium, one
// righting-lever record per heel angle and the openings through which further tanks
// flooded (include) or that lead into flooded tanks (ignore). The deterministic solution
// adds what the load case that produced it weighed; the probabilistic one its survival
// factor. Probabilistic cases keep one set of solutions per draft.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "damage/damage_host.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "loading/solver/load_case_solution.h"
#include "model/hydrostatic_options.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

class TNavoDamageCase;
class TNavoWindSilhouette;
struct TNavoLoadCaseData;

struct TNavoDamageStabilityData {
  float Angle = 0, Trim = 0, Draft = 0;
  T3DPlane WaterlinePlane{};
  float GZ = 0, Displacement = 0, SpoilWeight = 0, WaterInflow = 0;
};

class TNavoDamageCaseSolution {
 public:
  explicit TNavoDamageCaseSolution(TNavoDamageCase* Owner);
  virtual ~TNavoDamageCaseSolution() = default;
  TNavoDamageCaseSolution(const TNavoDamageCaseSolution&) = delete;
  TNavoDamageCaseSolution& operator=(const TNavoDamageCaseSolution&) = delete;

  TNavoDamageCase* Owner() const { return FOwner; }
  bool Solved() const { return FSolved; }
  virtual void SetSolved(bool Value);
  virtual void Add(const TNavoCrosscurvesData& Data);
  void Add(const TNavoLoadCaseData& Data);
  virtual void Assign(const TNavoDamageCaseSolution& Source);
  virtual void Clear();
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The solution's fields: the results of a solve, which follow nothing.
  virtual void Transfer(TNavoFieldTransfer& t);

  bool EquilibriumFound() const { return FEquilibriumFound; }
  float Draft() const { return FDraft; }
  float Trim() const { return FTrim; }
  float AngleOfHeel() const { return FAngleOfHeel; }
  const T3DPlane& WaterlinePlane() const { return FWaterlinePlane; }
  // Written by the evaluation of the criteria.
  void SetEquilibrium(bool Found, float Draft, float Trim, float Heel, const T3DPlane& Plane);
  int32_t NGZData() const { return static_cast<int32_t>(FStabilitydata.size()); }
  const std::vector<TNavoDamageStabilityData>& Stabilitydata() const { return FStabilitydata; }
  TNavoDamageStabilityData& Record(int32_t Index) { return FStabilitydata.at(static_cast<size_t>(Index)); }
  // False when the levers still hold the weight of the inflowing water: a solve that
  // took the water as lost buoyancy; the criteria input then reduces them.
  bool GZReduced() const { return FGZReduced; }
  void SetGZReduced(bool Value) { FGZReduced = Value; }
  // Where the righting levers stop short of the heels asked for; not kept in files.
  const TNavoCurveEnd& CurveEnd() const { return FCurveEnd; }
  void SetCurveEnd(const TNavoCurveEnd& Value) { FCurveEnd = Value; }
  TNavoHydrostaticsHeel HeelTo() const { return FHeelTo; }
  void SetHeelTo(TNavoHydrostaticsHeel Value) { FHeelTo = Value; }
  // The side the records' levers count towards: the solve's where it kept it, else (the
  // load case's road) the side of the heels it balanced at; none for an upright table.
  TNavoHydrostaticsHeel LeverSide() const;
  // In the model's order of critical points, each once.
  TNavoCriticalPoints& IgnoreOpenings() { return FIgnoreOpenings; }
  TNavoCriticalPoints& IncludeOpenings() { return FIncludeOpenings; }
  const TNavoCriticalPoints& IgnoreOpenings() const { return FIgnoreOpenings; }
  const TNavoCriticalPoints& IncludeOpenings() const { return FIncludeOpenings; }

  // The openings criteria must not take as down-flooding points: the include-openings
  // and every down-flooding or weather-tight point leading into a damaged tank.
  void AssembleOpenings(TNavoCriticalPoints& Destination) const;
  // The tanks that flooded through the openings beyond Damaged, in tank-list order.
  void AssembleAdditionalFloodedTanks(const TNavoTanks& Damaged, TNavoTanks& Destination) const;
  // Takes Point off both opening lists: a solution never keeps a point the model deleted.
  bool DeleteCriticalPoint(const TNavoCriticalPoint* Point);

 protected:
  static void Result(TNavoFieldTransfer& t, float& Value);
  static void Result(TNavoFieldTransfer& t, T3DPlane& Plane);

  TNavoDamageCase* FOwner;
  bool FSolved = false;
  bool FEquilibriumFound = false;
  float FDraft = 0, FTrim = 0, FAngleOfHeel = 0;
  T3DPlane FWaterlinePlane{};
  TNavoHydrostaticsHeel FHeelTo = hhAuto;
  bool FGZReduced = true;
  std::vector<TNavoDamageStabilityData> FStabilitydata;
  TNavoCurveEnd FCurveEnd;
  TNavoCriticalPoints FIgnoreOpenings, FIncludeOpenings;
};

class TNavoDetDamageCaseSolution : public TNavoDamageCaseSolution {
 public:
  using TNavoDamageCaseSolution::TNavoDamageCaseSolution;
  void SetSolved(bool Value) override;
  float DamagedDisplacement() const { return FDamagedDispl; }
  const T3DCoordinate& DamagedCOG() const { return FDamagedCOG; }
  TNavoWindSilhouette* WindSilhouette() const { return FWindSilhouette; }
  float GM() const { return FGM; }
  void SetDamagedResults(float Displacement, const T3DCoordinate& COG, TNavoWindSilhouette* Silhouette, float GM);
  // VCG' of the damaged condition: its VCG raised by the free surfaces' GG' at the damaged
  // equilibrium; none where no equilibrium was found to take them at.
  const std::optional<float>& DamagedFluidVCG() const { return FDamagedFluidVCG; }
  void SetDamagedFluidVCG(std::optional<float> Value) { FDamagedFluidVCG = Value; }

 private:
  float FDamagedDispl = 0;
  T3DCoordinate FDamagedCOG{};
  TNavoWindSilhouette* FWindSilhouette = nullptr;
  float FGM = 0;
  std::optional<float> FDamagedFluidVCG;
};

class TNavoProbDamageCaseSolution : public TNavoDamageCaseSolution {
 public:
  using TNavoDamageCaseSolution::TNavoDamageCaseSolution;
  void SetSolved(bool Value) override;
  void Assign(const TNavoDamageCaseSolution& Source) override;
  void Clear() override;
  void Transfer(TNavoFieldTransfer& t) override;
  float SFactor() const { return FSFactor; }
  void SetSFactor(float Value) { FSFactor = Value; }

 private:
  float FSFactor = 0;
};

// The solutions of one probabilistic case at one draft, one per solution slot.
class TNavoProbDamageCaseSolutionSet {
 public:
  explicit TNavoProbDamageCaseSolutionSet(TNavoDamageCase* Owner) : FOwner(Owner) {}
  TNavoDamageCase* Owner() const { return FOwner; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  void Clear() { FItems.clear(); }
  TNavoProbDamageCaseSolution* GetSolution(int32_t Index) const;
  float GetSFactor(int32_t Index) const;
  TNavoProbDamageCaseSolution* AddSolution();
  void InsertSolution(int32_t Index);
  void DeleteSolution(int32_t Index);
  void ClearSolution(int32_t Index);
  bool ContainsSolution(int32_t Index) const;
  bool DeleteCriticalPoint(const TNavoCriticalPoint* Point);
  void Assign(const TNavoProbDamageCaseSolutionSet& Source);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The count of solutions (from 359 on; one before), then each solution's fields.
  void Transfer(TNavoFieldTransfer& t);

 private:
  TNavoDamageCase* FOwner;
  std::vector<std::unique_ptr<TNavoProbDamageCaseSolution>> FItems;
};

}  // namespace navo
