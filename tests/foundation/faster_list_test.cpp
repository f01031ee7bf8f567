/*
 * Pins down TFasterList, a growable array of raw pointers with an optional second array that holds
 * one user data pointer per entry. The tests fill lists with addresses from one static array, so
 * pointer order equals index order and results can be compared as small integers. Much of the
 * checking concerns the Sorted flag, which follows the kind of operation performed and not the
 * actual order of the entries. The rest covers growth steps, bisection, user data moving with its
 * entry, and the list never owning what it points to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "foundation/faster_list.h"

namespace navo {
namespace {

// Addresses inside one array: their pointer order is the index order.
char gPool[256];
// Valid for 0 to 255, the size of the pool; larger loops reduce their counter first.
void* P(int i) { return &gPool[i]; }
// Inverse of P, meaningful just for pointers into the pool. A null pointer must be filtered out
// before the call, as UserData does.
int Index(const void* p) { return static_cast<int>(static_cast<const char*>(p) - gPool); }

std::vector<int> Entries(const TFasterList& list) {
  std::vector<int> out;
  for (void* p : list) out.push_back(Index(p));
  return out;
}

// Shows a null user data pointer as -1, which no pool index can be, so "none" stays distinct from
// P(0).
std::vector<int> UserData(const TFasterList& list) {
  std::vector<int> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.GetObject(i) ? Index(list.GetObject(i)) : -1);
  return out;
}

TEST(FasterList, NewListIsEmptyUnsortedWithoutUserData) {
  TFasterList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_FALSE(list.Sorted());
  EXPECT_FALSE(list.UseUserData());
  EXPECT_FALSE(list.Locked());
  EXPECT_EQ(list.Memory(), 14);
  EXPECT_EQ(list.SortedIndexOf(P(1)), -1);
  EXPECT_EQ(list.GetItem(0), nullptr);
}

// From 0 to 12 the capacity rises by 4, then by 16 up to 76, and after that by a quarter rounded
// down: 76 + 19 = 95, 95 + 23 = 118. The last step, 285 + 71 = 356, is taken when entry 286 is
// added, so 356 entries end exactly at a full list.
TEST(FasterList, GrowsInTheSuitesSteps) {
  TFasterList list;
  std::vector<int32_t> capacities{list.Capacity()};
  for (int i = 0; i < 356; ++i) {
    list.Add(P(i % 256));
    if (list.Capacity() != capacities.back()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{0, 4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183, 228, 285, 356}));
}

TEST(FasterList, GrowthStepIsAtMostAThousand) {
  struct Case {
    int32_t before, after;
  };
  // A quarter of 3996 is 999 and is used as it is; a quarter of 4004 would be 1001 and is cut to
  // 1000, as is the 2500 for 10000.
  for (Case c : {Case{3996, 4995}, Case{4004, 5004}, Case{10000, 11000}}) {
    TFasterList list;
    list.SetCapacity(c.before);
    // One entry more than the capacity, so the last Add forces exactly one growth step.
    for (int32_t i = 0; i <= c.before; ++i) list.Add(P(0));
    EXPECT_EQ(list.Capacity(), c.after) << c.before;
  }
}

TEST(FasterList, AddListTakesExactlyTheRoomItNeeds) {
  TFasterList source;
  for (int i = 0; i < 5; ++i) source.Add(P(i));
  TFasterList list;
  list.Add(P(9));
  list.AddList(source);
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(Entries(list), (std::vector<int>{9, 0, 1, 2, 3, 4}));
  // The arguments are a start index and a count: two entries from index 1 on. The capacity goes
  // from 6 to 8, with none of the spare room Add would make.
  list.AddList(source, 1, 2);
  EXPECT_EQ(list.Capacity(), 8);
  EXPECT_EQ(Entries(list), (std::vector<int>{9, 0, 1, 2, 3, 4, 1, 2}));
  EXPECT_FALSE(list.Sorted());
}

// The first Add to a new list sets the flag, and each later one keeps it just while the new
// pointer is greater than the last entry.
TEST(FasterList, AppendRuleForTheSortedFlag) {
  TFasterList list;
  list.Add(P(1));
  list.Add(P(2));
  list.Add(P(3));
  EXPECT_TRUE(list.Sorted());
  list.Add(P(0));
  EXPECT_FALSE(list.Sorted());
  // Removes the entry that broke the order. The remaining 1, 2, 3 are in order again, yet the flag
  // stays off, since Delete doesn't look at the contents.
  list.Delete(3);
  list.Add(P(10));
  EXPECT_FALSE(list.Sorted()) << "once cleared, appends never set it again";

  TFasterList twice;
  twice.Add(P(5));
  twice.Add(P(5));
  EXPECT_FALSE(twice.Sorted()) << "an equal pointer clears the flag";
}

// The flag isn't recomputed from the entries. SetItem leaves 100, 20, 30 and keeps it, while
// inserting 50 at the end, exchanging an entry with itself or adding an empty list clears it
// although the order is intact.
TEST(FasterList, SortedFlagAfterEachOperation) {
  // Starts from a sorted list of three entries.
  struct Case {
    const char* name;
    void (*op)(TFasterList&);
    bool sorted;
  };
  const Case cases[] = {
      {"AddSorted", [](TFasterList& l) { l.AddSorted(P(0)); }, true},
      {"AddSortedObject", [](TFasterList& l) { l.AddSortedObject(P(0), P(9)); }, true},
      {"Delete", [](TFasterList& l) { l.Delete(0); }, true},
      {"SetItem", [](TFasterList& l) { l.SetItem(0, P(100)); }, true},
      {"SetObject", [](TFasterList& l) { l.SetObject(0, P(9)); }, true},
      {"SetCapacity", [](TFasterList& l) { l.SetCapacity(10); }, true},
      {"AddList", [](TFasterList& l) { TFasterList e; l.AddList(e); }, false},
      {"AddListRange", [](TFasterList& l) { l.AddList(l, 2, 1); }, false},
      {"Insert", [](TFasterList& l) { l.Insert(3, P(50)); }, false},
      {"Exchange", [](TFasterList& l) { l.Exchange(0, 0); }, false},
      {"Invert", [](TFasterList& l) { l.Invert(); }, false},
      {"Clear", [](TFasterList& l) { l.Clear(); }, false},
  };
  for (const Case& c : cases) {
    TFasterList list;
    for (int i : {10, 20, 30}) list.Add(P(i));
    ASSERT_TRUE(list.Sorted());
    c.op(list);
    EXPECT_EQ(list.Sorted(), c.sorted) << c.name;
  }
}

TEST(FasterList, SortAndInvertOnShortListsKeepTheFlag) {
  TFasterList list;
  list.Add(P(3));
  list.Add(P(1));
  // Leaves a single entry with the flag off, a state that appending alone can't produce.
  list.Delete(0);
  ASSERT_FALSE(list.Sorted());
  list.Sort();
  EXPECT_FALSE(list.Sorted()) << "one entry: Sort changes nothing";
  list.Invert();
  EXPECT_FALSE(list.Sorted());

  TFasterList one;
  one.Add(P(1));
  one.Invert();
  EXPECT_TRUE(one.Sorted()) << "Invert of one entry leaves the flag";
}

TEST(FasterList, AddSortedPlacesAfterEqualPointersAndKeepsOrder) {
  TFasterList list;
  for (int i : {2, 4, 4, 4, 6}) list.Add(P(i));
  // The repeated 4s cleared the flag while appending. Sorting comes before the user data is set,
  // so the tags 201 to 203 mark known positions among the equal entries.
  list.Sort();
  list.SetObject(1, P(201));
  list.SetObject(2, P(202));
  list.SetObject(3, P(203));
  // The new entry must land at index 4, behind the three equal ones, which shows in its tag 204
  // following 203.
  list.AddSortedObject(P(4), P(204));
  EXPECT_EQ(Entries(list), (std::vector<int>{2, 4, 4, 4, 4, 6}));
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, 201, 202, 203, 204, -1}));

  std::mt19937 random(7);
  TFasterList ordered;
  std::vector<int> expected;
  // 500 draws from 200 values guarantee many duplicates, so insertion next to equal pointers is
  // exercised throughout.
  for (int k = 0; k < 500; ++k) {
    const int i = static_cast<int>(random() % 200);
    ordered.AddSorted(P(i));
    expected.push_back(i);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(ordered), expected);
  EXPECT_FALSE(ordered.Sorted()) << "AddSorted never sets the flag";
}

TEST(FasterList, AddSortedAtBothEndsAndIntoUnsortedList) {
  TFasterList list;
  list.AddSorted(P(5));
  list.AddSorted(P(1));
  list.AddSorted(P(9));
  EXPECT_EQ(Entries(list), (std::vector<int>{1, 5, 9}));

  TFasterList unsorted;
  unsorted.Add(P(5));
  unsorted.Add(P(1));
  // In an unordered list the bisection has no defined place to find, so just the count and the
  // flag are checked, not the position.
  unsorted.AddSorted(P(3));
  EXPECT_FALSE(unsorted.Sorted());
  EXPECT_EQ(unsorted.Count(), 3);
}

TEST(FasterList, SortedIndexOfFindsByBisection) {
  TFasterList list;
  // The entries are the multiples of 3 from 0 to 99, so value i sits at index i / 3, for example
  // 42 at 14.
  for (int i = 0; i < 100; i += 3) list.Add(P(i));
  for (int i = 0; i < 100; ++i) {
    const int32_t found = list.SortedIndexOf(P(i));
    if (i % 3 == 0) {
      EXPECT_EQ(found, i / 3);
    } else {
      EXPECT_EQ(found, -1) << i;
    }
  }
  // Among equal entries the answer is the first one the bisection meets.
  TFasterList equal;
  // Equal pointers clear the Sorted flag, so this also shows that the bisection runs without it.
  // Between indexes 0 and 4 it probes 2 first and finds a match there.
  for (int i = 0; i < 5; ++i) equal.Add(P(7));
  EXPECT_EQ(equal.SortedIndexOf(P(7)), 2);
}

TEST(FasterList, SortMovesUserDataWithItsEntryAndCopesWithLargeOrderedInput) {
  TFasterList list;
  std::vector<int> order(200);
  for (int i = 0; i < 200; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  // The user data is computed from the entry's own number, so after sorting each pair can be
  // checked by itself: entry 73 must still carry 255 - 23 = 232.
  for (int i : order) list.AddObject(P(i), P(255 - i % 50));
  list.Sort();
  EXPECT_TRUE(list.Sorted());
  for (int32_t k = 0; k < list.Count(); ++k) {
    ASSERT_EQ(Index(list.GetItem(k)), k);
    ASSERT_EQ(Index(list.GetObject(k)), 255 - k % 50);
  }

  // Already ordered, reversed and all-equal inputs of a large list.
  std::vector<char> block(200000);
  TFasterList large;
  // Added from the highest address down, which gives the first sort a fully reversed input.
  for (size_t i = block.size(); i-- > 0;) large.Add(&block[i]);
  large.Sort();
  // Appends 200000 copies of the lowest address behind the ordered entries. The second sort
  // therefore meets a long ordered run and a long run of equal pointers, inputs on which a simple
  // quicksort can degrade to quadratic time.
  for (size_t i = 0; i < block.size(); ++i) large.Add(&block[0]);
  large.Sort();
  EXPECT_TRUE(std::is_sorted(large.begin(), large.end(), [](void* a, void* b) {
    return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
  }));
}

TEST(FasterList, UserDataIsCreatedOnFirstUseAndFollowsEntries) {
  TFasterList list;
  list.Add(P(1));
  list.Add(P(2));
  EXPECT_EQ(list.GetObject(0), nullptr);
  EXPECT_EQ(list.IndexOfObject(nullptr), -1) << "no user data kept";
  list.AddObject(P(3), P(103));
  EXPECT_TRUE(list.UseUserData());
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, -1, 103}));
  EXPECT_EQ(list.IndexOfObject(P(103)), 2);
  // Now that the second array exists, the entries added before it count as having null user data,
  // so the search finds index 0 where it gave -1 above.
  EXPECT_EQ(list.IndexOfObject(nullptr), 0);
  list.SetItem(2, P(4));
  EXPECT_EQ(list.GetObject(2), nullptr) << "SetItem clears the entry's user data";
  list.SetObject(1, P(102));
  list.Insert(0, P(0));
  // Before this the entries are 0, 1, 2, 4 with 102 attached to 2; the exchange has to move both
  // arrays for 102 to end up at index 1.
  list.Exchange(1, 2);
  EXPECT_EQ(Entries(list), (std::vector<int>{0, 2, 1, 4}));
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, 102, -1, -1}));
  list.Delete(0);
  EXPECT_EQ(UserData(list), (std::vector<int>{102, -1, -1}));
  // Indexes just outside either end give null instead of an error, for entries and user data
  // alike.
  EXPECT_EQ(list.GetObject(-1), nullptr);
  EXPECT_EQ(list.GetObject(3), nullptr);
  EXPECT_EQ(list.GetItem(-1), nullptr);
  EXPECT_EQ(list.GetItem(3), nullptr);
  EXPECT_EQ(list.IndexOf(P(4)), 2);
  EXPECT_EQ(list.IndexOf(P(99)), -1);
}

TEST(FasterList, InvertOddListKeepsTheMiddle) {
  TFasterList list;
  for (int i = 1; i <= 5; ++i) list.AddObject(P(i), P(100 + i));
  list.Invert();
  EXPECT_EQ(Entries(list), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(UserData(list), (std::vector<int>{105, 104, 103, 102, 101}));
}

TEST(FasterList, SetCapacityCutsTheCount) {
  TFasterList list;
  for (int i = 0; i < 5; ++i) list.Add(P(i));
  // A capacity below the count drops the entries from the end.
  list.SetCapacity(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Capacity(), 2);
  EXPECT_EQ(Entries(list), (std::vector<int>{0, 1}));
}

TEST(FasterList, AssignCopiesEntriesFlagAndUserDataSetting) {
  TFasterList withData;
  withData.AddObject(P(1), P(11));
  withData.AddObject(P(2), P(12));
  withData.Add(P(3));
  TFasterList target;
  target.Add(P(9));
  target.SetLocked(true);
  target.Assign(withData);
  EXPECT_EQ(Entries(target), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(UserData(target), (std::vector<int>{11, 12, -1}));
  // The source grew to a capacity of 4; the copy takes just the 3 its entries need.
  EXPECT_EQ(target.Capacity(), 3);
  EXPECT_TRUE(target.Sorted());
  EXPECT_TRUE(target.Locked()) << "Locked is not copied";

  TFasterList plain;
  plain.Add(P(5));
  plain.Add(P(4));
  target.Assign(plain);
  // Assigning from a list without user data also drops the target's second array, not just its
  // values.
  EXPECT_FALSE(target.UseUserData());
  EXPECT_FALSE(target.Sorted());
  EXPECT_EQ(Entries(target), (std::vector<int>{5, 4}));
}

TEST(FasterList, AddListMergesUserData) {
  TFasterList source;
  source.AddObject(P(1), P(11));
  TFasterList list;
  list.Add(P(0));
  list.AddList(source);
  EXPECT_TRUE(list.UseUserData());
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, 11}));
  TFasterList plain;
  plain.Add(P(2));
  list.AddList(plain);
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, 11, -1}));
  // The source grows during this call, so the number of entries to copy has to be fixed at 3
  // beforehand.
  list.AddList(list);  // a list may append itself
  EXPECT_EQ(Entries(list), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(UserData(list), (std::vector<int>{-1, 11, -1, -1, 11, -1}));

  // Appending no entries of a list with user data still turns it on.
  TFasterList receiver;
  receiver.Add(P(3));
  receiver.AddList(source, 0, 0);
  EXPECT_TRUE(receiver.UseUserData());
  EXPECT_EQ(UserData(receiver), (std::vector<int>{-1}));
}

TEST(FasterList, MemoryCountsBothArrays) {
  TFasterList list;
  list.AddObject(P(1), P(2));
  EXPECT_EQ(list.Capacity(), 4);
  // 32 more than the 14 of an empty list: 4 slots in each of two arrays, counted at 4 bytes a
  // slot.
  EXPECT_EQ(list.Memory(), 46);
  list.Clear();
  EXPECT_EQ(list.Memory(), 14);
  EXPECT_FALSE(list.UseUserData());
}

TEST(FasterList, ClearAndDestructionReleaseNoObject) {
  struct Counted {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
  };
  // Declared before the owners because their destructors still decrement it when the test ends.
  int alive = 0;
  std::vector<std::unique_ptr<Counted>> owned;
  for (int i = 0; i < 3; ++i) owned.push_back(std::make_unique<Counted>(alive));
  {
    TFasterList list;
    for (auto& object : owned) list.Add(object.get());
    list.Delete(0);
    list.Clear();
    // Refilled after Clear, so that the destructor at the end of this scope also runs on a list
    // holding entries and user data.
    for (auto& object : owned) list.AddObject(object.get(), object.get());
  }
  EXPECT_EQ(alive, 3);
}

}  // namespace
}  // namespace navo
