// The platform layer's own texts (a picture refused, a handler's unknown failure, the
// printer set-up and the small input dialog's captions) are rows of the user-string table:
// English as they always read, and in the language loaded once one is.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPrinterInfo>
#include <QPushButton>

#include <string>
#include <vector>

#include "platform/picture_reader.h"
#include "platform/platform_texts.h"
#include "platform/qt/event_guard.h"
#include "platform/qt/qt_print_setup_dialog.h"
#include "platform/system_services.h"
#include "platform/ui.h"
#include "support/english_texts.h"
#include "support/hostile_translation.h"

namespace navo {
namespace {

// The messages a caller receives when no codec is installed, an empty picture is to be
// saved and a handler fails without saying why.
std::vector<std::string> RefusalTexts() {
  const TPictureDecoder decoder = InstallPictureDecoder(nullptr);
  std::vector<std::string> texts(3);
  TBitmap picture;
  DecodePicture({}, "\"scan\"", picture, texts[0]);
  std::vector<uint8_t> bytes;
  EncodeJpeg(TBitmap(), 90, bytes, texts[1]);
  InstallPictureDecoder(decoder);
  ScopedHeadlessUi ui;
  ShowUnknownHandlerException();
  texts[2] = ui->ShownTexts().empty() ? "" : ui->ShownTexts().back();
  return texts;
}

TEST(PlatformTexts, ReadTheTableInTheLoadedLanguage) {
  EXPECT_EQ(RefusalTexts(), (std::vector<std::string>{"No picture reader is available to read \"scan\".",
                                                      "An empty picture cannot be saved.", "Unknown error."}));
  EXPECT_EQ(PlatformText(kRunElevatedUnavailable).rfind("Starting a program with administrator rights", 0), 0u);
  const test::TScopedTranslation language([](int32_t Number) { return "T" + std::to_string(Number) + "<%1>"; });
  EXPECT_EQ(RefusalTexts(), (std::vector<std::string>{"T6302<\"scan\">", "T6303<>", "T6310<>."}));
  EXPECT_EQ(PlatformText(kRunElevatedUnavailable), "T6319<>");
}

TEST(PlatformTexts, ThePrintSetupSpeaksTheLanguage) {
  {
    TQtPrintSetupDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Print setup");
    EXPECT_EQ(dialog.Buttons->button(QDialogButtonBox::Ok)->text().toStdString(), "OK");
    EXPECT_EQ(dialog.Buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
    EXPECT_EQ(dialog.Landscape->text().toStdString(), "Landscape");
  }
  const test::TScopedTranslation language(test::NumberedTranslation);
  TQtPrintSetupDialog dialog;
  std::vector<std::string> english = test::EnglishTexts(dialog);
  // The names of installed printers are the system's, in no language of ours.
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    std::erase_if(english, [](const std::string& Text) { return Text.starts_with("PrinterBox choice"); });
  EXPECT_EQ(english, std::vector<std::string>{});
}

}  // namespace
}  // namespace navo
