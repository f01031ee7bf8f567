// What the damage stability asks of the model that holds it: the load cases' view of the
// model (file state, hull, settings, tanks, weight groups, critical points through the
// model owner) and the load-case list. The ship implements it.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/coordinates.h"
#include "model/model_types.h"

namespace navo {

class TNavoCriticalPoint;
class TNavoLoadCaseList;
class TNavoLoadingHost;
class TNavoModelOwner;
class TNavoTank;
struct TNavoTankConnection;

class TNavoDamageHost {
 public:
  virtual ~TNavoDamageHost() = default;
  virtual TNavoLoadingHost& LoadingHost() const = 0;
  virtual TNavoModelOwner& ModelOwner() const = 0;
  // Null for a model without load cases.
  virtual TNavoLoadCaseList* LoadCaseList() const = 0;
  // The box of the layers used in hydrostatics.
  virtual void HydrostaticsExtents(T3DCoordinate& Min, T3DCoordinate& Max) const = 0;
  // Builds every tank and takes its connections anew, so that worker threads solving
  // damage cases only read the tanks.
  virtual void PrepareTanksForWorkers() = 0;
  // The precision the hull and the tanks are calculated with, for the report to name.
  virtual TNavoPrecisionType Precision() const = 0;
};

// Position of Point in the model's critical points, -1 when it is not there.
int32_t IndexOfCriticalPoint(const TNavoModelOwner& Model, const TNavoCriticalPoint* Point);

using TNavoCriticalPoints = std::vector<const TNavoCriticalPoint*>;
using TNavoTanks = std::vector<TNavoTank*>;

// Inserts Point at its place in the model's order (lists keep model order, so results
// and files repeat); nothing when it is listed already.
void AddPointSorted(const TNavoModelOwner& Model, TNavoCriticalPoints& List, const TNavoCriticalPoint* Point);
// Inserts Tank at its place in the tank list's order; nothing when listed already.
void AddTankSorted(const TNavoLoadingHost& Host, TNavoTanks& List, TNavoTank* Tank);
bool ContainsTank(const TNavoTanks& List, const TNavoTank* Tank);
// The model's critical point that a tank's copy of a connection (or an opening record)
// stands for; null for none.
const TNavoCriticalPoint* PointOfConnection(const TNavoModelOwner& Model, const TNavoTankConnection* Connection);

}  // namespace navo
