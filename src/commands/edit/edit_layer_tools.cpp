// Layer commands that work on the layers as a whole: grouping faces into layers by their
// crease-bounded regions, sorting, the report, unfolding and the properties dialog.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/command_guards.h"
#include "commands/command_step.h"
#include "commands/edit/modelling_commands.h"
#include "commands/report_display.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "model/intersection.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "report/html_elements.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

// The faces split into regions joined across edges that are no crease, in the order of
// their seeds: the last face not yet grouped seeds the next region.
std::vector<std::vector<TNavoSubdivisionControlFace*>> CreaseBoundedRegions(
    TNavoSubdivisionSurface& Surface, const std::vector<TNavoSubdivisionControlFace*>& Faces) {
  std::unordered_map<const TNavoSubdivisionFace*, size_t> place;
  for (size_t i = 0; i < Faces.size(); ++i) place.emplace(Faces[i], i);
  std::vector<bool> taken(Faces.size(), false);
  std::vector<std::vector<TNavoSubdivisionControlFace*>> groups;
  // Depth first as a recursion over the faces' sides would go, with the recursion's
  // state on a stack of our own: a large net would overflow the call stack.
  struct TFrame {
    TNavoSubdivisionControlFace* Face;
    int32_t Side = 0;
    int32_t Neighbour = 0;
  };
  std::vector<TFrame> stack;
  for (size_t seed = Faces.size(); seed-- > 0;) {
    if (taken[seed]) continue;
    taken[seed] = true;
    std::vector<TNavoSubdivisionControlFace*>& group = groups.emplace_back(1, Faces[seed]);
    stack.push_back({Faces[seed]});
    while (!stack.empty()) {
      TFrame& frame = stack.back();
      const int32_t n = frame.Face->NumberOfpoints();
      if (frame.Side >= n) {
        stack.pop_back();
        continue;
      }
      const TNavoSubdivisionEdge* edge =
          Surface.EdgeExists(frame.Face->GetPoint(frame.Side), frame.Face->GetPoint((frame.Side + 1) % n));
      if (edge == nullptr || edge->Crease() || frame.Neighbour >= edge->NumberOfFaces()) {
        ++frame.Side;
        frame.Neighbour = 0;
        continue;
      }
      const auto found = place.find(edge->GetFace(frame.Neighbour++));
      if (found == place.end() || taken[found->second]) continue;
      taken[found->second] = true;
      group.push_back(Faces[found->second]);
      stack.push_back({Faces[found->second]});
    }
  }
  return groups;
}

}  // namespace

void TNavoModellingCommands::Layer_AutoGroup() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<TNavoSubdivisionControlFace*> faces;
  for (void* item : surface.SelectionList(TNavoSubdivisionSurface::kSelFaces))
    faces.push_back(static_cast<TNavoSubdivisionControlFace*>(item));
  if (faces.empty())
    for (int32_t i = 0; i < surface.NumberOfLayers(); ++i)
      if (surface.GetLayer(i)->Visible())
        faces.insert(faces.end(), surface.GetLayer(i)->Faces().begin(), surface.GetLayer(i)->Faces().end());
  if (faces.empty()) return;
  // The layer box follows, also when the grouping fails.
  struct TLayerNotice {
    TNavoSubdivisionSurface& Surface;
    void* Sender;
    ~TLayerNotice() {
      if (Surface.OnChangeLayerData) Surface.OnChangeLayerData(Sender);
    }
  } notice{surface, &Edit()};
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(139)));
  for (const auto& group : CreaseBoundedRegions(surface, faces)) {
    TNavoSubdivisionLayer* layer = group.front()->Layer();
    bool oneLayer = true;
    for (const TNavoSubdivisionControlFace* face : group) oneLayer = oneLayer && face->Layer() == layer;
    TNavoSubdivisionLayer* target = nullptr;
    if (!oneLayer) {
      target = surface.AddNewLayer();
      target->SetColor(ship.RandomColor());
    } else if (layer->Count() > static_cast<int32_t>(group.size())) {
      target = surface.AddNewLayer();
      target->AssignProperties(*layer);
    }
    if (target == nullptr) continue;  // the region is its whole layer
    for (TNavoSubdivisionControlFace* face : group) face->SetLayer(target);
  }
  surface.SetActiveLayer(surface.GetLayer(surface.NumberOfLayers() - 1));
  Layer_DeleteEmpty(true);
  step.Accept();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Redraw();
}

