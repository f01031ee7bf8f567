#include "model/marker.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "geometry/sorting.h"
#include "geometry/transformation_matrix.h"
#include "model/model_owner.h"
#include "model/display.h"
#include "model/preferences.h"
#include "model/project_settings.h"

namespace navo {

TNavoMarker::TNavoMarker(TNavoModelOwner* Owner) : TNavoShipBase(Owner), FCurve(std::make_unique<TNavoSpline>()) {
  Clear();
}

TNavoMarker::~TNavoMarker() = default;

TColor TNavoMarker::GetColor() const {
  if (Owner() == nullptr) return TNavoShipBase::GetColor();
  return Selected() ? Owner()->Preferences().FSelectColor : Owner()->Preferences().FMarkerColor;
}

TNavoSelectionList* TNavoMarker::GetSelectionList() const {
  return Owner() != nullptr ? &Owner()->SelectedMarkers() : nullptr;
}

TNavoShipObjectList* TNavoMarker::GetStoragelist() const { return Owner() != nullptr ? &Owner()->Markers() : nullptr; }

void TNavoMarker::Clear() {
  TNavoShipBase::Clear();
  FVisible = true;
}

float TNavoMarker::MainframeLocation() const {
  return Owner() != nullptr ? Owner()->ProjectSettings().ProjectMainframeLocation() : 0.0f;
}

bool TNavoMarker::SplitView(TNavoViewportInterface& Viewport) const {
  const bool both = Owner() != nullptr && Owner()->Display().ModelView() == mvBoth;
  return Viewport.ViewType() == fvBodyplan && !both;
}

void TNavoMarker::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

bool TNavoMarker::BothSides() const { return Owner() != nullptr && Owner()->Display().ModelView() == mvBoth; }

template <class F>
auto TNavoMarker::WithMirroredCurve(F Action) const {
  const auto mirror = [this] {
    for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
      T3DCoordinate p = FCurve->Points(i);
      p.Y = -p.Y;
      FCurve->SetPoints(i, p);
    }
  };
  mirror();
  try {
    if constexpr (std::is_void_v<decltype(Action())>) {
      Action();
      mirror();
    } else {
      auto result = Action();
      mirror();
      return result;
    }
  } catch (...) {
    mirror();
    throw;
  }
}

void TNavoMarker::Draw(TNavoViewportInterface& Viewport) {
  if (!FVisible) return;
  FCurve->SetColor(GetColor());
  FCurve->SetZBufferOffset(1);
  FCurve->SetFragments(FCurve->NumberOfPoints() < 3 ? 10 : 250);
  if (SplitView(Viewport)) {
    DrawSplit(Viewport);
    return;
  }
  FCurve->Draw(Viewport);
  DrawPointCrosses(Viewport, false);
  // With both sides shown the mirror image is drawn too, and picked as drawn.
  if (BothSides())
    WithMirroredCurve([&] {
      FCurve->Draw(Viewport);
      DrawPointCrosses(Viewport, false);
    });
}

void TNavoMarker::DrawPointCrosses(TNavoViewportInterface& Viewport, bool MirrorAft) {
  if (Owner() == nullptr || !Owner()->Display().ShowMarkerPoints()) return;
  const int32_t r = Owner()->Preferences().FPointSize - 1;
  const float mainframe = MainframeLocation();
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(GetColor());
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
    T3DCoordinate p = FCurve->Points(i);
    if (MirrorAft && mainframe > p.X) p.Y = -p.Y;
    const TPoint at = Viewport.Project(p);
    canvas.MoveTo(at.X - r, at.Y - r);
    canvas.LineTo(at.X + r, at.Y + r);
    canvas.MoveTo(at.X - r, at.Y + r);
    canvas.LineTo(at.X + r, at.Y - r);
  }
}

