/*
 * Holds what a solve found for one damaged condition and moves it to and from the model file. A
 * solve adds one record per heel angle, stores the equilibrium and the flooded openings, and marks
 * the solution solved; withdrawing that mark drops the numeric results. SaveBinary and LoadBinary
 * run the same Transfer in opposite directions, so the order of its steps is the file format and
 * the version decides which fields take part. The derived solutions reset their own results
 * through the virtual SetSolved, which Clear and Assign also reach. The solution set keeps the
 * probabilistic solutions by slot and stores a count before them from 359 on.
 */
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
// The largest value AddShort can write; it bounds both the number of openings and each stored
// index.
constexpr int32_t kMaxStoredOpenings = 32767;
constexpr int32_t kMaxStoredSolutions = 255;

// The model's version goes before the buffer's, for saving and loading alike, so both take the
// same branches of Transfer.
TNavoFileVersion VersionOf(const TNavoDamageCase* Owner, const TNavoFileBuffer& Buffer) {
  if (Owner != nullptr && Owner->Owner() != nullptr) return Owner->Owner()->LoadingHost().FileVersion();
  return Buffer.Version();
}

// Null for a solution without a case or a case without an owner. Openings are then stored as -1
// and skipped on reading.
const TNavoModelOwner* ModelOf(const TNavoDamageCase* Owner) {
  return Owner != nullptr && Owner->Owner() != nullptr ? &Owner->Owner()->ModelOwner() : nullptr;
}

// Keeps the low 16 bits only, so callers check the upper limit first; -1 is stored as 0xFFFF.
void AddShort(TNavoFileBuffer& Destination, int32_t Value) {
  Destination.Add(static_cast<uint16_t>(static_cast<int16_t>(Value)));
}

int32_t LoadShort(TNavoFileBuffer& Source) {
  uint16_t value = 0;
  Source.Load(value);
  // The signed cast brings 0xFFFF back as -1 instead of 65535, which the checks for negative
  // counts and indices rely on.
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
  // Passed separately because the two sources name it differently: WaterInflow in the cross-curve
  // data, WaterVolume in the load case's.
  record.WaterInflow = Inflow;
  return record;
}

}  // namespace

TNavoDamageCaseSolution::TNavoDamageCaseSolution(TNavoDamageCase* Owner) : FOwner(Owner) {}

// True only raises the flag, so results stored beforehand stay. False also drops them, but leaves
// both opening lists, which Clear empties.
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
  // The first record heeled by more than 1e-4 decides: heels of 0, -10 and -20 skip the upright
  // one and give starboard at -10.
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
  // Clear would otherwise wipe the source before it is copied.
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
  // The virtual call lets a derived solution reset its own results as well.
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

// A solve's results: a whole-model change clears them to be solved again rather than
// follow it, so each follows nothing. Loading refuses one that is no number.
void TNavoDamageCaseSolution::Result(TNavoFieldTransfer& t, float& Value) {
  t.Number(Value, fkFixed, [](float& V) { RefuseNonFinite<TNavoModelReadError>(V); });
}

void TNavoDamageCaseSolution::Result(TNavoFieldTransfer& t, T3DPlane& Plane) {
  for (float* v : {&Plane.a, &Plane.b, &Plane.c, &Plane.d}) t.Number(*v, fkFixed);
  if (t.Loading()) RefuseNonFinite<TNavoModelReadError>(Plane);
}

