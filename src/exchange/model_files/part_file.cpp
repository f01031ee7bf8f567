/*
 * Turns a stored geometry part into lists of layers, points, edges, faces and curves, then merges
 * those lists into a working surface. ReadPartFile fills a TNavoPartFile and refuses bad indices
 * while reading; CheckPartPlacement and AddPart then scale its points by the same factor. Edges,
 * faces and curves refer to points by position in the list, so file order must survive from
 * reading to adding. AddPart leans on the index checks made on reading and does not undo a partial
 * addition.
 */
#include "exchange/model_files/part_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_record_count.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

constexpr int32_t kNotAPartFileString = 114;
// User-string numbers: where a count or a short read is refused, and what is counted.
constexpr int32_t kPartData = 5197, kLayers = 5200, kControlPoints = 5137, kEdges = 5201, kFaces = 5202,
                  kPoints = 5203, kCurves = 5205;

bool IsPartHeader(const std::string& Text) {
  std::string upper = Text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper == "VANTRELIA PARTFILE" || upper == "BROVATANE PARTFILE";
}

// Valid positions are 0 to Count - 1: with Count 5, 4 passes and 5 throws, while -1 passes only
// with NoneAllowed. After a failed read the value is returned unchecked, because RefuseShortRead
// at the end of ReadPartFile deals with that case; the index must not be used before then.
int32_t ReadPartIndex(TNavoFileBuffer& Source, int32_t Count, bool NoneAllowed, int32_t What) {
  int32_t index = 0;
  Source.Load(index);
  if ((index >= 0 && index < Count) || (NoneAllowed && index == -1) || Source.Error()) return index;
  throw TNavoVersionedFileError(FormatUserString(5198, {std::to_string(index), GetUserString(What)}));
}

// Where a point of the part lies in a model of Units.
T3DCoordinate PointIn(const TNavoSubdivisionControlPoint& Point, float Factor) {
  const T3DCoordinate c = Point.Coordinate();
  return T3DCoordinate{c.X * Factor, c.Y * Factor, c.Z * Factor};
}

}  // namespace

// Defaulted here, where TNavoSubdivisionSurface is complete, since the header only declares it and
// unique_ptr must be able to delete it. After a move the raw pointers in Layers and Points still
// hold, as the surface itself stays where it is on the heap.
TNavoPartFile::TNavoPartFile() = default;
TNavoPartFile::~TNavoPartFile() = default;
TNavoPartFile::TNavoPartFile(TNavoPartFile&&) noexcept = default;
TNavoPartFile& TNavoPartFile::operator=(TNavoPartFile&&) noexcept = default;

// Faces and curves need no test: a face read from a file must name a layer, and a curve without
// points is skipped by AddPart.
bool TNavoPartFile::Empty() const {
  return Layers.empty() && Points.empty() && Edges.empty();
}

TNavoPartFile ReadPartFile(TNavoFileBuffer& Source) {
  Source.Reset();
  // A header longer than this is no part header: its length is not followed.
  if (Source.BytesLeft() < 4) throw TNavoVersionedFileError(GetUserString(kNotAPartFileString));
  int32_t length = 0;
  // Copies the length without moving the read position, so Load below still finds it in front of
  // the text.
  std::memcpy(&length, Source.ValidBytes().data(), 4);
  if (length < 0 || length > 64) throw TNavoVersionedFileError(GetUserString(kNotAPartFileString));
  std::string header;
  Source.Load(header);
  if (Source.Error() || !IsPartHeader(header)) throw TNavoVersionedFileError(GetUserString(kNotAPartFileString));
  ReadFileVersion(Source);

  TNavoPartFile part;
  part.Scratch = std::make_unique<TNavoSubdivisionSurface>();
  TNavoSubdivisionSurface& scratch = *part.Scratch;
  int32_t units = 0;
  Source.Load(units);
  if (!Source.Error() && units != fuMetric_M && units != fuImperial_FT)
    throw TNavoVersionedFileError(FormatUserString(5199, {std::to_string(units)}));
  part.Units = static_cast<TNavoUnitType>(units);
  const std::string partData = GetUserString(kPartData);
  // MinRecord is the fewest bytes one record can take, added up from its fields: an edge is two
  // 4-byte indices and a 1-byte flag, so 9.
  const auto count = [&](int32_t MinRecord, int32_t What) {
    return ReadRecordCount(Source, MinRecord, GetUserString(What), partData);
  };
  const int32_t layers = count(4 + 4 + 4 + 3, kLayers);
  for (int32_t i = 0; i < layers; ++i) {
    part.Layers.push_back(scratch.AddNewLayer());
    part.Layers.back()->LoadBinary(Source);
  }
  const int32_t points = count(12 + 1 + 1, kControlPoints);
  for (int32_t i = 0; i < points; ++i) {
    part.Points.push_back(scratch.AddControlPoint());
    part.Points.back()->LoadBinary(Source);
  }
  const int32_t edges = count(4 + 4 + 1, kEdges);
  for (int32_t i = 0; i < edges; ++i) {
    TNavoPartFile::TEdge edge;
    edge.Start = ReadPartIndex(Source, points, true, kEdges);
    edge.End = ReadPartIndex(Source, points, true, kEdges);
    Source.Load(edge.Crease);
    part.Edges.push_back(edge);
  }
  const int32_t faces = count(4 + 4, kFaces);
  for (int32_t i = 0; i < faces; ++i) {
    TNavoPartFile::TFace face;
    const int32_t n = ReadRecordCount(Source, 4, GetUserString(kPoints), GetUserString(5204));
    for (int32_t k = 0; k < n; ++k) face.Points.push_back(ReadPartIndex(Source, points, false, kFaces));
    face.Layer = ReadPartIndex(Source, layers, false, kFaces);
    part.Faces.push_back(std::move(face));
  }
  const int32_t curves = count(4, kCurves);
  for (int32_t i = 0; i < curves; ++i) {
    std::vector<int32_t> curve;
    const int32_t n = ReadRecordCount(Source, 4, GetUserString(kPoints), GetUserString(5206));
    // A count of 1 is taken to have no index after it, so none is read; the curve is still stored,
    // empty.
    for (int32_t k = 0; n > 1 && k < n; ++k) curve.push_back(ReadPartIndex(Source, points, false, kCurves));
    part.Curves.push_back(std::move(curve));
  }
  // Loads past the end only set the error state, so this check must stay before the return.
  RefuseShortRead(Source, partData);
  return part;
}

