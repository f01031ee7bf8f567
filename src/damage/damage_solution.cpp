#include "damage/damage_solution.h"

#include <algorithm>
#include <cmath>

#include "damage/damage_case.h"
#include "foundation/finite_reads.h"
#include "foundation/user_strings.h"
#include "loading/loading_host.h"
#include "loading/solver/load_case_solution.h"
#include "model/critical_point.h"
#include "model/model_owner.h"
#include "model/model_reading.h"

namespace navo {

namespace {

// Stored records and openings from 351 on have narrow counts; a solution that does not
// fit fails the save rather than wrapping.
constexpr int32_t kMaxStoredRecords = 255;
constexpr int32_t kMaxStoredOpenings = 32767;
constexpr int32_t kMaxStoredSolutions = 255;

TNavoFileVersion VersionOf(const TNavoDamageCase* Owner, const TNavoFileBuffer& Buffer) {
  if (Owner != nullptr && Owner->Owner() != nullptr) return Owner->Owner()->LoadingHost().FileVersion();
  return Buffer.Version();
}

const TNavoModelOwner* ModelOf(const TNavoDamageCase* Owner) {
  return Owner != nullptr && Owner->Owner() != nullptr ? &Owner->Owner()->ModelOwner() : nullptr;
}

void AddShort(TNavoFileBuffer& Destination, int32_t Value) {
  Destination.Add(static_cast<uint16_t>(static_cast<int16_t>(Value)));
}

int32_t LoadShort(TNavoFileBuffer& Source) {
  uint16_t value = 0;
  Source.Load(value);
  return static_cast<int16_t>(value);
}

// A balanced position or a load case's entry as a record; the spoil weight starts at 0.
template <class Position>
TNavoDamageStabilityData RecordOf(const Position& P, float Inflow) {
  TNavoDamageStabilityData record;
  record.Angle = P.Angle;
  record.Trim = P.Trim;
  record.Draft = P.Draft;
  record.WaterlinePlane = P.WaterlinePlane;
  record.GZ = P.GZ;
  record.Displacement = P.Displacement;
  record.WaterInflow = Inflow;
  return record;
}

}  // namespace

TNavoDamageCaseSolution::TNavoDamageCaseSolution(TNavoDamageCase* Owner) : FOwner(Owner) {}

void TNavoDamageCaseSolution::SetSolved(bool Value) {
  FSolved = Value;
  if (Value) return;
  FHeelTo = hhAuto;
  FStabilitydata.clear();
  FCurveEnd = {};
  FEquilibriumFound = false;
  FDraft = FTrim = FAngleOfHeel = 0;
  FWaterlinePlane = T3DPlane{};
}

TNavoHydrostaticsHeel TNavoDamageCaseSolution::LeverSide() const {
  if (FHeelTo != hhAuto) return FHeelTo;
  for (const TNavoDamageStabilityData& r : FStabilitydata)
    if (std::fabs(r.Angle) > 1e-4f) return r.Angle < 0.0f ? hhStarboard : hhPort;
  return hhAuto;
}

void TNavoDamageCaseSolution::Add(const TNavoCrosscurvesData& Data) {
  FStabilitydata.push_back(RecordOf(Data, Data.WaterInflow));
}

void TNavoDamageCaseSolution::Add(const TNavoLoadCaseData& Data) {
  FStabilitydata.push_back(RecordOf(Data, Data.WaterVolume));
}

void TNavoDamageCaseSolution::Assign(const TNavoDamageCaseSolution& Source) {
  if (&Source == this) return;
  Clear();
  FSolved = Source.FSolved;
  FHeelTo = Source.FHeelTo;
  FEquilibriumFound = Source.FEquilibriumFound;
  FDraft = Source.FDraft;
  FTrim = Source.FTrim;
  FAngleOfHeel = Source.FAngleOfHeel;
  FWaterlinePlane = Source.FWaterlinePlane;
  FStabilitydata = Source.FStabilitydata;
  FCurveEnd = Source.FCurveEnd;
}

void TNavoDamageCaseSolution::Clear() {
  SetSolved(false);
  FIgnoreOpenings.clear();
  FIncludeOpenings.clear();
}

void TNavoDamageCaseSolution::SetEquilibrium(bool Found, float Draft, float Trim, float Heel, const T3DPlane& Plane) {
  FEquilibriumFound = Found;
  FDraft = Draft;
  FTrim = Trim;
  FAngleOfHeel = Heel;
  FWaterlinePlane = Plane;
}

void TNavoDamageCaseSolution::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion version = VersionOf(FOwner, Destination);
  const TNavoModelOwner* model = ModelOf(FOwner);
  Destination.Add(FSolved);
  if (!FSolved) return;
  const int32_t openings = static_cast<int32_t>(FIncludeOpenings.size());
  const int32_t records = NGZData();
  const auto indexOf = [model](const TNavoCriticalPoint* P) { return model ? IndexOfCriticalPoint(*model, P) : -1; };
  if (version >= fv351) {
    if (records > kMaxStoredRecords || openings > kMaxStoredOpenings)
      throw TNavoModelError(GetUserString(2528));
    Destination.Add(static_cast<uint8_t>(FHeelTo));
    AddShort(Destination, openings);
    for (const TNavoCriticalPoint* p : FIncludeOpenings) {
      const int32_t index = indexOf(p);
      if (index > kMaxStoredOpenings)
        throw TNavoModelError(GetUserString(2529));
      AddShort(Destination, index);
    }
  } else {
    Destination.Add(static_cast<int32_t>(FHeelTo));
    Destination.Add(openings);
    for (const TNavoCriticalPoint* p : FIncludeOpenings) Destination.Add(indexOf(p));
  }
  Destination.Add(FEquilibriumFound);
  if (FEquilibriumFound) {
    Destination.Add(FDraft);
    Destination.Add(FTrim);
    Destination.Add(FAngleOfHeel);
    Destination.Add(FWaterlinePlane);
  }
  if (version >= fv351)
    Destination.Add(static_cast<uint8_t>(records));
  else
    Destination.Add(records);
  for (const TNavoDamageStabilityData& r : FStabilitydata) {
    Destination.Add(r.Angle);
    Destination.Add(r.Trim);
    Destination.Add(r.Draft);
    if (version <= fv359) Destination.Add(T3DCoordinate{});
    if (version < fv355) continue;
    Destination.Add(r.WaterlinePlane);
    if (version <= fv359) Destination.Add(0.0f);
    Destination.Add(r.GZ);
    Destination.Add(r.Displacement);
    Destination.Add(r.WaterInflow);
    if (version >= fv361) Destination.Add(r.SpoilWeight);
  }
}

