#include "exchange/formats/iges_entities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "exchange/formats/iges_fields.h"
#include "geometry/curves/bspline_knots.h"
#include "geometry/geometry_error.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

bool NonDecreasing(const std::vector<double>& Values) { return std::is_sorted(Values.begin(), Values.end()); }

bool AllPositive(const std::vector<double>& Values) {
  return std::all_of(Values.begin(), Values.end(), [](double W) { return W > 0.0; });
}

// The value as a float, or nullopt when it does not fit one.
std::optional<float> AsFloat(double Value) {
  const float narrowed = static_cast<float>(Value);
  return std::isfinite(narrowed) ? std::optional<float>(narrowed) : std::nullopt;
}

bool ToFloats(const std::vector<double>& Values, TFloatArray& Floats) {
  Floats.resize(Values.size());
  for (size_t i = 0; i < Values.size(); ++i) {
    const std::optional<float> f = AsFloat(Values[i]);
    if (!f) return false;
    Floats[i] = *f;
  }
  return true;
}

bool ToPoints(const std::vector<double>& Values, TNavoCoordinateArray& Points) {
  TFloatArray floats;
  if (!ToFloats(Values, floats)) return false;
  Points.resize(floats.size() / 3);
  for (size_t i = 0; i < Points.size(); ++i) Points[i] = {floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]};
  return true;
}

// A count K + 1 and degree M from the file, both in range.
bool CountAndDegree(std::optional<int64_t> K, std::optional<int64_t> M) {
  return K && M && *K >= 0 && *K < std::numeric_limits<int32_t>::max() && *M >= 1 && *M <= kMaxIGESDegree;
}

}  // namespace

bool TNavoIGESEntity::Refuse(TNavoNotices& Notices, const std::string& Why) const {
  Notices.Add(FormatUserString(1139, {std::to_string(FEntityNumber), std::to_string(FDirectoryIndex), Why}));
  return false;
}

bool TNavoIGESEntity::ReadReals(TNavoIGESFields& Fields, int64_t Count, std::vector<double>& Values,
                                TNavoNotices& Notices, const std::string& What) const {
  if (Count < 0 || static_cast<uint64_t>(Count) > Fields.FieldsLeft())
    return Refuse(Notices, FormatUserString(5138, {What}));
  Values.resize(static_cast<size_t>(Count));
  for (double& value : Values) {
    const std::optional<double> read = Fields.NextReal();
    if (!read) return Refuse(Notices, FormatUserString(5139, {What}));
    value = *read;
  }
  return true;
}

bool TNavoIGESEntity::Process(const TNavoIGESEntityData& Data, std::string_view Parameters, char ParameterDelimiter,
                              char RecordDelimiter, TNavoNotices& Notices) {
  FEntityNumber = static_cast<int32_t>(Data.EntityNumber);
  if (Data.ColorNumber < std::numeric_limits<int32_t>::min() || Data.ColorNumber > std::numeric_limits<int32_t>::max())
    return Refuse(Notices, GetUserString(5140));
  FColorRef = static_cast<int32_t>(Data.ColorNumber);
  TNavoIGESFields fields(Parameters, ParameterDelimiter, RecordDelimiter);
  const std::optional<int64_t> type = fields.NextInteger();
  if (!type || *type != Data.EntityNumber) return Refuse(Notices, GetUserString(5141));
  return true;
}

// ---- 126 ----

bool TNavoIgesEntity_126::Process(const TNavoIGESEntityData& Data, std::string_view Parameters,
                                  char ParameterDelimiter, char RecordDelimiter, TNavoNotices& Notices) {
  if (!TNavoIGESEntity::Process(Data, Parameters, ParameterDelimiter, RecordDelimiter, Notices)) return false;
  TNavoIGESFields fields(Parameters, ParameterDelimiter, RecordDelimiter);
  fields.Next();
  const std::optional<int64_t> K = fields.NextInteger(), M = fields.NextInteger();
  if (!CountAndDegree(K, M)) return Refuse(Notices, GetUserString(5142));
  for (int i = 0; i < 4; ++i)
    if (!fields.Next()) return Refuse(Notices, GetUserString(5143));
  const int64_t n = *K + 1;
  std::vector<double> knots, weights, points;
  if (!ReadReals(fields, n + *M + 1, knots, Notices, GetUserString(5135)) ||
      !ReadReals(fields, n, weights, Notices, GetUserString(5136)) ||
      !ReadReals(fields, 3 * n, points, Notices, GetUserString(5137)))
    return false;
  if (!NonDecreasing(knots)) return Refuse(Notices, GetUserString(5144));
  if (!AllPositive(weights)) return Refuse(Notices, GetUserString(5145));
  if (!ToFloats(knots, Knots) || !ToFloats(weights, Weights) || !ToPoints(points, ControlPoints))
    return Refuse(Notices, GetUserString(5146));
  Count = static_cast<int32_t>(n);
  Degree = static_cast<int32_t>(*M);
  Build = false;
  return true;
}

bool TNavoIgesEntity_126::IsRational() const {
  return std::any_of(Weights.begin(), Weights.end(), [&](float W) { return std::fabs(W - Weights.front()) > 1e-5f; });
}

void TNavoIgesEntity_126::Rebuild() {
  if (Count < Degree + 1) {
    Degree = Count - 1;
    if (Degree < 1) throw TNavoGeometryError(GetUserString(5134));
    // The file's knots belong to the higher degree.
    Knots = DefaultKnotVector(Count, Degree);
  }
  const size_t length = static_cast<size_t>(Count + Degree + 1);
  Knots.resize(length, Knots.empty() ? 0.0f : Knots.back());
  const long double low = Knots.front(), high = Knots.back();
  if (high - low < 1e-6L) {
    for (size_t i = 0; i < length; ++i) Knots[i] = static_cast<float>(static_cast<long double>(i) / (length - 1));
  } else {
    for (float& k : Knots) k = static_cast<float>(std::clamp((k - low) / (high - low), 0.0L, 1.0L));
  }
  Build = true;
}

