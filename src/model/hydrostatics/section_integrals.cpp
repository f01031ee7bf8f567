#include "model/hydrostatics/section_integrals.h"

#include <cmath>
#include <numbers>

namespace navo {

namespace {

struct TUV {
  double U, V;
};

class TSectionBuilder {
 public:
  // OnPlaneAbove: a point on the section plane counts as beyond it (the section just
  // behind the plane); else as before it (just ahead).
  TSectionBuilder(const TSectionCut& Cut, bool OnPlaneAbove) : FCut(Cut), FOnPlaneAbove(OnPlaneAbove) {
    FAxisSign = Dot(Cross(Cut.AxisU, Cut.AxisV), Cut.Cut.N) >= 0.0 ? 1.0 : -1.0;
    // On the section plane x is linear in (u, v): x = FXu u + FXv v + FX0.
    const TVector3d w = Cross(Cut.AxisU, Cut.AxisV);
    const double nw = Dot(Cut.Cut.N, w);
    if (Cut.Wave != nullptr && std::fabs(nw) > 1e-12) {
      FXu = Cut.AxisU.X - w.X * Dot(Cut.Cut.N, Cut.AxisU) / nw;
      FXv = Cut.AxisV.X - w.X * Dot(Cut.Cut.N, Cut.AxisV) / nw;
      FX0 = -Cut.Cut.D * w.X / nw;
    }
  }

  TVector3d Deformed(const TVector3d& P) const {
    if (FCut.Wave == nullptr) return P;
    return P - FCut.WaveNormal * FCut.Wave->Elevation(P.X);
  }

  void AddTriangle(const TVector3d& P0, const TVector3d& P1, const TVector3d& P2) {
    const TVector3d p[3] = {Deformed(P0), Deformed(P1), Deformed(P2)};
    double d[3];
    bool above[3];
    for (int i = 0; i < 3; ++i) {
      d[i] = FCut.Cut.Distance(p[i]);
      above[i] = FOnPlaneAbove ? d[i] >= 0.0 : d[i] > 0.0;
    }
    if (above[0] == above[1] && above[1] == above[2]) return;
    // The vertex alone on its side, and the crossings on its two edges.
    int lone = above[0] == above[1] ? 2 : (above[0] == above[2] ? 1 : 0);
    const int a = (lone + 1) % 3, b = (lone + 2) % 3;
    TVector3d q0 = Crossing(p[lone], d[lone], p[a], d[a]);
    TVector3d q1 = Crossing(p[lone], d[lone], p[b], d[b]);
    const TVector3d faceNormal = Cross(p[1] - p[0], p[2] - p[0]);
    const TVector3d direction = Cross(FCut.Cut.N, faceNormal) * FAxisSign;
    if (Dot(q1 - q0, direction) < 0.0) std::swap(q0, q1);
    AddSegment(q0, q1);
  }

  TSectionIntegrals Finish() {
    // Chords along the clipping line, from each exit to the next entry.
    for (const auto& e : FCrossings) {
      const TUV c{e.U, e.V};
      TPolygonMoments g;
      g.AddSegment(FChordOrigin.U, FChordOrigin.V, c.U, c.V);
      FResult.Moments.Add(g, e.Entry ? 1.0 : -1.0);
      FResult.Lift += (e.Entry ? 1.0 : -1.0) * LiftOf(FChordOrigin, c);
    }
    return FResult;
  }

 private:
  struct TCrossing {
    double U, V;
    bool Entry;
  };

  static TVector3d Crossing(const TVector3d& A, double DA, const TVector3d& B, double DB) {
    const double s = DA / (DA - DB);
    return A + (B - A) * s;
  }

  TUV ToUV(const TVector3d& P) const { return {Dot(FCut.AxisU, P), Dot(FCut.AxisV, P)}; }

  // The boundary segment A→B's share of the elevation's integral over the region (Green's
  // theorem with the elevation integrated along the steeper of u and v).
  double LiftOf(const TUV& A, const TUV& B) const {
    if (FCut.Wave == nullptr) return 0.0;
    const double xa = FXu * A.U + FXv * A.V + FX0, xb = FXu * B.U + FXv * B.V + FX0;
    if (std::fabs(FXu) >= std::fabs(FXv) && std::fabs(FXu) > 1e-12)
      return (B.V - A.V) / FXu * FCut.Wave->MeanElevationIntegral(xa, xb);
    if (std::fabs(FXv) > 1e-12) return -(B.U - A.U) / FXv * FCut.Wave->MeanElevationIntegral(xa, xb);
    // x is the same all over the section (a station).
    return FCut.Wave->Elevation(FX0) * (A.U * B.V - B.U * A.V) / 2.0;
  }

