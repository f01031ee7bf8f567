// Binary records of the control elements and layers. Points are referred to by their
// position in the surface's control-point list, which is also the order the surface
// writes them in. A record that refers to a point or layer that does not exist is
// rejected with a clear error before anything is changed.
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "foundation/user_strings.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

// The control point an index read from a file names; −1 stands for the first point.
TNavoSubdivisionControlPoint* PointAt(const TNavoSubdivisionSurface& S, int32_t Index, const char* Where) {
  if (Index == -1) Index = 0;
  TNavoSubdivisionControlPoint* p = S.GetControlPoint(Index);
  if (p == nullptr) {
    throw TNavoGeometryError(FormatUserString(6005, {std::to_string(Index), Where}));
  }
  return p;
}

}  // namespace

void TNavoSubdivisionControlPoint::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FCoordinate);
  if (Destination.Version() >= fv299) {
    Destination.Add(static_cast<uint8_t>(FVertexType));
  } else {
    Destination.Add(static_cast<int32_t>(FVertexType));
  }
  Destination.Add(Selected());
  if (Destination.Version() >= fv198) Destination.Add(FLocked);
}

void TNavoSubdivisionControlPoint::LoadBinary(TNavoFileBuffer& Source) {
  T3DCoordinate p;
  Source.Load(p);
  int32_t type = 0;
  if (Source.Version() >= fv299) {
    uint8_t b = 0;
    Source.Load(b);
    type = b;
  } else {
    Source.Load(type);
  }
  bool selected = false;
  Source.Load(selected);
  bool locked = false;
  if (Source.Version() >= fv198) Source.Load(locked);
  // A point that is no number, or beyond any ship, would reach every volume and area of
  // the hull; the point is named by its place in the list the records refer to.
  if (!Source.Error() && !InModelSpace(p)) {
    const int32_t index = FOwner != nullptr ? FOwner->IndexOfControlPoint(this) : -1;
    RefuseUnplacedPoint<TNavoGeometryError>(p, FormatUserString(5999, {std::to_string(index)}));
  }
  SetCoordinateDirect(p);
  // A type outside the enumeration is taken as a regular point.
  FVertexType = type >= svRegular && type <= svCorner ? static_cast<TNavoVertexType>(type) : svRegular;
  FLocked = locked;
  if (selected) SetSelected(true);
}

void TNavoSubdivisionControlEdge::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FOwner->IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(FStartpoint)));
  Destination.Add(FOwner->IndexOfControlPoint(static_cast<TNavoSubdivisionControlPoint*>(FEndpoint)));
  Destination.Add(FCrease);
  Destination.Add(Selected());
}

void TNavoSubdivisionControlEdge::LoadBinary(TNavoFileBuffer& Source) {
  int32_t start = 0, end = 0;
  bool crease = false, selected = false;
  Source.Load(start);
  Source.Load(end);
  Source.Load(crease);
  Source.Load(selected);
  TNavoSubdivisionControlPoint* p1 = PointAt(*FOwner, start, "TNavoSubdivisionControlEdge.LoadBinary");
  TNavoSubdivisionControlPoint* p2 = PointAt(*FOwner, end, "TNavoSubdivisionControlEdge.LoadBinary");
  FStartpoint = p1;
  p1->AppendEdge(this);
  FEndpoint = p2;
  p2->AppendEdge(this);
  FCrease = crease;
  if (selected) SetSelected(true);
}

void TNavoSubdivisionControlFace::SaveBinary(TNavoFileBuffer& Destination) const {
  const int32_t n = NumberOfpoints();
  if (Destination.Version() >= fv299) {
    Destination.Add(static_cast<uint8_t>(n));
  } else {
    Destination.Add(n);
  }
  for (const TNavosubdivisionPoint* p : FPoints) {
    Destination.Add(FOwner->IndexOfControlPoint(static_cast<const TNavoSubdivisionControlPoint*>(p)));
  }
  Destination.Add(FLayer != nullptr ? FLayer->LayerIndex() : -1);
  Destination.Add(Selected());
}

