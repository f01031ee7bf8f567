// The hull surface's exchange files besides the model file: the control-net exchange
// body, the surface exchange body with limit positions, and Wavefront OBJ text.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/subdivision_surface_files.h"
#include "platform/number_format.h"

namespace navo {
namespace {

// Writes the surface into a byte buffer or into OBJ text lines, and reads the control-net body
// back. The net body holds layers, points, edges and faces; the surface body holds layers, limit
// points, control curves and faces. Both name points by their position, so the control points are
// sorted before they are written. The import builds a whole net in a scratch surface and hands it
// over at the end, while the OBJ export numbers its vertices first and writes the faces from those
// numbers.
constexpr int32_t kCouldNotFindEdgeString = 201;
// A face may name a layer beyond those stored, which the import then makes; beyond
// this many layers such an index is taken as damage rather than followed.
constexpr int32_t kMaxImportedLayers = 10000;

constexpr int32_t kExchangeData = 5995;

// Refusal is the user string that names where the index was read ("%1" the index).
TNavoSubdivisionControlPoint* ImportedPoint(const TNavoSubdivisionSurface& S, int32_t Index, int32_t Refusal) {
  TNavoSubdivisionControlPoint* p = S.GetControlPoint(Index);
  if (p == nullptr) throw TNavoGeometryError(FormatUserString(Refusal, {std::to_string(Index)}));
  return p;
}

std::string ObjNumber(float Value) { return FormatFixed(Value, 7, 4); }

// The control faces as both exchange bodies store them: corner indices, layer, selection.
void WriteControlFaces(const TNavoSubdivisionSurface& Surface, TNavoFileBuffer& Buffer) {
  // Corner indices refer to the order of the control points, so the caller must have sorted and
  // written the points before. A face without a layer is stored with layer 0.
  Buffer.Add(static_cast<int32_t>(Surface.ControlFaces().size()));
  for (const auto& f : Surface.ControlFaces()) {
    Buffer.Add(f->NumberOfpoints());
    for (const TNavosubdivisionPoint* p : f->Points()) {
      Buffer.Add(Surface.IndexOfControlPoint(static_cast<const TNavoSubdivisionControlPoint*>(p)));
    }
    Buffer.Add(f->Layer() != nullptr ? f->Layer()->LayerIndex() : 0);
    Buffer.Add(f->Selected());
  }
}

}  // namespace

void TNavoSubdivisionFiles::ExportNetExchangeFile(TNavoFileBuffer& Buffer) {
  // ImportNetExchangeFile reads these fields back in the same order, so a change here needs the
  // same change there.
  Buffer.Add(static_cast<int32_t>(FSurface.Layers().size()));
  for (const auto& layer : FSurface.Layers()) {
    Buffer.Add(layer->Name());
    Buffer.Add(layer->LayerID());
    Buffer.Add(static_cast<int32_t>(layer->Color()));
    Buffer.Add(layer->Visible());
    Buffer.Add(layer->Developable());
    Buffer.Add(layer->Symmetric());
    Buffer.Add(layer->UseForIntersections());
    Buffer.Add(layer->UseInHydrostatics());
    Buffer.Add(layer->ShowInLinesplan());
    Buffer.Add(layer->MaterialDensity);
    Buffer.Add(layer->Thickness);
  }
  // Has to run before the first point is written: the edges and faces below store positions in
  // this order.
  FSurface.SortControlPoints();
  Buffer.Add(static_cast<int32_t>(FSurface.ControlPoints().size()));
  for (const auto& p : FSurface.ControlPoints()) {
    Buffer.Add(p->Coordinate());
    Buffer.Add(static_cast<int32_t>(p->VertexType()));
    Buffer.Add(p->Selected());
  }
  Buffer.Add(static_cast<int32_t>(FSurface.ControlEdges().size()));
  for (const auto& e : FSurface.ControlEdges()) {
    Buffer.Add(FSurface.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(e->StartPoint())));
    Buffer.Add(FSurface.IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(e->EndPoint())));
    Buffer.Add(e->Crease());
    Buffer.Add(e->Selected());
  }
  WriteControlFaces(FSurface, Buffer);
}

