// Drawing the model into one viewport: the lines-plan grid or the intersection curves,
// markers, the surface, hydrostatic labels, critical points and the curvature legend.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/curvature_legend.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/wave_services.h"
#include "geometry/view_marks.h"
#include "graph/cog_label.h"
#include "graph/text_optimizer.h"
#include "platform/colors.h"
#include "platform/number_format.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Rounds in the current floating-point mode, by default with halves going to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int32_t RoundPixel(double Value) { return static_cast<int32_t>(std::nearbyint(Value)); }

// Clears the surface's wave hooks when the paint that bound them ends, however it ends.
class TWaveBinding {
 public:
  // Binds nothing yet: until Bind is called, the destructor leaves the surface's hooks as they
  // are, so hooks that belong to a running calculation survive the paint.
  explicit TWaveBinding(TNavoSubdivisionSurface& Surface) : FSurface(Surface) {}
  ~TWaveBinding() {
    if (FBound) FSurface.ClearWaveData();
  }
  // A copy would clear the hooks at its own end, while the first object's paint still needed them.
  TWaveBinding(const TWaveBinding&) = delete;
  TWaveBinding& operator=(const TWaveBinding&) = delete;
  void Bind(const TNavoWaveServices& Wave) {
    BindWave(FSurface, Wave);
    FBound = true;
  }

 private:
  TNavoSubdivisionSurface& FSurface;
  bool FBound = false;
};

// Turns FormatDimension's output parameter into a return value, so that a label can be put
// together in one expression.
std::string Dimension(TNavoUnitType Units, float Value) {
  std::string text;
  FormatDimension(Units, text, Value);
  return text;
}

std::string Fixed2(float Value) { return FormatFixed(Value, 7, 2); }

}  // namespace

// Copies the display switches, preferences and project settings into the surface's own fields.
// DrawToViewport calls it on every paint, before the surface is drawn, so a changed colour or
// switch shows at the next paint; a value written straight into one of these fields lasts only
// until then.
void TNavoShip::ApplySurfaceSettings() {
  TNavoSubdivisionSurface& s = *FSurface;
  const TNavoDisplay& d = *FVisibility;
  const TNavoPreferences& p = *FPreferences;
  s.MainframeLocation = FProjectSettings->ProjectMainframeLocation();
  s.ShowControlNet = d.ShowControlNet();
  s.ShowInteriorEdges = d.ShowInteriorEdges();
  s.DrawMirror = d.ModelView() == mvBoth;
  s.ShowNormals = d.ShowNormals();
  s.ShowLeakPointsOnly = d.ShowLeakPointsOnly();
  s.ControlPointSize = p.FPointSize;
  s.CreaseColor = p.FCreaseColor;
  s.CreaseEdgeColor = p.FCreaseEdgeColor;
  s.CreaseEdgePenWidth = p.FCreaseEdgeThickness;
  s.EdgeColor = p.FEdgeColor;
  s.CreasePointColor = p.FCreasePointColor;
  s.RegularPointColor = p.FRegularPointColor;
  s.CornerPointColor = p.FCornerPointColor;
  s.DartPointColor = p.FDartPointColor;
  s.Selectedcolor = p.FSelectColor;
  s.LayerColor = p.FLayerColor;
  s.NormalColor = p.FNormalColor;
  s.LeakColor = p.FLeakPointColor;
  s.CurvatureColor = p.FCurvaturePlotColor;
  s.ControlCurveColor = p.FControlCurveColor;
  s.ZebraColor = p.FZebraStripeColor;
  s.ShowCurvature = d.ShowCurvature();
  s.CurvatureScale = d.CurvatureScale();
  s.ShowControlCurves = d.ShowControlCurves();
  s.ShowShadedEdges = p.FShowSurfaceEdges;
  s.ShadeUnderWater = FProjectSettings->FProjectShadeUnderwaterShip;
  // The plane is Z - draft = 0: a draft of 2.5 gives d = -2.5 and a plane at Z = 2.5. With the
  // shading off, the plane and the colour keep their earlier values.
  if (s.ShadeUnderWater) {
    s.WaterlinePlane = T3DPlane{0.0f, 0.0f, 1.0f, -FProjectSettings->ProjectDraft()};
    s.UnderWaterColor = FProjectSettings->FProjectUnderWaterColor;
  }
}

