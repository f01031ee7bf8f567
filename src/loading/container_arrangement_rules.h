// The numbers of a container arrangement that its reader and its setters keep, each
// with its rule, listed once: the bay grid hands a typed number to the setter, which
// refuses one outside its rule; the reader puts one right and says so.
#pragma once

#include "foundation/value_rules.h"

namespace navo {

// Where a bay's slots begin along the ship: within the model space.
inline constexpr TNavoValueRule kBayAftLocationHoldRule = LengthRule(7400 /* aft location of the hold slots */);
inline constexpr TNavoValueRule kBayAftLocationDeckRule = LengthRule(7401 /* aft location of the deck slots */);
// A bay without length holds nothing and cannot be drawn.
inline constexpr TNavoValueRule kBayLengthRule = PositiveRule(7402 /* bay length */, kModelSpaceLimit);
// Heights the rows stand on, and a row's width: never below 0.
inline constexpr TNavoValueRule kBayTankTopHeightRule = LengthFromZeroRule(7403 /* tank-top height */);
inline constexpr TNavoValueRule kBayDeckHeightRule = LengthFromZeroRule(7404 /* deck height */);
inline constexpr TNavoValueRule kContainerRowStartHeightRule = LengthFromZeroRule(7405 /* row start height */);
inline constexpr TNavoValueRule kContainerRowWidthRule = LengthFromZeroRule(7406 /* row width */);
// The gaps between containers, over the tank top and the deck, and between rows.
inline constexpr TNavoValueRule kContainerSpacingRules[4] = {
    LengthFromZeroRule(7407 /* vertical spacing between containers */),
    LengthFromZeroRule(7408 /* vertical spacing above the tank top */),
    LengthFromZeroRule(7409 /* vertical spacing above the deck */),
    LengthFromZeroRule(7410 /* transverse spacing between rows */)};

}  // namespace navo
