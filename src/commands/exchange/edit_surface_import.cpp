// A control net lofted through the curves of a 3D text file: cross curves through the
// same parameter of every curve, and the net that a uniform cubic B-spline surface
// through those curves' samples has, by interpolation both ways.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/file_steps.h"
#include "commands/normal_repair.h"
#include "commands/shared_commands.h"
#include "exchange/formats/chine_file.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/dense_matrix.h"
#include "geometry/formatting.h"
#include "geometry/geometry_error.h"
#include "geometry/number_text.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/marker.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The most columns or rows of the net: each is one side of a square matrix inverted.
constexpr int32_t kMaxLoftCount = 500;

// The inverse of the uniform cubic B-spline interpolation matrix of N points: ends held,
// rows 1/6, 2/3, 1/6 between.
std::unique_ptr<TNavoMatrix> InverseLoftMatrix(int32_t N) {
  TNavoMatrix m;
  m.SetSize(N, N);
  m.SetValue(0, 0, 1);
  m.SetValue(N - 1, N - 1, 1);
  for (int32_t i = 1; i + 1 < N; ++i) {
    m.SetValue(i, i - 1, 1.0f / 6);
    m.SetValue(i, i, 2.0f / 3);
    m.SetValue(i, i + 1, 1.0f / 6);
  }
  std::unique_ptr<TNavoMatrix> inverse = m.Invert();
  if (inverse == nullptr) throw TNavoGeometryError(GetUserString(2220));
  return inverse;
}

// Inverse · Samples; a half-breadth that comes out negative where its sample was not is
// held on the centre plane.
std::vector<T3DCoordinate> Interpolated(const TNavoMatrix& Inverse, const std::vector<T3DCoordinate>& Samples) {
  const size_t n = Samples.size();
  std::vector<T3DCoordinate> out(n);
  for (size_t i = 0; i < n; ++i) {
    double x = 0, y = 0, z = 0;
    for (size_t j = 0; j < n; ++j) {
      const double w = Inverse.GetValue(static_cast<int32_t>(i), static_cast<int32_t>(j));
      x += w * Samples[j].X;
      y += w * Samples[j].Y;
      z += w * Samples[j].Z;
    }
    out[i] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    if (out[i].Y < 0 && Samples[i].Y >= 0) out[i].Y = 0;
  }
  return out;
}

// An answer of an input box, raised to at least 3 and held to kMaxLoftCount; none when
// cancelled or no integer (said so).
std::optional<int32_t> AskLoftCount(int32_t Prompt, int32_t Default) {
  std::string answer = std::to_string(Default);
  if (!Ui().InputQuery("", GetUserString(Prompt) + ":", answer)) return std::nullopt;
  const std::optional<int32_t> entered = TextToInteger(Trim(answer));
  if (!entered) {
    MessageDialog(GetUserString(222) + "!", mtError, ButtonSet({mbOK}), 0);
    return std::nullopt;
  }
  return std::clamp(*entered, 3, kMaxLoftCount);
}

}  // namespace

void LoftControlNet(TNavoShip& Ship, std::vector<std::unique_ptr<TNavoSpline>>& Curves, int32_t Columns, int32_t Rows) {
  const std::unique_ptr<TNavoMatrix> inverseC = InverseLoftMatrix(Columns), inverseR = InverseLoftMatrix(Rows);
  // Row i: the cross curve at parameter i / (Rows − 1), sampled at Columns parameters.
  std::vector<std::vector<T3DCoordinate>> net(static_cast<size_t>(Rows));
  for (int32_t i = 0; i < Rows; ++i) {
    TNavoSpline cross;
    for (const std::unique_ptr<TNavoSpline>& curve : Curves) cross.Add(curve->Value(static_cast<long double>(i) / (Rows - 1)));
    std::vector<T3DCoordinate> samples;
    for (int32_t j = 0; j < Columns; ++j) samples.push_back(cross.Value(static_cast<long double>(j) / (Columns - 1)));
    net[static_cast<size_t>(i)] = Interpolated(*inverseC, samples);
  }
  for (int32_t j = 0; j < Columns; ++j) {
    std::vector<T3DCoordinate> column;
    for (int32_t i = 0; i < Rows; ++i) column.push_back(net[static_cast<size_t>(i)][static_cast<size_t>(j)]);
    column = Interpolated(*inverseR, column);
    for (int32_t i = 0; i < Rows; ++i) net[static_cast<size_t>(i)][static_cast<size_t>(j)] = column[static_cast<size_t>(i)];
  }
  for (const std::unique_ptr<TNavoSpline>& curve : Curves) {
    auto marker = std::make_unique<TNavoMarker>(&Ship);
    for (int32_t k = 0; k < curve->NumberOfPoints(); ++k) marker->Curve().Add(curve->Points(k));
    Ship.Marker_Add(std::move(marker));
  }
  TNavoSubdivisionSurface& surface = Ship.Surface();
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> points(static_cast<size_t>(Rows));
  for (int32_t i = 0; i < Rows; ++i)
    for (const T3DCoordinate& p : net[static_cast<size_t>(i)]) points[static_cast<size_t>(i)].push_back(surface.AddControlPoint(p));
  for (size_t i = 1; i < points.size(); ++i) {
    for (size_t j = 1; j < points[i].size(); ++j) {
      std::vector<TNavoSubdivisionControlPoint*> corners;
      for (TNavoSubdivisionControlPoint* p : {points[i - 1][j - 1], points[i - 1][j], points[i][j], points[i][j - 1]})
        if (std::find(corners.begin(), corners.end(), p) == corners.end()) corners.push_back(p);
      if (corners.size() >= 3) surface.AddControlFace(corners, true);
    }
  }
  // The cells run as the file's curves happen to; a hull whose faces looked inward would
  // float with no volume until a model check.
  MakeNormalsConsistent(surface);
}

bool File_ImportSurface(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  std::string chosen, message;
  if (!AskImportFile(Edit, GetUserString(2221), chosen)) return false;
  TNavoChineFileContents contents;
  if (!TNavoChineFile::Read(chosen, contents, message)) {
    ShowErrorDialog(message);
    return false;
  }
  if (contents.Chines.size() < 2) {
    ShowErrorDialog(FormatUserString(2222, {chosen}));
    return false;
  }
  TNavoPlacementCheck check(GetUserString(2156));
  for (size_t c = 0; c < contents.Chines.size(); ++c)
    for (int32_t i = 0; i < contents.Chines[c]->NumberOfPoints(); ++i)
      check.Point(contents.Chines[c]->Points(i), [&] {
        return FormatUserString(2157, {std::to_string(i + 1), std::to_string(c + 1)});
      });
  if (RefusedPlacement(check, chosen)) return false;
  const bool knownUnit = contents.Unit == 0 || contents.Unit == 1;
  if (!knownUnit) MessageDialog(GetUserString(108), mtError, ButtonSet({mbOK}), 0);
  if (!QuerySaveChanges(Edit)) return false;
  const std::optional<int32_t> columns = AskLoftCount(137, static_cast<int32_t>(contents.Chines.size()));
  if (!columns) return false;
  const std::optional<int32_t> rows = AskLoftCount(138, 10);
  if (!rows) return false;
  const bool done = ReplaceModelFromFile(Edit, chosen, GetUserString(136), [&](TNavoShip& Ship) {
    Ship.ProjectSettings().SetProjectUnits(contents.Unit == 1 ? fuImperial_FT : fuMetric_M);
    LoftControlNet(Ship, contents.Chines, *columns, *rows);
    Ship.SetPrecision(fpMedium);
  });
  ship.Draw();
  return done;
}

}  // namespace navo
