/*
 * Checks the helpers that look up, erase and extract items in a vector of unique_ptr, given a
 * plain pointer to the item or to one of its bases. The fixture fills the list with four items
 * named 0 to 3, and each item's destructor adds to a shared counter. Names() shows which items are
 * left and in what order, while the counter shows whether an item was destroyed or merely handed
 * over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/owned_list.h"

namespace navo {
namespace {

// Items reached through their second base sit at another address than the item itself,
// so a look-up by that base must compare the adjusted pointers.
struct Named {
  int Name = 0;
};
struct Counted {
  virtual ~Counted() = default;
  int Count = 0;
};
// Both bases hold data, so they lie at different addresses, and at least one of them differs from
// the item's own.
struct Item : Named, Counted {
  // In the initializer the outer name is the member and the inner one the parameter. Name belongs
  // to a base, so it is assigned in the body.
  explicit Item(int N, int* Destroyed) : Destroyed(Destroyed) { Name = N; }
  ~Item() override { ++*Destroyed; }
  int* Destroyed;
};

struct OwnedListTest : ::testing::Test {
  // Declared before the list, so it is destroyed after it: the remaining items still count into it
  // when the fixture goes.
  int destroyed = 0;
  std::vector<std::unique_ptr<Item>> list;
  void SetUp() override {
    for (int i = 0; i < 4; ++i) list.push_back(std::make_unique<Item>(i, &destroyed));
  }
  std::vector<int> Names() const {
    std::vector<int> out;
    for (const auto& item : list) out.push_back(item->Name);
    return out;
  }
};

TEST_F(OwnedListTest, FindsItemsByThemselvesAndByEitherBase) {
  for (int32_t i = 0; i < 4; ++i) {
    Item* item = list[static_cast<size_t>(i)].get();
    EXPECT_EQ(OwnedAt(list, i), item);
    EXPECT_EQ(OwnedIndexOf(list, item), i);
    EXPECT_EQ(OwnedIndexOf(list, static_cast<const Named*>(item)), i);
    EXPECT_EQ(OwnedIndexOf(list, static_cast<const Counted*>(item)), i);
  }
  for (int32_t outside : {-1, 4, INT32_MIN, INT32_MAX}) EXPECT_EQ(OwnedAt(list, outside), nullptr) << outside;
  // Its own destructor raises the counter too, but not before the end of the test.
  Item stranger(9, &destroyed);
  EXPECT_EQ(OwnedIndexOf(list, &stranger), -1);
  EXPECT_EQ(OwnedIndexOf(list, static_cast<const Item*>(nullptr)), -1);
}

TEST_F(OwnedListTest, EraseDestroysTheItemAndKeepsTheOrderOfTheRest) {
  OwnedErase(list, static_cast<const Counted*>(list[1].get()));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Names(), (std::vector<int>{0, 2, 3}));
  Item stranger(9, &destroyed);
  OwnedErase(list, &stranger);
  EXPECT_EQ(Names(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(destroyed, 1);
}

TEST_F(OwnedListTest, ExtractHandsTheItemOverAlive) {
  Item* second = list[2].get();
  std::unique_ptr<Item> taken = OwnedExtract(list, static_cast<const Named*>(second));
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(Names(), (std::vector<int>{0, 1, 3}));
  // The pointer is still valid because taken owns the item; it is simply no longer in the list, so
  // the result is null and the list stays as it was.
  EXPECT_EQ(OwnedExtract(list, second), nullptr);
  EXPECT_EQ(Names(), (std::vector<int>{0, 1, 3}));
  taken.reset();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace navo
