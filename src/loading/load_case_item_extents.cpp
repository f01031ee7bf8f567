// The box an item occupies in its load case's scene, for zooming to the case.
#include "geometry/coordinates.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"
#include "loading/tank_vertices.h"

namespace navo {

namespace {

// Puts a device's extra transformation back when the measuring ends, also on failure.
struct TTransformationRestore {
  TNavoLoadCraneBase& Device;
  TOnRequestTransformation Saved;
  ~TTransformationRestore() { Device.AdditionalTransformation = std::move(Saved); }
};

}  // namespace

void TNavoLoadCaseItem::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  const TNavoLoadCase* lc = FOwner;
  const bool floating = lc != nullptr && lc->Solved() && lc->EquilibriumFound();
  const auto place = [lc, floating](const T3DCoordinate& P) { return floating ? lc->TransformPoint(P) : P; };
  if (IsCalculatedTankKind(FLoadItemType)) {
    for (TNavoTank* tank : FTanks)
      if (tank != nullptr)
        ForEachTankVertex(*tank, [&](const T3DCoordinate& Vertex) { GrowExtents(place(Vertex), Min, Max); });
    return;
  }
  if (IsCraneKind(FLoadItemType)) {
    if (FDevice == nullptr) return;
    // The device is shared by every case: measured in this item's pose, then left as it
    // was.
    TNavoKeptPose kept(FDevice);
    PoseDevice(FCraneProperties.SlewingAngle, FCraneProperties.ToppingAngle, FCraneProperties.RunningLength);
    TTransformationRestore restore{*FDevice, FDevice->AdditionalTransformation};
    if (floating)
      FDevice->AdditionalTransformation = [lc](T3DCoordinate P, T3DCoordinate& Result) { Result = lc->TransformPoint(P); };
    else
      FDevice->AdditionalTransformation = nullptr;
    FDevice->Extents(Min, Max);
    return;
  }
  // CentreOfGravity is already turned into the calculator's position: the upright centre
  // is placed once.
  GrowExtents(place(UprightCOG()), Min, Max);
}

}  // namespace navo