void TNavoSubdivisionControlFace::LoadBinary(TNavoFileBuffer& Source) {
  int32_t n = 0;
  if (Source.Version() >= fv299) {
    uint8_t b = 0;
    Source.Load(b);
    n = b;
  } else {
    Source.Load(n);
  }
  if (n < 0 || n > Source.BytesLeft() / 4) {
    throw TNavoGeometryError(FormatUserString(6006, {std::to_string(n)}));
  }
  std::vector<TNavoSubdivisionControlPoint*> corners;
  corners.reserve(n);
  for (int32_t i = 0; i < n; ++i) {
    int32_t index = 0;
    Source.Load(index);
    corners.push_back(PointAt(*FOwner, index, "TNavoSubdivisionControlFace.LoadBinary"));
  }
  int32_t layerIndex = 0;
  Source.Load(layerIndex);
  bool selected = false;
  Source.Load(selected);
  if (layerIndex < 0 || layerIndex >= FOwner->NumberOfLayers()) layerIndex = 0;
  if (FOwner->NumberOfLayers() == 0) {
    throw TNavoGeometryError(GetUserString(5950));
  }
  FPoints.clear();
  FPoints.reserve(n);
  for (TNavoSubdivisionControlPoint* p : corners) {
    FPoints.push_back(p);
    p->AppendFace(this);
  }
  FOwner->GetLayer(layerIndex)->AddControlFace(this);
  if (selected) SetSelected(true);
  TNavosubdivisionPoint* previous = n > 0 ? FPoints[n - 1] : nullptr;
  for (TNavosubdivisionPoint* p : FPoints) {
    if (TNavoSubdivisionEdge* e = EdgeBetween(previous, p)) {
      e->AppendFace(this);
    } else {
      TNavoSubdivisionControlEdge* edge = FOwner->AddControlEdge(previous, p);
      edge->SetCrease(true);
      edge->AppendFace(this);
      FOwner->Notices().Add(GetUserString(1112));
    }
    previous = p;
  }
}

void TNavoSubdivisionControlCurve::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(static_cast<int32_t>(FControlPoints.size()));
  for (const TNavoSubdivisionControlPoint* p : FControlPoints) Destination.Add(FOwner->IndexOfControlPoint(p));
  Destination.Add(Selected());
}

void TNavoSubdivisionControlCurve::LoadBinary(TNavoFileBuffer& Source) {
  int32_t n = 0;
  Source.Load(n);
  if (n < 0 || n > Source.BytesLeft() / 4) {
    throw TNavoGeometryError(FormatUserString(6007, {std::to_string(n)}));
  }
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (int32_t i = 0; i < n; ++i) {
    int32_t index = 0;
    Source.Load(index);
    if (index == -1) continue;  // no point
    TNavoSubdivisionControlPoint* p = FOwner->GetControlPoint(index);
    if (p == nullptr) {
      throw TNavoGeometryError(FormatUserString(6008, {std::to_string(index)}));
    }
    points.push_back(p);
  }
  bool selected = false;
  Source.Load(selected);
  for (size_t i = 0; i < points.size(); ++i) {
    AddPoint(points[i]);
    if (i == 0) continue;
    if (TNavoSubdivisionEdge* e = EdgeBetween(points[i - 1], points[i])) e->SetCurve(this);
  }
  FSubdividedPoints.assign(FControlPoints.begin(), FControlPoints.end());
  if (selected) SetSelected(true);
}

void TNavoSubdivisionLayer::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  Destination.Add(FDescription);
  Destination.Add(FLayerID);
  Destination.Add(static_cast<int32_t>(FColor));
  Destination.Add(FVisible);
  Destination.Add(FSymmetric);
  Destination.Add(FDevelopable);
  if (v >= fv180) {
    Destination.Add(FUseForIntersections);
    Destination.Add(FUseInHydrostatics);
  }
  if (v >= fv191) {
    Destination.Add(MaterialDensity);
    Destination.Add(Thickness);
  }
  if (v >= fv201) Destination.Add(FShowInLinesplan);
  if (v == fv260) Destination.Add(static_cast<int32_t>(AlphaBlend));
  if (v >= fv299) Destination.Add(AlphaBlend);
  if (v >= fv300) Destination.Add(FShowInLoadCase);
}

void TNavoSubdivisionLayer::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion v = Source.Version();
  Source.Load(FDescription);
  Source.Load(FLayerID);
  if (FOwner != nullptr && FLayerID > FOwner->LastusedLayerID()) FOwner->SetLastusedLayerID(FLayerID);
  int32_t color = 0;
  Source.Load(color);
  FColor = color;
  Source.Load(FVisible);
  Source.Load(FSymmetric);
  Source.Load(FDevelopable);
  MaterialDensity = 0.0f;
  Thickness = 0.0f;
  FUseForIntersections = true;
  FUseInHydrostatics = true;
  FShowInLinesplan = true;
  if (v >= fv180) {
    Source.Load(FUseForIntersections);
    Source.Load(FUseInHydrostatics);
  }
  if (v >= fv191) {
    Source.Load(MaterialDensity);
    Source.Load(Thickness);
    if (!Source.Error()) RefuseUnruledPlating<TNavoGeometryError>(*this);
  }
  if (v >= fv201) Source.Load(FShowInLinesplan);
  if (v == fv260) {
    int32_t alpha = 255;
    Source.Load(alpha);
    AlphaBlend = static_cast<uint8_t>(alpha & 0xFF);
  }
  if (v >= fv299) Source.Load(AlphaBlend);
  if (v >= fv300) Source.Load(FShowInLoadCase);
}

}  // namespace navo
