#include "model/hydrostatics/intersection.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/curves/chaining.h"
#include "geometry/polygon_tests.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/polygon_moments.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "platform/number_format.h"

namespace navo {

namespace {

constexpr int kSamples = 1000;

// The section's own coordinates: (y, z) for stations, (x, z) for buttocks, (x, y) for
// waterlines.
void Project(TNavoIntersectionType Type, const T3DCoordinate& P, double& U, double& V) {
  switch (Type) {
    case fiStation: U = P.Y, V = P.Z; return;
    case fiButtock: U = P.X, V = P.Z; return;
    default: U = P.X, V = P.Y; return;
  }
}

TNavoPlaneType ProjectionOf(TNavoIntersectionType Type) {
  return Type == fiStation ? ptYZ : (Type == fiButtock ? ptXZ : ptXY);
}

double Side(const T3DPlane& Plane, const T3DCoordinate& P) {
  return static_cast<double>(Plane.a) * P.X + static_cast<double>(Plane.b) * P.Y +
         static_cast<double>(Plane.c) * P.Z + Plane.d;
}

struct TIntermediate {
  int Sign = 1;
  TPolygonMoments Moments;  // positive
  double Area = 0.0, Girth = 0.0, CU = 0.0, CV = 0.0;
  double MinU = 0, MinV = 0, MaxU = 0, MaxV = 0;
  TNavoSpline* Spline = nullptr;
};

// From this version on a point stores only its two coordinates in the cut's plane.
bool PlanarPoints(TNavoFileVersion Version, TNavoIntersectionType Type) {
  return Version >= fv160 && (Type == fiStation || Type == fiButtock || Type == fiWaterline);
}

}  // namespace

TColor TNavoIntersection::Color(const TNavoPreferences& Preferences) const {
  switch (FIntersectionType) {
    case fiStation: return Preferences.FStationColor;
    case fiButtock: return Preferences.FButtockColor;
    case fiWaterline: return Preferences.FWaterlineColor;
    case fiDiagonal: return Preferences.FDiagonalColor;
    default: return 0xFFFFFF;
  }
}

std::string TNavoIntersection::Description() const {
  std::string kind;
  switch (FIntersectionType) {
    case fiStation: kind = GetUserString(58); break;
    case fiButtock: kind = GetUserString(59); break;
    case fiWaterline: kind = GetUserString(60); break;
    case fiDiagonal: kind = GetUserString(61); break;
    default: kind = "Free"; break;
  }
  // A diagonal is placed by its height at the centre plane.
  const long double position = FIntersectionType == fiDiagonal && FPlane.c != 0.0f
                                   ? -static_cast<long double>(FPlane.d) / FPlane.c
                                   : -static_cast<long double>(FPlane.d);
  return kind + " " + FormatFixed(position, 7, 3);
}

void TNavoIntersection::DeleteItem(TNavoSpline* Item) {
  const int32_t index = FItems.IndexOf(Item);
  if (index < 0) return;
  FItems.Delete(index);
  delete Item;
}

void TNavoIntersection::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (int32_t i = 0; i < Count(); ++i) Items(i)->Extents(Min, Max);
}

T3DCoordinate TNavoIntersection::Min() const {
  if (Count() == 0) return {};
  T3DCoordinate min = Items(0)->Min(), max = Items(0)->Max();
  Extents(min, max);
  return min;
}

T3DCoordinate TNavoIntersection::Max() const {
  if (Count() == 0) return {};
  T3DCoordinate min = Items(0)->Min(), max = Items(0)->Max();
  Extents(min, max);
  return max;
}

void TNavoIntersection::SaveToDXF(std::vector<std::string>& Strings, TNavoPrecisionType Precision,
                                  bool SendMirror) {
  std::string layer;
  switch (FIntersectionType) {
    case fiStation: layer = GetUserString(62); break;
    case fiButtock: layer = GetUserString(63); break;
    case fiWaterline: layer = GetUserString(64); break;
    case fiDiagonal: layer = GetUserString(65); break;
    default: layer = "Layer_0"; break;
  }
  int32_t fragments = 100;
  switch (Precision) {
    case fpLow: fragments = 50; break;
    case fpMedium: fragments = 100; break;
    case fpHigh: fragments = 150; break;
    case fpVeryHigh: fragments = 500; break;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    Items(i)->SetFragments(fragments);
    Items(i)->SaveToDXF(Strings, layer, SendMirror);
  }
}

