/*
 * Holds a layer's settings and its list of control faces, and computes area, weight, extents,
 * drawing and intersections from them. Setters store the value first and then fire the owning
 * surface's callbacks, so a handler reads the new state. List and face refer to each other, and
 * AddControlFace and DeleteControlFace change both sides together. Area and intersection tests
 * walk the refined child faces, while isolation and edge collection walk the control net. The
 * layer does not own its faces, and the surface owns the layer until Delete extracts it.
 */
#include "geometry/subdivision/subdivision_layer.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/polygon_tests.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"

namespace navo {

TNavoSubdivisionLayer::TNavoSubdivisionLayer(TNavoSubdivisionSurface* Owner) : FOwner(Owner) { Clear(); }

// The box in FMin and FMax keeps its old values; Extents does not read it while the list is empty.
void TNavoSubdivisionLayer::Clear() {
  FPatches.clear();
  FLayerID = -1;
  FColor = FOwner != nullptr ? FOwner->LayerColor : 0;
  FVisible = true;
  FDescription.clear();
  FSymmetric = true;
  FDevelopable = false;
  FUseForIntersections = true;
  FUseInHydrostatics = true;
  FShowInLinesplan = true;
  MaterialDensity = 0.0f;
  Thickness = 0.0f;
  AlphaBlend = 255;
  FShowInLoadCase = true;
}

std::string TNavoSubdivisionLayer::Name() const {
  if (!FDescription.empty()) return FDescription;
  return GetUserString(33) + " " + std::to_string(FLayerID);
}

void TNavoSubdivisionLayer::Changed() {
  if (FOwner != nullptr && FOwner->OnChangeLayerData) FOwner->OnChangeLayerData(this);
}

// Called for name and colour only; the flag setters stop at Changed.
void TNavoSubdivisionLayer::ChangedActive() {
  if (FOwner != nullptr && FOwner->ActiveLayer() == this && FOwner->OnChangeActiveLayer) {
    FOwner->OnChangeActiveLayer(FOwner, this);
  }
}

// Compares with the stored description, not with Name(). Setting the generated default text
// therefore stores it as a real description, which no longer follows the layer's ID.
void TNavoSubdivisionLayer::SetName(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
  ChangedActive();
}

void TNavoSubdivisionLayer::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
  ChangedActive();
}

#define NAVO_LAYER_FLAG_SETTER(Setter, Field) \
  void TNavoSubdivisionLayer::Setter(bool Value) { \
    if (Value == Field) return;                    \
    Field = Value;                                 \
    Changed();                                     \
  }
NAVO_LAYER_FLAG_SETTER(SetVisible, FVisible)
NAVO_LAYER_FLAG_SETTER(SetSymmetric, FSymmetric)
NAVO_LAYER_FLAG_SETTER(SetDevelopable, FDevelopable)
NAVO_LAYER_FLAG_SETTER(SetUseForIntersections, FUseForIntersections)
NAVO_LAYER_FLAG_SETTER(SetShowInLinesplan, FShowInLinesplan)
NAVO_LAYER_FLAG_SETTER(SetShowInLoadCase, FShowInLoadCase)
#undef NAVO_LAYER_FLAG_SETTER

void TNavoSubdivisionLayer::SetUseInHydrostatics(bool Value) {
  if (Value == FUseInHydrostatics) return;
  FUseInHydrostatics = Value;
  // A hull part in the hydrostatics is mirrored, unless it is a part of its own.
  if (Value && !FSymmetric && !IsolatedLayer()) FSymmetric = true;
  // FSymmetric was written directly above, not through SetSymmetric, so one notification covers
  // both changes.
  Changed();
}

int32_t TNavoSubdivisionLayer::LayerIndex() const { return FOwner ? FOwner->IndexOfLayer(this) : -1; }

