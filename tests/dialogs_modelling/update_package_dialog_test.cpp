// The maker's package builder offscreen: files chosen under the program's folder are
// shown relative to it, Build asks about an empty change log, writes a package under a
// fresh name that reads back with the relative names, sizes and change log, and enters
// it in the list; a file outside the folder is refused and nothing written.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <filesystem>
#include <fstream>
#include <regex>

#include "dialogs/modelling/update_package_dialog.h"
#include "exchange/update/update_list.h"
#include "exchange/update/update_package.h"
#include "platform/ui.h"
#include "support/list_texts.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class UpdatePackageBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(App() / "lib");
    std::ofstream(App() / "navo.exe", std::ios::binary) << "program";
    std::ofstream(App() / "lib" / "part.so", std::ios::binary) << "library bytes";
    std::ofstream(App() / "empty.txt", std::ios::binary);
    std::ofstream(folder.File("outside.txt"), std::ios::binary) << "elsewhere";
    dialog.Prepare(list, Updates());
  }
  fs::path App() const { return fs::path(folder.Path()) / "app"; }
  fs::path Updates() const { return fs::path(folder.Path()) / "updates"; }
  std::vector<fs::path> Written() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Updates(), error)) files.push_back(entry.path());
    return files;
  }

  ScopedHeadlessUi ui;
  test::ScratchFolder folder{"package_builder"};
  TNavoUpdateList list;
  TNavoUpdatePackageDialog dialog;
};

TEST_F(UpdatePackageBuilder, FilesShowRelativeToTheProgramsFolderAndBuildWritesAReadablePackage) {
  EXPECT_FALSE(dialog.BuildAction->isEnabled());
  dialog.AddFiles({(App() / "navo.exe").string(), (App() / "lib" / "part.so").string()});
  dialog.AddFiles({(App() / "empty.txt").string()});
  // The folder of the program proposed as the relative path, and the names under it.
  EXPECT_EQ(dialog.RelativePathBox->text().toStdString(), App().string() + "/");
  EXPECT_EQ(test::ListTexts(*dialog.FileList),
            (std::vector<std::string>{"[app]\\navo.exe", "[app]\\lib/part.so", "[app]\\empty.txt"}));
  EXPECT_TRUE(dialog.BuildAction->isEnabled());

  dialog.DescriptionBox->setText("Fix");
  dialog.ModuleCode->setValue(-1);
  dialog.BuildNo->setValue(501);
  dialog.CriticalUpdate->setChecked(true);
  // An empty change log asks first; No builds nothing.
  ui->Answers.push_back(mrNo);
  dialog.BuildAction->trigger();
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(list.Count(), 0);

  dialog.ChangeLog->setPlainText("First line\nSecond line");
  const std::string written = dialog.BuildPackage();
  ASSERT_EQ(Written(), std::vector<fs::path>{fs::path(written)});
  EXPECT_TRUE(std::regex_match(fs::path(written).filename().string(), std::regex("[0-9]+\\.udp")));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Package(0).PackageName, fs::path(written).filename().string());
  EXPECT_EQ(list.Package(0).Description, "Fix");
  EXPECT_EQ(list.Package(0).ModuleCode, -1);
  EXPECT_EQ(list.Package(0).BuildNo, 501);
  EXPECT_TRUE(list.Package(0).CriticalUpdate);
  EXPECT_FALSE(list.Package(0).NetworkVersion);

  TNavoUpdatePackage package;
  ASSERT_TRUE(package.LoadFromFile(written)) << package.Refusal();
  ASSERT_EQ(package.NoFiles(), 3);
  EXPECT_EQ(package.Files()[0].Filename, "navo.exe");
  EXPECT_EQ(package.Files()[1].Filename, "lib/part.so");
  EXPECT_EQ(package.Files()[1].FileSize, 13);
  EXPECT_EQ(package.Files()[2].Filename, "empty.txt");
  EXPECT_EQ(package.Files()[2].FileSize, 0);
  EXPECT_EQ(package.TotalSize(), 7 + 13);
  EXPECT_EQ(package.ChangeLog(), (std::vector<std::string>{"First line", "Second line"}));

  // A second package of the same moment gets a name of its own.
  const std::string second = dialog.BuildPackage();
  EXPECT_NE(second, written);
  EXPECT_EQ(Written().size(), 2u);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(UpdatePackageBuilder, AFileOutsideTheRelativePathIsRefusedAndNothingWritten) {
  dialog.AddFiles({(App() / "navo.exe").string(), folder.File("outside.txt")});
  EXPECT_EQ(test::ListTexts(*dialog.FileList)[1], folder.File("outside.txt"));
  dialog.ChangeLog->setPlainText("x");
  EXPECT_EQ(dialog.BuildPackage(), "");
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(list.Count(), 0);
}

// A typed folder is the relative path; another one shows the names whole.
TEST_F(UpdatePackageBuilder, ATypedFolderIsTheRelativePath) {
  dialog.AddFiles({(App() / "lib" / "part.so").string()});
  EXPECT_EQ(dialog.RelativePath(), "");
  dialog.RelativePathBox->setText(QString::fromStdString((App() / "lib").string()));
  EXPECT_EQ(dialog.RelativePath(), (App() / "lib").string() + "/");
  dialog.RelativePathBox->setText(QString::fromStdString(folder.File("none")));
  dialog.AddFiles({});
  EXPECT_EQ(test::ListTexts(*dialog.FileList), std::vector<std::string>{(App() / "lib" / "part.so").string()});
}

// Fresh names: the date as digits without the separator under any locale, one step on
// while the folder holds the name.
TEST_F(UpdatePackageBuilder, FreshNamesAreLocaleFreeAndNeverTaken) {
  const test::TScopedLocale german("de_DE.UTF-8");
  fs::create_directories(Updates());
  EXPECT_EQ(TNavoUpdatePackageDialog::FreshPackageName(45000.5, Updates()), "450005.udp");
  std::ofstream(Updates() / "450005.udp");
  EXPECT_EQ(TNavoUpdatePackageDialog::FreshPackageName(45000.5, Updates()), "4500050000001.udp");
}

// Closing with an empty change log asks as Build does; only Yes closes.
TEST_F(UpdatePackageBuilder, ClosingWithAnEmptyChangeLogAsks) {
  dialog.show();
  ui->Answers.push_back(mrNo);
  dialog.reject();
  EXPECT_TRUE(dialog.isVisible());
  ui->Answers.push_back(mrYes);
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(ui->Answers.empty());
}

}  // namespace
}  // namespace navo
