// The DXF reader's records with parts: polylines with their vertices, light-weight
// polylines, insertions with their attributes; the checks of insertions once all is
// read; and the entry points of the drawing.
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "geometry/dxf/dxf_reader.h"
#include "geometry/dxf_text.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

bool FlagSet(int64_t Flags, int64_t Bit) { return (Flags & Bit) != 0; }

// File indices count from 1 and may be negative, so the sign is dropped: -3 becomes 2. An absent
// corner, 0, becomes -1, which ValidFace accepts in the fourth place only. The cap keeps a huge
// number from wrapping into a valid index.
int32_t CornerIndex(int64_t Value) {
  const int64_t index = (Value < 0 ? -Value : Value) - 1;
  return static_cast<int32_t>(std::min<int64_t>(index, std::numeric_limits<int32_t>::max()));
}

// Corners 1..3 present and in range, the fourth absent or in range.
bool ValidFace(const TPolyFace& Face, size_t Vertices) {
  for (size_t k = 0; k < 4; ++k) {
    const int32_t index = Face.nf[k];
    if (k == 3 && index == -1) return true;
    if (index < 0 || static_cast<size_t>(index) >= Vertices) return false;
  }
  return true;
}

constexpr std::string_view kBinarySignature = "AutoCAD Binary DXF";
// 2 to the power 30, that is 1,073,741,824 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxDXFFileSize = std::uintmax_t{1} << 30;

}  // namespace

// Reads the VERTEX records that follow the header up to SEQEND and builds a mesh, a polyface mesh
// or a plain polyline, as the bits of group 70 tell. The header's own groups have been read by the
// caller, so the next group is a 0 unless the text has ended.
std::unique_ptr<TNavoDXFEntity> TNavoDXFReader::ReadPolyline(const TTmpEntity& Header) {
  const int64_t flags = Header.Flag70;
  // Bit 16 wins over bit 64, so flags of 80 (64 + 16) make a mesh. With neither of them, bit 8
  // tells a polyline in space from a flat one.
  const bool mesh = FlagSet(flags, 16), polyface = FlagSet(flags, 64) && !mesh;
  const bool flat = !FlagSet(flags, 8) && !mesh && !polyface;
  std::vector<T3DCoordinate> points;
  std::vector<TPolyFace> faces;
  bool ended = false;
  for (;;) {
    const int32_t code = FGroups.ReadCode();
    if (code != 0) break;
    // VERTEX and SEQEND as written: another entity ends a polyline without SEQEND.
    const std::string& name = FGroups.CurrentLine();
    TTmpEntity v;
    if (name == "SEQEND") {
      // SEQEND has groups of its own, such as a layer; they are read past so that the caller goes
      // on at the next entity.
      ReadEntityData(v);
      ended = true;
      break;
    }
    if (name != "VERTEX") {
      FGroups.PushBack();
      break;
    }
    if (!ReadEntityData(v)) {
      FGroups.Bad = true;
      break;
    }
    if (mesh) {
      // The loop goes on after a bad vertex, so the remaining records are still consumed; the
      // whole polyline is dropped further down.
      if (!FlagSet(v.Flag70, 64)) FGroups.Bad = true;
      points.push_back(v.P1);
    } else if (polyface) {
      // In a polyface mesh a vertex with bits 64 and 128 (192) is a position, and one with 128
      // alone is a face whose corners stand in groups 71 to 74.
      if (FlagSet(v.Flag70, 64) && FlagSet(v.Flag70, 128)) {
        points.push_back(v.P1);
      } else if (FlagSet(v.Flag70, 128)) {
        faces.push_back({{CornerIndex(v.Flag71), CornerIndex(v.Flag72), CornerIndex(v.Flag73), CornerIndex(v.Flag74)}});
      } else {
        FGroups.Bad = true;
      }
    } else {
      // The vertices of a flat polyline lie at its elevation.
      points.push_back(flat ? T3DCoordinate{v.P1.X, v.P1.Y, Header.P1.Z} : v.P1);
    }
  }
  const std::string line = std::to_string(FGroups.CurrentLineNumber());
  // A missing SEQEND alone costs only a warning; the vertices read so far still make the entity.
  if (!ended) FNotices.Add(FormatUserString(1122, {line}), TNavoNoticeKind::Warning);
  if (FGroups.Bad || points.empty()) return nullptr;
  const int32_t color = ColorOf(Header.Color);
  if (mesh) {
    const int64_t m = Header.Flag71, n = Header.Flag72, count = static_cast<int64_t>(points.size());
    // The vertex count must fill the grid: 12 points suit 3 by 4 but not 3 by 5. Comparing m and n
    // with the count first keeps their product small enough for 64 bits.
    if (m < 1 || n < 1 || m > count || n > count || m * n != count) {
      FNotices.Add(FormatUserString(1123, {std::to_string(m), std::to_string(n), std::to_string(count), line}));
      return nullptr;
    }
    return std::make_unique<TNavoDXFPolygonMesh>(points, static_cast<int32_t>(m), static_cast<int32_t>(n),
                                                 static_cast<int32_t>(flags & 0xFFFF), color);
  }
  if (polyface) {
    std::vector<TPolyFace> kept;
    // Checked once all positions are known, as a face's indices refer to the complete list. An
    // invalid face is left out alone, with the number of such faces reported.
    for (const TPolyFace& face : faces)
      if (ValidFace(face, points.size())) kept.push_back(face);
    if (kept.size() < faces.size())
      FNotices.Add(FormatUserString(5971, {std::to_string(faces.size() - kept.size()), line}),
                   TNavoNoticeKind::Warning);
    return std::make_unique<TNavoDXFPolyFaceMesh>(points, kept, color);
  }
  auto polyline = std::make_unique<TNavoDXFPolyline>(points, color, FlagSet(flags, 1));
  // Only flat polylines lie in an object coordinate system; the points of one with bit 8 are world
  // coordinates already.
  if (flat) polyline->SetExtrusion(Header.OCSZ);
  return polyline;
}

