/*
 * Walks the groups of a DXF text section by section and turns them into layers, blocks and
 * entities of the drawing. The header goes first because it settles FUtf8, on which the decoding
 * of later names and texts depends. Block contents and the ENTITIES section share ReadEntity,
 * which gathers raw groups into a scratch record and then builds the object for its kind. The
 * steps share FGroups: a step that meets a group 0 belonging to its caller pushes it back, and
 * FGroups.Bad marks the current record as unreadable until it is cleared.
 */
#include "geometry/dxf/dxf_reader.h"

#include <algorithm>
#include <set>

#include "geometry/dxf_text.h"
#include "geometry/geometry_error.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Axis 0 is X and 1 is Y; every other value writes Z, so callers must pass 0 to 2.
void SetCoordinate(T3DCoordinate& P, int32_t Axis, float Value) {
  (Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z) = Value;
}

bool HasBit(int64_t Flags, int64_t Bit) { return (Flags & Bit) != 0; }

}  // namespace

TNavoDXFReader::TNavoDXFReader(TNavoDXFObject& Drawing, std::string_view Text, TNavoNotices& Notices)
    : FDrawing(Drawing), FGroups(Text, Notices), FNotices(Notices) {}

// The results of the header, tables and blocks are ignored, since a drawing can do without those
// sections; only missing entities are worth a warning. CheckInsertions has to come last, when the
// blocks and all that inserts them are in the drawing.
TNavoDXFReadStatus TNavoDXFReader::Read() {
  ReadHeader();
  ReadTables();
  ReadBlocks();
  if (!ReadEntities()) FNotices.Add(GetUserString(1116), TNavoNoticeKind::Warning);
  CheckInsertions();
  return TNavoDXFReadStatus::Read;
}

// The scratch record keeps strings as they stand in the file; they are decoded here when an object
// is built, so this must not be called before ReadHeader has set FUtf8.
std::string TNavoDXFReader::Text(const std::string& Raw) const {
  return FUtf8 ? DecodeDXFUtf8(Raw) : DecodeDXFText(Raw);
}

// Turns a file's colour number into one the drawing accepts: 0 becomes 256 silently, 300 or -5
// becomes 256 with a warning, and 1 to 256 pass unchanged.
int32_t TNavoDXFReader::ColorOf(int64_t Color) {
  if (Color == 0) return kDXFByLayer;
  if (Color < 0 || Color > kDXFByLayer) {
    FNotices.Add(FormatUserString(1117, {std::to_string(Color), std::to_string(FGroups.CurrentLineNumber())}),
                 TNavoNoticeKind::Warning);
    return kDXFByLayer;
  }
  return static_cast<int32_t>(Color);
}

// ---- Sections ----

bool TNavoDXFReader::ReadHeader() {
  if (!FGroups.MoveToSection("HEADER")) return false;
  int32_t code;
  std::string value;
  while (FGroups.ReadGroup(code, value)) {
    if (code == 0 && value == "ENDSEC") return true;
    if (code != 9) continue;
    // A copy is needed because the next ReadGroup overwrites value with the variable's own value.
    const std::string variable = value;
    if (!FGroups.ReadGroup(code, value)) return false;
    if (variable == "$CECOLOR" && code == 62) {
      if (FGroups.ReadInteger() == kDXFByLayer) FDrawing.SetColorByLayer(true);
    } else if (variable == "$ACADVER" && code == 1) {
      // From AC1021 on, the file's texts are UTF-8.
      FUtf8 = value.size() >= 6 && value.compare(0, 2, "AC") == 0 && value.substr(2) >= "1021";
    } else if (variable == "$DWGCODEPAGE" && code == 3) {
      // The code page matters only for texts that are not UTF-8, so this relies on $ACADVER having
      // been met earlier in the header.
      if (value != "ANSI_1252" && !FUtf8)
        FNotices.Add(FormatUserString(1118, {FGroups.CurrentLine()}), TNavoNoticeKind::Warning);
    } else {
      // The group may itself be the next variable's 9 or the closing ENDSEC, so it goes back for
      // the loop to judge.
      FGroups.PushBack();
    }
    // An unreadable number in one variable must not count against what is read next.
    FGroups.Bad = false;
  }
  return false;
}

