// Colour rules: grey, contrast, random and spectrum colours, and the DXF colour table,
// which is compared with the table of python3-ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "geometry/color_rules.h"
#include "geometry/numeric_tables.h"
#include "platform/colors.h"

namespace navo {
namespace {

struct TColorCase {
  TColor In;
  TColor Expected;
};

TEST(ColorRules, GrayOfEqualLuminance) {
  const TColorCase cases[] = {
      {clWhite, clWhite},
      {clBlack, clBlack},
      {RGBColor(255, 0, 0), RGBColor(54, 54, 54)},     // trunc(54.231)
      {RGBColor(0, 255, 0), RGBColor(182, 182, 182)},  // trunc(182.366)
      {RGBColor(0, 0, 255), RGBColor(18, 18, 18)},     // trunc(18.403)
      {RGBColor(10, 20, 30), RGBColor(18, 18, 18)},    // 2.127 + 14.303 + 2.165
      {RGBColor(77, 77, 77), RGBColor(77, 77, 77)},    // a grey stays itself
      {clBtnFace, RGBColor(240, 240, 240)},            // system colour resolved first
  };
  for (const TColorCase& c : cases) EXPECT_EQ(ColorToGray(c.In), c.Expected) << std::hex << c.In;
}

TEST(ColorRules, ContrastColor) {
  const TColorCase cases[] = {
      {clBlack, clWhite},
      {RGBColor(100, 100, 100), RGBColor(235, 195, 155)},
      {RGBColor(10, 20, 30), RGBColor(245, 235, 225)},
      {clWhite, RGBColor(204, 102, 0)},               // 255 − 51, 255 − 153, 0
      {RGBColor(2, 2, 2), RGBColor(255, 254, 253)},   // 0.4 → 0, 1.2 → 1
      {RGBColor(3, 3, 3), RGBColor(254, 253, 252)},   // 0.6 → 1, 1.8 → 2
      {RGBColor(12, 12, 12), RGBColor(253, 248, 243)},  // 2.4 → 2, 7.2 → 7
      {RGBColor(13, 13, 13), RGBColor(252, 247, 242)},  // 2.6 → 3, 7.8 → 8
      {RGBColor(255, 0, 0), RGBColor(0, 255, 255)},
      {clWindow, RGBColor(204, 102, 0)},                // white, resolved
  };
  for (const TColorCase& c : cases) EXPECT_EQ(ContrastColor(c.In), c.Expected) << std::hex << c.In;
}

// Colours that files keep are taken from a fixed sequence: its first colours are pinned
// (files written today must come out the same later), every channel lies in 30..254
// and neighbours differ clearly.
TEST(ColorRules, TheColourSequenceIsFixedAndSpreadsTheHues) {
  const TColor first[] = {RGBColor(254, 60, 60),  RGBColor(60, 117, 254), RGBColor(174, 254, 60),
                          RGBColor(254, 60, 230), RGBColor(60, 254, 221), RGBColor(254, 164, 60)};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(SequenceColor(i), first[i]) << i;
  const auto distance = [](TColor A, TColor B) {
    return std::abs(RedOf(A) - RedOf(B)) + std::abs(GreenOf(A) - GreenOf(B)) + std::abs(BlueOf(A) - BlueOf(B));
  };
  for (int32_t i = 0; i < 10'000; ++i) {
    const TColor c = SequenceColor(i);
    for (const int32_t channel : {RedOf(c), GreenOf(c), BlueOf(c)}) {
      EXPECT_GE(channel, 30) << i;
      EXPECT_LE(channel, 254) << i;
    }
    EXPECT_GT(distance(c, SequenceColor(i + 1)), 100) << i;
  }
}

TEST(ColorRules, RandomColorDrawsRedGreenBlueFromTheKernelGenerator) {
  std::mt19937& generator = KernelRandomGenerator();
  generator.seed(20261212);
  const TColor color = RandomColor();
  generator.seed(20261212);
  const int32_t r = RandomInteger(225), g = RandomInteger(225), b = RandomInteger(225);
  EXPECT_EQ(color, RGBColor(30 + r, 30 + g, 30 + b));

  int32_t low = 255, high = 0;
  for (int i = 0; i < 3000; ++i) {
    const TColor c = RandomColor();
    for (int32_t channel : {RedOf(c), GreenOf(c), BlueOf(c)}) {
      low = std::min(low, channel);
      high = std::max(high, channel);
    }
    EXPECT_EQ(c & ~0xFFFFFF, 0);
  }
  EXPECT_EQ(low, 30);
  EXPECT_EQ(high, 254);
}

// Expected bytes worked out from the wavelength by hand (band, then x^0.8 · 255), not
// from the code: Value = 1 − (λ − 420) / 280.
TEST(ColorRules, SpectrumAtItsEndsAndBandEdges) {
  struct TCase {
    double Lambda;
    int R, G, B;
  };
  const TCase cases[] = {
      {379.5, 0, 0, 0},      {380, 255, 0, 255},   {439.5, 6, 0, 255},   {440, 0, 0, 255},
      {489.5, 0, 253, 255},  {490, 0, 255, 255},   {509.5, 0, 255, 13},  {510, 0, 255, 0},
      {550, 163, 255, 0},    {579.5, 254, 255, 0}, {580, 255, 255, 0},   {644.5, 255, 5, 0},
      {645, 255, 0, 0},      {780.5, 255, 0, 0},   {781, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    uint8_t r = 9, g = 9, b = 9;
    SpectrumColor(1.0 - (c.Lambda - 420.0) / 280.0, r, g, b);
    EXPECT_EQ(r, c.R) << "lambda " << c.Lambda;
    EXPECT_EQ(g, c.G) << "lambda " << c.Lambda;
    EXPECT_EQ(b, c.B) << "lambda " << c.Lambda;
  }
  uint8_t r, g, b;
  SpectrumColor(0.0, r, g, b);  // 700 nm
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
  SpectrumColor(1.0, r, g, b);  // 420 nm: rnd((1/3)^0.8 · 255)
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{106, 0, 255}));
}

TEST(ColorRules, SpectrumOfValuesThatAreNotNumbersIsBlack) {
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e300, -1e300, 5.0, -5.0};
  for (double v : values) {
    uint8_t r = 1, g = 1, b = 1;
    SpectrumColor(v, r, g, b);
    EXPECT_EQ(r + g + b, 0) << v;
  }
}

