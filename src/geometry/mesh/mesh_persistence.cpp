// The mesh in binary records and as Wavefront OBJ text.
#include <algorithm>
#include <string>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "geometry/geometry_error.h"
#include "geometry/mesh/poly_mesh.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// Point indices take 1, 2 or 4 bytes by the point count.
enum class TIndexWidth { Byte, Word, Integer };

// Save and load both derive the width from the point count and store no width in the record, so a
// changed limit here makes existing records unreadable. 254 points give one byte per index, 255
// give two, and 65535 give four.
TIndexWidth WidthFor(int32_t PointCount) {
  if (PointCount < 255) return TIndexWidth::Byte;
  if (PointCount < 65535) return TIndexWidth::Word;
  return TIndexWidth::Integer;
}

int32_t BytesOf(TIndexWidth Width) { return Width == TIndexWidth::Byte ? 1 : Width == TIndexWidth::Word ? 2 : 4; }

// The narrowing casts lose nothing as long as Index lies below the point count that chose Width:
// with 254 points the largest index is 253.
void WriteIndex(TNavoFileBuffer& Destination, TIndexWidth Width, int32_t Index) {
  switch (Width) {
    case TIndexWidth::Byte:
      Destination.Add(static_cast<uint8_t>(Index));
      return;
    case TIndexWidth::Word:
      Destination.Add(static_cast<uint16_t>(Index));
      return;
    case TIndexWidth::Integer:
      Destination.Add(Index);
      return;
  }
}

// The one- and two-byte forms are unsigned and widen to 0 or more. Only the four-byte form can
// come back negative, which is why the callers also test for indices below zero.
int32_t ReadIndex(TNavoFileBuffer& Source, TIndexWidth Width) {
  switch (Width) {
    case TIndexWidth::Byte: {
      uint8_t value = 0;
      Source.Load(value);
      return value;
    }
    case TIndexWidth::Word: {
      uint16_t value = 0;
      Source.Load(value);
      return value;
    }
    case TIndexWidth::Integer:
      break;
  }
  int32_t value = 0;
  Source.Load(value);
  return value;
}

// Throws the one exception type that TNavoPolyMesh::LoadBinary catches to empty the mesh, so any
// refusal raised while elements load also discards what was read before it.
[[noreturn]] void RefuseRecord(const std::string& Reason) {
  throw TNavoGeometryError(FormatUserString(5975, {Reason}));
}

// The largest ring count that fits the single byte written by TNavoPolyMeshFace::SaveBinary.
constexpr int32_t kMaxStoredRing = 255;

}  // namespace

// A place in its mesh's own frame, which the mesh's holder places (a wrapped tank's box).
void TNavoPolyMeshPoint::Transfer(TNavoFieldTransfer& t) { t.Point(FCoordinate, pkFixed); }

void TNavoPolyMeshPoint::SaveBinary(TNavoFileBuffer& Destination) const {
  // Transfer serves both directions and therefore isn't const; the cast lets the save share the
  // one field list with LoadBinary, so the two can't drift apart.
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoPolyMeshPoint*>(this)->Transfer(t);
}

void TNavoPolyMeshPoint::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoPolyMeshEdge::SaveBinary(TNavoFileBuffer& Destination) const {
  // The width comes from the owner's current point count, so points must not be added or removed
  // between writing the points and writing the edges and faces.
  const TIndexWidth width = WidthFor(Owner()->NumberOfPoints());
  WriteIndex(Destination, width, FStartpoint->VertexIndex());
  WriteIndex(Destination, width, FEndpoint->VertexIndex());
  Destination.Add(FCrease);
}

void TNavoPolyMeshEdge::LoadBinary(TNavoFileBuffer& Source, TNavoPolyMesh& OwnerMesh) {
  const int32_t count = OwnerMesh.NumberOfPoints();
  const TIndexWidth width = WidthFor(count);
  const int32_t start = ReadIndex(Source, width);
  const int32_t end = ReadIndex(Source, width);
  Source.Load(FCrease);
  // All three fields are read before the check, and the check comes before Point() is called with
  // either index. The message names the start index if that is the bad one, otherwise the end
  // index.
  if (start < 0 || start >= count || end < 0 || end >= count)
    RefuseRecord(
        FormatUserString(5976, {std::to_string(start < 0 || start >= count ? start : end), std::to_string(count)}));
  FStartpoint = OwnerMesh.Point(start);
  FEndpoint = OwnerMesh.Point(end);
  // Both end points must know the edge before the faces load, because faces look up their sides by
  // pairs of points.
  FStartpoint->AddEdge(this);
  FEndpoint->AddEdge(this);
  FFaces.reserve(2);
}

