// A named layer of a DXF drawing: its colour, whether it is switched off, and the
// entities it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/dxf/dxf_entities.h"

namespace navo {

class TNavoDXFLayer {
 public:
  explicit TNavoDXFLayer(const std::string& Name) { SetName(Name); }

  const std::string& Name() const { return FName; }
  // Every character but "-", "0"-"9", "A"-"Z", "_" and "a"-"z" becomes "_".
  void SetName(const std::string& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  int32_t ColorIndex() const { return NearestDXFColor(FColor); }
  // A layer the file marks as switched off (a negative table colour).
  bool Off() const { return FOff; }
  void SetOff(bool Value) { FOff = Value; }
  int32_t Count() const { return static_cast<int32_t>(FEntities.size()); }

  // Appends Entity and makes this its layer; the entity for further set-up.
  TNavoDXFEntity* AddEntity(std::unique_ptr<TNavoDXFEntity> Entity);
  void Clear() { FEntities.clear(); }
  TNavoDXFEntity* GetEntity(int32_t Index) const { return FEntities.at(static_cast<size_t>(Index)).get(); }

  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  void Draw(TNavoViewportInterface& Viewport) const;
  void SaveToDXF(TNavoDXFOutput& F) const;
  // Joins the loose lines and open polylines of the layer into long polylines.
  void MergeLines();

  std::vector<std::unique_ptr<TNavoDXFEntity>> FEntities;

 private:
  std::string FName;
  TColor FColor = 0;
  bool FOff = false;
};

}  // namespace navo
