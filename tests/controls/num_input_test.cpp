// The numeric entry field and the plain edit field driven as a user would: typing,
// Enter, Esc, paste, and leaving the field.
#include "controls/num_input.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/navo_edit.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// A window with the field under test and a second field to move the focus to.
class NumInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    input = new TNavoNumInput(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(input);
    layout->addWidget(other);
    input->OnBeforeSetValue = [this](QObject*) { ++before; };
    input->OnAfterSetValue = [this](QObject*) { ++after; };
    input->OnExit = [this](QObject*) { ++exits; };
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void Enter() {
    input->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  // Types text as keys, one by one, into the empty field.
  void Type(const char* text) {
    Enter();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
  }
  void Leave() {
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
  }

  ScopedHeadlessUi ui;
  std::unique_ptr<QWidget> window;
  TNavoNumInput* input = nullptr;
  QLineEdit* other = nullptr;
  int before = 0;
  int after = 0;
  int exits = 0;
};

TEST_F(NumInputTest, StartsAtZeroWithTwoDecimals) {
  TNavoNumInput fresh;
  EXPECT_EQ(fresh.TextUtf8(), "0.00");
  EXPECT_EQ(fresh.StoredValue(), 0.0L);
  EXPECT_EQ(fresh.width(), 85);
  EXPECT_EQ(fresh.Digits(), 12);
  EXPECT_EQ(fresh.Decimals(), 2);
  EXPECT_EQ(fresh.DataType(), dtFloat);
  EXPECT_EQ(fresh.Alignment(), taLeftJustify);
  EXPECT_FALSE(fresh.Validate());
  EXPECT_TRUE(fresh.AutoSelect());
}

TEST_F(NumInputTest, TypingFollowsTheCharacterRules) {
  Type("123456789");
  QTest::keyClick(input, Qt::Key_5);  // the integer part is full: the separator comes instead
  EXPECT_EQ(input->TextUtf8(), "123456789.");
  QTest::keyClicks(input, "25");
  EXPECT_EQ(input->TextUtf8(), "123456789.25");
  const int beeps = ui->Beeps;
  QTest::keyClick(input, Qt::Key_7);  // decimals full
  QTest::keyClick(input, Qt::Key_Period);  // second separator
  QTest::keyClick(input, Qt::Key_Minus);  // not at the start
  EXPECT_EQ(input->TextUtf8(), "123456789.25");
  EXPECT_EQ(ui->Beeps, beeps + 3);
  QTest::keyClick(input, Qt::Key_A);  // no number character: dropped silently
  EXPECT_EQ(input->TextUtf8(), "123456789.25");
  EXPECT_EQ(ui->Beeps, beeps + 3);
  EXPECT_TRUE(input->DataModified());
}

TEST_F(NumInputTest, SelectionReachingTheSeparatorTakesTheDecimals) {
  input->SetValue(34.56L);
  Enter();
  input->setSelection(1, 3);  // "4.5"
  QTest::keyClick(input, Qt::Key_7);
  EXPECT_EQ(input->TextUtf8(), "37");
}

TEST_F(NumInputTest, ClampsSilentlyAndKeepsTheFocus) {
  input->SetMax(10);
  input->SetMin(1);
  input->SetValidate(true);
  ASSERT_EQ(input->StoredValue(), 1.0L);
  Type("12");
  Leave();
  EXPECT_EQ(input->TextUtf8(), "10.00");
  EXPECT_EQ(input->StoredValue(), 10.0L);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(input->IsValid);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(input->hasFocus());
  EXPECT_TRUE(ui->Shown.empty());
  // Left again, the clamped value stands.
  Leave();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_TRUE(input->IsValid);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(input->StoredValue(), 10.0L);
}

TEST_F(NumInputTest, OutOfRangeMessageKeepsTheStoredValue) {
  input->SetMax(10);
  input->SetMin(1);
  input->SetValidate(true);
  input->SetOutOfRangeMessage(true);
  input->SetValue(4);
  before = after = 0;
  Type("12");
  Leave();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "Value must be between 1.00 and 10.00");
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  EXPECT_EQ(ui->Shown[0].dialog.Buttons, ButtonSet({mbOK}));
  EXPECT_EQ(input->StoredValue(), 4.0L);
  EXPECT_EQ(input->TextUtf8(), "4.00");
  EXPECT_EQ(before + after, 0);
  EXPECT_FALSE(input->IsValid);
  EXPECT_TRUE(input->hasFocus());
}