void TNavoIntersection::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion v = Destination.Version();
  Destination.Add(static_cast<int32_t>(FIntersectionType));
  if (v >= fv191) Destination.Add(FShowCurvature);
  Destination.Add(FPlane);
  Destination.Add(FBuild);
  Destination.Add(Count());
  const bool planar = PlanarPoints(v, FIntersectionType);
  for (int32_t i = 0; i < Count(); ++i) {
    const TNavoSpline& curve = *Items(i);
    Destination.Add(curve.NumberOfPoints());
    for (int32_t j = 0; j < curve.NumberOfPoints(); ++j) {
      const T3DCoordinate p = curve.Points(j);
      if (!planar) {
        Destination.Add(p);
      } else if (FIntersectionType == fiStation) {
        Destination.Add(p.Y), Destination.Add(p.Z);
      } else if (FIntersectionType == fiButtock) {
        Destination.Add(p.X), Destination.Add(p.Z);
      } else {
        Destination.Add(p.X), Destination.Add(p.Y);
      }
      Destination.Add(curve.Knuckle(j));
    }
  }
}

void TNavoIntersection::LoadBinary(TNavoFileBuffer& Source) {
  SetBuild(false);
  const TNavoFileVersion v = Source.Version();
  FIntersectionType = LoadOrdinal<TNavoIntersectionType>(Source, fiDiagonal);
  if (v >= fv191) Source.Load(FShowCurvature);
  Source.Load(FPlane);
  bool build = false;
  Source.Load(build);
  const bool planar = PlanarPoints(v, FIntersectionType);
  const int32_t pointSize = (planar ? 8 : 12) + 1;
  const int32_t curves = LoadCount(Source, 4);
  for (int32_t i = 0; i < curves && !Source.Error(); ++i) {
    const int32_t points = LoadCount(Source, pointSize);
    auto curve = std::make_unique<TNavoSpline>();
    for (int32_t j = 0; j < points && !Source.Error(); ++j) {
      T3DCoordinate p;
      if (!planar) {
        Source.Load(p);
      } else if (FIntersectionType == fiStation) {
        Source.Load(p.Y), Source.Load(p.Z), p.X = -FPlane.d;
      } else if (FIntersectionType == fiButtock) {
        Source.Load(p.X), Source.Load(p.Z), p.Y = -FPlane.d;
      } else {
        Source.Load(p.X), Source.Load(p.Y), p.Z = -FPlane.d;
      }
      bool knuckle = false;
      Source.Load(knuckle);
      curve->Add(p);
      curve->SetKnuckle(curve->NumberOfPoints() - 1, knuckle);
    }
    Add(std::move(curve));
  }
  FBuild = build;
}

void TNavoIntersection::Clear() {
  SetBuild(false);
  FUseHydrostaticsSurfacesOnly = false;
  FCalcBothSidesofHull = false;
  FShowCurvature = false;
  FPenWidth = 1;
}

void TNavoIntersection::SetBuild(bool Value) {
  if (!Value) {
    for (int32_t i = 0; i < FItems.Count(); ++i) delete Items(i);
    FItems.Clear();
  }
  FBuild = Value;
}

void TNavoIntersection::Rebuild(TNavoSubdivisionSurface& Surface) {
  SetBuild(false);
  Surface.IntersectPlane(FPlane, FUseHydrostaticsSurfacesOnly, FCalcBothSidesofHull, FItems);
  SetBuild(true);
}

void TNavoIntersection::Add(std::unique_ptr<TNavoSpline> Curve) {
  FItems.Add(Curve.release());
  FBuild = true;
}

