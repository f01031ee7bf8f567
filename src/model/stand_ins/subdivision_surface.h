// Stand-in for the hull surface until the subdivision surface lands: it holds layers,
// control points, edges with creases, faces and control curves, and writes them as one
// record. The record layout is this stand-in's own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/units.h"
#include "model/model_reading.h"

namespace navo {

// Its own symbols: a program that links the real subdivision surface too must not have
// two different classes under one name.
inline namespace stand_in {

// Faces refer to a layer by its position in the surface's list, not by FLayerID.
struct TNavoSubdivisionLayer {
  int32_t FLayerID = 0;
  std::string FDescription;
  TColor FColor = 0x008000;
  bool FSymmetric = true;
  bool FUseForIntersections = true;
  bool FUseInHydrostatics = true;
  float FMaterialDensity = 7.8f;
  float FThickness = 10.0f;
};

struct TNavoSubdivisionControlPoint {
  T3DCoordinate Coordinate;
  bool FLocked = false;
};

// Both ends are positions in the surface's point list, and their order carries no direction for
// EdgeExists.
struct TNavoSubdivisionControlEdge {
  int32_t FStartpoint = 0;
  int32_t FEndpoint = 0;
  bool FCrease = false;
};

// Points holds positions in the surface's point list, and Layer a position in its layer list.
struct TNavoSubdivisionControlFace {
  std::vector<int32_t> Points;
  int32_t Layer = 0;
};

struct TNavoSubdivisionControlCurve {
  std::vector<int32_t> Points;
};

// Owns the control net of the hull. Edges, faces and curves refer to points by index, so the order
// of the point list is part of the data. A newly constructed surface has no layer; Clear and
// LoadBinary both leave at least one.
class TNavoSubdivisionSurface {
 public:
  std::function<void(void* Item)> OnSelectItem;
  // Called with this surface as Sender, and only from SetActiveLayer. Adding, clearing or loading
  // layers changes the active layer without a call.
  std::function<void(void* Sender)> OnChangeActiveLayer;
  std::function<void(void* Sender)> OnChangeLayerData;

  // Destroys the points, so pointers from AddControlPoint or ControlPoint end here. The callbacks,
  // the colour for new layers and the subdivision level are kept.
  void Clear() {
    FLayers.clear();
    FPoints.clear();
    FEdges.clear();
    FFaces.clear();
    FCurves.clear();
    FActiveLayer = 0;
    // Must be reset before AddNewLayer runs, so that the fresh layer is Layer_1 again.
    FNextLayerID = 1;
    FBuild = false;
    AddNewLayer();
  }

  int32_t NumberOfLayers() const { return static_cast<int32_t>(FLayers.size()); }
  int32_t NumberOfControlPoints() const { return static_cast<int32_t>(FPoints.size()); }
  int32_t NumberOfControlEdges() const { return static_cast<int32_t>(FEdges.size()); }
  int32_t NumberOfControlFaces() const { return static_cast<int32_t>(FFaces.size()); }
  int32_t NumberOfControlCurves() const { return static_cast<int32_t>(FCurves.size()); }
  int32_t NumberOfLockedPoints() const {
    int32_t n = 0;
    for (const auto& p : FPoints) n += p->FLocked ? 1 : 0;
    return n;
  }

  // Throws for an index outside the list, where ControlPoint returns null. The reference points
  // into a vector, so adding a layer may invalidate it.
  TNavoSubdivisionLayer& Layer(int32_t Index) {
    if (Index < 0 || Index >= NumberOfLayers()) throw TNavoModelError("Invalid layer index!");
    return FLayers[static_cast<size_t>(Index)];
  }
  // Shares the range check of the other overload; casting const away is sound because that
  // overload changes nothing.
  const TNavoSubdivisionLayer& Layer(int32_t Index) const { return const_cast<TNavoSubdivisionSurface*>(this)->Layer(Index); }
  TNavoSubdivisionControlPoint* ControlPoint(int32_t Index) const {
    if (Index < 0 || Index >= NumberOfControlPoints()) return nullptr;
    return FPoints[static_cast<size_t>(Index)].get();
  }
  int32_t IndexOfControlPoint(const TNavoSubdivisionControlPoint* Point) const {
    for (int32_t i = 0; i < NumberOfControlPoints(); ++i)
      if (FPoints[static_cast<size_t>(i)].get() == Point) return i;
    return -1;
  }
  // at() throws std::out_of_range for a bad index. A negative one becomes a very large size_t and
  // is caught as well.
  const TNavoSubdivisionControlEdge& Edge(int32_t Index) const { return FEdges.at(static_cast<size_t>(Index)); }
  const TNavoSubdivisionControlFace& Face(int32_t Index) const { return FFaces.at(static_cast<size_t>(Index)); }
  const TNavoSubdivisionControlCurve& Curve(int32_t Index) const { return FCurves.at(static_cast<size_t>(Index)); }

  int32_t ActiveLayer() const { return FActiveLayer; }
  void SetActiveLayer(int32_t Index) {
    // An unchanged or invalid index is ignored silently, so the callback runs only after a real
    // change.
    if (Index == FActiveLayer || Index < 0 || Index >= NumberOfLayers()) return;
    FActiveLayer = Index;
    if (OnChangeActiveLayer) OnChangeActiveLayer(this);
  }
  // The new layer becomes the active one and its index is returned. The number in its name comes
  // from the ID counter, so it can differ from its position.
  int32_t AddNewLayer() {
    TNavoSubdivisionLayer layer;
    layer.FLayerID = FNextLayerID++;
    layer.FDescription = "Layer_" + std::to_string(layer.FLayerID);
    layer.FColor = FLayerColor;
    FLayers.push_back(layer);
    FActiveLayer = NumberOfLayers() - 1;
    return FActiveLayer;
  }
  void SetLayerColor(TColor Color) { FLayerColor = Color; }

  // The surface keeps ownership. The returned pointer stays valid when more points are added,
  // until the point is deleted or the surface is cleared or loaded.
  TNavoSubdivisionControlPoint* AddControlPoint(const T3DCoordinate& P) {
    FPoints.push_back(std::make_unique<TNavoSubdivisionControlPoint>());
    FPoints.back()->Coordinate = P;
    FBuild = false;
    return FPoints.back().get();
  }
  // Removes the point; faces, edges and curves that use it are not checked (stand-in).
  void DeleteControlPoint(TNavoSubdivisionControlPoint* Point) {
    const int32_t index = IndexOfControlPoint(Point);
    // Later points move down one position: after deleting index 3, the former 5 is 4. Their
    // addresses do not change. A null or unknown pointer deletes nothing.
    if (index >= 0) FPoints.erase(FPoints.begin() + index);
  }
  // The indices are stored unchecked; LoadBinary rejects a record whose indices lie outside the
  // point list.
  void AddControlEdge(int32_t Start, int32_t End, bool Crease) { FEdges.push_back({Start, End, Crease}); }
  void AddControlFace(std::vector<int32_t> Points, int32_t LayerIndex) {
    FFaces.push_back({std::move(Points), LayerIndex});
    FBuild = false;
  }
  void AddControlCurve(std::vector<int32_t> Points) { FCurves.push_back({std::move(Points)}); }

  // Control faces in the layers used for hydrostatics.
  int32_t NumberOfHydrostaticFaces() const {
    int32_t n = 0;
    for (const auto& f : FFaces)
      if (f.Layer >= 0 && f.Layer < NumberOfLayers() && FLayers[static_cast<size_t>(f.Layer)].FUseInHydrostatics) ++n;
    return n;
  }

  bool Build() const { return FBuild; }
  void SetBuild(bool Value) { FBuild = Value; }
  void Rebuild() { FBuild = true; }
  int32_t DesiredSubdivisionLevel() const { return FDesiredSubdivisionLevel; }
  void SetDesiredSubdivisionLevel(int32_t Level) { FDesiredSubdivisionLevel = Level; }

  // Locked points are scaled like the others; the lock is not consulted here.
  void Scale(const T3DCoordinate& Factor) {
    for (auto& p : FPoints) {
      p->Coordinate.X *= Factor.X;
      p->Coordinate.Y *= Factor.Y;
      p->Coordinate.Z *= Factor.Z;
    }
    FBuild = false;
  }

  // The edge joining two points (either direction), or −1.
  int32_t EdgeExists(int32_t P1, int32_t P2) const {
    for (int32_t i = 0; i < NumberOfControlEdges(); ++i) {
      const auto& e = FEdges[static_cast<size_t>(i)];
      if ((e.FStartpoint == P1 && e.FEndpoint == P2) || (e.FStartpoint == P2 && e.FEndpoint == P1)) return i;
    }
    return -1;
  }

  // The field order is the file layout and must match the layer loop in LoadBinary.
  void SaveLayerBinary(TNavoFileBuffer& Destination, int32_t Index) const {
    const TNavoSubdivisionLayer& l = Layer(Index);
    Destination.Add(l.FLayerID);
    Destination.Add(l.FDescription);
    Destination.Add(l.FColor);
    Destination.Add(l.FSymmetric);
    Destination.Add(l.FUseForIntersections);
    Destination.Add(l.FUseInHydrostatics);
    Destination.Add(l.FMaterialDensity);
    Destination.Add(l.FThickness);
  }

  // Index must be inside the point list: it is not checked here, unlike the layer index, which
  // Layer checks.
  void SavePointBinary(TNavoFileBuffer& Destination, int32_t Index) const {
    Destination.Add(FPoints[static_cast<size_t>(Index)]->Coordinate);
    Destination.Add(FPoints[static_cast<size_t>(Index)]->FLocked);
  }

  // Each list is preceded by its count. A face of four points is written as 4, the four indices,
  // then its layer. The build flag, the layer ID counter and the subdivision level are not part of
  // the record.
  void SaveBinary(TNavoFileBuffer& Destination) const {
    Destination.Add(NumberOfLayers());
    for (int32_t i = 0; i < NumberOfLayers(); ++i) SaveLayerBinary(Destination, i);
    Destination.Add(FActiveLayer);
    Destination.Add(NumberOfControlPoints());
    for (int32_t i = 0; i < NumberOfControlPoints(); ++i) SavePointBinary(Destination, i);
    Destination.Add(NumberOfControlEdges());
    for (const auto& e : FEdges) {
      Destination.Add(e.FStartpoint);
      Destination.Add(e.FEndpoint);
      Destination.Add(e.FCrease);
    }
    Destination.Add(NumberOfControlFaces());
    for (const auto& f : FFaces) {
      Destination.Add(static_cast<int32_t>(f.Points.size()));
      for (int32_t i : f.Points) Destination.Add(i);
      Destination.Add(f.Layer);
    }
    Destination.Add(NumberOfControlCurves());
    for (const auto& c : FCurves) {
      Destination.Add(static_cast<int32_t>(c.Points.size()));
      for (int32_t i : c.Points) Destination.Add(i);
    }
  }

  // Replaces the contents with those of the record. Layers and points have to come before the
  // parts that refer to them, because the checks compare with the lists loaded so far. An
  // exception leaves what was read up to then in place.
  void LoadBinary(TNavoFileBuffer& Source) {
    FLayers.clear();
    FPoints.clear();
    FEdges.clear();
    FFaces.clear();
    FCurves.clear();
    const int32_t layers = LoadCount(Source, 27);
    for (int32_t i = 0; i < layers; ++i) {
      TNavoSubdivisionLayer l;
      Source.Load(l.FLayerID);
      Source.Load(l.FDescription);
      Source.LoadColor(l.FColor);
      Source.Load(l.FSymmetric);
      Source.Load(l.FUseForIntersections);
      Source.Load(l.FUseInHydrostatics);
      Source.Load(l.FMaterialDensity);
      Source.Load(l.FThickness);
      FLayers.push_back(l);
      // Keeps later layers from reusing a loaded ID: with the counter at 1, IDs 2, 5 and 3 move it
      // to 3, then 6, and leave it there. INT32_MAX is passed over because adding 1 would
      // overflow.
      if (l.FLayerID >= FNextLayerID && l.FLayerID < INT32_MAX) FNextLayerID = l.FLayerID + 1;
    }
    Source.Load(FActiveLayer);
    // A wrong active layer falls back to the first instead of rejecting the record, unlike a wrong
    // layer in a face.
    if (FActiveLayer < 0 || FActiveLayer >= NumberOfLayers()) FActiveLayer = 0;
    const int32_t points = LoadCount(Source, 13);
    for (int32_t i = 0; i < points; ++i) {
      auto p = std::make_unique<TNavoSubdivisionControlPoint>();
      Source.Load(p->Coordinate);
      Source.Load(p->FLocked);
      FPoints.push_back(std::move(p));
    }
    const int32_t edges = LoadCount(Source, 9);
    for (int32_t i = 0; i < edges; ++i) {
      TNavoSubdivisionControlEdge e;
      Source.Load(e.FStartpoint);
      Source.Load(e.FEndpoint);
      Source.Load(e.FCrease);
      CheckPoint(e.FStartpoint);
      CheckPoint(e.FEndpoint);
      FEdges.push_back(e);
    }
    const int32_t faces = LoadCount(Source, 8);
    for (int32_t i = 0; i < faces; ++i) {
      TNavoSubdivisionControlFace f;
      f.Points.resize(static_cast<size_t>(LoadCount(Source, 4)));
      for (int32_t& p : f.Points) {
        Source.Load(p);
        CheckPoint(p);
      }
      Source.Load(f.Layer);
      // After a read error the layer number means nothing, so the check is skipped and the error
      // stays with Source.
      if (!Source.Error() && (f.Layer < 0 || f.Layer >= NumberOfLayers()))
        throw TNavoModelReadError("Invalid layer in hull record");
      FFaces.push_back(std::move(f));
    }
    const int32_t curves = LoadCount(Source, 4);
    for (int32_t i = 0; i < curves; ++i) {
      TNavoSubdivisionControlCurve c;
      c.Points.resize(static_cast<size_t>(LoadCount(Source, 4)));
      for (int32_t& p : c.Points) {
        Source.Load(p);
        CheckPoint(p);
      }
      FCurves.push_back(std::move(c));
    }
    // Restores the rule that a loaded surface has a layer to be active.
    if (FLayers.empty()) AddNewLayer();
    FBuild = false;
  }

 private:
  void CheckPoint(int32_t Index) const {
    if (Index < 0 || Index >= NumberOfControlPoints()) throw TNavoModelReadError("Invalid point in hull record");
  }

  std::vector<TNavoSubdivisionLayer> FLayers;
  // Held by pointer so that a point's address survives growth of the vector and can identify it in
  // IndexOfControlPoint.
  std::vector<std::unique_ptr<TNavoSubdivisionControlPoint>> FPoints;
  std::vector<TNavoSubdivisionControlEdge> FEdges;
  std::vector<TNavoSubdivisionControlFace> FFaces;
  std::vector<TNavoSubdivisionControlCurve> FCurves;
  int32_t FActiveLayer = 0;
  int32_t FNextLayerID = 1;
  TColor FLayerColor = 0x008000;
  // Set by Rebuild or SetBuild. Adding points or faces, scaling, clearing and loading reset it;
  // changes to edges, curves or layers do not.
  bool FBuild = false;
  int32_t FDesiredSubdivisionLevel = 1;
};

}  // namespace stand_in
}  // namespace navo
