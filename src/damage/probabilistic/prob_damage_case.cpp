/*
 * Keeps the identity, factors, solutions and record of one probabilistic damage case. Geometry
 * factors are computed on demand from the parent list's zone values, while s is read from the
 * solution set of the draft. Cases with equal tanks are linked: the child answers s from its
 * parent, and the parent sums the p of its children. That link is held at both ends, so linking,
 * deleting and loading must keep the two in step. The list that owns a case must be set as its
 * home before loading, because parents are stored as positions in that list.
 */
#include "damage/probabilistic/prob_damage_case.h"

#include <algorithm>
#include <cmath>

#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/model_space.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The zero character stands for no side; GetDescription tests for it and then adds no letter.
char SideLetter(TNavoHydrostaticsHeel Side) { return Side == hhPort ? 'P' : Side == hhStarboard ? 'S' : '\0'; }

}  // namespace

// ParentList must outlive the case and not be null, since the factors use it without a check.
TNavoProbDamageCase::TNavoProbDamageCase(TNavoDamageHost* Owner, TNavoProbDamageStability* ParentList)
    : TNavoDamageCase(Owner),
      FParentList(ParentList),
      FLightServiceData(std::make_unique<TNavoProbDamageCaseSolutionSet>(this)),
      FPartialData(std::make_unique<TNavoProbDamageCaseSolutionSet>(this)),
      FSummerData(std::make_unique<TNavoProbDamageCaseSolutionSet>(this)) {}

// Cases of one list are released together; a case never reaches into another here.
TNavoProbDamageCase::~TNavoProbDamageCase() = default;

// A regular starboard case from zone 3 over 2 zones, with transverse index 1 and vertical index 2,
// reads "S3-4.1.2"; over one zone it reads "S3.1.2". A minor damage gives only its side and first
// number, as in "P.3" after the set's description.
std::string TNavoProbDamageCase::GetDescription() const {
  std::string text;
  // A minor damage is named within its set.
  if (FDamageType != dtRegular && FMinorDamageSet != nullptr) text = FMinorDamageSet->Description() + " ";
  if (const char letter = SideLetter(FDamageSide)) text += letter;
  if (FDamageType != dtRegular) return text + "." + std::to_string(FFirstZone);
  text += std::to_string(FFirstZone);
  if (FNoZones > 1) text += "-" + std::to_string(FFirstZone + FNoZones - 1);
  return text + "." + std::to_string(FTrvPenetrationIndex) + "." + std::to_string(FHorPenetrationIndex);
}

// Leaves the home list and the minor damage set alone, so the case stays where it is listed.
void TNavoProbDamageCase::Clear() {
  TNavoDamageCase::Clear();
  FDamageType = dtRegular;
  FIdenticalCases.clear();
  FParentCase = nullptr;
  FFirstZone = FNoZones = FTrvPenetrationIndex = FHorPenetrationIndex = 0;
  FDamageSide = hhAuto;
  FLightServiceData->Clear();
  FPartialData->Clear();
  FSummerData->Clear();
  FY1 = FY2 = 0.0f;
  FFlagged = false;
}

// Unlinks from the parent first, then deletes the children, and releases itself last. Each child
// erases its own entry from FIdenticalCases as it goes, which is what makes the loop below end.
// Pointers to this case or its children are invalid afterwards if they were listed.
void TNavoProbDamageCase::Delete() {
  if (FParentCase != nullptr) std::erase(FParentCase->FIdenticalCases, this);
  FParentCase = nullptr;
  while (!FIdenticalCases.empty()) FIdenticalCases.back()->Delete();
  if (FHome == nullptr) return;  // not listed: its holder releases it
  TNavoProbCaseList& home = *FHome;
  const auto it = std::find_if(home.begin(), home.end(), [this](const auto& c) { return c.get() == this; });
  if (it != home.end()) home.erase(it);  // releases this case: nothing may follow
}

bool TNavoProbDamageCase::DeleteCriticalPoint(const TNavoCriticalPoint* Point) {
  bool changed = FLightServiceData->DeleteCriticalPoint(Point);
  // The call stands before the "or" so that it runs even when an earlier set has already changed;
  // turned round, the point would stay behind in the later sets.
  changed = FPartialData->DeleteCriticalPoint(Point) || changed;
  return FSummerData->DeleteCriticalPoint(Point) || changed;
}

void TNavoProbDamageCase::SetSpan(int32_t FirstZone, int32_t NoZones, int32_t Transverse, int32_t Vertical) {
  FFirstZone = FirstZone;
  FNoZones = NoZones;
  FTrvPenetrationIndex = Transverse;
  FHorPenetrationIndex = Vertical;
}

