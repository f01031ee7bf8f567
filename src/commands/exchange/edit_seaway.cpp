// The hull for the seakeeping program: the station sections below the design draft,
// thinned to the file's 23 points each.
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/file_steps.h"
#include "commands/exchange/point_file_commands.h"
#include "exchange/formats/seaway_file.h"
#include "geometry/curves/spline.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "ship/ship.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

bool File_ExportSeaway(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  if (ExportNeedsParticulars(ship)) return false;
  const TNavoProjectSettings& p = ship.ProjectSettings();
  const float draft = p.ProjectDraft();
  std::vector<std::unique_ptr<TNavoSpline>> curves;
  ship.CollectStationSplines(curves, false);
  // Only the stations that reach below the draft are in the water.
  std::erase_if(curves, [draft](const std::unique_ptr<TNavoSpline>& Curve) {
    T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
    Curve->Extents(min, max);
    return min.Z >= draft;
  });
  if (curves.empty()) return false;
  std::string fileName;
  if (!AskExportFile(Edit, GetUserString(2177), ".hul", fileName)) return false;
  TNavoSeawayHull hull;
  hull.Name = p.ProjectName();
  hull.Draft = draft;
  hull.Length = p.ProjectLength();
  for (const std::unique_ptr<TNavoSpline>& curve : curves) {
    T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
    curve->Extents(min, max);
    TNavoSeawaySection section;
    section.X = 0.5f * (min.X + max.X);
    bool tooMany = false;
    const std::unique_ptr<TNavoSpline> reduced = SeawayReducedSection(*curve, draft, tooMany);
    if (tooMany)
      MessageDialog(FormatUserString(1182, {FormatFixed(section.X, 7, 3)}), mtWarning,
                    ButtonSet({mbOK}), 0);
    for (int32_t i = 0; i < reduced->NumberOfPoints(); ++i) section.Points.push_back(reduced->Points(i));
    hull.Sections.push_back(std::move(section));
  }
  return SaveTextLines(fileName, SeawayHullLines(hull));
}

}  // namespace navo
