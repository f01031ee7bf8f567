/*
 * Builds and runs the translation editor's main window, where the items of one language file are
 * shown in a grid and translated in place. The combo box index decides what the grid shows: the
 * items of a section, or the search hits when it is -1. ShowRows stores item pointers in column 0,
 * and the grid's callbacks look texts and colours up through them. An edit runs from
 * GridSetEditText to ApplyTranslation, which changes the file object and saves it at once.
 * Commands that replace the rows or the file therefore call FinishEdit first.
 */
#include "translation/main_form.h"

#include <QAction>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "controls/progress_bar.h"
#include "controls/string_grid.h"
#include "controls/user_text.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "platform/message_box.h"
#include "platform/system_services.h"
#include "translation/help_form.h"
#include "translation/new_translation.h"
#include "translation/synchronization.h"
#include "translation/translation_edit.h"
#include "translation/translation_rows.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace fs = std::filesystem;

namespace navo {

namespace {

// The open dialog's filter: the user string of its description and pattern.
constexpr int32_t kLanguageFilter = 6096;
constexpr TColor kIdentifierColor = RGBColor(60, 60, 60);

// An empty folder stays empty: names are then taken relative to the current folder.
std::string WithTrailingSlash(std::string folder) {
  // Names are appended straight to this prefix, so "lang" becomes "lang/" while "lang/" stays as
  // it is.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// The language file starts as an empty object, not as null, so UpdateMenu can ask for its count
// before anything is loaded.
TForm1::TForm1(std::string programFolder, QWidget* parent)
    : TNavoForm("TForm1", parent),
      FPath(WithTrailingSlash(programFolder.empty() ? ProgramFolder() : std::move(programFolder))),
      FLanguageFile(std::make_unique<TNavoLanguageFile>()) {
  SetCaption(GetUserString(7011));
  // A main window, not a dialog: it can be minimised and maximised.
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(980, 406);
  CreateComponents();
}

// Defaulted here, where the language file's full type is known: a std::unique_ptr needs it to
// delete the object.
TForm1::~TForm1() = default;

// The order matters: the grid needs TabSheet1 as its parent, and the menu takes the actions that
// CreateActions makes.
void TForm1::CreateComponents() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  MainMenu1 = Add<QMenuBar>("MainMenu1");
  layout->setMenuBar(MainMenu1);

  Panel1 = Add<QWidget>("Panel1");
  Panel1->setFixedHeight(33);
  auto* panelLayout = new QHBoxLayout(Panel1);
  panelLayout->setContentsMargins(8, 4, 8, 4);
  Label1 = Add<QLabel>("Label1", Panel1);
  Label1->setText(UserText(6097));
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel1);
  ComboBox1->setFixedWidth(239);
  ComboBox1->setMaxVisibleItems(15);
  Button1 = Add<QPushButton>("Button1", Panel1);
  Button1->setText("Button1");
  Button1->hide();
  Button2 = Add<QPushButton>("Button2", Panel1);
  Button2->setText("Button2");
  Button2->hide();
  panelLayout->addWidget(Label1);
  panelLayout->addWidget(ComboBox1);
  panelLayout->addWidget(Button1);
  panelLayout->addWidget(Button2);
  panelLayout->addStretch(1);
  layout->addWidget(Panel1);

  PageControl1 = Add<QTabWidget>("PageControl1");
  // There is only one page, so the tab bar would offer no choice.
  PageControl1->tabBar()->hide();
  PageControl1->setDocumentMode(true);
  TabSheet1 = Register(new QWidget, "TabSheet1");
  PageControl1->addTab(TabSheet1, QString());
  auto* pageLayout = new QVBoxLayout(TabSheet1);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->setSpacing(0);
  CreateGrid();
  pageLayout->addWidget(Grid, 1);
  Progressbar = Add<TNavoProgressBar>("Progressbar", TabSheet1);
  Progressbar->setFixedHeight(20);
  Progressbar->SetMax(100);
  Progressbar->SetPosition(0);
  Progressbar->SetProgressColor(RGBColor(0, 149, 0));
  Progressbar->setFont(FormFont("MS Sans Serif", 8, true));
  pageLayout->addWidget(Progressbar);
  layout->addWidget(PageControl1, 1);

