// The registry's cranes and A-frames, container bays and hatch height, each walked by its
// own field list (model_registry.cpp lists them): a device is built again once its foot
// or its sizes changed, and the container bays are laid out again.
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/crane_aframe.h"
#include "loading/crane.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

void WalkDevice(TNavoLoadCraneBase& Device, TNavoRecordWalk& Walk) {
  Walk.Record([&] { return FormatUserString(Device.IsAFrame() ? 1738 : 1737, {Device.Description()}); },
              [&](TNavoFieldTransfer& t) { Device.Transfer(t); });
  Walk.Then([&] {
    Device.BuildSurface();
    Device.UpdateLoadCases();
  });
}

}  // namespace

void WalkDevices(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfCranes(); ++i) WalkDevice(*cases.GetCrane(i), Walk);
  for (int32_t i = 0; i < cases.NumberOfAFrames(); ++i) WalkDevice(*cases.GetAFrame(i), Walk);
}

// The hatches' height; the views and the holds are no numbers of the model.
void WalkHatchHeight(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoShipLoading& loading = Ship.Loading();
  Walk.Record([] { return GetUserString(7301); },
              [&](TNavoFieldTransfer& t) {
                loading.FGeneralCargoArrangement.Transfer(t, loading, &Ship.LoadCases().Notices());
              });
}

// The arrangement's spacings, each bay with its rows, and every case's containers. A
// mirror along x puts a bay's aft end forward: the bay then begins at its other end; a
// mirror across the ship lays its rows out in the reverse order.
void WalkContainerBays(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavo2DContainerArrangement& arrangement = Ship.Loading().FContainerArrangement;
  Walk.Record([] { return GetUserString(7337); }, [&](TNavoFieldTransfer& t) { arrangement.TransferOwnFields(t); });
  for (int32_t i = 0; i < arrangement.NumberOfBays(); ++i) {
    TNavo2DContainerArrangementBay& bay = *arrangement.GetBay(i);
    Walk.Record([&] { return FormatUserString(7330, {bay.Description()}); },
                [&](TNavoFieldTransfer& t) { bay.Transfer(t); });
    if (Walk.Mirrors(0))
      Walk.Then([&] {
        bay.FAftLocationHold -= bay.FLength;
        bay.FAftLocationDeck -= bay.FLength;
      });
    if (Walk.Mirrors(1)) Walk.Then([&] { bay.TradeSides(); });
  }
  Walk.Then([&] { arrangement.GeometryChanged(); });
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(c);
    TNavoContainerList& containers = loadCase.Containers();
    for (int32_t i = 0; i < containers.Count(); ++i) {
      TNavoContainer& container = *containers.GetContainer(i);
      Walk.Record([&] { return FormatUserString(7336, {container.Description(), loadCase.Description()}); },
                  [&](TNavoFieldTransfer& t) { container.Transfer(t); });
    }
  }
  // The bays' items are made from the bays, whose lengths and heights the containers keep:
  // an item moved as a plain point would not stand where the containers stand.
  Walk.Then([&] { arrangement.UpdateLoadCases(); });
}

}  // namespace navo
