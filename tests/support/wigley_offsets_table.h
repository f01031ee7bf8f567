// The Wigley hull y = (B/2)(1 − ξ²)(1 − ζ²), ξ = 2x/L − 1, ζ = z/T − 1, of 100 × 10 × 6.25
// as a table of 21 stations and 11 waterlines up to the draught, wall-sided to a deck at
// 7.5, with the keel and the contour ends, as the exporter writes it: its heights are line
// 11 of the written table and its rows lines 13 to 33. Stations in the order given.
#pragma once

#include <algorithm>

#include "exchange/formats/offsets_file.h"

namespace navo::test {

inline TNavoOffsetsTable WigleyTable(bool BowFirst = false) {
  constexpr float L = 100, B = 10, T = 6.25f, D = 7.5f;
  TNavoOffsetsTable table;
  table.Length = L;
  table.Beam = B;
  table.Draft = T;
  for (int w = 0; w <= 10; ++w) {
    table.Heights.push_back(T * static_cast<float>(w) / 10);
    table.AftEnds.push_back(0);
    table.ForwardEnds.push_back(L);
  }
  for (int i = 0; i <= 20; ++i) {
    TNavoOffsetsStation s;
    s.X = L * static_cast<float>(i) / 20;
    const double xi = 2.0 * s.X / L - 1;
    for (float z : table.Heights) {
      const double zeta = z / T - 1;
      s.HalfBreadths.push_back(static_cast<float>(B / 2 * (1 - xi * xi) * (1 - zeta * zeta)));
    }
    s.DeckZ = D;
    s.DeckHalfBreadth = static_cast<float>(B / 2 * (1 - xi * xi));
    s.KeelZ = 0;
    table.Stations.push_back(s);
  }
  if (BowFirst) std::reverse(table.Stations.begin(), table.Stations.end());
  return table;
}

}  // namespace navo::test
