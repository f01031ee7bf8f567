// The message dialog's entry points: what they hand to the UI host (title, captions,
// buttons, position, check box) in English and in a loaded language.
#include "language/message_dialog.h"

#include <gtest/gtest.h>

#include "language/language_file.h"
#include "language/language_loading.h"
#include "language/language_test_support.h"
#include "platform/message_box.h"
#include "platform/message_dialog_text.h"
#include "platform/ui.h"

namespace navo {
namespace {

// The tests call the dialog's entry points under a ScopedHeadlessUi, which keeps each request in
// Shown and replies from Answers, so a request is inspected after its call has returned.
// Translated texts come from a CurrentLanguage, which has to stay alive while the texts are looked
// up. The divider below is the frame line that the expected dialog texts are built from.
const std::string kDivider = std::string(27, '-') + "\r\n";

// Makes a language current whose User section holds the given translated items.
class CurrentLanguage {
 public:
  // Writes the items to Languages/Testish.lng in the scratch folder and loads that file by its
  // bare name, so the folder has to be created before the save and the save has to come before the
  // load.
  explicit CurrentLanguage(const std::vector<std::pair<std::string, std::string>>& userItems) {
    std::filesystem::create_directories(FFolder.Path() / "Languages");
    TNavoLanguageFile file;
    for (const auto& [identifier, value] : userItems) file.WriteValue("User", identifier, "", value, true);
    file.SaveToFile((FFolder.Path() / "Languages" / "Testish.lng").string());
    std::string refusal;
    LoadLanguageFrom(FFolder.Path(), "Testish", refusal);
  }
  // The current language outlives any one object, so it is unloaded here; otherwise a later test
  // that expects English would still see these translations.
  ~CurrentLanguage() { UnloadLanguage(); }

