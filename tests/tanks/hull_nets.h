// Control nets of hulls for the tank tests, as a user makes them: the Wigley hull from its
// formula and a hull with a transom and a bulbous bow whose sections near the stem cut the
// bulb and the flared bow above it apart.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/dense_matrix.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo::tanktest {

// The Wigley hull y = (B/2)(1 − ξ²)(1 − ζ²), ξ = 2x/L − 1, ζ = z/T − 1, wall-sided above
// the draught T up to the deck D, as a control net of NCols stations by NRows rows. Its
// ends are vertical edges where the two sides meet: no transom, and the open deck meets
// the centre plane in a point at each end.
inline void AddWigleyHull(TNavoSubdivisionSurface& Surface, double L, double B, double T, double D, int NCols,
                          int NRows) {
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net(static_cast<size_t>(NRows));
  for (int r = 0; r < NRows; ++r) {
    const double z = D * r / (NRows - 1);
    const double zeta = std::min(0.0, z / T - 1);
    for (int c = 0; c < NCols; ++c) {
      const double x = L * c / (NCols - 1), xi = 2 * x / L - 1;
      const double y = B / 2 * (1 - xi * xi) * (1 - zeta * zeta);
      net[static_cast<size_t>(r)].push_back(Surface.AddControlPoint(
          T3DCoordinate{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}));
    }
  }
  for (size_t r = 1; r < net.size(); ++r)
    for (size_t c = 0; c + 1 < net[r].size(); ++c)
      Surface.AddControlFace({net[r][c], net[r][c + 1], net[r - 1][c + 1], net[r - 1][c]}, true);
  Surface.Initialize(1, 1, 1);
}

// The net a uniform cubic B-spline surface through Samples (rows of points) has, as the
// surface import lofts it: each row and then each column interpolated, ends held; a
// half-breadth that comes out negative where its sample was not stays on the centre plane.
inline std::vector<std::vector<T3DCoordinate>> InterpolatedNet(std::vector<std::vector<T3DCoordinate>> Net) {
  const auto inverse = [](size_t N) {
    TNavoMatrix m;
    m.SetSize(static_cast<int32_t>(N), static_cast<int32_t>(N));
    m.SetValue(0, 0, 1);
    m.SetValue(static_cast<int32_t>(N) - 1, static_cast<int32_t>(N) - 1, 1);
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(N); ++i) {
      m.SetValue(i, i - 1, 1.0f / 6);
      m.SetValue(i, i, 2.0f / 3);
      m.SetValue(i, i + 1, 1.0f / 6);
    }
    return m.Invert();
  };
  const auto solve = [](const TNavoMatrix& Inverse, const std::vector<T3DCoordinate>& Samples) {
    std::vector<T3DCoordinate> out(Samples.size());
    for (size_t i = 0; i < Samples.size(); ++i) {
      double x = 0, y = 0, z = 0;
      for (size_t j = 0; j < Samples.size(); ++j) {
        const double w = Inverse.GetValue(static_cast<int32_t>(i), static_cast<int32_t>(j));
        x += w * Samples[j].X;
        y += w * Samples[j].Y;
        z += w * Samples[j].Z;
      }
      out[i] = {static_cast<float>(x), static_cast<float>(y < 0 && Samples[i].Y >= 0 ? 0 : y), static_cast<float>(z)};
    }
    return out;
  };
  const auto columns = inverse(Net[0].size()), rows = inverse(Net.size());
  for (auto& row : Net) row = solve(*columns, row);
  for (size_t c = 0; c < Net[0].size(); ++c) {
    std::vector<T3DCoordinate> column;
    for (const auto& row : Net) column.push_back(row[c]);
    column = solve(*rows, column);
    for (size_t r = 0; r < Net.size(); ++r) Net[r][c] = column[r];
  }
  return Net;
}

// The Wigley hull of length 100, beam 10 and draught 6.25 up to its open deck at the
// draught, as the surface import lofts it through Stations station curves of Points
// points from the keel up: the cross curves through the same parameter of every station,
// sampled at Stations places, interpolated into the net.
inline void AddLoftedWigleyHull(TNavoSubdivisionSurface& Surface, int Stations, int Points) {
  const double L = 100, B = 10, T = 6.25;
  std::vector<std::unique_ptr<TNavoSpline>> curves;
  for (int i = 0; i < Stations; ++i) {
    auto curve = std::make_unique<TNavoSpline>();
    const double x = L * i / (Stations - 1), xi = 2 * x / L - 1;
    for (int k = 0; k < Points; ++k) {
      const double z = T * k / (Points - 1), zeta = z / T - 1;
      curve->Add(T3DCoordinate{static_cast<float>(x), static_cast<float>(B / 2 * (1 - xi * xi) * (1 - zeta * zeta)),
                               static_cast<float>(z)});
    }
    curves.push_back(std::move(curve));
  }
  std::vector<std::vector<T3DCoordinate>> samples(static_cast<size_t>(Points));
  for (int r = 0; r < Points; ++r) {
    TNavoSpline cross;
    for (auto& curve : curves) cross.Add(curve->Value(static_cast<long double>(r) / (Points - 1)));
    for (int c = 0; c < Stations; ++c) samples[static_cast<size_t>(r)].push_back(cross.Value(static_cast<long double>(c) / (Stations - 1)));
  }
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net;
  for (const auto& row : InterpolatedNet(samples)) {
    net.emplace_back();
    for (const T3DCoordinate& p : row) net.back().push_back(Surface.AddControlPoint(p));
  }
  for (size_t r = 1; r < net.size(); ++r)
    for (size_t c = 0; c + 1 < net[r].size(); ++c)
      Surface.AddControlFace({net[r][c], net[r][c + 1], net[r - 1][c + 1], net[r - 1][c]}, true);
  Surface.Initialize(1, 1, 1);
}

