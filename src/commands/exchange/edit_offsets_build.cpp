// A hull from a table of offsets: one row of points per station, the keel and the
// contour ends moved in, a grid of faces with the faces in the centre plane split off or
// dropped, and the stations, waterlines and markers that show the table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "commands/exchange/exchange_commands.h"
#include "commands/shared_commands.h"
#include "exchange/formats/offsets_file.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/marker.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr float kOffsetsOnCentreline = 1e-4f;
constexpr float kOffsetsSameHeight = 1e-4f;

bool OffsetsOnCentreline(const T3DCoordinate& P) { return std::fabs(P.Y) < kOffsetsOnCentreline; }

// The rows of points, one per station: flat of bottom, the waterlines, the deck.
TNavoCoordinateGrid OffsetsRows(const TNavoOffsetsTable& T) {
  TNavoCoordinateGrid rows;
  rows.reserve(T.Stations.size());
  for (const TNavoOffsetsStation& s : T.Stations) {
    TNavoCoordinateArray row;
    if (T.FlatOfBottom) row.push_back({s.X, s.FlatHalfBreadth, s.FlatZ});
    for (size_t w = 0; w < T.Heights.size(); ++w) row.push_back({s.X, s.HalfBreadths[w], T.Heights[w]});
    if (T.Deck) row.push_back({s.X, s.DeckHalfBreadth, s.DeckZ});
    // The keel sits on the centre plane at its height, in place of the point below it.
    if (T.Contour) {
      for (size_t k = 0; k + 1 < row.size(); ++k) {
        if (row[k].Z <= s.KeelZ && s.KeelZ < row[k + 1].Z) {
          row[k] = {s.X, 0, s.KeelZ};
          break;
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The aft and forward ends of the waterlines move the station points that reach them.
void OffsetsContourEnds(const TNavoOffsetsTable& T, TNavoCoordinateGrid& Rows) {
  const size_t first = T.FlatOfBottom ? 1 : 0;
  for (size_t w = 0; w < T.Heights.size(); ++w) {
    const size_t k = first + w;
    const float h = T.Heights[w];
    if (T.AftContour) {
      const float end = T.AftEnds[w];
      for (size_t i = 0; i + 1 < Rows.size(); ++i) {
        T3DCoordinate& p = Rows[i][k];
        if (std::fabs(p.Z - h) > kOffsetsSameHeight) continue;
        if (p.X > end || (p.X <= end && end <= Rows[i + 1][k].X)) {
          p.X = end;
          break;
        }
      }
    }
    if (T.ForwardContour) {
      const float end = T.ForwardEnds[w];
      for (size_t i = 1; i < Rows.size(); ++i) {
        T3DCoordinate& p = Rows[i][k];
        if (std::fabs(p.Y) >= 1e-5f || std::fabs(p.Z - h) > kOffsetsSameHeight) continue;
        if (Rows[i - 1][k].X <= end && end < p.X) {
          p = {end, 0, h};
          break;
        }
      }
    }
  }
}

// Faces with three corners on the centre plane are split there; faces wholly in it go.
void OffsetsCentreFaces(TNavoSubdivisionSurface& Surface) {
  for (int32_t f = Surface.NumberOfControlFaces() - 1; f >= 0; --f) {
    TNavoSubdivisionControlFace* face = Surface.GetControlFace(f);
    const int32_t n = face->NumberOfpoints();
    int32_t on = 0;
    for (int32_t i = 0; i < n; ++i) on += OffsetsOnCentreline(face->GetPoint(i)->Coordinate()) ? 1 : 0;
    if (on != 3 || n < 4) continue;
    for (int32_t start = n - 1; start >= 0; --start) {
      const auto at = [&](int32_t i) { return face->GetPoint(((i % n) + n) % n); };
      if (OffsetsOnCentreline(at(start)->Coordinate()) && OffsetsOnCentreline(at(start + 1)->Coordinate()) &&
          OffsetsOnCentreline(at(start + 2)->Coordinate())) {
        face->InsertEdge(static_cast<TNavoSubdivisionControlPoint*>(at(start)),
                         static_cast<TNavoSubdivisionControlPoint*>(at(start + 2)));
        break;
      }
    }
  }
  for (int32_t f = Surface.NumberOfControlFaces() - 1; f >= 0; --f) {
    TNavoSubdivisionControlFace* face = Surface.GetControlFace(f);
    bool all = true;
    for (int32_t i = 0; i < face->NumberOfpoints(); ++i)
      all = all && std::fabs(face->GetPoint(i)->Coordinate().Y) <= kOffsetsOnCentreline;
    if (all) face->Delete();
  }
}

// A marker through Points, without the runs along the centre plane at either end.
void OffsetsMarker(TNavoShip& Ship, std::vector<T3DCoordinate> Points) {
  while (Points.size() > 1 && OffsetsOnCentreline(Points[0]) && OffsetsOnCentreline(Points[1]))
    Points.erase(Points.begin());
  while (Points.size() > 1 && OffsetsOnCentreline(Points[Points.size() - 1]) &&
         OffsetsOnCentreline(Points[Points.size() - 2]))
    Points.pop_back();
  auto marker = std::make_unique<TNavoMarker>(&Ship);
  for (const T3DCoordinate& p : Points) marker->Curve().Add(p);
  Ship.Marker_Add(std::move(marker));
}

}  // namespace

void TNavoExchangeCommands::BuildFromOffsets(const TNavoOffsetsTable& Table) {
  TNavoShip& ship = *Owner();
  // The contour steps walk the stations from aft to forward: a table listed bow first is
  // taken in that order too. Stations at one place keep the file's order.
  TNavoOffsetsTable table = Table;
  std::stable_sort(table.Stations.begin(), table.Stations.end(),
                   [](const TNavoOffsetsStation& A, const TNavoOffsetsStation& B) { return A.X < B.X; });
  TNavoProjectSettings& p = ship.ProjectSettings();
  p.SetProjectLength(table.Length);
  p.SetProjectBeam(table.Beam);
  p.SetProjectDraft(table.Draft);
  TNavoCoordinateGrid rows = OffsetsRows(table);
  OffsetsContourEnds(table, rows);
  const int32_t s = static_cast<int32_t>(rows.size()), cols = static_cast<int32_t>(rows.front().size());
  TNavoSubdivisionSurface& surface = ship.Surface();
  surface.ImportGrid(rows, cols, s, surface.GetLayer(0), true, false, true);
  OffsetsCentreFaces(surface);
  for (size_t w = 1; w + 1 < table.Heights.size(); ++w) Intersection_Add(Edit(), fiWaterline, table.Heights[w]);
  for (size_t i = 1; i + 1 < table.Stations.size(); ++i) Intersection_Add(Edit(), fiStation, table.Stations[i].X);
  for (const TNavoCoordinateArray& row : rows) OffsetsMarker(ship, row);
  for (int32_t k = 0; k < cols; ++k) {
    std::vector<T3DCoordinate> column;
    for (const TNavoCoordinateArray& row : rows) column.push_back(row[k]);
    OffsetsMarker(ship, column);
  }
}

}  // namespace navo