  void AddSegment(const TVector3d& A, const TVector3d& B) {
    ++FResult.Segments;
    TVector3d a = A, b = B;
    if (FCut.Clip) {
      const double da = FCut.ClipPlane.Distance(A), db = FCut.ClipPlane.Distance(B);
      const bool aBelow = da < 0.0, bBelow = db < 0.0;
      if (!aBelow && !bBelow) return;
      if (aBelow != bBelow) {
        const TVector3d c = Crossing(A, da, B, db);
        const TUV cuv = ToUV(c);
        if (!FHaveChordOrigin) {
          FChordOrigin = cuv;
          FHaveChordOrigin = true;
        }
        FCrossings.push_back({cuv.U, cuv.V, !aBelow});
        if (aBelow)
          b = c;
        else
          a = c;
      }
    }
    const TUV ua = ToUV(a), ub = ToUV(b);
    FResult.Moments.AddSegment(ua.U, ua.V, ub.U, ub.V);
    FResult.Lift += LiftOf(ua, ub);
    FResult.Girth += std::hypot(ub.U - ua.U, ub.V - ua.V);
    NoteBow(ua, ub);
  }

  // The crossing with v = 0 farthest along u, and the boundary's angle with the u axis there.
  void NoteBow(const TUV& A, const TUV& B) {
    if ((A.V < 0.0) == (B.V < 0.0)) return;
    const double s = A.V / (A.V - B.V);
    const double u = A.U + s * (B.U - A.U);
    if (FResult.HasBow && u <= FResult.BowU) return;
    FResult.HasBow = true;
    FResult.BowU = u;
    const double du = std::fabs(B.U - A.U), dv = std::fabs(B.V - A.V);
    FResult.BowAngle = du == 0.0 ? 90.0 : std::atan(dv / du) * 180.0 / std::numbers::pi;
  }

  const TSectionCut& FCut;
  bool FOnPlaneAbove = true;
  double FAxisSign = 1.0;
  double FXu = 0.0, FXv = 0.0, FX0 = 0.0;
  TSectionIntegrals FResult;
  std::vector<TCrossing> FCrossings;
  TUV FChordOrigin{0.0, 0.0};
  bool FHaveChordOrigin = false;
};

// Whether a box (mirrored when asked, widened by the wave) reaches both sides of the plane.
bool BoxSpans(TVector3d Min, TVector3d Max, bool Mirror, const TSectionCut& Cut) {
  if (Mirror) {
    const double y = Min.Y;
    Min.Y = -Max.Y;
    Max.Y = -y;
  }
  if (Cut.Wave != nullptr) {
    // The largest shift any point can get.
    const double e = 0.5 * std::fabs(Cut.Wave->FWaveHeight);
    const TVector3d w{std::fabs(Cut.WaveNormal.X) * e, std::fabs(Cut.WaveNormal.Y) * e, std::fabs(Cut.WaveNormal.Z) * e};
    Min = Min - w;
    Max = Max + w;
  }
  bool below = false, above = false;
  for (int i = 0; i < 8; ++i) {
    const TVector3d c{(i & 1) ? Max.X : Min.X, (i & 2) ? Max.Y : Min.Y, (i & 4) ? Max.Z : Min.Z};
    const double d = Cut.Cut.Distance(c);
    below = below || d < 1e-9;
    above = above || d > -1e-9;
  }
  return below && above;
}

}  // namespace

namespace {

TSectionIntegrals Integrate(const TNavoHydrostaticHull& Hull, const TSectionCut& Cut, bool OnPlaneAbove) {
  TSectionBuilder builder(Cut, OnPlaneAbove);
  for (const auto& layer : Hull.Layers) {
    if (!layer.FUseInHydrostatics || layer.Faces.empty()) continue;
    for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side) {
      const bool mirror = side == 1;
      if (!BoxSpans(layer.FMin, layer.FMax, mirror, Cut)) continue;
      for (const auto& face : layer.Faces) {
        if (!BoxSpans(face.Min, face.Max, mirror, Cut)) continue;
        for (const auto& child : face.Children) {
          const size_t m = child.size();
          if (m < 3) continue;
          for (size_t k = 2; k < m; ++k) {
            if (mirror)
              builder.AddTriangle(Mirrored(child[0]), Mirrored(child[k]), Mirrored(child[k - 1]));
            else
              builder.AddTriangle(child[0], child[k - 1], child[k]);
          }
        }
      }
    }
  }
  return builder.Finish();
}

}  // namespace

TSectionIntegrals IntegrateSection(const TNavoHydrostaticHull& Hull, const TSectionCut& Cut) {
  const TSectionIntegrals behind = Integrate(Hull, Cut, true);
  if (behind.Segments > 0) return behind;
  // On the hull's end plane at its near end (a transom on a station) the faces lie in
  // the plane or beyond it, and nothing crosses just behind it: take the section just
  // ahead, which the end face bounds.
  return Integrate(Hull, Cut, false);
}

}  // namespace navo
