/*
 * Collects the tanks a load case fills, each with its item's fluid plane and percentage, and has
 * the tank arrangement paint them. The solver view's picture takes the same path once it has
 * checked that the model has something to draw. Tanks are passed on as pointers and stay owned
 * elsewhere.
 */
#include "loading/load_case_tank_drawing.h"

#include <algorithm>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_solving.h"
#include "loading/loading_host.h"
#include "loading/loading_types.h"

namespace navo {

std::vector<TNavoFilledTank> LoadCaseFilledTanks(TNavoLoadCase& Case, const TNavoWeightGroup* Group,
                                                 const std::vector<TNavoWeightGroupType>& Types) {
  std::vector<TNavoFilledTank> filled;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem* item = Case.GetItem(i);
    if (item == nullptr || !IsTankKind(item->LoadItemType())) continue;
    TNavoWeightGroup* group = item->WeightGroup();
    if (Group != nullptr && group != Group) continue;
    // Group and Types both have to pass when given. An item without a weight group fails a Types
    // filter.
    if (!Types.empty() &&
        (group == nullptr || std::find(Types.begin(), Types.end(), group->WeightGroupType()) == Types.end()))
      continue;
    // Read once per item, so all its tanks share one plane and percentage.
    const TNavoTankProperties properties = item->TankProperties();
    for (int32_t k = 0; k < item->NumberOfTanks(); ++k)
      if (TNavoTank* tank = item->GetTank(k))
        filled.push_back({tank, properties.Fluidplane, properties.FillPercentage});
  }
  return filled;
}

TBitmap DrawLoadCaseToBitmap(TNavo2DTankArrangement& Arrangement, TNavoLoadCase& Case, int32_t Width,
                             int32_t Height, int32_t SmallestTextHeight) {
  return Arrangement.DrawToBitmap(Width, Height, LoadCaseFilledTanks(Case), SmallestTextHeight);
}

bool TNavoLoadCaseSolverView::HasTankArrangement() {
  const TNavo2DTankArrangement* arrangement = FCase.Host().TankArrangement();
  return arrangement != nullptr && arrangement->NumberOfViews() > 0 && FCase.Host().NumberOfTanks() > 0;
}

TBitmap TNavoLoadCaseSolverView::TankArrangementPicture(int32_t Width, int32_t Height, int32_t TextHeight) {
  // This check also guards the dereference of the arrangement below.
  if (!HasTankArrangement()) return {};
  return DrawLoadCaseToBitmap(*FCase.Host().TankArrangement(), FCase, Width, Height, TextHeight);
}

}  // namespace navo
