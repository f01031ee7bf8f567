/*
 * Collects the input for an update package, builds it and writes it into a folder. Prepare stores
 * the list and the folder and empties FFiles; AddFiles fills it again, and RelativePath,
 * RefreshList and BuildPackage all work from it. RefreshList brings the shown names and the Build
 * button in step with FFiles and the path box. BuildPackage enters the package in the list after
 * the file has been written.
 */
#include "dialogs/modelling/update_package_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <charconv>
#include <climits>

#include "controls/user_text.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_list.h"
#include "exchange/update/update_package.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/message_box.h"
#include "platform/ui.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

namespace fs = std::filesystem;

// Where Part first occurs in Text, whatever the case of either; npos when it does not.
size_t FindIgnoringCase(const std::string& Text, const std::string& Part) {
  // An empty Part would be found at position 0, and RefreshList would then put "[app]\" in front
  // of names although no relative path is known.
  return Part.empty() ? std::string::npos : LowerCase(Text).find(LowerCase(Part));
}

// The folder's name with one trailing "/".
std::string FolderName(const fs::path& Folder) { return (Folder / "").string(); }

QSpinBox* NumberBox(QWidget* Parent, const char* Name, int Minimum) {
  auto* box = new QSpinBox(Parent);
  box->setObjectName(Name);
  box->setRange(Minimum, INT_MAX);
  return box;
}

}  // namespace

TNavoUpdatePackageDialog::TNavoUpdatePackageDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("UpdatePackageDialog");
  setWindowTitle(UserText(3649));
  auto* bar = new QToolBar(this);
  AddFilesAction = bar->addAction(UserText(3650));
  AddFilesAction->setObjectName("AddFiles");
  BuildAction = bar->addAction(UserText(3651));
  BuildAction->setObjectName("Build");
  FileList = new QListWidget(this);
  FileList->setObjectName("ListBox1");
  RelativePathBox = new QLineEdit(this);
  RelativePathBox->setObjectName("RelativePath");
  DescriptionBox = new QLineEdit(this);
  DescriptionBox->setObjectName("Description");
  ModuleCode = NumberBox(this, "ModuleCode", INT_MIN);
  BuildNo = NumberBox(this, "BuildNo", 0);
  NetworkVersion = new QCheckBox(UserText(3652), this);
  CriticalUpdate = new QCheckBox(UserText(3653), this);
  ChangeLog = new QPlainTextEdit(this);
  ChangeLog->setObjectName("Memo1");
  auto* form = new QFormLayout;
  form->addRow(UserText(3654), RelativePathBox);
  form->addRow(UserText(3655), DescriptionBox);
  form->addRow(UserText(3656), ModuleCode);
  form->addRow(UserText(3657), BuildNo);
  form->addRow(NetworkVersion);
  form->addRow(CriticalUpdate);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar);
  layout->addWidget(FileList);
  layout->addLayout(form);
  layout->addWidget(ChangeLog);
  resize(560, 520);
  // RefreshList enables the button once FFiles holds a name.
  BuildAction->setEnabled(false);
  connect(AddFilesAction, &QAction::triggered, this, [this] {
    std::vector<std::string> names;
    for (const QString& name : QFileDialog::getOpenFileNames(this, UserText(3650))) names.push_back(name.toStdString());
    if (!names.empty()) AddFiles(names);
  });
  connect(BuildAction, &QAction::triggered, this, [this] { BuildPackage(); });
  // textEdited fires for typing but not for setText, so AddFiles, which sets the box itself, has
  // to call RefreshList on its own.
  connect(RelativePathBox, &QLineEdit::textEdited, this, [this] { RefreshList(); });
}

void TNavoUpdatePackageDialog::Prepare(TNavoUpdateList& List, const fs::path& Folder) {
  // Only the address is kept, so List must outlive the builds made through this dialog.
  FList = &List;
  FFolder = Folder;
  FFiles.clear();
  RefreshList();
}

bool TNavoUpdatePackageDialog::Execute(TNavoUpdateList& List, const fs::path& Folder) {
  Prepare(List, Folder);
  exec();
  FFiles.clear();
  return true;
}