void TNavoDamageCaseSolution::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion version = VersionOf(FOwner, Source);
  const TNavoModelOwner* model = ModelOf(FOwner);
  Clear();
  bool solved = false;
  Source.Load(solved);
  if (!solved || Source.Error()) return;
  int32_t heel = 0, openings = 0;
  if (version >= fv351) {
    uint8_t side = 0;
    Source.Load(side);
    heel = side;
    openings = LoadShort(Source);
  } else {
    Source.Load(heel);
    Source.Load(openings);
  }
  // A side out of range is read as either side; the solve decides it anew.
  FHeelTo = heel == hhPort || heel == hhStarboard ? static_cast<TNavoHydrostaticsHeel>(heel) : hhAuto;
  const int32_t width = version >= fv351 ? 2 : 4;
  if (openings < 0 || static_cast<int64_t>(openings) * width > Source.BytesLeft())
    throw TNavoModelReadError(GetUserString(2640));
  for (int32_t i = 0; i < openings && !Source.Error(); ++i) {
    int32_t index = -1;
    if (version >= fv351)
      index = LoadShort(Source);
    else
      Source.Load(index);
    if (model == nullptr || index < 0 || index >= model->NumberOfCriticalPoints()) continue;
    AddPointSorted(*model, FIncludeOpenings, model->GetCriticalPoint(index));
  }
  Source.Load(FEquilibriumFound);
  if (FEquilibriumFound) {
    LoadFinite<TNavoModelReadError>(Source, FDraft);
    LoadFinite<TNavoModelReadError>(Source, FTrim);
    LoadFinite<TNavoModelReadError>(Source, FAngleOfHeel);
    LoadFinite<TNavoModelReadError>(Source, FWaterlinePlane);
  }
  int32_t records = 0;
  if (version >= fv351) {
    uint8_t n = 0;
    Source.Load(n);
    records = n;
  } else {
    records = LoadCount(Source, 12);
  }
  for (int32_t i = 0; i < records && !Source.Error(); ++i) {
    TNavoDamageStabilityData r;
    LoadFinite<TNavoModelReadError>(Source, r.Angle);
    LoadFinite<TNavoModelReadError>(Source, r.Trim);
    LoadFinite<TNavoModelReadError>(Source, r.Draft);
    T3DCoordinate skipped;
    if (version <= fv359) Source.Load(skipped);
    if (version >= fv355) {
      LoadFinite<TNavoModelReadError>(Source, r.WaterlinePlane);
      float zero = 0;
      if (version <= fv359) Source.Load(zero);
      LoadFinite<TNavoModelReadError>(Source, r.GZ);
      LoadFinite<TNavoModelReadError>(Source, r.Displacement);
      LoadFinite<TNavoModelReadError>(Source, r.WaterInflow);
      if (version >= fv361) LoadFinite<TNavoModelReadError>(Source, r.SpoilWeight);
    }
    if (!Source.Error()) FStabilitydata.push_back(r);
  }
  if (!Source.Error()) FSolved = true;
}

