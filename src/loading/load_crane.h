// The device of a crane or A-frame item, as load cases see it until cranes have their
// own geometry: its own weight and centre, the point where the hook load acts and its
// longitudinal extent, all fixed.
#pragma once

#include <string>

#include "platform/value_types.h"

namespace navo {

class TNavoLoadCraneBase {
 public:
  virtual ~TNavoLoadCraneBase() = default;
  // An A-frame's own weight belongs to the weight list, not to the item.
  virtual bool IsAFrame() const = 0;

  std::string Description;
  float OwnWeight = 0.0f;
  T3DCoordinate OwnCOG;
  T3DCoordinate HookLoadCOG;
  float AftBoundary = 0.0f;
  float ForwardBoundary = 0.0f;
};

class TNavoLoadCrane : public TNavoLoadCraneBase {
 public:
  bool IsAFrame() const override { return false; }
};

class TNavoLoadAFrame : public TNavoLoadCraneBase {
 public:
  bool IsAFrame() const override { return true; }
};

}  // namespace navo