void TNavoSubdivisionFiles::ImportNetExchangeFile(TNavoFileBuffer& Source) {
  // Read into a scratch surface: a body that names what it does not hold is rejected
  // before this surface is cleared.
  TNavoSubdivisionSurface scratch;
  // The sum is the least one layer takes: 4 bytes each for name, id and colour, 6 for the flags
  // and 8 for the two plating values, 26 in all.
  const int32_t layers = ReadRecordCount(Source, 4 + 4 + 4 + 6 + 8, GetUserString(5200), GetUserString(kExchangeData));
  for (int32_t i = 0; i < layers; ++i) {
    // Layers that the scratch surface already has are filled first, so stored layer i ends up at
    // position i, which the faces refer to.
    TNavoSubdivisionLayer* layer = i < scratch.NumberOfLayers() ? scratch.GetLayer(i) : scratch.AddNewLayer();
    std::string name;
    Source.Load(name);
    layer->SetName(name);
    int32_t id = 0, color = 0;
    Source.Load(id);
    layer->SetLayerID(id);
    // Keeps the last used id from falling behind the ids read: 3, 7 and 5 leave it at 7 or above.
    if (id > scratch.LastusedLayerID()) scratch.SetLastusedLayerID(id);
    Source.Load(color);
    layer->SetColor(color);
    bool flags[6] = {};
    for (bool& flag : flags) Source.Load(flag);
    layer->SetVisible(flags[0]);
    layer->SetDevelopable(flags[1]);
    layer->SetSymmetric(flags[2]);
    layer->SetUseForIntersections(flags[3]);
    layer->SetUseInHydrostatics(flags[4]);
    layer->SetShowInLinesplan(flags[5]);
    Source.Load(layer->MaterialDensity);
    Source.Load(layer->Thickness);
    // After a failed read the values do not come from the file, so the check is skipped and the
    // short read is refused at the end.
    if (!Source.Error()) RefuseUnruledPlating<TNavoGeometryError>(*layer);
  }
  const int32_t points = ReadRecordCount(Source, 12 + 4 + 1, GetUserString(5137), GetUserString(kExchangeData));
  for (int32_t i = 0; i < points; ++i) {
    TNavoSubdivisionControlPoint* p = scratch.AddControlPoint();
    T3DCoordinate c;
    int32_t type = 0;
    bool selected = false;
    Source.Load(c);
    Source.Load(type);
    Source.Load(selected);
    if (!Source.Error() && !InModelSpace(c))
      RefuseUnplacedPoint<TNavoGeometryError>(c, FormatUserString(5999, {std::to_string(i)}));
    p->SetCoordinateDirect(c);
    p->SetVertexType(type >= svRegular && type <= svCorner ? static_cast<TNavoVertexType>(type) : svRegular);
    if (selected) p->SetSelected(true);
  }
  const int32_t edges = ReadRecordCount(Source, 4 + 4 + 1 + 1, GetUserString(5991), GetUserString(kExchangeData));
  for (int32_t i = 0; i < edges; ++i) {
    int32_t start = 0, end = 0;
    bool crease = false, selected = false;
    Source.Load(start);
    Source.Load(end);
    Source.Load(crease);
    Source.Load(selected);
    // An end stored as -1 is taken as point 0; another index with no point behind it throws. Face
    // corners get no such allowance.
    TNavoSubdivisionControlPoint* p1 = ImportedPoint(scratch, start == -1 ? 0 : start, 5997);
    TNavoSubdivisionControlPoint* p2 = ImportedPoint(scratch, end == -1 ? 0 : end, 5997);
    auto edge = std::make_unique<TNavoSubdivisionControlEdge>(&scratch);
    edge->SetControlEdge(true);
    edge->SetStartPoint(p1);
    edge->SetEndPoint(p2);
    // Both points must list the edge before the faces are read, because EdgeBetween looks it up
    // from the corners.
    p1->AddEdge(edge.get());
    p2->AddEdge(edge.get());
    edge->SetCreaseDirect(crease);
    scratch.AdoptControlEdge(std::move(edge));
  }
  const int32_t faces = ReadRecordCount(Source, 4 + 4 + 1, GetUserString(5993), GetUserString(kExchangeData));
  int32_t missingEdges = 0;
  for (int32_t i = 0; i < faces; ++i) {
    const int32_t n = ReadRecordCount(Source, 4, GetUserString(5203), GetUserString(5996));
    std::vector<TNavoSubdivisionControlPoint*> corners;
    for (int32_t k = 0; k < n; ++k) {
      int32_t index = 0;
      Source.Load(index);
      corners.push_back(ImportedPoint(scratch, index, 5998));
    }
    int32_t layerIndex = 0;
    bool selected = false;
    Source.Load(layerIndex);
    Source.Load(selected);
    // Checked before layers are added to reach the index: with 3 layers and index 12, ten more are
    // made below so that position 12 exists.
    if (layerIndex < 0 || layerIndex >= kMaxImportedLayers) {
      throw TNavoGeometryError(FormatUserString(6000, {std::to_string(layerIndex)}));
    }
    auto owned = std::make_unique<TNavoSubdivisionControlFace>(&scratch);
    TNavoSubdivisionControlFace* face = owned.get();
    scratch.AdoptControlFace(std::move(owned));
    for (TNavoSubdivisionControlPoint* p : corners) face->AddPoint(p);
    for (int32_t k = 0; k < n; ++k) {
      // Each corner is paired with the one before it; with four corners, k = 0 pairs corners 3 and
      // 0, so the closing side is covered. A side without an edge is counted and leads to one
      // notice, not a refusal.
      TNavoSubdivisionEdge* e = EdgeBetween(corners[(k + n - 1) % n], corners[k]);
      if (e != nullptr) {
        e->AddFace(face);
      } else {
        ++missingEdges;
      }
    }
    while (scratch.NumberOfLayers() <= layerIndex) scratch.AddNewLayer();
    scratch.GetLayer(layerIndex)->AddControlFace(face);
  }
  // A body cut short, an empty file among them, is refused whole.
  RefuseShortRead(Source, GetUserString(kExchangeData));

  FSurface.Clear();
  TSubdivisionNotifyEvent saved = FSurface.OnChangeLayerData;
  // The handler is taken off while the net moves over, then called once at the end, when the
  // layers, the build flag and the initialized flag are in place.
  FSurface.OnChangeLayerData = nullptr;
  FSurface.TakeControlNet(scratch, true);
  FSurface.OnChangeLayerData = saved;
  if (missingEdges > 0) FSurface.Notices().Add(GetUserString(kCouldNotFindEdgeString) + "!");
  FSurface.SetBuild(false);
  FSurface.SetInitialized(true);
  if (FSurface.OnChangeLayerData) FSurface.OnChangeLayerData(&FSurface);
  if (FSurface.OnChangeActiveLayer) FSurface.OnChangeActiveLayer(&FSurface, FSurface.GetLayer(0));
}

