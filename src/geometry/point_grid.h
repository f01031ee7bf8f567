// Items found by position: a grid of cells kept in one flat open-addressed table, each cell
// the head of a chain of the items whose position falls in it. The cells are wider than
// twice the reach of a query, so a query looks into one cell along an axis, two near a
// border: most look into one cell. Adding keeps the table valid, so a net of n points is
// put together in O(n) lookups, and nothing is allocated per item or per cell.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

template <class T>
class TNavoPointGrid {
 public:
  // CellSize must be more than twice Reach.
  TNavoPointGrid(double CellSize, double Reach) : FCellSize(CellSize), FReach(Reach) {}

  void Clear() {
    FSlots.clear();
    FItems.clear();
    FNext.clear();
    FUsedSlots = 0;
  }

  size_t Count() const { return FItems.size(); }

  void Reserve(size_t Count) {
    FItems.reserve(Count);
    FNext.reserve(Count);
    if (FSlots.size() < SlotsFor(Count)) Rehash(SlotsFor(Count));
  }

  void Add(const T3DCoordinate& P, T Item) {
    if (FSlots.size() < SlotsFor(FUsedSlots + 1)) Rehash(std::max<size_t>(2 * FSlots.size(), SlotsFor(16)));
    TSlot& slot = SlotOf(KeyOf(CellOf(P.X), CellOf(P.Y), CellOf(P.Z)));
    if (slot.Head < 0) ++FUsedSlots;
    FItems.push_back(Item);
    FNext.push_back(slot.Head);
    slot.Head = static_cast<int32_t>(FItems.size() - 1);
  }

  // Calls Visit(Item) for every item in the cells that a point within Reach of P can lie
  // in; the caller measures the distance itself.
  template <class Visit>
  void ForEachNear(const T3DCoordinate& P, Visit&& V) const {
    if (FSlots.empty()) return;
    int64_t xs[2], ys[2], zs[2];
    const int32_t nx = CellsAlong(P.X, xs), ny = CellsAlong(P.Y, ys), nz = CellsAlong(P.Z, zs);
    for (int32_t ix = 0; ix < nx; ++ix)
      for (int32_t iy = 0; iy < ny; ++iy)
        for (int32_t iz = 0; iz < nz; ++iz) {
          const uint64_t key = KeyOf(xs[ix], ys[iy], zs[iz]);
          for (size_t s = Mix(key) & (FSlots.size() - 1);; s = (s + 1) & (FSlots.size() - 1)) {
            const TSlot& slot = FSlots[s];
            if (slot.Head < 0) break;
            if (slot.Key != key) continue;
            for (int32_t i = slot.Head; i >= 0; i = FNext[i]) V(FItems[i]);
            break;
          }
        }
  }

 private:
  struct TSlot {
    uint64_t Key = 0;
    int32_t Head = -1;
  };

  // At most half of the slots in use, a power of two.
  static size_t SlotsFor(size_t Cells) {
    size_t n = 16;
    while (n < 2 * Cells) n *= 2;
    return n;
  }

  static uint64_t Mix(uint64_t K) {
    K ^= K >> 33;
    K *= 0xFF51AFD7ED558CCDull;
    K ^= K >> 33;
    K *= 0xC4CEB9FE1A85EC53ull;
    return K ^ (K >> 33);
  }

  // 21 bits of each cell number: cells 2^21 apart share a key, which only puts a far point
  // into the chain that the caller's distance test then passes over.
  static uint64_t KeyOf(int64_t X, int64_t Y, int64_t Z) {
    auto part = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1FFFFF; };
    return (part(X) << 42) | (part(Y) << 21) | part(Z);
  }

  // Clamped, so that no coordinate, however far out, overflows a cell number; a value
  // that is no number falls in cell 0.
  int64_t CellOf(double V) const {
    constexpr double kLastCell = 1e15;
    const double cell = std::floor(V / FCellSize);
    if (std::isnan(cell)) return 0;
    return static_cast<int64_t>(std::clamp(cell, -kLastCell, kLastCell));
  }

  // The cells along one axis that the neighbourhood of V reaches: its own, and the one
  // across a near border.
  int32_t CellsAlong(double V, int64_t Cells[2]) const {
    Cells[0] = CellOf(V);
    const int64_t low = CellOf(V - FReach), high = CellOf(V + FReach);
    if (low != Cells[0]) {
      Cells[1] = low;
      return 2;
    }
    if (high != Cells[0]) {
      Cells[1] = high;
      return 2;
    }
    return 1;
  }

  TSlot& SlotOf(uint64_t Key) {
    for (size_t s = Mix(Key) & (FSlots.size() - 1);; s = (s + 1) & (FSlots.size() - 1)) {
      TSlot& slot = FSlots[s];
      if (slot.Head < 0) {
        slot.Key = Key;
        return slot;
      }
      if (slot.Key == Key) return slot;
    }
  }

  void Rehash(size_t Slots) {
    std::vector<TSlot> old(Slots);
    old.swap(FSlots);
    for (const TSlot& slot : old) {
      if (slot.Head >= 0) SlotOf(slot.Key).Head = slot.Head;
    }
  }

  double FCellSize;
  double FReach;
  std::vector<TSlot> FSlots;
  std::vector<T> FItems;
  std::vector<int32_t> FNext;
  size_t FUsedSlots = 0;
};

}  // namespace navo