bool TNavoIntersection::CreateStarboardPart() {
  if (FIntersectionType != fiStation && FIntersectionType != fiButtock && FIntersectionType != fiWaterline)
    return false;
  if (FIntersectionType != fiButtock && !FCalcBothSidesofHull) {
    for (int32_t i = FItems.Count() - 1; i >= 0; --i) {
      auto copy = std::make_unique<TNavoSpline>();
      copy->Assign(*Items(i));
      MirrorInCentrePlane(*copy);
      copy->Rebuild();
      FItems.Add(copy.release());
    }
    JoinSplines(false, FItems, 0.05f);
  }
  for (int32_t i = FItems.Count() - 1; i >= 0; --i) {
    TNavoSpline* spline = Items(i);
    double area = 0.0, u0 = 0, v0 = 0;
    Project(FIntersectionType, spline->Points(spline->NumberOfPoints() - 1), u0, v0);
    for (int k = 0; k <= 500; ++k) {
      double u, v;
      Project(FIntersectionType, spline->Value(k / 500.0L), u, v);
      area += 0.5 * (u0 * v - u * v0);
      u0 = u, v0 = v;
    }
    if (std::fabs(area) < 1e-4) {
      delete spline;
      FItems.Delete(i);
    } else if (area < 0.0) {
      spline->InvertDirection();
    }
  }
  return true;
}

