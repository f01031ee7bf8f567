// A load-case model with the ship's ports and container arrangement in place: the
// arrangement's block is written where the list writes its cargo arrangements, and the
// arrangement knows the list, as in the ship.
#pragma once

#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/load_case.h"
#include "loading/ports.h"
#include "loading_fixture.h"

namespace navo::loadtest {

class TContainerParts : public TMarkerParts {
 public:
  void Clear() override {
    TMarkerParts::Clear();
    Arrangement.Clear();
  }
  void TransferCargoArrangements(TNavoFieldTransfer& T) override { Arrangement.Transfer(T); }
  TNavoPortList* Ports() override { return &PortList; }
  TNavo2DContainerArrangement* ContainerArrangement() override { return &Arrangement; }

  TNavoPortList PortList;
  TNavo2DContainerArrangement Arrangement;
};

struct TContainerModel {
  explicit TContainerModel(TNavoUnitType Units = fuMetric_M) : Host(Units) { Parts.Arrangement.SetLoadCaseList(&List); }
  TNavo2DContainerArrangement& Arrangement() { return Parts.Arrangement; }
  // A bay of Length at X0 with hold rows at Z 1.0 and deck rows at Z 10.0, each Slots high.
  TNavo2DContainerArrangementBay* AddBay(float X0, float Length, int32_t HoldRows, int32_t DeckRows, int32_t Slots) {
    TNavo2DContainerArrangementBay* bay = Arrangement().NewBay();
    bay->FAftLocationHold = bay->FAftLocationDeck = X0;
    bay->FLength = Length;
    bay->SetTankTopHeight(1.0f);
    bay->SetDeckHeight(10.0f);
    bay->SetNumberOfRowsHold(HoldRows);
    bay->SetNumberOfRowsDeck(DeckRows);
    for (const TNavoContainerRows* rows : {&bay->RowsHold(), &bay->RowsDeck()})
      for (const auto& row : *rows) row->SetCount(Slots);
    return bay;
  }

  TTestHost Host;
  TContainerParts Parts;
  TNavoLoadCaseList List{Host, Parts};
};

// A new container of Case of Size in its own Color, standing in Slots.
inline TNavoContainer* StowContainer(TNavoLoadCase& Case, TNavoContainerSize Size, TColor Color,
                                     const TNavoContainerSlots& Slots) {
  TNavoContainer* c = Case.Containers().NewContainer();
  c->SetSize(Size);
  c->SetOwnColor(Color);
  c->Load(Slots);
  return c;
}

}  // namespace navo::loadtest
