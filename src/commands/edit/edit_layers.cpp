// Layer commands.
#include <string>
#include <utility>
#include <vector>

#include "commands/edit/modelling_commands.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/undo_object.h"

namespace navo {

TNavoSubdivisionLayer* TNavoModellingCommands::Layer_New() {
  TNavoShip& ship = *Owner();
  Edit().CreateUndoObject(GetUserString(142));
  TNavoSubdivisionLayer* layer = ship.Surface().AddNewLayer();
  layer->SetColor(ship.Preferences().FLayerColor);
  ship.SetFileChanged(true);
  return layer;
}

void TNavoModellingCommands::Layer_DeleteEmpty(bool Quiet) {
  TNavoShip& ship = *Owner();
  if (Quiet) {
    ship.DeleteEmptyLayers();
    return;
  }
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(140));
  const int32_t deleted = ship.DeleteEmptyLayers();
  if (deleted == 0) return;
  TNavoUndoObject::Accept(std::move(snapshot));
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  Ui().ShowMessage(std::to_string(deleted) + " " + GetUserString(141) + ".");
}

void TNavoModellingCommands::Layer_SetActive(TNavoSubdivisionLayer* Layer) {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  if (Layer == nullptr) return;
  std::vector<TNavoSubdivisionControlFace*> moving;
  for (int32_t i = 0; i < surface.NumberOfControlFaces(); ++i)
    if (TNavoSubdivisionControlFace* face = surface.GetControlFace(i); face->Selected() && face->Layer() != Layer)
      moving.push_back(face);
  if (moving.empty()) {
    if (surface.ActiveLayer() == Layer) return;
    surface.SetActiveLayer(Layer);
    ship.SetFileChanged(true);
    return;
  }
  Edit().CreateUndoObject(GetUserString(33));
  for (TNavoSubdivisionControlFace* face : moving) face->SetLayer(Layer);
  surface.SetActiveLayer(Layer);
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
  Fire(ship.OnUpdateGeometryInfo, &Edit());
}

}  // namespace navo
