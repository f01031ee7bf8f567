// The small pieces the probabilistic reports share: their one table layout, text split
// into lines and the lower-case side name.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "damage/damage_report_text.h"
#include "geometry/formatting.h"

namespace navo::prob_report {

// A "<br>", then the table in the report's layout: borders as the preferences say, the
// report font size, rules "groups", a box frame. Title is unescaped text: the table
// escapes it.
inline void TableBy(const damage_report::TWriter& W, THTMLStringArray& Destination, const std::string& Width,
                    const THTMLStringArray& Header, const THTMLStringArray& Body, const THTMLStringArray& Footer,
                    const std::string& Title, int32_t FontOffset = 0) {
  Destination.push_back("<br>");
  HTMLTable(Destination, Width, W.Border(), ftBox, "groups", W.FontSize() + FontOffset, Header, Body, Footer, Title);
}

// Text in lines of at most Width characters, broken at spaces (a longer word stands
// alone).
inline std::vector<std::string> SplitAtSpaces(const std::string& Text, size_t Width) {
  std::vector<std::string> lines;
  std::string line, word;
  const auto flush = [&]() {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > Width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : Text) {
    if (c == ' ')
      flush();
    else
      word += c;
  }
  flush();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A centre of gravity as four cells in the preferences' coordinate order: X, the
// transverse value and its side, Z (or Z first).
inline std::vector<std::string> Centre(const damage_report::TWriter& W, const T3DCoordinate& P) {
  const std::string side = P.Y < -0.0001f ? W.Text(606) : P.Y > 0.0001f ? W.Text(607) : W.Text(605);
  const std::string x = W.Number(P.X, 3), y = W.Number(std::fabs(P.Y), 3), z = W.Number(P.Z, 3);
  return W.XYZ() ? std::vector<std::string>{x, y, side, z} : std::vector<std::string>{z, x, y, side};
}

// The length unit's label as text, "(m)" or "(ft)".
inline std::string UnitLabel(const damage_report::TWriter& W) {
  std::string text;
  LengthUnitLabel(W.Units(), text);
  return text;
}

}  // namespace navo::prob_report
