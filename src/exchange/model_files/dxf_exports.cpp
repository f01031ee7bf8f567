/*
 * Turns hull cuts and crease-edge runs into DXF groups, held as a list of strings, and then into
 * the text of a file written to disk. For a cut, a scratch copy of each curve is measured, given a
 * step count and sampled; the points are projected onto the plane of the view, scaled and appended
 * as one POLYLINE per side. Edge runs skip the sampling and scaling and go through the DXF writer
 * in model units. The append routines only add to the caller's list, so the ENTITIES section and
 * the encoding are applied afterwards, and saving comes last.
 */
#include "exchange/model_files/dxf_exports.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "foundation/atomic_file.h"
#include "foundation/faster_list.h"
#include "foundation/user_string_format.h"
#include "geometry/color_rules.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf_text.h"
#include "geometry/dxf_writer.h"
#include "geometry/formatting.h"
#include "geometry/sorting.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "model/intersection.h"
#include "model/preferences.h"
#include "ship/ship.h"

namespace navo {

// Goes through metres: a model in feet is first multiplied by 0.304801, so 10 ft in centimetres is
// 10 * 100 * 0.304801 = 304.801. From a metric model, feet and inches divide by the same foot,
// which keeps both directions consistent.
double DXFExportFactor(int32_t Unit, TNavoUnitType Units) {
  constexpr double kFoot = static_cast<double>(kFootInMetres);
  const bool metric = Units == fuMetric_M;
  switch (Unit) {
    case euMeters: return metric ? 1.0 : kFoot;
    case euCentimeters: return metric ? 100.0 : 100.0 * kFoot;
    case euMillimeters: return metric ? 1000.0 : 1000.0 * kFoot;
    case euFeet: return metric ? 1.0 / kFoot : 1.0;
    case euInch: return metric ? 12.0 / kFoot : 12.0;
    default: return 1.0;
  }
}

// The ratio is capped at 1e6 before rounding so that the conversion to an integer stays in range.
// The upper limit is applied last and therefore wins over the control-point minimum. With 4
// control points and a segment of 0.1, a length of 10 gives 100 steps, while a length of 0.5 gives
// 5, raised to 8.
int32_t DXF2DFragments(long double Length, float SegmentLength, int32_t ControlPoints) {
  const long double steps = std::min<long double>(Length / SegmentLength, 1e6L);
  const auto fragments = static_cast<int32_t>(std::lrint(static_cast<double>(steps)));
  return std::min(std::max(fragments, 2 * ControlPoints), 3500);
}

namespace {

std::string DXFCompact(long double Value) {
  std::string text;
  // Adding zero turns a mirrored zero into zero.
  FormatValueCompact(5, text, Value + 0.0L);
  return text;
}

// Chord lengths from the start at the curve's fragments, even steps of the parameter, as
// its own length walk sums them, built once: a parameter at a share of the length is then
// a search and an interpolation rather than fresh walks along the curve.
class TDXFChordLengths {
 public:
  // Entry i holds the length up to parameter i / n, starting with 0, so the table never decreases.
  // At least one fragment is taken, which keeps the divisor in Parameter above zero.
  explicit TDXFChordLengths(TNavoCurve& Curve) {
    const int32_t n = std::max(Curve.Fragments(), 1);
    FLengths.reserve(static_cast<size_t>(n) + 1);
    FLengths.push_back(0.0L);
    T3DCoordinate previous = Curve.Value(0.0L);
    for (int32_t i = 1; i <= n; ++i) {
      const T3DCoordinate p = Curve.Value(static_cast<long double>(i) / n);
      FLengths.push_back(FLengths.back() + PointDistance(previous, p));
      previous = p;
    }
  }
  // The parameter at Share (0 to 1) of the whole length.
  long double Parameter(long double Share) const {
    // With lengths {0, 2, 6} and a share of 0.5 the target is 3; the first entry not below it is
    // 6, a quarter of the way from 2 to 6, so the parameter is (1 + 0.25) / 2 = 0.625.
    const long double target = std::clamp(Share, 0.0L, 1.0L) * FLengths.back();
    // The search starts at the second entry so that i - 1 is a valid index even for a target of 0.
    const auto above = std::lower_bound(FLengths.begin() + 1, FLengths.end(), target);
    if (above == FLengths.end()) return 1.0L;
    const auto i = static_cast<size_t>(above - FLengths.begin());
    const long double low = FLengths[i - 1], span = FLengths[i] - low;
    // The span can be zero only in the first step, when the second sample coincides with the
    // start; the division is then avoided.
    const long double within = span > 0.0L ? (target - low) / span : 0.0L;
    return (static_cast<long double>(i - 1) + within) / static_cast<long double>(FLengths.size() - 1);
  }

