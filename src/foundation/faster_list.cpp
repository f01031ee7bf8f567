/*
 * Keeps a growing array of raw pointers and, when asked, a parallel array of user data that is
 * shifted, swapped and resized in step, so that an index means the same entry in both. FSorted
 * tells whether pointer order is known: Add keeps it while each new pointer lies above the last,
 * Sort sets it, and AddList, Insert, Exchange and the inversion of two or more entries clear it.
 * The bisecting methods do not look at that mark, so the entries must already be in order when
 * they are called.
 */
#include "foundation/faster_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace navo {

namespace {

// Pointer order: pointer values compared as unsigned machine words.
uintptr_t Key(const void* p) { return reinterpret_cast<uintptr_t>(p); }
// C++ leaves the result of < on unrelated pointers unspecified, so the order is taken from their
// integer values.
bool Less(const void* a, const void* b) { return Key(a) < Key(b); }

// Growth steps: 4 up to 8 slots, 16 up to 64, then a quarter, at most 1000 at a time.
int32_t GrowthStep(int32_t capacity) {
  // The step is at least 4, so one Grow always makes room for one more entry. Starting empty, the
  // capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95.
  if (capacity <= 8) return 4;
  if (capacity <= 64) return 16;
  return std::min(capacity / 4, 1000);
}

}  // namespace

// A virtual call in a destructor runs this class's own Clear, not an override in a derived class.
TFasterList::~TFasterList() { Clear(); }

void TFasterList::SetCapacity(int32_t value) {
  if (value < 0) value = 0;
  FList.resize(static_cast<size_t>(value), nullptr);
  if (FUseUserData) FData.resize(static_cast<size_t>(value), nullptr);
  FCapacity = value;
  // Entries beyond the new size are gone after the resize, so the count must follow.
  if (FCount > value) FCount = value;
}

int32_t TFasterList::Memory() const {
  int32_t memory = FCapacity * 4 + 14;
  if (FUseUserData) memory += FCapacity * 4;
  return memory;
}

void* TFasterList::GetItem(int32_t index) const {
  if (index < 0 || index >= FCount) return nullptr;
  return FList[static_cast<size_t>(index)];
}

void TFasterList::SetItem(int32_t index, void* item) {
  FList[static_cast<size_t>(index)] = item;
  if (FUseUserData) FData[static_cast<size_t>(index)] = nullptr;
}

void* TFasterList::GetObject(int32_t index) const {
  if (!FUseUserData || index < 0 || index >= FCount) return nullptr;
  return FData[static_cast<size_t>(index)];
}

void TFasterList::SetObject(int32_t index, void* data) {
  EnsureUserData();
  FData[static_cast<size_t>(index)] = data;
}

void TFasterList::Grow() { SetCapacity(FCapacity + GrowthStep(FCapacity)); }

// Entries added before user data was turned on get null. The array is sized by capacity, not
// count, so that later appends can write to it without a check of their own.
void TFasterList::EnsureUserData() {
  if (FUseUserData) return;
  FData.assign(static_cast<size_t>(FCapacity), nullptr);
  FUseUserData = true;
}

void TFasterList::Add(void* item) {
  if (FCount == FCapacity) Grow();
  if (FCount == 0) {
    FSorted = true;
  } else if (FSorted && !Less(FList[static_cast<size_t>(FCount - 1)], item)) {
    FSorted = false;
  }
  FList[static_cast<size_t>(FCount)] = item;
  if (FUseUserData) FData[static_cast<size_t>(FCount)] = nullptr;
  ++FCount;
}

// User data is turned on first so that a Grow inside Add enlarges both arrays together; the new
// entry is then the last one, at FCount - 1.
void TFasterList::AddObject(void* item, void* userObject) {
  EnsureUserData();
  Add(item);
  FData[static_cast<size_t>(FCount - 1)] = userObject;
}

void TFasterList::AddList(const TFasterList& list) { AddList(list, 0, list.FCount); }

void TFasterList::AddList(const TFasterList& list, int32_t first, int32_t n) {
  if (list.FUseUserData) EnsureUserData();
  if (n <= 0) {
    FSorted = false;
    return;
  }
  // Copy the source first: list may be this list.
  std::vector<void*> items(list.FList.begin() + first, list.FList.begin() + first + n);
  std::vector<void*> data;
  if (list.FUseUserData) data.assign(list.FData.begin() + first, list.FData.begin() + first + n);
  // Grows to exactly the size needed, not by the usual steps, so the next Add after this has to
  // grow again.
  if (FCount + n > FCapacity) SetCapacity(FCount + n);
  std::copy(items.begin(), items.end(), FList.begin() + FCount);
  if (FUseUserData) {
    // n is above 0 here, so an empty copy means that the source keeps no user data and the new
    // entries get null.
    if (data.empty()) {
      std::fill_n(FData.begin() + FCount, n, nullptr);
    } else {
      std::copy(data.begin(), data.end(), FData.begin() + FCount);
    }
  }
  FCount += n;
  FSorted = false;
}

// Opens slot index, moving the entries from index on (and their user data) up one place.
void TFasterList::MakeRoomAt(int32_t index) {
  if (FCount == FCapacity) Grow();
  // The ranges overlap, so the move starts from the end. The slot at index still holds its old
  // pointer afterwards and the caller must overwrite it; with index equal to FCount nothing moves.
  std::move_backward(FList.begin() + index, FList.begin() + FCount, FList.begin() + FCount + 1);
  if (FUseUserData) std::move_backward(FData.begin() + index, FData.begin() + FCount, FData.begin() + FCount + 1);
  ++FCount;
}