bool TNavoDXFReader::ReadTables() {
  if (!FGroups.MoveToSection("TABLES")) return false;
  int32_t code;
  std::string value;
  while (FGroups.ReadGroup(code, value)) {
    if (code == 0 && value == "ENDSEC") return true;
    if (code != 0 || value != "TABLE") continue;
    // The table's name is expected in the group right after TABLE; tables other than LAYER are
    // passed over group by group until the section ends.
    if (!FGroups.ReadGroup(code, value)) return false;
    if (code == 2 && value == "LAYER") ReadLayerTable();
  }
  return false;
}

void TNavoDXFReader::ReadLayerTable() {
  int32_t code;
  std::string value;
  while (FGroups.ReadGroup(code, value)) {
    if (code == 0 && value == "ENDTAB") return;
    if (code != 0 || value != "LAYER") continue;
    // The record's 2 and 62 wherever they stand: newer writers put handles first.
    std::string name;
    bool named = false;
    int64_t color = 0;
    bool colored = false;
    FGroups.Bad = false;
    while (FGroups.ReadGroup(code, value)) {
      // The next record or ENDTAB starts here; the outer loop must see it again, or every second
      // layer would be lost.
      if (code == 0) {
        FGroups.PushBack();
        break;
      }
      if (code == 2) {
        name = Text(FGroups.CurrentLine());
        named = true;
      } else if (code == 62) {
        color = FGroups.ReadInteger();
        // A 62 whose number cannot be read counts as no colour.
        colored = !FGroups.Bad;
      }
    }
    if (!named) continue;
    // Named as every layer the reader meets: letters keep their case ("Notes" stays
    // "Notes" from file to file), each other character but digits, "-" and "_" becomes
    // one "_" ("Deck 2.1" is "Deck_2_1"), and the look-up ignores case, so the first
    // spelling met names the layer and "deck_2_1" on an entity finds it.
    TNavoDXFLayer* layer = FDrawing.FindLayer(name);
    // The look-up above comes before this test, so a layer without a usable colour is still met
    // under its name from the table.
    if (!colored) continue;
    // The magnitude picks the palette entry: -3 takes entry 3. Values such as 0 or 256 are
    // reported and leave both the colour and the on/off state untouched.
    const int64_t index = color < 0 ? -color : color;
    if (index < 1 || index > kDXFPaletteSize) {
      FNotices.Add(FormatUserString(1119, {std::to_string(color), layer->Name()}), TNavoNoticeKind::Warning);
      continue;
    }
    layer->SetColor(DXFPaletteColor(static_cast<int32_t>(index)));
    // A negative colour marks a layer switched off.
    layer->SetOff(color < 0);
  }
}

bool TNavoDXFReader::ReadBlocks() {
  if (!FGroups.MoveToSection("BLOCKS")) return false;
  int32_t code;
  std::string value;
  while (FGroups.ReadGroup(code, value)) {
    if (code == 0 && value == "ENDSEC") return true;
    // A block without its ENDBLK ends the reading of the section; blocks stored before it stay.
    if (code == 0 && value == "BLOCK" && !ReadBlock()) return false;
  }
  return false;
}

bool TNavoDXFReader::ReadBlock() {
  TTmpEntity e;
  FGroups.Bad = false;
  // The groups between BLOCK and the first entity carry the block's name (2), base point (10, 20,
  // 30) and layer (8). If the text ends among them, nothing is stored.
  if (!ReadEntityData(e)) return false;
  FDrawing.FindLayer(Text(e.Layer));
  auto block = std::make_unique<TNavoDXFBlock>(Text(e.NameStr), e.P1);
  int32_t code;
  std::string value;
  bool ended = false;
  while (FGroups.ReadGroup(code, value)) {
    // Groups other than 0 are what is left of an entity kind that ReadEntity passed over without
    // consuming its groups.
    if (code != 0) continue;
    if (value == "ENDBLK" || value == "ENDSEC") {
      // A block cut short by the end of the section ends there.
      if (value == "ENDSEC") FGroups.PushBack();
      ended = value == "ENDBLK";
      break;
    }
    TNavoDXFLayer* layer = nullptr;
    std::unique_ptr<TNavoDXFEntity> entity = ReadEntity(value, layer);
    if (!entity) continue;
    // Inside a block the entity is owned by the block and only refers to its layer; in
    // ReadEntities the layer itself takes the entity.
    entity->SetLayer(layer);
    block->AddEntity(std::move(entity));
  }
  if (!ended) FNotices.Add(FormatUserString(1120, {block->BlockName()}), TNavoNoticeKind::Warning);
  // A block from which no entity was kept is not stored, though a missing ENDBLK is still
  // reported.
  if (block->Count() > 0) FDrawing.Blocks().push_back(std::move(block));
  return ended;
}