void TNavoDamageCaseSolution::AssembleOpenings(TNavoCriticalPoints& Destination) const {
  Destination.clear();
  const TNavoModelOwner* model = ModelOf(FOwner);
  if (model == nullptr) {
    Destination = FIncludeOpenings;
    return;
  }
  for (const TNavoCriticalPoint* p : FIncludeOpenings) AddPointSorted(*model, Destination, p);
  for (int32_t i = 0; i < model->NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint* p = model->GetCriticalPoint(i);
    if (p == nullptr || (p->FPointType != ctDownFlooding && p->FPointType != ctWeatherTight)) continue;
    if (p->FConnectstank == nullptr || FOwner == nullptr) continue;
    const TNavoTanks& damaged = FOwner->Tanks();
    if (std::any_of(damaged.begin(), damaged.end(), [p](const TNavoTank* T) {
          return static_cast<const void*>(T) == static_cast<const void*>(p->FConnectstank);
        }))
      AddPointSorted(*model, Destination, p);
  }
}

bool TNavoDamageCaseSolution::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  const auto drop = [Point](TNavoCriticalPoints& List) {
    const auto it = std::find(List.begin(), List.end(), Point);
    if (it == List.end()) return false;
    List.erase(it);
    return true;
  };
  const bool included = drop(FIncludeOpenings);
  drop(FIgnoreOpenings);
  return included;
}

void TNavoDetDamageCaseSolution::SetSolved(bool Value) {
  TNavoDamageCaseSolution::SetSolved(Value);
  if (Value) return;
  FDamagedDispl = 0;
  FDamagedCOG = T3DCoordinate{};
  FWindSilhouette = nullptr;
  FGM = 0;
  FDamagedFluidVCG.reset();
}

void TNavoDetDamageCaseSolution::SetDamagedResults(float Displacement, const T3DCoordinate& COG,
                                                   TNavoWindSilhouette* Silhouette, float GM) {
  FDamagedDispl = Displacement;
  FDamagedCOG = COG;
  FWindSilhouette = Silhouette;
  FGM = GM;
}

void TNavoProbDamageCaseSolution::SetSolved(bool Value) {
  TNavoDamageCaseSolution::SetSolved(Value);
  if (!FSolved) FSFactor = 0;
}

void TNavoProbDamageCaseSolution::Assign(const TNavoDamageCaseSolution& Source) {
  TNavoDamageCaseSolution::Assign(Source);
  if (const auto* prob = dynamic_cast<const TNavoProbDamageCaseSolution*>(&Source)) FSFactor = prob->FSFactor;
}