  CreateActions();
  CreateMenu();
  FontDialog1 = Add<QFontDialog>("FontDialog1");
  FontDialog1->hide();

  // QComboBox emits activated only for a choice by the user. Code that sets the index itself must
  // call ComboBox1Click to refill the grid.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, GuardedHandler([this] { ComboBox1Click(); }));
  connect(Button1, &QPushButton::clicked, this, GuardedHandler([this] { Button1Click(); }));
  connect(Button2, &QPushButton::clicked, this, GuardedHandler([this] { Button2Click(); }));
}

// The action is a child of ActionList1, so that object must exist before the first call. A null
// handler gives an action that is not connected to anything.
QAction* TForm1::AddAction(const std::string& name, const std::string& caption, void (TForm1::*handler)()) {
  auto* action = new QAction(QString::fromStdString(caption), ActionList1);
  Register(action, name);
  addAction(action);  // shortcuts work while the window is active, also for actions in no menu
  if (handler) connect(action, &QAction::triggered, this, GuardedHandler([this, handler] { (this->*handler)(); }));
  return action;
}

void TForm1::CreateActions() {
  ActionList1 = Register(new QObject(this), "ActionList1");
  FileUpdate = AddAction("FileUpdate", GetUserString(6098), &TForm1::FileUpdateExecute);
  FileNew = AddAction("FileNew", GetUserString(6099), &TForm1::FileNewExecute);
  Help = AddAction("Help", GetUserString(522), &TForm1::HelpExecute);
  Help->setShortcut(QKeySequence(Qt::Key_F1));
  FileSynchronize = AddAction("FileSynchronize", GetUserString(6100), &TForm1::FileSynchronizeExecute);
  // UpdateMenu enables this action but does not show it again; its handler runs the same update as
  // FileUpdate.
  FileSynchronize->setVisible(false);
  Replace = AddAction("Replace", GetUserString(6101), nullptr);
  Replace->setEnabled(false);  // no handler
  Search = AddAction("Search", GetUserString(6102), &TForm1::SearchExecute);
  Search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  GoogleTranslate = AddAction("GoogleTranslate", GetUserString(6103), &TForm1::GoogleTranslateExecute);
  GoogleTranslate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  // This action is put in no menu; Esc reaches it because AddAction also adds it to the window.
  AbortGoogleTranslate = AddAction("AbortGoogleTranslate", GetUserString(6104), &TForm1::AbortGoogleTranslateExecute);
  AbortGoogleTranslate->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TForm1::CreateMenu() {
  File1 = Register(MainMenu1->addMenu(UserText(3606)), "File1");
  File1->addAction(FileSynchronize);
  File1->addAction(FileNew);
  File1->addAction(FileUpdate);
  Edit1 = Register(MainMenu1->addMenu(UserText(848)), "Edit1");
  Edit1->addAction(Search);
  Edit1->addAction(Replace);
  Edit1->addAction(GoogleTranslate);
  MainMenu1->addAction(Help);
}

// The grid is given no texts to hold: it asks the callbacks below for the text, look and
// editability of a cell, so a repaint is enough to show a changed item.
void TForm1::CreateGrid() {
  Grid = Add<TNavoStringGrid>("Grid", TabSheet1);
  Grid->SetColCount(ColumnCount<TNavoTranslationColumn>());
  Grid->SetRowCount(1);
  Grid->SetFixedCols(0);
  Grid->SetDefaultRowHeight(16);
  Grid->SetFixedColor(RGBColor(150, 150, 150));
  Grid->SetGridFont(FormFont("Arial", 8));
  Grid->SetFitCols(true);
  Grid->SetOverrideRow0(true);
  // Fixed and data lines in both directions.
  Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing);
  // The header row keeps the grid's own rule; the font colour of the identifiers is the
  // form's.
  Grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t ACol, int32_t ARow, bool& Allow) {
    // Combined with the incoming value, so a refusal already made by the grid stands.
    if (ARow >= 1) Allow = Allow && GridCell(ACol, ARow).Editable;
  };
  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t ACol, int32_t ARow, std::string& Value) {
    Value = GridCell(ACol, ARow).Text;
  };
  Grid->OnGetCellType = [this](TNavoStringGrid*, int32_t ACol, int32_t ARow, TNavoCellType&, TAlignment&, bool&,
                               std::string&, TColor& CellColor, TFontStyles& FontStyle) {
    if (ARow < 1) return;
    const TNavoGridCell cell = GridCell(ACol, ARow);
    // A colour of -1 means that the cell has none of its own, and the grid's colour stays.
    if (cell.Color != -1) CellColor = cell.Color;
    if (cell.Style) FontStyle |= *cell.Style;
    if (ColumnAt<TNavoTranslationColumn>(ACol) == TNavoTranslationColumn::Identifier)
      Grid->Canvas().FontColor = kIdentifierColor;
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t ACol, int32_t ARow, const std::string& Value) {
    // GridSetEditText passes a failed save on as an exception; the guard keeps it from travelling
    // up through the grid's code.
    RunGuarded([&] { GridSetEditText(ACol, ARow, Value); });
  };
  Grid->OnResize = [this](TNavoStringGrid*) { GridResize(); };
  Grid->InplaceEditor()->installEventFilter(this);
}