 private:
  std::vector<long double> FLengths;
};

// The parameters at which a curve of the 2D export is written, on Copy (its fragments
// set from the length): its ends, interior knuckles and steps of the segment length.
TFloatArray SampleParameters(TNavoSpline& Copy, double Factor, float SegmentLength, bool& Written) {
  TFloatArray params;
  const int32_t n = Copy.NumberOfPoints();
  for (int32_t k = 1; k + 1 < n; ++k)
    if (Copy.Knuckle(k)) params.push_back(Copy.Parameter(k));
  long double length = 0.0L;
  T3DCoordinate previous = Copy.Value(0.0L);
  // The length is summed over 150 chords in model units and then scaled, because SegmentLength is
  // given in the chosen unit.
  for (int32_t i = 1; i <= 150; ++i) {
    const T3DCoordinate p = Copy.Value(static_cast<long double>(i) / 150.0L);
    length += PointDistanceExt(previous, p);
    previous = p;
  }
  length *= Factor;
  Written = length > 0.0L && std::isfinite(static_cast<double>(length));
  // A curve of zero or non-finite length stops here, before anything is divided by its length; the
  // caller must check Written and ignore the parameters.
  if (!Written) return params;
  Copy.SetFragments(DXF2DFragments(length, SegmentLength, n));
  params.push_back(0.0f);
  params.push_back(1.0f);
  const int32_t fragments = Copy.Fragments();
  // Rounding alone loses at most half a step, so a larger excess means that the 3500 limit
  // applied. A length of 1000 with segments of 0.1 asks for 10000 steps; 3500 of them would end at
  // 350, so each is stretched to about 0.286.
  if (length / SegmentLength > static_cast<long double>(fragments) + 0.5L) {
    // Capped: the fragments spread over the whole curve, each its length over their
    // number, rather than the segment length running out a short way along it.
    const TDXFChordLengths lengths(Copy);
    for (int32_t j = 1; j <= fragments; ++j)
      params.push_back(static_cast<float>(lengths.Parameter(static_cast<long double>(j) / fragments)));
  } else {
    for (int32_t j = 1; j <= fragments; ++j) {
      // The argument is a share of the length: segment 0.1, step 25 and length 10 give 0.25. When
      // the control-point minimum raised the step count, later shares exceed 1, hence the clamp on
      // the result.
      const long double t = Copy.ChordlengthApproximation(static_cast<float>(SegmentLength * j / length));
      params.push_back(static_cast<float>(std::clamp<long double>(t, 0.0L, 1.0L)));
    }
  }
  // Knuckles, ends and steps were added in no common order, and must ascend for the vertices to
  // follow the curve.
  int32_t count = static_cast<int32_t>(params.size());
  SortValues(params, count, true);
  params.resize(static_cast<size_t>(count));
  return params;
}

}  // namespace

bool AddDXF2DPolylines(TNavoIntersection& Intersection, const TNavoDXF2DOptions& Options, const std::string& Layer,
                       std::vector<std::string>& Strings) {
  const TNavoIntersectionType type = Intersection.FIntersectionType;
  // The kind is checked before any work, so a refused cut leaves Strings as it was. True, on the
  // other hand, doesn't promise output, since curves without length are skipped.
  if (type != fiStation && type != fiButtock && type != fiWaterline) return false;
  if (!Intersection.Build()) Intersection.Rebuild();
  const float segment = std::max(Options.SegmentLength, kMinDXFSegmentLength);
  // A buttock is drawn in x and z, so mirroring y would only repeat the same polyline.
  const bool mirror = Options.BothSides && type != fiButtock;
  for (int32_t i = 0; i < Intersection.Count(); ++i) {
    // A copy: the export's fragments are not the model's.
    TNavoSpline copy;
    copy.Assign(*Intersection.Items(i));
    bool written = false;
    const TFloatArray params = SampleParameters(copy, Options.Factor, segment, written);
    if (!written) continue;
    const std::string color = std::to_string(FindDXFColorIndex(Intersection.Items(i)->Color()));
    for (int32_t side = 0; side < (mirror ? 2 : 1); ++side) {
      const long double sign = side == 0 ? 1.0L : -1.0L;
      // Group 66 with value 1 announces that VERTEX entities follow; SEQEND below closes the
      // sequence, so the two must stay paired.
      Strings.insert(Strings.end(), {"0\r\nPOLYLINE", "8\r\n" + Layer, "62\r\n" + color, "66\r\n1"});
      for (const float t : params) {
        const T3DCoordinate p = copy.Value(t);
        const long double y = sign * p.Y;
        // Stations are drawn as (y, z), buttocks as (x, z) and waterlines as (x, y). Only y
        // carries the sign, so the mirrored side negates the first coordinate of a station and the
        // second of a waterline.
        const long double a = type == fiStation ? y : p.X;
        const long double b = type == fiWaterline ? y : p.Z;
        Strings.insert(Strings.end(), {"0\r\nVERTEX", "8\r\n" + Layer, "10\r\n" + DXFCompact(a * Options.Factor),
                                       "20\r\n" + DXFCompact(b * Options.Factor)});
      }
      Strings.push_back("0\r\nSEQEND");
    }
  }
  return true;
}

void AddDXFEdgeRuns(TNavoShip& Ship, bool BothSides, std::vector<std::string>& Strings) {
  TFasterList runs;
  Ship.Surface().ExtractAllEdgeLoops(runs);
  std::vector<std::unique_ptr<TFasterList>> owned;
  // Each run list is handed to a unique_ptr and freed on return; the points inside the runs remain
  // the surface's.
  for (int32_t i = 0; i < runs.Count(); ++i) owned.emplace_back(runs.ItemAs<TFasterList>(i));
  const int32_t color = FindDXFColorIndex(Ship.Preferences().FEdgeColor);
  TNavoDXFWriter writer(Strings);
  for (const auto& run : owned) {
    std::vector<T3DCoordinate> points;
    for (int32_t k = 0; k < run->Count(); ++k) points.push_back(run->ItemAs<TNavosubdivisionPoint>(k)->Coordinate());
    writer.Polyline3D("Edges", color, points);
    if (!BothSides) continue;
    // The points are mirrored in place, so the original side has to be written first.
    for (T3DCoordinate& p : points) p.Y = -p.Y;
    writer.Polyline3D("Edges", color, points);
  }
}

// Characters are dropped before the dots are searched, because dropping one can bring two dots
// together: "./." becomes ".." and then "_". The cast to unsigned keeps bytes from 0x80 up, which
// a signed char would make negative.
std::string SafeFileName(const std::string& Text) {
  std::string name;
  for (const char c : Text)
    if (c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
  for (size_t at = name.find(".."); at != std::string::npos; at = name.find("..")) name.erase(at, 2);
  return name.empty() || name == "." ? "_" : name;
}

std::string DXFText(const std::vector<std::string>& Lines) {
  std::string text;
  // An entry may already contain line breaks between code and value; only its end is added here.
  for (const std::string& line : Lines) text += EncodeDXFText(line) + "\r\n";
  return text;
}

std::string DXFEntitiesFile(const std::vector<std::string>& Entities) {
  std::vector<std::string> all{"0\r\nSECTION", "2\r\nENTITIES"};
  all.insert(all.end(), Entities.begin(), Entities.end());
  all.insert(all.end(), {"0\r\nENDSEC", "0\r\nEOF"});
  return DXFText(all);
}

bool SaveDXFText(const std::filesystem::path& Path, const std::string& Text, std::string& Message) {
  std::string reason;
  // The text goes out as raw bytes, so its line ends reach the file unchanged. Message is set only
  // on failure, with the reason when one was reported.
  if (WriteFileAtomically(Path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(Text.data()), Text.size()),
                          &reason))
    return true;
  Message = reason.empty() ? FormatUserString(1141, {Path.string()}) : FormatUserString(5183, {Path.string(), reason});
  return false;
}

}  // namespace navo
