// Stored meshes of compartments cut from the hull, checked against a build of today once a
// model is read (see BuildAgainStoredCutsThatMoved in tank_list.h).
#include <cmath>
#include <string>
#include <vector>

#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "platform/number_format.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace {

// The list as a trial build sees it: the same hull, layers and external geometries, no
// rebuild held back, and no notice reaching the model, which the trial does not change.
class TTrialHost : public TNavoTankHost {
 public:
  explicit TTrialHost(TNavoTankHost& List) : FList(List) {}
  const TNavoHydrostaticHull* Hull() override { return FList.Hull(); }
  float MaxTankDeviation() const override { return FList.MaxTankDeviation(); }
  TNavoTankExternal* ExternalTank(int32_t Index) const override { return FList.ExternalTank(Index); }
  int32_t ExternalTankIndex(const TNavoTankExternal* Tank) const override { return FList.ExternalTankIndex(Tank); }
  const TNavoSubdivisionLayer* HullLayer(int32_t Position) const override { return FList.HullLayer(Position); }
  int32_t HullLayerPosition(const TNavoSubdivisionLayer* Layer) const override {
    return FList.HullLayerPosition(Layer);
  }

 private:
  TNavoTankHost& FList;
};

// A stored compartment cut from the hull, built and whole: the one a build of today may
// make differently.
bool StoredCut(const TNavoTankCompartment& Compartment) {
  return Compartment.Build() && !Compartment.Error() && Compartment.CompartmentData().IncludesShell;
}

// Equal but for the last digits a float keeps.
bool Same(double Stored, double Built) { return std::fabs(Built - Stored) <= 1e-6 * std::max(1.0, std::fabs(Stored)); }

bool SameBuild(TNavoTankCompartment& Stored, TNavoTankCompartment& Built) {
  const T3DCoordinate a = Stored.GetCentreOfGravity(), b = Built.GetCentreOfGravity();
  return Stored.Error() == Built.Error() && Same(Stored.GetMaxVolume(), Built.GetMaxVolume()) && Same(a.X, b.X) &&
         Same(a.Y, b.Y) && Same(a.Z, b.Z);
}

}  // namespace

std::vector<std::string> TNavoTankList::BuildAgainStoredCutsThatMoved() {
  std::vector<std::string> lines;
  if (TNavoSnapshotReading::Active()) return lines;
  TTrialHost host(*this);
  for (const auto& tank : FItems) {
    std::vector<int32_t> stored;
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i)
      if (StoredCut(*tank->Compartment(i))) stored.push_back(i);
    if (stored.empty()) continue;
    TNavoTank trial(nullptr, &host);
    trial.Assign(*tank);
    std::vector<int32_t> moved;
    for (int32_t i : stored) {
      TNavoTankCompartment* built = trial.Compartment(i);
      if (built == nullptr) continue;
      built->SetBuild(false);
      built->BuildIfNeeded();
      if (!SameBuild(*tank->Compartment(i), *built)) moved.push_back(i);
    }
    if (moved.empty()) continue;
    const double before = tank->GetMaxVolume();
    for (int32_t i : moved) {
      tank->Compartment(i)->SetBuild(false);
      tank->Compartment(i)->BuildIfNeeded();
    }
    lines.push_back(FormatUserString(1676, {tank->GetDescription(), FormatFixed(before, 9, 3),
                                            FormatFixed(tank->GetMaxVolume(), 9, 3)}));
  }
  return lines;
}

}  // namespace navo
