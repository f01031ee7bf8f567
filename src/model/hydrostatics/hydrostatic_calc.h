// The hydrostatics engine: the particulars of the hull in one floating position (draft,
// trim, heel, optionally in a longitudinal wave), integrated face by face over the
// subdivided hull, and the free-floating equilibrium for a displacement and a centre of
// gravity.
#pragma once

#include <cstdint>
#include <string>

#include "model/hydrostatics/hopper_record.h"
#include "model/model_tank.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/hydrostatics/section_integrals.h"
#include "model/section_services.h"
#include "model/wave_settings.h"

namespace navo {

using TNavoConnectionList = std::vector<const TNavoTankConnection*>;

class TNavoHydrostaticCalc : public TNavoHeeledPosition {
 public:
  // Hull and Settings are read, not owned; both must outlive the object.
  TNavoHydrostaticCalc(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings);
  ~TNavoHydrostaticCalc() override = default;

  void Clear();
  void Calculate();

  float HeelingAngle() const { return FHeelingAngle; }
  float Trim() const { return FTrim; }
  float Draft() const { return FDraft; }
  void SetHeelingAngle(float Value);
  void SetTrim(float Value);
  void SetDraft(float Value);
  bool Calculated() const { return FCalculated; }
  void SetCalculated(bool Value);
  TNavoHydrostaticErrors Errors() const { return FErrors; }
  const TNavoHydrostaticsData& Data() const { return FData; }
  TNavoWaveSettings& Wavesettings() { return FWavesettings; }
  const TNavoWaveSettings& Wavesettings() const { return FWavesettings; }
  float TrimAngle() const;
  T3DPlane WaterlinePlane() const { return ToPlane(WaterlinePlane3d()); }

  T3DCoordinate RotatePoint(const T3DCoordinate& P) const override { return ToCoordinate(RotatePoint(ToVector3d(P))); }
  T3DCoordinate RotatePointBack(const T3DCoordinate& P) const { return ToCoordinate(RotatePointBack(ToVector3d(P))); }
  TVector3d RotatePoint(const TVector3d& P) const;
  TVector3d RotatePointBack(const TVector3d& P) const;

  // Sets the draft field (without invalidating) to the mean of the drafts at x = 0 and
  // x = ProjectLength below WaterlinePlane.
  void CalculateOfficialDraft(const T3DPlane& WaterlinePlane);

  // The submerged area of the station at X below the current waterline plane (the wave
  // followed, the station lowered by it within its own plane, the non-buoyant tanks' cuts
  // off, the shell added), in ship axes.
  double StationArea(double X) const;

  // Wave elevation at x and the shift of a point by it along Normal.
  float CalculateWaveHeight(float XPos) const;
  TVector3d TransformWaveVector(const TVector3d& P, const TVector3d& Normal) const;
  void TransformWaveExtents(const TVector3d& Normal, TVector3d& Min, TVector3d& Max) const;

  // The model's non-buoyant tanks, taken off the buoyancy by Calculate and by default in
  // CalculateVolume and Balance. Not owned.
  void SetNonBuoyantTanks(const TNavoModelTanks& Tanks) { FNonBuoyantTanks = Tanks; }
  const TNavoModelTanks& NonBuoyantTanks() const { return FNonBuoyantTanks; }

  // Buoyant volume, its centre and the displacement only, at any waterline plane: the
  // hull less IntactTanks (nil: the non-buoyant tanks), less DamagedTanks and every tank
  // flooded from them through submerged openings and tank connections, less the water
  // that flows into Hoppers (Data().WaterInflow; each hopper's LowestOpening is updated).
  // Connections that flooded a dry tank are listed in SubmergedTankconnections when given.
  void CalculateVolume(const T3DPlane& WaterlinePlane, const TNavoModelTanks* IntactTanks,
                       const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* WTOpenings = nullptr,
                       TNavoConnectionList* SubmergedTankconnections = nullptr, TNavoHopperData* Hoppers = nullptr);

