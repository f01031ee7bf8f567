// What the geometry kernel needs of the viewport that shows the model. The viewport
// itself lives in a higher layer and implements this.
#pragma once

#include "foundation/value_types.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoViewportInterface {
 public:
  virtual ~TNavoViewportInterface() = default;
  // The pixel at which the viewport draws the model point P with its current view, zoom
  // and pan.
  virtual TPoint Project(const T3DCoordinate& P) = 0;
};

}  // namespace navo
