/*
 * Builds the rows that several criterion classes share: sub-headers, references to sibling
 * criteria, and the righting lever and freeboard checks. The rows carry closures that look at the
 * criterion each time they are called, so a table built once serves all items of its class.
 */
#include "dialogs/analysis/criterion_row_builders.h"

#include <algorithm>

#include "stability/heeling_moment_criterion.h"

namespace navo {

// EnumRow uses the position in such a list as the stored enum value, so the order must follow the
// enumerators, not the string numbers. In the freeboard list, for example, value 2 shows string
// 990.
const std::vector<int32_t> kCompareTypeStrings = {587, 588, 589, 590, 591};
const std::vector<int32_t> kFreeboardTypeStrings = {984, 985, 990, 986};

TNavoCriterionRow HeaderRow(int32_t Label) {
  TNavoCriterionRow row;
  row.Label = Label;
  row.Kind = TNavoRowKind::Header;
  return row;
}

TNavoCriterionRow BoldHeaderRow(int32_t Label) {
  TNavoCriterionRow row = HeaderRow(Label);
  row.Kind = TNavoRowKind::BoldHeader;
  return row;
}

// The order AssembleObjects gives is kept, because drop-down indexes are positions in this list.
std::vector<TNavoCriterionbase*> ReferenceCandidates(const TNavoCriterionbase& Item,
                                                     const std::vector<TNavoClassTest>& Classes,
                                                     const TNavoCriterionbase* Exclude) {
  std::vector<TNavoCriterionbase*> list;
  Item.AssembleObjects(Classes, list);
  if (Exclude != nullptr) std::erase(list, Exclude);
  return list;
}

// The candidates are gathered anew in each closure instead of being stored, so added or removed
// siblings show up at once. Items, Current and Choose must use the same classes and exclusion, or
// their indexes would drift apart. With candidates A, B, C the list reads None, A, B, C; B has
// index 2, and choosing 2 sets list[1], which is B.
TNavoCriterionRow ReferenceRow(int32_t Label, std::vector<TNavoClassTest> Classes, TNavoReferenceGet Get,
                               TNavoReferenceSet Set, TNavoReferenceGet Exclude) {
  TNavoCriterionRow row;
  row.Label = Label;
  row.Kind = TNavoRowKind::DropDown;
  row.Repaint = true;
  // Exclude is optional, and calling an empty std::function would throw, so an absent one becomes
  // null here.
  const auto excluded = [Exclude](const TNavoCriterionbase& Item) {
    return Exclude ? Exclude(Item) : static_cast<const TNavoCriterionbase*>(nullptr);
  };
  row.GetText = [Get](const TNavoCriterionbase& Item) {
    const TNavoCriterionbase* chosen = Get(Item);
    return chosen != nullptr ? chosen->Description() : GetUserString(683);
  };
  row.Enabled = [Classes, excluded](const TNavoCriterionbase& Item) {
    return !ReferenceCandidates(Item, Classes, excluded(Item)).empty();
  };
  row.Choices.Items = [Classes, excluded](const TNavoCriterionbase& Item) {
    std::vector<std::string> items{GetUserString(683)};
    for (const TNavoCriterionbase* c : ReferenceCandidates(Item, Classes, excluded(Item)))
      items.push_back(c->Description());
    return items;
  };
  row.Choices.Current = [Classes, excluded, Get](const TNavoCriterionbase& Item) -> int32_t {
    const TNavoCriterionbase* chosen = Get(Item);
    if (chosen == nullptr) return 0;
    const std::vector<TNavoCriterionbase*> list = ReferenceCandidates(Item, Classes, excluded(Item));
    const auto at = std::find(list.begin(), list.end(), chosen);
    // A chosen criterion that is no longer a candidate gives -1, which is distinct from 0 for
    // None.
    return at == list.end() ? -1 : static_cast<int32_t>(at - list.begin()) + 1;
  };
  row.Choices.Choose = [Classes, excluded, Set](TNavoCriterionbase& Item, int32_t Index) {
    const std::vector<TNavoCriterionbase*> list = ReferenceCandidates(Item, Classes, excluded(Item));
    // None and any index outside the list both clear the reference.
    if (Index <= 0 || Index > static_cast<int32_t>(list.size())) Set(Item, nullptr);
    else Set(Item, list[static_cast<size_t>(Index - 1)]);
  };
  return row;
}

TNavoCriterionRow AdditionalMomentRow() {
  using T = TNavoCriterionHeelingMoment;
  return ReferenceRow(
      900, {IsA<T>()}, [](const TNavoCriterionbase& Item) { return As<T>(Item).AdditionalMoment(); },
      [](TNavoCriterionbase& Item, TNavoCriterionbase* Chosen) {
        // A null Chosen stays null through the cast, so picking None clears the moment.
        As<T>(Item).SetAdditionalMoment(dynamic_cast<T*>(Chosen));
      });
}

std::vector<TNavoCriterionRow> GZRequirementRows() {
  using T = TNavoCriterionHeelingMoment;
  const auto checkGZ = [](const T& C) { return C.CheckGZ; };
  TNavoCriterionRow percent =
      ValueRow<T>(506, TNavoRowFormat::Percent, 1, &T::RequiredGZ);
  TNavoCriterionRow length = ValueRow<T>(506, TNavoRowFormat::Length, 3, &T::RequiredGZ);
  TNavoCriterionRow required;
  required.Which = [](const TNavoCriterionbase& Item) { return As<T>(Item).UseGZPercentage ? 0 : 1; };
  // The condition sits on the alternatives because Resolve returns one of them, and the outer
  // row's own Enabled is then never consulted. Both edit RequiredGZ: the percentage as typed, the
  // length converted between units.
  required.Alternatives = {When<T>(percent, checkGZ), When<T>(length, checkGZ)};
  return {
      HeaderRow(959),
      CheckRow<T>(957, &T::CheckGZ, true),
      When<T>(CheckRow<T>(958, &T::UseGZPercentage, true), checkGZ),
      When<T>(CompareRow<T>(&T::GZCompareType), checkGZ),
      required,
  };
}

// The check box repaints the grid because the required freeboard is live only while it is ticked.
std::vector<TNavoCriterionRow> FreeboardCheckRows() {
  using T = TNavoCriterionHeelingMoment;
  return {
      CheckRow<T>(623, &T::CheckFreeboard, true),
      When<T>(ValueRow<T>(660, TNavoRowFormat::Length, 3, &T::RequiredFreeboard),
              [](const T& C) { return C.CheckFreeboard; }),
  };
}

}  // namespace navo
