#include "commands/files/settings_edit.h"

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/notice_display.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "model/preferences.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

bool ProjectSettings_Edit(TNavoEdit& Edit, int32_t ActivePageIndex) {
  TNavoShip& ship = *Edit.Owner();
  TNavoUndoGroup group(Edit, GetUserString(178));
  if (!Edit.Dialogs().EditProjectSettings(ship, ActivePageIndex)) {
    group.Cancel(true);
    ship.Redraw();
    return false;
  }
  group.Commit(true);
  return true;
}

bool Preferences_Edit(TNavoEdit& Edit) {
  TNavoShip& ship = *Edit.Owner();
  if (!Edit.Dialogs().EditPreferences(ship)) return false;
  for (TNavoNotifyEvent* event : {&ship.OnFileChanged, &ship.OnUpdateUndoData, &ship.OnUpdateRecentFileList,
                                  &ship.OnChangeCursorIncrement, &ship.OnUpdateGeometryInfo})
    if (*event) (*event)(&ship);
  ship.Redraw();
  TNavoNotices notices;
  const bool saved = ship.Preferences().Save(notices);
  ShowNotices(notices);
  if (!saved) MessageDialog(FormatUserString(2125, {ship.Preferences().Filename()}), mtError, ButtonSet({mbOK}), 0);
  return true;
}

}  // namespace navo
