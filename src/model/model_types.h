// Small types shared by the ship model's parts: enumerations stored in the model file
// and the notification event of the model's hooks.
#pragma once

#include <cstdint>
#include <functional>

namespace navo {

// Subdivision level of the hull is always precision + 1.
enum TNavoPrecisionType : uint8_t { fpLow = 0, fpMedium = 1, fpHigh = 2, fpVeryHigh = 3 };
enum TNavoEditMode : uint8_t { emSelectItems = 0 };
enum TNavoModelView : int32_t { mvPort = 0, mvBoth = 1 };
// The kind of a planar cut of the hull.
enum TNavoIntersectionType : uint8_t { fiFree, fiStation, fiButtock, fiWaterline, fiDiagonal };

// A hook of the application: called with the object that fired it.
using TNavoNotifyEvent = std::function<void(void* Sender)>;

inline void Fire(const TNavoNotifyEvent& event, void* sender) {
  if (event) event(sender);
}

}  // namespace navo
