// The update dialog: lists the updates that fit, installs them on Install with the
// transfer on a worker thread (a timer shows its progress; Abort stops it) and says how
// it ended. Texts from the server are shown as plain text, never as markup.
#pragma once

#include <QDialog>
#include <QTimer>
#include <future>

#include "commands/files/update_command.h"

class QPlainTextEdit;
class QPushButton;

namespace navo {

class TNavoAppUpdate;
class TNavoProgressBar;

class TNavoUpdateDialog : public QDialog {
  Q_OBJECT

 public:
  TNavoUpdateDialog(TNavoAppUpdate& Update, QWidget* Parent = nullptr);
  ~TNavoUpdateDialog() override;

  // Shows the dialog modally; true when it closed with OK.
  bool Execute();
  // The lines the memo starts with: the updates that fit, the log of a failed check, or
  // that there are none.
  static std::vector<std::string> SummaryLines(const TNavoAppUpdate& Update);

  void reject() override;

 private:
  void Install();
  void Poll();
  void Finished(bool Installed);

  TNavoAppUpdate& FUpdate;
  QPlainTextEdit* FMemo = nullptr;
  TNavoProgressBar* FProgressBar = nullptr;
  QPushButton* FInstall = nullptr;
  QPushButton* FClose = nullptr;
  QPushButton* FAbort = nullptr;
  QTimer FTimer;
  std::future<bool> FWorker;
};

// The modeller's side of the update command: the dialog above, and the restart through
// the main window's close query.
class TNavoModellerUpdateWindows : public TNavoUpdateWindows {
 public:
  explicit TNavoModellerUpdateWindows(QWidget& MainWindow) : FMainWindow(MainWindow) {}
  bool UpdateDialog(TNavoAppUpdate& Update) override;
  void RestartProgram(const std::string& Root) override;
  // The transfer on a worker while the event loop goes on; by hand under a progress
  // window whose Cancel aborts it.
  bool RunTransfer(TNavoAppUpdate& Update, bool Silent, const std::function<bool()>& Transfer) override;

 private:
  QWidget& FMainWindow;
};

}  // namespace navo
