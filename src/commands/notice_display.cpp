#include "commands/notice_display.h"

#include "language/message_dialog.h"

namespace navo {

void ShowNotices(TNavoNotices& Notices) {
  for (const TNavoNotice& notice : Notices.Take()) {
    const TMsgDlgType type = notice.Kind == TNavoNoticeKind::Warning ? mtWarning : mtError;
    MessageDialog(notice.Text, type, ButtonSet({mbOK}), 0);
  }
}

}  // namespace navo