void CheckPartPlacement(const TNavoPartFile& Part, TNavoUnitType Units, TNavoPlacementCheck& Check) {
  // The length of one part unit in Units: metres to feet gives about 3.28, so X = 2 becomes about
  // 6.56.
  const float factor = ConvertLength(Part.Units, Units, 1.0f);
  for (size_t i = 0; i < Part.Points.size() && !Check.Refused(); ++i)
    Check.Point(PointIn(*Part.Points[i], factor), [i] { return FormatUserString(5207, {std::to_string(i + 1)}); });
}

void AddPart(TNavoSubdivisionSurface& Surface, const TNavoPartFile& Part, TNavoUnitType Units) {
  const float factor = ConvertLength(Part.Units, Units, 1.0f);
  std::vector<TNavoSubdivisionLayer*> layers;
  for (const TNavoSubdivisionLayer* stored : Part.Layers) {
    const TNavoSubdivisionLayer& read = *stored;
    TNavoSubdivisionLayer* layer = Surface.AddNewLayer();
    layer->AssignProperties(read);
    layer->SetName(read.Description());
    layer->SetVisible(read.Visible());
    layer->MaterialDensity = ConvertDensity(Part.Units, Units, read.MaterialDensity);
    layers.push_back(layer);
  }
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const TNavoSubdivisionControlPoint* stored : Part.Points) {
    const TNavoSubdivisionControlPoint& read = *stored;
    TNavoSubdivisionControlPoint* point = Surface.AddControlPoint();
    point->SetCoordinate(PointIn(read, factor));
    point->SetVertexType(read.VertexType());
    point->SetLocked(read.Locked());
    if (read.Selected()) point->SetSelected(true);
    points.push_back(point);
  }
  std::vector<TNavoSubdivisionEdge*> edges;
  for (const TNavoPartFile::TEdge& read : Part.Edges) {
    // An end of -1 means no edge and would turn into a huge subscript in the casts below; an edge
    // from a point to itself is dropped as well.
    if (read.Start < 0 || read.End < 0 || read.Start == read.End) continue;
    TNavoSubdivisionEdge* edge = Surface.AddControlEdge(points[static_cast<size_t>(read.Start)],
                                                        points[static_cast<size_t>(read.End)]);
    if (edge == nullptr) continue;
    // The stored flag is set now, but creases due to missing faces wait until the faces are in,
    // when NumberOfFaces is final.
    edge->SetCreaseDirect(read.Crease);
    edges.push_back(edge);
  }
  for (const TNavoPartFile::TFace& read : Part.Faces) {
    std::vector<TNavoSubdivisionControlPoint*> corners;
    for (int32_t index : read.Points) corners.push_back(points[static_cast<size_t>(index)]);
    Surface.AddControlFace(corners, false, layers[static_cast<size_t>(read.Layer)]);
  }
  // The part's outer boundary, and any seam that lost a face, is a crease.
  for (TNavoSubdivisionEdge* edge : edges)
    if (edge->NumberOfFaces() != 2 && !edge->Crease()) edge->SetCrease(true);
  for (const std::vector<int32_t>& read : Part.Curves) {
    if (read.size() < 2) continue;
    auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&Surface);
    for (int32_t index : read) curve->AddPoint(points[static_cast<size_t>(index)]);
    // Taken before the move, which leaves curve null.
    TNavoSubdivisionControlCurve* added = curve.get();
    Surface.AddControlCurve(std::move(curve));
    // Points 4, 7, 9 look up the edges 4-7 and 7-9; a pair with no edge between them is passed
    // over.
    for (size_t k = 1; k < read.size(); ++k)
      if (TNavoSubdivisionEdge* e = Surface.EdgeExists(points[static_cast<size_t>(read[k - 1])],
                                                      points[static_cast<size_t>(read[k])]))
        e->SetCurve(added);
  }
}

}  // namespace navo
