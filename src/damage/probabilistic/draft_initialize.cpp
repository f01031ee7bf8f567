// The intact condition of a subdivision draft.
#include <cmath>

#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_strings.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The hoppers as Initialize found them (non-buoyant flag, density, overflow heights),
// put back when it ends, however it ends.
class THopperState {
 public:
  // The state is recorded before the flag changes. Density and overflow heights are recorded too,
  // because InitializeHopperLoading changes them later.
  void Set(TNavoTank* Tank, bool NonBuoyant) {
    TSaved saved{Tank, Tank->NonBuoyant(), Tank->StoredRelativeDensity(), {}};
    for (int32_t i = 0; i < Tank->NumberOfOverflows(); ++i) saved.Overflows.push_back(Tank->Overflow(i)->CurrentHeight());
    FSaved.push_back(std::move(saved));
    Tank->SetNonBuoyantQuietly(NonBuoyant);
  }
  // Restoring runs backwards, so a tank that was set twice ends with the state saved first, the
  // one from before any change.
  ~THopperState() {
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
      it->Tank->SetNonBuoyantQuietly(it->NonBuoyant);
      it->Tank->SetRelativeDensityQuietly(it->Density);
      for (size_t i = 0; i < it->Overflows.size(); ++i)
        if (TNavoTankOverflow* o = it->Tank->Overflow(static_cast<int32_t>(i)))
          if (o->CurrentHeight() != it->Overflows[i]) o->SetCurrentHeight(it->Overflows[i]);
    }
  }

 private:
  struct TSaved {
    TNavoTank* Tank;
    bool NonBuoyant;
    float Density;
    std::vector<float> Overflows;
  };
  std::vector<TSaved> FSaved;
};

bool Refuse(std::string* Error, int32_t Why) {
  if (Error != nullptr) *Error = GetUserString(Why);
  return false;
}

}  // namespace

bool TNavoProbDamageStability::Initialize(TNavoProbDamDraftType Draft, bool UseDensity, std::string* Error) {
  TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
  // The flag stays false until the last step, so each early return leaves the draft marked as not
  // initialized.
  s.Initialized = false;
  if (FOwner == nullptr) return Refuse(Error, 2469);
  if (!std::isfinite(s.Draft) || !std::isfinite(s.Trim) || !std::isfinite(s.GM))
    return Refuse(Error, 2472);
  TNavoLoadingHost& host = FOwner->LoadingHost();
  THopperState hoppers;
  // The hoppers are non-buoyant at the light service draft and buoyant at the others. This comes
  // before the refresh and before the non-buoyant tanks are read, so that both follow it.
  if (FVesselType == fvDredger)
    for (const TNavoHopperContents& h : FPreferences.HopperContents)
      if (h.Tank != nullptr) hoppers.Set(h.Tank, Draft == fdLightService);
  host.RefreshHydrostatics();
  TNavoHydrostaticCalc calc(host.HydrostaticHull(), host.HydrostaticSettings());
  calc.SetNonBuoyantTanks(host.NonBuoyantTanks());
  calc.SetHeelingAngle(0.0f);
  calc.SetDraft(s.Draft);
  calc.SetTrim(s.Trim);
  calc.Calculate();
  const TNavoHydrostaticsData& data = calc.Data();
  // Written as a negated comparison, the test also refuses a displacement that is not a number.
  if (!calc.Errors().Empty() || !(data.Displacement > 0.0f) || !std::isfinite(data.KMtransverse))
    return Refuse(Error, 2473);
  s.InitialDisplacement = data.Displacement;
  const T3DCoordinate& b = data.CenterOfBuoyancy;
  // The given GM fixes the height of G: KM 12 and GM 1.5 put it at 10.5.
  s.VCG = data.KMtransverse - s.GM;
  const double t = calc.TrimAngle() * M_PI / 180.0;
  if (std::fabs(calc.TrimAngle()) < 1e-5f) {
    s.InitialCOG = {b.X, b.Y, s.VCG};
  } else {
    // G on the vertical through B in the trimmed position, VCG above the baseline there.
    const T3DCoordinate base{static_cast<float>(b.X - std::sin(t) * b.Z / std::cos(t)), 0.0f, 0.0f};
    // The base point is where the vertical through B meets the baseline. At a trim angle of 1
    // degree with B at X 50 and Z 4 it lies at X 49.93. It is turned into the trimmed position,
    // raised by VCG there and turned back to ship coordinates.
    const T3DCoordinate turned = calc.RotatePoint(base);
    s.InitialCOG = calc.RotatePointBack(T3DCoordinate{turned.X, b.Y, turned.Z + s.VCG});
  }
  // Without hopper cargo the totals equal the ship's own values; InitializeHopperLoading replaces
  // them. The hopper list is emptied because that method appends to it.
  s.TotalDisplacement = s.InitialDisplacement;
  s.TotalCOG = s.InitialCOG;
  s.Hoppers.clear();
  s.HopperFSM = s.HopperGG_acc = 0.0f;
  if (FVesselType == fvDredger && UseDensity && Draft != fdLightService && !InitializeHopperLoading(s, calc, Error))
    return false;
  s.Initialized = true;
  return true;
}

}  // namespace navo
