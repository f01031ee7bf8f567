// The B-spline surfaces of a PolyCad file as control nets, with its main particulars and
// contours, in place of the model.
#include <string>

#include "commands/edit.h"
#include "commands/file_steps.h"
#include "commands/exchange/point_file_commands.h"
#include "commands/shared_commands.h"
#include "exchange/formats/polycad_file.h"
#include "exchange/formats/text_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

bool File_ImportPolycad(TNavoEdit& Edit) {
  std::string chosen, text, message;
  if (!AskImportFile(Edit, GetUserString(2176), chosen)) return false;
  if (!ReadTextFile(chosen, text, message)) {
    ShowErrorDialog(message);
    return false;
  }
  TNavoPolyCadRead read;
  {
    const THourglass hourglass;
    read = ReadPolyCadFile(text);
  }
  if (read.NoSurfaces) {
    MessageDialog(chosen + ":\n" + read.Error, mtInformation, ButtonSet({mbOK}), 0);
    return false;
  }
  if (!read.Ok) {
    ShowErrorDialog(FormatUserString(1181, {std::to_string(read.Line), chosen, read.Error, GetUserString(123)}));
    return false;
  }
  if (read.File.Surfaces.empty()) {
    MessageDialog(chosen + ":\n" + GetUserString(123), mtInformation, ButtonSet({mbOK}), 0);
    return false;
  }
  if (!QuerySaveChanges(Edit)) return false;
  const TNavoPolyCadFile& file = read.File;
  return ReplaceModelFromFile(Edit, chosen, GetUserString(118), [&](TNavoShip& Ship) {
    TNavoProjectSettings& p = Ship.ProjectSettings();
    if (file.HasParticulars) {
      p.SetProjectLength(file.Length);
      p.SetProjectBeam(file.Beam);
      p.SetProjectDraft(file.Draft);
      p.FMainparticularsHasBeenset = true;
    }
    TNavoSubdivisionSurface& surface = Ship.Surface();
    for (const TNavoPolyCadSurface& s : file.Surfaces)
      surface.ImportGrid(s.Points, s.Rows, s.Columns, surface.GetLayer(0), true, false, true);
    for (const TNavoPolyCadContour& c : file.Contours) {
      if (c.Type == 1) Intersection_Add(Edit, fiStation, c.Distance);
      if (c.Type == 2 && c.Distance >= 0) Intersection_Add(Edit, fiButtock, c.Distance);
      if (c.Type == 3) Intersection_Add(Edit, fiWaterline, c.Distance);
    }
    Ship.SetPrecision(fpMedium);
  });
}

}  // namespace navo