void TNavoDamageCaseSolution::Transfer(TNavoFieldTransfer& t) {
  const bool compact = t.Holds(fv351);
  const TNavoModelOwner* model = ModelOf(FOwner);
  // Read into a local: FSolved is raised only at the end, so a load that breaks off in the buffer
  // is not taken for a solved one.
  bool solved = FSolved;
  t.Field(solved);
  // An unsolved solution is stored as this flag alone.
  if (!solved || t.Buffer().Error()) return;
  // The side and the openings through which further tanks flooded.
  t.Custom(
      [&](TNavoFileBuffer& Destination) {
        const int32_t openings = static_cast<int32_t>(FIncludeOpenings.size());
        const auto indexOf = [model](const TNavoCriticalPoint* P) {
          return model ? IndexOfCriticalPoint(*model, P) : -1;
        };
        if (compact) {
          if (NGZData() > kMaxStoredRecords || openings > kMaxStoredOpenings)
            throw TNavoModelError(GetUserString(2528));
          Destination.Add(static_cast<uint8_t>(FHeelTo));
          AddShort(Destination, openings);
          for (const TNavoCriticalPoint* p : FIncludeOpenings) {
            const int32_t index = indexOf(p);
            // Only the upper limit needs a check: -1, a point without a model to look it up in,
            // fits and is skipped by the reader.
            if (index > kMaxStoredOpenings) throw TNavoModelError(GetUserString(2529));
            AddShort(Destination, index);
          }
        } else {
          Destination.Add(static_cast<int32_t>(FHeelTo));
          Destination.Add(openings);
          for (const TNavoCriticalPoint* p : FIncludeOpenings) Destination.Add(indexOf(p));
        }
      },
      [&](TNavoFileBuffer& Source) {
        int32_t heel = 0, openings = 0;
        if (compact) {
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
        const int32_t width = compact ? 2 : 4;
        // The count must fit the bytes left before the loop trusts it: 1000 compact openings need
        // 2000 bytes. The 64-bit product keeps a huge count, such as 2^30 times 4, from wrapping
        // to 0.
        if (openings < 0 || static_cast<int64_t>(openings) * width > Source.BytesLeft())
          throw TNavoModelReadError(GetUserString(2640));
        for (int32_t i = 0; i < openings && !Source.Error(); ++i) {
          int32_t index = -1;
          if (compact)
            index = LoadShort(Source);
          else
            Source.Load(index);
          // An index that names no point is dropped only after its bytes were read, so the fields
          // behind it stay in step.
          if (model == nullptr || index < 0 || index >= model->NumberOfCriticalPoints()) continue;
          AddPointSorted(*model, FIncludeOpenings, model->GetCriticalPoint(index));
        }
      });
  // The equilibrium's numbers are present only when this flag is set; on loading, the value just
  // read decides.
  t.Field(FEquilibriumFound);
  if (FEquilibriumFound) {
    Result(t, FDraft);
    Result(t, FTrim);
    Result(t, FAngleOfHeel);
    Result(t, FWaterlinePlane);
  }
  // One record per heel angle.
  int32_t records = NGZData();
  // The one-byte count cannot wrap on saving, as the openings' step above has already refused more
  // than 255 records.
  if (compact)
    t.As<uint8_t>(records, [](uint8_t N) { return int32_t{N}; });
  else if (t.Loading())
    records = LoadCount(t.Buffer(), 12);
  else
    t.Field(records);
  for (int32_t i = 0; i < records && !t.Buffer().Error(); ++i) {
    TNavoDamageStabilityData read;
    // Saving works on the stored record itself, loading on a local one that joins the list only if
    // the buffer reported no error.
    TNavoDamageStabilityData& r = t.Loading() ? read : FStabilitydata[static_cast<size_t>(i)];
    Result(t, r.Angle);
    Result(t, r.Trim);
    Result(t, r.Draft);
    // Files up to 359 hold a point and a number no longer used.
    T3DCoordinate point{};
    t.Since(fv360, [] {}, [&] { t.Point(point, pkFixed); });
    // Older records end before these fields, which then keep their defaults.
    if (t.Holds(fv355)) {
      Result(t, r.WaterlinePlane);
      float zero = 0.0f;
      t.Since(fv360, [] {}, [&] { t.Number(zero, fkFixed); });
      Result(t, r.GZ);
      Result(t, r.Displacement);
      Result(t, r.WaterInflow);
      t.Since(fv361, [&] { Result(t, r.SpoilWeight); });
    }
    if (t.Loading() && !t.Buffer().Error()) FStabilitydata.push_back(r);
  }
  if (t.Loading() && !t.Buffer().Error()) FSolved = true;
}

void TNavoDamageCaseSolution::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, VersionOf(FOwner, Destination));
  // One Transfer serves both directions and so cannot be const; the cast lets a const solution be
  // saved.
  const_cast<TNavoDamageCaseSolution*>(this)->Transfer(t);
}

void TNavoDamageCaseSolution::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, VersionOf(FOwner, Source));
  // Needed first: an unsolved record ends after its flag and would leave the old results standing,
  // and openings and records are added to what is there.
  Clear();
  Transfer(t);
}