// Finds the first index whose entry lies above item. The answer stays within lo .. hi + 1
// throughout, which is why up to two entries are compared after the loop. With 10, 20, 30, 40, 50
// and item 25, mid is 2 and hi becomes 1; 25 is below neither 10 nor 20, so the place is 2.
int32_t TFasterList::SortedPlace(const void* item) const {
  const int32_t n = FCount;
  const auto entry = [this](int32_t i) { return FList[static_cast<size_t>(i)]; };
  if (n == 0 || Less(item, entry(0))) return 0;
  if (Less(entry(n - 1), item)) return n;
  int32_t lo = 0;
  int32_t hi = n - 1;
  while (hi - lo > 1) {
    const int32_t mid = (lo + hi) / 2;
    if (Less(item, entry(mid))) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  if (Less(item, entry(lo))) return lo;
  if (Less(item, entry(hi))) return hi;
  return hi + 1;
}

void TFasterList::AddSorted(void* item) { AddSortedObject(item, nullptr, false); }

void TFasterList::AddSortedObject(void* item, void* userObject) { AddSortedObject(item, userObject, true); }

void TFasterList::AddSortedObject(void* item, void* userObject, bool withUserData) {
  if (withUserData) EnsureUserData();
  const int32_t place = SortedPlace(item);
  MakeRoomAt(place);
  FList[static_cast<size_t>(place)] = item;
  if (FUseUserData) FData[static_cast<size_t>(place)] = userObject;
}

// The copy's capacity is the source's count, without its spare slots, and the Locked mark is not
// copied.
void TFasterList::Assign(const TFasterList& list) {
  if (&list == this) return;
  FUseUserData = list.FUseUserData;
  if (!FUseUserData) FData.clear();
  FList.assign(list.FList.begin(), list.FList.begin() + list.FCount);
  if (FUseUserData) FData.assign(list.FData.begin(), list.FData.begin() + list.FCount);
  FCapacity = list.FCount;
  FCount = list.FCount;
  FSorted = list.FSorted;
}

void TFasterList::Clear() {
  FCount = 0;
  FCapacity = 0;
  FList = {};
  FData = {};
  FSorted = false;
  FUseUserData = false;
}

// Closing the gap keeps the order of the others, so FSorted can stay as it is. The capacity does
// not shrink, and index must be a valid entry because nothing checks it.
void TFasterList::Delete(int32_t index) {
  std::move(FList.begin() + index + 1, FList.begin() + FCount, FList.begin() + index);
  if (FUseUserData) std::move(FData.begin() + index + 1, FData.begin() + FCount, FData.begin() + index);
  --FCount;
}

void TFasterList::Exchange(int32_t index1, int32_t index2) {
  std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
  if (FUseUserData) std::swap(FData[static_cast<size_t>(index1)], FData[static_cast<size_t>(index2)]);
  FSorted = false;
}

int32_t TFasterList::IndexOf(const void* item) const {
  for (int32_t i = 0; i < FCount; ++i) {
    if (FList[static_cast<size_t>(i)] == item) return i;
  }
  return -1;
}

int32_t TFasterList::IndexOfObject(const void* item) const {
  if (!FUseUserData) return -1;
  for (int32_t i = 0; i < FCount; ++i) {
    if (FData[static_cast<size_t>(i)] == item) return i;
  }
  return -1;
}

void TFasterList::Insert(int32_t index, void* item) {
  MakeRoomAt(index);
  FList[static_cast<size_t>(index)] = item;
  if (FUseUserData) FData[static_cast<size_t>(index)] = nullptr;
  FSorted = false;
}

void TFasterList::Invert() {
  // Swaps pairs from both ends inwards; with an odd count the middle entry stays in place.
  for (int32_t i = 0; i < FCount / 2; ++i) {
    const int32_t j = FCount - 1 - i;
    std::swap(FList[static_cast<size_t>(i)], FList[static_cast<size_t>(j)]);
    if (FUseUserData) std::swap(FData[static_cast<size_t>(i)], FData[static_cast<size_t>(j)]);
  }
  if (FCount >= 2) FSorted = false;
}

void TFasterList::Sort() {
  if (FCount < 2) return;
  QuickSort(0, FCount - 1);
  FSorted = true;
}

void TFasterList::QuickSort(int32_t left, int32_t right) {
  // Recurse into the smaller part and loop over the larger, so already ordered or
  // adversarial input cannot exhaust the stack.
  while (left < right) {
    // The pivot is held by value, so swapping the slot it came from does not change it.
    const void* pivot = FList[static_cast<size_t>((left + right) / 2)];
    int32_t i = left;
    int32_t j = right;
    do {
      while (Less(FList[static_cast<size_t>(i)], pivot)) ++i;
      while (Less(pivot, FList[static_cast<size_t>(j)])) --j;
      // Equal indices are stepped over as well, otherwise the loop would not end when both scans
      // stop on the same entry.
      if (i <= j) {
        std::swap(FList[static_cast<size_t>(i)], FList[static_cast<size_t>(j)]);
        if (FUseUserData) std::swap(FData[static_cast<size_t>(i)], FData[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // What is left of the range is left .. j and i .. right. The recursive call gets at most about
    // half of it, so the depth stays near log2 of the count, about 20 for a million entries.
    if (j - left < right - i) {
      if (left < j) QuickSort(left, j);
      left = i;
    } else {
      if (i < right) QuickSort(i, right);
      right = j;
    }
  }
}

int32_t TFasterList::SortedIndexOf(const void* item) const {
  int32_t lo = 0;
  int32_t hi = FCount - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const void* entry = FList[static_cast<size_t>(mid)];
    // Among equal pointers this returns whichever one the bisection meets first, not necessarily
    // the lowest index.
    if (entry == item) return mid;
    if (Less(item, entry)) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

}  // namespace navo
