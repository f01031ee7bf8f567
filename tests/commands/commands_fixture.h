// A model with the full edit-command object installed, headless dialogs that answer
// from a script, and a scratch folder for files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scratch_folder.h"

namespace navo::test {

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() : edit(TNavoEdit::Install(ship)) { edit.SetDialogs(&dialogs); }

  // The default hull, as a first run of the modeller makes it.
  void NewDefaultModel() { ASSERT_TRUE(edit.Model_New(TNavoNewModelInput{})); }

  static void WriteText(const std::string& Name, const std::string& Text) {
    std::ofstream(Name, std::ios::binary) << Text;
  }
  static std::vector<char> FileBytes(const std::string& Name) {
    std::ifstream in(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The model's record as a file holds it (the changed flag left as it was), to show
  // that a model came back byte for byte.
  std::vector<uint8_t> ModelRecord() {
    const bool changed = ship.FileChanged();
    TNavoFileBuffer record;
    ship.SaveBinary(record);
    ship.SetFileChanged(changed);
    return {record.Data().begin(), record.Data().begin() + record.Count()};
  }

  ScopedHeadlessUi ui;
  ScratchFolder folder{"navo_commands"};
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit;
};

}  // namespace navo::test
