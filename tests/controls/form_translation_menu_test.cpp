// Form translation of a main menu: the entries that open a submenu are components of the
// form as much as the commands in them.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "controls/form_kit.h"
#include "controls/form_translation_qt.h"
#include "language/language_file.h"

namespace navo {
namespace {

class MenuForm : public TNavoForm {
 public:
  MenuForm() : TNavoForm("TMenuForm") {
    MainMenu1 = Add<QMenuBar>("MainMenu1");
    File1 = Register(MainMenu1->addMenu("File"), "File1");
    FileOpen = Register(new QAction("Open", this), "FileOpen");
    File1->addAction(FileOpen);
  }
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* FileOpen;
};

TEST(FormTranslationMenuTest, ASubmenuIsCaptionedLikeAnyComponent) {
  MenuForm form;
  TQtTranslatableForm translatable(form);
  ASSERT_EQ(translatable.ComponentCount(), 3);
  EXPECT_EQ(translatable.Component(1)->Name(), "File1");
  EXPECT_EQ(translatable.Component(1)->GetStringProperty("Caption"), "File");

  TNavoLanguageFile german;
  german.WriteValue("TMenuForm", "TMenuForm.File1.Caption", "File", "Datei", true);
  german.WriteValue("TMenuForm", "TMenuForm.FileOpen.Caption", "Open", "Oeffnen", true);
  TranslateComponent(&form, &german);
  EXPECT_EQ(form.File1->title().toStdString(), "Datei");
  // The menu bar shows the submenu through its entry, which follows the title.
  EXPECT_EQ(form.File1->menuAction()->text().toStdString(), "Datei");
  EXPECT_EQ(form.FileOpen->text().toStdString(), "Oeffnen");
}

TEST(FormTranslationMenuTest, AnUntranslatedMenuCaptionStaysEnglish) {
  MenuForm form;
  TNavoLanguageFile german;
  german.WriteValue("TMenuForm", "TMenuForm.File1.Caption", "File", "Datei", false);
  TranslateComponent(&form, &german);
  EXPECT_EQ(form.File1->title().toStdString(), "File");
}

}  // namespace
}  // namespace navo
