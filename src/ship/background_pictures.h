// Finding the model's background pictures: the picture a view shows is the newest of its
// view and kind, and that is the one the view's changes go back to.
#pragma once

#include <cstdint>

#include "model/background_image_data.h"

namespace navo {

class TNavoShip;

// The index of the newest picture of Ship for View and Type; -1 for none.
int32_t LastBackgroundImage(const TNavoShip& Ship, TNavoViewType View, TNavoBackgroundImageType Type);

}  // namespace navo
