// A control net whose limit surface passes through a set of curves: rows sampled across
// the curves, then the end-interpolating cubic B-spline systems solved along the rows
// and the columns.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "commands/normal_repair.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/marker.h"
#include "platform/typed_number.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The control points whose cubic B-spline limit passes through Samples, its ends
// interpolated: the first and last rows of the system are the identity, the others
// 1/6, 2/3, 1/6, so it is solved as a tridiagonal system (diagonally dominant) rather
// than by inverting a dense matrix. A solved Y below 0 from a sample that was not is
// put on the centre plane.
std::vector<T3DCoordinate> EndInterpolatingControlPoints(const std::vector<T3DCoordinate>& Samples) {
  const size_t m = Samples.size();
  std::vector<T3DCoordinate> result(Samples);
  if (m < 3) return result;
  for (int axis = 0; axis < 3; ++axis) {
    const auto get = [axis](const T3DCoordinate& P) -> double { return axis == 0 ? P.X : axis == 1 ? P.Y : P.Z; };
    // Unknowns 1 .. m-2; the ends are known and moved to the right-hand side.
    std::vector<double> c(m, 0.0), d(m, 0.0);
    const double a = 1.0 / 6.0, b = 2.0 / 3.0;
    for (size_t i = 1; i + 1 < m; ++i) {
      double rhs = get(Samples[i]);
      if (i == 1) rhs -= a * get(Samples[0]);
      if (i + 2 == m) rhs -= a * get(Samples[m - 1]);
      const double below = i == 1 ? 0.0 : a;
      const double denominator = b - below * c[i - 1];
      c[i] = a / denominator;
      d[i] = (rhs - below * d[i - 1]) / denominator;
    }
    std::vector<double> x(m, 0.0);
    x[0] = get(Samples[0]);
    x[m - 1] = get(Samples[m - 1]);
    for (size_t i = m - 2; i >= 1; --i) {
      x[i] = d[i] - (i + 2 == m ? 0.0 : c[i] * x[i + 1]);
      if (i == 1) break;
    }
    for (size_t i = 0; i < m; ++i) {
      float value = static_cast<float>(x[i]);
      if (axis == 1 && value < 0.0f && Samples[i].Y >= 0.0f) value = 0.0f;
      (axis == 0 ? result[i].X : axis == 1 ? result[i].Y : result[i].Z) = value;
    }
  }
  return result;
}

// A count asked for with the input box: 3..kMaxFitCount; false on Cancel or no number.
bool AskFitCount(int32_t Prompt, int32_t Default, int32_t& Count) {
  std::string answer = std::to_string(Default);
  if (!Ui().InputQuery("", GetUserString(Prompt) + ":", answer)) return false;
  const std::optional<long double> value = ReadTypedNumber(answer);
  if (!value || *value != static_cast<long double>(static_cast<int64_t>(*value))) {
    ShowErrorDialog(GetUserString(222));
    return false;
  }
  Count = static_cast<int32_t>(
      std::clamp<long double>(*value, TNavoModellingCommands::kMinFitCount, TNavoModellingCommands::kMaxFitCount));
  return true;
}

}  // namespace

bool TNavoModellingCommands::Tools_FitSurface(const std::vector<TNavoSpline*>& Curves) {
  TNavoShip& ship = *Owner();
  struct TAlways {
    TNavoShip& Ship;
    ~TAlways() {
      Ship.SetBuild(false);
      Ship.SetPrecision(fpMedium);
      Ship.Draw();
    }
  } always{ship};
  if (Curves.size() < 2) return false;
  // The counts first: a Cancel or a bad answer leaves the model as it was.
  int32_t cols = 0, rows = 0;
  if (!AskFitCount(137, static_cast<int32_t>(std::min<size_t>(Curves.size(), kMaxFitCount)), cols)) return false;
  if (!AskFitCount(138, 10, rows)) return false;
  THourglass hourglass;
  ship.Clear();
  std::vector<TNavoSpline> rowSplines(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r)
    for (TNavoSpline* curve : Curves) rowSplines[r].Add(curve->Value(static_cast<long double>(r) / (rows - 1)));
  for (const TNavoSpline* curve : Curves) {
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Assign(*curve);
    ship.Marker_Add(std::move(marker));
  }
  std::vector<std::vector<T3DCoordinate>> net(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r) {
    std::vector<T3DCoordinate> samples;
    for (int32_t c = 0; c < cols; ++c) samples.push_back(rowSplines[r].Value(static_cast<long double>(c) / (cols - 1)));
    net[r] = EndInterpolatingControlPoints(samples);
  }
  for (int32_t c = 0; c < cols; ++c) {
    std::vector<T3DCoordinate> column;
    for (int32_t r = 0; r < rows; ++r) column.push_back(net[r][c]);
    column = EndInterpolatingControlPoints(column);
    for (int32_t r = 0; r < rows; ++r) net[r][c] = column[r];
  }
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> points(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      TNavoSubdivisionControlPoint* point = surface.AddControlPoint();
      point->SetCoordinate(net[r][c]);
      points[r].push_back(point);
    }
  for (int32_t r = 1; r < rows; ++r)
    for (int32_t c = 1; c < cols; ++c)
      surface.AddControlFace({points[r - 1][c - 1], points[r - 1][c], points[r][c], points[r][c - 1]}, true);
  // The cells run as the curves happen to: a hull facing inward would have no volume.
  MakeNormalsConsistent(surface);
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return true;
}

}  // namespace navo
