#include "exchange/formats/collada_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "exchange/formats/xml_document.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/transformation_matrix.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace collada_detail {

// A number as files write it, independent of the user's locale; false for anything else.
bool ReadNumber(std::string_view Word, float& Value) {
  if (!Word.empty() && Word.front() == '+') Word.remove_prefix(1);
  const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
  return error == std::errc() && end == Word.data() + Word.size();
}

bool ReadIndex(std::string_view Word, int64_t& Value) {
  if (!Word.empty() && Word.front() == '+') Word.remove_prefix(1);
  const auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
  return error == std::errc() && end == Word.data() + Word.size();
}

// The reference of an url: without its leading "#".
std::string Reference(const TNavoXMLNode& Element) {
  std::string url;
  if (!Element.HasParam("url", url)) return {};
  if (!url.empty() && url.front() == '#') url.erase(0, 1);
  return url;
}

// The numbers of an element's text; throws for a word that is no finite number.
std::vector<float> ReadNumbers(TNavoXMLNode& Element) {
  const std::string data = Element.Data();
  std::vector<float> values;
  for (const std::string_view word : XMLSplitAtBlanks(data)) {
    float value = 0.0f;
    if (!ReadNumber(word, value) || !std::isfinite(value))
      throw TNavoColladaError(FormatUserString(5108, {LowerCase(Element.NodeName()), std::string(word)}));
    values.push_back(value);
  }
  return values;
}

// One transform element as a matrix: translate (x y z), rotate (axis x y z, angle in
// degrees), scale (x y z) or matrix (16 numbers, row by row). False for any other
// element, or one with the wrong number of values, which places nothing.
bool TransformOf(TNavoXMLNode& Element, TNavoTransformationMatrix& M) {
  const std::string& name = Element.NodeName();
  if (name != "TRANSLATE" && name != "ROTATE" && name != "SCALE" && name != "MATRIX") return false;
  const std::vector<float> v = ReadNumbers(Element);
  M = IdentityMatrix;
  if (name == "MATRIX") {
    if (v.size() != 16) return false;
    for (size_t i = 0; i < 16; ++i) M[i / 4][i % 4] = v[i];
  } else if (name == "TRANSLATE" || name == "SCALE") {
    if (v.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) (name == "SCALE" ? M[i][i] : M[i][3]) = v[i];
  } else {
    if (v.size() != 4) return false;
    const double length = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
    if (length == 0.0) return true;
    const double x = v[0] / length, y = v[1] / length, z = v[2] / length;
    const double a = v[3] * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t k = 0; k < 3; ++k) M[i][k] = static_cast<float>(r[i][k]);
  }
  return true;
}

// The turn that brings a file's up axis to Z: Y up (x, y, z) → (x, −z, y), X up
// (x, y, z) → (−y, −z, x); identity for Z up or none.
TNavoTransformationMatrix UpAxisTurn(const std::string& UpAxis) {
  TNavoTransformationMatrix m{};
  m[3][3] = 1.0f;
  if (UpAxis == "Y_UP") {
    m[0][0] = 1.0f;
    m[1][2] = -1.0f;
    m[2][1] = 1.0f;
  } else if (UpAxis == "X_UP") {
    m[0][1] = -1.0f;
    m[1][2] = -1.0f;
    m[2][0] = 1.0f;
  } else {
    return IdentityMatrix;
  }
  return m;
}

std::string Param(const TNavoXMLNode& Element, const char* Name) {
  std::string value;
  Element.HasParam(Name, value);
  return value;
}

TNavoXMLNode* FirstChild(const TNavoXMLNode& Element, const char* Name) {
  std::vector<TNavoXMLNode*> found;
  Element.AssembleNodes(Name, found, false);
  return found.empty() ? nullptr : found.front();
}

// What placing an object would make, with everything it instances: faces, objects
// visited and the deepest nesting below it. Instances repeat each other many times
// over, so the sums saturate instead of overflowing.
struct TTally {
  int64_t Faces = 0;
  int64_t Visits = 0;
  int32_t Height = 0;