// A hull 120 long with a transom (x 0) and a bulbous bow, 20 wide, 9 deep: 13 stations of
// 7 points from the keel up. Forward of x 116 the stem runs back from the bulb's nose
// (x 126 at z 2) to its neck (x 117 at z 4.5) and out again to the flared stem head
// (x 128 at the deck): a section there cuts the bulb and the flare above it as two loops.
inline void AddBulbHull(TNavoSubdivisionSurface& Surface) {
  // Half-breadths of the body's stations, from the keel up (z 0, 1.5, 3, 4.5, 6, 7.5, 9).
  const double body[7] = {0, 8, 9.6, 10, 10, 10, 10};
  const double heights[7] = {0, 1.5, 3, 4.5, 6, 7.5, 9};
  // The stations' x along the body, then the two bow stations, each with its own x per row.
  const double stationsX[10] = {0, 12, 24, 36, 48, 60, 72, 84, 96, 106};
  // Station 11: the forebody's last, its rows reaching forward; station 12: the stem.
  const double bowX[7] = {112, 118, 119, 114, 116, 120, 123};
  const double bowY[7] = {0, 1.8, 2.0, 0.6, 2.5, 4.5, 6.5};
  const double stemX[7] = {114, 124, 126, 117, 120, 125, 128};
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net(7);
  for (int r = 0; r < 7; ++r) {
    const double z = heights[r];
    for (int c = 0; c < 10; ++c) {
      const double x = stationsX[c];
      // The transom stands above the keel aft; the body narrows into the bow from x 84.
      double y = body[r] * (c == 0 ? 0.85 : 1.0);
      if (x > 84) y *= 1 - 0.45 * (x - 84) / 22;
      const double zz = c == 0 ? std::max(z, 2.0) : z;
      net[static_cast<size_t>(r)].push_back(Surface.AddControlPoint(
          T3DCoordinate{static_cast<float>(x), static_cast<float>(c == 0 && r == 0 ? 0 : y), static_cast<float>(zz)}));
    }
    net[static_cast<size_t>(r)].push_back(Surface.AddControlPoint(
        T3DCoordinate{static_cast<float>(bowX[r]), static_cast<float>(bowY[r]), static_cast<float>(z)}));
    net[static_cast<size_t>(r)].push_back(Surface.AddControlPoint(
        T3DCoordinate{static_cast<float>(stemX[r]), 0.0f, static_cast<float>(z)}));
  }
  for (size_t r = 1; r < net.size(); ++r)
    for (size_t c = 0; c + 1 < net[r].size(); ++c)
      Surface.AddControlFace({net[r][c], net[r][c + 1], net[r - 1][c + 1], net[r - 1][c]}, true);
  Surface.Initialize(1, 1, 1);
}

// A hull 40 long, 10 wide and 6 deep with a flat transom (x 0) whose lower edge lies at
// the waterline of draught 2.5: 11 stations of 6 points from the keel up. The bottom
// rises aft of x 12 to the transom's edge, the body narrows into a vertical stem at x 40.
inline void AddWaterlineTransomHull(TNavoSubdivisionSurface& Surface, bool TransomFaces) {
  const double draught = 2.5;
  const double heights[6] = {0, 1.25, 2.5, 3.75, 5, 6};
  const double body[6] = {0, 4, 4.8, 5, 5, 5};
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net(6);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c <= 10; ++c) {
      const double x = 4.0 * c;
      // Below the waterline the rows rise towards the transom, where they meet its edge.
      const double rise = std::max(0.0, 1 - x / 12);
      const double z = heights[r] < draught ? heights[r] + (draught - heights[r]) * rise : heights[r];
      const double y = body[r] * (x > 28 ? (40 - x) / 12 : 1.0);
      net[static_cast<size_t>(r)].push_back(Surface.AddControlPoint(
          T3DCoordinate{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}));
    }
  for (size_t r = 1; r < net.size(); ++r)
    for (size_t c = 0; c + 1 < net[r].size(); ++c)
      Surface.AddControlFace({net[r][c], net[r][c + 1], net[r - 1][c + 1], net[r - 1][c]}, true);
  if (TransomFaces) {
    // The transom's plating in x 0, from its rim to the centre line; its lower edge (rows 0
    // to 2) is one straight line, so the first face takes all three of its points.
    std::vector<TNavoSubdivisionControlPoint*> centre{net[0][0]};
    for (size_t r = 3; r < net.size(); ++r)
      centre.push_back(Surface.AddControlPoint(T3DCoordinate{0.0f, 0.0f, static_cast<float>(heights[r])}));
    Surface.AddControlFace({net[0][0], centre[1], net[3][0], net[2][0], net[1][0]}, true);
    for (size_t r = 3; r + 1 < net.size(); ++r)
      Surface.AddControlFace({centre[r - 2], centre[r - 1], net[r + 1][0], net[r][0]}, true);
  }
  Surface.Initialize(1, 1, 1);
  if (TransomFaces)
    for (size_t r = 1; r < net.size(); ++r) Surface.EdgeExists(net[r - 1][0], net[r][0])->SetCrease(true);
}

}  // namespace navo::tanktest
