// The colour rules drawing code shares: grey equivalents, contrast colours, random
// colours for new objects, the spectrum of curvature plots and the nearest entry of the
// DXF colour table. Colours are TColor (0x00BBGGRR); system colours are resolved to RGB
// first.
#pragma once

#include <array>
#include <cstdint>

#include "platform/value_types.h"

namespace navo {

// The grey of equal luminance: v = trunc(0.212671·R + 0.71516·G + 0.072169·B).
TColor ColorToGray(TColor Color);
// For a grey: 255 − rnd(0.2·R), 255 − rnd(0.6·G), 255 − B (halves to even); for any
// other colour each channel 255 − channel.
TColor ContrastColor(TColor Color);
// Red, green and blue each 30..254, drawn in that order from the kernel's generator.
TColor RandomColor();
// Colour number Index (from 0) of a fixed sequence, red, green and blue each within
// 30..254: the same on every run and machine, so that what is saved with it repeats.
// Hues step by the golden angle, so neighbours in the sequence differ clearly.
TColor SequenceColor(int32_t Index);
// The colour of Value along the visible spectrum: 0 red (700 nm) .. 1 violet (420 nm);
// beyond about −0.29 and 1.14 black. NaN and infinities give black.
void SpectrumColor(double Value, uint8_t& R, uint8_t& G, uint8_t& B);

// The DXF colour table: entry i (1..255) as TColor; entry 0 is unused (black).
const std::array<TColor, 256>& DXFColorTable();
// The index 1..255 of the nearest table entry (Euclidean in RGB), the first one on a
// tie.
int32_t FindDXFColorIndex(TColor Color);

}  // namespace navo
