// Curves the tests of this folder build from point lists, and the random shapes they
// feed to the independent judges.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "geometry/curves/polyline.h"
#include "geometry/point_expectations.h"
#include "geometry/curves/spline.h"

namespace navo::test {

inline std::unique_ptr<TNavoSpline> MakeSpline(const std::vector<T3DCoordinate>& Points,
                                               const std::vector<int>& Knuckles = {}) {
  auto spline = std::make_unique<TNavoSpline>();
  for (const T3DCoordinate& P : Points) spline->Add(P);
  for (const int k : Knuckles) spline->SetKnuckle(k, true);
  return spline;
}

inline std::unique_ptr<TNavoPolyLine> MakePolyline(const std::vector<T3DCoordinate>& Points) {
  auto polyline = std::make_unique<TNavoPolyLine>();
  for (const T3DCoordinate& P : Points) polyline->Add(P);
  return polyline;
}

inline void FillSpline(TNavoSpline& Spline, const std::vector<T3DCoordinate>& Points) {
  for (const T3DCoordinate& P : Points) Spline.Add(P);
}

inline void FillPolyline(TNavoPolyLine& Polyline, const std::vector<T3DCoordinate>& Points) {
  for (const T3DCoordinate& P : Points) Polyline.Add(P);
}

// N points on the circle of radius R about the origin in the XY plane, from 0 degrees in
// steps of StepDegrees.
inline std::vector<T3DCoordinate> CirclePoints(int N, double R, double StepDegrees) {
  std::vector<T3DCoordinate> points;
  for (int i = 0; i < N; ++i) {
    const double a = i * StepDegrees * M_PI / 180.0;
    points.push_back({static_cast<float>(R * std::cos(a)), static_cast<float>(R * std::sin(a)), 0.0f});
  }
  return points;
}

inline double Distance(const T3DCoordinate& A, const T3DCoordinate& B) {
  const double dx = double(A.X) - B.X, dy = double(A.Y) - B.Y, dz = double(A.Z) - B.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A figure for the test report, in three significant digits.
inline std::string Figure(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", Value);
  return text;
}

inline bool Finite(const T3DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

}  // namespace navo::test