// Starts with the header row alone. The width fractions add up to 1: a fifth for the identifier
// and two fifths for each text.
void TForm1::FormShow() {
  Grid->SetRowCount(1);
  Grid->SetColWidthFraction(ColumnIndex(TNavoTranslationColumn::Identifier), 0.2f);
  Grid->SetColWidthFraction(ColumnIndex(TNavoTranslationColumn::Original), 0.4f);
  Grid->SetColWidthFraction(ColumnIndex(TNavoTranslationColumn::Translated), 0.4f);
  UpdateMenu();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Esc belongs to "Abort translation"; the main window never closes on it.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  TNavoForm::keyPressEvent(event);
}

// Qt offers a key to the focused widget as a ShortcutOverride before it looks for shortcuts.
// Accepting it here makes Esc arrive in the cell editor as an ordinary key press, instead of
// triggering the window's Esc action.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid->InplaceEditor() && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  return TNavoForm::eventFilter(watched, event);
}

void TForm1::ShowError(const std::string& text) {
  ShowMessageBox(text, TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
}

bool TForm1::SectionShown() const { return ComboBox1->currentIndex() != -1; }

void TForm1::FinishEdit() {
  // The edit goes to the item its row shows now; once the rows are refilled the editor's
  // row may show another item, or none.
  Grid->SetEditorMode(false);
}

// Gives null for the header row and for rows beyond the end. The pointer is borrowed: the item
// belongs to the language file, so it is valid only until that file is replaced.
TNavoLanguageItem* TForm1::RowItem(int32_t row) const {
  if (row < 1 || row >= Grid->RowCount()) return nullptr;
  return static_cast<TNavoLanguageItem*>(Grid->Objects(0, row));
}

void TForm1::LoadFile(const std::string& filename) {
  FinishEdit();
  // Read into a separate object first: if loading throws, the file shown, its name and its rows
  // stay as they were.
  auto loaded = std::make_unique<TNavoLanguageFile>();
  loaded->LoadFromFile(filename);
  FSearchResults.Clear();
  ShowRows(0);  // no row may refer to an item of the file being released
  FLanguageFile = std::move(loaded);
  FFilename = filename;
  UpdateSections();
  if (ComboBox1->count() > 0) {
    // Setting the index does not emit activated, so the rows are filled by the direct call. A file
    // without sections skips this and leaves only the header row.
    ComboBox1->setCurrentIndex(0);
    ComboBox1Click();
  }
}

// Rebuilds the entries from the file, as an edit can change what they say, and keeps the selected
// position. The grid's rows are not touched.
void TForm1::UpdateSections() {
  const int remembered = ComboBox1->currentIndex();
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->clear();
  for (int32_t s = 0; s < FLanguageFile->Count(); ++s) {
    ComboBox1->addItem(QString::fromStdString(SectionListEntry(*FLanguageFile->GetSection(s))));
  }
  // A combo box selects its first entry by itself when filled from empty. While search hits are
  // shown the remembered index is -1, and it must be put back or the window would take section 0
  // as shown. A remembered index of 5 with only 3 sections left also becomes -1.
  const int index = remembered < ComboBox1->count() ? remembered : -1;
  if (ComboBox1->currentIndex() != index) ComboBox1->setCurrentIndex(index);
}

void TForm1::UpdateMenu() {
  FileNew->setEnabled(true);
  FileUpdate->setEnabled(true);
  FileSynchronize->setEnabled(true);
  // There is nothing to search until a file with at least one section is loaded.
  Search->setEnabled(FLanguageFile->Count() > 0);
  GoogleTranslate->setEnabled(false);
  GoogleTranslate->setVisible(false);
}

// Row 0 is the header, so item i sits in row i + 1: 3 items give 4 rows. The combo box index must
// already be set, since it decides whether the items come from a section or from the search hits.
// With a count of 0 neither source is read.
void TForm1::ShowRows(int32_t count) {
  FinishEdit();
  Grid->SetRowCount(count + 1);
  for (int32_t i = 0; i < count; ++i) {
    void* item = SectionShown() ? FLanguageFile->GetSection(ComboBox1->currentIndex())->GetItem(i)
                                : FSearchResults.GetItem(i);
    Grid->SetObjects(0, i + 1, item);
  }
  Grid->viewport()->update();
}

void TForm1::ComboBox1Click() {
  FinishEdit();
  if (!SectionShown()) {
    ShowRows(FSearchResults.Count());
    return;
  }
  const TNavoLanguageSection* section = FLanguageFile->GetSection(ComboBox1->currentIndex());
  ShowRows(section ? section->Count() : 0);
}

// RowItem may give null here, for a row that has no item; TranslationCell is handed that null as
// it is.
TNavoGridCell TForm1::GridCell(int32_t ACol, int32_t ARow) {
  const TNavoTranslationColumn column = ColumnAt<TNavoTranslationColumn>(ACol);
  if (ARow == 0) return TranslationHeaderCell(column);
  return TranslationCell(column, RowItem(ARow), SectionShown());
}

// An edit in a row without an item is dropped. Otherwise the list and the grid are refreshed on
// both paths, and a failure is then passed on to the guard in the grid's callback.
void TForm1::GridSetEditText(int32_t ACol, int32_t ARow, const std::string& Value) {
  TNavoLanguageItem* item = RowItem(ARow);
  if (!item) return;
  // The list and the grid show the edit also when saving it failed.
  try {
    ApplyTranslation(*item, Value);
  } catch (...) {
    UpdateSections();
    Grid->viewport()->update();
    throw;
  }
  UpdateSections();
  Grid->viewport()->update();
}

void TForm1::GridResize() {
  // The grid's own fitting runs right after and sets the widths from the fractions.
  const double width = Grid->width();
  using enum TNavoTranslationColumn;
  // A grid 1000 wide gives 210, 373 and 373, which leaves 44 free.
  Grid->SetColWidths(ColumnIndex(Identifier), static_cast<int32_t>(std::nearbyint(0.21 * width)));
  Grid->SetColWidths(ColumnIndex(Original), static_cast<int32_t>(std::nearbyint(0.373 * width)));
  Grid->SetColWidths(ColumnIndex(Translated), static_cast<int32_t>(std::nearbyint(0.373 * width)));
}

// The new text may also be taken over by other items of the file; the user is told how many before
// the save. The save follows even when no other item changed, because the edited item itself has.
int32_t TForm1::ApplyTranslation(TNavoLanguageItem& item, const std::string& value) {
  const int32_t changed = PropagateTranslation(*FLanguageFile, item, value);
  if (changed > 0) Ui().ShowMessage(UpdatedOtherItemsMessage(changed));
  // A failed save raises with the reason; the file on disk stays as it was.
  FLanguageFile->SaveToFile(FFilename);
  return changed;
}

void TForm1::FileNewExecute() {
  FinishEdit();  // saved before the file can be replaced or another one loaded
  const fs::path master = MasterFilePath(FPath);
  if (!fs::exists(master)) {
    ShowError(MissingMasterMessage(FPath));
    return;
  }
  // The text offered as the name to start from; cancelling the question ends the command with
  // nothing written.
  std::string name = GetUserString(3974);
  if (!Ui().InputQuery(GetUserString(6099), GetUserString(6106), name)) return;
  const TNewTranslationTarget target = NewTranslationTarget(FPath, name);
  if (!target.Error.empty()) {
    ShowError(target.Error);
    return;
  }
  if (fs::exists(target.Path)) {
    const std::string question = FormatUserString(6108, {target.Path.string()});
    // Any answer but Yes, closing the box included, leaves the existing file alone.
    if (ShowMessageBox(question, TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) != mrYes) {
      return;
    }
  }
  // The translation is first made on disk and then loaded like any other file, so FFilename points
  // to it and later edits are saved there.
  CreateNewTranslation(master, target.Path);
  LoadFile(target.Path.string());
  UpdateMenu();
}

void TForm1::FileUpdateExecute() {
  FinishEdit();  // the chosen file may be the edited one: synchronisation reads it from disk
  const fs::path master = MasterFilePath(FPath);
  if (!fs::exists(master)) {
    ShowError(MissingMasterMessage(FPath));
    return;
  }
  std::string chosen;
  if (Ui().OpenFileDialog(FPath, GetUserString(kLanguageFilter), chosen)) {
    // The master is what the chosen file is brought in line with, so it cannot be chosen itself.
    if (IsMasterFile(chosen, FPath)) {
      ShowError(ChooseAnotherFileMessage());
    } else {
      SynchronizeFile(master, chosen);
      // Synchronisation works on the file on disk, so the file is loaded again to show the result.
      LoadFile(chosen);
    }
  }
  UpdateMenu();
}

void TForm1::FileSynchronizeExecute() { FileUpdateExecute(); }

void TForm1::SearchExecute() {
  FinishEdit();  // the search then sees the edited text, and the hits replace the rows
  std::string text;
  if (!Ui().InputQuery(GetUserString(6102), GetUserString(6109), text) || text.empty()) return;
  // Without a result list the rows and the selected section stay as they are.
  std::unique_ptr<TFasterList> hits = FLanguageFile->Search(text);
  if (!hits) return;
  // The hits are copied into the member because the grid's rows are filled from it after this
  // local list is gone.
  FSearchResults.Assign(*hits);
  {
    const QSignalBlocker blocker(ComboBox1);
    // Index -1 marks the search view: SectionShown turns false, and the ComboBox1Click below fills
    // the rows from FSearchResults.
    ComboBox1->setCurrentIndex(-1);
  }
  ComboBox1Click();
  UpdateMenu();
  Grid->SetRow(1);
  Grid->setFocus();
}

void TForm1::HelpExecute() {
  // The help window is set from outside after construction, so a main window created on its own
  // has none.
  if (HelpForm) HelpForm->ShowCentred();
}

void TForm1::Button1Click() {
  FinishEdit();
  const int32_t count = FLanguageFile->Replace("Brovatane", "Vantrelia", false, true);
  if (count <= 0) return;
  Ui().ShowMessage(FormatUserString(1100, {std::to_string(count)}));
  Grid->viewport()->update();
  // Without a loaded file there is no name to save under.
  if (!FFilename.empty()) FLanguageFile->SaveToFile(FFilename);
}

void TForm1::Button2Click() {
  // The dialog opens on the font in use; cancelling leaves the grid unchanged.
  FontDialog1->setCurrentFont(Grid->GridFont());
  if (FontDialog1->exec() != QDialog::Accepted) return;
  Grid->SetGridFont(FontDialog1->selectedFont());
  Grid->viewport()->update();
}

void TForm1::GoogleTranslateExecute() {
  // The action stays disabled and hidden. Should it ever be triggered, it translates
  // nothing: no text of the file is sent to any outside service.
  if (!GoogleTranslate->isEnabled()) return;
}

void TForm1::AbortGoogleTranslateExecute() {
  // The request is noted only while a translation runs, so an Esc pressed at another time leaves
  // none behind.
  if (FTranslating) FAbort = true;
}

}  // namespace navo