void TNavoPolyMeshFace::SaveBinary(TNavoFileBuffer& Destination) const {
  const TIndexWidth width = WidthFor(Owner()->NumberOfPoints());
  Destination.Add(static_cast<uint8_t>(FPoints.size()));
  for (const TNavoPolyMeshPoint* p : FPoints) WriteIndex(Destination, width, p->VertexIndex());
}

void TNavoPolyMeshFace::LoadBinary(TNavoFileBuffer& Source, TNavoPolyMesh& OwnerMesh) {
  const int32_t count = OwnerMesh.NumberOfPoints();
  const TIndexWidth width = WidthFor(count);
  uint8_t n = 0;
  Source.Load(n);
  // A ring count that needs more bytes than remain is refused before any index is read: 4 points
  // at two bytes each need 8. The product is formed in 64 bits.
  if (static_cast<int64_t>(n) * BytesOf(width) > Source.BytesLeft())
    RefuseRecord(FormatUserString(5977, {std::to_string(n)}));
  std::vector<int32_t> indices(n);
  for (int32_t& index : indices) {
    index = ReadIndex(Source, width);
    if (index < 0 || index >= count)
      RefuseRecord(FormatUserString(5978, {std::to_string(index), std::to_string(count)}));
  }
  // A ring through one point twice has no edge structure the mesh can keep.
  std::vector<int32_t> sorted = indices;
  // Sorting a copy brings equal indices together and leaves the ring's own order intact. The ring
  // 4, 7, 4 sorts to 4, 4, 7 and is refused with index 4.
  std::sort(sorted.begin(), sorted.end());
  if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
    RefuseRecord(FormatUserString(5979, {std::to_string(*twice)}));
  for (const int32_t index : indices) AddPoint(OwnerMesh.Point(index));
  if (n == 0) return;
  // Each side is looked up among the edges already loaded, and the modulo closes the ring: three
  // points give the sides 0-1, 1-2 and 2-0. A side without a stored edge stays unlinked; no edge
  // is created for it.
  for (size_t i = 0; i < FPoints.size(); ++i)
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(FPoints[i], FPoints[(i + 1) % FPoints.size()]))
      edge->AddFace(this);
}

void TNavoPolyMesh::SaveBinary(TNavoFileBuffer& Destination) {
  // A ring count is one byte: refuse before anything is written rather than corrupt
  // the record.
  for (const TNavoPolyMeshFace* face : FFaces)
    if (face->NumberOfpoints() > kMaxStoredRing)
      throw TNavoGeometryError(FormatUserString(5980, {std::to_string(face->NumberOfpoints())}));
  // Sorting has to come before the points are written, since edges and faces refer to points by
  // index and the loader resolves an index by the order in which points were stored.
  SortPoints();
  Destination.Add(NumberOfPoints());
  for (const TNavoPolyMeshPoint* p : FPoints) p->SaveBinary(Destination);
  Destination.Add(NumberOfEdges());
  for (const TNavoPolyMeshEdge* e : FEdges) e->SaveBinary(Destination);
  Destination.Add(NumberOfFaces());
  int32_t shells = 0;
  // Moves the shell faces to the front by swapping, so one count can replace a flag per face.
  // Inner, shell, shell becomes shell, shell, inner with a count of 2. Saving therefore changes
  // the order of FFaces, and FFacesSorted is reset when a swap happens.
  for (size_t i = 0; i < FFaces.size(); ++i) {
    if (!FFaces[i]->ShellElement()) continue;
    if (static_cast<size_t>(shells) != i) {
      std::swap(FFaces[shells], FFaces[i]);
      FFacesSorted = false;
    }
    ++shells;
  }
  Destination.Add(shells);
  for (const TNavoPolyMeshFace* f : FFaces) f->SaveBinary(Destination);
}

