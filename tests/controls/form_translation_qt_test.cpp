// Form translation of a real form: every kind of registered component, and a dialog's
// OK taking the value typed in its focused field.
#include "controls/form_translation_qt.h"
#include "support/scratch_folder.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/form_kit.h"
#include "controls/num_input.h"
#include "controls/radio_group.h"
#include "controls/standard_dialog.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "platform/ui.h"

namespace navo {
namespace {

// A dialog as the suite builds one: a caption, buttons with hints, a label, a memo,
// a combo box, the suite's radio group and an edit field.
class TestForm : public TNavoForm {
 public:
  TestForm() : TNavoForm("TMyDialog") {
    SetCaption("My dialog");
    OKButton = Add<QPushButton>("OKButton");
    OKButton->setText("OK");
    OKButton->setToolTip("Accept");
    Label1 = Add<QLabel>("Label1");
    Label1->setText("Length");
    Memo1 = Add<QPlainTextEdit>("Memo1");
    Memo1->setPlainText("one\ntwo\nthree");
    Units = Add<QComboBox>("Units");
    Units->addItems({"metres", "feet", "inches"});
    Units->setCurrentIndex(2);
    Mode = Add<TNavoRadioGroup>("Mode");
    Mode->SetCaption("Mode");
    Mode->SetItems({"Fast", "Exact"});
    Mode->SetItemIndex(1);
    Name = Add<QLineEdit>("NameEdit");
    Tabs = Add<QTabWidget>("PageControl1");
    Page = Register(new QWidget, "TabSheet1");
    Tabs->addTab(Page, "General");
    Open = Register(new QAction("Open", this), "MenuOpen");
    Open->setStatusTip("Opens a file");
  }