// The shown text and the bounds in the message round exact ties away from zero.
TEST_F(NumInputTest, ShownDecimalsRoundTiesAwayFromZero) {
  const std::pair<long double, const char*> shown[] = {
      {0.125L, "0.13"}, {-0.125L, "-0.13"}, {2.375L, "2.38"}, {-2.375L, "-2.38"}, {0.005L, "0.00"}};
  for (const auto& [value, text] : shown) {
    input->SetValue(value);
    EXPECT_EQ(input->TextUtf8(), text) << static_cast<double>(value);
  }
  input->SetDecimals(0);
  input->SetValue(-2.5L);
  EXPECT_EQ(input->TextUtf8(), "-3");
  input->SetDecimals(2);
  input->SetMax(0.375L);
  input->SetMin(-0.125L);
  input->SetValidate(true);
  input->SetOutOfRangeMessage(true);
  input->SetValue(0);
  Type("5");
  Leave();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "Value must be between -0.13 and 0.38");
}

// An emptied field holds no number: leaving it names the field and keeps the focus, and
// neither the stored value nor what Value reads becomes 0.
TEST_F(NumInputTest, AnEmptiedFieldIsNoZero) {
  input->setObjectName("Draught");
  input->SetValue(5);
  Type("");
  EXPECT_EQ(input->TextUtf8(), "");
  EXPECT_TRUE(input->HoldsNoValue());
  EXPECT_EQ(input->Value(), 5.0L);
  Leave();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "No number is typed for Draught.");
  EXPECT_TRUE(input->hasFocus());
  EXPECT_FALSE(input->IsValid);
  EXPECT_EQ(input->StoredValue(), 5.0L);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(input->CommitEdit());
  QTest::keyClicks(input, "3");
  Leave();
  EXPECT_EQ(input->StoredValue(), 3.0L);
  EXPECT_TRUE(input->IsValid);
}

// A letter typed over the selected text, under a decimal comma, is refused and the text
// stays, still selected, so the next key replaces it as the user meant.
TEST_F(NumInputTest, ALetterOverTheSelectedTextKeepsIt) {
  NAVO_IN_COMMA_LOCALE();
  input->SetValue(1.8L);
  Enter();
  input->selectAll();
  QTest::keyClicks(input, "x");
  EXPECT_EQ(input->TextUtf8(), "1.80");
  EXPECT_EQ(input->selectedText(), "1.80");
  QTest::keyClicks(input, "2,5");
  Leave();
  EXPECT_EQ(input->StoredValue(), 2.5L);
}

TEST_F(NumInputTest, NotANumberOnLeavingShowsTheMessage) {
  input->SetValue(5);
  Type("-");
  Leave();
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].text, "'-'is no valid numeric input.");
  EXPECT_EQ(input->StoredValue(), 5.0L);
  EXPECT_TRUE(input->hasFocus());
}

TEST_F(NumInputTest, ReadingHalfTypedTextKeepsTheStoredValue) {
  input->SetValue(7.5L);
  Type("-");
  long double value = 0;
  EXPECT_NO_THROW(value = input->Value());
  EXPECT_EQ(value, 7.5L);
  EXPECT_EQ(input->AsInteger(), 8);
  QTest::keyClick(input, Qt::Key_3);
  EXPECT_EQ(input->Value(), -3.0L);
}

TEST_F(NumInputTest, RelativeEntryStaysRelativeOnlyWithEnter) {
  input->SetAllowRelativeValues(true);
  Type("@5");
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_TRUE(input->IsRelativeValue());
  EXPECT_EQ(input->StoredValue(), 5.0L);
  EXPECT_EQ(input->TextUtf8(), "5.00");
  EXPECT_EQ(after, 1);

  Type("@6");
  Leave();
  EXPECT_FALSE(input->IsRelativeValue());
  EXPECT_EQ(input->StoredValue(), 6.0L);
}

