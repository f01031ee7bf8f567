// Writes the English master language file from the program itself: the built-in user
// strings and the designed texts of every form of the suite.
//   make_master <output.lng>
//   make_master --new-translation <master.lng> <target.lng>
//       creates a translation from a master as "New translation" does (for scripts)
#include <QApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"
#include "language/language_file.h"
#include "dialogs/render/lighting_dialog.h"
#include "translation/editor_windows.h"
#include "translation/master_file.h"
#include "translation/new_translation.h"

namespace {

using FormFactory = std::function<std::unique_ptr<navo::TNavoForm>()>;

// Every form of the suite, each created as its program creates it. New forms add a line.
std::vector<FormFactory> SuiteForms() {
  return {
      [] { return std::unique_ptr<navo::TNavoForm>(navo::CreateEditorWindows("/").release()); },
      [] { return std::make_unique<navo::THelpForm>(); },
      [] { return std::make_unique<navo::TNavoStandardDialog>(); },
      [] { return std::make_unique<navo::TNavoLightingDialog>(); },
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--new-translation") {
    try {
      navo::CreateNewTranslation(argv[2], argv[3]);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "make_master: %s\n", error.what());
      return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <English.lng> | --new-translation <master> <target>\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  try {
    navo::TNavoLanguageFile master;
    navo::AddBuiltInUserStrings(master);
    for (const FormFactory& create : SuiteForms()) {
      std::unique_ptr<navo::TNavoForm> form = create();
      navo::AddFormTexts(master, *form);
    }
    master.SaveToFile(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_master: %s\n", error.what());
    return 1;
  }
  return 0;
}
