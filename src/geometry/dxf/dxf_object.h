// An in-memory DXF drawing: named layers holding entities, and block definitions that
// insertions place. Read by LoadFromFile (dxf_reader.cpp), written by SaveToFile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/dxf/dxf_layer.h"
#include "geometry/notices.h"

namespace navo {

class TNavoDXFList;

// How reading went: the file could not be opened, it is no ASCII DXF drawing, or it was
// read (possibly with notices about what was left out).
enum class TNavoDXFReadStatus { Read, CannotOpen, NotDXF };

class TNavoDXFObject {
 public:
  explicit TNavoDXFObject(const std::string& Name = "", TNavoDXFList* DXFList = nullptr);
  TNavoDXFObject(const TNavoDXFObject&) = delete;
  TNavoDXFObject& operator=(const TNavoDXFObject&) = delete;

  const std::string& FileName() const { return FFileName; }
  // An empty name becomes "Noname"; the extension becomes ".dxf".
  void SetFileName(const std::string& Value);
  bool ColorByLayer() const { return FColorByLayer; }
  void SetColorByLayer(bool Value) { FColorByLayer = Value; }
  int32_t NumberOfLayers() const { return static_cast<int32_t>(FLayers.size()); }
  int32_t NumberOfEntities() const;
  TNavoDXFList* DXFList() const { return FDXFList; }

  void Clear();
  // Removes the drawing from its list, which releases it; nothing without a list.
  void Delete();
  TNavoDXFLayer* AddLayer(std::unique_ptr<TNavoDXFLayer> Layer);
  void DeleteLayer(const TNavoDXFLayer* Layer);
  // None outside 0..NumberOfLayers − 1.
  TNavoDXFLayer* GetLayer(int32_t Index) const;
  // The layer whose upper-case name equals Name's, else a new one of that name.
  TNavoDXFLayer* FindLayer(const std::string& Name);
  // The layer named KeepAlphanumeric(Text), added with Color when missing: the layers of
  // the suite's own drawings.
  TNavoDXFLayer* Layer(const std::string& Text, TColor Color);
  const TNavoDXFBlockList& Blocks() const { return FBlocks; }
  TNavoDXFBlockList& Blocks() { return FBlocks; }

  // ---- Reading ----
  TNavoDXFReadStatus LoadFromFile(TNavoNotices& Notices);
  TNavoDXFReadStatus LoadFromText(std::string_view Text, TNavoNotices& Notices);

  // ---- Writing ----
  // The file: layer table, blocks (when there are any), entities, EOF.
  std::string Text(bool Save2D) const;
  // Writes FileName atomically; false with a message naming the file when that fails.
  bool SaveToFile(bool Save2D, std::string* ErrorMessage = nullptr) const;
  void WriteHeader(TNavoDXFOutput& F) const;
  void WriteTables(TNavoDXFOutput& F) const;
  void WriteBlocks(TNavoDXFOutput& F) const;
  void WriteEntities(TNavoDXFOutput& F) const;

  // ---- Geometry ----
  // From (1e8, 1e8, 1e8) and (−1e8, −1e8, −1e8), widened by every layer.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  void Draw(TNavoViewportInterface* Viewport) const;
  // Splines of every entity of every layer (blocks are not visited).
  void ConvertObjectsToSplines(TNavoDXFSplines& Destination) const;
  void MergeLines();

 private:
  TNavoDXFList* FDXFList = nullptr;
  std::string FFileName;
  bool FColorByLayer = true;
  TNavoDXFBlockList FBlocks;
  std::vector<std::unique_ptr<TNavoDXFLayer>> FLayers;
};

}  // namespace navo
