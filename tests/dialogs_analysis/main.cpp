// The analysis windows' tests, with the picture codecs the background pictures read through.
#include "platform/qt/qt_picture_reader.h"
#include "support/window_tests_main.h"

int main(int argc, char** argv) {
  return navo::test::RunWindowTestsInScratchHome(argc, argv, "navo_dialogs_analysis",
                                                 [] { navo::InstallQtPictureCodecs(); });
}
