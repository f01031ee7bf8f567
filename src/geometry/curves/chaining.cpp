#include "geometry/curves/chaining.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "geometry/curves/polyline.h"
#include "geometry/curves/spline.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

using Ext = long double;

// Ends closer than this make a curve closed.
constexpr float kClosedGap = 1e-5f;
// A spline's partner search ends at the first curve whose squared gap is below this.
constexpr float kTouchingGap = 1e-5f;
constexpr float kNoPartner = 1e30f;

// What differs between chaining splines and polylines.
template <class Curve>
struct TChainRules;

template <>
struct TChainRules<TNavoSpline> {
  static constexpr bool kStopAtTouching = true;
  static constexpr bool kShorterWinsTie = false;
  static void Insert(TNavoSpline& Base, int32_t Index, bool Invert, const TNavoSpline& Piece) {
    Base.InsertSpline(Index, Invert, true, Piece);
  }
};

template <>
struct TChainRules<TNavoPolyLine> {
  static constexpr bool kStopAtTouching = false;
  static constexpr bool kShorterWinsTie = true;
  static void Insert(TNavoPolyLine& Base, int32_t Index, bool Invert, const TNavoPolyLine& Piece) {
    Base.InsertPolyline(Index, Invert, Piece);
  }
};

T3DCoordinate FirstPoint(const TNavoCurve& Curve) { return Curve.Points(0); }
T3DCoordinate LastPoint(const TNavoCurve& Curve) { return Curve.Points(Curve.NumberOfPoints() - 1); }

// Open curves of at least 2 points take part; closed ones and single points do not.
bool Chainable(const TNavoCurve* Curve) {
  if (Curve == nullptr || Curve->NumberOfPoints() < 2) return false;
  return !(PointDistance(FirstPoint(*Curve), LastPoint(*Curve)) < kClosedGap);
}

// The four squared gaps between the ends of a base B and a candidate J, and the least.
struct TEndGaps {
  float FirstFirst, FirstLast, LastFirst, LastLast, Least;
};

TEndGaps EndGaps(const TNavoCurve& B, const TNavoCurve& J) {
  const T3DCoordinate bf = FirstPoint(B), bl = LastPoint(B), jf = FirstPoint(J), jl = LastPoint(J);
  TEndGaps gaps{SquaredDistance(bf, jf), SquaredDistance(bf, jl), SquaredDistance(bl, jf), SquaredDistance(bl, jl),
                0.0f};
  gaps.Least = gaps.FirstFirst;
  if (gaps.FirstLast < gaps.Least) gaps.Least = gaps.FirstLast;
  if (gaps.LastFirst < gaps.Least) gaps.Least = gaps.LastFirst;
  if (gaps.LastLast < gaps.Least) gaps.Least = gaps.LastLast;
  return gaps;
}

// The partner of one base, offered the candidates in list order.
template <class Curve>
class TPartnerChoice {
 public:
  // True when the search can stop here.
  bool Offer(Curve* Candidate, int32_t Key, float Gap) {
    if (Gap < FBest) {
      Take(Candidate, Key, Gap);
    } else if (TChainRules<Curve>::kShorterWinsTie && FPartner != nullptr && Gap == FBest) {
      if (Candidate->CoordLength(0.0f, 1.0f) < PartnerLength()) Take(Candidate, Key, Gap);
    }
    return TChainRules<Curve>::kStopAtTouching && FPartner != nullptr && FBest < kTouchingGap;
  }
  // A partner to join: one exists, and it lies within Tolerance or Force is set.
  bool Joinable(bool Force, float Tolerance) const { return FPartner != nullptr && (FBest < Tolerance || Force); }
  Curve* Partner() const { return FPartner; }
  int32_t Key() const { return FKey; }

 private:
  void Take(Curve* Candidate, int32_t Key, float Gap) {
    FPartner = Candidate;
    FKey = Key;
    FBest = Gap;
    FLengthKnown = false;
  }
  float PartnerLength() {
    if (!FLengthKnown) FPartnerLength = FPartner->CoordLength(0.0f, 1.0f);
    FLengthKnown = true;
    return FPartnerLength;
  }

  Curve* FPartner = nullptr;
  int32_t FKey = -1;
  float FBest = kNoPartner;
  float FPartnerLength = 0.0f;
  bool FLengthKnown = false;
};