// True when no side of the layer's control faces is shared with a face outside it. Touching at a
// single corner does not count, and a layer without faces is isolated.
bool TNavoSubdivisionLayer::IsolatedLayer() const {
  for (const TNavoSubdivisionControlFace* face : FPatches) {
    const int32_t n = face->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) {
      // The modulo closes the outline: with four corners, k = 3 pairs corner 3 with corner 0.
      const TNavoSubdivisionEdge* edge = EdgeBetween(face->GetPoint(k), face->GetPoint((k + 1) % n));
      if (edge == nullptr) continue;
      for (const TNavoSubdivisionFace* f : edge->Faces()) {
        if (static_cast<const TNavoSubdivisionControlFace*>(f)->Layer() != this) return false;
      }
    }
  }
  return true;
}

TLayerProperties TNavoSubdivisionLayer::SurfaceProperties(float ThicknessToLength) const {
  TLayerProperties result;
  long double area = 0.0L, mx = 0.0L, my = 0.0L, mz = 0.0L;
  for (const TNavoSubdivisionControlFace* face : FPatches) {
    for (const auto& child : face->Children()) {
      const int32_t n = child->NumberOfpoints();
      // Fans the child face out from corner 0: a quad gives triangles 0,1,2 and 0,2,3. Each
      // centroid is weighted by its triangle's area.
      for (int32_t i = 2; i < n; ++i) {
        const T3DCoordinate& a = child->GetPoint(0)->Coordinate();
        const T3DCoordinate& b = child->GetPoint(i - 1)->Coordinate();
        const T3DCoordinate& c = child->GetPoint(i)->Coordinate();
        const long double t = TriangleArea(a, b, c);
        area += t;
        mx += t * (static_cast<long double>(a.X) + b.X + c.X) / 3.0L;
        my += t * (static_cast<long double>(a.Y) + b.Y + c.Y) / 3.0L;
        mz += t * (static_cast<long double>(a.Z) + b.Z + c.Z) / 3.0L;
      }
    }
  }
  // Without area there is no centre to divide out, so the zero defaults are returned.
  if (area == 0.0L) return result;
  // Must come before the doubling below, because the moments cover one side only.
  result.SurfaceCenterOfGravity =
      T3DCoordinate{static_cast<float>(mx / area), static_cast<float>(my / area), static_cast<float>(mz / area)};
  if (FSymmetric) {
    area *= 2.0L;
    result.SurfaceCenterOfGravity.Y = 0.0f;
  }
  result.SurfaceArea = static_cast<float>(area);
  // Example for a symmetric layer: 50 per side gives area 100; thickness 8 with factor 0.001 and
  // density 7.8 gives 100 × 0.008 × 7.8 = 6.24.
  result.Weight = static_cast<float>(area * Thickness * ThicknessToLength * MaterialDensity);
  return result;
}

void TNavoSubdivisionLayer::AddControlFace(TNavoSubdivisionControlFace* ControlFace) {
  if (ControlFace->Layer() == this) {
    RefAddUnique(FPatches, ControlFace);
    return;
  }
  if (ControlFace->Layer() != nullptr) ControlFace->Layer()->DeleteControlFace(ControlFace);
  // A face names its layer exactly when that layer lists it, so a face of another layer
  // or of none is not in this list: no search, which kept building a large net quadratic.
  FPatches.push_back(ControlFace);
  // Set after the removal above, which finds the old layer through this same pointer and then
  // clears it.
  ControlFace->SetLayerDirect(this);
}

// Only unlists the face, without destroying it. The back pointer is cleared only if it still names
// this layer, so a face that names another layer keeps that link.
void TNavoSubdivisionLayer::DeleteControlFace(TNavoSubdivisionControlFace* ControlFace) {
  if (RefRemove(FPatches, ControlFace) && ControlFace->Layer() == this) ControlFace->SetLayerDirect(nullptr);
}

// Writes the fields directly, so no callback fires. ID, faces and box stay as they are; the layer
// becomes visible and loses its description, so Name() falls back to its own ID.
void TNavoSubdivisionLayer::AssignProperties(const TNavoSubdivisionLayer& Source) {
  FColor = Source.FColor;
  FSymmetric = Source.FSymmetric;
  FDevelopable = Source.FDevelopable;
  MaterialDensity = Source.MaterialDensity;
  Thickness = Source.Thickness;
  FUseForIntersections = Source.FUseForIntersections;
  FUseInHydrostatics = Source.FUseInHydrostatics;
  FShowInLinesplan = Source.FShowInLinesplan;
  FShowInLoadCase = Source.FShowInLoadCase;
  AlphaBlend = Source.AlphaBlend;
  FVisible = true;
  FDescription.clear();
}