// A viewport that has no drawing interface is passed over without painting.
void TNavoShip::DrawToViewport(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) DrawToViewport(*drawing, Viewport.Color());
}

// A family is drawn only when both the caller's flag and its display switch agree. The flags say
// what suits the view, the switches what the user wants to see.
void TNavoShip::DrawIntersectionFamilies(TNavoViewportInterface& Viewport, bool Stations, bool Buttocks,
                                         bool Waterlines, bool Diagonals) {
  const TNavoDisplay& d = *FVisibility;
  const auto draw = [&Viewport](TNavoOwnedList<TNavoIntersection>& List) {
    for (int32_t i = 0; i < List.Count(); ++i) List[i]->Draw(Viewport);
  };
  if (Stations && d.ShowStations()) draw(FStations);
  if (Buttocks && d.ShowButtocks()) draw(FButtocks);
  if (Waterlines && d.ShowWaterlines()) draw(FWaterlines);
  if (Diagonals && d.ShowDiagonals()) draw(FDiagonals);
}

// Paints in layers, where later steps go over earlier ones: grid or intersections, loadicator
// views, the surface, then marks, tanks, hydrostatics, flowlines and critical points. The texts
// given to the shared label list wait until the end, because they can be placed clear of one
// another only when all of them are known.
void TNavoShip::DrawToViewport(TNavoViewportInterface& Viewport, TColor BackgroundColor) {
  if (Viewport.Width() <= 0 || Viewport.Height() <= 0) return;
  TNavoSubdivisionSurface& surface = *FSurface;
  const TNavoDisplay& d = *FVisibility;
  if (!surface.Build()) surface.Rebuild();
  ApplySurfaceSettings();
  const TNavoViewType view = Viewport.ViewType();
  const bool wireframe = Viewport.ViewportMode() == vmWireFrame;
  // The grid's, the tanks' and the hydrostatic labels are placed together, clear of one
  // another and inside the view, and written over everything else at the end.
  TNavoTextOptimizer labels(Viewport.DrawingCanvas());

  // Intersections, or the grid with the family that lies in the view's own plane.
  if (view == fvPerspective) {
    // In perspective no family is seen edge-on, so all four go in as curves and the grid is left
    // out even when it is switched on.
    DrawIntersectionFamilies(Viewport, true, true, true, true);
  } else {
    // The families seen edge-on come first, as grid lines or as intersections, and the family
    // lying in the view's plane follows over them. In profile, for example, stations, waterlines
    // and diagonals come first and the buttocks last. With the grid on, the body plan's diagonals
    // are drawn by DrawGrid on both sides, so the second call omits them there.
    if (d.ShowGrid())
      DrawGrid(Viewport, labels);
    else
      DrawIntersectionFamilies(Viewport, view != fvBodyplan, view != fvProfile, view != fvPlan, true);
    // Without the grid the diagonals were drawn above already.
    DrawIntersectionFamilies(Viewport, view == fvBodyplan, view == fvProfile, view == fvPlan,
                             d.ShowGrid() && view != fvBodyplan);
  }
  if (FLoadicatorFile) {
    if (view == fvProfile) FLoadicatorData->ProfileView().Draw(Viewport, false, 0.0f, 0.0f);
    if (view == fvBodyplan) FLoadicatorData->BodyplanView().Draw(Viewport, true, 0.0f, 0.0f);
  }

  // Called at one of two places: before the surface in wireframe, and after it in the other modes,
  // where filled faces painted later could cover the markers.
  const auto drawMarkers = [this, &Viewport] {
    for (int32_t i = 0; i < FMarkers.Count(); ++i) FMarkers[i]->Draw(Viewport);
  };
  if (d.ShowMarkers() && wireframe) drawMarkers();

  // The wave deforms the drawn surface only for this paint. While a calculation runs on
  // the surface its hooks are its own: they are neither bound nor cleared here.
  TWaveBinding wave(surface);
  // Without a project wave to take, hooks left from earlier are cleared before the surface is
  // drawn. A bound wave stays until this method returns, so the steps after the surface's drawing,
  // the Gauss curvature among them, run with it too.
  if (FDesignHydrostatics != nullptr && !FDesignHydrostatics->Calculating()) {
    if (FDesignHydrostatics->TakeProjectWave())
      wave.Bind(FDesignHydrostatics->Wave());
    else
      surface.ClearWaveData();
  }
  surface.Draw(Viewport);

  // In these modes the surface has been painted over what was drawn before it, and the grid branch
  // had left out the families seen edge-on; so all of them are drawn once more on top.
  if (!wireframe && view != fvPerspective && d.ShowGrid()) DrawIntersectionFamilies(Viewport, true, true, true, true);
  if (d.ShowMarkers() && !wireframe) drawMarkers();
  for (int32_t i = 0; i < FProjectSettings->NumberOfDraftMarks(); ++i) FProjectSettings->DraftMark(i)->Draw(Viewport);
  FTankList->DrawToViewport(Viewport, &labels);
  if (wireframe && d.ShowHydrostaticData()) DrawHydrostaticLabels(Viewport, labels);
  if (d.ShowFlowlines())
    for (int32_t i = 0; i < FFlowLines.Count(); ++i) FFlowLines[i]->Draw(Viewport);
  if (d.ShowCriticalPoints())
    for (int32_t i = 0; i < FCriticalPoints.Count(); ++i) FCriticalPoints[i]->Draw(Viewport);

  // The curvature is calculated only when this mode first needs it. A range of 1e-7 or less gets
  // no legend, as there is nothing to spread the colours over: a developable hull has Gauss
  // curvature 0 everywhere, so low and high coincide.
  if (Viewport.ViewportMode() == vmShadeGauss && surface.NumberOfControlFaces() > 0) {
    if (!surface.GaussCurvatureCalculated()) surface.CalculateGaussCurvature();
    const float low = surface.MinGaussCurvature(), high = surface.MaxGaussCurvature();
    if (high - low > 1e-7f)
      DrawCurvatureLegend(Viewport.DrawingCanvas(), Viewport.Height(), BackgroundColor, low, high,
                          FPreferences->FGridFontColor);
  }
  // Optimize has to come after the last text is added and before Draw, which writes the texts at
  // the places found.
  labels.Optimize(Viewport.DrawingCanvas().ClipRect());
  labels.Draw();
}