void TNavoDamageCaseSolution::AssembleOpenings(TNavoCriticalPoints& Destination) const {
  Destination.clear();
  const TNavoModelOwner* model = ModelOf(FOwner);
  if (model == nullptr) {
    // Without a model there is neither an order to sort by nor a list of points to search, so the
    // include-openings are taken as they stand.
    Destination = FIncludeOpenings;
    return;
  }
  for (const TNavoCriticalPoint* p : FIncludeOpenings) AddPointSorted(*model, Destination, p);
  for (int32_t i = 0; i < model->NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint* p = model->GetCriticalPoint(i);
    if (p == nullptr || (p->FPointType != ctDownFlooding && p->FPointType != ctWeatherTight)) continue;
    if (p->FConnectstank == nullptr || FOwner == nullptr) continue;
    const TNavoTanks& damaged = FOwner->Tanks();
    // The tank is matched by address alone.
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
  // Only the include list counts for the answer; a point found just among the ignored openings is
  // removed but gives false.
  return included;
}

void TNavoDetDamageCaseSolution::SetSolved(bool Value) {
  TNavoDamageCaseSolution::SetSolved(Value);
  // Results set before SetSolved(true) survive it, and the intermediate stages store theirs in
  // that order.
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
  // Held as a plain pointer and not deleted here, so the silhouette must outlive its use through
  // this solution.
  FWindSilhouette = Silhouette;
  FGM = GM;
}

void TNavoProbDamageCaseSolution::SetSolved(bool Value) {
  TNavoDamageCaseSolution::SetSolved(Value);
  // An unsolved solution thus counts as a survival factor of 0.
  if (!FSolved) FSFactor = 0;
}

void TNavoProbDamageCaseSolution::Assign(const TNavoDamageCaseSolution& Source) {
  TNavoDamageCaseSolution::Assign(Source);
  // The base has already reset the factor to 0, which stays when the source is not a probabilistic
  // solution.
  if (const auto* prob = dynamic_cast<const TNavoProbDamageCaseSolution*>(&Source)) FSFactor = prob->FSFactor;
}

void TNavoProbDamageCaseSolution::Clear() { TNavoDamageCaseSolution::Clear(); }

void TNavoProbDamageCaseSolution::Transfer(TNavoFieldTransfer& t) {
  // The base returns early for an unsolved solution, yet the fields below still follow it in the
  // file.
  TNavoDamageCaseSolution::Transfer(t);
  bool reserved = true;
  t.Since(fv359, [] {}, [&] { t.Field(reserved); });
  // A survival factor is a probability, whatever the file holds.
  t.Number(FSFactor, fkRatio, [](float& S) {
    // Must precede the clamp, which would let a NaN through; finite values are then limited, 1.3
    // to 1 and -0.2 to 0.
    RefuseNonFinite<TNavoModelReadError>(S);
    S = std::clamp(S, 0.0f, 1.0f);
  });
}

TNavoProbDamageCaseSolution* TNavoProbDamageCaseSolutionSet::GetSolution(int32_t Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

float TNavoProbDamageCaseSolutionSet::GetSFactor(int32_t Index) const {
  const TNavoProbDamageCaseSolution* s = GetSolution(Index);
  return s != nullptr ? s->SFactor() : 0.0f;
}

// The set owns the solution. The pointer stays valid while the list grows, until that slot is
// deleted or the set cleared.
TNavoProbDamageCaseSolution* TNavoProbDamageCaseSolutionSet::AddSolution() {
  FItems.push_back(std::make_unique<TNavoProbDamageCaseSolution>(FOwner));
  return FItems.back().get();
}

void TNavoProbDamageCaseSolutionSet::InsertSolution(int32_t Index) {
  // An empty set stays empty; otherwise unsolved slots are added until Index lies within the list.
  if (FItems.empty() || Index < 0) return;
  while (Count() < Index + 1) AddSolution();
  FItems.insert(FItems.begin() + Index, std::make_unique<TNavoProbDamageCaseSolution>(FOwner));
}

void TNavoProbDamageCaseSolutionSet::DeleteSolution(int32_t Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TNavoProbDamageCaseSolutionSet::ClearSolution(int32_t Index) {
  // -1 addresses every slot. The slots themselves remain, unlike with DeleteSolution, which moves
  // the later ones down.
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
  // The call stands before the "or", so that a hit in one solution does not keep the rest from
  // dropping the point.
  for (const auto& s : FItems) any = s->DeleteCriticalPoint(Point) || any;
  return any;
}

void TNavoProbDamageCaseSolutionSet::Assign(const TNavoProbDamageCaseSolutionSet& Source) {
  if (&Source == this) return;
  Clear();
  // Each copy is a new solution with this set's owner, not the source's.
  for (const auto& s : Source.FItems) AddSolution()->Assign(*s);
}

void TNavoProbDamageCaseSolutionSet::Transfer(TNavoFieldTransfer& t) {
  if (t.Holds(fv359)) {
    int32_t n = Count();
    // Checked before the one-byte count is written, which could not hold more than 255.
    if (t.Saving() && n > kMaxStoredSolutions) throw TNavoModelError(GetUserString(2530));
    t.As<uint8_t>(n, [](uint8_t Stored) { return int32_t{Stored}; });
    if (t.Loading()) Clear();
    for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) (t.Loading() ? *AddSolution() : *GetSolution(i)).Transfer(t);
    return;
  }
  // Files before 359 hold one solution.
  if (t.Loading()) {
    Clear();
    AddSolution()->Transfer(t);
  } else if (!FItems.empty()) {
    FItems.front()->Transfer(t);
  } else {
    // The older layout expects exactly one solution, so an empty set writes a fresh unsolved one.
    TNavoProbDamageCaseSolution fresh(FOwner);
    fresh.Transfer(t);
  }
}

void TNavoProbDamageCaseSolutionSet::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, VersionOf(FOwner, Destination));
  const_cast<TNavoProbDamageCaseSolutionSet*>(this)->Transfer(t);
}

void TNavoProbDamageCaseSolutionSet::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, VersionOf(FOwner, Source));
  // No Clear is needed here, as both loading branches of Transfer empty the set themselves.
  Transfer(t);
}

}  // namespace navo
