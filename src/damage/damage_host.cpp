/*
 * Keeps lists of tanks and critical points in the model's order and leads a connection record back
 * to the critical point it stands for. Positions are looked up at each call rather than stored, so
 * a list stays ordered only while the model's own order stands.
 */
#include "damage/damage_host.h"

#include <algorithm>

#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/model_owner.h"
#include "model/model_tank.h"

namespace navo {

int32_t IndexOfCriticalPoint(const TNavoModelOwner& Model, const TNavoCriticalPoint* Point) {
  if (Point == nullptr) return -1;
  for (int32_t i = 0; i < Model.NumberOfCriticalPoints(); ++i)
    if (Model.GetCriticalPoint(i) == Point) return i;
  return -1;
}

void AddPointSorted(const TNavoModelOwner& Model, TNavoCriticalPoints& List, const TNavoCriticalPoint* Point) {
  if (Point == nullptr || std::find(List.begin(), List.end(), Point) != List.end()) return;
  const int32_t at = IndexOfCriticalPoint(Model, Point);
  // The list has to be in order already: among positions 1, 4 and 7 a point at 5 goes before 7.
  // With none larger it goes to the end.
  auto it = std::find_if(List.begin(), List.end(),
                         [&](const TNavoCriticalPoint* P) { return IndexOfCriticalPoint(Model, P) > at; });
  List.insert(it, Point);
}

bool ContainsTank(const TNavoTanks& List, const TNavoTank* Tank) {
  return std::find(List.begin(), List.end(), Tank) != List.end();
}

void AddTankSorted(const TNavoLoadingHost& Host, TNavoTanks& List, TNavoTank* Tank) {
  if (Tank == nullptr || ContainsTank(List, Tank)) return;
  const int32_t at = Host.IndexOfTank(Tank);
  auto it = std::find_if(List.begin(), List.end(), [&](const TNavoTank* T) { return Host.IndexOfTank(T) > at; });
  List.insert(it, Tank);
}

const TNavoCriticalPoint* PointOfConnection(const TNavoModelOwner& Model, const TNavoTankConnection* Connection) {
  if (Connection == nullptr) return nullptr;
  // The record may be a copy, so it is matched by its contents, coordinates included, and not by
  // address. Of equal points the first is returned.
  for (int32_t i = 0; i < Model.NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint* p = Model.GetCriticalPoint(i);
    if (p != nullptr && p->FPointType == Connection->Location.FPointType &&
        p->FConnectstank == Connection->ConnectsTank && p->FConnectedTo == Connection->ConnectedTo &&
        p->FPoint == Connection->Location.FPoint && p->FSymmetric == Connection->Location.FSymmetric)
      return p;
  }
  return nullptr;
}

}  // namespace navo
