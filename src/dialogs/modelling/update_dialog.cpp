/*
 * Shows the available updates and runs their transfer on a worker thread while the windows stay
 * responsive. Install starts the worker and the timer, Poll moves the bar and collects the result,
 * and Finished reports it. A valid FWorker is the mark of a transfer not yet collected, and both
 * reject and the destructor go by it. The worker runs just the engine's call; the widgets are
 * touched from the dialog's own thread. RunTransfer does the same for a transfer passed in as a
 * function, with a local event loop in place of the dialog.
 */
#include "dialogs/modelling/update_dialog.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/progress_bar.h"
#include "controls/user_text.h"
#include "exchange/update/app_update.h"
#include "exchange/update/restart.h"
#include "foundation/user_strings.h"
#include "platform/system_services.h"

namespace navo {

namespace {

// Also the longest time, apart from a busy event loop, that a finished transfer goes unnoticed.
constexpr int kPollMilliseconds = 100;

}  // namespace

std::vector<std::string> TNavoUpdateDialog::SummaryLines(const TNavoAppUpdate& Update) {
  std::vector<std::string> lines;
  // Available updates come before an error: the log is listed only when there is nothing to
  // install. Entries are numbered from 1.
  if (Update.NumberOfAvailableUpdates() > 0) {
    lines.push_back(GetUserString(3642));
    lines.push_back("");
    int32_t number = 0;
    for (const TNavoPackageInfo& info : Update.InstallPackages())
      lines.push_back("   " + std::to_string(++number) + ". " + info.Description + " (" +
                      UpdateSizeText(info.SizeOnDisk) + ")");
  } else if (Update.ErrorCode() != ecNoError) {
    lines = Update.Log();
  } else {
    lines.push_back(GetUserString(3643));
  }
  return lines;
}

TNavoUpdateDialog::TNavoUpdateDialog(TNavoAppUpdate& Update, QWidget* Parent) : QDialog(Parent), FUpdate(Update) {
  setObjectName("UpdateDialog");
  setWindowTitle(QString::fromStdString(ProgramName()));
  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName("Memo1");
  FMemo->setReadOnly(true);
  for (const std::string& line : SummaryLines(Update)) FMemo->appendPlainText(QString::fromStdString(line));
  FProgressBar = new TNavoProgressBar(this);
  FProgressBar->setObjectName("ProgressBar");
  // The label follows the same test by which Install later chooses between a transfer and showing
  // the log.
  FInstall = new QPushButton(UserText(Update.CanInstall() ? 3644 : 3645), this);
  FInstall->setObjectName("Button1");
  FClose = new QPushButton(UserText(3386), this);
  FClose->setObjectName("Button2");
  FAbort = new QPushButton(UserText(521), this);
  FAbort->setObjectName("Button3");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {FInstall, FAbort, FClose}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FMemo);
  layout->addWidget(FProgressBar);
  layout->addLayout(buttons);
  resize(520, 320);

  FClose->setEnabled(true);
  FAbort->setEnabled(false);
  FInstall->setEnabled(Update.NumberOfAvailableUpdates() > 0);
  connect(FInstall, &QPushButton::clicked, this, [this] { Install(); });
  connect(FClose, &QPushButton::clicked, this, [this] { reject(); });
  // This only asks for the stop. The worker ends in its own time, and Poll then finishes as for
  // any other transfer.
  connect(FAbort, &QPushButton::clicked, this, [this] { FUpdate.SetAbortDownload(); });
  connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
}

TNavoUpdateDialog::~TNavoUpdateDialog() {
  // A transfer still running is stopped before the engine it uses can go.
  if (FWorker.valid()) {
    // Without the request the wait would last until the whole transfer was through.
    FUpdate.SetAbortDownload();
    FWorker.wait();
  }
}

bool TNavoUpdateDialog::Execute() { return exec() == QDialog::Accepted; }

// Escape and the window's close button arrive here too, so disabling the Close button alone would
// not keep the dialog open.
void TNavoUpdateDialog::reject() {
  if (FWorker.valid()) return;  // only Abort ends a running transfer
  QDialog::reject();
}