  // Equilibrium at the object's heel for a displacement and a centre of gravity.
  bool Balance(float Displacement, const T3DCoordinate& CG, bool CompensateCG, bool FreeToTrim,
               TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output, const TNavoModelTanks* NonBuoyantTanks,
               const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* Openings,
               TNavoConnectionList* SubmTankConn, TNavoHopperData* Hoppers = nullptr);
  bool Balance(float Displacement, const T3DCoordinate& CG, bool CompensateCG, bool FreeToTrim,
               TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output, TNavoHopperData* Hoppers) {
    return Balance(Displacement, CG, CompensateCG, FreeToTrim, HeelTo, Output, nullptr, nullptr, nullptr, nullptr,
                   Hoppers);
  }
  bool Balance(float Displacement, const T3DCoordinate& CG, bool CompensateCG, bool FreeToTrim,
               TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output) {
    return Balance(Displacement, CG, CompensateCG, FreeToTrim, HeelTo, Output, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  }
  // Cross curves at a fixed trim: KN sin φ only, GZ 0.
  virtual bool Balance(float Displacement, TNavoHydrostaticsHeel& HeelTo, TNavoCrosscurvesData& Output);

  // Integrate the hull through its face index (face_hierarchy.h) from now on, as a
  // balance always does: for a caller that solves many positions, such as a pass of the
  // probabilistic damage stability. The sums then come in another order, so a figure may
  // differ in its last bits from a visit of every face.
  // The position and what was last calculated or balanced there: a search that looks at
  // another position puts it back, leaving the calculation as though it never looked.
  struct TState {
    float HeelingAngle = 0.0f, Trim = 0.0f, Draft = 0.0f;
    bool Calculated = false;
    TNavoHydrostaticErrors Errors;
    TNavoHydrostaticsData Data;
    double LastDisplacementError = 0.0, LastLeverResidual = 0.0;
    std::string BalanceMessage;
  };
  TState SaveState() const;
  void RestoreState(const TState& State);

  void SetIntegrateThroughIndex(bool Value) { FThroughIndex = Value; }

  // Volume evaluations since construction (each a face-by-face integration).
  int64_t VolumeEvaluations() const { return FVolumeEvaluations; }
  // The relative displacement error and the lever residual of the last Balance.
  double LastDisplacementError() const { return FLastDisplacementError; }
  double LastLeverResidual() const { return FLastLeverResidual; }
  // The hull's leak point lowest along the earth's vertical at the current heel and trim
  // (the mirror image counts for a symmetric layer), when it lies below the top of the
  // hull there: no balance takes a waterline above it. False without one.
  bool LowestLeakPoint(T3DCoordinate& Point) const;
  // The fault the last Balance met that its result does not tell ("Error in balancing
  // algorithm!" for a heeling side it cannot sign the lever to), else empty. The engine
  // never shows it: the command or window that called does.
  const std::string& BalanceMessage() const { return FBalanceMessage; }

  TNavoHydrostaticsCalculate FCalculations;

 private:
  TPlane3d WaterlinePlane3d() const;
  void UpdateRotations();
  // The hull's index where the hull is integrated through it, else nil.
  const TNavoHullIndex* FaceIndex() const;
  // Every number the engine reads of the project is finite (and the length positive).
  bool UsableSettings() const;
  // No position to integrate at: an empty record with the error, never NaN.
  void Refuse();
  // Volume, centre of buoyancy, wetted surface, extents and errors at a plane. Full: as
  // Calculate (leak test, volumes not below zero); else as CalculateVolume.
  void CalculateVolumeAt(const TPlane3d& Plane, bool Full, const TNavoModelTanks* IntactTanks,
                         const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* WTOpenings,
                         TNavoConnectionList* SubmergedTankconnections, TNavoHopperData* Hoppers);
  // Wave: lent to every opening and connection tested (nil in still water).
  std::vector<TNavoModelTank*> Flood(const T3DPlane& Plane, const TNavoModelTanks& DamagedTanks,
                                           const TNavoConnectionList* WTOpenings,
                                           TNavoConnectionList* SubmergedTankconnections, TNavoWaveSource* Wave) const;
  // The water that flows into the hoppers at Plane: its volume and the sum of volume times
  // centroid. Writes each hopper's LowestOpening.
  void HopperInflow(const TPlane3d& Plane, TNavoHopperData& Hoppers, TNavoWaveSource* Wave, double& Volume,
                    TVector3d& Moment) const;
  bool MakingWater(const TPlane3d& Plane) const;
  // The height of a leak point along N as the water meets it: on a wave the point is taken
  // where the hull is moved to, lowered by the elevation over it, so a crest reaches it
  // sooner and a trough later.
  double LeakHeight(const TVector3d& P, const TVector3d& N) const;
  // How far the wave moves the hull up or down: half its height, none in still water.
  double WaveAmplitude() const;
  void CalculateSections(const TPlane3d& Plane);
  TSectionCut SectionCut(const TPlane3d& Plane) const;
  // The part of the section Cut below Plane: its area and centroid in (U, V); the
  // non-buoyant tanks' cuts taken off when WithTanks. In a wave the section is cut from
  // the moved hull and its centroid is moved back into ship coordinates.
  void SubmergedSection(const TPlane3d& Plane, const TSectionCut& Cut, const TVector3d& U, const TVector3d& V,
                        bool WithTanks, double& Area, double& CU, double& CV) const;
  struct TVolumeInput {
    const TNavoModelTanks* Intact = nullptr;
    const TNavoModelTanks* Damaged = nullptr;
    const TNavoConnectionList* Openings = nullptr;
    TNavoConnectionList* Submerged = nullptr;
    TNavoHopperData* Hoppers = nullptr;
    std::vector<T3DCoordinate> CriticalPoints;  // heights where the buoyancy jumps
  };
  // Takes the non-buoyant tanks, the damaged and flooded ones and the hoppers' inflow off
  // the buoyant volumes and their moment at Plane, one after the other.
  void TakeOffTanks(const TPlane3d& Plane, const TVolumeInput& Input, bool UseWave, double& Moulded, double& Total,
                    TVector3d& Moment);
  // The volumes, centre of buoyancy and displacement into the record; an unknown one
  // (not a number) gives zeros and the error.
  void StoreBuoyancy(double Moulded, double Total, TVector3d Centre);
  bool SolveDraft(float Target, const TVolumeInput& Input, double& Error);
  double NextTrim(const struct TTrimTable& Table, double Bx, double Gx, double Current) const;
  // Balance's search: the draft for the displacement and, free to trim, the trim whose
  // centre of buoyancy lies over the centre of gravity G (as the stability mode turns it).
  struct TEquilibrium {
    bool Solved = true;
    double LeverDifference = 0.0;
    double DisplacementError = 1.0;
    TVector3d G;
  };
  TEquilibrium FindEquilibrium(float Displacement, const TVolumeInput& Input, const T3DCoordinate& CG,
                               bool CompensateCG, bool FreeToTrim, double Ltol);
  // Trims that did not settle: the mean of a pair of near trims whose levers change sign.
  void SettleAtSignChange(const struct TTrimTable& Table, float Displacement, const TVolumeInput& Input,
                          const T3DCoordinate& CG, bool CompensateCG, double Ltol, TEquilibrium& Found);
  // The longitudinal distance of the centre of buoyancy from the centre of gravity, and G.
  double LeverDifference(const T3DCoordinate& CG, bool CompensateCG, TVector3d& G) const;
  // The side a lever is signed to when the caller leaves it to Balance.
  TNavoHydrostaticsHeel HeelSide(const T3DCoordinate& CG, const TVolumeInput& Input);

  const TNavoHydrostaticHull& FHull;
  const TNavoHydrostaticSettings& FSettings;
  float FHeelingAngle = 0.0f;
  float FTrim = 0.0f;
  float FDraft = 0.0f;
  bool FCalculated = false;
  TNavoHydrostaticErrors FErrors;
  TNavoWaveSettings FWavesettings;
  TNavoHydrostaticsData FData;
  TNavoModelTanks FNonBuoyantTanks;
  double FCos_Heel = 1, FSin_Heel = 0, FCos_Trim = 1, FSin_Trim = 0;
  double FCos_Heel_Inv = 1, FSin_Heel_Inv = 0, FCos_Trim_Inv = 1, FSin_Trim_Inv = 0;
  int64_t FVolumeEvaluations = 0;
  bool FThroughIndex = false;
  double FLastDisplacementError = 0.0;
  double FLastLeverResidual = 0.0;
  std::string FBalanceMessage;
};

}  // namespace navo
