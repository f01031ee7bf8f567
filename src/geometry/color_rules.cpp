/*
 * Works out colours by plain channel arithmetic. A colour passed in goes through ColorToRGB before
 * its channels are read, and each colour handed back is built with RGBColor or, for the spectrum,
 * as three separate bytes. The DXF table is built on first use and afterwards only read, the
 * nearest-colour search included. RandomColor depends on the draws made before it; the other
 * functions give the same result for the same resolved input.
 */
#include "geometry/color_rules.h"

#include <cmath>

#include "geometry/numeric_tables.h"
#include "platform/colors.h"

namespace navo {

TColor ColorToGray(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  // In extended precision, so that white stays white (the weights add up to 1).
  const long double v = 0.212671L * RedOf(rgb) + 0.71516L * GreenOf(rgb) + 0.072169L * BlueOf(rgb);
  // Truncated, not rounded: pure red gives 255 · 0.212671 = 54.23, so grey 54. With channels of
  // 0..255 the value cannot leave that range.
  const int32_t gray = static_cast<int32_t>(v) & 0xFF;
  return RGBColor(gray, gray, gray);
}

TColor ContrastColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  const int32_t r = RedOf(rgb);
  const int32_t g = GreenOf(rgb);
  const int32_t b = BlueOf(rgb);
  // Plain inversion would turn grey 128 into 127, which cannot be told apart from it. The uneven
  // factors give (255 − 26, 255 − 77, 255 − 128) = (229, 178, 127) instead, while black still
  // becomes white.
  if (r == g && g == b) {
    return RGBColor(255 - static_cast<int32_t>(std::nearbyint(0.2 * r)),
                    255 - static_cast<int32_t>(std::nearbyint(0.6 * g)), 255 - b);
  }
  return RGBColor(255 - r, 255 - g, 255 - b);
}

TColor RandomColor() {
  // Three separate statements fix the order of the draws. As arguments of a single RGBColor call
  // they could be evaluated in any order, and the same generator state could then give different
  // colours.
  const int32_t r = 30 + RandomInteger(225);
  const int32_t g = 30 + RandomInteger(225);
  const int32_t b = 30 + RandomInteger(225);
  return RGBColor(r, g, b);
}

TColor SequenceColor(int32_t Index) {
  // The fractional parts of Index · (√5 − 1) / 2 spread evenly around the colour wheel
  // (in integers, so that every machine gets the same); the brightest channel is 254,
  // the dimmest 60, the third between them by the hue.
  constexpr uint64_t kGoldenFraction = 0x9E3779B97F4A7C15ULL;  // 2^64 · (√5 − 1) / 2
  // The product wraps modulo 2^64, which drops the whole turns and keeps the fraction. Going
  // through uint32_t first makes a negative Index a large positive number instead of
  // sign-extending it to 64 bits.
  const uint64_t turn = static_cast<uint64_t>(static_cast<uint32_t>(Index)) * kGoldenFraction;
  constexpr int32_t kHigh = 254, kLow = 60;
  // Six sectors of the wheel; within one, the third channel rises or falls linearly.
  const uint64_t sector = (turn >> 32) * 6;  // 32.32 fixed point of 0 .. 6
  // The low 32 bits are the position within the sector, scaled to 0..193. Index 1 has the fraction
  // 0.618, times 6 is 3.708: sector 3, part = 0.708 · 194 = 137, so the colour is (60, 117, 254).
  // Index 0 gives (254, 60, 60).
  const auto part = static_cast<int32_t>(((sector & 0xFFFFFFFFULL) * (kHigh - kLow)) >> 32);
  const int32_t rising = kLow + part;
  const int32_t falling = kHigh - part;
  switch (sector >> 32) {
    case 0: return RGBColor(kHigh, rising, kLow);
    case 1: return RGBColor(falling, kHigh, kLow);
    case 2: return RGBColor(kLow, kHigh, rising);
    case 3: return RGBColor(kLow, falling, kHigh);
    case 4: return RGBColor(rising, kLow, kHigh);
    // Sector 5, the last one: the upper half of turn is below 2^32, so six times it never reaches
    // sector 6.
    default: return RGBColor(kHigh, kLow, falling);
  }
}

namespace {

uint8_t SpectrumChannel(double x) {
  if (x <= 0.0) return 0;
  if (x >= 1.0) return 255;
  return static_cast<uint8_t>(std::nearbyint(std::pow(x, 0.8) * 255.0));
}

}  // namespace