bool TNavoModellingCommands::Layer_Sort() { return Owner()->Surface().SortLayers(); }

void TNavoModellingCommands::Layer_Report() {
  TNavoShip& ship = *Owner();
  const TNavoPreferences& preferences = ship.Preferences();
  const TNavoUnitType units = ship.ProjectSettings().ProjectUnits();
  const std::string title = CapitalizeFirst(GetUserString(244));
  std::vector<std::string> lines{"<html>", "<body>", HTMLFontFace(preferences.FHTMLReportFontName),
                                 "<H2>" + EscapeHTML(title) + ".</H2>"};
  std::string density, thickness;
  DensityUnitLabelHTML(units, density);
  SmallLengthUnitLabelHTML(units, thickness);
  THTMLStringArray header;
  std::vector<std::string> titles;
  for (int32_t number : {298, 673, 331, 342, 680, 35}) titles.push_back(HTMLBold(EscapeHTML(GetUserString(number))));
  header.push_back(HTMLTableRow(-1, titles, {}, {"left", "right", "right", "right", "right", "right"}));
  header.push_back(HTMLTableRow(-1, {"", "", "", "", density, thickness}, {}, {"right"}));
  const auto yesNo = [](bool Value) { return UpperCase(GetUserString(Value ? 517 : 518)); };
  std::vector<TBitmap> swatches;
  swatches.reserve(ship.Surface().NumberOfLayers());
  THTMLStringArray body;
  for (int32_t i = 0; i < ship.Surface().NumberOfLayers(); ++i) {
    const TNavoSubdivisionLayer& layer = *ship.Surface().GetLayer(i);
    TBitmap& swatch = swatches.emplace_back(43, 31);
    swatch.Fill(clBlack);
    for (int32_t y = 1; y < swatch.Height() - 1; ++y)
      for (int32_t x = 1; x < swatch.Width() - 1; ++x) swatch.SetPixel(x, y, layer.Color());
    std::string d, t;
    FormatValue(3, d, layer.MaterialDensity);
    FormatValueCompact(3, t, layer.Thickness);
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(EscapeHTML(layer.Name())), yesNo(layer.Visible()), yesNo(layer.Symmetric()),
                                 HTMLImage(21, 15, layer.Name(), "Right"), d, t},
                                {}, {"left", "right", "right", "right", "right", "right"}));
  }
  lines.push_back("<center>");
  HTMLTable(lines, "80%", preferences.FHTMLShowTableBorders ? 1 : 0, ftBox, "groups", preferences.FHTMLReportFontSize,
            header, body, {}, GetUserString(244));
  lines.insert(lines.end(), {"</center>", "</font>", "</body>", "</html>"});
  std::vector<const TBitmap*> images;
  for (const TBitmap& swatch : swatches) images.push_back(&swatch);
  ShowReport(Edit(), lines, title, images);
}

int32_t TNavoModellingCommands::Layer_Develop() {
  TNavoShip& ship = *Owner();
  THourglass hourglass;
  RunSilentModelCheck(Edit());
  std::vector<std::unique_ptr<TNavoDevelopedPatch>> patches;
  for (int32_t i = 0; i < ship.Surface().NumberOfLayers(); ++i)
    if (ship.Surface().GetLayer(i)->Developable()) ship.Surface().GetLayer(i)->Unroll(patches);
  for (const auto& patch : patches)
    for (auto* list : {&ship.Stations(), &ship.Waterlines(), &ship.Buttocks(), &ship.Diagonals()})
      for (int32_t i = 0; i < list->Count(); ++i) patch->IntersectPlane((*list)[i]->FPlane, (*list)[i]->GetColor());
  if (!patches.empty()) Dialogs().ShowDevelopedPlates(ship, patches);
  return static_cast<int32_t>(patches.size());
}

bool TNavoModellingCommands::Layer_SetActiveColor(TColor Color) {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionLayer* layer = ship.Surface().ActiveLayer();
  if (layer == nullptr || layer->Color() == Color) return false;
  Edit().CreateUndoObject(GetUserString(244));
  layer->SetColor(Color);
  ship.SetFileChanged(true);
  ship.Redraw();
  return true;
}

bool TNavoModellingCommands::Layer_Dialog() {
  TNavoShip& ship = *Owner();
  TNavoUndoGroup group(Edit(), GetUserString(244));
  if (!Dialogs().EditLayers(ship)) {
    group.Cancel(true);
    ship.Redraw();
    return false;
  }
  group.Commit(true);
  return true;
}

}  // namespace navo
