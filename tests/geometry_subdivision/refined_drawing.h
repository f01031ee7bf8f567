// Plain-text descriptions of the normals and curvature of a surface's refined points,
// and of what the surface draws: the wireframe with its interior edges and crease
// lines, and the curvature shading with its colours (the other shaded modes take
// their colours from the same normals and layer colours). Coordinates are written as
// hexadecimal floats, so that two surfaces that draw alike describe alike to the bit.
#pragma once

#include <cstdio>
#include <string>

#include "geometry/subdivision/subdivision_surface.h"
#include "support/test_viewport.h"

namespace navo::testnets {

// The normals and the curvature the drawing takes its shades and colours from,
// worked out afresh.
inline std::string DescribeNormalsAndCurvature(TNavoSubdivisionSurface& S) {
  S.CalculateNormals();
  S.CalculateGaussCurvature();
  std::string out;
  char buffer[160];
  for (size_t i = 0; i < S.Normals().size(); ++i) {
    const T3DCoordinate& n = S.Normals()[i];
    std::snprintf(buffer, sizeof buffer, "n%zu (%a %a %a) k %a\n", i, static_cast<double>(n.X),
                  static_cast<double>(n.Y), static_cast<double>(n.Z),
                  static_cast<double>(S.GausCurvature()[i]));
    out += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "curvature %a .. %a\n", static_cast<double>(S.MinGaussCurvature()),
                static_cast<double>(S.MaxGaussCurvature()));
  return out + buffer;
}

inline std::string DescribeDrawing(TNavoSubdivisionSurface& S) {
  std::string out;
  char buffer[128];
  const bool interior = S.ShowInteriorEdges;
  S.ShowInteriorEdges = true;
  for (TNavoViewportMode mode : {vmWireFrame, vmShadeGauss}) {
    TNavoTestViewport viewport;
    viewport.Mode = mode;
    S.Draw(viewport);
    std::snprintf(buffer, sizeof buffer, "mode %d\n", static_cast<int>(mode));
    out += buffer;
    for (const TCanvasRecord& r : viewport.Canvas().Records) {
      std::snprintf(buffer, sizeof buffer, "canvas %d pen %06x %d brush %06x:", static_cast<int>(r.Call),
                    static_cast<unsigned>(r.Pen.Color), r.Pen.Width, static_cast<unsigned>(r.Brush.Color()));
      out += buffer;
      for (const TPoint& p : r.Points) {
        std::snprintf(buffer, sizeof buffer, " %d,%d", p.X, p.Y);
        out += buffer;
      }
      out += '\n';
    }
    for (const TZBufferRecord& r : viewport.ZBufferCalls) {
      std::snprintf(buffer, sizeof buffer, "shade %d w%d o%d a%d:", static_cast<int>(r.Call), r.Width, r.Offset,
                    r.Alpha);
      out += buffer;
      for (const T3DCoordinate& p : r.Points) {
        std::snprintf(buffer, sizeof buffer, " (%a %a %a)", static_cast<double>(p.X), static_cast<double>(p.Y),
                      static_cast<double>(p.Z));
        out += buffer;
      }
      out += " colours";
      for (int32_t c : r.Colors) out += ' ' + std::to_string(c);
      for (long double v : r.Values) {
        std::snprintf(buffer, sizeof buffer, " %La", v);
        out += buffer;
      }
      out += '\n';
    }
  }
  S.ShowInteriorEdges = interior;
  return out;
}

}  // namespace navo::testnets
