#include "tanks/sections/section_polygons.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace navo {

namespace {

ClipperLib::Paths ToClipper(const TArrayOfArrayOfFloatPoint& Polygons) {
  ClipperLib::Paths paths;
  for (const TArrayOfFloatPoint& polygon : Polygons) {
    ClipperLib::Path path;
    for (const TFloatPoint& p : polygon)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(p.X) * kSectionClipperScale)),
                        static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(p.Y) * kSectionClipperScale)));
    paths.push_back(std::move(path));
  }
  return paths;
}

TArrayOfArrayOfFloatPoint FromClipper(const ClipperLib::Paths& Paths) {
  TArrayOfArrayOfFloatPoint polygons;
  for (const ClipperLib::Path& path : Paths) {
    TArrayOfFloatPoint polygon;
    for (const ClipperLib::IntPoint& p : path)
      polygon.push_back({static_cast<float>(static_cast<double>(p.X) / kSectionClipperScale),
                         static_cast<float>(static_cast<double>(p.Y) / kSectionClipperScale)});
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

// Coordinates beyond this many model units would leave the integer range's safe part.
constexpr double kLargestCoordinate = 1.0e9;

bool Representable(const TArrayOfArrayOfFloatPoint& Polygons) {
  for (const TArrayOfFloatPoint& polygon : Polygons)
    for (const TFloatPoint& p : polygon)
      if (!(std::fabs(p.X) < kLargestCoordinate) || !(std::fabs(p.Y) < kLargestCoordinate)) return false;
  return true;
}

}  // namespace

double SignedArea(const TArrayOfFloatPoint& Polygon) {
  if (Polygon.empty()) return 0.0;
  double area = 0.0;
  TFloatPoint previous = Polygon.back();
  for (const TFloatPoint& p : Polygon) {
    area += (static_cast<double>(p.X) + previous.X) * 0.5 * (static_cast<double>(p.Y) - previous.Y);
    previous = p;
  }
  return area;
}

TNavoSectionMeasures MeasureSections(const TArrayOfArrayOfFloatPoint& Polygons) {
  TNavoSectionMeasures m;
  bool first = true;
  for (const TArrayOfFloatPoint& polygon : Polygons) {
    if (polygon.empty()) continue;
    TFloatPoint previous = polygon.back();
    for (const TFloatPoint& p : polygon) {
      if (first) {
        m.Min = m.Max = p;
        first = false;
      } else {
        m.Min = {std::min(m.Min.X, p.X), std::min(m.Min.Y, p.Y)};
        m.Max = {std::max(m.Max.X, p.X), std::max(m.Max.Y, p.Y)};
      }
      const double x = p.X, y = p.Y, xp = previous.X, yp = previous.Y;
      const double s = (x + xp) * 0.5 * (y - yp);
      m.SignedArea += s;
      m.CentroidX += (x + xp) * s * 0.25;
      m.CentroidY += (y + yp) * s * 0.5;
      previous = p;
    }
  }
  if (m.SignedArea != 0.0) {
    m.CentroidX /= m.SignedArea;
    m.CentroidY /= m.SignedArea;
  }
  return m;
}

void CleanPolygon(TArrayOfFloatPoint& Polygon, bool Negative) {
  size_t i = 1;
  while (Polygon.size() > 3 && i < Polygon.size()) {
    const double dx = static_cast<double>(Polygon[i].X) - Polygon[i - 1].X;
    const double dy = static_cast<double>(Polygon[i].Y) - Polygon[i - 1].Y;
    if (std::sqrt(dx * dx + dy * dy) < 0.001)
      Polygon.erase(Polygon.begin() + static_cast<std::ptrdiff_t>(i - 1));
    else
      ++i;
  }
  if (Polygon.size() <= 1) return;
  const double area = SignedArea(Polygon);
  if ((!Negative && area < -1e-5) || (Negative && area > 1e-5)) std::reverse(Polygon.begin(), Polygon.end());
}

bool CombineSections(const TArrayOfArrayOfFloatPoint& Subject, const TArrayOfArrayOfFloatPoint& Clips,
                     TNavoSectionOperation Operation, TArrayOfArrayOfFloatPoint& Solution) {
  Solution.clear();
  if (!Representable(Subject) || !Representable(Clips)) return false;
  try {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToClipper(Subject), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(Clips), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    const ClipperLib::ClipType type = Operation == soUnion ? ClipperLib::ctUnion : ClipperLib::ctDifference;
    if (!clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) return false;
    Solution = FromClipper(result);
    return true;
  } catch (const ClipperLib::clipperException&) {
    Solution.clear();
    return false;
  }
}

TArrayOfFloatPoint ClipSectionAtLevel(const TArrayOfFloatPoint& Polygon, const T3DPlane& Plane,
                                      TNavoViewType ViewType, const T3DCoordinate& Attach) {
  TArrayOfFloatPoint result;
  if (Polygon.empty()) return result;
  const auto level = [&](const TFloatPoint& p) {
    const double x = static_cast<double>(p.X) - Attach.X, y = static_cast<double>(p.Y) - Attach.Y;
    return ViewType == fvPlan ? Plane.a * x + Plane.b * y + Plane.d : Plane.a * x + Plane.c * y + Plane.d;
  };
  TFloatPoint previous = Polygon.back();
  double vp = level(previous);
  if (vp <= 1e-5) result.push_back(previous);
  for (const TFloatPoint& p : Polygon) {
    const double v = level(p);
    if ((vp < 0.0 && v > 0.0) || (vp > 0.0 && v < 0.0)) {
      const double t = v == vp ? 0.5 : -vp / (v - vp);
      result.push_back({static_cast<float>(previous.X + t * (static_cast<double>(p.X) - previous.X)),
                        static_cast<float>(previous.Y + t * (static_cast<double>(p.Y) - previous.Y))});
    }
    if (v <= 1e-5) result.push_back(p);
    previous = p;
    vp = v;
  }
  return result;
}

}  // namespace navo
