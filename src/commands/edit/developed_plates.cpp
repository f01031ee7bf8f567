#include "commands/edit/developed_plates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "exchange/model_files/dxf_exports.h"
#include "commands/edit_dialogs.h"
#include "commands/export_target.h"
#include "commands/file_names.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/developed_plate.h"
#include "language/message_dialog.h"
#include "model/preferences.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace fs = std::filesystem;

float ChooseGridSpacing(float Value) {
  double v = std::fabs(static_cast<double>(Value));
  if (!(v >= 1e-6)) v = 1e-6;  // also a size that is no number
  const double n = std::nearbyint(std::log(v) / 2.30258 - 1.0);
  double g = std::pow(10.0, n);
  while (v / g < 5.0) g *= 0.5;
  while (v / g > 20.0) g *= 2.0;
  return static_cast<float>(std::max(g, v / 1000.0));
}

void LayoutDevelopedPlates(const std::vector<TNavoDevelopedPatch*>& Plates) {
  float lowest = 0.0f, highest = 0.0f;
  for (size_t i = 0; i < Plates.size(); ++i) {
    TNavoDevelopedPatch& plate = *Plates[i];
    plate.SetTranslation({0.0f, 0.0f});
    T3DCoordinate min{}, max{};
    plate.Extents(min, max);
    const float gap = 0.025f * std::hypot(max.X - min.X, max.Y - min.Y);
    float y;
    if (i == 0) {
      y = -max.Y - 0.5f * gap;
    } else if (i % 2 == 0) {  // the third, fifth, ... plate (counted from 1)
      y = lowest - max.Y - gap;
    } else {
      y = highest - min.Y + gap;
    }
    plate.SetTranslation({-min.X, y});
    if (i == 0 || min.Y + y < lowest) lowest = min.Y + y;
    if (i == 0 || max.Y + y > highest) highest = max.Y + y;
  }
}

bool DevelopedPlatesExtents(const std::vector<TNavoDevelopedPatch*>& Plates, bool VisibleOnly, T3DCoordinate& Min,
                            T3DCoordinate& Max) {
  bool any = false;
  for (TNavoDevelopedPatch* plate : Plates) {
    if (VisibleOnly && !plate->Visible) continue;
    T3DCoordinate min{}, max{};
    plate->Extents(min, max);
    if (!any) {
      Min = min;
      Max = max;
    } else {
      Min = MakePoint(std::min(Min.X, min.X), std::min(Min.Y, min.Y), std::min(Min.Z, min.Z));
      Max = MakePoint(std::max(Max.X, max.X), std::max(Max.Y, max.Y), std::max(Max.Z, max.Z));
    }
    any = true;
  }
  return any;
}

std::string DevelopedPlatesDXF(const std::vector<TNavoDevelopedPatch*>& Plates) {
  std::vector<std::string> entities;
  for (TNavoDevelopedPatch* plate : Plates)
    if (plate->Visible) plate->SaveToDXF(entities);
  return DXFEntitiesFile(entities);
}

std::string DevelopedPlatesText(const std::vector<TNavoDevelopedPatch*>& Plates) {
  std::vector<std::string> lines;
  for (TNavoDevelopedPatch* plate : Plates)
    if (plate->Visible) plate->SaveToTextFile(lines);
  return DXFText(lines);
}

bool ExportDevelopedPlates(TNavoShip& Ship, TNavoEditDialogs& Dialogs,
                           const std::vector<TNavoDevelopedPatch*>& Plates, TDevelopedPlatesExport Kind) {
  const bool dxf = Kind == TDevelopedPlatesExport::DXF;
  const char* extension = dxf ? ".dxf" : ".txt";
  const std::string filter = GetUserString(dxf ? 2150 : 2151);
  fs::path target;
  if (!ChooseExportTarget(Dialogs, Ship.Preferences().ExportDirectory(), filter,
                          fs::path(Ship.GetFilename()).stem().string() + "_developments" + extension, extension, target))
    return false;
  Ship.Preferences().SetExportDirectory(FolderOf(target.string()));
  std::string message;
  if (SaveDXFText(target, dxf ? DevelopedPlatesDXF(Plates) : DevelopedPlatesText(Plates), message)) return true;
  ShowErrorDialog(message);
  return false;
}

}  // namespace navo
