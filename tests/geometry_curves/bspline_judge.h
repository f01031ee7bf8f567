// Hands B-spline data to scipy (through Debian's Python) and reads back what it
// computes, so NURBS tests compare against an independent implementation. Data goes
// over as JSON, results come back as whitespace-separated numbers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/value_types.h"
#include "geometry/coordinates.h"
#include "support/python_judge.h"

namespace navo::test {

inline std::string JsonNumber(double Value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return std::string(buffer, result.ptr);
}

inline std::string Json(const TFloatArray& Values) {
  std::string text = "[";
  for (size_t i = 0; i < Values.size(); ++i) text += (i ? "," : "") + JsonNumber(Values[i]);
  return text + "]";
}

inline std::string Json(const TNavoCoordinateArray& Points) {
  std::string text = "[";
  for (size_t i = 0; i < Points.size(); ++i) {
    text += (i ? ",[" : "[") + JsonNumber(Points[i].X) + "," + JsonNumber(Points[i].Y) + "," + JsonNumber(Points[i].Z) +
            "]";
  }
  return text + "]";
}

// Every number in Text, in order.
inline std::vector<double> ParseNumbers(const std::string& Text) {
  std::vector<double> numbers;
  const char* p = Text.data();
  const char* end = p + Text.size();
  while (p < end) {
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    if (p >= end) break;
    double value = 0;
    const auto result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) {
      ADD_FAILURE() << "unreadable judge output: " << Text.substr(0, 200);
      break;
    }
    numbers.push_back(value);
    p = result.ptr;
  }
  return numbers;
}

// Runs Script on Input and returns the numbers it printed.
inline std::vector<double> Judge(const std::string& Script, const std::string& Input) {
  std::string output;
  if (!RunPython(Script, Input, output)) return {};
  return ParseNumbers(output);
}

// The diagonal of the box of Points: the size that deviations are measured against.
inline double PointsSize(const TNavoCoordinateArray& Points) {
  T3DCoordinate lo = Points.front();
  T3DCoordinate hi = Points.front();
  for (const T3DCoordinate& P : Points) GrowExtents(P, lo, hi);
  return std::max(1e-9, static_cast<double>(PointDistance(lo, hi)));
}

inline double Gap(const T3DCoordinate& P, double X, double Y, double Z) {
  return std::sqrt((P.X - X) * (P.X - X) + (P.Y - Y) * (P.Y - Y) + (P.Z - Z) * (P.Z - Z));
}

// A clamped knot vector for Count points of Degree with random interior knots.
inline TFloatArray RandomClampedKnots(std::mt19937& Random, int32_t Count, int32_t Degree) {
  std::uniform_real_distribution<float> unit(0.02f, 0.98f);
  TFloatArray interior(static_cast<size_t>(Count - Degree - 1));
  for (float& knot : interior) knot = unit(Random);
  std::sort(interior.begin(), interior.end());
  // Keep interior knots apart, so that no span collapses by chance.
  for (size_t i = 1; i < interior.size(); ++i) interior[i] = std::max(interior[i], interior[i - 1] + 1e-3f);
  for (float& knot : interior) knot = std::min(knot, 0.99f);
  TFloatArray knots(static_cast<size_t>(Degree + 1), 0.0f);
  knots.insert(knots.end(), interior.begin(), interior.end());
  knots.insert(knots.end(), static_cast<size_t>(Degree + 1), 1.0f);
  return knots;
}

inline TNavoCoordinateArray RandomPoints(std::mt19937& Random, int32_t Count) {
  std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
  TNavoCoordinateArray points(static_cast<size_t>(Count));
  for (T3DCoordinate& P : points) P = {coordinate(Random), coordinate(Random), coordinate(Random)};
  return points;
}

// Evaluates the B-spline (knots, control points, degree) at the given parameters with
// scipy's BSpline: "knots|points|degree|params" records, one per line of the input.
inline constexpr const char* kEvaluateScript = R"PY(
import json, sys
import numpy as np
from scipy.interpolate import BSpline
for line in open(sys.argv[1]):
    if not line.strip():
        continue
    t, c, k, x = json.loads(line)
    values = BSpline(np.array(t, float), np.array(c, float), k, extrapolate=False)(np.array(x, float))
    for v in values:
        print("%.17g %.17g %.17g" % tuple(v))
)PY";

struct TBSplineRecord {
  TFloatArray Knots;
  TNavoCoordinateArray Points;
  int32_t Degree = 0;
  std::vector<double> Params;
};

inline std::string EvaluationLine(const TBSplineRecord& Record) {
  std::string params = "[";
  for (size_t i = 0; i < Record.Params.size(); ++i) params += (i ? "," : "") + JsonNumber(Record.Params[i]);
  params += "]";
  return "[" + Json(Record.Knots) + "," + Json(Record.Points) + "," + std::to_string(Record.Degree) + "," + params +
         "]\n";
}

// scipy's points of every record, in order: three numbers per parameter.
inline std::vector<double> JudgeEvaluation(const std::vector<TBSplineRecord>& Records) {
  std::string input;
  for (const TBSplineRecord& record : Records) input += EvaluationLine(record);
  return Judge(kEvaluateScript, input);
}

inline std::vector<double> Parameters101() {
  std::vector<double> params(101);
  for (int i = 0; i <= 100; ++i) params[i] = i / 100.0;
  return params;
}

}  // namespace navo::test