// Puts Piece into Base at the ends that meet. False (nothing changed, the refusal in
// Notices) when the gaps cannot be told apart, which ordinary numbers never give.
template <class Curve>
bool JoinPiece(Curve& Base, const Curve& Piece, TNavoNotices& Notices) {
  const TEndGaps gaps = EndGaps(Base, Piece);
  Base.SetCapacity(Base.Capacity() + Piece.NumberOfPoints());
  if (gaps.Least == gaps.FirstFirst)
    TChainRules<Curve>::Insert(Base, 0, true, Piece);
  else if (gaps.Least == gaps.FirstLast)
    TChainRules<Curve>::Insert(Base, 0, false, Piece);
  else if (gaps.Least == gaps.LastFirst)
    TChainRules<Curve>::Insert(Base, Base.NumberOfPoints(), false, Piece);
  else if (gaps.Least == gaps.LastLast)
    TChainRules<Curve>::Insert(Base, Base.NumberOfPoints(), true, Piece);
  else {
    Notices.Add(GetUserString(1108));
    return false;
  }
  return true;
}

// Every curve is offered every other as partner; after each join the scan starts again
// from the first curve.
template <class Curve>
void ChainByScan(bool Force, TFasterList& List, float Tolerance, TNavoNotices& Notices) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (int32_t b = 0; b < List.Count() - 1 && !joined; ++b) {
      Curve* base = List.ItemAs<Curve>(b);
      if (!Chainable(base)) continue;
      TPartnerChoice<Curve> choice;
      for (int32_t j = 0; j < List.Count(); ++j) {
        Curve* candidate = List.ItemAs<Curve>(j);
        if (j == b || !Chainable(candidate)) continue;
        if (choice.Offer(candidate, j, EndGaps(*base, *candidate).Least)) break;
      }
      if (!choice.Joinable(Force, Tolerance) || !JoinPiece(*base, *choice.Partner(), Notices)) continue;
      List.Delete(choice.Key());
      std::unique_ptr<Curve> released(choice.Partner());
      joined = true;
    }
  }
}

// The same joins as ChainByScan without Force, found through a grid of end points: a
// partner within the tolerance lies in a neighbouring cell, and only curves near a join
// can have gained a partner through it.
template <class Curve>
class TIndexedChainer {
 public:
  TIndexedChainer(TFasterList& List, float Tolerance, TNavoNotices& Notices)
      : FList(List), FTolerance(Tolerance), FNotices(Notices) {
    // Partners and the early stop both lie within the larger of the two squared gaps.
    const Ext reach = Tolerance > kTouchingGap ? static_cast<Ext>(Tolerance) : static_cast<Ext>(kTouchingGap);
    FCell = std::sqrt(reach) * 1.001L;
  }

  void Run() {
    const int32_t count = FList.Count();
    FNodes.resize(count);
    for (int32_t i = 0; i < count; ++i) {
      FNodes[i].Item = FList.ItemAs<Curve>(i);
      FNodes[i].Object = FList.UseUserData() ? FList.GetObject(i) : nullptr;
      if (Index(i)) FPending.insert(i);
    }
    FLastAlive = count - 1;
    while (!FPending.empty()) {
      const int32_t b = *FPending.begin();
      FPending.erase(FPending.begin());
      ProcessBase(b);
    }
    const bool userData = FList.UseUserData();
    FList.Clear();
    for (const TNode& node : FNodes) {
      if (!node.Alive) continue;
      if (userData)
        FList.AddObject(node.Item, node.Object);
      else
        FList.Add(node.Item);
    }
  }

 private:
  struct TCell {
    int64_t X, Y, Z;
    friend bool operator==(const TCell&, const TCell&) = default;
  };
  struct TCellHash {
    size_t operator()(const TCell& C) const {
      uint64_t h = static_cast<uint64_t>(C.X) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<uint64_t>(C.Y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
      h ^= static_cast<uint64_t>(C.Z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
      return static_cast<size_t>(h);
    }
  };
  struct TNode {
    Curve* Item = nullptr;
    void* Object = nullptr;
    bool Alive = true;
    bool Indexed = false;
    bool OffGrid = false;  // an end that is not a finite number
    TCell First{}, Last{};
  };

  int64_t CellOf(float Value) const {
    const Ext cell = std::floor(static_cast<Ext>(Value) / FCell);
    return static_cast<int64_t>(std::clamp(cell, -1e15L, 1e15L));
  }
  TCell CellOf(const T3DCoordinate& P) const { return {CellOf(P.X), CellOf(P.Y), CellOf(P.Z)}; }

  // Enters a chainable curve's ends in the grid; false for curves that take no part.
  bool Index(int32_t i) {
    TNode& node = FNodes[i];
    if (!Chainable(node.Item)) return false;
    const T3DCoordinate first = FirstPoint(*node.Item), last = LastPoint(*node.Item);
    node.Indexed = true;
    node.OffGrid = !IsFinite(first) || !IsFinite(last);
    if (node.OffGrid) {
      FOffGrid.push_back(i);
      return true;
    }
    node.First = CellOf(first);
    node.Last = CellOf(last);
    FGrid[node.First].push_back(i);
    if (!(node.Last == node.First)) FGrid[node.Last].push_back(i);
    return true;
  }

  void Unindex(int32_t i) {
    TNode& node = FNodes[i];
    if (!node.Indexed) return;
    node.Indexed = false;
    auto drop = [i](std::vector<int32_t>& ids) { ids.erase(std::remove(ids.begin(), ids.end(), i), ids.end()); };
    if (node.OffGrid) {
      drop(FOffGrid);
      return;
    }
    drop(FGrid[node.First]);
    drop(FGrid[node.Last]);
  }

  // The curves with an end in the cells around P, and those off the grid.
  void Gather(const T3DCoordinate& P, std::vector<int32_t>& Ids) const {
    if (!IsFinite(P)) return;
    const TCell centre = CellOf(P);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = FGrid.find({centre.X + dx, centre.Y + dy, centre.Z + dz});
          if (found != FGrid.end()) Ids.insert(Ids.end(), found->second.begin(), found->second.end());
        }
  }

