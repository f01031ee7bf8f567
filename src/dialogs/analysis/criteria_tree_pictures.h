// The criteria tree's pictures: in front of each node's text a state picture (drawn in
// the stability curve or not, a set that can be evaluated) and a node picture (locked,
// open or built-in), side by side in one icon so that a press can be told apart by
// where it lands.
#pragma once

#include <QIcon>

namespace navo {

// Picture numbers; 0: none.
enum TCriteriaNodePicture : int { npNone = 0, npLocked = 1, npOpen = 2, npBuiltIn = 3 };
enum TCriteriaStatePicture : int { spNone = 0, spNotDrawn = 1, spDrawn = 2, spValidSet = 3 };

inline constexpr int kStatePictureWidth = 13;
inline constexpr int kNodePictureWidth = 16;
inline constexpr int kPictureGap = 1;
inline constexpr int kPicturesWidth = kStatePictureWidth + kPictureGap + kNodePictureWidth;
inline constexpr int kPicturesHeight = 16;

QIcon CriteriaNodeIcon(TCriteriaNodePicture Node, TCriteriaStatePicture State);

// Where a press X pixels right of the start of a node's pictures lands.
enum class TCriteriaTreeZone { Before, State, Node, Text };
TCriteriaTreeZone CriteriaTreeZone(int X);

}  // namespace navo
