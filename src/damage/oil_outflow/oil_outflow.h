// The model's accidental oil fuel outflow calculation: its settings and selected weight
// groups (stored in the model file), the tanks those groups hold, their distances to the
// hull, their side and bottom damage probabilities by the simplified or the hypothetical
// sub-compartment method, their outflows, the mean oil outflow parameter and its report.
// Lengths and volumes are in the model's units; the regulation's fixed numbers are in
// metres and cubic metres and are converted where they meet the model's values.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "damage/oil_outflow/hull_faces.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "geometry/notices.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/project_settings_rules.h"
#include "model/ship_units.h"
#include "platform/bitmap.h"

namespace navo {

class TNavoIntersection;
class TNavoModelOwner;
class TNavoOilOutflowHost;
class TNavoPolyMesh;
class TNavoTank;
class TNavoTankCompartment;
class TNavoWeightGroup;

// A calculation that cannot be made (a quantity not above 0); the text names it.
class TNavoOilOutflowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TNavoPlaneList = std::vector<T3DPlane>;

// What Calculate hands back for the caller to show.
struct TNavoOilOutflowReport {
  std::vector<std::string> Lines;  // the HTML report; empty when refused at once
  std::vector<TBitmap> Images;
  std::string Error;               // empty when the calculation ran through
  bool Complies = false;
  double O_M = 0.0;
};

// The rules of the numbers the oil outflow keeps in the model file. A draft or depth is
// a height on the hull, never below its base: the setters hold one below at 0 and take
// none beyond the model space, the reader holds one beyond at the nearest bound and says
// so, and a whole-model change that would carry one below the base is refused. The
// permeability and densities are the regulation's and no window changes them: a file
// holding one outside its rule is refused.
inline constexpr TNavoValueRule kOilOutflowLightShipDraftRule =
    LengthFromZeroRule(3015 /* oil outflow light ship draft */);
inline constexpr TNavoValueRule kOilOutflowSummerDraftRule = LengthFromZeroRule(3016 /* oil outflow summer draft */);
inline constexpr TNavoValueRule kOilOutflowDepthRule = LengthFromZeroRule(3017 /* oil outflow depth */);
inline constexpr TNavoValueRule kOilOutflowTankPermeabilityRule{3018 /* oil outflow tank permeability */, 0.0, 1.0};
inline constexpr TNavoValueRule kOilOutflowOilDensityRule =
    PositiveRule(3019 /* oil outflow oil density */, kLargestRelativeDensity);
inline constexpr TNavoValueRule kOilOutflowSeaWaterDensityRule =
    PositiveRule(3020 /* oil outflow sea water density */, kLargestRelativeDensity);

class TNavoProbOilOutflow {
 public:
  TNavoProbOilOutflow(TNavoModelOwner* Owner, TNavoOilOutflowHost* Host);
  ~TNavoProbOilOutflow();
  TNavoProbOilOutflow(const TNavoProbOilOutflow&) = delete;
  TNavoProbOilOutflow& operator=(const TNavoProbOilOutflow&) = delete;

  void Clear();

  // ---- Settings ----
  float LightShipDraft() const { return FLightShipDraft; }
  float SummerDraft() const { return FSummerDraft; }
  float Depth() const { return FDepth; }
  void SetLightShipDraft(float Value) { SetLength(FLightShipDraft, Value, kOilOutflowLightShipDraftRule); }
  void SetSummerDraft(float Value) { SetLength(FSummerDraft, Value, kOilOutflowSummerDraftRule); }
  void SetDepth(float Value) { SetLength(FDepth, Value, kOilOutflowDepthRule); }
  int32_t NumberOfSubCompartments() const { return FNSubComp; }
  void SetNumberOfSubCompartments(int32_t Value);
  TNavoProbOilOutflowType ProbOilOutflowType() const { return FProbOilOutflowType; }
  void SetProbOilOutflowType(TNavoProbOilOutflowType Value);
  bool UseActualTankDensity() const { return FUseActualTankDensity; }
  void SetUseActualTankDensity(bool Value);
  bool ShowTables() const { return FShowTables; }
  void SetShowTables(bool Value) { FShowTables = Value; }
  bool ShipWithoutRudderStock() const { return FShipWithoutRudderStock; }
  void SetShipWithoutRudderStock(bool Value) { FShipWithoutRudderStock = Value; }

