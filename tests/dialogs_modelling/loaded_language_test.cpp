// The modeller in a language loaded after its main window was built (at start-up the
// window comes first, for its preferences name the language) or chosen while it is open:
// the main window and the built-in criteria library speak it, and going back to English
// brings back every English text.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include <QComboBox>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/loaded_language.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/preferences_dialog.h"
#include "language/language_loading.h"
#include "platform/system_services.h"
#include "platform/ui.h"
#include "stability/criteria_list.h"
#include "stability/criterion_base.h"
#include "ship/ship.h"
#include "support/english_texts.h"

namespace navo {
namespace {

std::string FirstLibraryFolder() { return GlobalCriteriaList().Items(0)->Description(); }

// The window's texts still holding a word once the program's name and the shortcuts' key
// names ("Ctrl+N", "Del"), which no language of ours words, are taken out.
std::vector<std::string> EnglishWords(const TMainForm& Form) {
  std::vector<std::string> keys;
  for (const QAction* action : Form.findChildren<QAction*>()) keys.push_back(action->shortcut().toString().toStdString());
  // "Ctrl+Shift+A" before the "Ctrl+S" inside it.
  std::sort(keys.begin(), keys.end(), [](const std::string& A, const std::string& B) { return A.size() > B.size(); });
  std::vector<std::string> english;
  for (std::string text : test::EnglishTexts(Form)) {
    const auto drop = [&text](const std::string& Part) {
      for (size_t at = text.find(Part); !Part.empty() && at != std::string::npos; at = text.find(Part))
        text.erase(at, Part.size());
    };
    drop(kProgramName);
    for (const std::string& key : keys) drop(key);
    // After "where: ", which names the control.
    if (test::HoldsAWord(QString::fromStdString(text.substr(text.find(": ") + 2)))) english.push_back(text);
  }
  return english;
}

TEST(LoadedLanguage, TheMainWindowAndTheCriteriaLibrarySpeakIt) {
  ScopedHeadlessUi ui;
  TMainForm form;
  // The frame's own menu (Restore, Move, Close...) is the toolkit's, in the toolkit's words.
  form.NewHullWindow(fvProfile, vmWireFrame)->setSystemMenu(nullptr);
  const std::string englishFolder = FirstLibraryFolder();
  {
    const test::TScopedTranslation language(test::NumberedTranslation);
    UseLoadedLanguage();
    // Actions, menus and submenus, hints, the precision box and the status bar.
    EXPECT_EQ(EnglishWords(form), std::vector<std::string>{});
    for (const QToolBar* bar : form.findChildren<QToolBar*>())
      EXPECT_TRUE(bar->windowTitle().startsWith("#")) << bar->windowTitle().toStdString();
    EXPECT_TRUE(form.ControlPointForm()->windowTitle().startsWith("#3635"));
    EXPECT_TRUE(form.HullWindows().front()->windowTitle().startsWith("#")) << form.HullWindows().front()->windowTitle().toStdString();
    EXPECT_TRUE(form.menuBar()->actions().front()->text().startsWith("#"));
    EXPECT_TRUE(FirstLibraryFolder().starts_with("#6084")) << FirstLibraryFolder();
  }
  UseLoadedLanguage();
  EXPECT_EQ(form.Action("NewModel")->text().toStdString(), "New...");
  EXPECT_EQ(form.Action("NewModel")->toolTip().toStdString(), "New (Ctrl+N)\nStart a new model.");
  EXPECT_EQ(form.menuBar()->actions().front()->text().toStdString(), "File");
  EXPECT_EQ(form.findChild<QToolBar*>("ViewToolbar")->windowTitle().toStdString(), "View toolbar.");
  EXPECT_EQ(form.windowTitle().toStdString(), "Vantrelia - New model");
  EXPECT_EQ(FirstLibraryFolder(), englishFolder);
}

// A library read from a file or edited and not saved holds the user's own texts: a
// language chosen leaves it as it is.
TEST(LoadedLanguage, ACriteriaLibraryEditedStaysAsItIs) {
  const std::string englishFolder = FirstLibraryFolder();
  GlobalCriteriaList().SetChanged(true);
  {
    const test::TScopedTranslation language(test::NumberedTranslation);
    UseLoadedLanguage();
    EXPECT_EQ(FirstLibraryFolder(), englishFolder);
  }
  GlobalCriteriaList().CreateAllCriteria();
  EXPECT_TRUE(GlobalCriteriaList().IsBuiltInAsMade());
}

// A language chosen in the preferences while the modeller runs is spoken at once, and so
// is English, which has no file in the Languages folder: the language spoken before is
// put away, not left speaking until the next start.
TEST(LoadedLanguage, EnglishChosenInThePreferencesIsSpokenAtOnce) {
  ScopedHeadlessUi ui;
  const std::filesystem::path languages = std::filesystem::path(ProgramFolder()) / "Languages";
  const std::filesystem::path path = languages / "Testisch135.lng";
  std::filesystem::create_directories(languages);
  struct TRemove {
    std::filesystem::path Path;
    ~TRemove() { std::filesystem::remove(Path); }
  } const remove{path};
  TNavoLanguageFile file;
  file.WriteValue("User", UserStringIdentifier(3300), EnglishUserString(3300), "Neu...", true);
  file.SaveToFile(path.string());
  TMainForm form;
  const auto choose = [&form](const std::string& Language) {
    TNavoPreferencesDialog dialog;
    dialog.Fill(form.NavoShip());
    const int index = dialog.ComboBox1->findText(QString::fromStdString(Language));
    ASSERT_GE(index, 0) << Language;
    dialog.ComboBox1->setCurrentIndex(index);
    dialog.Apply();
  };
  choose("Testisch135");
  EXPECT_EQ(form.Action("NewModel")->text().toStdString(), "Neu...");
  ASSERT_NE(CurrentLanguageFile(), nullptr);
  choose("English");
  EXPECT_EQ(CurrentLanguageFile(), nullptr);
  EXPECT_EQ(form.Action("NewModel")->text().toStdString(), "New...");
  EXPECT_EQ(form.NavoShip().Preferences().LanguageFile(), "English");
  EXPECT_TRUE(ui->Shown.empty()) << "English is no missing file: nothing to say";
}

}  // namespace
}  // namespace navo