 private:
  // Members are destroyed after the destructor's body, so this folder still exists while the
  // language is unloaded.
  test::ScratchFolder FFolder;
};

TEST(MessageDialogTest, ReadErrorShowsErrorTitleAndOneOkButton) {
  ScopedHeadlessUi ui;
  const int32_t result = MessageDialog("Error reading from file!", mtError, ButtonSet({mbOK}), 0);
  EXPECT_EQ(result, mrOk);
  ASSERT_EQ(ui->Shown.size(), 1u);
  const MessageDialogRequest& shown = ui->Shown[0].dialog;
  EXPECT_EQ(shown.Msg, "Error reading from file!");
  EXPECT_EQ(shown.Title, "Error");
  EXPECT_EQ(shown.DlgType, mtError);
  EXPECT_EQ(shown.Buttons, ButtonSet({mbOK}));
  EXPECT_EQ(shown.ButtonCaptions[mbOK], "Ok");
  EXPECT_EQ(shown.HelpCtx, 0);
  // MessageDialog takes no position, and the request then carries -1 for both coordinates.
  EXPECT_EQ(shown.X, -1);
  EXPECT_EQ(shown.Y, -1);
  EXPECT_FALSE(shown.WithCheckBox);
}

TEST(MessageDialogTest, TitlesAndCaptionsInEnglish) {
  EXPECT_EQ(GetDialogTitle(mtWarning), "Warning");
  EXPECT_EQ(GetDialogTitle(mtError), "Error");
  EXPECT_EQ(GetDialogTitle(mtInformation), "Information");
  EXPECT_EQ(GetDialogTitle(mtConfirmation), "Confirmation");
  EXPECT_EQ(GetDialogTitle(mtCustom), "");
  // The button's enum value is the index into this list, so the order must follow TMsgDlgBtn from
  // mbYes to mbClose.
  const char* captions[] = {"Yes", "No", "Ok", "Cancel", "Abort", "Retry", "Ignore",
                            "All", "No to all", "Yes to all", "Help", "Close"};
  for (int kind = mbYes; kind <= mbClose; ++kind) {
    EXPECT_EQ(GetButtonCaption(static_cast<TMsgDlgBtn>(kind)), captions[kind]) << kind;
  }
}

TEST(MessageDialogTest, TitlesAndCaptionsFollowTheCurrentLanguage) {
  // User0513, the warning title, is left out on purpose: it shows that a missing item falls back
  // to English while its neighbour User0514 is translated.
  CurrentLanguage language({{"User0514", "Fehler"},
                            {"User0517", "Ja"},
                            {"User0518", "Nein"},
                            {"User0520", "Gut"},
                            {"User0522", "Hilfe"}});
  EXPECT_EQ(GetDialogTitle(mtError), "Fehler");
  EXPECT_EQ(GetDialogTitle(mtWarning), "Warning");  // not translated: English stays
  EXPECT_EQ(GetButtonCaption(mbYes), "Ja");
  EXPECT_EQ(GetButtonCaption(mbHelp), "Hilfe");
  EXPECT_EQ(GetButtonCaption(mbYesToAll), "Yes to all");  // fixed English caption

  ScopedHeadlessUi ui;
  MessageDialog("x", mtError, ButtonSet({mbYes, mbNo}), 0);
  const MessageDialogRequest& shown = ui->Shown[0].dialog;
  EXPECT_EQ(shown.Title, "Fehler");
  EXPECT_EQ(shown.ButtonCaptions[mbYes], "Ja");
  EXPECT_EQ(shown.ButtonCaptions[mbNo], "Nein");
  // Each caption is followed by three spaces, the last one too, so "Ja" and "Nein" give "Ja   Nein
  // " before the line end.
  EXPECT_EQ(GetDialogText(shown), kDivider + "Fehler\r\n" + kDivider + "x\r\n" + kDivider + "Ja   Nein   \r\n" + kDivider);
}

TEST(MessageDialogTest, ReturnsTheAnswerAsModalResult) {
  ScopedHeadlessUi ui;
  // Answers are used up in order, one per dialog: the first call gets mrNo, the second mrCancel,
  // the third mrYes.
  ui->Answers = {mrNo, mrCancel, mrYes};
  EXPECT_EQ(MessageDialog("q", mtConfirmation, ButtonSet({mbYes, mbNo}), 0), mrNo);
  EXPECT_EQ(MessageDialog("q", mtConfirmation, ButtonSet({mbYes, mbNo, mbCancel}), 0), mrCancel);
  EXPECT_EQ(MessageDialog("q", mtConfirmation, ButtonSet({mbYes, mbNo, mbCancel}), 0), mrYes);
  EXPECT_EQ(ui->Shown[0].dialog.Title, "Confirmation");
}

TEST(MessageDialogTest, CheckBoxStateComesBack) {
  ScopedHeadlessUi ui;
  ui->CheckBoxAnswer = true;
  ui->Answers = {mrNo};
  // Starts as false, so the check for true below holds only if the host's state is written back
  // through the reference.
  bool checked = false;
  EXPECT_EQ(MessageDialogWithCheckBox("Save?", mtWarning, ButtonSet({mbYes, mbNo}), 0, "Don't ask again", checked),
            mrNo);
  EXPECT_TRUE(checked);
  const MessageDialogRequest& shown = ui->Shown[0].dialog;
  EXPECT_TRUE(shown.WithCheckBox);
  EXPECT_EQ(shown.CheckText, "Don't ask again");
  EXPECT_EQ(shown.Title, "Warning");
}

TEST(MessageDialogTest, PositionAndHelpReachTheHost) {
  ScopedHeadlessUi ui;
  // Starts as true, so a false written back without a check box would be noticed.
  bool checked = true;
  ShowMessageDialogPos("m", mtInformation, ButtonSet({mbOK, mbHelp}), 17, 40, -1, "suite.chm", false, "", checked);
  const MessageDialogRequest& shown = ui->Shown[0].dialog;
  // Only X is given: 40 must arrive while Y stays -1, so the two coordinates are passed on
  // independently.
  EXPECT_EQ(shown.X, 40);
  EXPECT_EQ(shown.Y, -1);
  EXPECT_EQ(shown.HelpCtx, 17);
  EXPECT_EQ(shown.HelpFileName, "suite.chm");
  EXPECT_TRUE(checked);  // no check box: untouched
}

TEST(MessageDialogTest, InstalledTextsFillLibraryRequestsAndKeepTheCallersOwn) {
  CurrentLanguage language({{"User0513", "Warnung"}, {"User0518", "Nein"}});
  // Registers the language layer's texts, which FillMessageDialogTexts then draws on from below
  // that layer.
  InstallMessageDialogTexts();
  MessageDialogRequest bare;
  bare.DlgType = mtWarning;
  // A caption set beforehand must survive the filling; the captions left empty take the
  // translation, as "Nein" does, or the English text.
  bare.ButtonCaptions[mbYes] = "Sure";
  FillMessageDialogTexts(bare);  // what a host does with a request from below this layer
  EXPECT_EQ(bare.Title, "Warnung");
  EXPECT_EQ(bare.ButtonCaptions[mbYes], "Sure");
  EXPECT_EQ(bare.ButtonCaptions[mbNo], "Nein");
  EXPECT_EQ(bare.ButtonCaptions[mbOK], "Ok");
  EXPECT_EQ(bare.ButtonCaptions[mbNoToAll], "No to all");
  MessageDialogRequest custom;
  custom.DlgType = mtCustom;
  FillMessageDialogTexts(custom);
  EXPECT_EQ(custom.Title, "");  // the host shows the application's title
}

// Every box is titled by its kind in the user's language, the platform's boxes too.
TEST(MessageDialogTest, TheKindsTitleIsTheUsersLanguagesForEveryBox) {
  CurrentLanguage language({{"User0516", "Bestätigung"}, {"User0514", "Fehler"}});
  ScopedHeadlessUi ui;
  // The Question icon counts as the confirmation kind, hence the title from User0516.
  ShowMessageBox("?", TMessageBoxButtons::YesNo, TMessageBoxIcon::Question);
  MessageDialog("!", mtError, ButtonSet({mbOK}), 0);
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].caption, "Bestätigung");
  EXPECT_EQ(ui->Shown[1].caption, "Fehler");
}

TEST(MessageDialogTest, DialogTextIsFramedWithCrLf) {
  // This overload takes the texts directly: four dividers enclose the title, the message and the
  // row of captions.
  EXPECT_EQ(GetDialogText("Error", "Error reading from file!", {"Ok"}),
            kDivider + "Error\r\n" + kDivider + "Error reading from file!\r\n" + kDivider + "Ok   \r\n" + kDivider);
  // Accelerator marks are removed; an empty message still has its line.
  EXPECT_EQ(GetDialogText("T", "", {"&Yes", "&No"}), kDivider + "T\r\n" + kDivider + "\r\n" + kDivider + "Yes   No   \r\n" + kDivider);
}

}  // namespace
}  // namespace navo
