// The hull from chine curves, and the stations as clean splines for the hull exporters.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/chaining.h"
#include "geometry/dense_matrix.h"
#include "model/model_reading.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"

namespace navo {
namespace chines_detail {

using TPositions = std::vector<std::vector<T3DCoordinate>>;  // [j][i]: point j of chine i

// Positions closer than this are one control point (the surface's own matching distance).
constexpr float kSamePoint = 1e-5f;

// Row 0 and the last row interpolate the ends; every inner row is the uniform cubic
// B-spline's value at a knot, 1/6, 2/3, 1/6.
std::unique_ptr<TNavoMatrix> InverseInterpolation(int32_t Np) {
  TNavoMatrix m;
  m.SetSize(Np, Np);
  m.SetValue(0, 0, 1.0f);
  for (int32_t r = 1; r + 1 < Np; ++r) {
    m.SetValue(r, r - 1, 1.0f / 6.0f);
    m.SetValue(r, r, 2.0f / 3.0f);
    m.SetValue(r, r + 1, 1.0f / 6.0f);
  }
  m.SetValue(Np - 1, Np - 1, 1.0f);
  std::string error;
  std::unique_ptr<TNavoMatrix> inverse = m.Invert(false, &error);
  if (inverse == nullptr) throw TNavoModelError(error.empty() ? GetUserString(2623) : error);
  return inverse;
}

// Np equally spaced samples of every chine, by parameter.
TPositions ChineSamples(int32_t Np, const std::vector<std::unique_ptr<TNavoSpline>>& Chines) {
  TPositions result(static_cast<size_t>(Np), std::vector<T3DCoordinate>(Chines.size()));
  for (size_t i = 0; i < Chines.size(); ++i)
    for (int32_t k = 0; k < Np; ++k)
      result[static_cast<size_t>(k)][i] = Chines[i]->Value(static_cast<long double>(k) / (Np - 1));
  return result;
}

// The control positions of every chine: a uniform cubic B-spline through its samples,
// its end points interpolated; nothing below Y = 0.
TPositions ChineControlPositions(const TPositions& Samples) {
  const int32_t np = static_cast<int32_t>(Samples.size());
  const std::unique_ptr<TNavoMatrix> inverse = InverseInterpolation(np);
  TPositions result = Samples;
  for (size_t i = 0; i < Samples.front().size(); ++i)
    for (int32_t j = 0; j < np; ++j) {
      double sum[3] = {0.0, 0.0, 0.0};
      for (int32_t k = 0; k < np; ++k) {
        const double w = inverse->GetValue(j, k);
        for (int32_t axis = 0; axis < 3; ++axis) sum[axis] += w * Component(Samples[static_cast<size_t>(k)][i], axis);
      }
      T3DCoordinate& p = result[static_cast<size_t>(j)][i];
      p = MakePoint(static_cast<float>(sum[0]), static_cast<float>(sum[1]), static_cast<float>(sum[2]));
      if (p.Y < 0.0f) p.Y = 0.0f;
    }
  return result;
}

// Why the strake between chines I - 1 and I cannot be made, or "" when it can: the two
// coincide, touch between their ends, or cross (the line from one to the other turns
// round from one sample to the next, as where one chine passes through the other).
std::string StrakeFault(const TPositions& Samples, size_t I) {
  const size_t np = Samples.size();
  const auto pair = [I](int32_t Text) { return FormatUserString(Text, {std::to_string(I), std::to_string(I + 1)}); };
  std::vector<T3DCoordinate> rulings;
  for (size_t j = 0; j < np; ++j) rulings.push_back(VectorDifference(Samples[j][I], Samples[j][I - 1]));
  const auto meets = [&](size_t J) { return VectorLength(rulings[J]) < kSamePoint; };
  size_t meeting = 0;
  for (size_t j = 0; j < np; ++j) meeting += meets(j) ? 1 : 0;
  if (meeting == np) return pair(2615);
  for (size_t j = 1; j + 1 < np; ++j)
    if (meets(j)) return pair(2616);
  const T3DCoordinate* last = nullptr;
  for (size_t j = 0; j < np; ++j) {
    if (meets(j)) continue;
    if (last != nullptr && ExtendedDotProduct(*last, rulings[j]) < 0.0L) return pair(2617);
    last = &rulings[j];
  }
  return "";
}

// Refuses chines that cannot make a hull, before anything is built.
void CheckChines(int32_t Np, const std::vector<std::unique_ptr<TNavoSpline>>& Chines) {
  if (Chines.empty()) throw TNavoModelError(GetUserString(2618));
  if (Np < 2) throw TNavoModelError(GetUserString(2619));
  for (size_t i = 0; i < Chines.size(); ++i) {
    const TNavoSpline* chine = Chines[i].get();
    const auto refuse = [i](int32_t Text) { return TNavoModelError(FormatUserString(Text, {std::to_string(i + 1)})); };
    if (chine == nullptr || chine->NumberOfPoints() < 2) throw refuse(2620);
    bool distinct = false;
    for (int32_t k = 0; k < chine->NumberOfPoints(); ++k) {
      if (!IsFinite(chine->Points(k))) throw refuse(2621);
      distinct = distinct || PointDistance(chine->Points(k), chine->Points(0)) >= kSamePoint;
    }
    if (!distinct) throw refuse(2622);
  }
}

void AddUnique(std::vector<TNavoSubdivisionControlPoint*>& Points, TNavoSubdivisionControlPoint* P) {
  if (std::find(Points.begin(), Points.end(), P) == Points.end()) Points.push_back(P);
}

void SetCreaseBetween(TNavoSubdivisionSurface& Surface, TNavoSubdivisionControlPoint* A,
                      TNavoSubdivisionControlPoint* B) {
  if (A == B) return;
  if (TNavoSubdivisionEdge* edge = Surface.EdgeExists(A, B)) edge->SetCrease(true);
}

}  // namespace chines_detail

void TNavoShip::ImportChines(int32_t Np, std::vector<std::unique_ptr<TNavoSpline>> Chines) {
  using namespace chines_detail;
  CheckChines(Np, Chines);
  const TPositions samples = ChineSamples(Np, Chines);
  for (size_t i = 1; i < Chines.size(); ++i)
    if (std::string fault = StrakeFault(samples, i); !fault.empty()) throw TNavoModelError(fault);
  const TPositions positions = ChineControlPositions(samples);

  const auto finish = [this] {
    T3DCoordinate min, max;
    Extents(min, max);
    ProjectSettings().SetProjectBeam(2 * max.Y);
    ProjectSettings().SetProjectLength(max.X - min.X);
    ProjectSettings().SetProjectDraft(1.0f);
    SetBuild(false);
    SetPrecision(fpHigh);
    Draw();
    SetFileChanged(true);
  };
  try {
    TNavoSubdivisionSurface& surface = Surface();
    const int32_t c = static_cast<int32_t>(Chines.size());
    const size_t np = static_cast<size_t>(Np);
    std::vector<TNavoSubdivisionLayer*> strakes;
    for (int32_t i = 1; i < c; ++i) {
      TNavoSubdivisionLayer* layer = i - 1 < surface.NumberOfLayers() ? surface.GetLayer(i - 1) : surface.AddNewLayer();
      layer->SetName(GetUserString(186) + " " + std::to_string(i));
      layer->SetDevelopable(true);
      strakes.push_back(layer);
    }
    TNavoSubdivisionLayer* closing = surface.AddNewLayer();
    closing->SetName(GetUserString(187));

    std::vector<std::vector<TNavoSubdivisionControlPoint*>> p(np);
    for (size_t j = 0; j < np; ++j)
      for (size_t i = 0; i < Chines.size(); ++i) p[j].push_back(surface.AddControlPoint(positions[j][i]));

    for (const auto& chine : Chines) {
      auto marker = std::make_unique<TNavoMarker>(this);
      marker->Curve().Assign(*chine);
      Marker_Add(std::move(marker));
    }

    for (size_t j = 1; j < np; ++j)
      for (size_t i = 1; i < Chines.size(); ++i) {
        std::vector<TNavoSubdivisionControlPoint*> face;
        for (TNavoSubdivisionControlPoint* q : {p[j][i], p[j - 1][i], p[j - 1][i - 1], p[j][i - 1]}) AddUnique(face, q);
        if (face.size() >= 3) surface.AddControlFace(face, true, strakes[i - 1]);
      }
    for (size_t i = 0; i < Chines.size(); ++i)
      for (size_t j = 1; j < np; ++j) SetCreaseBetween(surface, p[j - 1][i], p[j][i]);

    for (size_t i = 0; i < Chines.size(); ++i) {
      auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&surface);
      TNavoSubdivisionControlPoint* previous = nullptr;
      for (size_t j = 0; j < np; ++j) {
        if (p[j][i] == previous) continue;
        curve->AddPoint(p[j][i]);
        if (previous != nullptr)
          if (TNavoSubdivisionEdge* edge = surface.EdgeExists(previous, p[j][i])) edge->SetCurve(curve.get());
        previous = p[j][i];
      }
      surface.AddControlCurve(std::move(curve));
    }

    // The closing layer: the last point row, the first chine backwards and the first
    // point row, each joined to its image in the centre plane.
    std::vector<TNavoSubdivisionControlPoint*> boundary;
    for (size_t i = Chines.size() - 1; i >= 1; --i) boundary.push_back(p[np - 1][i]);
    for (size_t j = np; j-- > 0;) boundary.push_back(p[j][0]);
    for (size_t i = 1; i < Chines.size(); ++i) boundary.push_back(p[0][i]);
    std::vector<TNavoSubdivisionControlPoint*> projected;
    for (TNavoSubdivisionControlPoint* b : boundary) {
      const T3DCoordinate q = b->Coordinate();
      if (q.Y == 0.0f) {
        projected.push_back(b);
        continue;
      }
      TNavoSubdivisionControlPoint* image = surface.AddControlPoint(MakePoint(q.X, 0.0f, q.Z));
      if (image->Coordinate().Y != 0.0f) {
        T3DCoordinate onPlane = image->Coordinate();
        onPlane.Y = 0.0f;
        image->SetCoordinateDirect(onPlane);
      }
      projected.push_back(image);
    }
    for (size_t n = 1; n < boundary.size(); ++n) {
      std::vector<TNavoSubdivisionControlPoint*> face;
      for (TNavoSubdivisionControlPoint* q : {projected[n], projected[n - 1], boundary[n - 1], boundary[n]})
        AddUnique(face, q);
      if (face.size() >= 3) surface.AddControlFace(face, false, closing);
    }
    // The closing faces keep the chines' creases, but the edges they make between
    // themselves are no creases: a crease there would make every point of the first
    // chine a corner, and the surface would miss that chine between its control points.
    const size_t corners[2] = {Chines.size() - 1, Chines.size() - 1 + np - 1};
    for (size_t n = 1; n + 1 < boundary.size(); ++n) {
      if (boundary[n] == projected[n] || n == corners[0] || n == corners[1]) continue;
      if (TNavoSubdivisionEdge* edge = surface.EdgeExists(boundary[n], projected[n]); edge && edge->NumberOfFaces() == 2)
        edge->SetCrease(false);
    }
    for (size_t i = 1; i < Chines.size(); ++i) SetCreaseBetween(surface, p[np - 1][i - 1], p[np - 1][i]);

    DeleteEmptyLayers();
    for (int32_t k = surface.NumberOfControlPoints() - 1; k >= 0; --k)
      if (TNavoSubdivisionControlPoint* point = surface.GetControlPoint(k); point->NumberOfFaces() == 0)
        point->Delete();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TNavoShip::CollectStationSplines(std::vector<std::unique_ptr<TNavoSpline>>& Splines, bool CloseToCentreline) {
  for (int32_t s = 0; s < NumberofStations(); ++s) {
    TNavoIntersection* station = GetStation(s);
    if (!station->Build()) station->Rebuild();
    std::vector<std::unique_ptr<TNavoSpline>> pieces;
    for (int32_t c = 0; c < station->Count(); ++c) {
      auto piece = std::make_unique<TNavoSpline>();
      piece->Assign(*station->Items(c));
      if (piece->NumberOfPoints() == 0) continue;
      if (piece->Value(1.0L).Z < piece->Value(0.0L).Z) piece->InvertDirection();
      pieces.push_back(std::move(piece));
    }
    if (pieces.size() > 1) (void)JoinSplines(true, pieces, 0.01f);
    for (auto& spline : pieces) {
      const int32_t last = spline->NumberOfPoints() - 1;
      if (CloseToCentreline && spline->Points(last).Y != 0.0f) {
        const T3DCoordinate end = spline->Points(last);
        spline->Add(MakePoint(end.X, 0.0f, end.Z));
        spline->SetKnuckle(last, true);
      }
      const int32_t count = spline->NumberOfPoints();
      for (int32_t k = 0; k < count; ++k) {
        T3DCoordinate q = spline->Points(k);
        if (q.Y < 0.0f) {
          q.Y = 0.0f;
          spline->SetPoints(k, q);
          spline->SetKnuckle(k, true);
        }
      }
      spline->SetKnuckle(0, false);
      spline->SetKnuckle(count - 1, false);
      Splines.push_back(std::move(spline));
    }
  }
}

}  // namespace navo