bool TNavoSubdivisionLayer::Delete() {
  TNavoSubdivisionSurface* owner = FOwner;
  // The surface is marked unbuilt before its faces go. The loop below ends only because deleting a
  // face also takes it out of FPatches.
  if (!FPatches.empty() && owner->HoldsComputedMesh()) owner->SetBuild(false);
  while (!FPatches.empty()) FPatches.back()->Delete();
  if (owner->ActiveLayer() == this) owner->SetActiveLayerDirect(nullptr);
  // From here the local pointer owns the layer, which is destroyed on return; callers must not use
  // it afterwards.
  std::unique_ptr<TNavoSubdivisionLayer> self = owner->ExtractLayer(this);
  Clear();
  // Passes the surface instead of the layer, which is about to disappear.
  if (owner->OnChangeLayerData) owner->OnChangeLayerData(owner);
  return true;
}

void TNavoSubdivisionLayer::MoveUp() {
  const int32_t i = LayerIndex();
  if (i > 0) FOwner->ExchangeLayers(i, i - 1);
}

void TNavoSubdivisionLayer::MoveDown() {
  const int32_t i = LayerIndex();
  // With three layers, indices 0 and 1 can move down; index 2 fails 2 < 2.
  if (i >= 0 && i < FOwner->NumberOfLayers() - 1) FOwner->ExchangeLayers(i, i + 1);
}

// Only grows the box passed in, so the caller must initialise it. A hidden or empty layer leaves
// it unchanged.
void TNavoSubdivisionLayer::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  if (!FVisible || FPatches.empty()) return;
  GrowExtents(FMin, Min, Max);
  GrowExtents(FMax, Min, Max);
  if (FSymmetric && FOwner->DrawMirror) {
    // Mirroring swaps the Y limits: a range of 1 to 4 becomes -4 to -1.
    GrowExtents(T3DCoordinate{FMin.X, -FMax.Y, FMin.Z}, Min, Max);
    GrowExtents(T3DCoordinate{FMax.X, -FMin.Y, FMax.Z}, Min, Max);
  }
}

void TNavoSubdivisionLayer::RecalculateExtents() {
  // The layer's own box must be fresh before the surface combines the boxes of its layers.
  ExtentsOfControlFaces(FPatches, FMin, FMax);
  FOwner->RecalculateBoxFromLayers();
}

