// Several DXF drawings shown together in one viewport.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/dxf/dxf_object.h"

namespace navo {

class TNavoDXFList {
 public:
  TNavoDXFList() = default;
  TNavoDXFList(const TNavoDXFList&) = delete;
  TNavoDXFList& operator=(const TNavoDXFList&) = delete;
  virtual ~TNavoDXFList() = default;

  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // The file name with its extension replaced by Extention.
  std::string FileName() const;
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& Extention() const { return FExtention; }
  void SetExtention(const std::string& Value) { FExtention = Value; }
  TNavoViewportInterface* Viewport() const { return FViewport; }
  void SetViewport(TNavoViewportInterface* Value) { FViewport = Value; }

  virtual TNavoDXFObject* Add(std::unique_ptr<TNavoDXFObject> DXFObject);
  virtual TNavoDXFObject* Insert(int32_t Index, std::unique_ptr<TNavoDXFObject> DXFObject);
  // Releases the drawing when it is in the list.
  virtual void Delete(const TNavoDXFObject* DXFObject);
  virtual void Clear() { FList.clear(); }
  // Raises TNavoGeometryError "List index of 2D-DXFObject out of bounds (Index)." outside.
  TNavoDXFObject* GetItem(int32_t Index) const;

  // (−1, −1, −1) to (1, 1, 1) without drawings; drawings without entities add nothing.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  void DrawToViewport(TNavoViewportInterface& Viewport) const;
  void Redraw() const;

 private:
  std::vector<std::unique_ptr<TNavoDXFObject>> FList;
  std::string FFileName = "noname";
  std::string FExtention = ".dxf";
  TNavoViewportInterface* FViewport = nullptr;
};

}  // namespace navo
