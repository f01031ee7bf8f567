// The registry of the model file's record kinds: for each, what follows the hull when the
// whole model moves, is put at the base line, scales or mirrors (its places, lengths and
// draughts), and what the unit switch converts beyond that scale (its weights, its
// machines' own lengths and areas). A kind whose numbers are none of these stands with
// neither, so that every kind the file's writers write is named here once, and a test
// finds any kind that is not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/ship_units.h"
#include "ship/model_transform.h"
#include "ship/record_walk.h"

namespace navo {

class TNavoProbDamageCase;
class TNavoShip;

// One pass of the unit switch over the registry's weights: the check of every converted
// number (Checking) or the change, which stores each through its setter.
class TNavoUnitStep {
 public:
  TNavoUnitStep(TNavoUnitType From, TNavoUnitType To, std::string Operation, bool Checking)
      : FFrom(From), FTo(To), FOperation(std::move(Operation)), FChecking(Checking) {}

  TNavoUnitType From() const { return FFrom; }
  TNavoUnitType To() const { return FTo; }
  bool Checking() const { return FChecking; }
  // Converted checked against Rule, or stored through Set.
  void Store(float Converted, const TNavoValueRule& Rule, const std::function<void(float)>& Set,
             const TNavoHolderName& Holder);
  // What only the change does once the numbers are stored (a device builds itself again).
  void Then(const std::function<void()>& Action) const {
    if (!FChecking) Action();
  }
  // The first number the switch would carry beyond its rule; empty when none.
  const std::string& Refusal() const { return FRefusal; }

 private:
  TNavoUnitType FFrom, FTo;
  std::string FOperation;
  bool FChecking;
  std::string FRefusal;
};

struct TNavoRecordKinds {
  // The kinds as their writers are named: the class whose own function writes the
  // kind's numbers into the model file.
  std::vector<std::string> Kinds;
  // Its records, each walked by its own field list that says what every number is: the
  // move, the put at base line, the scale, the unit switch and their checks alike. Null
  // for a kind that stores no number.
  void (*Walk)(TNavoShip& Ship, TNavoRecordWalk& Walk) = nullptr;
};

// Every record kind of the model file, in the order the changes run.
const std::vector<TNavoRecordKinds>& ModelRecordRegistry();

// ---- The registry's parts, each where its kind is known ----
// record_walks.cpp: kinds walked by their field lists
void WalkProjectWave(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkDraftMarks(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkLoadCaseWaves(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkCriteria(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkCFDMeshes(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkFlowLines(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkMinorDamageSets(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkBackgroundPictures(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkTankArrangement(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkCriticalPoints(TNavoShip& Ship, TNavoRecordWalk& Walk);
// geo_walks.cpp: the hull's own records
void WalkControlPoints(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkMarkers(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkCuts(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkFramework(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkLayers(TNavoShip& Ship, TNavoRecordWalk& Walk);
// misc_walks.cpp: the project's own records
void WalkProjectSettings(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkEnvelopes(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkWindSilhouettes(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkHydrostaticCalculations(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkResistanceInputs(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkWeightGroups(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkLoadicatorViews(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkDisplay(TNavoShip& Ship, TNavoRecordWalk& Walk);
// loading_walks.cpp: the load cases, the weight list and the moveable objects
void WalkLoadCases(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkWeightItems(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkMoveableObjects(TNavoShip& Ship, TNavoRecordWalk& Walk);
// devices_walks.cpp: cranes and A-frames, the container bays and the hatch height
void WalkDevices(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkHatchHeight(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkContainerBays(TNavoShip& Ship, TNavoRecordWalk& Walk);
// tanks_walks.cpp
void WalkTanks(TNavoShip& Ship, TNavoRecordWalk& Walk);
// model_transform.cpp
// damage_walks.cpp: the damage settings walked by their field lists
void WalkDeterministicDamage(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkProbabilisticDamage(TNavoShip& Ship, TNavoRecordWalk& Walk);
void WalkOilOutflow(TNavoShip& Ship, TNavoRecordWalk& Walk);
// One probabilistic case, a minor damage set's too: its stretch and its solutions, which
// are solved again after the change.
void WalkProbabilisticCase(TNavoProbDamageCase& Case, TNavoRecordWalk& Walk);
// ship_units.cpp

}  // namespace navo
