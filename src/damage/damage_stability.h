// The model's deterministic damage stability: its settings, the load cases selected to be
// judged, the damage cases of the port and the starboard side, the tank arrangement its
// reports draw, and the subdivision waterline damage penetrations are drawn from. Engines
// only: faults come back as lists and statuses, progress and cancel through the caller's
// interface; the commands show them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "damage/damage_host.h"
#include "damage/damage_progress.h"
#include "damage/damage_settings.h"
#include "damage/det_damage_case.h"
#include "model/ship_units.h"
#include "platform/bitmap.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavoHydrostaticCalc;
class TNavoIntersection;
class TNavoLoadCase;
class TNavoSpline;

enum class TNavoDamageRunStatus { Done, Cancelled, NoLoadCase, TanksInError, NoAngles };

// An HTML report with its pictures, in the order its image tags name them.
struct TNavoDamageReport {
  // Pictures are drawn at three times the size their tags show them (the tank
  // arrangement at 650 by 475 pixels, about the width of a printed page's text), so that
  // a printed report keeps three times the detail of the screen.
  static constexpr int32_t kPictureScale = 3;
  static constexpr int32_t kPictureWidth = 650 * kPictureScale, kPictureHeight = 475 * kPictureScale;

  std::vector<std::string> Lines;
  std::vector<TBitmap> Images;
};

class TNavoDamageStability {
 public:
  explicit TNavoDamageStability(std::unique_ptr<TNavoDamageHost> Owner);
  ~TNavoDamageStability();
  TNavoDamageStability(const TNavoDamageStability&) = delete;
  TNavoDamageStability& operator=(const TNavoDamageStability&) = delete;

  TNavoDamageHost* Owner() const { return FOwner.get(); }
  TNavoDamageStabilityPreferences& Preferences() { return *FPreferences; }
  const TNavoDamageStabilityPreferences& Preferences() const { return *FPreferences; }
  TNavo2DTankArrangement& TankArrangement() { return FTankArrangement; }
  void Clear();
  void ClearDamageCases();
  // The hook of a changed load-case selection; nothing to clear.
  void ClearResults() {}

  TNavoVesselType VesselType() const { return FVesselType; }
  void SetVesselType(TNavoVesselType Value);
  TNavoHydrostaticsHeel DamageSide() const { return FDamageSide; }

  int32_t NumberOfLoadCases() const { return static_cast<int32_t>(FLoadCases.size()); }
  TNavoLoadCase* GetLoadCase(int32_t Index) const;
  void AddLoadCase(TNavoLoadCase* LoadCase);
  // The hook of the command that deletes a load case.
  void DeleteLoadCase(const TNavoLoadCase* LoadCase);

  int32_t NumberOfPortCases() const { return static_cast<int32_t>(FPortCases.size()); }
  int32_t NumberOfStarboardCases() const { return static_cast<int32_t>(FStarboardCases.size()); }
  TNavoDetDamageCase* GetPortCase(int32_t Index) const;
  TNavoDetDamageCase* GetStarboardCase(int32_t Index) const;
  // Port for hhPort, otherwise starboard.
  TNavoDetDamageCase* NewDamageCase(TNavoHydrostaticsHeel Side);
  // The case taken out of whichever list holds it (null when none does).
  std::unique_ptr<TNavoDetDamageCase> RemoveCase(const TNavoDetDamageCase* Case);
  int32_t IndexOfPortCase(const TNavoDetDamageCase* Case) const;
  int32_t IndexOfStarboardCase(const TNavoDetDamageCase* Case) const;
  // The model turned over across its centre plane: each damage of a side is now the same
  // damage of the other side, and a run of one side the run of the other. Symmetric
  // damages, kept on the port list for both sides, stay.
  void TradeSides();

  // Hooks of the model: a tank or critical point about to be deleted.
  void DeleteTank(const TNavoTank* Tank);
  void DeleteCriticalPoint(const TNavoCriticalPoint* Point);

  // Every tank of the model that is not non-buoyant, inactive ones too, built.
  void AssembleTanks(TNavoTanks& Destination) const;
  // The active tanks whose geometry is in error into Faulty; true when there are none.
  bool CheckTanks(TNavoTanks& Faulty) const;
  // The settings' permeability of a kind of space; 0.95 without a record of it.
  float DamagePermeability(int32_t WeightGroupType) const;
  // The permeability a run gives Tank: its group's kind, or a user group's own.
  float RunPermeability(const TNavoTank* Tank) const;
  bool ShowRecalculateWarning() const { return false; }

  // ---- Generation ----
  // Replaces all cases by generated ones (settings as they are); lowers the regeneration
  // flag. False with Message set when the settings cannot give damages.
  bool GenerateDamageCases(std::string& Message);
  void RebuildSubdivisionWaterline();
  // New splines of the inner boundary of the damage on Side; owned by the caller.
  std::vector<std::unique_ptr<TNavoSpline>> CalculateDamagePenetration(TNavoHydrostaticsHeel Side);
  std::vector<TNavoSpline*> SubdivisionWaterlineCurves();
  // Lets that waterline go once the hull it was cut from has changed; it is cut again
  // from the changed hull when next drawn or generated from.
  void ForgetSubdivisionWaterline();

  // ---- Solving and reports ----
  TNavoDamageRunStatus SolveDamageCases(TNavoHydrostaticsHeel Side, TNavoDamageProgress* Progress,
                                        TNavoDamageReport& Report, TNavoTanks& Faulty);
  void Report_InputData(std::vector<std::string>& Lines) const;
  void Report_DamagePermeabilities(std::vector<std::string>& Lines) const;
  void Report_Extended(TNavoDamageReport& Report, TNavoDamageProgress* Progress);
  void CreateTankOverview(TNavoDamageReport& Report);
  void CreateOpeningsTable(std::vector<std::string>& Lines) const;

  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  // Kept public for the ship, which marks it to lay out anew when tanks change.
  TNavo2DTankArrangement FTankArrangement;

 private:
  void GenerateSide(TNavoHydrostaticsHeel Side, const TNavoTanks& Tanks, std::string& Message);
  // The final stage of one case with one load case, and its intermediate stages when
  // asked; the case's summary cells (stages, final, complies) into Cells.
  bool SolveCase(TNavoDetDamageCase& Case, TNavoLoadCase& LoadCase, const std::vector<float>& Angles, bool Stages,
                 TNavoDamageProgress* Progress, std::vector<std::string>& Cells);
  void SolveStages(TNavoDetDamageCase& Case, TNavoLoadCase& LoadCase, const TNavoModelTanks& Flooded,
                   const std::vector<float>& Angles, TNavoDamageProgress* Progress, std::vector<std::string>& Cells,
                   bool& Complies);

  std::unique_ptr<TNavoDamageHost> FOwner;
  TNavoVesselType FVesselType = fvCargo;
  std::vector<TNavoLoadCase*> FLoadCases;
  std::vector<std::unique_ptr<TNavoDetDamageCase>> FPortCases, FStarboardCases;
  std::unique_ptr<TNavoDamageStabilityPreferences> FPreferences;
  std::unique_ptr<TNavoIntersection> FSubdivisionWaterline;
  TNavoHydrostaticsHeel FDamageSide = hhAuto;
};

}  // namespace navo