T3DCoordinate TNavoIgesEntity_126::Value(float Parameter) {
  if (Count < 2) return ZeroPoint;
  if (!Build) Rebuild();
  const long double low = Knots[Degree], high = Knots[Count];
  const long double u = std::isnan(Parameter) ? low : std::clamp(static_cast<long double>(Parameter), low, high);
  const int32_t span = FindKnotSpan(Knots, Count, Degree, u);
  const std::vector<long double> basis = BasisFunctions(Knots, span, Degree, u, false);
  TExtPoint sum;
  long double weights = 0.0L;
  for (int32_t i = 0; i <= Degree; ++i) {
    const int32_t j = span - Degree + i;
    const long double w = basis[i] * Weights[j];
    sum = sum + w * Widen(ControlPoints[j]);
    weights += w;
  }
  if (weights != 0.0L) sum = sum / weights;
  return Narrow(sum);
}

// ---- 128 ----

bool TNavoIgesEntity_128::Process(const TNavoIGESEntityData& Data, std::string_view Parameters,
                                  char ParameterDelimiter, char RecordDelimiter, TNavoNotices& Notices) {
  if (!TNavoIGESEntity::Process(Data, Parameters, ParameterDelimiter, RecordDelimiter, Notices)) return false;
  TNavoIGESFields fields(Parameters, ParameterDelimiter, RecordDelimiter);
  fields.Next();
  const std::optional<int64_t> K1 = fields.NextInteger(), K2 = fields.NextInteger();
  const std::optional<int64_t> M1 = fields.NextInteger(), M2 = fields.NextInteger();
  if (!CountAndDegree(K1, M1) || !CountAndDegree(K2, M2)) return Refuse(Notices, GetUserString(5147));
  for (int i = 0; i < 5; ++i)
    if (!fields.Next()) return Refuse(Notices, GetUserString(5143));
  const int64_t cols = *K1 + 1, rows = *K2 + 1;
  // Counted before the grid is sized: the product must fit the fields the text holds.
  const uint64_t left = fields.FieldsLeft();
  if (static_cast<uint64_t>(cols) > left || static_cast<uint64_t>(rows) > left / static_cast<uint64_t>(cols))
    return Refuse(Notices, GetUserString(5148));
  std::vector<double> colKnots, rowKnots, weights, points;
  if (!ReadReals(fields, cols + *M1 + 1, colKnots, Notices, GetUserString(5135)) ||
      !ReadReals(fields, rows + *M2 + 1, rowKnots, Notices, GetUserString(5135)) ||
      !ReadReals(fields, cols * rows, weights, Notices, GetUserString(5136)) ||
      !ReadReals(fields, 3 * cols * rows, points, Notices, GetUserString(5137)))
    return false;
  if (!NonDecreasing(colKnots) || !NonDecreasing(rowKnots)) return Refuse(Notices, GetUserString(5144));
  if (!AllPositive(weights)) return Refuse(Notices, GetUserString(5145));
  TFloatArray allWeights;
  TNavoCoordinateArray allPoints;
  if (!ToFloats(colKnots, ColKnots) || !ToFloats(rowKnots, RowKnots) || !ToFloats(weights, allWeights) ||
      !ToPoints(points, allPoints))
    return Refuse(Notices, GetUserString(5146));
  ColCount = static_cast<int32_t>(cols);
  RowCount = static_cast<int32_t>(rows);
  ColDegree = static_cast<int32_t>(*M1);
  RowDegree = static_cast<int32_t>(*M2);
  ControlPoints.assign(static_cast<size_t>(rows), {});
  Weights.assign(static_cast<size_t>(rows), {});
  for (int64_t r = 0; r < rows; ++r) {
    ControlPoints[r].assign(allPoints.begin() + r * cols, allPoints.begin() + (r + 1) * cols);
    Weights[r].assign(allWeights.begin() + r * cols, allWeights.begin() + (r + 1) * cols);
  }
  IsRational = std::any_of(allWeights.begin(), allWeights.end(),
                           [&](float W) { return std::fabs(W - allWeights.front()) > 1e-5f; });
  return true;
}

void TNavoIgesEntity_128::NormalizeKnotVectors() {
  for (TFloatArray* knots : {&ColKnots, &RowKnots}) {
    if (knots->empty() || knots->front() == knots->back()) continue;
    const long double low = knots->front(), high = knots->back();
    for (float& k : *knots) k = static_cast<float>(std::min((k - low) / (high - low), 1.0L));
  }
}

// ---- 314 ----

bool TNavoIgesEntity_314::Process(const TNavoIGESEntityData& Data, std::string_view Parameters,
                                  char ParameterDelimiter, char RecordDelimiter, TNavoNotices& Notices) {
  if (!TNavoIGESEntity::Process(Data, Parameters, ParameterDelimiter, RecordDelimiter, Notices)) return false;
  TNavoIGESFields fields(Parameters, ParameterDelimiter, RecordDelimiter);
  fields.Next();
  std::vector<double> percentages;
  if (!ReadReals(fields, 3, percentages, Notices, "colour")) return false;
  uint8_t* components[] = {&R, &G, &B};
  for (size_t i = 0; i < 3; ++i)
    *components[i] = static_cast<uint8_t>(std::clamp(std::nearbyint(percentages[i] * 2.55), 0.0, 255.0));
  return true;
}

}  // namespace navo
