// Exact area, first and second moments of a region bounded by straight segments, summed
// segment by segment (Green's theorem: each segment adds its triangle with the origin of
// the (u, v) plane). The segments need not be ordered, only oriented with the region on
// their left, and collinear pieces add up, so open boundaries can be closed by chords.
#pragma once

namespace navo {

struct TPolygonMoments {
  double A = 0.0;    // signed area
  double Su = 0.0;   // integral of u dA
  double Sv = 0.0;   // integral of v dA
  double Iuu = 0.0;  // integral of u² dA
  double Ivv = 0.0;  // integral of v² dA
  double Iuv = 0.0;  // integral of u v dA

  void AddSegment(double U0, double V0, double U1, double V1) {
    const double cross = U0 * V1 - U1 * V0;
    A += cross / 2.0;
    Su += (U0 + U1) * cross / 6.0;
    Sv += (V0 + V1) * cross / 6.0;
    Iuu += (U0 * U0 + U0 * U1 + U1 * U1) * cross / 12.0;
    Ivv += (V0 * V0 + V0 * V1 + V1 * V1) * cross / 12.0;
    Iuv += (U0 * V1 + 2.0 * U0 * V0 + 2.0 * U1 * V1 + U1 * V0) * cross / 24.0;
  }
  void Add(const TPolygonMoments& B, double Sign) {
    A += Sign * B.A;
    Su += Sign * B.Su;
    Sv += Sign * B.Sv;
    Iuu += Sign * B.Iuu;
    Ivv += Sign * B.Ivv;
    Iuv += Sign * B.Iuv;
  }
};

}  // namespace navo
