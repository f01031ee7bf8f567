// Starting the program again after an update: the install root's current version of the
// program, with a fixed argument vector and no shell; nothing in it comes from
// downloaded text.
#pragma once

#include <filesystem>
#include <string>

namespace navo {

// Starts Root/current/<Program> (Program is the running program's own name); false
// when it cannot be started.
bool StartInstalledProgram(const std::filesystem::path& Root, const std::string& Program);

}  // namespace navo