std::string TNavoUpdatePackageDialog::RelativePath() const {
  const std::string typed = RelativePathBox->text().toStdString();
  std::error_code error;
  // With an error code the test does not throw: a path that cannot be examined counts as no
  // folder, and the listed files decide.
  if (!typed.empty() && fs::is_directory(typed, error)) return FolderName(typed);
  for (const std::string& name : FFiles) {
    // The order of adding decides: with "/p/a.txt", "/p/bin/Main.EXE" and "/q/b.exe" the result is
    // "/p/bin/".
    if (LowerCase(fs::path(name).extension().string()) == ".exe") return FolderName(fs::path(name).parent_path());
  }
  return "";
}

void TNavoUpdatePackageDialog::AddFiles(const std::vector<std::string>& Names) {
  FFiles.insert(FFiles.end(), Names.begin(), Names.end());
  // A typed folder stays and gains its trailing "/"; any other text gives way to the folder of the
  // first ".exe", or to nothing.
  RelativePathBox->setText(QString::fromStdString(RelativePath()));
  RefreshList();
}

void TNavoUpdatePackageDialog::RefreshList() {
  const std::string relative = RelativePath();
  FileList->clear();
  for (const std::string& name : FFiles) {
    std::string shown = name;
    // Only the shown copy is shortened: with "C:/prog/" as relative path, "C:/Prog/bin/a.dll" is
    // listed as "[app]\bin/a.dll", while FFiles keeps the full name for Build.
    if (const size_t at = FindIgnoringCase(name, relative); at != std::string::npos)
      shown.replace(at, relative.size(), "[app]\\");
    FileList->addItem(QString::fromStdString(shown));
  }
  BuildAction->setEnabled(!FFiles.empty());
}

bool TNavoUpdatePackageDialog::ConfirmEmptyChangeLog() const {
  if (!ChangeLog->toPlainText().isEmpty()) return true;
  return ShowMessageBox(GetUserString(1172), TMessageBoxButtons::YesNo,
                        TMessageBoxIcon::Warning) == mrYes;
}

std::string TNavoUpdatePackageDialog::FreshPackageName(double Now, const fs::path& Folder) {
  // One name a step of 1e-8 day (under a millisecond) on while the folder has it, so
  // that packages built in one moment never overwrite each other.
  for (int step = 0;; ++step) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, Now + step * 1e-8, std::chars_format::fixed, 8);
    std::string digits(text, written.ptr);
    while (digits.back() == '0') digits.pop_back();
    // The point goes after the trailing zeros, since it stops their removal from eating into whole
    // days: 45000.00000000 gives "45000", and 45000.50000000 gives "450005". If "450005.udp"
    // exists, the next step gives "4500050000001.udp".
    std::erase(digits, '.');
    const std::string name = digits + ".udp";
    std::error_code error;
    if (!fs::exists(Folder / name, error)) return name;
  }
}

std::string TNavoUpdatePackageDialog::BuildPackage() {
  // The question comes last, so that it is not asked when there is nothing to build.
  if (FList == nullptr || FFiles.empty() || !ConfirmEmptyChangeLog()) return "";
  TNavoUpdatePackage package;
  if (!package.Build(DescriptionBox->text().toStdString(), RelativePath(), BuildNo->value(), ModuleCode->value(),
                     NetworkVersion->isChecked(), CriticalUpdate->isChecked(), FFiles)) {
    MessageDialog(package.Refusal(), mtError, ButtonSet({mbOK}), 0);
    return "";
  }
  // An empty change log still yields one empty line, because split keeps empty parts.
  std::vector<std::string> lines;
  for (const QString& line : ChangeLog->toPlainText().split('\n')) lines.push_back(line.toStdString());
  package.AddLog(lines);
  std::error_code error;
  // A failure here is not reported by itself; whether the package counts as written is decided by
  // SaveToFile below.
  fs::create_directories(FFolder, error);
  const fs::path target = FFolder / FreshPackageName(FileTimeToDateTime(fs::file_time_type::clock::now()), FFolder);
  if (!package.SaveToFile(target)) {
    MessageDialog(FormatUserString(3658, {target.string()}), mtError, ButtonSet({mbOK}), 0);
    return "";
  }
  // Reached only after a successful save, so a failed build leaves no entry in the list.
  FList->AddPackageInfo(target);
  return target.string();
}

// OK, Cancel, Escape and the window's close button all end a QDialog through done. Returning
// without the base call therefore keeps the dialog open when the user answers No.
void TNavoUpdatePackageDialog::done(int Result) {
  if (!ConfirmEmptyChangeLog()) return;
  QDialog::done(Result);
}

}  // namespace navo