void TNavoPolyMesh::LoadBinary(TNavoFileBuffer& Source) {
  try {
    int32_t np = 0;
    Source.Load(np);
    // Each count is checked against the bytes left before memory is reserved for it, so a damaged
    // count can't ask for a huge allocation. The 64-bit product keeps a large count from
    // overflowing.
    if (np < 0 || static_cast<int64_t>(np) * 12 > Source.BytesLeft())
      RefuseRecord(FormatUserString(5981, {std::to_string(np)}));
    FPoints.reserve(FPoints.size() + np);
    for (int32_t i = 0; i < np; ++i) NewPoint(ZeroPoint)->LoadBinary(Source);
    InvalidatePointIndex();
    const TIndexWidth width = WidthFor(np);
    int32_t ne = 0;
    Source.Load(ne);
    // An edge takes two indices and one crease byte: with 300 points that is 2 * 2 + 1 = 5 bytes.
    if (ne < 0 || static_cast<int64_t>(ne) * (2 * BytesOf(width) + 1) > Source.BytesLeft())
      RefuseRecord(FormatUserString(5982, {std::to_string(ne)}));
    FEdges.reserve(FEdges.size() + ne);
    for (int32_t i = 0; i < ne; ++i) {
      auto* edge = new TNavoPolyMeshEdge();
      edge->FListed = true;
      // The edge joins the list before it loads, so that if its record is refused, Clear() in the
      // handler finds it there.
      FEdges.push_back(edge);
      edge->LoadBinary(Source, *this);
    }
    int32_t nf = 0, ns = 0;
    Source.Load(nf);
    Source.Load(ns);
    // A face takes at least its count byte, so there can't be more faces than bytes left.
    if (nf < 0 || nf > Source.BytesLeft()) RefuseRecord(FormatUserString(5983, {std::to_string(nf)}));
    FFaces.reserve(FFaces.size() + nf);
    for (int32_t i = 0; i < nf; ++i) {
      TNavoPolyMeshFace* face = NewFace();
      face->LoadBinary(Source, *this);
      // The index i counts faces as stored, including pointless ones that are dropped, so the
      // comparison with ns holds even when FFaces ends up shorter than nf.
      face->FShellElement = i < ns;
      // A ring without points belongs to no mesh and bounds nothing: it is left out.
      if (face->FPoints.empty()) {
        // DeleteFace takes the face out of the mesh; freeing it is a separate step.
        DeleteFace(face);
        delete face;
      }
    }
    // A record cut short reads zeros for what is missing.
    if (Source.Error()) RefuseRecord(GetUserString(5984));
  } catch (const TNavoGeometryError&) {
    // The caller gets an empty mesh and the exception, not a partly loaded mesh.
    Clear();
    throw;
  }
  // What Rebuild derives is not in the record, so the mesh is marked for rebuilding; users such as
  // CalcVolProperties do that on demand.
  SetBuild(false);
}

void TNavoPolyMesh::ExportObjFile(std::vector<std::string>& Strings) {
  if (!FBuild) Rebuild();
  Strings.push_back("# Vantrelia model");
  // The "v" lines must appear in index order, because the face lines refer to them by position.
  SortPoints();
  for (const TNavoPolyMeshPoint* p : FPoints) {
    const T3DCoordinate& c = p->Coordinate();
    // Writes the axes in the order Y, Z, X, so the point (10, 2, 5) becomes 2, 5, 10. This is a
    // cyclic exchange, which keeps handedness and so the winding of the faces.
    Strings.push_back("v " + FormatFixed(c.Y, 7, 4) + " " + FormatFixed(c.Z, 7, 4) + " " + FormatFixed(c.X, 7, 4));
  }
  for (const TNavoPolyMeshFace* f : FFaces) {
    std::string line = "f";
    for (const TNavoPolyMeshPoint* p : f->Points()) {
      const int32_t index = p->VertexIndex();
      // OBJ counts vertices from 1, so mesh index 0 is written as 1. A point with a negative index
      // is left out of the line.
      if (index >= 0) line += " " + std::to_string(index + 1);
    }
    Strings.push_back(std::move(line));
  }
}

}  // namespace navo
