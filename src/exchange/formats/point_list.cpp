/*
 * Converts between points and lines of text, the writer in fixed columns and the reader by
 * blank-separated words, so that it does not depend on the columns.
 */
#include "exchange/formats/point_list.h"

#include <cmath>
#include <optional>

#include "exchange/formats/text_file.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"

namespace navo {

std::vector<std::string> PointListLines(const std::vector<T3DCoordinate>& Points) {
  std::vector<std::string> lines;
  lines.reserve(Points.size());
  std::string x, y, z;
  for (const T3DCoordinate& p : Points) {
    FormatValuePadded(6, 12, x, p.X);
    FormatValuePadded(6, 12, y, p.Y);
    FormatValuePadded(6, 12, z, p.Z);
    lines.push_back(x + " " + y + " " + z);
  }
  return lines;
}

std::vector<T3DCoordinate> ReadPointList(std::string_view Text) {
  std::vector<T3DCoordinate> points;
  for (const std::string_view line : TextLines(Text)) {
    float c[3];
    int found = 0;
    size_t pos = 0;
    while (found < 3) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
      const size_t from = pos;
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') ++pos;
      if (from == pos) break;
      const std::optional<long double> v = TextToFloat(line.substr(from, pos - from));
      // Tested after narrowing: 1e39 is finite as a long double but not as a float, and drops the
      // line.
      if (!v || !std::isfinite(static_cast<float>(*v))) break;
      c[found++] = static_cast<float>(*v);
    }
    // "1 2 3 abc" gives a point, since the fourth word is not looked at; "1 2" and "1 x 3" give
    // none.
    if (found == 3) points.push_back({c[0], c[1], c[2]});
  }
  return points;
}

}  // namespace navo