  TNavoModelOwner* Owner() const { return FOwner; }
  float AftTerminal() const { return FAftTerminal; }
  float ForwardTerminal() const { return FForwardterminal; }
  float Breadth_Bs() const { return FBreadth_Bs; }
  float Breadth_Bb() const { return FBreadth_Bb; }
  double TotalTankVolume() const { return FTotalTankVolume; }
  float Length() const { return FForwardterminal - FAftTerminal; }
  // The draughts and the depth are places on z, as the hull's points are; the heights
  // the regulation speaks of are counted from the keel (the hull's lowest point, found
  // by PrepareHull), so that a hull moved up or down gives the same figures.
  // Ds, the depth above the keel.
  float DepthAboveKeel() const { return FDepth - FKeel; }
  // The place of the waterline dB, 0.3 Ds above the keel.
  float dB() const { return FKeel + 0.3f * DepthAboveKeel(); }
  // The place of the partial draught dP.
  float PartialDraft() const { return FLightShipDraft + 0.6f * (FSummerDraft - FLightShipDraft); }
  // The height of the bilge turn above the keel.
  float BilgeTurnHeight() const;
  float HValue() const;
  // 2,500 m³ in the model's volume unit.
  double MaxIndividualCapacity() const;
  // With C in the model's volume unit.
  double RequiredValue() const;
  static bool Optimize() { return true; }
  static float OptimizeDist() { return 0.002f; }

  // ---- Weight groups ----
  int32_t NumberOfWeightGroups() const { return static_cast<int32_t>(FWeightGroups.size()); }
  TNavoWeightGroup* WeightGroup(int32_t Index) const;
  void AddWeightGroup(TNavoWeightGroup* Group);
  void DeleteWeightGroup(TNavoWeightGroup* Group);
  int32_t IndexOfWeightGroup(const TNavoWeightGroup* Group) const;

  // ---- Tanks and volumes ----
  void AssembleTanks(std::vector<TNavoTank*>& Dest) const;
  // The oil at 98 % filling with the oil fuel permeability; SmallTank for 30 m³ or less.
  double TankVolume(TNavoTank& Tank, bool& SmallTank) const;
  double TankVolume(TNavoTank& Tank) const;
  // The permeable volume below z = Height, at the oil fuel permeability (no 98 % factor).
  double TankVolumeBelow(TNavoTank& Tank, double Height) const;
  double TankDensity(const TNavoTank& Tank) const;
  double CalculateVolume(const std::vector<TNavoTank*>& Tanks) const;
  double MaxIndividualTankCapacity(const std::vector<TNavoTank*>& Tanks) const;
  void FilterSmallTanks(std::vector<TNavoTank*>& Tanks, std::vector<TNavoTank*>& SmallTanks) const;

  // ---- Distances to the hull (set up by PrepareHull, or by Calculate) ----
  // The waterline at dB, the breadths and the hull's faces from the model as it is.
  void PrepareHull();
  void CalculateSideDamageParameters(TNavoTank& Tank, double& X1, double& X2, double& Xa, double& Xf, double& Zl,
                                     double& Zu, double& Yps, double& Ysb);
  void CalculateBottomDamageParameters(TNavoHydrostaticsHeel Side, TNavoTank& Tank, double& X1, double& X2,
                                       double& Xa, double& Xf, double& Yp, double& Ys, double& Z, double& Cdb,
                                       bool& BoundedByBottom);
  void CalculateYValue(TNavoTank& Tank, const TNavoPlaneList& Planes, double& Yps, double& Ysb);
  void CalculateYValue(TNavoTankCompartment& Compartment, const TNavoPlaneList& Planes, double TankTop, double& Yps,
                       double& Ysb);
  double CalculateYbValue(TNavoTank& Tank, TNavoHydrostaticsHeel Side);
  double CalculateYbValue(TNavoTankCompartment& Compartment, TNavoHydrostaticsHeel Side);
  void CalculateYsYpValue(TNavoTank& Tank, TNavoHydrostaticsHeel Side, double& Ys, double& Yp, bool& BoundedByBottom);
  // The y extent of the compartment's part at or below dB; Found false without one.
  void CalculateYsYpValue(TNavoTankCompartment& Compartment, double& Ymin, double& Ymax, bool& Found,
                          bool& BoundedByBottom);
  double CalculateZValue(TNavoTank& Tank, const TNavoPlaneList& Planes);
  double CalculateZValue(TNavoTankCompartment& Compartment, const TNavoPlaneList& Planes);
  // 1.0 for a tank on the bottom shell or on another of Tanks, else 0.6.
  double BottomFactor(TNavoTank& Tank, bool BoundedByBottom) const;