TEST_F(NumInputTest, IntegerKindRoundsAndRefusesTheSeparator) {
  input->SetDataType(dtInteger);
  EXPECT_EQ(input->Decimals(), 0);
  input->SetValue(2.5L);
  EXPECT_EQ(input->TextUtf8(), "2");
  EXPECT_EQ(input->StoredValue(), 2.0L);
  Type("12");
  QTest::keyClick(input, Qt::Key_Period);
  EXPECT_EQ(input->TextUtf8(), "12");
}

TEST_F(NumInputTest, IntegerKindPullsMaxIntoItsRange) {
  input->SetMax(1e12L);
  input->SetDataType(dtInteger);
  EXPECT_EQ(input->Max(), 2147483647.0L);
}

TEST_F(NumInputTest, BoundsFollowEachOther) {
  input->SetMin(5);  // above Max (0): Min follows Max
  EXPECT_EQ(input->Min(), 0.0L);
  input->SetMax(10);
  input->SetMin(5);
  EXPECT_EQ(input->StoredValue(), 5.0L);  // the value rises to the new minimum
  input->SetMax(2);                        // at or below Min: Max follows Min
  EXPECT_EQ(input->Max(), 5.0L);
}

TEST_F(NumInputTest, DeleteOnlyMarksTheTextModified) {
  input->SetValue(1.25L);
  Enter();
  input->deselect();
  input->setCursorPosition(1);
  const int beeps = ui->Beeps;
  QTest::keyClick(input, Qt::Key_Delete);
  EXPECT_EQ(input->TextUtf8(), "125");
  EXPECT_EQ(ui->Beeps, beeps);
  EXPECT_TRUE(input->DataModified());
  Leave();
  EXPECT_EQ(input->StoredValue(), 125.0L);
}

TEST_F(NumInputTest, EscapeTakesBackTheLastChange) {
  input->SetValue(3);
  Enter();
  input->setCursorPosition(1);
  QTest::keyClick(input, Qt::Key_4);
  EXPECT_EQ(input->TextUtf8(), "34.00");
  QTest::keyClick(input, Qt::Key_Escape);
  EXPECT_EQ(input->TextUtf8(), "3.00");
  EXPECT_EQ(input->selectedText(), "3.00");
}

TEST_F(NumInputTest, PasteTakesNumbersAndRefusesTheRest) {
  Enter();
  input->selectAll();
  ui->SetClipboardText("3.5");
  QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(input->TextUtf8(), "3.50");
  EXPECT_EQ(input->StoredValue(), 3.5L);

  const int beeps = ui->Beeps;
  input->selectAll();
  ui->SetClipboardText("abc");
  QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(input->TextUtf8(), "3.50");
  EXPECT_EQ(ui->Beeps, beeps + 1);
}

TEST_F(NumInputTest, EitherPointIsTheDecimalSeparatorUnderACommaLocale) {
  NAVO_IN_COMMA_LOCALE();
  const struct {
    const char* Typed;
    const char* Shown;
    long double Value;
  } rows[] = {{"1,5", "1.5", 1.5L}, {"-0,25", "-0.25", -0.25L}, {"3.75", "3.75", 3.75L}, {"2,5,", "2.5", 2.5L}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    Type(row.Typed);
    EXPECT_EQ(input->TextUtf8(), row.Shown);
    Leave();
    EXPECT_EQ(input->StoredValue(), row.Value);
    EXPECT_TRUE(ui->Shown.empty());
  }
  // A pasted comma number is read the same way.
  Enter();
  input->selectAll();
  ui->SetClipboardText("4,25");
  QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(input->StoredValue(), 4.25L);
  // The keypad's decimal key types a comma there.
  Type("7");
  QTest::keyClick(input, ',', Qt::KeypadModifier);
  QTest::keyClicks(input, "5");
  Leave();
  EXPECT_EQ(input->StoredValue(), 7.5L);
  // Text that comes past the keys (the context menu's paste, a drop) is read on leaving,
  // its comma as the point; two points are refused and keep the field.
  Enter();
  input->selectAll();
  input->insert("6,125");
  Leave();
  EXPECT_EQ(input->StoredValue(), 6.125L);
  EXPECT_TRUE(ui->Shown.empty());
  Enter();
  input->selectAll();
  input->insert("1,5,3");
  Leave();
  EXPECT_EQ(input->StoredValue(), 6.125L);
  EXPECT_EQ(ui->Shown.size(), 1u);
}