void TNavoProbDamageCaseSolution::Clear() { TNavoDamageCaseSolution::Clear(); }

void TNavoProbDamageCaseSolution::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoDamageCaseSolution::SaveBinary(Destination);
  if (VersionOf(FOwner, Destination) < fv359) Destination.Add(true);
  Destination.Add(FSFactor);
}

void TNavoProbDamageCaseSolution::LoadBinary(TNavoFileBuffer& Source) {
  TNavoDamageCaseSolution::LoadBinary(Source);
  bool skipped = false;
  if (VersionOf(FOwner, Source) < fv359) Source.Load(skipped);
  LoadFinite<TNavoModelReadError>(Source, FSFactor);
  // A survival factor is a probability, whatever the file holds.
  FSFactor = std::clamp(FSFactor, 0.0f, 1.0f);
}

TNavoProbDamageCaseSolution* TNavoProbDamageCaseSolutionSet::GetSolution(int32_t Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

float TNavoProbDamageCaseSolutionSet::GetSFactor(int32_t Index) const {
  const TNavoProbDamageCaseSolution* s = GetSolution(Index);
  return s != nullptr ? s->SFactor() : 0.0f;
}

TNavoProbDamageCaseSolution* TNavoProbDamageCaseSolutionSet::AddSolution() {
  FItems.push_back(std::make_unique<TNavoProbDamageCaseSolution>(FOwner));
  return FItems.back().get();
}

void TNavoProbDamageCaseSolutionSet::InsertSolution(int32_t Index) {
  if (FItems.empty() || Index < 0) return;
  while (Count() < Index + 1) AddSolution();
  FItems.insert(FItems.begin() + Index, std::make_unique<TNavoProbDamageCaseSolution>(FOwner));
}

void TNavoProbDamageCaseSolutionSet::DeleteSolution(int32_t Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TNavoProbDamageCaseSolutionSet::ClearSolution(int32_t Index) {
  if (Index == -1)
    for (const auto& s : FItems) s->SetSolved(false);
  else if (TNavoProbDamageCaseSolution* s = GetSolution(Index))
    s->SetSolved(false);
}

bool TNavoProbDamageCaseSolutionSet::ContainsSolution(int32_t Index) const {
  if (Index == -1) return std::any_of(FItems.begin(), FItems.end(), [](const auto& S) { return S->Solved(); });
  const TNavoProbDamageCaseSolution* s = GetSolution(Index);
  return s != nullptr && s->Solved();
}

bool TNavoProbDamageCaseSolutionSet::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  bool any = false;
  for (const auto& s : FItems) any = s->DeleteCriticalPoint(Point) || any;
  return any;
}

void TNavoProbDamageCaseSolutionSet::Assign(const TNavoProbDamageCaseSolutionSet& Source) {
  if (&Source == this) return;
  Clear();
  for (const auto& s : Source.FItems) AddSolution()->Assign(*s);
}

void TNavoProbDamageCaseSolutionSet::SaveBinary(TNavoFileBuffer& Destination) const {
  if (VersionOf(FOwner, Destination) >= fv359) {
    if (Count() > kMaxStoredSolutions)
      throw TNavoModelError(GetUserString(2530));
    Destination.Add(static_cast<uint8_t>(Count()));
    for (const auto& s : FItems) s->SaveBinary(Destination);
    return;
  }
  if (!FItems.empty()) {
    FItems.front()->SaveBinary(Destination);
    return;
  }
  TNavoProbDamageCaseSolution fresh(FOwner);
  fresh.SaveBinary(Destination);
}

void TNavoProbDamageCaseSolutionSet::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  int32_t n = 1;
  if (VersionOf(FOwner, Source) >= fv359) {
    uint8_t count = 0;
    Source.Load(count);
    n = count;
  }
  for (int32_t i = 0; i < n && !Source.Error(); ++i) AddSolution()->LoadBinary(Source);
}

}  // namespace navo
