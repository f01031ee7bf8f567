// The intact condition of a subdivision draft.
#include <cmath>

#include "damage/probabilistic/prob_damage_stability.h"
#include "loading/loading_host.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The non-buoyant flags of the hoppers as Initialize found them, put back when it ends.
class THopperFlags {
 public:
  void Set(TNavoTank* Tank, bool NonBuoyant) {
    FSaved.push_back({Tank, Tank->NonBuoyant()});
    Tank->SetNonBuoyantQuietly(NonBuoyant);
  }
  ~THopperFlags() {
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) it->first->SetNonBuoyantQuietly(it->second);
  }

 private:
  std::vector<std::pair<TNavoTank*, bool>> FSaved;
};

bool Refuse(std::string* Error, const char* Why) {
  if (Error != nullptr) *Error = Why;
  return false;
}

}  // namespace

bool TNavoProbDamageStability::Initialize(TNavoProbDamDraftType Draft, bool UseDensity, std::string* Error) {
  TNavoProbDamageDraftSettings& s = DraftSettings(Draft);
  s.Initialized = false;
  if (FOwner == nullptr) return Refuse(Error, "no model");
  if (!std::isfinite(s.Draft) || !std::isfinite(s.Trim) || !std::isfinite(s.GM))
    return Refuse(Error, "the draft, trim or GM is not a number");
  TNavoLoadingHost& host = FOwner->LoadingHost();
  THopperFlags hoppers;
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
  if (!calc.Errors().Empty() || !(data.Displacement > 0.0f) || !std::isfinite(data.KMtransverse))
    return Refuse(Error, "the hull gives no upright condition at this draft");
  s.InitialDisplacement = data.Displacement;
  const T3DCoordinate& b = data.CenterOfBuoyancy;
  s.VCG = data.KMtransverse - s.GM;
  const double t = calc.TrimAngle() * M_PI / 180.0;
  if (std::fabs(calc.TrimAngle()) < 1e-5f) {
    s.InitialCOG = {b.X, b.Y, s.VCG};
  } else {
    // G on the vertical through B in the trimmed position, VCG above the baseline there.
    const T3DCoordinate base{static_cast<float>(b.X - std::sin(t) * b.Z / std::cos(t)), 0.0f, 0.0f};
    const T3DCoordinate turned = calc.RotatePoint(base);
    s.InitialCOG = calc.RotatePointBack(T3DCoordinate{turned.X, b.Y, turned.Z + s.VCG});
  }
  s.TotalDisplacement = s.InitialDisplacement;
  s.TotalCOG = s.InitialCOG;
  if (FVesselType == fvDredger && UseDensity && Draft != fdLightService)
    return Refuse(Error, "the hopper loading of a dredger is not derived here");
  s.Initialized = true;
  return true;
}

}  // namespace navo