// Collects the repeated vertex groups directly, without VERTEX records, and hands back the layer
// along with the entity.
std::unique_ptr<TNavoDXFEntity> TNavoDXFReader::ReadLWPolyline(TNavoDXFLayer*& Layer) {
  std::vector<T3DCoordinate> points;
  std::string layer;
  int64_t color = 0, flags = 0;
  float elevation = 0;
  T3DCoordinate extrusion{0, 0, 1};
  for (;;) {
    const int32_t code = FGroups.ReadCode();
    if (code == 0) {
      // This 0 opens the next entity and belongs to the caller.
      FGroups.PushBack();
      break;
    }
    if (code < 0) {
      FGroups.Bad = true;
      break;
    }
    switch (code) {
      case 8: layer = FGroups.CurrentLine(); break;
      case 62: color = FGroups.ReadInteger(); break;
      case 70: flags = FGroups.ReadInteger(); break;
      case 38: elevation = FGroups.ReadFloat(); break;
      // Each 10 starts a vertex; its 20 follows.
      case 10: points.push_back({FGroups.ReadFloat(), 0.0f, 0.0f}); break;
      case 20:
        // A 20 ahead of the first 10 has no vertex to go to and is passed over.
        if (!points.empty()) points.back().Y = FGroups.ReadFloat();
        break;
      case 210: extrusion.X = FGroups.ReadFloat(); break;
      case 220: extrusion.Y = FGroups.ReadFloat(); break;
      case 230: extrusion.Z = FGroups.ReadFloat(); break;
      default: break;
    }
  }
  // Looked up before the emptiness test, so Layer is set even when no entity comes back.
  Layer = FDrawing.FindLayer(Text(layer));
  if (FGroups.Bad || points.empty()) return nullptr;
  // Done after the loop because group 38 may stand anywhere among the vertices.
  for (T3DCoordinate& p : points) p.Z = elevation;
  auto polyline = std::make_unique<TNavoDXFPolyline>(points, ColorOf(color), FlagSet(flags, 1));
  polyline->SetExtrusion(extrusion);
  return polyline;
}

std::unique_ptr<TNavoDXFEntity> TNavoDXFReader::ReadInsert(const TTmpEntity& Header) {
  std::vector<std::unique_ptr<TNavoDXFAttrib>> attribs;
  // Attribute records follow only when group 66 is 1; otherwise the next group already belongs to
  // another entity.
  if (Header.AttFlag == 1) {
    bool ended = false;
    for (;;) {
      if (FGroups.ReadCode() != 0) break;
      const std::string& name = FGroups.CurrentLine();
      TTmpEntity a;
      if (name == "SEQEND") {
        ReadEntityData(a);
        ended = true;
        break;
      }
      if (name != "ATTRIB") {
        // Some other entity began without a SEQEND; it goes back to be read as itself, and the
        // insertion keeps the attributes gathered so far.
        FGroups.PushBack();
        break;
      }
      if (!ReadEntityData(a)) {
        // An attribute cut off by the end of the text makes ReadEntity drop the whole insertion.
        FGroups.Bad = true;
        break;
      }
      FDrawing.FindLayer(Text(a.Layer));
      auto attrib = std::make_unique<TNavoDXFAttrib>();
      attrib->SetColorIndex(ColorOf(a.Color));
      attrib->FAttachPoint = a.P1;
      attrib->FAlignPoint = a.P2;
      attrib->FHeight = a.RadHgt;
      // The value is group 1 and the tag group 2.
      attrib->FTextstr = Text(a.TagStr);
      attrib->FTagString = Text(a.NameStr);
      attrib->FVisible = !FlagSet(a.Flag70, 1);
      attrib->FHorAlign = static_cast<int32_t>(std::clamp<int64_t>(a.Flag72, -1, 5));
      attrib->SetExtrusion(a.OCSZ);
      attribs.push_back(std::move(attrib));
    }
    if (!ended)
      FNotices.Add(FormatUserString(1124, {std::to_string(FGroups.CurrentLineNumber())}),
                   TNavoNoticeKind::Warning);
  }
  // Absent scale groups arrive as 0 and mean 1, and a written 0 is treated alike: a file giving
  // only 41 = 2 yields the scale (2, 1, 1).
  const auto factor = [](float F) { return F == 0.0f ? 1.0f : F; };
  // The insertion gets the block list and a name, not a block, so a block may be inserted ahead of
  // its own definition.
  return std::make_unique<TNavoDXFInsert>(&FDrawing.Blocks(), Header.OCSZ, Header.P1,
                                          T3DCoordinate{factor(Header.Fv1), factor(Header.Fv2), factor(Header.Fv3)},
                                          Header.Angle1, ColorOf(Header.Color), std::move(attribs),
                                          Text(Header.NameStr));
}

