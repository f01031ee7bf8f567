// The tanks walked by their own field lists (model_registry.cpp lists them): each tank
// with its compartments, its sounding pipe and each overflow is named for a refusal and
// handed with its part of the record's field list to the walk; the compartments' meshes, volumes and centres
// are built again after the change. A wrapped geometry keeps its own frame: its box's
// placement carries it.
#include "foundation/user_string_format.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/box_compartment.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"

namespace navo {

void WalkTanks(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoTankList& list = Ship.TankList();
  const bool alongX = Walk.Mirrors(0), alongY = Walk.Mirrors(1), alongZ = Walk.Mirrors(2);
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank& tank = *list.Tank(i);
    const auto name = [&] { return FormatUserString(1734, {tank.GetPreferredDescription()}); };
    Walk.Record(name, [&](TNavoFieldTransfer& t) { tank.TransferOwnFields(t); });
    Walk.Record([&] { return FormatUserString(1735, {name()}); },
                [&](TNavoFieldTransfer& t) { tank.SoundingPipe().Transfer(t); });
    for (int32_t k = 0; k < tank.NumberOfOverflows(); ++k)
      Walk.Record([&] { return FormatUserString(1736, {name()}); },
                  [&](TNavoFieldTransfer& t) { tank.Overflow(k)->Transfer(t); });
    Walk.Then([&] {
      if (alongX || alongZ)
        for (int32_t k = 0; k < tank.NumberOfCompartments(); ++k)
          if (auto* box = dynamic_cast<TNavoTankBoxCompartment*>(tank.Compartment(k)))
            box->TradeCorners(alongX, alongZ);
      tank.SetBuild(false);
      // Its compartments went to the other side.
      if (alongY) tank.Notify({tnLoadCases, tnDamageStability, tnFileChanged});
    });
  }
}

}  // namespace navo