// Draws the reference lines across a box 3 % larger than the view's model extents on each side, so
// that they stick out beyond the hull: X from 0 to 100 becomes -3 to 103. Lines go to the canvas
// at once, their texts to Labels.
void TNavoShip::DrawGrid(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) {
  const TNavoViewType view = Viewport.ViewType();
  const TNavoUnitType units = FProjectSettings->ProjectUnits();
  const T3DCoordinate min = Viewport.Min3D(), max = Viewport.Max3D();
  const T3DCoordinate lo = MakePoint(min.X - 0.03f * (max.X - min.X), min.Y - 0.03f * (max.Y - min.Y),
                                     min.Z - 0.03f * (max.Z - min.Z));
  const T3DCoordinate hi = MakePoint(max.X + 0.03f * (max.X - min.X), max.Y + 0.03f * (max.Y - min.Y),
                                     max.Z + 0.03f * (max.Z - min.Z));
  const TColor fontColor = FPreferences->FGridFontColor;
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(FPreferences->FGridColor);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetFontName("Arial");
  Viewport.SetFontColor(fontColor);
  Viewport.SetRealFontHeight(std::hypot(hi.X - lo.X, hi.Y - lo.Y, hi.Z - lo.Z) / 300.0f, 3, 8);
  Viewport.SetBrushStyle(bsClear);
  // Measured after the font is set, since the offsets of the labels below depend on it. A font
  // change further down would put them off their lines.
  const int32_t h = canvas.TextHeight("X");
  // Draws with the current pen and hands back the projected ends, from which the caller places its
  // labels. Each call overwrites p1 and p2, so labels must be placed before the next line.
  const auto line = [&](const T3DCoordinate& A, const T3DCoordinate& B, TPoint& P1, TPoint& P2) {
    P1 = Viewport.Project(A);
    P2 = Viewport.Project(B);
    canvas.MoveTo(P1.X, P1.Y);
    canvas.LineTo(P2.X, P2.Y);
  };
  // A label that would be cut at the view's edge (its line ends there) is moved inside to
  // be read whole; one wholly outside, of a line off the view, stays unseen. A label may lie
  // over the drawing (moved inside over a hull side at the edge, or wider than the margin
  // its line has beyond the hull), so each is written on the view's own colour, not crossed
  // by the lines under it.
  const TRect clip = canvas.ClipRect();
  // With a view from 0 to 800, a text 50 wide at X = 780 moves to 750, while one at X = 800 is
  // dropped. The inner std::max keeps the clamp's upper bound from falling below its lower one
  // when a text is wider or higher than the view; such a text starts at the left or top edge. The
  // brush goes back to clear for whatever is drawn next.
  const auto text = [&](int32_t X, int32_t Y, const std::string& Text) {
    const TSize size = canvas.TextExtent(Text);
    if (X + size.cx <= clip.Left || X >= clip.Right || Y + size.cy <= clip.Top || Y >= clip.Bottom) return;
    Viewport.SetBrushColor(FPreferences->ViewportColor());
    Viewport.SetBrushStyle(bsSolid);
    Labels.AddText(std::clamp(X, clip.Left, std::max(clip.Left, clip.Right - size.cx)),
                   std::clamp(Y, clip.Top, std::max(clip.Top, clip.Bottom - size.cy)), Text);
    Viewport.SetBrushStyle(bsClear);
  };
  TPoint p1, p2;

  // The centre plane is seen edge-on in plan and body plan. The same two model points serve both:
  // the plan drops their Z and shows the line along the ship, the body plan drops their X and
  // shows it upright.
  if (view != fvProfile) {
    Viewport.SetFontColor(clRed);
    Viewport.SetPenWidth(2);
    line(MakePoint(lo.X, 0.0f, lo.Z), MakePoint(hi.X, 0.0f, hi.Z), p1, p2);
    const std::string label = GetUserString(183);
    const int32_t w = canvas.TextWidth(label);
    if (view == fvPlan) {
      text(p1.X - w, p1.Y - h, label);
      text(p2.X, p2.Y - h, label);
    } else {
      // Pixel Y grows downwards, so the end with the larger Y is the lower one; its text hangs
      // below it and the other stands above the upper end, both centred on the line.
      const TPoint& low = p1.Y > p2.Y ? p1 : p2;
      const TPoint& high = p1.Y > p2.Y ? p2 : p1;
      text(low.X - w / 2, low.Y, label);
      text(high.X - w / 2, high.Y - h, label);
    }
    Viewport.SetPenWidth(1);
    Viewport.SetFontColor(fontColor);
  }
  // The base line at Z = 0 and the design waterline share the red, two pixel wide pen, which is
  // put back at the end of the block. The waterline needs a draft, so it waits until the main
  // particulars have been set.
  if (view != fvPlan) {
    Viewport.SetFontColor(clRed);
    Viewport.SetPenWidth(2);
    line(MakePoint(lo.X, lo.Y, 0.0f), MakePoint(hi.X, hi.Y, 0.0f), p1, p2);
    const std::string base = GetUserString(184) + " " + Dimension(units, 0.0f);
    text(p1.X, p1.Y - h, base);
    text(p2.X - canvas.TextWidth(base), p2.Y - h, base);
    if (FProjectSettings->MainparticularsHasBeenset()) {
      const float draft = FProjectSettings->ProjectDraft();
      line(MakePoint(lo.X, lo.Y, draft), MakePoint(hi.X, hi.Y, draft), p1, p2);
      const std::string dwl = GetUserString(185) + " " + Dimension(units, draft);
      const int32_t w = canvas.TextWidth(dwl);
      text(p1.X - w / 2, p1.Y - h, dwl);
      text(p2.X - w / 2, p2.Y - h, dwl);
    }
    Viewport.SetPenWidth(1);
    Viewport.SetFontColor(fontColor);
  }
  Viewport.SetPenColor(FPreferences->FGridColor);
  if (view != fvBodyplan) {
    for (int32_t i = 0; i < FStations.Count(); ++i) {
      // A station's plane is x + d = 0, so its position is -d: d = -12.5 stands for X = 12.5.
      // Buttocks and waterlines below are read the same way, in Y and Z.
      const float x = -FStations[i]->FPlane.d;
      line(MakePoint(x, lo.Y, lo.Z), MakePoint(x, hi.Y, hi.Z), p1, p2);
      const std::string label = Dimension(units, x);
      text(p1.X, p1.Y, label);
      text(p2.X, p2.Y - h, label);
    }
  }
  // In the body plan the diagonals are curves on the hull, not straight lines, and are drawn here
  // in their own colours. As their curves are read directly, an intersection that is not built
  // must be rebuilt first.
  if (view == fvBodyplan) {
    Viewport.SetPenWidth(1);
    for (int32_t i = 0; i < FDiagonals.Count(); ++i) {
      TNavoIntersection& diagonal = *FDiagonals[i];
      if (!diagonal.Build()) diagonal.Rebuild();
      Viewport.SetPenColor(diagonal.GetColor());
      for (int32_t c = 0; c < diagonal.Count(); ++c) {
        TNavoSpline& curve = *diagonal.Items(c);
        // 101 samples make 100 segments with both curve ends included. The long double divisor
        // keeps k / 100 from being an integer division, which would give 0 for each k below 100.
        std::vector<TPoint> points(101), mirrored(101);
        for (int32_t k = 0; k <= 100; ++k) {
          T3DCoordinate p = curve.Value(k / 100.0L);
          points[static_cast<size_t>(k)] = Viewport.Project(p);
          p.Y = -p.Y;
          mirrored[static_cast<size_t>(k)] = Viewport.Project(p);
        }
        canvas.Polyline(points);
        canvas.Polyline(mirrored);
      }
    }
    // Puts the grid's colour back for the buttocks and waterlines that follow.
    Viewport.SetPenColor(FPreferences->FGridColor);
  }
  if (view != fvProfile) {
    // The body plan shows both sides whatever the model view is; the plan does so only when both
    // halves are shown.
    const bool mirror = FVisibility->ModelView() == mvBoth || view == fvBodyplan;
    for (int32_t i = 0; i < FButtocks.Count(); ++i) {
      const float y = -FButtocks[i]->FPlane.d;
      // For y = 2 the first pass draws at 2 and the second at -2; without the mirror the loop ends
      // before the second. The label carries the signed value.
      for (const float at : {y, -y}) {
        if (at != y && !mirror) break;
        line(MakePoint(lo.X, at, lo.Z), MakePoint(hi.X, at, hi.Z), p1, p2);
        const std::string label = Dimension(units, at);
        if (view == fvPlan) {
          text(p1.X, p1.Y - h, label);
          text(p2.X - canvas.TextWidth(label), p2.Y - h, label);
        } else {
          text(p1.X, p1.Y, label);
          text(p2.X, p2.Y - h, label);
        }
      }
    }
  }
  if (view != fvPlan) {
    for (int32_t i = 0; i < FWaterlines.Count(); ++i) {
      const float z = -FWaterlines[i]->FPlane.d;
      line(MakePoint(lo.X, lo.Y, z), MakePoint(hi.X, hi.Y, z), p1, p2);
      const std::string label = Dimension(units, z);
      text(p1.X, p1.Y - h, label);
      text(p2.X - canvas.TextWidth(label), p2.Y - h, label);
    }
  }
}

