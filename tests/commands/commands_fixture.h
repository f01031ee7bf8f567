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
#include "commands/edit/modelling_commands.h"
#include "commands/edit_dialogs.h"
#include "damage/damage_progress.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {

// What a run told its progress window.
struct TProgressLog {
  int32_t Maximum = -1, Steps = 0, Asked = 0;
};

// A run's progress window that logs what it is told and, when After is above 0, asks to
// stop from the After-th time it is asked on.
class TCancellingProgress : public TNavoDamageProgress {
 public:
  TCancellingProgress(TProgressLog& Log, int32_t After) : FLog(Log), FAfter(After) {}
  void SetMaximum(int32_t Value) override { FLog.Maximum = Value; }
  void Step() override { ++FLog.Steps; }
  bool Cancelled() override { return ++FLog.Asked >= FAfter && FAfter > 0; }

 private:
  TProgressLog& FLog;
  int32_t FAfter;
};

// Scripted dialogs whose runs get a logging progress window, and whose damage-stability
// window records the precision it was opened at.
class TProgressEditDialogs : public TNavoScriptedEditDialogs {
 public:
  std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string& Caption) override {
    Captions.push_back(Caption);
    Log = {};
    return std::make_unique<TCancellingProgress>(Log, CancelAfter);
  }
  bool ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) override {
    if (Kind == TNavoModelDialog::DamageStability) DamageWindowPrecisions.push_back(Ship.Precision());
    return TNavoScriptedEditDialogs::ModelDialog(Kind, Ship);
  }
  int32_t CancelAfter = 0;
  std::vector<std::string> Captions;
  TProgressLog Log;
  std::vector<TNavoPrecisionType> DamageWindowPrecisions;
};

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest() : edit(TNavoEdit::OfShip(ship)) { edit.SetDialogs(&dialogs); }

  // The default hull, as a first run of the modeller makes it.
  void NewDefaultModel() { ASSERT_TRUE(edit.Modelling().Model_New(TNavoNewModelInput{})); }

  static void WriteText(const std::string& Name, const std::string& Text) {
    std::ofstream(Name, std::ios::binary) << Text;
  }
  static std::vector<char> FileBytes(const std::string& Name) {
    std::ifstream in(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The model's record as a file holds it (the changed flag left as it was), to show
  // that a model came back byte for byte.
  std::vector<uint8_t> ModelRecord() { return test::ModelBytes(ship); }

  ScopedHeadlessUi ui;
  ScratchFolder folder{"navo_commands"};
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit;
};

}  // namespace navo::test
