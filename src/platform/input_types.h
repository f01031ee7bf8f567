// The mouse buttons and the set of keys and buttons held during an input event, and the
// key codes the suite reacts to.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace navo {

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// A set of TShiftFlag, one bit each.
struct TShiftState {
  uint8_t Bits = 0;
  TShiftState() = default;
  TShiftState(std::initializer_list<TShiftFlag> Flags) {
    for (TShiftFlag f : Flags) Bits = static_cast<uint8_t>(Bits | (1u << f));
  }
  bool Contains(TShiftFlag F) const { return (Bits >> F) & 1u; }
  bool Empty() const { return Bits == 0; }
  friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

// Virtual key codes.
constexpr uint16_t VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;
constexpr uint16_t VK_ADD = 107, VK_SUBTRACT = 109, VK_OEM_PLUS = 187, VK_OEM_MINUS = 189;

}  // namespace navo