bool TNavoDXFReader::ReadEntities() {
  if (!FGroups.MoveToSection("ENTITIES")) return false;
  int32_t code;
  std::string value;
  while (FGroups.ReadGroup(code, value)) {
    if (code != 0) continue;
    if (value == "ENDSEC") break;
    TNavoDXFLayer* layer = nullptr;
    std::unique_ptr<TNavoDXFEntity> entity = ReadEntity(value, layer);
    if (entity && layer != nullptr) layer->AddEntity(std::move(entity));
  }
  return true;
}

// ---- Entities ----

bool TNavoDXFReader::ReadEntityData(TTmpEntity& E) {
  // The reset makes absent groups read as zero or empty, and the extrusion as (0, 0, 1), even when
  // a record is reused. A group that occurs twice keeps its last value.
  E = TTmpEntity{};
  for (;;) {
    const int32_t code = FGroups.ReadCode();
    if (code == 0) {
      FGroups.PushBack();
      return true;
    }
    if (code < 0) return false;
    const std::string& value = FGroups.CurrentLine();
    switch (code) {
      case 1: E.TagStr = value; break;
      case 2: E.NameStr = value; break;
      case 3: E.PromptStr = value; break;
      case 8: E.Layer = value; break;
      // Dividing by ten gives the axis: 10, 20 and 30 become 0, 1 and 2, and so do 11, 21 and 31,
      // as the last digit only tells the points apart.
      case 10: case 20: case 30: SetCoordinate(E.P1, code / 10 - 1, FGroups.ReadFloat()); break;
      case 11: case 21: case 31: SetCoordinate(E.P2, code / 10 - 1, FGroups.ReadFloat()); break;
      case 12: case 22: case 32: SetCoordinate(E.P3, code / 10 - 1, FGroups.ReadFloat()); break;
      case 13: case 23: case 33: SetCoordinate(E.P4, code / 10 - 1, FGroups.ReadFloat()); break;
      case 38: E.Elev = FGroups.ReadFloat(); break;
      case 39: E.Thickness = FGroups.ReadFloat(); break;
      case 40: E.RadHgt = FGroups.ReadFloat(); break;
      case 41: E.Fv1 = FGroups.ReadFloat(); break;
      case 42: E.Fv2 = FGroups.ReadFloat(); break;
      case 43: E.Fv3 = FGroups.ReadFloat(); break;
      case 50: E.Angle1 = FGroups.ReadFloat(); break;
      case 51: E.Angle2 = FGroups.ReadFloat(); break;
      // Here 210, 220 and 230 give 21, 22 and 23, so 21 is taken off to reach axis 0, 1 and 2.
      case 210: case 220: case 230: SetCoordinate(E.OCSZ, code / 10 - 21, FGroups.ReadFloat()); break;
      case 62: E.Color = FGroups.ReadInteger(); break;
      case 66: E.AttFlag = FGroups.ReadInteger(); break;
      case 70: E.Flag70 = FGroups.ReadInteger(); break;
      case 71: E.Flag71 = FGroups.ReadInteger(); break;
      case 72: E.Flag72 = FGroups.ReadInteger(); break;
      case 73: E.Flag73 = FGroups.ReadInteger(); break;
      case 74: E.Flag74 = FGroups.ReadInteger(); break;
      default: break;
    }
  }
}

