/*
 * Searches the ship's background pictures from the highest index down, so that among several of
 * the same view and kind the last one is found.
 */
#include "ship/background_pictures.h"

#include "ship/ship.h"

namespace navo {

int32_t LastBackgroundImage(const TNavoShip& Ship, TNavoViewType View, TNavoBackgroundImageType Type) {
  for (int32_t i = Ship.NumberofBackgroundImages() - 1; i >= 0; --i) {
    const TNavoBackgroundImageData* image = Ship.GetBackgroundImage(i);
    if (image->FAssignedView == View && image->FImageType == Type) return i;
  }
  return -1;
}

}  // namespace navo
