// The pictures in front of the nodes of the damage windows' case trees: an empty box, a
// ticked one, and one with a block for a side only some of whose cases are ticked. The
// deterministic window ticks the cases to calculate, the probabilistic one the cases
// that hold a solution.
#pragma once

#include <QIcon>

namespace navo {

inline constexpr int kDamageTreePictureSize = 16;

enum TDamageTreePicture : int { dpBox = 0, dpTicked = 1, dpSome = 2 };

// The picture of that number; numbers outside the list give the nearest one.
const QIcon& DamageTreePicture(int Picture);

}  // namespace navo