void TNavoProbDamageCase::SetExtents(float X1, float X2, float Y1, float Y2) {
  // All four values are checked before the first is stored, so a check that throws leaves the old
  // extents whole.
  for (float v : {X1, X2, Y1, Y2}) RefuseUnlessAccepted(kDamageCaseExtentRule, v);
  FX1 = X1;
  FX2 = X2;
  FY1 = Y1;
  FY2 = Y2;
}

void TNavoProbDamageCase::SetParentCase(TNavoProbDamageCase* Parent) {
  if (Parent == this) return;
  // Leaving the old parent first keeps the case in one child list at most, and setting the same
  // parent twice adds no second entry. A null parent makes the case unique again.
  if (FParentCase != nullptr) std::erase(FParentCase->FIdenticalCases, this);
  FParentCase = Parent;
  if (Parent != nullptr) Parent->FIdenticalCases.push_back(this);
}

double TNavoProbDamageCase::Z1() const {
  if (FDamageType != dtRegular) return 0.0;
  TFloatArray h;
  float top = 0.0f;
  // An invalid span is remembered in FFlagged, which is mutable so that const factors can set it.
  // It stays set until Clear.
  if (!FParentList->AssembleHValues(FDamageSide, FFirstZone, FNoZones, h, top)) FFlagged = true;
  return h.empty() ? 0.0 : h.front();
}

double TNavoProbDamageCase::Z2() const {
  if (FDamageType != dtRegular) return 0.0;
  TFloatArray h;
  float top = 0.0f;
  if (!FParentList->AssembleHValues(FDamageSide, FFirstZone, FNoZones, h, top)) FFlagged = true;
  // With values 5 and 9, vertical index 1 gives 9, while index 2 is past the end, flags the case
  // and gives 0.
  if (FHorPenetrationIndex < 0 || FHorPenetrationIndex >= static_cast<int32_t>(h.size())) {
    FFlagged = true;
    return 0.0;
  }
  return h[static_cast<size_t>(FHorPenetrationIndex)];
}

double TNavoProbDamageCase::P_Factor() const {
  if (FDamageType != dtRegular) return 0.0;
  TFloatArray b;
  FParentList->AssembleBValues(FDamageSide, FFirstZone, FNoZones, b);
  bool valid = false;
  const double p = FParentList->PiFactor(FDamageSide, FFirstZone, FNoZones, FTrvPenetrationIndex, b, valid);
  if (!valid) FFlagged = true;
  // A negative probability is raised to 0 so that it cannot lower a sum. An invalid result is
  // flagged but still returned.
  return std::max(p, 0.0);
}

double TNavoProbDamageCase::Accumulated_PFactor() const {
  if (FDamageType != dtRegular) return 0.0;
  double p = P_Factor();
  // Adds the children's own p to this one, for instance 0.02 + 0.01 + 0.005 = 0.035. Since a child
  // takes its s from here, the sum can be multiplied by a single s.
  for (const TNavoProbDamageCase* c : FIdenticalCases) p += c->P_Factor();
  return p;
}

double TNavoProbDamageCase::V_Factor(TNavoProbDamDraftType Draft) const {
  if (FDamageType != dtRegular) return 0.0;
  TFloatArray h;
  float top = 0.0f;
  FParentList->AssembleHValues(FDamageSide, FFirstZone, FNoZones, h, top);
  // The range is tested before the settings are fetched; a draft outside it counts as 0.
  const double d = Draft >= fdLightService && Draft <= fdSummer ? FParentList->DraftSettings(Draft).Draft : 0.0;
  bool valid = false;
  const double v = IntervalVFactor(FParentList->Rules(), d, h, FHorPenetrationIndex, top, valid);
  if (!valid) FFlagged = true;
  return v;
}

float TNavoProbDamageCase::S_Factor(TNavoProbDamDraftType Draft, int32_t SolutionIndex) const {
  // A linked case holds no result of its own to report, so the parent's solution with the same
  // draft and index answers.
  if (FParentCase != nullptr) return FParentCase->S_Factor(Draft, SolutionIndex);
  const TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft);
  return set != nullptr ? set->GetSFactor(SolutionIndex) : 0.0f;
}

double TNavoProbDamageCase::S_Factor(double HeelingAngle, double MaxGZ, double Range) const {
  return FParentList->Rules().SFinal(HeelingAngle, MaxGZ, Range);
}