// The labels come first because AddHydrostaticLabels also brings the draft up to date and
// calculates if needed; the error state and data read after it belong to that result. The area
// curve and the error message go straight to the canvas, not through Labels.
void TNavoShip::DrawHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) {
  // Their symbols lie close together in every view: the texts go to the labels, to be
  // placed clear of one another.
  AddHydrostaticLabels(Viewport, Labels);
  if (FDesignHydrostatics != nullptr && !FDesignHydrostatics->HasErrors() && Viewport.ViewType() == fvProfile &&
      FVisibility->FShowHydrostSectionalAreas)
    DrawSectionalAreas(Viewport, FDesignHydrostatics->Data());
  DrawHydrostaticsNotComputed(Viewport);
}

// The counterpart of the labels: it writes only when the calculation has errors, and only if a
// result was asked for that would otherwise have shown. The sectional areas count in profile
// alone, the one view that draws their curve.
void TNavoShip::DrawHydrostaticsNotComputed(TNavoViewportInterface& Viewport) {
  if (FDesignHydrostatics == nullptr || !FDesignHydrostatics->HasErrors()) return;
  const TNavoDisplay& d = *FVisibility;
  if (!d.FShowHydrostDisplacement && !d.FShowHydrostMetacentricHeight && !d.FShowHydrostLCF &&
      !d.FShowHydrostLateralArea && !(d.FShowHydrostSectionalAreas && Viewport.ViewType() == fvProfile))
    return;
  // The labels asked for are not drawn: the window says why, in its lower left corner.
  const std::string why = FDesignHydrostatics->ErrorText();
  if (why.empty()) return;
  TCanvas& canvas = Viewport.DrawingCanvas();
  // In a window's ordinary 8 pt, not the size of the grid's small figures drawn before.
  Viewport.SetFontName("Arial");
  Viewport.SetFontSize(8);
  Viewport.SetFontColor(FPreferences->FHydrostaticsFontColor);
  Viewport.SetBrushStyle(bsClear);
  const int32_t margin = 4;
  // The text is placed by its top, so its height and the margin are taken off the window's: 600
  // high with a text of 13 gives 600 - 13 - 4 = 583.
  canvas.TextOut(margin, Viewport.Height() - canvas.TextHeight(why) - margin, why);
}

