#include "loading/load_case_item_rules.h"

#include "loading/load_case_item.h"

namespace navo {

const std::vector<TNavoCheckedField<TNavoLoadCaseItem>>& LoadCaseItemCheckedFields() {
  using Item = TNavoLoadCaseItem;
  static const std::vector<TNavoCheckedField<Item>> fields = {
      {kItemWeightRule, [](const Item& I) { return double(I.OwnWeight()); }},
      {kItemTankContentRule,
       [](const Item& I) { return IsCalculatedTankKind(I.LoadItemType()) ? double(I.OwnWeight()) : 0.0; }},
      {kItemTankDensityRule, [](const Item& I) { return double(I.TankDensity()); }},
      {kItemFreeSurfaceMomentRule, [](const Item& I) { return double(I.OwnFSM()); }},
      {kItemAftBoundaryRule, [](const Item& I) { return double(I.OwnAftBoundary()); }},
      {kItemForwardBoundaryRule, [](const Item& I) { return double(I.OwnForwardBoundary()); }},
      {kItemCentreRules[0], [](const Item& I) { return double(I.OwnCentreOfGravity().X); }},
      {kItemCentreRules[1], [](const Item& I) { return double(I.OwnCentreOfGravity().Y); }},
      {kItemCentreRules[2], [](const Item& I) { return double(I.OwnCentreOfGravity().Z); }}};
  return fields;
}

}  // namespace navo