TNavoProbDamageCaseSolutionSet* TNavoProbDamageCase::SolutionSet(TNavoProbDamDraftType Draft) const {
  switch (Draft) {
    case fdLightService: return FLightServiceData.get();
    case fdPartial: return FPartialData.get();
    case fdSummer: return FSummerData.get();
  }
  // Reached by a value outside the three drafts, which callers may pass; the methods below test
  // for the null.
  return nullptr;
}

TNavoProbDamageCaseSolution* TNavoProbDamageCase::GetSolution(TNavoProbDamDraftType Draft, int32_t Index) const {
  const TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft);
  return set != nullptr ? set->GetSolution(Index) : nullptr;
}

void TNavoProbDamageCase::ClearSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  if (TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft)) set->ClearSolution(Index);
}

void TNavoProbDamageCase::DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  if (TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft)) set->DeleteSolution(Index);
}

void TNavoProbDamageCase::InsertSolution(TNavoProbDamDraftType Draft, int32_t Index) {
  if (TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft)) set->InsertSolution(Index);
}

void TNavoProbDamageCase::InitializeSolutions(TNavoProbDamDraftType Draft, int32_t SolutionIndex) {
  TNavoProbDamageCaseSolutionSet* set = SolutionSet(Draft);
  // Fills the set up to the index: with 1 solution and index 3, three are added. The limit of 255
  // keeps a wild index from growing the set without end. Only the solution at the index is
  // cleared.
  if (set == nullptr || SolutionIndex < 0 || SolutionIndex > 255) return;
  while (set->Count() <= SolutionIndex) set->AddSolution();
  set->ClearSolution(SolutionIndex);
}

bool TNavoProbDamageCase::ContainsSolution() const {
  if (FParentCase != nullptr) return FParentCase->ContainsSolution();
  return FLightServiceData->ContainsSolution(-1) || FPartialData->ContainsSolution(-1) ||
         FSummerData->ContainsSolution(-1);
}

// One routine serves loading, saving and walking the fields, so the order of the calls is the
// record layout and must not change for existing versions.
void TNavoProbDamageCase::Transfer(TNavoFieldTransfer& t) {
  // On loading, the holder has appended the case to its list and set the side and kind
  // that list holds; a record saying otherwise is corrected, with a warning.
  const TNavoHydrostaticsHeel listSide = FDamageSide;
  const TNavoProbMinorDamageType listKind = FDamageType;
  int32_t side = FDamageSide;
  // Records older than fv431 carry no kind; starting from regular gives them one when loading.
  int32_t kind = t.Loading() ? int32_t{dtRegular} : int32_t{FDamageType};
  const auto span = {&FFirstZone, &FNoZones, &FTrvPenetrationIndex, &FHorPenetrationIndex};
  // Stores the low 16 bits and reads them back signed: -1 is written as 65535 and returns as -1,
  // but 40000 would return as -25536.
  const auto narrow = [&](int32_t& Value) {
    t.As<uint16_t>(
        Value, [](int32_t V) { return static_cast<uint16_t>(static_cast<int16_t>(V)); },
        [](uint16_t Stored) { return int32_t{static_cast<int16_t>(Stored)}; });
  };
  // The oldest layout has no kind, and its side is not packed into a byte.
  if (t.Before(fv351)) {
    for (int32_t* v : span) t.Field(*v, [](int32_t& V) { V = static_cast<int16_t>(V); });
    t.Field(side);
  } else {
    t.Since(fv431, [&] { t.As<uint8_t>(kind, [](uint8_t Stored) { return int32_t{Stored}; }); });
    // The kind decides which fields follow, so an unknown one is replaced by the list's kind
    // before anything more is read.
    if (t.Loading() && kind != dtRegular && kind != dtSingleBottom) {
      FParentList->AddWarning(GetUserString(1157));
      kind = listKind;
    }
    // When saving to a format without kinds, even a minor damage is written with the full span, as
    // a reader of that format expects.
    const bool minor = t.Loading() ? kind == dtSingleBottom : t.Holds(fv431) && FDamageType != dtRegular;
    if (minor) {
      narrow(FFirstZone);
      // A bottom damage's stretch across the ship.
      t.Since(fv434, [&] { t.Bounds(FY1, FY2, 1, &kDamageCaseExtentRule, &kDamageCaseExtentRule); });
    } else {
      for (int32_t* v : span) narrow(*v);
    }
    t.As<uint8_t>(side, [](uint8_t Stored) { return int32_t{Stored}; });
  }
  t.Bounds(FX1, FX2, 0, &kDamageCaseExtentRule, &kDamageCaseExtentRule);
  // A mirror in y damages the other side; its holder moves the case to that side's list.
  if (t.Walking()) {
    // The walk may turn port into starboard, so the result is stored at once; loading instead puts
    // back the list's side at the end.
    t.Walk().Side(side, hhPort, hhStarboard);
    FDamageSide = static_cast<TNavoHydrostaticsHeel>(side);
  }
  if (!t.Loading()) return;
  // The repairs run in order, since each fallback uses the value mended before it. An X1 outside
  // the model space becomes 0, a bad X2 then takes X1, and a pair such as 50 and 40 is swapped to
  // 40 and 50.
  if (!InModelSpace(FX1) || !InModelSpace(FX2) || FX2 < FX1 || !InModelSpace(FY1) || !InModelSpace(FY2)) {
    FParentList->AddWarning(GetUserString(1158));
    if (!InModelSpace(FX1)) FX1 = 0.0f;
    if (!InModelSpace(FX2)) FX2 = FX1;
    if (FX2 < FX1) std::swap(FX1, FX2);
    if (!InModelSpace(FY1)) FY1 = 0.0f;
    if (!InModelSpace(FY2)) FY2 = FY1;
  }
  // After a read error the side and kind may be leftovers, so no mismatch is reported. The list's
  // values win either way, which keeps a case from disagreeing with the list that owns it.
  if ((side != listSide || kind != listKind) && !t.Buffer().Error()) FParentList->AddWarning(GetUserString(1159));
  FDamageSide = listSide;
  FDamageType = listKind;
}

