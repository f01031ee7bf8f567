// The maker's package builder: program files chosen under one relative path, a
// description, module and build numbers, flags and a change log become an update package
// in the updates folder under a fresh name, and its entry joins the update list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace navo {

class TNavoUpdateList;

class TNavoUpdatePackageDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TNavoUpdatePackageDialog(QWidget* Parent = nullptr);

  // Shows the dialog modally; packages go into Folder and their entries into List.
  // Always true.
  bool Execute(TNavoUpdateList& List, const std::filesystem::path& Folder);
  // Prepares the dialog for List and Folder without showing it.
  void Prepare(TNavoUpdateList& List, const std::filesystem::path& Folder);

  // The relative-path box with a trailing "/" when it names a folder; otherwise the
  // folder of the first listed ".exe" file; otherwise "".
  std::string RelativePath() const;
  // "Add files" after the file dialog: the names are appended and the path box proposed.
  void AddFiles(const std::vector<std::string>& Names);
  // "Build": asks when the change log is empty; builds, saves under a fresh name and adds
  // the package to the list. The file written, or "" when none was.
  std::string BuildPackage();
  // A name of the date and time Now (days since 1899-12-30, 8 decimals, no separator)
  // that no file in Folder has yet.
  static std::string FreshPackageName(double Now, const std::filesystem::path& Folder);

  void done(int Result) override;

  QAction* AddFilesAction = nullptr;
  QAction* BuildAction = nullptr;
  QListWidget* FileList = nullptr;
  QLineEdit* RelativePathBox = nullptr;
  QLineEdit* DescriptionBox = nullptr;
  QSpinBox* ModuleCode = nullptr;
  QSpinBox* BuildNo = nullptr;
  QCheckBox* NetworkVersion = nullptr;
  QCheckBox* CriticalUpdate = nullptr;
  QPlainTextEdit* ChangeLog = nullptr;

 private:
  void RefreshList();
  bool ConfirmEmptyChangeLog() const;

  TNavoUpdateList* FList = nullptr;
  std::filesystem::path FFolder;
  std::vector<std::string> FFiles;
};

}  // namespace navo
