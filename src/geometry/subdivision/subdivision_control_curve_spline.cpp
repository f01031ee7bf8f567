// The spline of a control curve: building it through the subdivided points, fairing
// the control points, drawing, picking and DXF output.
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/sorting.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"

namespace navo {

// Adds one spline point for each refined point, in order, so that an index means the same point in
// both; Fair relies on this. An empty chain leaves an empty spline and the build flag as it was.
void TNavoSubdivisionControlCurve::Rebuild() {
  TNavoSpline& spline = *FCurve;
  spline.Clear();
  const int32_t n = static_cast<int32_t>(FSubdividedPoints.size());
  spline.SetCapacity(n);
  for (int32_t i = 0; i < n; ++i) {
    const TNavosubdivisionPoint* p = FSubdividedPoints[i];
    spline.Add(p->Coordinate());
    if (i == 0 || i == n - 1) continue;
    bool knuckle = false;
    if (p->VertexType() == svCorner) {
      knuckle = true;
    } else {
      const TNavoSubdivisionEdge* before = EdgeBetween(FSubdividedPoints[i - 1], p);
      const TNavoSubdivisionEdge* after = EdgeBetween(p, FSubdividedPoints[i + 1]);
      // Along a line that is no crease, a crease point is where the curve crosses one.
      if (before != nullptr && after != nullptr && !before->Crease() && !after->Crease()) {
        knuckle = p->VertexType() == svCrease;
      }
    }
    if (knuckle) spline.SetKnuckle(i, true);
  }
  if (n > 0) FBuild = true;
}

// Fairs a thinned copy of the spline and passes the movement on to the control points. It needs
// the spline that Rebuild made from the present chain, and leaves the curve unbuilt because the
// control points may have moved.
void TNavoSubdivisionControlCurve::Fair() {
  TNavoSpline& spline = *FCurve;
  const int32_t n = spline.NumberOfPoints();
  if (n <= 2) return;
  const int32_t level = FOwner->DesiredSubdivisionLevel();
  // Level 0 would give a step of a quarter point: every point is used, as at levels 1
  // and 2.
  const int32_t step = level >= 3 ? static_cast<int32_t>(std::nearbyint(std::pow(2.0, level - 2))) : 1;
  TNavoSpline faired;
  int32_t last = 0;
  // The step is 2 at level 3 and 4 at level 4, which leaves four spans for a control edge that is
  // halved at each level.
  for (int32_t i = 0; i < n; i += step) {
    faired.Add(spline.Points(i));
    faired.SetKnuckle(faired.NumberOfPoints() - 1, spline.Knuckle(i));
    last = i;
  }
  // The end of the curve is kept even when the step jumps over it: with n = 8 and a step of 4 the
  // loop takes 0 and 4, and 7 is added here.
  if (last != n - 1) {
    faired.Add(spline.Points(n - 1));
    faired.SetKnuckle(faired.NumberOfPoints() - 1, spline.Knuckle(n - 1));
  }
  // The number of passes is the cube of the level plus one: 8 at level 1, 64 at level 3.
  const int32_t passes = (level + 1) * (level + 1) * (level + 1);
  for (int32_t k = 0; k < passes; ++k) faired.Fair();
  for (int32_t k = 0; k * step < static_cast<int32_t>(FSubdividedPoints.size()) && k < faired.NumberOfPoints(); ++k) {
    const TNavosubdivisionPoint* q = FSubdividedPoints[k * step];
    const T3DCoordinate d = VectorDifference(faired.Points(k), q->Coordinate());
    // Only a refined point that stands for a control point can move one. The difference is added
    // to the control point's own position, since the two need not coincide.
    const int32_t index = RefIndexOf(FRepresentatives, q);
    if (index < 0) continue;
    TNavoSubdivisionControlPoint* control = FControlPoints[index];
    if (control->Locked()) continue;
    control->SetCoordinateDirect(VectorSum(control->Coordinate(), d));
  }
  FBuild = false;
}

void TNavoSubdivisionControlCurve::Draw(TNavoViewportInterface& Viewport) {
  TNavoSpline& spline = *FCurve;
  if (spline.NumberOfPoints() <= 1) return;
  const bool selected = Selected();
  const bool plot = selected && FOwner->ShowCurvature;
  spline.SetColor(Color());
  spline.SetShowCurvature(plot);
  spline.SetFragments(plot ? 600 : 250);
  spline.SetCurvatureColor(FOwner->CurvatureColor);
  spline.SetCurvatureScale(FOwner->CurvatureScale);
  if (!FOwner->ShowControlNet && selected) {
    for (size_t i = 1; i < FControlPoints.size(); ++i) {
      if (TNavoSubdivisionEdge* e = EdgeBetween(FControlPoints[i - 1], FControlPoints[i])) e->Draw(false, Viewport);
      if (i == 1) FControlPoints[0]->Draw(Viewport);
      FControlPoints[i]->Draw(Viewport);
    }
  }
  const float xm = FOwner->MainframeLocation;
  if (Viewport.ViewType() != fvBodyplan || FOwner->DrawMirror) {
    spline.Draw(Viewport);
  } else {
    // Split at the main frame: the part aft of it is drawn mirrored.
    TNavoIntersectionData crossings;
    TFloatArray parameters{0.0f, 1.0f};
    // Crossings with the plane X = xm join the ends 0 and 1 as cut parameters. A single crossing
    // at 0.4 gives 0, 0.4 and 1, and so two pieces.
    if (spline.IntersectPlane(T3DPlane{1, 0, 0, -xm}, crossings)) {
      for (int32_t i = 0; i < crossings.NumberOfIntersections; ++i) parameters.push_back(crossings.Parameters[i]);
    }
    int32_t count = static_cast<int32_t>(parameters.size());
    SortValues(parameters, count, true);
    TCanvas& canvas = Viewport.DrawingCanvas();
    for (int32_t k = 1; k < count; ++k) {
      const float t0 = parameters[k - 1], t1 = parameters[k];
      // The middle of a piece decides its side, because its ends may lie on the main frame itself.
      const float side = spline.Value((t0 + t1) / 2).X >= xm ? 1.0f : -1.0f;
      // Each piece gets its share of the fragments: 250 over a span of 0.4 gives 100 points. The
      // minimum of 10 also keeps the divisor m - 1 from being zero.
      const int32_t m = std::max(10, static_cast<int32_t>(std::nearbyint(spline.Fragments() * (t1 - t0))));
      std::vector<TPoint> curve, comb;
      for (int32_t j = 1; j <= m; ++j) {
        const long double t = t0 + (t1 - t0) * (j - 1) / static_cast<long double>(m - 1);
        T3DCoordinate p, normal;
        const long double c = spline.Curvature(t, p, normal);
        p.Y *= side;
        normal.Y *= side;
        curve.push_back(Viewport.Project(p));
        if (plot) {
          const float f = static_cast<float>(-2.0L * c * FOwner->CurvatureScale);
          comb.push_back(Viewport.Project(VectorSum(p, ScaleVector(normal, f))));
        }
      }
      if (plot) {
        Viewport.SetPenWidth(1);
        Viewport.SetPenColor(FOwner->CurvatureColor);
        for (int32_t j = 1; j <= m; ++j) {
          // Comb lines are thinned to every fourth point, with the first and last kept.
          if (j % 4 != 0 && j != 1 && j != m) continue;
          canvas.MoveTo(curve[j - 1].X, curve[j - 1].Y);
          canvas.LineTo(comb[j - 1].X, comb[j - 1].Y);
        }
        canvas.Polyline(comb);
      }
      Viewport.SetPenWidth(1);
      Viewport.SetPenColor(Color());
      Viewport.SetPenStyle(spline.PenStyle());
      canvas.Polyline(curve);
    }
  }
  if (FOwner->DrawMirror) {
    // The spline itself is reflected, so a second reflection has to follow to bring back its true
    // side.
    MirrorInCentrePlane(spline);
    spline.Draw(Viewport);
    MirrorInCentrePlane(spline);
  }
}

int32_t TNavoSubdivisionControlCurve::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  TNavoSpline& spline = *FCurve;
  int32_t result = spline.DistanceToCursor(X, Y, Viewport);
  if (FOwner->DrawMirror) {
    MirrorInCentrePlane(spline);
    try {
      result = std::min(result, spline.DistanceToCursor(X, Y, Viewport));
    } catch (...) {
      // The spline has to be put back before the exception leaves, or later drawing would use the
      // mirrored shape.
      MirrorInCentrePlane(spline);
      throw;
    }
    MirrorInCentrePlane(spline);
  }
  return result;
}

void TNavoSubdivisionControlCurve::SaveToDXF(std::vector<std::string>& Strings) {
  // Asks for one fragment for each spline point; Draw sets its own count again whenever it draws
  // the curve.
  FCurve->SetFragments(FCurve->NumberOfPoints());
  FCurve->SaveToDXF(Strings, "Control_curves", FOwner->DrawMirror);
}

}  // namespace navo