  void Add(const TTally& Below) {
    Faces = SaturatedSum(Faces, Below.Faces);
    Visits = SaturatedSum(Visits, Below.Visits);
    Height = std::max(Height, Below.Height + 1);
  }
  static int64_t SaturatedSum(int64_t A, int64_t B) {
    int64_t sum = 0;
    return __builtin_add_overflow(A, B, &sum) ? std::numeric_limits<int64_t>::max() : sum;
  }
};

// A count for a message: the number, or "over" the largest one for a saturated sum.
std::string CountText(int64_t N) {
  return N == std::numeric_limits<int64_t>::max() ? FormatUserString(5109, {std::to_string(N)}) : std::to_string(N);
}

}  // namespace collada_detail

using collada_detail::CountText;
using collada_detail::FirstChild;
using collada_detail::Param;
using collada_detail::TTally;

// The tallies of the objects counted so far, and the ones whose count is under way: an
// object met again while its own count runs instances itself. Each object is counted
// once, however often it is instanced.
struct TNavoColladaFile::TCount {
  std::unordered_map<const TObject*, TTally> Done;
  std::unordered_set<const TObject*> Open;
};

class TNavoColladaFile::TObject {
 public:
  enum class TKind { Geometry, Mesh, Matrix, Node, InstanceGeometry, InstanceNode, VisualScene };

  TObject(TNavoColladaFile& File, TKind Kind) : FFile(File), FKind(Kind) {}

  TKind Kind() const { return FKind; }
  const std::string& ID() const { return FID; }

  void Parse(TNavoXMLNode& Element) {
    switch (FKind) {
      case TKind::Geometry:
        FID = Param(Element, "ID");
        ParseChildren(Element);
        break;
      case TKind::Mesh:
        ParseMesh(Element);
        break;
      case TKind::Matrix:
        ParseMatrix(Element);
        break;
      case TKind::Node:
        FID = Param(Element, "ID");
        FName = Param(Element, "name");
        ParseChildren(Element);
        // The transforms compose in document order: a point is moved by the last first.
        for (int32_t i = 0; i < Element.ChildCount(); ++i) {
          TNavoTransformationMatrix m;
          if (!collada_detail::TransformOf(*Element.Child(i), m)) continue;
          FMatrix = FHasTransform ? MultiplyMatrices(FMatrix, m) : m;
          FHasTransform = true;
        }
        break;
      case TKind::VisualScene:
        FID = Param(Element, "ID");
        FName = Param(Element, "name");
        FUrl = collada_detail::Reference(Element);
        ParseChildren(Element);
        break;
      case TKind::InstanceGeometry:
        FUrl = collada_detail::Reference(Element);
        FRef = FFile.FindGeometry(FUrl);
        if (FRef == nullptr) FRef = FFile.LoadGeometry(FUrl);
        ParseChildren(Element);
        break;
      case TKind::InstanceNode:
        FUrl = collada_detail::Reference(Element);
        FRef = FFile.FindNode(FUrl);
        ParseChildren(Element);
        break;
    }
  }

  void ResolveLinks() {
    if (FRef == nullptr && FKind == TKind::InstanceGeometry) FRef = FFile.FindGeometry(FUrl);
    if (FRef == nullptr && FKind == TKind::InstanceNode) FRef = FFile.FindNode(FUrl);
    for (const auto& child : FItems) child->ResolveLinks();
  }

  // What placing this object at nesting Depth would make. Throws for an object that
  // instances itself, nesting deeper than kMaxInstanceDepth, and (through the caller)
  // too many faces or visits; the count never walks an object twice.
  const TTally& Tally(int32_t Depth, TCount& Count) const {
    if (Depth > kMaxInstanceDepth) throw TooDeep();
    if (const auto found = Count.Done.find(this); found != Count.Done.end()) {
      if (Depth + found->second.Height > kMaxInstanceDepth) throw TooDeep();
      return found->second;
    }
    if (!Count.Open.insert(this).second)
      throw TNavoColladaError(FormatUserString(5110, {FID}));
    TTally tally;
    tally.Visits = 1;
    if (FKind == TKind::Mesh && FMesh != nullptr) tally.Faces = FMesh->NumberOfFaces();
    for (const auto& child : FItems) tally.Add(child->Tally(Depth + 1, Count));
    if (FRef != nullptr && (FKind == TKind::InstanceGeometry || FKind == TKind::InstanceNode))
      tally.Add(FRef->Tally(Depth + 1, Count));
    Count.Open.erase(this);
    return Count.Done.emplace(this, tally).first->second;
  }