void SpectrumColor(double Value, uint8_t& R, uint8_t& G, uint8_t& B) {
  // Set before anything else, so that both early returns leave black in the outputs.
  R = G = B = 0;
  if (!std::isfinite(Value)) return;
  // The wavelength in nanometres, running against Value: 0 gives 700, 0.5 gives 560 and 1 gives
  // 420.
  const double lambda = static_cast<float>((1.0 - Value) * 280.0 + 420.0);
  // Outside the visible range (and far outside the integers) everything stays black.
  if (!(lambda >= 380.0 && lambda < 781.0)) return;
  // Truncation makes "band <= 439" mean lambda < 440, so no fractional wavelength falls between
  // two bands. The ramps use lambda itself and meet at the limits: red reaches 0 at 440, green
  // reaches 1 at 490. Moving a limit means changing the ramps on both sides of it. For 560, r = 50
  // / 70 = 0.714 and g = 1, which gives (195, 255, 0).
  const int32_t band = static_cast<int32_t>(lambda);
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  if (band <= 439) {
    r = -(lambda - 440.0) / 60.0;
    b = 1.0;
  } else if (band <= 489) {
    g = (lambda - 440.0) / 50.0;
    b = 1.0;
  } else if (band <= 509) {
    g = 1.0;
    b = -(lambda - 510.0) / 20.0;
  } else if (band <= 579) {
    r = (lambda - 510.0) / 70.0;
    g = 1.0;
  } else if (band <= 644) {
    r = 1.0;
    g = -(lambda - 645.0) / 65.0;
  } else {
    r = 1.0;
  }
  R = SpectrumChannel(r);
  G = SpectrumChannel(g);
  B = SpectrumChannel(b);
}

const std::array<TColor, 256>& DXFColorTable() {
  // Entry i as 0xRRGGBB, red first; entry 7 is black (the drawing colour on paper).
  static constexpr std::array<uint32_t, 255> kRGB = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000, 0x808080,  // 1..8
    0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000,  // 9..16
    0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00,  // 17..24
    0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200,  // 25..32
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00,  // 33..40
    0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00,  // 41..48
    0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F, 0x4C4C00,  // 49..56
    0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00,  // 57..64
    0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500,  // 65..72
    0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613, 0x3FFF00,  // 73..80
    0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600,  // 81..88
    0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00,  // 89..96
    0x264C26, 0x002600, 0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F,  // 97..104
    0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617, 0x00FF7F, 0x7FFFBF, 0x00A552,  // 105..112
    0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C, 0x00FFBF,  // 113..120
    0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C,  // 121..128
    0x132621, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C,  // 129..136
    0x264C4C, 0x002626, 0x132626, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F,  // 137..144
    0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126, 0x007FFF, 0x7FBFFF, 0x0052A5,  // 145..152
    0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C, 0x001326, 0x131C26, 0x003FFF,  // 153..160
    0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F4C, 0x000926,  // 161..168
    0x131726, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C,  // 169..176
    0x26264C, 0x000026, 0x131326, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F,  // 177..184
    0x4F3F7F, 0x13004C, 0x2F264C, 0x090026, 0x171326, 0x7F00FF, 0xBF7FFF, 0x5200A5,  // 185..192
    0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C, 0x130026, 0x1C1326, 0xBF00FF,  // 193..200
    0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026,  // 201..208
    0x211326, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C,  // 209..216
    0x4C264C, 0x260026, 0x261326, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F,  // 217..224
    0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x261321, 0xFF007F, 0xFF7FBF, 0xA50052,  // 225..232
    0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x26131C, 0xFF003F,  // 233..240
    0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009,  // 241..248
    0x261317, 0x000000, 0x2D2D2D, 0x5B5B5B, 0x898989, 0xB7B7B7, 0xB3B3B3,  // 249..255
  };
  // Built once, on the first call; the language makes this initialisation thread-safe, and the
  // returned reference stays valid until the program ends.
  static const std::array<TColor, 256> table = [] {
    std::array<TColor, 256> t{};
    for (size_t i = 0; i < kRGB.size(); ++i) {
      const uint32_t v = kRGB[i];
      // Shifted by one, since kRGB starts with entry 1. RGBColor also reverses the byte order:
      // 0xFF0000 in kRGB becomes 0x000000FF in the table.
      t[i + 1] = RGBColor(static_cast<int32_t>(v >> 16), static_cast<int32_t>((v >> 8) & 0xFF),
                          static_cast<int32_t>(v & 0xFF));
    }
    return t;
  }();
  return table;
}

int32_t FindDXFColorIndex(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  const std::array<TColor, 256>& table = DXFColorTable();
  int32_t best = 1;
  int32_t bestDistance = -1;
  // Starts at 1 because entry 0 is black as well and would otherwise be returned for black.
  for (int32_t i = 1; i <= 255; ++i) {
    const int32_t dr = RedOf(rgb) - RedOf(table[i]);
    const int32_t dg = GreenOf(rgb) - GreenOf(table[i]);
    const int32_t db = BlueOf(rgb) - BlueOf(table[i]);
    // Squared distances in integers: the same order as the distances, and exact ties.
    const int32_t distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie: pure red stands at 1 and 10 and gives
    // 1, black at 7 and 250 gives 7. The −1 lets the first entry in whatever its distance.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace navo