TEST_F(NumInputTest, TabOnEnterMovesToTheNextControl) {
  input->SetTabOnEnterKey(true);
  Enter();
  QTest::keyClick(input, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
}

TEST_F(NumInputTest, CommitTakesTheTypedValueBeforeOk) {
  Type("42");
  EXPECT_EQ(input->StoredValue(), 0.0L);
  EXPECT_TRUE(CommitFocusedEdit(window.get()));
  EXPECT_EQ(input->StoredValue(), 42.0L);
  EXPECT_EQ(input->TextUtf8(), "42.00");

  Type("-");
  EXPECT_FALSE(CommitFocusedEdit(window.get()));
  EXPECT_EQ(input->StoredValue(), 42.0L);
  EXPECT_EQ(ui->Shown.size(), 1u);
}

TEST_F(NumInputTest, ClosingTheWindowDoesNotJudgeTheText) {
  Type("-");
  window->hide();
  QApplication::processEvents();
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(NumInputTest, UnfocusedRightAlignedNumberIsDrawnAtTheRight) {
  input->SetAlignment(taRightJustify);
  input->SetValue(1);
  other->setFocus();
  QApplication::processEvents();
  const QImage image = input->grab().toImage();
  // Some dark text pixel lies in the right half and none in the left quarter.
  auto darkIn = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) < 100) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(darkIn(image.width() / 2, image.width() - 2));
  EXPECT_FALSE(darkIn(3, image.width() / 4));
}

class NavoEditTest : public NumInputTest {};

TEST_F(NavoEditTest, EnterAndLeavingEachEndTheEdit) {
  auto* edit = new controls::TNavoEdit(window.get());
  window->layout()->addWidget(edit);
  int edits = 0;
  edit->OnAfterEdit = [&](QObject*) { ++edits; };
  edit->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(edit, "abc");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edits, 1);
  Leave();
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(NavoEditTest, EscapeUndoesAndPasteUsesTheClipboard) {
  auto* edit = new controls::TNavoEdit(window.get());
  window->layout()->addWidget(edit);
  edit->setFocus();
  QApplication::processEvents();
  edit->SetText("a");
  edit->end(false);
  QTest::keyClicks(edit, "bc");
  QTest::keyClick(edit, Qt::Key_Escape);  // the typing goes as one change
  EXPECT_EQ(edit->Text(), "a");
  EXPECT_EQ(edit->selectedText(), "a");
  edit->end(false);
  ui->SetClipboardText("xy");
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "axy");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A language file made before the refusal had a number still opens, and the refusal
// stays English; one that translates it shows the translation, with the field's name
// where the translation puts it.
TEST_F(NumInputTest, TheEmptyFieldRefusalSpeaksTheLanguageThatTranslatesIt) {
  test::ScratchFolder program("navo_no_number");
  std::filesystem::create_directories(program.Path() / "Languages");
  const auto refusalIn = [&](const std::string& Language, const std::vector<std::pair<int32_t, std::string>>& Items) {
    TNavoLanguageFile file;
    for (const auto& [number, text] : Items)
      file.WriteValue("User", UserStringIdentifier(number), EnglishUserString(number), text, true);
    file.SaveToFile((program.Path() / "Languages" / (Language + ".lng")).string());
    std::string refusal;
    EXPECT_NE(LoadLanguageFrom(program.Path(), Language, refusal), nullptr) << refusal;
    ui->Shown.clear();
    input->setObjectName("Draught");
    input->SetValue(5);
    Type("");
    Leave();
    UnloadLanguage();
    return ui->Shown.empty() ? std::string() : ui->Shown[0].text;
  };
  EXPECT_EQ(refusalIn("Older", {{192, "Lesefehler"}}), "No number is typed for Draught.");
  EXPECT_EQ(refusalIn("Deutsch", {{1074, "Für das Feld %1 ist keine Zahl eingegeben."}}),
            "Für das Feld Draught ist keine Zahl eingegeben.");
}

}  // namespace
}  // namespace navo