  void ProcessBase(int32_t b) {
    TNode& node = FNodes[b];
    // The last curve of the list is never a base.
    if (!node.Alive || !node.Indexed || b >= FLastAlive) return;
    Curve& base = *node.Item;
    std::vector<int32_t> candidates(FOffGrid);
    Gather(FirstPoint(base), candidates);
    Gather(LastPoint(base), candidates);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    TPartnerChoice<Curve> choice;
    for (const int32_t j : candidates) {
      if (j == b || !FNodes[j].Alive || !FNodes[j].Indexed) continue;
      if (choice.Offer(FNodes[j].Item, j, EndGaps(base, *FNodes[j].Item).Least)) break;
    }
    if (!choice.Joinable(false, FTolerance)) return;
    const int32_t j = choice.Key();
    Curve& piece = *FNodes[j].Item;
    const T3DCoordinate changed[4] = {FirstPoint(base), LastPoint(base), FirstPoint(piece), LastPoint(piece)};
    if (!JoinPiece(base, piece, FNotices)) return;

    Unindex(b);
    Unindex(j);
    FNodes[j].Alive = false;
    FPending.erase(j);
    std::unique_ptr<Curve> released(FNodes[j].Item);
    FNodes[j].Item = nullptr;
    while (FLastAlive >= 0 && !FNodes[FLastAlive].Alive) --FLastAlive;
    if (Index(b)) FPending.insert(b);
    // Whoever had an end near the old or the new ends may choose differently now.
    std::vector<int32_t> woken;
    for (const T3DCoordinate& P : changed) Gather(P, woken);
    if (node.Indexed && !node.OffGrid) {
      Gather(FirstPoint(base), woken);
      Gather(LastPoint(base), woken);
    }
    woken.insert(woken.end(), FOffGrid.begin(), FOffGrid.end());
    for (const int32_t id : woken)
      if (FNodes[id].Alive && FNodes[id].Indexed) FPending.insert(id);
  }

  TFasterList& FList;
  float FTolerance;
  TNavoNotices& FNotices;
  Ext FCell = 1.0L;
  std::vector<TNode> FNodes;
  std::unordered_map<TCell, std::vector<int32_t>, TCellHash> FGrid;
  std::vector<int32_t> FOffGrid;
  std::set<int32_t> FPending;
  int32_t FLastAlive = -1;
};

template <class Curve>
TNavoNotices Chain(bool Force, TFasterList& List, float Tolerance, TNavoChainSearch Search) {
  TNavoNotices notices;
  // With Force every base joins its nearest curve wherever it lies, so the grid gains
  // nothing.
  if (Force || Search == TNavoChainSearch::Scan)
    ChainByScan<Curve>(Force, List, Tolerance, notices);
  else
    TIndexedChainer<Curve>(List, Tolerance, notices).Run();
  return notices;
}

}  // namespace

TNavoNotices JoinSplines(bool Force, TFasterList& List, float Tolerance, TNavoChainSearch Search) {
  return Chain<TNavoSpline>(Force, List, Tolerance, Search);
}

TNavoNotices JoinSplines(bool Force, std::vector<std::unique_ptr<TNavoSpline>>& Splines, float Tolerance) {
  TFasterList list;
  for (auto& spline : Splines) list.Add(spline.release());
  Splines.clear();
  TNavoNotices notices = JoinSplines(Force, list, Tolerance);
  for (int32_t k = 0; k < list.Count(); ++k) Splines.emplace_back(list.ItemAs<TNavoSpline>(k));
  return notices;
}

TNavoNotices JoinPolylines(bool Force, TFasterList& List, float Tolerance, TNavoChainSearch Search) {
  return Chain<TNavoPolyLine>(Force, List, Tolerance, Search);
}

}  // namespace navo
