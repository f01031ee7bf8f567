// Binary records of the control elements and layers. Points are referred to by their
// position in the surface's control-point list, which is also the order the surface
// writes them in. A record that refers to a point or layer that does not exist is
// rejected with a clear error before anything is changed.
#include <string>

#include "foundation/field_transfer.h"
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

void TNavoSubdivisionControlPoint::Transfer(TNavoFieldTransfer& t) {
  T3DCoordinate place = Coordinate();
  t.Point(place, pkPlace);
  // A type outside the enumeration is taken as a regular point.
  const auto vertexType = [](int32_t Type) {
    return Type >= svRegular && Type <= svCorner ? static_cast<TNavoVertexType>(Type) : svRegular;
  };
  t.Since(fv299, [&] { t.As<uint8_t>(FVertexType, vertexType); }, [&] { t.As<int32_t>(FVertexType, vertexType); });
  bool selected = Selected();
  t.Field(selected);
  t.Since(fv198, FLocked);
  if (t.Walking() && !(place == Coordinate())) {
    const bool locked = FLocked;
    FLocked = false;
    try {
      SetCoordinate(place);
    } catch (...) {
      FLocked = locked;
      throw;
    }
    FLocked = locked;
  }
  if (!t.Loading()) return;
  // A point that is no number, or beyond any ship, would reach every volume and area of
  // the hull; the point is named by its place in the list the records refer to.
  if (!t.Buffer().Error() && !InModelSpace(place)) {
    const int32_t index = FOwner != nullptr ? FOwner->IndexOfControlPoint(this) : -1;
    RefuseUnplacedPoint<TNavoGeometryError>(place, FormatUserString(5999, {std::to_string(index)}));
  }
  SetCoordinateDirect(place);
  if (selected) SetSelected(true);
}

void TNavoSubdivisionControlPoint::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoSubdivisionControlPoint*>(this)->Transfer(t);
}

void TNavoSubdivisionControlPoint::LoadBinary(TNavoFileBuffer& Source) {
  // A file before locks holds none.
  FLocked = false;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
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

// The plating's density and thickness are in the project's units (t/m3 or lbs/ft3, mm or
// inches): only the unit switch converts them.
void TNavoSubdivisionLayer::Transfer(TNavoFieldTransfer& t) {
  t.Field(FDescription);
  t.Field(FLayerID);
  if (t.Loading() && FOwner != nullptr && FLayerID > FOwner->LastusedLayerID()) FOwner->SetLastusedLayerID(FLayerID);
  t.Field(FColor);
  t.Field(FVisible);
  t.Field(FSymmetric);
  t.Field(FDevelopable);
  t.Since(fv180, [&] {
    t.Field(FUseForIntersections);
    t.Field(FUseInHydrostatics);
  });
  t.Since(fv191, [&] {
    t.Number(MaterialDensity, fkDensity, kLayerMaterialDensityRule);
    t.Number(Thickness, fkPlateThickness, kLayerThicknessRule);
    if (t.Loading() && !t.Buffer().Error()) RefuseUnruledPlating<TNavoGeometryError>(*this);
  });
  t.Since(fv201, FShowInLinesplan);
  if (t.Version() == fv260) t.As<int32_t>(AlphaBlend, [](int32_t Alpha) { return static_cast<uint8_t>(Alpha & 0xFF); });
  t.Since(fv299, AlphaBlend);
  t.Since(fv300, FShowInLoadCase);
}

void TNavoSubdivisionLayer::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoSubdivisionLayer*>(this)->Transfer(t);
}

void TNavoSubdivisionLayer::LoadBinary(TNavoFileBuffer& Source) {
  // What an older file does not hold is as a new layer has it.
  MaterialDensity = 0.0f;
  Thickness = 0.0f;
  FUseForIntersections = true;
  FUseInHydrostatics = true;
  FShowInLinesplan = true;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

}  // namespace navo