std::unique_ptr<TNavoDXFEntity> TNavoDXFReader::ReadEntity(const std::string& Name, TNavoDXFLayer*& Layer) {
  static const std::set<std::string> kKnown = {"POINT", "LINE",   "CIRCLE", "ARC",    "POLYLINE", "LWPOLYLINE",
                                               "TEXT",  "ATTRIB", "ATTDEF", "3DFACE", "SOLID",    "INSERT"};
  // Unknown kinds are skipped without a notice; the caller's loop then runs past their groups to
  // the next 0. A stray VERTEX or SEQEND goes the same way.
  if (kKnown.count(Name) == 0) return nullptr;
  // Taken before any group is read, so that a notice points at the entity's start and not at where
  // reading stopped.
  const int64_t line = FGroups.CurrentLineNumber();
  FGroups.Bad = false;
  std::unique_ptr<TNavoDXFEntity> entity;
  try {
    if (Name == "LWPOLYLINE") {
      // Its vertices repeat groups 10 and 20, of which the scratch record would keep only the last
      // pair, so it reads its groups itself.
      entity = ReadLWPolyline(Layer);
    } else {
      TTmpEntity e;
      const bool complete = ReadEntityData(e);
      Layer = FDrawing.FindLayer(Text(e.Layer));
      // An entity cut off by the end of the text is dropped, even if the groups it did have would
      // make one.
      if (!complete) {
        FGroups.Bad = true;
      } else if (Name == "POLYLINE") {
        entity = ReadPolyline(e);
      } else if (Name == "INSERT") {
        entity = ReadInsert(e);
      } else {
        entity = ReadSimpleEntity(Name, e);
      }
    }
  } catch (const TNavoGeometryError& error) {
    FNotices.Add(error.what());
    entity.reset();
    FGroups.Bad = true;
  }
  if (FGroups.Bad || !entity) {
    FNotices.Add(FormatUserString(1121, {Name, std::to_string(line)}));
    FGroups.Bad = false;
    return nullptr;
  }
  return entity;
}

std::unique_ptr<TNavoDXFEntity> TNavoDXFReader::ReadSimpleEntity(const std::string& Name, const TTmpEntity& E) {
  const int32_t color = ColorOf(E.Color);
  std::unique_ptr<TNavoDXFEntity> entity;
  if (Name == "POINT") {
    entity = std::make_unique<TNavoDXFPoint>(E.P1);
  } else if (Name == "LINE") {
    entity = std::make_unique<TNavoDXFLine>(E.P1, E.P2);
  } else if (Name == "CIRCLE" || Name == "ARC") {
    auto circle = Name == "ARC" ? std::make_unique<TNavoDXFArc>() : std::make_unique<TNavoDXFCircle>();
    circle->FCentre = E.P1;
    circle->FRadius = E.RadHgt;
    if (Name == "ARC") {
      circle->FAngle1 = E.Angle1;
      circle->FAngle2 = E.Angle2;
    }
    circle->SetExtrusion(E.OCSZ);
    entity = std::move(circle);
  } else if (Name == "TEXT" || Name == "ATTRIB" || Name == "ATTDEF") {
    std::unique_ptr<TNavoDXFText> text;
    if (Name == "TEXT") {
      text = std::make_unique<TNavoDXFText>();
    } else {
      auto attrib = Name == "ATTDEF" ? std::make_unique<TNavoDXFAttDef>() : std::make_unique<TNavoDXFAttrib>();
      // The value is group 1 and the tag group 2.
      attrib->FTagString = Text(E.NameStr);
      // Bit 1 of group 70 marks an attribute as invisible.
      attrib->FVisible = !HasBit(E.Flag70, 1);
      if (auto* definition = dynamic_cast<TNavoDXFAttDef*>(attrib.get())) definition->FPromptString = Text(E.PromptStr);
      text = std::move(attrib);
    }
    text->FAttachPoint = E.P1;
    text->FAlignPoint = E.P2;
    text->FTextstr = Text(E.TagStr);
    text->FHeight = E.RadHgt;
    // Clamped while still 64 bits wide, so a huge number cannot wrap in the cast: 7 becomes 5, and
    // -9 becomes -1.
    text->FHorAlign = static_cast<int32_t>(std::clamp<int64_t>(E.Flag72, -1, 5));
    text->SetExtrusion(E.OCSZ);
    entity = std::move(text);
  } else {  // 3DFACE, SOLID
    // Files write a triangle as four corners with the last one repeated.
    const bool triangle = PointsCoincide(E.P3, E.P4);
    std::vector<T3DCoordinate> corners;
    if (Name == "SOLID") {
      corners = TNavoDXFSolid::OutlineOfFileCorners({E.P1, E.P2, E.P3, E.P4});
      // A triangle takes its three corners in file order, in place of the outline made from four.
      if (triangle) corners = {E.P1, E.P2, E.P3};
      auto solid = std::make_unique<TNavoDXFSolid>(corners, color, true);
      solid->FThickness = E.Thickness;
      solid->SetExtrusion(E.OCSZ);
      entity = std::move(solid);
    } else {
      corners = {E.P1, E.P2, E.P3, E.P4};
      if (triangle) corners.pop_back();
      entity = std::make_unique<TNavoDXF3DFace>(corners, color, true);
    }
  }
  entity->SetColorIndex(color);
  return entity;
}

}  // namespace navo
