#include "commands/shared_commands.h"

#include <cmath>
#include <memory>
#include <utility>

#include "commands/edit.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "model/weight_group.h"
#include "ship/ship.h"

namespace navo {

TNavoWeightGroup* LoadCase_NewWeightGroup(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  TNavoWeightGroup* group = ship.AddWeightGroup();
  group->SetDescription(GetUserString(343));
  ship.SetFileChanged(true);
  return group;
}

void Selection_Clear(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  ship.Surface().Clearselection();
  ship.SetActiveControlPoint(nullptr);
  ship.SelectedFlowlines().Clear();
  ship.SelectedMarkers().Clear();
  ship.SelectedTanks().Clear();
  ship.SelectedCriticalPoints().Clear();
  ship.Redraw();
}

TNavoIntersection* Intersection_Add(TNavoEdit& Edit, TNavoIntersectionType IntType, float Distance) {
  TNavoShip& ship = *Edit.Owner();
  TNavoOwnedList<TNavoIntersection>* list = IntersectionList(ship, IntType);
  if (list == nullptr) return nullptr;
  T3DPlane plane{0, 0, 0, -Distance};
  switch (IntType) {
    case fiStation: plane.a = 1; break;
    case fiButtock: plane.b = 1; break;
    case fiWaterline: plane.c = 1; break;
    case fiDiagonal:
      plane = T3DPlane{0, static_cast<float>(M_SQRT1_2), static_cast<float>(M_SQRT1_2), static_cast<float>(-Distance * M_SQRT1_2)};
      break;
    default: break;  // a free plane has no list
  }
  for (int32_t i = 0; i < list->Count(); ++i)
    if (std::fabs((*list)[i]->FPlane.d - plane.d) < 1e-5f) return nullptr;
  auto cut = std::make_unique<TNavoIntersection>(&ship);
  cut->FIntersectionType = IntType;
  cut->FPlane = plane;
  cut->Rebuild();
  if (cut->Count() == 0) return nullptr;
  return Intersection_AddToList(Edit, std::move(cut));
}

TNavoIntersection* Intersection_AddToList(TNavoEdit& Edit, std::unique_ptr<TNavoIntersection> Intersection) {
  TNavoShip& ship = *Edit.Owner();
  TNavoOwnedList<TNavoIntersection>* list = IntersectionList(ship, Intersection->FIntersectionType);
  if (list == nullptr) return nullptr;
  // The positions (-d) increase along the list: the first place whose position is above.
  const float position = -Intersection->FPlane.d;
  int32_t low = 0, high = list->Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (-(*list)[middle]->FPlane.d <= position) low = middle + 1;
    else high = middle;
  }
  TNavoIntersection* added = Intersection.get();
  list->Insert(low, std::move(Intersection));
  return added;
}

bool RefusedPlacement(const TNavoPlacementCheck& Check, const std::string& FileName) {
  if (!Check.Refused()) return false;
  MessageDialog(FileName.empty() ? Check.Refusal() : FileName + ":\n" + Check.Refusal(), mtError, ButtonSet({mbOK}), 0);
  return true;
}

}  // namespace navo
