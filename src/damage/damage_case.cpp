#include "damage/damage_case.h"

#include <algorithm>
#include <cmath>

#include "foundation/finite_reads.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/hydrostatics/critical_point_immersion.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "platform/bitmap.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "tanks/tank.h"

namespace navo {

namespace {

constexpr int32_t kMaxStoredTankIndex = 32767;

bool IsOneOf(const TNavoTanks& Tanks, const TNavoModelTank* Tank) {
  return Tank != nullptr && std::any_of(Tanks.begin(), Tanks.end(), [Tank](const TNavoTank* T) {
           return static_cast<const TNavoModelTank*>(T) == Tank;
         });
}

std::string UpperCased(std::string Text) {
  for (char& c : Text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Text;
}

}  // namespace

TNavoDamageCase::TNavoDamageCase(TNavoDamageHost* Owner) : FOwner(Owner) {}

TNavoDamageCase::~TNavoDamageCase() = default;

TNavoTank* TNavoDamageCase::GetTank(int32_t Index) const {
  return Index >= 0 && Index < NumberOfTanks() ? FTanks[static_cast<size_t>(Index)] : nullptr;
}

void TNavoDamageCase::Clear() {
  FTanks.clear();
  FCalculate = true;
}

void TNavoDamageCase::SetCalculate(bool Value) {
  if (Value == FCalculate) return;
  FCalculate = Value;
  if (FOwner != nullptr) FOwner->LoadingHost().SetFileChanged(true);
}

void TNavoDamageCase::AddTank(TNavoTank* Tank) {
  if (Tank != nullptr && !ContainsTank(FTanks, Tank)) FTanks.push_back(Tank);
}

void TNavoDamageCase::AddTanks(const TNavoTanks& Tanks) {
  FTanks.clear();
  for (TNavoTank* t : Tanks) AddTank(t);
}

int32_t TNavoDamageCase::IndexOfTank(const TNavoTank* Tank) const {
  const auto it = std::find(FTanks.begin(), FTanks.end(), Tank);
  return it == FTanks.end() ? -1 : static_cast<int32_t>(it - FTanks.begin());
}

bool TNavoDamageCase::DeleteTank(const TNavoTank* Tank) {
  const auto it = std::find(FTanks.begin(), FTanks.end(), Tank);
  if (it == FTanks.end()) return false;
  FTanks.erase(it);
  return true;
}

bool TNavoDamageCase::SimilarCase(const TNavoDamageCase& Other) const { return FTanks == Other.FTanks; }

void TNavoDamageCase::SortTanksByName(TNavoTanks& Tanks) {
  const auto key = [](const TNavoTank* T) { return T != nullptr ? UpperCased(T->GetDescription()) : std::string(); };
  for (size_t i = 0; i < Tanks.size(); ++i)
    for (size_t j = i + 1; j < Tanks.size(); ++j)
      if (key(Tanks[j]) < key(Tanks[i])) std::swap(Tanks[i], Tanks[j]);
}

void TNavoDamageCase::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  const TNavoFileVersion version = host.FileVersion();
  Destination.Add(FCalculate);
  const int32_t n = NumberOfTanks();
  if (version >= fv351) {
    if (n > kMaxStoredTankIndex) throw TNavoModelError(GetUserString(2526));
    Destination.Add(static_cast<uint16_t>(static_cast<int16_t>(n)));
    for (const TNavoTank* t : FTanks) {
      const int32_t index = host.IndexOfTank(t);
      if (index > kMaxStoredTankIndex) throw TNavoModelError(GetUserString(2527));
      Destination.Add(static_cast<uint16_t>(static_cast<int16_t>(index)));
    }
    return;
  }
  Destination.Add(n);
  for (const TNavoTank* t : FTanks) Destination.Add(host.IndexOfTank(t));
}

void TNavoDamageCase::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  const bool wide = host.FileVersion() < fv351;
  FTanks.clear();
  Source.Load(FCalculate);
  int32_t n = 0;
  if (wide) {
    Source.Load(n);
  } else {
    uint16_t stored = 0;
    Source.Load(stored);
    n = static_cast<int16_t>(stored);
  }
  if (Source.Error()) return;
  if (n < 0 || static_cast<int64_t>(n) * (wide ? 4 : 2) > Source.BytesLeft())
    throw TNavoModelReadError(GetUserString(2640));
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    int32_t index = -1;
    if (wide) {
      Source.Load(index);
    } else {
      uint16_t stored = 0;
      Source.Load(stored);
      index = static_cast<int16_t>(stored);
    }
    if (!Source.Error() && index >= 0 && index < host.NumberOfTanks()) AddTank(host.GetTank(index));
  }
}