  QPushButton* OKButton;
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  QComboBox* Units;
  TNavoRadioGroup* Mode;
  QLineEdit* Name;
  QTabWidget* Tabs;
  QWidget* Page;
  QAction* Open;
};

void FillGerman(TNavoLanguageFile& file) {
  auto put = [&](const std::string& id, const std::string& value, bool translated = true) {
    file.WriteValue("TMyDialog", id, "English", value, translated);
  };
  put("TMyDialog.Caption", "Mein Dialog");
  put("tmydialog.okbutton.caption", "Gut");  // any ASCII case
  put("TMyDialog.OKButton.Hint", "Annehmen");
  put("TMyDialog.Label1.Caption", "Laenge", false);  // not marked translated
  put("TMyDialog.Memo1.lines[0]", "eins");
  put("TMyDialog.Memo1.lines[1]", "");  // empty: English stays
  put("TMyDialog.Memo1.lines[2]", "drei");
  put("TMyDialog.Units.items[0]", "Meter");
  put("TMyDialog.Units.items[2]", "Zoll");
  put("TMyDialog.Mode.Caption", "Modus");
  put("TMyDialog.Mode.items[0]", "Schnell");
  put("TMyDialog.NameEdit.Caption", "Name");
  put("TMyDialog.NameEdit.Hint", "Ihr Name");
  put("TMyDialog.TabSheet1.Caption", "Allgemein");
  put("TMyDialog.MenuOpen.Caption", "Oeffnen");
  put("TMyDialog.MenuOpen.Hint", "Oeffnet eine Datei");
}

TEST(FormTranslationQtTest, TranslatesWhatTheFileTranslates) {
  TestForm form;
  int comboSignals = 0;
  QObject::connect(form.Units, &QComboBox::currentIndexChanged, [&] { ++comboSignals; });
  TNavoLanguageFile file;
  FillGerman(file);
  TranslateComponent(&form, &file);

  EXPECT_EQ(form.Caption(), "Mein Dialog");
  EXPECT_EQ(form.OKButton->text().toStdString(), "Gut");
  EXPECT_EQ(form.OKButton->toolTip().toStdString(), "Annehmen");
  EXPECT_EQ(form.Label1->text().toStdString(), "Length");
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "eins\ntwo\ndrei");
  EXPECT_EQ(form.Units->itemText(0).toStdString(), "Meter");
  EXPECT_EQ(form.Units->itemText(1).toStdString(), "feet");
  EXPECT_EQ(form.Units->itemText(2).toStdString(), "Zoll");
  EXPECT_EQ(form.Units->currentIndex(), 2);
  EXPECT_EQ(comboSignals, 0);
  EXPECT_TRUE(form.Units->updatesEnabled());
  // The suite's radio group: caption translated, items left in English.
  EXPECT_EQ(form.Mode->Caption(), "Modus");
  EXPECT_EQ(form.Mode->Items(), (std::vector<std::string>{"Fast", "Exact"}));
  EXPECT_EQ(form.Mode->Button(0)->text().toStdString(), "Fast");
  EXPECT_EQ(form.Mode->ItemIndex(), 1);
  // An edit field has no caption: only its hint changes.
  EXPECT_EQ(form.Name->text().toStdString(), "");
  EXPECT_EQ(form.Name->toolTip().toStdString(), "Ihr Name");
  EXPECT_EQ(form.Tabs->tabText(0).toStdString(), "Allgemein");
  EXPECT_EQ(form.Open->text().toStdString(), "Oeffnen");
  EXPECT_EQ(form.Open->statusTip().toStdString(), "Oeffnet eine Datei");
}

// The designed texts read back through the same interface, as a master file lists them.
TEST(FormTranslationQtTest, DesignedTextsCanBeRead) {
  TestForm form;
  TQtTranslatableForm translatable(form);
  ASSERT_EQ(translatable.ComponentCount(), 9);
  auto component = [&](int i) { return translatable.Component(i); };
  EXPECT_EQ(component(0)->Name(), "OKButton");
  EXPECT_EQ(component(0)->GetStringProperty("Caption"), "OK");
  EXPECT_EQ(component(0)->GetStringProperty("Hint"), "Accept");
  EXPECT_EQ(component(2)->Kind(), TTranslatableKind::tkMemo);
  EXPECT_EQ(component(2)->LineCount(), 3);
  EXPECT_EQ(component(2)->Line(1), "two");
  EXPECT_EQ(component(3)->Kind(), TTranslatableKind::tkComboBox);
  EXPECT_EQ(component(3)->Line(2), "inches");
  EXPECT_EQ(component(4)->Kind(), TTranslatableKind::tkOther);  // the suite's radio group
  EXPECT_EQ(component(4)->GetStringProperty("Caption"), "Mode");
  EXPECT_EQ(component(5)->GetStringProperty("Caption"), std::nullopt);  // an edit field
  EXPECT_EQ(component(5)->GetStringProperty("Hint"), "");
  EXPECT_EQ(component(7)->GetStringProperty("Caption"), "General");
  EXPECT_EQ(component(8)->GetStringProperty("Hint"), "Opens a file");
  EXPECT_EQ(component(8)->GetStringProperty("Tag"), std::nullopt);
}

TEST(FormTranslationQtTest, WithoutCurrentLanguageNothingChanges) {
  UnloadLanguage();
  TestForm form;
  TranslateComponent(&form);
  EXPECT_EQ(form.Caption(), "My dialog");
  EXPECT_EQ(form.OKButton->text().toStdString(), "OK");
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), "one\ntwo\nthree");
}

TEST(FormTranslationQtTest, CurrentLanguageFileIsUsed) {
  const navo::test::ScratchFolder scratch("navo_form_translation");
  const std::filesystem::path folder = scratch.Path();
  std::filesystem::create_directories(folder / "Languages");
  TNavoLanguageFile file;
  FillGerman(file);
  file.SaveToFile((folder / "Languages" / "German.lng").string());
  std::string refusal;
  ASSERT_NE(LoadLanguageFrom(folder, "German", refusal), nullptr);
  TestForm form;
  TranslateComponent(&form);
  UnloadLanguage();
  EXPECT_EQ(form.Caption(), "Mein Dialog");
  EXPECT_EQ(form.OKButton->text().toStdString(), "Gut");
}

// A standard dialog, shown and active, with the focus in its number field.
class StandardDialogCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    input->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  ScopedHeadlessUi ui;
  TNavoStandardDialog dialog;
  TNavoNumInput* input = dialog.Register(new TNavoNumInput(dialog.Panel2), "Draught");
};

TEST_F(StandardDialogCommitTest, OkTakesTheFocusedFieldFirst) {
  QTest::keyClicks(input, "7.5");
  dialog.OKButton->click();
  EXPECT_EQ(input->StoredValue(), 7.5L);
  EXPECT_EQ(dialog.ModalResult(), mrOk);
}

TEST_F(StandardDialogCommitTest, OkWaitsWhileTheFieldHoldsNoNumber) {
  QTest::keyClicks(input, "-");
  dialog.OKButton->click();
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "'-'is no valid numeric input.");
}

}  // namespace
}  // namespace navo
