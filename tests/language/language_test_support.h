// Small helpers shared by the language tests: a scratch folder, whole-file bytes, the
// payload writer and a command runner for the independent judges.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"

namespace navo::test {

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The marker and the compressed stream of payload, as the suite stores a compressed file.
inline std::vector<uint8_t> CompressedFile(const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> bytes = {'/', '#', '$', '&', '/'};
  CompressStream(payload, bytes);
  return bytes;
}

// Little-endian payload bytes, written by hand.
class Bytes {
 public:
  Bytes& Int(int32_t value) {
    for (int i = 0; i < 4; ++i) FData.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return *this;
  }
  Bytes& Byte(uint8_t value) {
    FData.push_back(value);
    return *this;
  }
  // A one-byte-per-character text (ASCII here).
  Bytes& Narrow(const std::string& text) {
    Int(static_cast<int32_t>(text.size()));
    FData.insert(FData.end(), text.begin(), text.end());
    return *this;
  }
  // A UTF-16LE text (ASCII here).
  Bytes& Wide(const std::string& text) {
    Int(static_cast<int32_t>(2 * text.size()));
    for (char c : text) {
      FData.push_back(static_cast<uint8_t>(c));
      FData.push_back(0);
    }
    return *this;
  }
  const std::vector<uint8_t>& Data() const { return FData; }

 private:
  std::vector<uint8_t> FData;
};

// Runs a shell command; returns its exit status and puts its standard output in output.
inline int RunCommand(const std::string& command, std::string& output) {
  const std::optional<int> status = CommandOutput(command, output);
  return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

inline std::string LngTool() { return std::string("/usr/bin/python3 ") + NAVO_SOURCE_DIR + "/tests/tools/lng_tool.py"; }

}  // namespace navo::test