  // Places this object's triangles with Matrix. The caller has counted it (Tally), so
  // the walk ends and its faces are within bounds.
  void ConvertToPolymesh(const TNavoTransformationMatrix& Matrix, TNavoPolyMesh& Destination) const {
    switch (FKind) {
      case TKind::Node: {
        const TNavoTransformationMatrix product = FHasTransform ? MultiplyMatrices(Matrix, FMatrix) : Matrix;
        ConvertChildren(product, Destination);
        break;
      }
      case TKind::InstanceGeometry:
        if (FRef != nullptr) FRef->ConvertToPolymesh(Matrix, Destination);
        ConvertChildren(Matrix, Destination);
        break;
      case TKind::InstanceNode:
        ConvertChildren(Matrix, Destination);
        if (FRef != nullptr) FRef->ConvertToPolymesh(Matrix, Destination);
        break;
      case TKind::Mesh:
        AddPlacedMesh(Matrix, Destination);
        break;
      default:
        ConvertChildren(Matrix, Destination);
        break;
    }
  }

 private:
  void ParseChildren(TNavoXMLNode& Element) {
    for (int32_t i = 0; i < Element.ChildCount(); ++i) {
      TNavoXMLNode& child = *Element.Child(i);
      const std::string& name = child.NodeName();
      TKind kind;
      if (name == "INSTANCE_GEOMETRY")
        kind = TKind::InstanceGeometry;
      else if (name == "MATRIX")
        kind = TKind::Matrix;
      else if (name == "MESH")
        kind = TKind::Mesh;
      else if (name == "NODE")
        kind = TKind::Node;
      else if (name == "VISUAL_SCENE")
        kind = TKind::VisualScene;
      else if (name == "INSTANCE_NODE")
        kind = TKind::InstanceNode;
      else
        continue;
      FItems.push_back(std::make_unique<TObject>(FFile, kind));
      FItems.back()->Parse(child);
    }
  }

  void ConvertChildren(const TNavoTransformationMatrix& Matrix, TNavoPolyMesh& Destination) const {
    for (const auto& child : FItems) child->ConvertToPolymesh(Matrix, Destination);
  }

  static TNavoColladaError TooDeep() {
    return TNavoColladaError(FormatUserString(5111, {std::to_string(kMaxInstanceDepth)}));
  }

  void ParseMatrix(TNavoXMLNode& Element) {
    FMatrix = IdentityMatrix;
    const std::string data = Element.Data();
    const std::vector<std::string_view> words = XMLSplitAtBlanks(data);
    if (words.size() != 16) return;
    TNavoTransformationMatrix m{};
    for (size_t i = 0; i < 16; ++i)
      if (!collada_detail::ReadNumber(words[i], m[i / 4][i % 4]) || !std::isfinite(m[i / 4][i % 4]))
        throw TNavoColladaError(FormatUserString(5112, {std::string(words[i])}));
    FMatrix = m;
  }