  // ---- Probabilities ----
  double Ps(double X1, double X2, double Zl, double Zu, double Y, double& PSL, double& PSV, double& PST) const;
  double Pb(double X1, double X2, double Yp, double Ys, double Z, double& PBL, double& PBT, double& PBV) const;
  // The hypothetical sub-compartment method; with Strings the tables go there.
  void Ps(TNavoTank& Tank, std::vector<std::string>* Strings, double& P_PS, double& P_SB);
  void Pb(TNavoTank& Tank, std::vector<std::string>* Strings, TNavoHydrostaticsHeel Side, double& Cdb, double& P);

  // ---- Outflow and control ----
  // Tide in the model's length unit; MaxA the area of the minimum outflow, -1 unused.
  double CalculateBottomOutflow(TNavoHydrostaticsHeel Side, TNavoTank& Tank, double TidalChange,
                                bool BoundedByBottom, double& Yb, double& Hf, double& MaxA);
  // The whole calculation and its report. The model is left as it was.
  TNavoOilOutflowReport Calculate();

  // Results of the last Calculate.
  double OutflowSide(bool Port) const { return Port ? FOutflow_SideDamage_PS : FOutflow_SideDamage_SB; }
  double OutflowBottom(bool Port, bool Tide25) const;
  double MeanOutflow() const;
  double MeanOutflowParameter() const;
  bool Complies() const;
  double MaxIndividualTankCapacityResult() const { return FMaxIndividualCapacity; }

  // ---- File ----
  void SaveBinary(TNavoFileBuffer& Destination) const;
  void LoadBinary(TNavoFileBuffer& Source);
  // The record's fields, each number saying what it is (a draught, a share, ...).
  void Transfer(TNavoFieldTransfer& t);
  // What the last LoadBinary set right.
  TNavoNotices& ReadNotices() { return FReadNotices; }

 private:
  void SetLength(float& Field, float Value, const TNavoValueRule& Rule);
  void MarkChanged();
  double LengthSI() const;  // metres per model length unit
  // X from the aft terminal as a fraction of L, held within 0..1.
  double LengthFraction(double X) const;
  double VolumeSI() const { return LengthSI() * LengthSI() * LengthSI(); }
  // Whether the ship holds enough oil fuel in all for the regulation to apply to it.
  bool HeldToRegulation() const;
  // A bottom damage's outflow weighted over the two tides, from its outflows at each.
  static double OverTides(double AtTide0, double AtTide25);
  int32_t WeightDecimals() const;
  void CheckInput() const;
  void SetUpTerminals();
  void NoteSide(const TNavoTank* Tank, TNavoHydrostaticsHeel Side);
  // The tank's largest horizontal section area at or below z = Top.
  double MaxSectionArea(TNavoTank& Tank, double Top) const;
  double SectionArea(TNavoTank& Tank, double Z) const;
  bool RestsOnOilTank(TNavoTank& Tank) const;
  // The side distances of a part of a tank's compartment, and its height above the hull.
  void PartSideDistances(TNavoPolyMesh& Part, const TNavoTank* Tank, double& Yps, double& Ysb);
  double PartZValue(TNavoPolyMesh& Part) const;
  // The place of the bilge turn; side distances are measured above it, or just below
  // the top of a tank that lies lower (SideCutHeight).
  float BilgeTurnZ() const { return FKeel + BilgeTurnHeight(); }
  double SideCutHeight(TNavoTank& Tank) const;
  std::vector<std::unique_ptr<TNavoPolyMesh>> SliceParts(TNavoTank& Tank, const TNavoPlaneList& Planes) const;

