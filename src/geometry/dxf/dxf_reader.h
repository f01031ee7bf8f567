// Fills a DXF drawing from the text of an ASCII DXF file: the header variables that
// matter (colour by layer, format version, code page), the layer table, the blocks and
// the entities. What cannot be taken is left out and said in the notices; the good
// entities are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/dxf/dxf_groups.h"
#include "geometry/dxf/dxf_object.h"

namespace navo {

class TNavoDXFReader {
 public:
  TNavoDXFReader(TNavoDXFObject& Drawing, std::string_view Text, TNavoNotices& Notices);
  TNavoDXFReadStatus Read();

  // The scratch record of one entity's groups.
  struct TTmpEntity {
    T3DCoordinate P1{}, P2{}, P3{}, P4{};
    float RadHgt = 0, Angle1 = 0, Angle2 = 0, Fv1 = 0, Fv2 = 0, Fv3 = 0, Thickness = 0, Elev = 0;
    int64_t Color = 0, Flag70 = 0, Flag71 = 0, Flag72 = 0, Flag73 = 0, Flag74 = 0, AttFlag = 0;
    std::string NameStr, TagStr, PromptStr, Layer;
    T3DCoordinate OCSZ{0, 0, 1};
  };

 private:
  bool ReadHeader();
  bool ReadTables();
  void ReadLayerTable();
  bool ReadBlocks();
  bool ReadBlock();
  bool ReadEntities();
  // The entity named Name (read past when it is none the drawing keeps); its layer.
  std::unique_ptr<TNavoDXFEntity> ReadEntity(const std::string& Name, TNavoDXFLayer*& Layer);
  // The groups up to the next group 0 (pushed back); false at the end of the text.
  bool ReadEntityData(TTmpEntity& E);
  std::unique_ptr<TNavoDXFEntity> ReadSimpleEntity(const std::string& Name, const TTmpEntity& E);
  std::unique_ptr<TNavoDXFEntity> ReadPolyline(const TTmpEntity& Header);
  std::unique_ptr<TNavoDXFEntity> ReadLWPolyline(TNavoDXFLayer*& Layer);
  std::unique_ptr<TNavoDXFEntity> ReadInsert(const TTmpEntity& Header);
  // The entity's colour number: 0 and values outside 0..256 become 256.
  int32_t ColorOf(int64_t Color);
  std::string Text(const std::string& Raw) const;
  // Reports missing blocks once each and drops insertions that would place a block inside
  // itself.
  void CheckInsertions();

  TNavoDXFObject& FDrawing;
  TNavoDXFGroups FGroups;
  TNavoNotices& FNotices;
  bool FUtf8 = false;
};

}  // namespace navo