  // The positions of the mesh's "vertices", as a list of its points; empty when the
  // file names none or gives a value count that is no multiple of 3.
  std::vector<TNavoPolyMeshPoint*> ReadPositions(TNavoXMLNode& Element) {
    std::string reference;
    std::vector<TNavoXMLNode*> vertices;
    Element.AssembleNodes("vertices", vertices, false);
    for (TNavoXMLNode* v : vertices) {
      std::vector<TNavoXMLNode*> inputs;
      v->AssembleNodes("input", inputs, false);
      for (TNavoXMLNode* input : inputs) {
        std::string semantic;
        if (input->HasParam("semantic", semantic) && semantic == "POSITION" && input->HasParam("source", reference))
          break;
      }
      if (!reference.empty()) break;
    }
    if (reference.empty()) return {};
    std::vector<TNavoXMLNode*> sources;
    Element.AssembleNodes("source", sources, false);
    TNavoXMLNode* source = nullptr;
    for (TNavoXMLNode* s : sources)
      if ("#" + Param(*s, "id") == reference) {
        source = s;
        break;
      }
    if (source == nullptr) return {};
    TNavoXMLNode* array = FirstChild(*source, "float_array");
    if (array == nullptr) return {};
    const std::string data = array->Data();
    const std::vector<std::string_view> words = XMLSplitAtBlanks(data);
    std::string declared;
    if (array->HasParam("count", declared)) {
      int64_t count = 0;
      if (!collada_detail::ReadIndex(declared, count) || count != static_cast<int64_t>(words.size()))
        throw TNavoColladaError(FormatUserString(5113, {Param(*array, "id"), declared, std::to_string(words.size())}));
    }
    if (words.size() < 2 || words.size() % 3 != 0) return {};
    std::vector<TNavoPolyMeshPoint*> points;
    points.reserve(words.size() / 3);
    for (size_t i = 0; i < words.size(); i += 3) {
      T3DCoordinate p;
      for (size_t k = 0; k < 3; ++k) {
        float& value = k == 0 ? p.X : (k == 1 ? p.Y : p.Z);
        if (!collada_detail::ReadNumber(words[i + k], value))
          throw TNavoColladaError(FormatUserString(5114, {Param(*array, "id"), std::string(words[i + k])}));
      }
      if (!IsFinite(p))
        throw TNavoColladaError(FormatUserString(5115, {Param(*array, "id")}));
      points.push_back(FMesh->AddPoint(p));
    }
    return points;
  }

