// The update dialog offscreen, over an engine whose server is a stand-in in memory: the
// list is signed in memory in the minisign layout, and the package transfer
// stalls until Abort, so the dialog's Install, Abort and Close states can be driven.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "controls/progress_bar.h"
#include "dialogs/modelling/update_dialog.h"
#include "exchange/update/app_update.h"
#include "foundation/file_buffer.h"
#include "support/minisign_signer.h"

namespace navo {
namespace {

// Serves the signed list; a package transfer sends a little and stalls until aborted.
class TStandInServer : public THttpClient {
 public:
  TStandInServer(std::vector<uint8_t> List, std::string Signature)
      : FList(std::move(List)), FSignature(std::move(Signature)) {}
  THttpResponse Get(const THttpRequest& Request, THttpProgress& Progress) override {
    THttpResponse response;
    response.Started = true;
    response.Result = hrOk;
    if (Request.Url.ends_with("updates.lst")) {
      response.Body = FList;
    } else if (Request.Url.ends_with("updates.lst.minisig")) {
      response.Body.assign(FSignature.begin(), FSignature.end());
    } else {
      Progress.Received.store(100);
      while (!Progress.Abort.load()) std::this_thread::yield();
      response.Result = hrAborted;
      response.Error = "Aborted";
    }
    return response;
  }

 private:
  std::vector<uint8_t> FList;
  std::string FSignature;
};

std::unique_ptr<TNavoAppUpdate> EngineWithOnePackage(const test::MinisignSigner& Signer, const std::string& Description) {
  TNavoUpdateList list;
  TNavoPackageInfo info;
  info.PackageName = "fix.udp";
  info.Description = Description;
  info.BuildNo = 500;
  info.SizeOnDisk = 3 * 1048576;
  info.PackageFileVersion = 1;
  list.Add(info);
  TNavoFileBuffer buffer;
  list.SaveBinary(buffer);
  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  auto engine = std::make_unique<TNavoAppUpdate>(std::make_unique<TStandInServer>(bytes, Signer.Sign(bytes)), Signer.Key());
  engine->UpdatePageURL = "https://updates.invalid/";
  engine->UpdateFileURL = "updates.lst";
  engine->InstallRoot = "/nonexistent-root";
  return engine;
}

QPushButton* Button(QDialog& Dialog, const char* Name) { return Dialog.findChild<QPushButton*>(Name); }

TEST(UpdateDialog, InstallAbortAndCloseStates) {
  const test::MinisignSigner signer;
  auto engine = EngineWithOnePackage(signer, "Fix <b>bold</b>");
  ASSERT_TRUE(engine->CheckForUpdates(false, 0, 128, false));
  TNavoUpdateDialog dialog(*engine);
  dialog.show();
  QPushButton* install = Button(dialog, "Button1");
  QPushButton* close = Button(dialog, "Button2");
  QPushButton* abort = Button(dialog, "Button3");
  auto* memo = dialog.findChild<QPlainTextEdit*>("Memo1");
  // On show: Install for the one package, Close, no Abort; the description as plain text.
  EXPECT_TRUE(install->isEnabled());
  EXPECT_TRUE(close->isEnabled());
  EXPECT_FALSE(abort->isEnabled());
  EXPECT_TRUE(memo->toPlainText().contains("   1. Fix <b>bold</b> (3.00 Mb)")) << memo->toPlainText().toStdString();

  QTest::mouseClick(install, Qt::LeftButton);
  EXPECT_FALSE(install->isEnabled());
  EXPECT_FALSE(close->isEnabled());
  EXPECT_TRUE(abort->isEnabled());
  dialog.reject();  // closing is refused while the transfer runs
  EXPECT_TRUE(dialog.isVisible());

  QTest::mouseClick(abort, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(close->isEnabled(), 10000);
  EXPECT_FALSE(abort->isEnabled());
  EXPECT_FALSE(install->isEnabled());
  EXPECT_EQ(engine->ErrorCode(), ecInteruptedByUser);
  EXPECT_TRUE(memo->toPlainText().contains(QString::fromStdString(UpdateErrorText(ecInteruptedByUser))));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(UpdateDialog, NothingToInstallLeavesOnlyClose) {
  const test::MinisignSigner signer;
  auto engine = EngineWithOnePackage(signer, "Old");
  ASSERT_TRUE(engine->CheckForUpdates(true, 0, 500, false));
  TNavoUpdateDialog dialog(*engine);
  EXPECT_FALSE(Button(dialog, "Button1")->isEnabled());
  EXPECT_TRUE(Button(dialog, "Button2")->isEnabled());
  EXPECT_FALSE(Button(dialog, "Button3")->isEnabled());
  EXPECT_EQ(TNavoUpdateDialog::SummaryLines(*engine), (std::vector<std::string>{"There are no updates available."}));
}

// The list is fetched on a worker while the event loop goes on: a silent check shows
// nothing, and its result comes back once the transfer, released by a timer of the
// loop, has read the list.
TEST(UpdateListTransfer, ASilentCheckRunsOnAWorkerWhileTheLoopGoesOn) {
  const test::MinisignSigner signer;
  auto engine = EngineWithOnePackage(signer, "Fix");
  QWidget window;
  TNavoModellerUpdateWindows windows(window);
  std::atomic<bool> released = false;
  std::thread::id worker;
  QTimer::singleShot(0, [&released] {
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    released.store(true);
  });
  const bool read = windows.RunTransfer(*engine, true, [&] {
    worker = std::this_thread::get_id();
    while (!released.load()) std::this_thread::yield();
    return engine->CheckForUpdates(true, 0, 128, false);
  });
  EXPECT_TRUE(read);
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(engine->NumberOfAvailableUpdates(), 1);
}

// By hand the check shows a progress window; its Cancel aborts the transfer, which ends
// it, and the answer is false.
TEST(UpdateListTransfer, CancelOfACheckByHandAbortsTheTransfer) {
  const test::MinisignSigner signer;
  auto engine = EngineWithOnePackage(signer, "Fix");
  QWidget window;
  TNavoModellerUpdateWindows windows(window);
  QTimer::singleShot(0, [] {
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->objectName(), "UpdateCheckProgress");
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  const bool read = windows.RunTransfer(*engine, false, [&] {
    while (!engine->AbortDownload()) std::this_thread::yield();
    return true;
  });
  EXPECT_FALSE(read);
  EXPECT_TRUE(engine->AbortDownload());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace navo
