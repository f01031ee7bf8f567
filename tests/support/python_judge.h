// Runs a script under Debian's Python (which carries scipy and ezdxf) with an input file
// and hands back what it prints, so tests can compare against independent code.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/command_output.h"
#include "support/scratch_folder.h"

namespace navo::test {

// A file in the temporary folder, removed with the object.
class TScratchFile {
 public:
  TScratchFile(const std::string& Extension, const std::string& Content)
      : FFolder("navo_judge"), FPath(FFolder.File("file" + Extension)) {
    std::ofstream file(FPath, std::ios::binary);
    file << Content;
  }
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  const std::filesystem::path& Path() const { return FPath; }

 private:
  ScratchFolder FFolder;
  std::filesystem::path FPath;
};

// Runs Script with the path of a file holding Input as its argument. Ok is false (with
// a test failure) when Python reports an error; Output is everything it printed.
inline bool RunPython(const std::string& Script, const std::string& Input, std::string& Output) {
  const TScratchFile script(".py", Script);
  const TScratchFile input(".txt", Input);
  const std::string command =
      "/usr/bin/python3 '" + script.Path().string() + "' '" + input.Path().string() + "' 2>&1";
  const std::optional<int> status = CommandOutput(command, Output);
  if (!status) {
    ADD_FAILURE() << "cannot start /usr/bin/python3";
    return false;
  }
  if (*status != 0) {
    ADD_FAILURE() << "python failed: " << Output;
    return false;
  }
  return true;
}

}  // namespace navo::test
