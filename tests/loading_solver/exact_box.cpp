/*
 * Cuts shapes by a line or plane and measures what lies below, giving the solver tests reference
 * values that owe nothing to the solver. In the section, a half-plane clip feeds the shoelace sum;
 * bisection on the clip's area places the waterline, and the centroid found there gives the
 * righting lever, which is itself bisected for the heel of equilibrium. The box cut by a plane
 * tilted both ways follows the same pattern with strips in place of a polygon. No state is kept
 * between calls, and the bisections rely on a quantity that grows along the bracket.
 */
#include "loading_solver/exact_box.h"

#include <algorithm>
#include <cmath>

namespace navo::test {

// The area is signed: positive for corners listed counter-clockwise, negative for clockwise, while
// the centroid comes out the same either way. Corners (-10,0), (10,0), (10,4), (-10,4) give cross
// terms 0, 40, 80, 40 and so an area of 80. An empty polygon returns 0 with its centroid at the
// origin.
double PolygonArea(const std::vector<TPoint2>& Polygon, TPoint2& Centroid) {
  double a = 0, cy = 0, cz = 0;
  for (size_t i = 0; i < Polygon.size(); ++i) {
    const TPoint2& p = Polygon[i];
    const TPoint2& q = Polygon[(i + 1) % Polygon.size()];
    const double c = p[0] * q[1] - q[0] * p[1];
    a += c;
    cy += (p[0] + q[0]) * c;
    cz += (p[1] + q[1]) * c;
  }
  a *= 0.5;
  Centroid = a != 0 ? TPoint2{cy / (6 * a), cz / (6 * a)} : TPoint2{0, 0};
  return a;
}

std::vector<TPoint2> ClipBelow(const std::vector<TPoint2>& Polygon, const TPoint2& N, double K) {
  std::vector<TPoint2> out;
  const auto side = [&](const TPoint2& p) { return N[0] * p[0] + N[1] * p[1] - K; };
  for (size_t i = 0; i < Polygon.size(); ++i) {
    const TPoint2& p = Polygon[i];
    const TPoint2& q = Polygon[(i + 1) % Polygon.size()];
    const double sp = side(p), sq = side(q);
    if (sp <= 0) out.push_back(p);
    // Both signs must be strict: a corner exactly on the line was already kept above and must not
    // be added again as a crossing. It also keeps the divisor from being 0; sides -1 and 3 give t
    // = 0.25.
    if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
      const double t = sp / (sp - sq);
      out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  return out;
}

std::vector<TPoint2> CutHolding(const std::vector<TPoint2>& Rectangle, const TPoint2& N, double Area) {
  // The bracket must span the rectangle's extent along N. An Area larger than the rectangle drives
  // K to the upper end and returns the whole rectangle.
  double lo = -1e4, hi = 1e4;
  TPoint2 c;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (PolygonArea(ClipBelow(Rectangle, N, mid), c) < Area ? lo : hi) = mid;
  }
  return ClipBelow(Rectangle, N, 0.5 * (lo + hi));
}

double ExactBoxGZ(double B, double D, double Area, double Heel, double TCG, double KG) {
  const double phi = Heel * std::acos(-1.0) / 180.0;
  // Heeled to port, the port side (+y) goes down: the water's up direction in ship axes.
  const TPoint2 n{-std::sin(phi), std::cos(phi)};
  const std::vector<TPoint2> rectangle{{-B / 2, 0}, {B / 2, 0}, {B / 2, D}, {-B / 2, D}};
  TPoint2 b;
  PolygonArea(CutHolding(rectangle, n, Area), b);
  // The horizontal direction towards the low side, in ship axes.
  const TPoint2 h{std::cos(phi), std::sin(phi)};
  // Upright, the direction is (1, 0) and the lever is -TCG for a centred section: a centre of
  // gravity 0.3 to port gives -0.3, the negative start the equilibrium search expects.
  return (b[0] - TCG) * h[0] + (b[1] - KG) * h[1];
}

// The lever has to be negative at From and not negative at To; without that sign change the
// bisection just runs to one end of the range and returns it as though it were a root.
double ExactBoxEquilibrium(double B, double D, double Area, double TCG, double KG, double From, double To) {
  double lo = From, hi = To;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    (ExactBoxGZ(B, D, Area, mid, TCG, KG) < 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

double BoxBelowPlane(const TPoint3& Min, const TPoint3& Max, const TPoint3& N, double K, TPoint3& Centroid,
                     int Cells) {
  const double dy = (Max[1] - Min[1]) / Cells, top = Max[2] - Min[2];
  double v = 0, mx = 0, my = 0, mz = 0;
  for (int j = 0; j < Cells; ++j) {
    const double y = Min[1] + (j + 0.5) * dy;
    // Along the strip the height is linear in x between the points where it meets the
    // bottom and the top: on each piece Simpson's rule is exact for h, x h and h².
    const double c0 = (K - N[1] * y) / N[2] - Min[2], c1 = -N[0] / N[2];
    // Height of the cut above the box's bottom, held between 0 and the full depth so that dry and
    // fully immersed stretches need no case of their own.
    const auto h = [&](double X) { return std::clamp(c0 + c1 * X, 0.0, top); };
    std::vector<double> cuts{Min[0], Max[0]};
    if (c1 != 0)
      for (const double level : {0.0, top}) {
        const double x = (level - c0) / c1;
        // Only crossings strictly inside the box split the strip; one at an end would add a piece
        // of no length.
        if (x > Min[0] && x < Max[0]) cuts.push_back(x);
      }
    // The bottom and top crossings come in either order, depending on the sign of c1, so the
    // pieces need sorting.
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double a = cuts[k], b = cuts[k + 1], m = 0.5 * (a + b), w = (b - a) / 6;
      const double ha = h(a), hm = h(m), hb = h(b);
      const double i0 = w * (ha + 4 * hm + hb), i1 = w * (a * ha + 4 * m * hm + b * hb);
      const double i2 = w * (ha * ha + 4 * hm * hm + hb * hb);
      v += i0 * dy;
      mx += i1 * dy;
      my += y * i0 * dy;
      // A column of height h has its centre at Min z + h/2, hence the moment Min z · h + h²/2.
      mz += (Min[2] * i0 + 0.5 * i2) * dy;
    }
  }
  Centroid = v > 0 ? TPoint3{mx / v, my / v, mz / v} : TPoint3{0, 0, 0};
  return v;
}

double PlaneHolding(const TPoint3& Min, const TPoint3& Max, const TPoint3& N, double Volume, int Cells) {
  // Between the box's lowest and highest corners along N.
  double lo = 1e30, hi = -1e30;
  for (int corner = 0; corner < 8; ++corner) {
    double k = 0;
    // Bits 0, 1 and 2 of the corner number choose Max over Min in x, y and z: corner 5 is Max x,
    // Min y, Max z.
    for (int axis = 0; axis < 3; ++axis) k += N[axis] * ((corner >> axis & 1) != 0 ? Max[axis] : Min[axis]);
    lo = std::min(lo, k);
    hi = std::max(hi, k);
  }
  TPoint3 c;
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (BoxBelowPlane(Min, Max, N, mid, c, Cells) < Volume ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

double WallSided(double Phi, double GM, double BM) {
  const double phi = Phi * 3.14159265358979323846 / 180.0, t = std::tan(phi);
  return std::sin(phi) * (GM + 0.5 * BM * t * t);
}

// Searches tangents from -1 to 1, that is heels within 45°. With GM and BM positive the lever
// rises throughout, so the root is single; GM 4.333, BM 8.333 and lever 0.3 give about 0.0689, or
// 3.94°.
double WallSidedTan(double GM, double BM, double Lever) {
  double lo = -1, hi = 1;
  for (int i = 0; i < 200; ++i) {
    const double t = 0.5 * (lo + hi);
    (t * (GM + 0.5 * BM * t * t) < Lever ? lo : hi) = t;
  }
  return 0.5 * (lo + hi);
}

}  // namespace navo::test