bool TNavoIntersection::CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG,
                                      T2DCoordinate& MomentOfInertia, float MeanShellThickness,
                                      const TNavoHydrostaticCalc* Hydrostatics) {
  Area = 0.0f;
  COG = {};
  MomentOfInertia = {};
  const bool waterline = FIntersectionType == fiWaterline;
  if (Hydrostatics != nullptr && FIntersectionType != fiStation)
    for (int32_t i = 0; i < FItems.Count(); ++i) {
      TNavoSpline* spline = Items(i);
      for (int32_t k = 0; k < spline->NumberOfPoints(); ++k)
        spline->SetPoints(k, Hydrostatics->RotatePoint(spline->Points(k)));
      spline->Rebuild();
    }
  if (FItems.Count() > 0 && !CreateStarboardPart()) return false;

  std::vector<TIntermediate> records;
  for (int32_t i = 0; i < FItems.Count(); ++i) {
    TIntermediate r;
    r.Spline = Items(i);
    TNavoSpline& s = *r.Spline;
    const T3DCoordinate first = s.Points(0), last = s.Points(s.NumberOfPoints() - 1);
    if (std::hypot(first.X - last.X, first.Y - last.Y, first.Z - last.Z) >= 1e-4) {
      s.SetKnuckle(s.NumberOfPoints() - 1, true);
      s.Add(first);
      s.Rebuild();
    }
    for (int32_t k = 0; k < s.NumberOfPoints(); ++k) {
      double u, v;
      Project(FIntersectionType, s.Points(k), u, v);
      r.MinU = k == 0 ? u : std::min(r.MinU, u);
      r.MaxU = k == 0 ? u : std::max(r.MaxU, u);
      r.MinV = k == 0 ? v : std::min(r.MinV, v);
      r.MaxV = k == 0 ? v : std::max(r.MaxV, v);
    }
    s.SetFragments(500);
    std::vector<double> parameters = {0.0, 1.0};
    if (!waterline) {
      TNavoIntersectionData crossings;
      if (s.IntersectPlane(Plane, crossings))
        for (int32_t k = 0; k < crossings.NumberOfIntersections; ++k)
          parameters.push_back(crossings.Parameters[static_cast<size_t>(k)]);
    }
    std::sort(parameters.begin(), parameters.end());
    std::vector<double> distinct;
    for (double t : parameters)
      if (distinct.empty() || t - distinct.back() >= 1e-5) distinct.push_back(t);

    bool started = false;
    double u0 = 0, v0 = 0, up = 0, vp = 0;
    auto add = [&](double U, double V, bool Girth) {
      if (!started) {
        u0 = U, v0 = V, started = true;
      } else {
        r.Moments.AddSegment(up, vp, U, V);
        if (Girth) r.Girth += std::hypot(U - up, V - vp);
      }
      up = U, vp = V;
    };
    for (size_t k = 0; k + 1 < distinct.size(); ++k) {
      const double t0 = distinct[k], t1 = distinct[k + 1];
      double u, v;
      if (!waterline && Side(Plane, s.Value(0.5L * (t0 + t1))) >= 0.0) {
        // Dry: only the end, where the curve comes back to the plane (a chord).
        const T3DCoordinate end = s.Value(t1);
        if (Side(Plane, end) <= 1e-5) {
          Project(FIntersectionType, end, u, v);
          add(u, v, false);
        }
        continue;
      }
      for (int j = 0; j <= kSamples; ++j) {
        Project(FIntersectionType, s.Value(t0 + (t1 - t0) * j / kSamples), u, v);
        add(u, v, true);
      }
    }
    if (started) add(u0, v0, false);
    if (r.Moments.A != 0.0) {
      r.CU = r.Moments.Su / r.Moments.A;
      r.CV = r.Moments.Sv / r.Moments.A;
      if (r.Moments.A < 0.0) r.Moments.Add(r.Moments, -2.0);  // made positive
      r.Area = r.Moments.A;
    }
    records.push_back(r);
  }

  // Largest first; a curve inside the nearest larger one takes the opposite sign.
  std::stable_sort(records.begin(), records.end(),
                   [](const TIntermediate& A, const TIntermediate& B) { return A.Area > B.Area; });
  const TNavoPlaneType projection = ProjectionOf(FIntersectionType);
  for (size_t b = 1; b < records.size(); ++b) {
    for (size_t c = b; c-- > 0;) {
      const TIntermediate& rb = records[b];
      const TIntermediate& rc = records[c];
      if (!(rb.MinU > rc.MinU - 1e-5 && rb.MinU < rc.MaxU + 1e-5 && rb.MinV > rc.MinV - 1e-5 &&
            rb.MinV < rc.MaxV + 1e-5))
        continue;
      TNavoCoordinateArray outline;
      for (int32_t k = 0; k < rc.Spline->NumberOfPoints(); ++k) outline.push_back(rc.Spline->Points(k));
      bool inside = true;
      for (int32_t k = 0; k < rb.Spline->NumberOfPoints() && inside; ++k) {
        T3DCoordinate p = rb.Spline->Points(k);
        double u, v;
        Project(FIntersectionType, p, u, v);
        u = rb.CU + 0.999 * (u - rb.CU);
        v = rb.CV + 0.999 * (v - rb.CV);
        if (FIntersectionType == fiStation)
          p.Y = static_cast<float>(u), p.Z = static_cast<float>(v);
        else if (FIntersectionType == fiButtock)
          p.X = static_cast<float>(u), p.Z = static_cast<float>(v);
        else
          p.X = static_cast<float>(u), p.Y = static_cast<float>(v);
        inside = PointInPolygon(p, outline, static_cast<int32_t>(outline.size()), projection);
      }
      if (inside) {
        records[b].Sign = -rc.Sign;
        break;
      }
    }
  }

  TPolygonMoments total;
  double girth = 0.0;
  for (const TIntermediate& r : records) {
    total.Add(r.Moments, r.Sign);
    girth += r.Girth;
  }
  const double d = -static_cast<double>(FPlane.d);
  if (total.A == 0.0 || records.empty()) {
    if (FIntersectionType == fiStation) COG.X = static_cast<float>(d);
    if (FIntersectionType == fiButtock) COG.Y = static_cast<float>(d);
    if (FIntersectionType == fiWaterline) COG.Z = static_cast<float>(d);
    return true;
  }
  const double cu = total.Su / total.A, cv = total.Sv / total.A;
  switch (FIntersectionType) {
    case fiStation: COG = {static_cast<float>(d), static_cast<float>(cu), static_cast<float>(cv)}; break;
    case fiButtock: COG = {static_cast<float>(cu), static_cast<float>(d), static_cast<float>(cv)}; break;
    default: {
      // Turned curves lie level at the waterline's height.
      const float z = records.front().Spline->Points(0).Z;
      COG = {static_cast<float>(cu), static_cast<float>(cv), Hydrostatics != nullptr ? z : static_cast<float>(d)};
      MomentOfInertia = {static_cast<float>(total.Ivv - cv * cv * total.A),
                         static_cast<float>(total.Iuu - cu * cu * total.A)};
    }
  }
  Area = static_cast<float>(total.A + girth * MeanShellThickness);
  return true;
}

}  // namespace navo
