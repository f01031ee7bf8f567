// What the oil outflow calculation asks of the model beyond its core: the tank list, the
// decimals of volumes in reports, the tank arrangement picture and the progress of a run.
// The ship implements it; tests give a small host of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace navo {

class TNavoTank;

class TNavoOilOutflowHost {
 public:
  virtual ~TNavoOilOutflowHost() = default;
  // The tank list, in its order; null outside it.
  virtual int32_t NumberOfTanks() const = 0;
  virtual TNavoTank* GetTank(int32_t Index) const = 0;
  virtual int32_t WeightDecimals() const { return 3; }
  // The model's tank arrangement with only Tanks shown, Width x Height, no text lower
  // than SmallestTextHeight pixels; an empty bitmap when the arrangement has no view.
  virtual TBitmap TankArrangementPicture(const std::vector<TNavoTank*>& Tanks, int32_t Width, int32_t Height,
                                         int32_t SmallestTextHeight) {
    return {};
  }
  // Max 0 ends the run's progress.
  virtual void ResetProgress(int32_t Max) {}
  virtual void StepProgress() {}
  // Asked after each tank: true when the user stopped the run.
  virtual bool Aborted() { return false; }
};

}  // namespace navo