// Collects and places the same labels as a paint would, but draws nothing: the result stays in
// Labels for the caller.
void TNavoShip::PlaceHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) {
  AddHydrostaticLabels(Viewport, Labels);
  Labels.Optimize(Viewport.DrawingCanvas().ClipRect());
}

// Adds one label for each result switched on, calculating first where needed, so a paint can set
// off a calculation. With errors it adds none, and DrawHydrostaticsNotComputed gives the reason
// instead.
void TNavoShip::AddHydrostaticLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) {
  if (FDesignHydrostatics == nullptr) return;
  TNavoDesignHydrostatics& h = *FDesignHydrostatics;
  const TNavoDisplay& d = *FVisibility;
  // The optional results and the draft are set before Calculated() is asked, so that a calculation
  // started here works with both.
  h.SetOptionalResults(d.FShowHydrostLateralArea, d.FShowHydrostSectionalAreas);
  const float draft = FProjectSettings->ProjectDraft();
  if (h.Draft() != draft) h.SetDraft(draft);
  if (!h.Calculated()) h.Calculate();
  if (h.HasErrors()) return;
  const TNavoDesignHydrostaticsData& data = h.Data();
  const TColor color = FPreferences->FHydrostaticsFontColor;
  const int32_t size = FPreferences->FPointSize;
  const auto label = [&](const T3DCoordinate& P, const std::string& Text) {
    // Among the hull's lines each is written on the view's colour, to be read, not crossed.
    DrawCOGLabel(Viewport, P, Text, color, size, &Labels, FPreferences->ViewportColor());
  };
  if (d.FShowHydrostDisplacement) label(data.CenterOfBuoyancy, GetUserString(458) + "=" + Fixed2(data.Displacement));
  // The metacentre is marked on the centre plane, above the centre of buoyancy's X, at Z = KM, as
  // heights count from the base line at Z = 0.
  if (d.FShowHydrostMetacentricHeight)
    label(MakePoint(data.CenterOfBuoyancy.X, 0.0f, data.KMtransverse),
          GetUserString(437) + "=" + Fixed2(data.KMtransverse));
  if (d.FShowHydrostLCF) label(data.WaterplaneCOG, GetUserString(467) + "=" + Fixed2(data.WaterplaneCOG.X));
  if (d.FShowHydrostLateralArea) label(data.LateralCOG, GetUserString(29) + "=" + Fixed2(data.LateralArea));
}

