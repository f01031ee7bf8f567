#include "dialogs/loading/draft_readings.h"

#include <cmath>

#include "foundation/model_space.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/plane_fit.h"
#include "model/draft_mark.h"
#include "model/hydrostatic_options.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "model/project_settings.h"
#include "platform/typed_number.h"

namespace navo {

namespace {

std::string StoredReading(float Value) {
  // A stored value that is no number (a damaged file) is no reading either.
  if (!std::isfinite(Value) || std::fabs(Value) < 1e-5f) return "-";
  std::string text;
  FormatValue(3, text, Value);
  return text;
}

}  // namespace

TNavoDraftMarkInputData DraftReadingsOf(const TNavoProjectSettings& Project) {
  TNavoDraftMarkInputData data(static_cast<size_t>(Project.NumberOfDraftMarks()));
  for (int32_t i = 0; i < Project.NumberOfDraftMarks(); ++i) {
    TNavoDraftMark* mark = Project.DraftMark(i);
    auto& records = data[static_cast<size_t>(i)];
    records[0].DraftMark = records[1].DraftMark = mark;
    records[0].Value = StoredReading(mark->DraftPS());
    records[1].Value = StoredReading(mark->DraftSB());
  }
  return data;
}

std::optional<float> ReadingValue(const std::string& Text) {
  if (Text == "-") return std::nullopt;
  const auto value = ReadTypedNumber(Text);
  if (!value || !InModelSpace(static_cast<float>(*value))) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<T3DPlane> FitReadingsPlane(TNavoDraftMarkInputData& Data) {
  TNavoCoordinateArray points;
  for (auto& records : Data) {
    TNavoDraftMark* mark = records[0].DraftMark;
    for (int side = 0; side < 2; ++side) {
      TNavoDraftMarkInputRecord& r = records[static_cast<size_t>(side)];
      r.Error = deNone;
      const std::optional<float> value = ReadingValue(r.Value);
      if (mark == nullptr || !value) continue;
      T3DCoordinate p{};
      if (mark->CalculateCoordinate(*value, side == 0 ? hhPort : hhStarboard, p, r.Error)) points.push_back(p);
    }
  }
  // A reading copied to the other side of a centre-line mark lands on the same point.
  TNavoCoordinateArray distinct;
  for (const T3DCoordinate& p : points) {
    bool seen = false;
    for (const T3DCoordinate& q : distinct) seen |= PointDistance(p, q) < 1e-5f;
    if (!seen) distinct.push_back(p);
  }
  if (distinct.size() <= 2) return std::nullopt;
  T3DPlane plane{};
  if (!FitPlane(distinct, static_cast<int32_t>(distinct.size()), plane)) return std::nullopt;
  const double length = std::sqrt(double(plane.a) * plane.a + double(plane.b) * plane.b + double(plane.c) * plane.c);
  if (!(length > 0) || std::fabs(plane.c) / length < 0.5) return std::nullopt;
  return plane;
}

TNavoReadingPosition ReadingPosition(const T3DPlane& Plane, const TNavoProjectSettings& Project) {
  TNavoReadingPosition p;
  WaterlinePlaneToDrafts(Plane, p.Heel, p.TAft, 0.0f, 0.0f, Project.ProjectMainframeLocation(), 0.0f,
                         Project.ProjectLength(), 0.0f, p.TMid, p.TForward, p.Trim);
  return p;
}

}  // namespace navo
