// The moveable-object menu's grouping of positions by their leading words.
#include "dialogs/loading/position_groups.h"

#include <gtest/gtest.h>

namespace navo {
namespace {

TEST(PositionGroups, RunsSharingLeadingWordsFormGroups) {
  struct Case {
    std::vector<std::string> Descriptions;
    std::vector<std::pair<std::string, std::vector<int32_t>>> Groups;
  };
  const Case cases[] = {
      // Hold 1 shares two words over two positions; Hold 2's run at word 1 has one member.
      {{"Hold 1 fwd", "Hold 1 aft", "Hold 2", "Deck"}, {{"Hold 1", {0, 1}}, {"Hold", {2}}, {"Deck", {3}}}},
      {{"hold A", "HOLD b", "Deck"}, {{"hold", {0, 1}}, {"Deck", {2}}}},
      {{"Deck", "Deck"}, {{"Deck", {0, 1}}}},
      // The longest shared prefix wins, with its shorter run.
      {{"A B C", "A B", "A"}, {{"A B", {0, 1}}, {"A", {2}}}},
      {{"", "x"}, {{"", {0}}, {"x", {1}}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TNavoPositionGroup> groups = GroupPositionsByWords(c.Descriptions);
    ASSERT_EQ(groups.size(), c.Groups.size()) << (c.Descriptions.empty() ? "" : c.Descriptions[0]);
    for (size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(groups[i].Name, c.Groups[i].first);
      EXPECT_EQ(groups[i].Members, c.Groups[i].second) << groups[i].Name;
    }
  }
}

}  // namespace
}  // namespace navo