void TNavoDamageCase::AssembleConnectedTanks(TNavoTanks& Destination, bool RemoveDamaged) const {
  Destination = FTanks;
  TNavoModelTanks reach(FTanks.begin(), FTanks.end());
  // The model core's own search, with or without design hydrostatics: the connections
  // belong to the tanks.
  navo::AssembleConnectedTanks(reach);
  for (TNavoModelTank* t : reach)
    if (auto* tank = dynamic_cast<TNavoTank*>(t); tank != nullptr && !ContainsTank(Destination, tank))
      Destination.push_back(tank);
  if (!RemoveDamaged) return;
  std::erase_if(Destination, [this](const TNavoTank* T) { return ContainsTank(FTanks, T); });
}

void TNavoDamageCaseSolution::AssembleAdditionalFloodedTanks(const TNavoTanks& Damaged, TNavoTanks& Destination) const {
  Destination.clear();
  const TNavoLoadingHost* host =
      FOwner != nullptr && FOwner->Owner() != nullptr ? &FOwner->Owner()->LoadingHost() : nullptr;
  const auto consider = [&](TNavoModelTank* Candidate) {
    auto* tank = dynamic_cast<TNavoTank*>(Candidate);
    if (tank == nullptr || ContainsTank(Damaged, tank) || ContainsTank(Destination, tank)) return;
    if (host != nullptr)
      AddTankSorted(*host, Destination, tank);
    else
      Destination.push_back(tank);
  };
  for (const TNavoCriticalPoints* list : {&FIncludeOpenings, &FIgnoreOpenings})
    for (const TNavoCriticalPoint* p : *list) {
      if (p == nullptr) continue;
      if (p->FPointType == ctDownFlooding || p->FPointType == ctWeatherTight) {
        consider(p->FConnectstank);
      } else if (p->FPointType == ctTankConnection) {
        consider(p->FConnectedTo);
        if (p->FTwoWayConnection) consider(p->FConnectstank);
      }
    }
}

void TNavoDamageCase::FillCriteriaInput(const TNavoDamageCaseSolution* Solution, TNavoCriticalPoints* SkipOpenings,
                                        TNavoCriteriaInput& Input) const {
  ClearCriteriaInput(Input);
  Input.Navoship = FOwner != nullptr ? &FOwner->ModelOwner() : nullptr;
  if (FOwner != nullptr) {
    if (!FStabilityHydrostatics)
      FStabilityHydrostatics = std::make_unique<TNavoEngineStabilityHydrostatics>(FOwner->ModelOwner());
    Input.Hydrostatics = FStabilityHydrostatics.get();
  }
  if (Solution == nullptr) return;
  const std::vector<TNavoDamageStabilityData>& records = Solution->Stabilitydata();
  Input.NoAngles = Solution->NGZData();
  // The table holds the angles unsigned, each towards this side.
  Input.HeelingSide = Solution->LeverSide();
  if (!records.empty()) Input.Displacement = records.front().Displacement;
  const TNavoProjectSettings* project = FOwner != nullptr ? FOwner->LoadingHost().ProjectSettings() : nullptr;
  Input.Data.clear();
  for (const TNavoDamageStabilityData& r : records) {
    TNavoCriteriaRecord c;
    c.Angle = std::fabs(r.Angle);
    c.GZ = r.GZ;
    c.Plane = r.WaterlinePlane;
    // The inflow's weight is taken off once: a solve that counted it as added weight
    // reduced its levers already.
    if (!Solution->GZReduced() && r.WaterInflow > 1e-6f && project != nullptr) {
      const float w = WeightOfVolume(project->ProjectUnits(), r.WaterInflow, project->ProjectWaterRelativeDensity());
      if (r.Displacement + w != 0.0f) c.GZ = c.GZ * r.Displacement / (r.Displacement + w);
    }
    Input.Data.push_back(c);
  }
  Input.CurveCutShort = Solution->CurveEnd().Stopped;
  Input.CurveEnd = Solution->CurveEnd().LastAngle;
  if (SkipOpenings != nullptr) Solution->AssembleOpenings(*SkipOpenings);
  Input.WindSilhouette = nullptr;
}

