// The hull's crease edges as the tank and mesh windows show them under their objects.
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/preferences.h"
#include "ship/ship.h"

namespace navo {

// Draws, as a straight line, each crease control edge that borders at least one face on a layer
// used in hydrostatics or shown in load cases. With Mirror set, a second line is drawn with Y
// negated.
void TNavoShip::DrawEdges(TNavoViewportInterface& Viewport, bool Mirror) {
  Viewport.SetPenColor(Preferences().FEdgeColor);
  Viewport.SetPenWidth(1);
  Viewport.SetPenStyle(psSolid);
  TCanvas& canvas = Viewport.DrawingCanvas();
  TNavoSubdivisionSurface& surface = Surface();
  for (int32_t i = 0; i < surface.NumberOfControlEdges(); ++i) {
    TNavoSubdivisionControlEdge* edge = surface.GetControlEdge(i);
    if (!edge->Crease()) continue;
    bool shown = false, symmetric = false;
    for (int32_t f = 0; f < edge->NumberOfFaces(); ++f) {
      // A face that is not a control face casts to null and, like a face without a layer, does not
      // count.
      const auto* face = dynamic_cast<const TNavoSubdivisionControlFace*>(edge->GetFace(f));
      const TNavoSubdivisionLayer* layer = face != nullptr ? face->Layer() : nullptr;
      if (layer == nullptr || !(layer->UseInHydrostatics() || layer->ShowInLoadCase())) continue;
      shown = true;
      // The search goes on after the first match because a later face may be the symmetric one;
      // layers skipped above never cause a mirrored line.
      symmetric |= layer->Symmetric();
    }
    if (!shown) continue;
    const T3DCoordinate a = edge->StartPoint()->Coordinate(), b = edge->EndPoint()->Coordinate();
    const TPoint line[2] = {Viewport.Project(a), Viewport.Project(b)};
    canvas.Polyline(line);
    if (!Mirror || !symmetric) continue;
    const TPoint mirrored[2] = {Viewport.Project({a.X, -a.Y, a.Z}), Viewport.Project({b.X, -b.Y, b.Z})};
    canvas.Polyline(mirrored);
  }
}

}  // namespace navo
