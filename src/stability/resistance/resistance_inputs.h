// The inputs every resistance method shares: the hull's main particulars, appendages,
// propellers and the water, held in the project's units, and the values derived from
// them (volume, form coefficients, centre positions, length of run, entrance angle).
// Every derived value guards its divisions: a missing length, area or coefficient makes
// it 0 instead of a NaN or an infinity.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/value_rules.h"
#include "geometry/units.h"

namespace navo {

enum TNavoResistanceSternType : int32_t { stPramGondola = 0, stVShaped, stNormal, stUShapedHogner };
enum TNavoResistanceRudderType : int32_t { rtBehindSkeg = 0, rtBehindStern, rtTwinScrewBalance };

// What the module takes from the project: the unit system of the stored values, the
// water's relative density (used as t/m³) and the appendage coefficient that turns the
// displacement into the moulded volume.
struct TNavoResistanceProject {
  TNavoUnitType Units = fuMetric_M;
  float WaterDensity = 1.025f;
  float AppendageCoefficient = 1.0f;
};

// What the hull's hydrostatics give the inputs, in project units: the submerged body's
// length, the waterline's length, beam, area, centre and entrance angle, the
// displacement, the midship area, the wetted surface and the centre of buoyancy, with the
// project's length between perpendiculars and beam.
struct TNavoResistanceHullParticulars {
  float LengthOverSurface = 0, Lwl = 0, Bwl = 0, Displacement = 0, Am = 0, Awp = 0, LCF = 0, WettedSurface = 0;
  float LongitudinalCOB = 0, EntranceAngle = 0, Lpp = 0, Beam = 0;
};

class TNavoSharedInputData;

// A method's correction factor on Pe: no effective power is a thousand times its estimate.
inline constexpr TNavoValueRule kPeCorrectionFactorRule = PositiveRule(3153 /* correction factor of Pe */, 1000.0);

// The rule of one stored number of the inputs, named as the window names it.
struct TNavoResistanceInputRule {
  TNavoValueRule Rule;
  float TNavoSharedInputData::*Member;
};
// Every stored number of the inputs with its rule: lengths within the model space, areas
// within its square, the displacement within any ship's, an angle within a turn, the
// water's temperature and the propeller's ratios within what any water or propeller has.
const std::vector<TNavoResistanceInputRule>& ResistanceInputRules();
// The rule of the input Member (&TNavoSharedInputData::FDraft).
const TNavoValueRule& ResistanceInputRule(float TNavoSharedInputData::*Member);

class TNavoSharedInputData {
 public:
  // Defaults of every field; the draft starts at the project's draft.
  void Clear(float ProjectDraft = 0.0f);

  // The record of the model file. With Lcf set the record carries the waterplane's
  // centre as well (newer files); an enumeration is read back from its low byte. A number
  // that breaks its rule refuses the record (TNavoRefusedValueError naming it). Each
  // number says what it is: the unit switch converts the lengths, areas and the
  // displacement by it.
  void Transfer(TNavoFieldTransfer& T, bool Lcf);

  // Copies the hull's particulars into the inputs they come from.
  void TakeHullParticulars(const TNavoResistanceHullParticulars& Hull);

  // ---- derived values (project units unless a name says otherwise) ----
  // The project's values: from FProjectSource when it is set, else FProject.
  TNavoResistanceProject Project() const { return FProjectSource ? FProjectSource() : FProject; }
  TNavoUnitType Units() const { return Project().Units; }
  double WaterDensity() const { return Project().WaterDensity; }
  // m²/s, from the water's density and temperature.
  double WaterViscosity() const;
  double Volume() const;        // moulded volume, project units
  double VolumeMetric() const;  // moulded volume in m³
  double DisplacementTonnes() const;
  double Cb() const;
  double CBlwl() const;
  double Cm() const;
  double Cwp() const;
  double Cp() const;
  double Cplwl() const;
  double DraftAft() const { return double(FDraft) - double(FTrim) / 2.0; }
  double DraftForward() const { return double(FDraft) + double(FTrim) / 2.0; }
  // lcb in per cent of Lwl forward of the middle of Lpp. Measured from Lpp/2 but scaled
  // by Lwl: the regressions were fitted to values taken that way.
  double LCB_app() const;
  // Centre of buoyancy from the forward perpendicular, as a fraction of Lwl.
  double LCB_fpp() const;
  // Waterplane centre from the forward perpendicular (a length); 0 while the centre is
  // not known (LCF 0 or less: older files did not keep it).
  double Lcf_fpp() const;
  bool LcfKnown() const { return FLCF > 0.0f; }
  double LengthOfRun() const;
  double AppendageWettedArea() const;
  // The half angle of entrance in degrees, 0 .. 89.99: estimated from the form when
  // EstimateEntranceAngle is set, else the stored angle.
  double EntranceAngle() const;
  // The base of the estimate's factor (1 - Cp - 0.0225 lcb). Below 0 the estimate
  // cannot describe the hull and reaches its limit.
  double EntranceAngleFormBase() const;
  bool EntranceAngleOutsideEstimate() const { return FEstimateEntranceAngle && EntranceAngleFormBase() < 0.0; }

  // Project units to metric (m, m²) and to imperial (ft, ft²).
  double Metres(float Value) const;
  double SquareMetres(float Value) const;
  double Feet(float Value) const;
  double SquareFeet(float Value) const;

  TNavoResistanceProject FProject;
  std::function<TNavoResistanceProject()> FProjectSource;

  bool FExtractFromHull = true;
  float FWatertemperature = 15.0f;
  float FDraft = 0.0f, FTrim = 0.0f, FLengthOverSurface = 0.0f, FLpp = 0.0f, FLwl = 0.0f, FBeam = 0.0f, FBwl = 0.0f;
  float FDisplacement = 0.0f, FAm = 0.0f, FLCF = 0.0f, FAwp = 0.0f, FLongitudinalCOB = 0.0f, FWettedSurface = 0.0f;
  int32_t FSternType = stNormal;
  bool FEstimateEntranceAngle = true;
  float FEntranceAngle = 15.0f;
  float FTransomArea = 0.0f, FTransomLocation = 0.0f;
  bool FExtractTransomarea = false;
  int32_t FNSkegs = 0;
  float FSkegArea = 0.0f;
  int32_t FNProps = 0;
  float FPropDiam = 0.0f, FAeA0 = 0.5f, FP_D = 1.27f;
  int32_t FNBlades = 4;
  float FShaftArea = 0.0f;
  int32_t FNRudders = 1;
  float FRudderArea = 0.0f;
  int32_t FRudderType = rtBehindSkeg;
  float FBilgeKeelArea = 0.0f;
  int32_t FNBrackets = 0;
  float FShaftBracketsArea = 0.0f;
  int32_t FNBossings = 0;
  float FStrutBossingsArea = 0.0f, FHullBossingsArea = 0.0f;
  int32_t FNThrusters = 0;
  float FBowThrusterDiam = 0.0f, FStabilizerFinArea = 0.0f, FDomeArea = 0.0f;
  float FTransverseBulbArea = 0.0f, FCentreOfBulbArea = 0.0f, FBulbLocation = 0.0f;
  bool FExtractBulbArea = false;
};

// a / b, or 0 when |b| is Limit or less or the quotient is not finite.
double GuardedRatio(double a, double b, double Limit = 0.0);
// x^y for x > 0; 0 otherwise or when the power is not finite.
double GuardedPower(double x, double y);
// Value when finite and above 0, else 0: how a residual that came out negative or
// undefined is reported.
double PositiveOrZero(double Value);

}  // namespace navo