  void ReadTriangles(TNavoXMLNode& Triangles, const std::vector<TNavoPolyMeshPoint*>& Points) {
    int64_t count = 0;
    const std::string declared = Param(Triangles, "count");
    if (!collada_detail::ReadIndex(declared, count) || count <= 0)
      throw TNavoColladaError(GetUserString(5116));
    TNavoXMLNode* p = FirstChild(Triangles, "p");
    if (p == nullptr) return;
    const std::string data = p->Data();
    const std::vector<std::string_view> words = XMLSplitAtBlanks(data);
    const auto n = static_cast<int64_t>(words.size());
    if (n < 2 || n % 3 != 0) return;
    if (n / 3 < count)
      throw TNavoColladaError(FormatUserString(5117, {std::to_string(count), std::to_string(n)}));
    // The inputs interleaved per vertex; the first of each group is the position.
    const int64_t stride = n / 3 == count ? 1 : (n / 3) / count;
    for (int64_t t = 0; t < count; ++t) {
      TNavoPolyMeshPoint* corners[3];
      for (int64_t k = 0; k < 3; ++k) {
        const std::string_view word = words[static_cast<size_t>((3 * t + k) * stride)];
        int64_t index = 0;
        if (!collada_detail::ReadIndex(word, index))
          throw TNavoColladaError(FormatUserString(5118, {std::string(word)}));
        if (index < 0 || index >= static_cast<int64_t>(Points.size()))
          throw TNavoColladaError(FormatUserString(5119, {std::to_string(index), std::to_string(Points.size())}));
        corners[k] = Points[static_cast<size_t>(index)];
      }
      // A triangle through one point twice (coincident positions) has no area.
      if (corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2]) continue;
      FMesh->AddFace(corners, 3);
    }
  }

  // A polylist, as many exporters write triangles too: the polygons of its vertex
  // counts, interleaved by the highest input offset + 1; a polygon of fewer than three
  // distinct points adds no face.
  void ReadPolylist(TNavoXMLNode& Polylist, const std::vector<TNavoPolyMeshPoint*>& Points) {
    int64_t stride = 1;
    std::vector<TNavoXMLNode*> inputs;
    Polylist.AssembleNodes("input", inputs, false);
    for (TNavoXMLNode* input : inputs) {
      int64_t offset = 0;
      if (collada_detail::ReadIndex(Param(*input, "offset"), offset) && offset >= 0 && offset < 64)
        stride = std::max(stride, offset + 1);
    }
    TNavoXMLNode* vcount = FirstChild(Polylist, "vcount");
    TNavoXMLNode* p = FirstChild(Polylist, "p");
    if (vcount == nullptr || p == nullptr) return;
    const std::string counts = vcount->Data(), data = p->Data();
    const std::vector<std::string_view> sizes = XMLSplitAtBlanks(counts), words = XMLSplitAtBlanks(data);
    size_t at = 0;
    std::vector<TNavoPolyMeshPoint*> corners;
    for (const std::string_view size : sizes) {
      int64_t n = 0;
      if (!collada_detail::ReadIndex(size, n) || n < 0 || n > static_cast<int64_t>(words.size()))
        throw TNavoColladaError(FormatUserString(5120, {std::string(size)}));
      corners.clear();
      for (int64_t k = 0; k < n; ++k, ++at) {
        if (at * static_cast<size_t>(stride) >= words.size())
          throw TNavoColladaError(GetUserString(5121));
        const std::string_view word = words[at * static_cast<size_t>(stride)];
        int64_t index = 0;
        if (!collada_detail::ReadIndex(word, index) || index < 0 || index >= static_cast<int64_t>(Points.size()))
          throw TNavoColladaError(FormatUserString(5122, {std::string(word), std::to_string(Points.size())}));
        TNavoPolyMeshPoint* point = Points[static_cast<size_t>(index)];
        if (std::find(corners.begin(), corners.end(), point) == corners.end()) corners.push_back(point);
      }
      if (corners.size() >= 3) FMesh->AddFace(corners.data(), static_cast<int32_t>(corners.size()));
    }
  }

  void ParseMesh(TNavoXMLNode& Element) {
    FMesh = std::make_unique<TNavoPolyMesh>();
    const std::vector<TNavoPolyMeshPoint*> points = ReadPositions(Element);
    if (!points.empty()) {
      std::vector<TNavoXMLNode*> triangles;
      Element.AssembleNodes("triangles", triangles, false);
      for (TNavoXMLNode* t : triangles) ReadTriangles(*t, points);
      std::vector<TNavoXMLNode*> polylists;
      Element.AssembleNodes("polylist", polylists, false);
      for (TNavoXMLNode* p : polylists) ReadPolylist(*p, points);
    }
    // Points no triangle uses stay out of the mesh.
    for (int32_t i = FMesh->NumberOfPoints() - 1; i >= 0; --i)
      if (FMesh->Point(i)->NumberOfFaces() == 0) FMesh->Point(i)->Delete();
    for (TNavoPolyMeshEdge* edge : FMesh->EdgeList())
      if (edge->NumberOfFaces() < 2) edge->SetCrease(true);
    if (FFile.FProgressBar != nullptr) FFile.FProgressBar->SetPosition(FFile.FProgressBar->Position() + 1);
  }

  // Appends the mesh and moves the appended points (the newest of Destination) by
  // Matrix: no copy in between, so placing costs the size of what is placed.
  void AddPlacedMesh(const TNavoTransformationMatrix& Matrix, TNavoPolyMesh& Destination) const {
    if (FMesh == nullptr || FMesh->NumberOfFaces() == 0) return;
    const int32_t first = Destination.NumberOfPoints();
    Destination.AddMesh(*FMesh);
    for (int32_t i = first; i < Destination.NumberOfPoints(); ++i) {
      TNavoPolyMeshPoint* point = Destination.Point(i);
      const T3DCoordinate p = TransformPoint(Matrix, point->Coordinate());
      if (!IsFinite(p)) throw TNavoColladaError(GetUserString(5123));
      point->SetCoordinate(p);
    }
  }

  TNavoColladaFile& FFile;
  TKind FKind;
  std::string FID;
  std::string FName;
  std::string FUrl;
  std::vector<std::unique_ptr<TObject>> FItems;
  TNavoTransformationMatrix FMatrix = IdentityMatrix;
  // A node's transforms composed; false when it has none.
  bool FHasTransform = false;
  TObject* FRef = nullptr;
  std::unique_ptr<TNavoPolyMesh> FMesh;
};

TNavoColladaFile::TNavoColladaFile() = default;
TNavoColladaFile::~TNavoColladaFile() = default;

