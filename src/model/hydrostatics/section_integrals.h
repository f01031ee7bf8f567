// Planar sections of the hull integrated straight from its subdivided faces: every
// triangle crossing the section plane adds one oriented boundary segment, the part above
// a clipping plane (the waterline) is dropped and the gap is closed by chords along it.
// Nothing is chained or sampled, so facet hulls give exact areas and moments.
#pragma once

#include "model/hydrostatics/hydrostatic_types.h"
#include "model/polygon_moments.h"
#include "model/wave_settings.h"

namespace navo {

struct TSectionCut {
  TPlane3d Cut;          // the section plane, ship coordinates
  bool Clip = false;     // keep only the part below ClipPlane
  TPlane3d ClipPlane;
  TVector3d AxisU;       // section coordinates u = AxisU·P, v = AxisV·P
  TVector3d AxisV;
  // With a wave, every hull point P is taken at P - ζ(P.x) WaveNormal first.
  const TNavoWaveSettings* Wave = nullptr;
  TVector3d WaveNormal;
};

struct TSectionIntegrals {
  TPolygonMoments Moments;  // in (u, v), positive for the enclosed region
  double Girth = 0.0;       // length of the hull boundary kept (chords excluded)
  int32_t Segments = 0;     // boundary segments found
  // With a wave: the integral of the elevation over the region kept. The region's first
  // moment in ship coordinates is its moment on the moved hull plus WaveNormal × Lift.
  double Lift = 0.0;
  // Largest-x crossing of the boundary with the line v = 0 and the segment's direction
  // there (entrance angle of a waterline), when any.
  bool HasBow = false;
  double BowU = 0.0;
  double BowAngle = 0.0;
};

TSectionIntegrals IntegrateSection(const TNavoHydrostaticHull& Hull, const TSectionCut& Cut);

}  // namespace navo