TBitmap TNavoDamageCase::EvaluateSolution(TNavoDamageCaseSolution* Solution, TNavoCriterionSection* Criteria,
                                          bool ShowSummary, bool DrawGraph, int32_t Width, int32_t Height) const {
  if (Solution == nullptr || Criteria == nullptr || !Solution->Solved() || Solution->NGZData() == 0) return {};
  TNavoCriticalPoints skip;
  TNavoCriteriaInput input;
  FillCriteriaInput(Solution, &skip, input);
  TBitmap result;
  try {
    for (int32_t pass = 0; pass < 2; ++pass) {
      Criteria->EvaluateStability(input, ShowSummary, &skip, nullptr);
      Solution->SetEquilibrium(ValidPlane(input.WaterlinePlane), input.Draft, input.Trim, input.HeelingAngle,
                               input.WaterlinePlane);
    }
    if (DrawGraph) result = Criteria->DrawGZCurve(input, Width, Height, &skip, false);
  } catch (const std::exception&) {
    // A table the criteria cannot judge: the solution stays without equilibrium.
    Solution->SetEquilibrium(false, 0, 0, 0, T3DPlane{});
  }
  ClearCriteriaInput(input);
  return result;
}

std::vector<std::pair<const TNavoCriticalPoint*, float>> WeatherTightImmersion(const TNavoModelOwner& Model,
                                                                              const TNavoDamageCaseSolution& Solution) {
  std::vector<std::pair<const TNavoCriticalPoint*, float>> result;
  if (Solution.NGZData() == 0 || Model.NumberOfCriticalPoints() == 0) return result;
  std::vector<T3DPlane> planes;
  for (const TNavoDamageStabilityData& r : Solution.Stabilitydata()) planes.push_back(r.WaterlinePlane);
  std::vector<TNavoCriticalPointLocation> points;
  std::vector<const TNavoCriticalPoint*> objects;
  for (int32_t i = 0; i < Model.NumberOfCriticalPoints(); ++i)
    if (const TNavoCriticalPoint* p = Model.GetCriticalPoint(i)) {
      points.push_back(p->Location());
      objects.push_back(p);
    }
  TNavoCriticalpointDataSorted data;
  const TNavoProjectSettings& project = Model.ProjectSettings();
  ProcessCriticalpoints(data, planes, false, points, nullptr, project.ProjectLength(),
                        project.ProjectMainframeLocation());
  for (int32_t i = 0; i < data.NData; ++i) {
    const TNavoCriticalpointData& d = data.Data[static_cast<size_t>(i)];
    if (d.Point == nullptr || d.Point->FPointType != ctWeatherTight) continue;
    const auto at = static_cast<size_t>(d.Point - points.data());
    result.push_back({at < objects.size() ? objects[at] : nullptr, d.Value});
  }
  return result;
}

float TNavoDamageCase::WeatherTightOpeningsAngle(const TNavoTanks& Damaged,
                                                 const TNavoDamageCaseSolution& Solution) const {
  if (Solution.NGZData() == 0) return 0.0f;
  float result = 180.0f;
  for (const auto& [p, angle] : WeatherTightImmersion(FOwner->ModelOwner(), Solution)) {
    if (p != nullptr && IsOneOf(Damaged, p->FConnectstank)) continue;
    result = std::min(result, std::fabs(angle));
  }
  return result;
}

}  // namespace navo