void TNavoColladaFile::Clear() {
  FGeometryNode = nullptr;
  FNodes.clear();
  FGeometry.clear();
  FScenes.clear();
  FCreaseAngleTol = 45.0f;
  FScaleFactor = 1.0f;
  FUpAxis.clear();
  FNotices.Clear();
}

int32_t TNavoColladaFile::NumberOfNodes() const { return static_cast<int32_t>(FNodes.size()); }
int32_t TNavoColladaFile::NumberOfScenes() const { return static_cast<int32_t>(FScenes.size()); }

void TNavoColladaFile::LoadFromFile(const std::filesystem::path& Filename) {
  Clear();
  TNavoXMLDocument document;
  try {
    document.LoadFromFile(Filename);
  } catch (const TNavoXMLError& e) {
    throw TNavoColladaError(e.what());
  }
  Read(document);
}

void TNavoColladaFile::LoadFromText(const std::string& Text) {
  Clear();
  TNavoXMLDocument document;
  try {
    document.LoadFromText(Text);
  } catch (const TNavoXMLError& e) {
    throw TNavoColladaError(e.what());
  }
  Read(document);
}

namespace {

// Versions 1.x share the elements read here; a later major version may not mean by them
// what they say, so its file is refused rather than read wrongly.
void RefuseLaterVersion(TNavoXMLNode& Collada) {
  std::string version;
  if (!Collada.HasParam("version", version)) return;
  size_t digits = 0;
  while (digits < version.size() && version[digits] == '0') ++digits;
  const size_t first = digits;
  while (digits < version.size() && version[digits] >= '0' && version[digits] <= '9') ++digits;
  if (digits == first || (digits - first == 1 && version[first] == '1')) return;
  constexpr size_t kShown = 20;
  throw TNavoColladaError(FormatUserString(5124, {version.substr(0, kShown) + (version.size() > kShown ? "..." : "")}));
}

}  // namespace

void TNavoColladaFile::Read(TNavoXMLDocument& Document) {
  // The objects keep no pointer into the document beyond this call.
  struct TForget {
    TNavoXMLNode*& Node;
    ~TForget() { Node = nullptr; }
  } forget{FGeometryNode};
  try {
    std::vector<TNavoXMLNode*> roots;
    Document.AssembleNodes("collada", roots, false);
    if (roots.size() != 1) return;
    TNavoXMLNode& collada = *roots.front();
    RefuseLaterVersion(collada);
    if (TNavoXMLNode* asset = FirstChild(collada, "asset")) {
      if (TNavoXMLNode* unit = FirstChild(*asset, "unit")) {
        std::string meter;
        if (unit->HasParam("meter", meter)) {
          float factor = 0.0f;
          if (collada_detail::ReadNumber(meter, factor) && std::isfinite(factor) && factor > 0.0f) {
            FScaleFactor = factor;
          } else {
            FNotices.Add(GetUserString(1131), TNavoNoticeKind::Warning);
            FScaleFactor = 1.0f;
          }
        }
      }
    }
    if (TNavoXMLNode* asset = FirstChild(collada, "asset"))
      if (TNavoXMLNode* up = FirstChild(*asset, "up_axis")) FUpAxis = UpperCase(up->Data());
    ReportIDsDifferingInCase(collada);
    std::vector<TNavoXMLNode*> libraries;
    collada.AssembleNodes("library_geometries", libraries, false);
    if (libraries.size() == 1) FGeometryNode = libraries.front();
    if (FProgressBar != nullptr) {
      std::vector<TNavoXMLNode*> meshes;
      Document.AssembleNodes("mesh", meshes, true);
      FProgressBar->SetMax(static_cast<int32_t>(meshes.size()));
      FProgressBar->SetPosition(0);
      FProgressBar->SetProgressMessage(GetUserString(5125));
    }
    std::vector<TNavoXMLNode*> groups;
    collada.AssembleNodes("library_nodes", groups, false);
    for (TNavoXMLNode* group : groups) {
      std::vector<TNavoXMLNode*> nodes;
      group->AssembleNodes("node", nodes, false);
      for (TNavoXMLNode* node : nodes) {
        FNodes.push_back(std::make_unique<TObject>(*this, TObject::TKind::Node));
        FNodes.back()->Parse(*node);
      }
    }
    groups.clear();
    collada.AssembleNodes("library_visual_scenes", groups, false);
    for (TNavoXMLNode* group : groups) {
      std::vector<TNavoXMLNode*> scenes;
      group->AssembleNodes("visual_scene", scenes, false);
      for (TNavoXMLNode* scene : scenes) {
        FScenes.push_back(std::make_unique<TObject>(*this, TObject::TKind::VisualScene));
        FScenes.back()->Parse(*scene);
      }
    }
    for (const auto& scene : FScenes) scene->ResolveLinks();
    for (const auto& node : FNodes) node->ResolveLinks();
  } catch (...) {
    if (FProgressBar != nullptr) FProgressBar->SetPosition(0);
    throw;
  }
  if (FProgressBar != nullptr) {
    FProgressBar->SetPosition(0);
    FProgressBar->SetProgressMessage("");
  }
}