  // One tank's step of the progress; throws when the user stopped the run.
  void StepProgress() const;
  // Report parts (oil_outflow_report.cpp).
  void Report_InputData(std::vector<std::string>& Destination) const;
  void Report_CalculatedData(std::vector<std::string>& Destination);
  void Report_Tanks(std::vector<std::string>& Destination, const std::vector<TNavoTank*>& Tanks,
                    const std::vector<TNavoTank*>& Small);
  void Report_Results(std::vector<std::string>& Destination) const;
  void Report_SideOutflow(std::vector<std::string>& Destination, const std::vector<TNavoTank*>& Tanks,
                          const std::vector<double>& Port, const std::vector<double>& Starboard);
  void Report_BottomOutflow(std::vector<std::string>& TankPart, const std::vector<TNavoTank*>& Tanks,
                            const std::vector<double>& Port, const std::vector<double>& Starboard,
                            const std::vector<double>& Cdb, const std::vector<bool>& Bounded);
  void Report_SimpleSideDamageProbabilities(std::vector<std::string>& Destination, const std::vector<TNavoTank*>& Tanks,
                                            std::vector<double>& Port, std::vector<double>& Starboard);
  void Report_SimpleBottomDamageProbabilities(std::vector<std::string>& Destination,
                                              const std::vector<TNavoTank*>& Tanks, std::vector<double>& Port,
                                              std::vector<double>& Starboard, std::vector<double>& Cdb,
                                              std::vector<bool>& Bounded);
  void Report_HypotheticalSideDamageProbabilities(std::vector<std::string>& Destination,
                                                  const std::vector<TNavoTank*>& Tanks, std::vector<double>& Port,
                                                  std::vector<double>& Starboard);
  void Report_HypotheticalBottomDamageProbabilities(std::vector<std::string>& Destination,
                                                    const std::vector<TNavoTank*>& Tanks, std::vector<double>& Port,
                                                    std::vector<double>& Starboard, std::vector<double>& Cdb,
                                                    std::vector<bool>& Bounded);
  void Report_Notes(std::vector<std::string>& Destination) const;
  void Table(std::vector<std::string>& Destination, const std::string& Width, const std::vector<std::string>& Header,
             const std::vector<std::string>& Body, const std::vector<std::string>& Footer,
             const std::string& Rules = "groups", const std::string& Title = "") const;

  TNavoModelOwner* FOwner;
  TNavoOilOutflowHost* FHost;
  float FLightShipDraft = 1.0f, FSummerDraft = 1.5f, FDepth = 2.0f;
  float FTankPermeability = 0.99f, FOilDensity = 1.0f, FSeaWaterDensity = 1.025f;
  TNavoProbOilOutflowType FProbOilOutflowType = poSimplified;
  int32_t FNSubComp = 2;
  std::vector<TNavoWeightGroup*> FWeightGroups;
  std::unique_ptr<TNavoIntersection> FWaterlineDB;
  bool FShowTables = false;
  bool FUseActualTankDensity = false;
  bool FShipWithoutRudderStock = false;
  float FAftTerminal = 0.0f, FForwardterminal = 1.0f;
  float FBreadth_Bs = 0.0f, FBreadth_Bb = 0.0f;
  double FTotalTankVolume = 0.0, FMaxIndividualCapacity = 0.0;
  double FOutflow_SideDamage_PS = 0.0, FOutflow_SideDamage_SB = 0.0;
  double FOutflow_BottomDamage_0_PS = 0.0, FOutflow_BottomDamage_0_SB = 0.0;
  double FOutflow_BottomDamage_25_PS = 0.0, FOutflow_BottomDamage_25_SB = 0.0;

  // Working data of one calculation.
  std::vector<TOilOutflowHullFace> FHullFaces;
  float FKeel = 0.0f;  // the lowest z of FHullFaces
  std::vector<TNavoTank*> FOilTanks;
  std::vector<std::string> FNotes;
  TNavoNotices FReadNotices;
};

}  // namespace navo
