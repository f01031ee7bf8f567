/*
 * Turns a half mesh into the text of a whole one. PatranLines needs the highest Z and the doubled
 * counts first, then passes twice over the points and twice over the faces, with side 0 as given
 * and side 1 mirrored in Y. The face lines refer to nodes by the same side * p + index + 1 that
 * numbers the point cards, so the two formulas must change together.
 */
#include "exchange/formats/patran_file.h"

#include <algorithm>
#include <charconv>

#include "geometry/formatting.h"

namespace navo {

namespace {

// A packet header card: the type in 2 characters, the eight numbers after it in 8.
std::string PatranCard(std::initializer_list<int64_t> Values) {
  std::string line;
  bool first = true;
  for (int64_t v : Values) {
    line += PadLeft(std::to_string(v), first ? 2 : 8, ' ');
    first = false;
  }
  return line;
}

}  // namespace

std::string PatranNumber(double Value) {
  char buffer[40];
  // to_chars writes "." whatever the locale.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 8);
  std::string text(buffer, r.ptr);
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    // Steps over the "e" and the sign, then strips leading zeros but keeps the last digit: 123.45
    // arrives as "1.23450000e+02" and leaves as "1.23450000E+2", while an exponent of "00" becomes
    // "0".
    std::string exponent = text.substr(e + 2);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    text = text.substr(0, e) + "E" + text[e + 1] + exponent;
  }
  return PadLeft(text, 16, ' ');
}

std::vector<std::string> PatranLines(const TNavoPatranMesh& Mesh, float MainframeX) {
  const int64_t p = static_cast<int64_t>(Mesh.Points.size()), f = static_cast<int64_t>(Mesh.Faces.size());
  float maxZ = Mesh.Points.empty() ? 0.0f : Mesh.Points.front().Z;
  for (const T3DCoordinate& q : Mesh.Points) maxZ = std::max(maxZ, q.Z);
  std::vector<std::string> lines = {PatranCard({25, 0, 0, 1, 0, 0, 0, 0, 0}),
                                    PadRight("ISYM=0 NBOD=1 " + std::to_string(2 * f) + " 1", 25) + "Vantrelia Patran file",
                                    PatranCard({26, 0, 0, 1, 2 * p, 2 * f, 0, 0, 0}), "0        0"};
  for (int side = 0; side < 2; ++side) {
    for (int64_t k = 0; k < p; ++k) {
      const T3DCoordinate& q = Mesh.Points[static_cast<size_t>(k)];
      lines.push_back(PatranCard({1, side * p + k + 1, 0, 2, 0, 0, 0, 0, 0}));
      // The differences are taken in double, before rounding to 9 digits. The highest point gets Z
      // 0 and lower ones a negative Z.
      lines.push_back(PatranNumber(static_cast<double>(q.X) - MainframeX) + PatranNumber(side == 0 ? q.Y : -q.Y) +
                      PatranNumber(static_cast<double>(q.Z) - maxZ));
      lines.push_back("1G       6       0       0  000000");
    }
  }
  for (int side = 0; side < 2; ++side) {
    for (int64_t e = 0; e < f; ++e) {
      std::vector<int32_t> face = Mesh.Faces[static_cast<size_t>(e)];
      // The mirror runs the other way round, so that its normal points out as well.
      if (side == 1) std::reverse(face.begin(), face.end());
      lines.push_back(PatranCard({2, side * f + e, static_cast<int64_t>(face.size()), 2, 0, 0, 0, 0, 0}));
      lines.push_back("       4       0       0       0 0.000000000E+00 0.000000000E+00 0.000000000E+00");
      std::string nodes;
      // With 100 points, index 4 is node 5 on side 0 and node 105 on side 1.
      for (int32_t i : face) nodes += PadRight(std::to_string(side * p + i + 1), 8);
      lines.push_back(nodes);
    }
  }
  lines.push_back(PatranCard({99, 0, 0, 1, 0, 0, 0, 0, 0}));
  return lines;
}

}  // namespace navo
