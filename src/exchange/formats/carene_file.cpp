/*
 * Reads hull curves from text in one forward pass with a single line index: the outer loop looks
 * for the start of a curve, the inner one collects its points. A refusal returns a fresh result,
 * so curves read before it are not handed out.
 */
#include "exchange/formats/carene_file.h"

#include <cmath>

#include "exchange/formats/text_file.h"
#include "geometry/formatting.h"
#include "geometry/geometry_error.h"
#include "foundation/user_strings.h"

namespace navo {

TNavoCareneRead ReadCareneFile(std::string_view Text) {
  TNavoCareneRead result;
  const std::vector<std::string_view> lines = TextLines(Text);
  if (lines.empty()) {
    result.Line = 1;
    result.Error = GetUserString(1263);
    return result;
  }
  result.Name = Trim(std::string(lines[0].substr(0, 18)));
  size_t i = 1;
  while (i < lines.size()) {
    if (lines[i].substr(0, 4) != "LINE") {
      ++i;
      continue;
    }
    // If the file ends here, i passes the end and the inner loop does not run.
    i += 2;  // the curve's header line
    std::vector<T3DCoordinate> curve;
    for (; i < lines.size(); ++i) {
      std::string line(lines[i]);
      for (char& c : line)
        if (c == '\t') c = ' ';
      // i stays on the empty line, which the outer loop then steps over.
      if (Trim(line).empty()) break;
      float c[3];
      try {
        for (float& value : c) value = static_cast<float>(ReadFloatFromLine(static_cast<int32_t>(i), line));
      } catch (const TNavoGeometryError&) {
        return {false, static_cast<int32_t>(i + 1), GetUserString(1268), {}, {}};
      }
      if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2]))
        return {false, static_cast<int32_t>(i + 1), GetUserString(5100), {}, {}};
      curve.push_back({c[0], c[1], c[2]});
    }
    if (curve.size() >= 2) result.Curves.push_back(std::move(curve));
  }
  if (result.Curves.empty()) return {false, static_cast<int32_t>(lines.size()), GetUserString(5101), {}, {}};
  result.Ok = true;
  return result;
}

}  // namespace navo
