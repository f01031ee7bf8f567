// The 27 kinds of criterion the criteria editor adds, in menu order: the sub-menu and the
// caption (user-string numbers), the action's name and the maker of a new criterion of the kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace navo {

class TNavoCriteriaList;
class TNavoCriterionbase;

struct TNavoCriterionKind {
  int32_t SubMenu;
  int32_t Caption;
  const char* Action;
  std::function<std::unique_ptr<TNavoCriterionbase>(TNavoCriteriaList* Owner)> Make;
};

const std::vector<TNavoCriterionKind>& CriterionKinds();

}  // namespace navo
