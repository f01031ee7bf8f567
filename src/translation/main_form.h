// The translation editor's main window. It holds one language file, lists its sections
// with their untranslated counts, shows the items of the chosen section (or the hits of
// the last search) in a grid whose third column the translator edits, copies every new
// translation to the items with the same English text, and saves the whole file after
// each finished edit: there is no unsaved state.
#pragma once

#include <memory>
#include <string>

#include "controls/form_kit.h"
#include "foundation/faster_list.h"

class QAction;
class QComboBox;
class QFontDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace navo {

class TNavoLanguageFile;
class TNavoLanguageItem;
class TNavoProgressBar;
class TNavoStringGrid;
class THelpForm;
struct TNavoGridCell;

class TForm1 : public TNavoForm {
  Q_OBJECT

 public:
  // programFolder is where the master English.lng lies and where new translations go;
  // empty means the folder of the running program.
  explicit TForm1(std::string programFolder = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // The program folder, ending in "/".
  const std::string& Path() const { return FPath; }
  const std::string& Filename() const { return FFilename; }
  TNavoLanguageFile& LanguageFile() { return *FLanguageFile; }
  const TFasterList& SearchResults() const { return FSearchResults; }
  // The item a grid row shows (rows from 1), or null.
  TNavoLanguageItem* RowItem(int32_t row) const;

  // Makes filename the edited file and shows its first section. The file is read into a
  // new object first: when it cannot be read, the error is raised and the file shown
  // before stays loaded and shown.
  void LoadFile(const std::string& filename);
  void UpdateSections();
  void UpdateMenu();
  // Stores a translation, copies it to every other item with the same original, reports
  // how many changed and saves the file. Returns that number.
  int32_t ApplyTranslation(TNavoLanguageItem& item, const std::string& value);

  // Commands.
  void FileNewExecute();
  void FileUpdateExecute();
  void FileSynchronizeExecute();
  void SearchExecute();
  void HelpExecute();
  void GoogleTranslateExecute();
  void AbortGoogleTranslateExecute();
  void Button1Click();
  void Button2Click();
  void ComboBox1Click();

  // Components, by their names.
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  TNavoStringGrid* Grid = nullptr;
  TNavoProgressBar* Progressbar = nullptr;
  QObject* ActionList1 = nullptr;
  QAction* FileUpdate = nullptr;
  QAction* FileNew = nullptr;
  QAction* Help = nullptr;
  QAction* FileSynchronize = nullptr;
  QAction* Replace = nullptr;
  QAction* Search = nullptr;
  QAction* GoogleTranslate = nullptr;
  QAction* AbortGoogleTranslate = nullptr;
  QFontDialog* FontDialog1 = nullptr;

  // The help window, created by the program after this one.
  THelpForm* HelpForm = nullptr;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;
  // Lets Esc reach the grid's in-place editor (which cancels the edit) before the
  // window's Esc shortcut takes it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void CreateActions();
  void CreateMenu();
  void CreateGrid();
  QAction* AddAction(const std::string& name, const std::string& caption, void (TForm1::*handler)());
  void ShowError(const std::string& text);
  bool SectionShown() const;
  // Ends an open in-place edit and applies it, before anything changes what the rows show.
  void FinishEdit();
  void ShowRows(int32_t count);
  TNavoGridCell GridCell(int32_t ACol, int32_t ARow);
  void GridSetEditText(int32_t ACol, int32_t ARow, const std::string& Value);
  void GridResize();

  std::string FPath;
  std::unique_ptr<TNavoLanguageFile> FLanguageFile;
  std::string FFilename;
  TFasterList FSearchResults;
  bool FTranslating = false;  // never set: no machine translation runs
  bool FAbort = false;
};

}  // namespace navo