void TNavoUpdateDialog::Install() {
  FInstall->setEnabled(false);
  if (!FUpdate.CanInstall()) {
    // Outside a per-user install root the program does not change itself.
    FUpdate.InstallUpdates();
    FMemo->clear();
    for (const std::string& line : FUpdate.Log()) FMemo->appendPlainText(QString::fromStdString(line));
    return;
  }
  FClose->setEnabled(false);
  FAbort->setEnabled(true);
  // The bar counts in 32 bits. A larger total is capped at 4294967295 instead of wrapping round to
  // a small one.
  FProgressBar->SetMax(static_cast<uint32_t>(std::min<int64_t>(FUpdate.TotalDownloadSize(), UINT32_MAX)));
  FProgressBar->SetPosition(0);
  FWorker = std::async(std::launch::async, [this] { return FUpdate.InstallUpdates(); });
  FTimer.start(kPollMilliseconds);
}

void TNavoUpdateDialog::Poll() {
  const int64_t received = FUpdate.Progress().Received.load();
  // Received is atomic because the worker updates it meanwhile. The clamp keeps the bar in range:
  // with a maximum of 1000, 1200 received bytes show as 1000.
  FProgressBar->SetPosition(static_cast<uint32_t>(std::clamp<int64_t>(received, 0, FProgressBar->Max())));
  // A wait of zero seconds only asks for the state and does not block the window.
  if (FWorker.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // The timer must stop first: get leaves FWorker invalid, and another Poll would wait on a future
  // without a state. From then on reject lets the dialog close again.
  FTimer.stop();
  const bool installed = FWorker.get();
  Finished(installed);
}

void TNavoUpdateDialog::Finished(bool Installed) {
  FProgressBar->SetPosition(0);
  // Success takes both a true result and no error code. The Install button stays disabled either
  // way, so a dialog installs once.
  if (!Installed || FUpdate.ErrorCode() != ecNoError) {
    FMemo->clear();
    FMemo->appendPlainText(UserText(3646, {FUpdate.GetErrorStr()}));
    FMemo->appendPlainText("");
    for (const std::string& line : FUpdate.Log()) FMemo->appendPlainText(QString::fromStdString(line));
  } else {
    FMemo->appendPlainText("");
    FMemo->appendPlainText(UserText(3647));
  }
  FAbort->setEnabled(false);
  FClose->setEnabled(true);
}

// Blocks its caller but keeps events flowing until Transfer has ended. The result is true only if
// Transfer returned true and no abort was requested.
bool TNavoModellerUpdateWindows::RunTransfer(TNavoAppUpdate& Update, bool Silent,
                                             const std::function<bool()>& Transfer) {
  std::future<bool> worker = std::async(std::launch::async, Transfer);
  const auto done = [&worker] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  std::unique_ptr<QProgressDialog> progress;
  if (!Silent) {
    // The range 0 to 0 makes Qt show a busy bar without a percentage. The minimum duration of 0
    // below brings the window up without the usual delay.
    progress = std::make_unique<QProgressDialog>(UserText(3648), UserText(519), 0, 0, &FMainWindow);
    progress->setObjectName("UpdateCheckProgress");
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    QObject::connect(progress.get(), &QProgressDialog::canceled, &loop, [&Update] { Update.SetAbortDownload(); });
    progress->show();
  }
  poll.start(kPollMilliseconds);
  // A transfer that is already through needs no loop.
  if (!done()) loop.exec();
  // The loop also ends when the program quits: the transfer stops before its engine goes.
  if (!done()) Update.SetAbortDownload();
  // Waits for the worker if it still runs, so nothing that Transfer refers to is in use after the
  // return. An exception thrown in Transfer comes out here.
  const bool read = worker.get();
  return read && !Update.AbortDownload();
}

bool TNavoModellerUpdateWindows::UpdateDialog(TNavoAppUpdate& Update) {
  // The dialog lives for this call only, and its destructor ends a transfer still running before
  // Update is handed back.
  TNavoUpdateDialog dialog(Update, &FMainWindow);
  return dialog.Execute();
}

void TNavoModellerUpdateWindows::RestartProgram(const std::string& Root) {
  // The close query may keep the window (unsaved changes): then nothing is started.
  if (FMainWindow.close()) StartInstalledProgram(Root, ProgramName());
}

}  // namespace navo
