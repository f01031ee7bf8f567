// A planar cut of the hull surface (station, buttock, waterline, diagonal or free plane)
// as curves, kept by the model in its lists of stations, buttocks, waterlines and
// diagonals, drawn in its views and stored in its file; and the area, centroid and
// second moments of its part below a plane: the curves closed, completed by their mirror
// image when one side was cut, oriented, holes found by nesting, the dry part bridged by
// chords along the plane, tank cuts taken off.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/model_tank.h"
#include "model/model_types.h"
#include "model/polygon_moments.h"
#include "model/section_services.h"
#include "model/ship_base.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoFileBuffer;
class TNavoPreferences;

class TNavoIntersection : public TNavoShipBase {
 public:
  // Owner may be nil for a cut used on its own (no lists, no preferences, no project).
  explicit TNavoIntersection(TNavoModelOwner* Owner = nullptr);
  ~TNavoIntersection() override;

  // Releases the curves; flags back to their defaults. Type and plane stay.
  void Clear() override;
  bool Build() const { return FBuild; }
  void SetBuild(bool Value);
  // Cuts the owner's hull; without an owner the curves stay as they are.
  void Rebuild();
  // Cuts Surface with the plane (hydrostatics layers only when so flagged); the curves
  // are simplified when the owner's project asks for it.
  void Rebuild(TNavoSubdivisionSurface& Surface);
  // Takes a curve over (for cuts computed elsewhere); the cut counts as built.
  void Add(std::unique_ptr<TNavoSpline> Curve);
  int32_t Count() const { return FItems.Count(); }
  TNavoSpline* Items(int32_t Index) const { return static_cast<TNavoSpline*>(FItems.GetItem(Index)); }

  // Removes Item from the cut (when it is one of its curves) and releases it.
  void DeleteItem(TNavoSpline* Item);
  // The box around all curves; the zero point for a cut without curves.
  T3DCoordinate Min();
  T3DCoordinate Max();
  // Widens Min .. Max by every curve.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;

  // The model list of the cut's kind (stations, buttocks, waterlines, diagonals); nil for
  // a free plane or without an owner.
  TNavoShipObjectList* GetStoragelist() const override;
  // The owner's preferences' colour for the cut's kind; white for a free plane.
  TColor GetColor() const override;
  TColor Color(const TNavoPreferences& Preferences) const;
  using TNavoShipBase::Color;
  // The kind of cut and its position, e.g. "Station 10.000".
  std::string Description() const;

  // Leaves the owner's list of its kind, marks the model changed, redraws it when asked
  // and releases itself: the caller must not use it afterwards. A cut in no list is left
  // alone.
  void Delete(bool Redraw);
  void Delete() override { Delete(false); }

  // Wireframe: each curve as a polyline in its colour (dotted silver where the view looks
  // at the plane edge-on), the mirror image per the model view and the body-plan rule,
  // with the curvature comb when shown. Shaded: each curve as depth-tested segments.
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  // Draws in every viewport of the owner.
  void DrawAll();
  // One new marker per curve of at least 2 points, added to the owner's markers.
  void ConvertToMarker();

  // Mirror copies when one side was cut, joined; near-zero curves dropped; every curve
  // turned to a positive signed area. False (and nothing done) for a diagonal or free cut.
  // CalculateArea does this to copies of the curves.
  bool CreateStarboardPart();
  // The part of the cut below Plane, with the shell's section (girth times the owner's
  // mean shell thickness) added; the curves themselves stay as cut. MomentOfInertia only
  // for waterlines: X about the centroidal axis parallel to x, Y parallel to y. False for
  // a diagonal or free cut.
  virtual bool CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG, T2DCoordinate& MomentOfInertia);
  // As above after turning every curve but a station's into the heeled and trimmed
  // position (Hydrostatics given; a waterline is then integrated in the level plane), and
  // with the cuts of Tanks taken off (given): a tank's own space is subtracted, the
  // spaces taken out of it are added back.
  bool CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG, T2DCoordinate& MomentOfInertia,
                     const TNavoModelTanks* Tanks, const TNavoHeeledPosition* Hydrostatics);

  // The model-file record; the buffer's version decides its form. Loading replaces the
  // curves by the stored ones and marks them built as the file says.
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The record's fields, in file order.
  void Transfer(TNavoFieldTransfer& t);
  // Every curve as a DXF polyline on the layer of the cut's kind, sampled finer for a
  // finer model precision; SendMirror adds the mirror image in y = 0.
  void SaveToDXF(std::vector<std::string>& Strings, TNavoPrecisionType Precision, bool SendMirror);

  TNavoIntersectionType FIntersectionType = fiStation;
  T3DPlane FPlane{1, 0, 0, 0};
  bool FUseHydrostaticsSurfacesOnly = false;
  bool FCalcBothSidesofHull = false;
  bool FShowCurvature = false;
  int32_t FPenWidth = 1;

 private:
  void EnsureBuilt();
  void DrawWireFrame(TNavoViewportInterface& Viewport);
  void DrawShaded(TNavoViewportInterface& Viewport);
  // The area sums of the cut below Plane in its own (u, v) coordinates, before the
  // shell is added.
  // Size: the area of the box around the whole cut (above Plane too), against which a
  // total of holes and outlines is judged to be nothing.
  bool IntegrateCurves(TFasterList& Curves, const std::vector<const TNavoSpline*>& BothSides, const T3DPlane& Plane,
                       TPolygonMoments& Total, double& Girth, double& Size) const;
  // Curves listed in BothSides are complete already and get no mirror copy.
  bool CreateStarboardPart(TFasterList& Curves, const std::vector<const TNavoSpline*>& BothSides) const;

  TFasterList FItems;
  // The curves cut from layers modelled on both sides (not symmetric): complete as cut.
  std::vector<const TNavoSpline*> FBothSides;
  bool FBuild = false;
};

// Owner's list of the cuts of Type (stations, buttocks, waterlines, diagonals); nil for a
// free plane.
TNavoOwnedList<TNavoIntersection>* IntersectionList(TNavoModelOwner& Owner, TNavoIntersectionType Type);

// The moments, in the section coordinates of Type ((y, z) station, (x, z) buttock,
// (x, y) waterline), of the tanks' cuts with CutPlane below Plane: compartments of a
// tank's own space count positive, those taken out of it negative, each tank's times its
// permeability, as its volume comes off the buoyancy. With Rotation the cuts are first
// turned into the floating position (not for a station).
TPolygonMoments TankSectionMoments(const TNavoModelTanks& Tanks, const T3DPlane& CutPlane, const T3DPlane& Plane,
                                   TNavoIntersectionType Type, const TNavoHeeledPosition* Rotation);

}  // namespace navo
