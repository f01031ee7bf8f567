// The loading computer's part of the model of every kind: the ports of the voyage, with
// the first container's trip between them. The model is no loading-computer file (such a
// file keeps no probabilistic damage cases or minor damages), so its block holds the
// ports behind two empty line drawings.
#include "every_kind_model.h"
#include "loading/containers.h"
#include "loading/load_case.h"
#include "loading/ports.h"
#include "ship/loadicator_data.h"

namespace navo::test {

void AddLoadingComputer(TNavoShip& Ship, TEveryKindModel& M) {
  TNavoPortList& ports = Ship.LoadicatorData().PortList();
  TNavoPortData* loaded = ports.NewPort("Rotterdam");
  TNavoPortData* discharged = ports.NewPort("Hamburg");
  TNavoTripData& trip = M.Case->Containers().GetContainer(0)->TripData();
  trip.SetPortLoaded(loaded);
  trip.SetPortDischarge(discharged);
}

}  // namespace navo::test
