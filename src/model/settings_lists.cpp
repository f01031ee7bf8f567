#include "model/settings_lists.h"

#include <cmath>

#include "geometry/sorting.h"

namespace navo {

namespace {

void SortDistinct(TFloatArray& Values) {
  int32_t count = static_cast<int32_t>(Values.size());
  SortValues(Values, count, true);
  Values.resize(static_cast<size_t>(count));
}

}  // namespace

void CheckHeelingAngles(TFloatArray& Angles) {
  SortDistinct(Angles);
  size_t negatives = 0;
  while (negatives < Angles.size() && Angles[negatives] < 0.0f) ++negatives;
  Angles.erase(Angles.begin(), Angles.begin() + static_cast<std::ptrdiff_t>(negatives));
  if (!Angles.empty() && Angles.front() > 1e-5f) {
    Angles.push_back(0.0f);
    SortDistinct(Angles);
  }
  if (Angles.empty()) Angles.push_back(0.0f);
}

void CheckBulkheads(TFloatArray& Positions) { SortDistinct(Positions); }

bool AcceptedHeelingAngle(double Value) { return kListedHeelingAngleRule.Accepts(Value); }

bool AcceptedBulkhead(double Value) { return kBulkheadPositionRule.Accepts(Value); }

}  // namespace navo