void TradeSides(TNavoProbCaseList& Port, TNavoProbCaseList& Starboard) {
  // Swapping moves only the owning pointers. The cases keep their addresses, so parent and child
  // links stay valid, but each home must be pointed at the list that now holds the case.
  std::swap(Port, Starboard);
  for (TNavoProbCaseList* list : {&Port, &Starboard})
    for (const auto& c : *list) c->SetHome(list);
}

// Writes the base record, the own fields, the parent's position or -1, and the three solution sets
// only for a case that is not linked.
void TNavoProbDamageCase::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoDamageCase::SaveBinary(Destination);
  TNavoFieldTransfer t(Destination, trSave, FOwner->LoadingHost().FileVersion());
  // Transfer is not const because it also loads; when saving it is meant to read the fields only.
  const_cast<TNavoProbDamageCase*>(this)->Transfer(t);
  const bool linked = FDamageType == dtRegular && FParentCase != nullptr;
  // The parent's TmpIndex must hold its position in the list before saving, because LoadBinary
  // uses the number as an index into the home list.
  Destination.Add(linked ? FParentCase->TmpIndex : int32_t{-1});
  if (linked) return;
  FLightServiceData->SaveBinary(Destination);
  FPartialData->SaveBinary(Destination);
  FSummerData->SaveBinary(Destination);
}

void TNavoProbDamageCase::LoadBinary(TNavoFileBuffer& Source) {
  TNavoDamageCase::LoadBinary(Source);
  TNavoFieldTransfer t(Source, trLoad, FOwner->LoadingHost().FileVersion());
  Transfer(t);
  int32_t parent = -1;
  Source.Load(parent);
  // -1 means the case has its own solution sets, which follow in the same order as they were
  // written.
  if (parent == -1 || Source.Error()) {
    FLightServiceData->LoadBinary(Source);
    FPartialData->LoadBinary(Source);
    FSummerData->LoadBinary(Source);
    return;
  }
  // A parent is an earlier, unique, regular case of the same list: anything else would
  // make deleting the case run in circles or leave a dangling entry.
  TNavoProbDamageCase* found = nullptr;
  if (FHome != nullptr && FDamageType == dtRegular) {
    const TNavoProbCaseList& list = *FHome;
    const auto own = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    const auto position = own - list.begin();
    // A case at position 4 accepts parents 0 to 3 only. Demanding an earlier position rules out
    // the case itself and circles.
    if (parent >= 0 && parent < position) {
      TNavoProbDamageCase* candidate = list[static_cast<size_t>(parent)].get();
      // A parent that has a parent itself is refused, which keeps links one level deep;
      // Accumulated_PFactor adds direct children only.
      if (candidate->FParentCase == nullptr && candidate->FDamageType == dtRegular) found = candidate;
    }
  }
  // When the parent is refused the case stays unique and without solutions, since a linked record
  // stores none, until it is solved.
  if (found != nullptr)
    SetParentCase(found);
  else
    FParentList->AddWarning(GetUserString(1160));
}

}  // namespace navo