void TNavoMarker::DrawSplit(TNavoViewportInterface& Viewport) {
  const float mainframe = MainframeLocation();
  TFloatArray parameters = {0.0f, 1.0f};
  TNavoIntersectionData crossings;
  if (FCurve->IntersectPlane({1.0f, 0.0f, 0.0f, -mainframe}, crossings))
    for (int32_t i = 0; i < crossings.NumberOfIntersections; ++i)
      parameters.push_back(crossings.Parameters[static_cast<size_t>(i)]);
  int32_t count = static_cast<int32_t>(parameters.size());
  SortValues(parameters, count, true);
  parameters.resize(static_cast<size_t>(count));
  const int32_t fragments = FCurve->Fragments();
  const bool comb = FCurve->ShowCurvature();
  const float combScale = Owner() != nullptr ? Owner()->Display().CurvatureScale() : FCurve->CurvatureScale();
  TCanvas& canvas = Viewport.DrawingCanvas();
  for (size_t k = 0; k + 1 < parameters.size(); ++k) {
    const float t1 = parameters[k], t2 = parameters[k + 1];
    const float side = mainframe > FCurve->Value(0.5L * (t1 + t2)).X ? -1.0f : 1.0f;
    const int32_t n = std::max<int32_t>(10, static_cast<int32_t>(std::nearbyint(fragments * (t2 - t1))));
    std::vector<TPoint> line, outline;
    for (int32_t j = 0; j < n; ++j) {
      const long double t = t1 + (t2 - t1) * static_cast<long double>(j) / (n - 1);
      T3DCoordinate p = FCurve->Value(t);
      p.Y *= side;
      const TPoint at = Viewport.Project(p);
      line.push_back(at);
      if (!comb) continue;
      T3DCoordinate position, normal;
      const long double kappa = FCurve->Curvature(t, position, normal);
      normal.Y *= side;
      const float f = static_cast<float>(kappa * 2.0L * combScale);
      const TPoint tip = Viewport.Project(MakePoint(p.X - f * normal.X, p.Y - f * normal.Y, p.Z - f * normal.Z));
      outline.push_back(tip);
      if (j == 0 || j == n - 1 || (j + 1) % 4 == 0) {
        Viewport.SetPenColor(FCurve->CurvatureColor());
        Viewport.SetPenStyle(psSolid);
        Viewport.SetPenWidth(1);
        canvas.MoveTo(at.X, at.Y);
        canvas.LineTo(tip.X, tip.Y);
      }
    }
    if (comb) {
      Viewport.SetPenColor(FCurve->CurvatureColor());
      Viewport.SetPenStyle(psSolid);
      Viewport.SetPenWidth(1);
      canvas.Polyline(outline);
    }
    Viewport.SetPenColor(GetColor());
    Viewport.SetPenStyle(FCurve->PenStyle());
    Viewport.SetPenWidth(1);
    canvas.Polyline(line);
  }
  DrawPointCrosses(Viewport, true);
}

int32_t TNavoMarker::DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr ? DistanceToCursor(X, Y, *drawing) : TNavoShipBase::DistanceToCursor(X, Y, Viewport);
}

int32_t TNavoMarker::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const {
  int32_t result = 1000000;
  if (!SplitView(Viewport)) {
    result = FCurve->DistanceToCursor(X, Y, Viewport);
  } else if (X >= 0 && Y >= 0 && X <= Viewport.Width() && Y <= Viewport.Height()) {
    const float mainframe = MainframeLocation();
    const int32_t fragments = FCurve->Fragments();
    T3DCoordinate previous;
    TPoint previousPixel;
    for (int32_t i = 0; i < fragments; ++i) {
      T3DCoordinate p = FCurve->Value(static_cast<long double>(i) / (fragments - 1));
      const bool aft = mainframe > p.X;
      if (aft) p.Y = -p.Y;
      const TPoint pixel = Viewport.Project(p);
      if (i > 0) {
        const bool previousAft = mainframe > previous.X;
        const bool bothAft = aft && previousAft;
        const bool bothForward = p.X > mainframe && previous.X > mainframe;
        if (bothAft || bothForward) {
          float t = 0.0f;
          const float distance = CursorDistanceToSegment(previousPixel, pixel, X, Y, t);
          result = std::min(result, static_cast<int32_t>(std::nearbyint(distance)));
        }
      }
      previous = p;
      previousPixel = pixel;
    }
  }
  if (BothSides()) result = std::min(result, WithMirroredCurve([&] { return FCurve->DistanceToCursor(X, Y, Viewport); }));
  return result;
}

void TNavoMarker::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const { FCurve->Extents(Min, Max); }

bool TNavoMarker::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FCurve->InsideSelectionWindow(*drawing, Rect, AllowPartial);
}

bool TNavoMarker::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                                        const T3DPlane& Plane) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FCurve->InsideSelectionWindow(*drawing, Rect, AllowPartial, Plane);
}

void TNavoMarker::LoadBinary(TNavoFileBuffer& Source) {
  bool visible = true;
  Source.Load(visible);
  FVisible = true;  // a marker stored as hidden would be lost to the user
  if (Source.Version() >= fv260) {
    bool selected = false;
    Source.Load(selected);
    if (selected && GetSelectionList() != nullptr) GetSelectionList()->Add(this);
  }
  FCurve->LoadBinary(Source);
}

void TNavoMarker::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FVisible);
  if (Destination.Version() >= fv260) Destination.Add(Selected());
  FCurve->SaveBinary(Destination);
}

void TNavoMarker::Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) {
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i)
    FCurve->SetPoints(i, RotateCoordinate(FCurve->Points(i), CosZ, SinZ, CosY, SinY, CosX, SinX));
}

void TNavoMarker::Scale(const T3DCoordinate& ScaleVector) {
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
    const T3DCoordinate p = FCurve->Points(i);
    FCurve->SetPoints(i, MakePoint(p.X * ScaleVector.X, p.Y * ScaleVector.Y, p.Z * ScaleVector.Z));
  }
}

void TNavoMarker::Translate(const T3DCoordinate& Translation) {
  for (int32_t i = 0; i < FCurve->NumberOfPoints(); ++i) {
    const T3DCoordinate p = FCurve->Points(i);
    FCurve->SetPoints(i, MakePoint(p.X + Translation.X, p.Y + Translation.Y, p.Z + Translation.Z));
  }
}

}  // namespace navo