void TNavoSubdivisionFiles::ExportSurfaceExchangeFile(TNavoFileBuffer& Buffer) {
  Buffer.Add(static_cast<int32_t>(FSurface.Layers().size()));
  for (const auto& layer : FSurface.Layers()) layer->SaveBinary(Buffer);
  FSurface.SortControlPoints();
  Buffer.Add(static_cast<int32_t>(FSurface.ControlPoints().size()));
  // Points are stored here as limit positions, without vertex type or selection, and no edges are
  // written.
  for (const auto& p : FSurface.ControlPoints()) Buffer.Add(p->LimitPoint());
  Buffer.Add(static_cast<int32_t>(FSurface.ControlCurves().size()));
  for (const auto& c : FSurface.ControlCurves()) {
    Buffer.Add(c->NumberOfControlPoints());
    for (int32_t k = 0; k < c->NumberOfControlPoints(); ++k) {
      Buffer.Add(FSurface.IndexOfControlPoint(c->GetControlPoint(k)));
    }
  }
  WriteControlFaces(FSurface, Buffer);
}

void TNavoSubdivisionFiles::ExportObjFile(bool ExportControlNet, std::vector<std::string>& Strings) {
  if (!FSurface.Build()) FSurface.Rebuild();
  std::vector<const TNavosubdivisionPoint*> points;
  if (ExportControlNet) {
    FSurface.SortControlPoints();
    for (const auto& p : FSurface.ControlPoints()) points.push_back(p.get());
  } else {
    // The computed mesh keeps its points in a fixed order of its own.
    FSurface.MakePendingElements();
    for (const auto& p : FSurface.Points()) points.push_back(p.get());
  }
  Strings.push_back(ExportControlNet ? "# Brovatane model" : "# Vantrelia model");
  std::unordered_map<const TNavosubdivisionPoint*, int32_t> vertex, mirrorVertex;
  // Writes Y, Z, X: the point (1, 2, 3) becomes 2, 3, 1. Y is passed separately so that the
  // mirrored half can negate it.
  auto vertexLine = [&Strings](const T3DCoordinate& P, float Y) {
    Strings.push_back("v " + ObjNumber(Y) + " " + ObjNumber(P.Z) + " " + ObjNumber(P.X));
  };
  for (const TNavosubdivisionPoint* p : points) {
    // Numbers follow the order of the lines from 1, as OBJ counts, which leaves 0 to mean no
    // vertex. The right side is evaluated before the entry is inserted (the C++17 rule), so the
    // first point gets 1, not 2.
    vertex[p] = static_cast<int32_t>(vertex.size()) + 1;
    vertexLine(p->Coordinate(), p->Coordinate().Y);
  }
  const int32_t firstPart = static_cast<int32_t>(points.size());
  if (FSurface.DrawMirror) {
    for (const TNavosubdivisionPoint* p : points) {
      // Points at or below Y = 0 get no mirror vertex; mirrored faces reuse the original there, so
      // the halves join along the centre plane. With 100 points the first mirror vertex is 101.
      if (p->Coordinate().Y <= 0.0f) continue;
      mirrorVertex[p] = static_cast<int32_t>(mirrorVertex.size()) + 1 + firstPart;
      vertexLine(p->Coordinate(), -p->Coordinate().Y);
    }
  }
  auto indexIn = [](const std::unordered_map<const TNavosubdivisionPoint*, int32_t>& Map,
                    const TNavosubdivisionPoint* P) {
    const auto it = Map.find(P);
    return it == Map.end() ? 0 : it->second;
  };
  // A face line of fewer than three indices is no OBJ face: it is left out and noted once
  // in the surface's notices, for the command to show.
  int32_t leftOut = 0;
  auto faceLine = [&](const std::vector<int32_t>& Indices) {
    if (Indices.size() < 3) {
      ++leftOut;
      return;
    }
    std::string line = "f";
    for (const int32_t i : Indices) line += " " + std::to_string(i);
    Strings.push_back(line);
  };
  auto faceLines = [&](const TNavoSubdivisionFace& Face, bool Mirror) {
    std::vector<int32_t> indices;
    for (const TNavosubdivisionPoint* p : Face.Points()) {
      if (const int32_t i = indexIn(vertex, p)) indices.push_back(i);
    }
    faceLine(indices);
    if (!Mirror) return;
    indices.clear();
    // Mirroring reverses the winding, so the corners are walked backwards. With corners 1, 2, 3,
    // 4, of which 1 and 4 lie at Y = 0 and 2 and 3 have mirrors 11 and 12, the lines are 1 2 3 4
    // and 4 12 11 1.
    for (int32_t k = Face.NumberOfpoints() - 1; k >= 0; --k) {
      const TNavosubdivisionPoint* p = Face.GetPoint(k);
      int32_t i = indexIn(mirrorVertex, p);
      if (i == 0) i = indexIn(vertex, p);
      if (i != 0) indices.push_back(i);
    }
    faceLine(indices);
  };
  for (const auto& face : FSurface.ControlFaces()) {
    const TNavoSubdivisionLayer* layer = face->Layer();
    // The vertices of skipped faces stay in the text, because the numbering already counts them.
    if (layer == nullptr || !layer->Visible()) continue;
    // Mirror vertices were written without regard to layers; whether a face uses them is settled
    // here.
    const bool mirror = FSurface.DrawMirror && layer->Symmetric();
    if (ExportControlNet) {
      faceLines(*face, mirror);
    } else {
      for (const auto& child : face->Children()) faceLines(*child, mirror);
    }
  }
  if (leftOut > 0) {
    FSurface.Notices().Add(FormatUserString(6001, {std::to_string(leftOut)}), TNavoNoticeKind::Warning);
  }
}

}  // namespace navo
