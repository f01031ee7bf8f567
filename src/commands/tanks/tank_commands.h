// The tank menu's commands: the tanks and their editor, the tank files, the reports and
// the comparison of the tanks' geometry with the hull's.
#pragma once

#include <array>
#include <vector>

#include "commands/room_commands.h"
#include "tanks/compartment_types.h"

namespace navo {

class TNavoTank;
class TNavoTankBase;
class TNavoTankCompartment;
class TNavoTankExternal;

// One slice of the tank comparison: its ends and the volumes of hull and tanks there.
struct TNavoTankSlice {
  float AftLocation = 0, ForwardLocation = 0, HullVolume = 0, TankVolume = 0;
  // 100 × (hull − tanks) / hull; for no hull volume, 100 (a gap) or, holding tanks,
  // −100 (tanks outside the hull).
  float Percentage() const;
};
struct TNavoTankComparison {
  std::vector<TNavoTank*> Tanks;  // the active ones, in list order
  std::vector<TNavoTankSlice> Slices;
  std::vector<std::array<double, 3>> Samples;  // x, hull area, tank area
};

class TNavoTankCommands : public TNavoRoomCommands {
 public:
  using TNavoRoomCommands::TNavoRoomCommands;

  // ---- Tank files (edit_tank_files.cpp) ----
  // The groups that hold tanks offered for a choice, a name asked for in the export
  // folder, then the ticked groups' tanks written as a tank-list file; what the file does
  // not carry is shown. False when cancelled or nothing was written.
  bool Tanks_Export();
  // A tank-list file chosen in the import folder and appended; a refused file is shown
  // and leaves the model as it was.
  bool Tanks_Import();
  // A tank text file chosen in the import folder replaces the tanks; a refused file is
  // shown with its line and leaves the model as it was.
  bool Tanks_ImportText();
  // An external tank file chosen in the import folder becomes Tank's mesh.
  bool ExternalTank_Import(TNavoTankExternal& Tank);

  // ---- Tanks (edit_tanks.cpp) ----
  // A new tank in the first group outside the light ship (one made when none is), with
  // one simple box compartment; no undo step (the tank editor holds one).
  TNavoTank* Tank_New();
  // Copies described with " (Copy)", appended to the list or to Input's tank.
  TNavoTank* Tank_Copy(TNavoTank& Input);
  TNavoTankCompartment* Tank_CopyCompartment(TNavoTankCompartment& Input);
  // A compartment of CompType with the tank's permeability; null for another type.
  TNavoTankCompartment* Tank_NewCompartment(TNavoTank& Tank, TNavoCompartmentType CompType);
  // A tank or compartment deleted with everything that refers to it; anything else,
  // or an item no longer in the model, is left alone. True when something went.
  bool Tank_DeleteItem(TNavoTankBase* Item);
  // The tank editor under one undo step ("Edit tanks"): OK one step, Cancel none and
  // the model as before. True on OK.
  bool Tank_Edit();
  TNavoTankExternal* Tank_External_New();
  bool Tank_External_Edit();
  // The tank arrangement's dialog under one undo step ("tank arrangement").
  bool Tank_TankArrangement();
  // The sounding-table settings; a changed value marks the model changed (no undo step).
  bool Tank_TankSoundingTables();

  // ---- Tank reports (edit_tank_reports.cpp): the groups outside the light ship ----
  // Capacities (with the arrangement's picture when it has views), surface areas, the
  // geometry input, and the grain particulars of dry-cargo groups (a tank that gives
  // none is named).
  void Tank_TankOverview();
  void Tank_PaintArea();
  void Tank_ReportGeometryInput();
  void Tank_GrainStability();
  // The spill-out points and overflow outlines of the open tanks; no report (false)
  // when no tank is open. Overflow heights and the changed flag stay as they were.
  bool Tank_OverviewOpenings();

  // ---- Tank geometry comparison (edit_tank_compare.cpp) ----
  // The active tanks' and the hull's sectional areas integrated slice by slice between
  // the tanks' boundaries (a step of 1/500 of their length, at least 1 mm).
  TNavoTankComparison Tank_CompareSlices();
  // Those slices as a graph and a table: per slice with tanks, the volumes, their
  // difference and percentage, and the tanks' names where it exceeds 1 %. Nothing for
  // no tanks.
  void Tank_CompareGeometry();
};

}  // namespace navo