TEST(ColorRules, EveryTableEntryFindsTheFirstIndexOfItsColour) {
  const auto& table = DXFColorTable();
  for (int32_t i = 1; i <= 255; ++i) {
    int32_t first = 1;
    while (table[first] != table[i]) ++first;
    EXPECT_EQ(FindDXFColorIndex(table[i]), first) << "entry " << i;
  }
  EXPECT_EQ(FindDXFColorIndex(clRed), 1);  // entry 10 is red too
  EXPECT_EQ(FindDXFColorIndex(clBlack), 7);
  // System colours are resolved first: the button face is (240, 240, 240).
  EXPECT_EQ(FindDXFColorIndex(clBtnFace), FindDXFColorIndex(RGBColor(240, 240, 240)));
  EXPECT_EQ(FindDXFColorIndex(clWindowText), 7);
}

TEST(ColorRules, NearestEntryAgreesWithABruteForceSearch) {
  const auto& table = DXFColorTable();
  std::mt19937 random(11);
  for (int n = 0; n < 1000; ++n) {
    const TColor color = static_cast<TColor>(random() & 0xFFFFFF);
    double best = 1e30;
    int32_t expected = 1;
    for (int32_t i = 1; i <= 255; ++i) {
      const double d = std::hypot(std::hypot(RedOf(color) - RedOf(table[i]), GreenOf(color) - GreenOf(table[i])),
                                  BlueOf(color) - BlueOf(table[i]));
      if (d < best - 1e-9) {
        best = d;
        expected = i;
      }
    }
    EXPECT_EQ(FindDXFColorIndex(color), expected) << std::hex << color;
  }
}

// The table against python3-ezdxf's: they agree except for black at 7 (the drawing
// colour on paper here, white on ezdxf's screen), the shades where ezdxf's table breaks
// its own pattern (109, 119, 129, ... with 0x58 where the row's pattern has 0x26), and
// the greys 251..255.
TEST(ColorRules, TableAgreesWithEzdxfOutsideTheKnownEntries) {
  FILE* pipe = ::popen(
      "/usr/bin/python3 -c \"from ezdxf.colors import DXF_DEFAULT_COLORS as T; "
      "print(' '.join(str(v) for v in T))\"",
      "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  ASSERT_EQ(::pclose(pipe), 0) << "python3-ezdxf is needed";
  std::istringstream values(output);
  const auto& table = DXFColorTable();
  std::set<int32_t> differing;
  uint32_t rgb = 0;
  for (int32_t i = 0; i <= 255; ++i) {
    ASSERT_TRUE(values >> rgb) << "entry " << i;
    const TColor ezdxf = RGBColor(static_cast<int32_t>(rgb >> 16), (rgb >> 8) & 0xFF, rgb & 0xFF);
    if (i > 0 && ezdxf != table[i]) differing.insert(i);
  }
  const std::set<int32_t> known = {7,   109, 119, 129, 139, 147, 149, 157, 159, 167, 169, 177, 179, 187,
                                   189, 197, 199, 209, 219, 229, 239, 249, 251, 252, 253, 254, 255};
  EXPECT_EQ(differing, known);
}

}  // namespace
}  // namespace navo