// If A inserts B and B inserts A, the walk starts at A, goes down into B and finds A still on the
// path, so B loses its insertion of A while A keeps that of B.
void TNavoDXFReader::CheckInsertions() {
  std::set<std::string> reported;
  const auto lookUp = [&](const TNavoDXFInsert& Insert) {
    TNavoDXFBlock* block = Insert.Block();
    if (block == nullptr && reported.insert(Insert.BlockName()).second)
      FNotices.Add(FormatUserString(1125, {Insert.BlockName()}));
    return block;
  };
  // A walk without recursion (hostile files nest deeply): 1 while a block is on the
  // path, 2 once it is done. An insertion of a block on the path would place the block
  // inside itself and is dropped.
  std::map<const TNavoDXFBlock*, int> state;
  for (const auto& root : FDrawing.Blocks()) {
    if (state[root.get()] != 0) continue;
    // Each path entry pairs a block with the index of the next entity to look at, so the walk
    // resumes there after a nested block is done.
    std::vector<std::pair<TNavoDXFBlock*, size_t>> path{{root.get(), 0}};
    state[root.get()] = 1;
    while (!path.empty()) {
      auto& [block, next] = path.back();
      if (next >= block->FEntities.size()) {
        state[block] = 2;
        path.pop_back();
        continue;
      }
      const auto* insert = dynamic_cast<const TNavoDXFInsert*>(block->FEntities[next].get());
      TNavoDXFBlock* target = insert != nullptr ? lookUp(*insert) : nullptr;
      if (target != nullptr && state[target] == 1) {
        FNotices.Add(FormatUserString(1126, {target->BlockName()}));
        block->FEntities.erase(block->FEntities.begin() + static_cast<std::ptrdiff_t>(next));
        // The index stays put, because erasing moved the following entity into this slot.
        continue;
      }
      // Advanced before emplace_back, which may move the path's storage and leave the references
      // block and next dangling.
      ++next;
      // A block already done (2) is not walked again, so one inserted many times costs a single
      // walk.
      if (target != nullptr && state[target] == 0) {
        state[target] = 1;
        path.emplace_back(target, 0);
      }
    }
  }
  // A layer is not part of any block, so its insertions cannot close a circle and only need the
  // check for missing blocks.
  for (int32_t i = 0; i < FDrawing.NumberOfLayers(); ++i)
    for (const auto& entity : FDrawing.GetLayer(i)->FEntities)
      if (const auto* insert = dynamic_cast<const TNavoDXFInsert*>(entity.get())) lookUp(*insert);
}

// ---- The drawing's entry points ----

TNavoDXFReadStatus TNavoDXFObject::LoadFromText(std::string_view Text, TNavoNotices& Notices) {
  // substr stops at the end of a shorter text, so an empty or tiny file simply fails to match.
  if (Text.substr(0, kBinarySignature.size()) == kBinarySignature) {
    Notices.Add(FormatUserString(1127, {FFileName}));
    return TNavoDXFReadStatus::NotDXF;
  }
  return TNavoDXFReader(*this, Text, Notices).Read();
}

TNavoDXFReadStatus TNavoDXFObject::LoadFromFile(TNavoNotices& Notices) {
  std::error_code error;
  // The error_code overload reports failure without throwing; size is used only after error has
  // been tested.
  const std::uintmax_t size = std::filesystem::file_size(FFileName, error);
  // Binary mode leaves line ends untranslated, so the bytes read match the file's size.
  std::ifstream file(FFileName, std::ios::binary);
  if (error || !file) {
    Notices.Add(FormatUserString(1128, {FFileName}));
    return TNavoDXFReadStatus::CannotOpen;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxDXFFileSize) {
    Notices.Add(FormatUserString(1129, {FFileName}));
    return TNavoDXFReadStatus::NotDXF;
  }
  std::string text(static_cast<size_t>(size), '\0');
  file.read(text.data(), static_cast<std::streamsize>(size));
  // Trims the buffer to what was really read, in case the file became shorter after its size was
  // taken.
  text.resize(static_cast<size_t>(file.gcount()));
  return LoadFromText(text, Notices);
}

}  // namespace navo