// Draws the areas as a curve along the ship, scaled to the hull: height = hull height * 2 * area /
// (waterline beam * draft). With a hull 6 high, a beam of 10 and a draft of 4, an area of 30 is
// drawn at 6 * 2 * 30 / 40 = 9. An empty curve draws nothing.
void TNavoShip::DrawSectionalAreas(TNavoViewportInterface& Viewport, const TNavoDesignHydrostaticsData& Data) {
  if (Data.SAC.empty()) return;
  T3DCoordinate min{}, max{};
  HullExtents(min, max);
  const double scale = static_cast<double>(Data.BeamWaterline) * FProjectSettings->ProjectDraft();
  const TColor color = FPreferences->FHydrostaticsFontColor;
  TNavoSpline curve;
  for (const T2DCoordinate& point : Data.SAC) {
    // A zero beam or draft would mean a division by zero; the plain area then serves as the
    // height.
    const double height = scale != 0.0 ? (max.Z - min.Z) * 2.0 * point.Y / scale : point.Y;
    curve.Add(MakePoint(point.X, 0.0f, static_cast<float>(height)));
  }
  curve.SetColor(color);
  curve.Draw(Viewport);
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(color);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetFontColor(color);
  Viewport.SetBrushStyle(bsClear);
  // The crosses grow with the square root of the zoom, more slowly than the drawing: zoom 1 gives
  // 3 pixels and zoom 4 gives 6. A negative zoom is taken as 0 before the root, and the arm never
  // falls below 1 pixel.
  const int32_t r = std::max(1, RoundPixel(std::sqrt(std::max(0.0f, Viewport.Zoom())) * 3.0));
  const float mainframe = FProjectSettings->ProjectMainframeLocation();
  // Point i of the curve was added from Data.SAC[i], so one index serves both.
  for (size_t i = 0; i < Data.SAC.size(); ++i) {
    const TPoint p = Viewport.Project(curve.Points(static_cast<int32_t>(i)));
    canvas.MoveTo(p.X - r, p.Y - r);
    canvas.LineTo(p.X + r, p.Y + r);
    canvas.MoveTo(p.X - r, p.Y + r);
    canvas.LineTo(p.X + r, p.Y - r);
    // The text gives the area itself, not the scaled height at which its cross stands.
    const std::string label = Fixed2(Data.SAC[i].Y);
    // Texts point away from the mainframe: to the left of the cross for a smaller X, to the right
    // at the mainframe or beyond it.
    const int32_t left = mainframe > Data.SAC[i].X ? p.X - canvas.TextWidth(label) : p.X;
    canvas.TextOut(left, p.Y - canvas.TextHeight(label), label);
  }
}

}  // namespace navo
