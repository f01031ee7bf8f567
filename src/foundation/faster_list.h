// The suite's general-purpose list of object pointers.
// It never owns what it holds: Clear, Delete and destruction drop pointers only.
// It can be kept in ascending pointer order (compared as unsigned machine words) for
// identity lookups by bisection (SortedIndexOf) and ordered insertion (AddSorted).
// A parallel array of user data ("objects") is created only when first needed.
#pragma once

#include <cstdint>
#include <vector>

namespace navo {

class TFasterList {
 public:
  TFasterList() = default;
  virtual ~TFasterList();
  TFasterList(const TFasterList&) = delete;
  TFasterList& operator=(const TFasterList&) = delete;

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  // Resizes both arrays to value slots (value >= 0); Count is cut to value when larger.
  void SetCapacity(int32_t value);
  // The entries are known to be in ascending pointer order.
  bool Sorted() const { return FSorted; }
  // A mark for the list's users; the list never reads or changes it.
  bool Locked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }
  // Bytes held, counted as the suite always has: Capacity × 4 + 14, plus Capacity × 4
  // with user data.
  int32_t Memory() const;
  bool UseUserData() const { return FUseUserData; }

  // Null when index is outside 0 .. Count − 1.
  void* GetItem(int32_t index) const;
  // No range check; the entry's user data becomes null.
  void SetItem(int32_t index, void* item);
  // Null when index is out of range or the list keeps no user data.
  void* GetObject(int32_t index) const;
  // Turns user data on when off; no range check.
  void SetObject(int32_t index, void* data);
  void* Items(int32_t index) const { return GetItem(index); }
  void* Objects(int32_t index) const { return GetObject(index); }
  // Typed access for callers that know what they keep.
  template <class T>
  T* ItemAs(int32_t index) const {
    return static_cast<T*>(GetItem(index));
  }

  void Add(void* item);
  void AddObject(void* item, void* userObject);
  virtual void AddList(const TFasterList& list);
  // Appends n entries of list from index first on (first + n <= list.Count()).
  void AddList(const TFasterList& list, int32_t first, int32_t n);
  // Inserts at its place in pointer order, after any equal pointers; Sorted unchanged.
  void AddSorted(void* item);
  void AddSortedObject(void* item, void* userObject);
  void Assign(const TFasterList& list);
  virtual void Clear();
  void Delete(int32_t index);
  void Exchange(int32_t index1, int32_t index2);
  int32_t IndexOf(const void* item) const;
  int32_t IndexOfObject(const void* item) const;
  void Insert(int32_t index, void* item);
  void Invert();
  void Sort();
  // Bisection by pointer value; assumes pointer order without looking at Sorted.
  int32_t SortedIndexOf(const void* item) const;

  // Iteration over the entries in use.
  void* const* begin() const { return FList.data(); }
  void* const* end() const { return FList.data() + FCount; }

 private:
  void Grow();
  void EnsureUserData();
  void MakeRoomAt(int32_t index);
  int32_t SortedPlace(const void* item) const;
  void AddSortedObject(void* item, void* userObject, bool withUserData);
  void QuickSort(int32_t left, int32_t right);

  int32_t FCount = 0;
  int32_t FCapacity = 0;
  bool FSorted = false;
  bool FUseUserData = false;
  std::vector<void*> FList;  // length FCapacity
  std::vector<void*> FData;  // length FCapacity while FUseUserData
  bool FLocked = false;
};

}  // namespace navo
