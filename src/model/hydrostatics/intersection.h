// A planar cut of the hull surface (station, buttock, waterline, diagonal or free plane)
// as curves, and the area, centroid and second moments of its part below a plane: the
// curves closed, completed by their mirror image when one side was cut, oriented, holes
// found by nesting, the dry part bridged by chords along the plane.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/hydrostatics/curve_section_integrals.h"
#include "model/model_types.h"

namespace navo {

class TNavoHydrostaticCalc;
class TNavoFileBuffer;
class TNavoPreferences;

class TNavoIntersection {
 public:
  TNavoIntersection() = default;
  TNavoIntersection(const TNavoIntersection&) = delete;
  TNavoIntersection& operator=(const TNavoIntersection&) = delete;
  ~TNavoIntersection() { Clear(); }

  // Releases the curves; flags back to their defaults. Type and plane stay.
  void Clear();
  void SetBuild(bool Value);
  // Cuts Surface with the plane (hydrostatics layers only when so flagged).
  void Rebuild(TNavoSubdivisionSurface& Surface);
  // Takes a curve over (for cuts computed elsewhere).
  void Add(std::unique_ptr<TNavoSpline> Curve);
  int32_t Count() const { return FItems.Count(); }
  TNavoSpline* Items(int32_t Index) const { return static_cast<TNavoSpline*>(FItems.GetItem(Index)); }

  // Removes Item from the cut (when it is one of its curves) and releases it.
  void DeleteItem(TNavoSpline* Item);
  // The box around all curves; the zero point for a cut without curves.
  T3DCoordinate Min() const;
  T3DCoordinate Max() const;
  // Widens Min .. Max by every curve.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;

  // Mirror copies when one side was cut, joined; near-zero curves dropped; every curve
  // turned to a positive signed area. False (and nothing done) for a diagonal or free cut.
  bool CreateStarboardPart();
  // The part of the cut below Plane. MeanShellThickness adds the shell's section (girth
  // times thickness). With Hydrostatics, every curve but a station's is first turned into
  // the heeled and trimmed position; a waterline is then integrated in the level plane.
  // MomentOfInertia only for waterlines: X about the centroidal axis parallel to x, Y
  // parallel to y. False for a diagonal or free cut.
  bool CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG, T2DCoordinate& MomentOfInertia,
                     float MeanShellThickness = 0.0f, const TNavoHydrostaticCalc* Hydrostatics = nullptr);

  // The model-file record; the buffer's version decides its form. Loading replaces the
  // curves by the stored ones and marks them built as the file says.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // Every curve as a DXF polyline on the layer of the cut's kind, sampled finer for a
  // finer model precision; SendMirror adds the mirror image in y = 0.
  void SaveToDXF(std::vector<std::string>& Strings, TNavoPrecisionType Precision, bool SendMirror);
  // The preferences' colour for the cut's kind; white for a free plane.
  TColor Color(const TNavoPreferences& Preferences) const;
  // The kind of cut and its position, e.g. "Station 10.000".
  std::string Description() const;

  TNavoIntersectionType FIntersectionType = fiStation;
  T3DPlane FPlane{1, 0, 0, 0};
  bool FUseHydrostaticsSurfacesOnly = false;
  bool FCalcBothSidesofHull = false;
  bool FShowCurvature = false;
  int32_t FPenWidth = 1;
  bool Build() const { return FBuild; }

 private:
  TFasterList FItems;
  bool FBuild = false;
};

}  // namespace navo
