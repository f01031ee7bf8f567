// What drawing a load case sets on objects the whole model shares: a hook or setting held
// for the time of one drawing and put back when it ends, also when the drawing throws,
// and the model's changed mark, which activating a tank or showing a layer would set.
#pragma once

#include <utility>

#include "loading/loading_host.h"

namespace navo {

template <class TValue>
class TNavoScopedValue {
 public:
  TNavoScopedValue(TValue& Target, TValue Value) : FTarget(Target), FSaved(std::move(Target)) {
    FTarget = std::move(Value);
  }
  ~TNavoScopedValue() { FTarget = std::move(FSaved); }
  TNavoScopedValue(const TNavoScopedValue&) = delete;
  TNavoScopedValue& operator=(const TNavoScopedValue&) = delete;

 private:
  TValue& FTarget;
  TValue FSaved;
};

class TNavoKeptChangedMark {
 public:
  explicit TNavoKeptChangedMark(TNavoLoadingHost& Host) : FHost(Host), FChanged(Host.FileChanged()) {}
  ~TNavoKeptChangedMark() { FHost.SetFileChanged(FChanged); }
  TNavoKeptChangedMark(const TNavoKeptChangedMark&) = delete;
  TNavoKeptChangedMark& operator=(const TNavoKeptChangedMark&) = delete;

 private:
  TNavoLoadingHost& FHost;
  bool FChanged;
};

}  // namespace navo