void TNavoColladaFile::ReportIDsDifferingInCase(TNavoXMLNode& Collada) {
  // IDs match without regard to case; two that differ only in case would be merged
  // silently, so the file is told of (the first of them is used).
  std::vector<TNavoXMLNode*> elements;
  Collada.AssembleNodes("geometry", elements, true);
  Collada.AssembleNodes("node", elements, true);
  std::unordered_map<std::string, std::string> seen;
  for (const TNavoXMLNode* element : elements)
    for (const TXMLParameter& p : element->Parameters()) {
      if (UpperCase(p.Name) != "ID") continue;
      const auto [at, added] = seen.emplace(UpperCase(p.value), p.value);
      if (!added && at->second != p.value)
        FNotices.Add(FormatUserString(1132, {at->second, p.value}),
                     TNavoNoticeKind::Warning);
    }
}

TNavoColladaFile::TObject* TNavoColladaFile::FindGeometry(const std::string& ID) const {
  for (const auto& g : FGeometry)
    if (g->ID() == ID) return g.get();
  return nullptr;
}

TNavoColladaFile::TObject* TNavoColladaFile::FindNode(const std::string& ID) const {
  for (const auto& n : FNodes)
    if (n->ID() == ID) return n.get();
  return nullptr;
}

TNavoColladaFile::TObject* TNavoColladaFile::LoadGeometry(const std::string& ID) {
  if (FGeometryNode == nullptr) return nullptr;
  std::vector<TNavoXMLNode*> geometries;
  FGeometryNode->AssembleNodes("geometry", geometries, false);
  for (TNavoXMLNode* g : geometries) {
    if (Param(*g, "id") != ID) continue;
    FGeometry.push_back(std::make_unique<TObject>(*this, TObject::TKind::Geometry));
    FGeometry.back()->Parse(*g);
    return FGeometry.back().get();
  }
  return nullptr;
}

std::unique_ptr<TNavoPolyMesh> TNavoColladaFile::GetPolymesh() const {
  auto mesh = std::make_unique<TNavoPolyMesh>();
  TNavoTransformationMatrix scale = IdentityMatrix;
  scale[0][0] = scale[1][1] = scale[2][2] = FScaleFactor;
  const TNavoTransformationMatrix start = MultiplyMatrices(collada_detail::UpAxisTurn(FUpAxis), scale);
  // Everything is counted before anything is placed, so a file that would make too much
  // is refused at once rather than after placing what it could.
  TCount count;
  TTally total;
  for (const auto& scene : FScenes) {
    const TTally& tally = scene->Tally(0, count);
    total.Faces = TTally::SaturatedSum(total.Faces, tally.Faces);
    total.Visits = TTally::SaturatedSum(total.Visits, tally.Visits);
  }
  if (total.Faces > kMaxFaces)
    throw TNavoColladaError(FormatUserString(5126, {CountText(total.Faces), std::to_string(kMaxFaces)}));
  if (total.Visits > kMaxVisits)
    throw TNavoColladaError(FormatUserString(5127, {CountText(total.Visits), std::to_string(kMaxVisits)}));
  for (const auto& scene : FScenes) scene->ConvertToPolymesh(start, *mesh);
  return mesh;
}

}  // namespace navo
