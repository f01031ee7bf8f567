// A DXF drawing as the arrangement exports write it: a table of named layers, each with
// a colour, and the entities the DXF writer adds, saved as one file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/dxf_writer.h"

namespace navo {

// The colour index by which an entity takes its layer's colour.
inline constexpr int32_t kDXFColorByLayer = 256;

class TNavoDXFDrawing {
 public:
  TNavoDXFDrawing() : FWriter(FEntities) {}
  TNavoDXFDrawing(const TNavoDXFDrawing&) = delete;
  TNavoDXFDrawing& operator=(const TNavoDXFDrawing&) = delete;

  // Keeps only the characters whose upper case is 0-9 or A-Z: the names every DXF reader
  // takes ("Reference_Lines" becomes "ReferenceLines").
  static std::string LayerName(const std::string& Text);
  // The layer of that (filtered) name, added with Color when missing; its name.
  std::string Layer(const std::string& Text, TColor Color);
  int32_t NumberOfLayers() const { return static_cast<int32_t>(FLayers.size()); }
  TNavoDXFWriter& Writer() { return FWriter; }
  const std::vector<std::string>& Entities() const { return FEntities; }
  // The whole file: the layer table, then the entities.
  std::string Text() const;
  // Saved atomically; false with the reason in ErrorMessage when it fails.
  bool SaveToFile(const std::filesystem::path& Path, std::string* ErrorMessage = nullptr) const;

 private:
  struct TLayer {
    std::string Name;
    int32_t ColorIndex;
  };
  std::vector<TLayer> FLayers;
  std::vector<std::string> FEntities;
  TNavoDXFWriter FWriter;
};

}  // namespace navo