bool TNavoSubdivisionLayer::CalculateIntersectionPoints(TNavoSubdivisionLayer* Layer) {
  std::vector<TNavoSubdivisionControlEdge*> edges;
  for (const TNavoSubdivisionControlFace* face : FPatches) {
    const int32_t n = face->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) {
      auto* e = dynamic_cast<TNavoSubdivisionControlEdge*>(EdgeBetween(face->GetPoint(k), face->GetPoint((k + 1) % n)));
      // Neighbouring faces share an edge, so it is collected once, in the order first met.
      if (e != nullptr && std::find(edges.begin(), edges.end(), e) == edges.end()) edges.push_back(e);
    }
  }
  std::vector<TNavoSubdivisionControlPoint*> inserted;
  for (TNavoSubdivisionControlEdge* edge : edges) {
    // After a split the same edge (now from its start to the new point) is examined again.
    bool again = true;
    while (again) {
      again = false;
      // Copied by value, because a split changes the edge's end point; each new pass reads both
      // ends again.
      const T3DCoordinate p1 = edge->StartPoint()->Coordinate();
      const T3DCoordinate p2 = edge->EndPoint()->Coordinate();
      for (TNavoSubdivisionControlFace* face : Layer->Faces()) {
        for (const auto& child : face->Children()) {
          const int32_t n = child->NumberOfpoints();
          for (int32_t l = 3; l <= n && !again; ++l) {
            const T3DCoordinate& a = child->GetPoint(0)->Coordinate();
            const T3DCoordinate& b = child->GetPoint(l - 2)->Coordinate();
            const T3DCoordinate& c = child->GetPoint(l - 1)->Coordinate();
            const T3DPlane plane = PlaneFromPoints(a, b, c);
            const float u = PlaneDistance(p1, plane);
            const float v = PlaneDistance(p2, plane);
            // The ends must lie on opposite sides, each more than 1e-5 from the plane. An end
            // lying on the plane does not count, which keeps a fresh split point from matching the
            // same triangle again.
            if (!((u < -1e-5f && v > 1e-5f) || (u > 1e-5f && v < -1e-5f))) continue;
            // The fraction from p1 to p2 where the distance reaches zero: u = -1 and v = 3 give t
            // = 1 / 4 = 0.25.
            const float t = u == v ? 0.5f : -u / (v - u);
            const T3DCoordinate crossing = InterpolatePoint(p1, p2, t);
            if (!PointInTriangle(crossing, a, b, c)) continue;
            inserted.push_back(edge->InsertControlPoint(crossing));
            again = true;
          }
          // After a split p1 and p2 are out of date, so both face loops are left and the search
          // restarts.
          if (again) break;
        }
        if (again) break;
      }
    }
  }
  if (inserted.empty()) return false;
  // Fixes the order in which points are joined by their serial, whatever order the crossings were
  // found in.
  std::sort(inserted.begin(), inserted.end(),
            [](const TNavoSubdivisionControlPoint* x, const TNavoSubdivisionControlPoint* y) {
              return x->Serial() < y->Serial();
            });
  auto isNew = [&](const TNavosubdivisionPoint* p) {
    return std::find(inserted.begin(), inserted.end(), p) != inserted.end();
  };
  for (TNavoSubdivisionControlPoint* p : inserted) {
    for (int32_t f = 0; f < p->NumberOfFaces(); ++f) {
      auto* face = static_cast<TNavoSubdivisionControlFace*>(p->GetFace(f));
      for (TNavosubdivisionPoint* q : face->Points()) {
        // Skips pairs that already have an edge, so a pair joined once is not joined again when
        // the position is revisited.
        if (q == p || !isNew(q) || EdgeBetween(p, q) != nullptr) continue;
        TNavoSubdivisionControlEdge* edge = face->InsertEdge(p, static_cast<TNavoSubdivisionControlPoint*>(q));
        if (edge != nullptr) edge->SetSelected(true);
        --f;  // the face at this position is a new one now
        break;
      }
    }
  }
  return true;
}

void TNavoSubdivisionLayer::Draw(TNavoViewportInterface& Viewport) {
  if (!FVisible || FPatches.empty()) return;
  auto drawCreases = [&] {
    Viewport.SetPenWidth(FOwner->CreaseEdgePenWidth);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenColor(FOwner->CreaseColor);
    const bool mirror = FOwner->DrawMirror && FSymmetric;
    for (TNavoSubdivisionControlFace* face : FPatches) {
      for (TNavoSubdivisionEdge* edge : face->ControlEdges()) {
        if (edge->Crease()) edge->Draw(mirror, Viewport);
      }
    }
  };
  if (Viewport.ViewportMode() == vmWireFrame) {
    // With interior edges switched off, wireframe shows only the creases.
    if (FOwner->ShowInteriorEdges) {
      Viewport.SetPenWidth(1);
      Viewport.SetPenColor(FColor);
      for (TNavoSubdivisionControlFace* face : FPatches) face->Draw(Viewport);
    }
    drawCreases();
    return;
  }
  drawCreases();
  if (Viewport.ViewportMode() == vmShadeGauss) {
    for (TNavoSubdivisionControlFace* face : FPatches) {
      // The curvature limits come from the surface, so its layers are drawn with the same range.
      face->Draw(Viewport, FOwner->MinGaussCurvature(), FOwner->MaxGaussCurvature());
    }
  } else {
    for (TNavoSubdivisionControlFace* face : FPatches) face->Draw(Viewport);
  }
}

}  // namespace navo
