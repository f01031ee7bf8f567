// Developable strakes for the plate tests of the commands and the plates window: strips
// of unit squares, faceted, each on a layer of its own surface and unrolled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry_subdivision/developed_plate_nets.h"

namespace navo::test {

// A strip of Segments squares 1 by 1.5 at height Z, its last square folded up along a
// crease, so that it is a developable strake rather than a plane.
inline testnets::TNet Strake(int32_t Segments, float Z) {
  return Faceted(testnets::Strip(Segments, [=](int32_t Row, int32_t I) {
    const float fold = I == Segments ? 0.5f : 0.0f;
    return T3DCoordinate{static_cast<float>(I), static_cast<float>(Row) * 1.5f, Z + fold};
  }));
}

// Count plates named after their layers: "Plate 1/A", "Bilge, strake", "Keel", ... of
// 2, 3, 4, ... squares, not yet laid out.
struct TDevelopedStrakes {
  std::vector<std::unique_ptr<testnets::TPlateSurface>> Surfaces;
  std::vector<std::unique_ptr<TNavoDevelopedPatch>> Owned;
  std::vector<TNavoDevelopedPatch*> Plates;

  explicit TDevelopedStrakes(int32_t Count = 3) {
    const char* names[] = {"Plate 1/A", "Bilge, strake", "Keel"};
    for (int32_t i = 0; i < Count; ++i) {
      const std::string name = i < 3 ? names[i] : "Plate " + std::to_string(i + 1);
      Surfaces.push_back(std::make_unique<testnets::TPlateSurface>(Strake(2 + i % 4, static_cast<float>(i))));
      Surfaces.back()->Layer->SetName(name);
      Surfaces.back()->Layer->SetColor(0x80C0E0);  // a light plate colour, as layers have
      Surfaces.back()->S.UnderWaterColor = 0xE0E0C0;
      Owned.push_back(Surfaces.back()->Develop());
      Owned.back()->SetName(name);
      Plates.push_back(Owned.back().get());
    }
  }
};

}  // namespace navo::test
