// Hands our -lh5- bit streams to an independent decoder, Debian's lhasa: the stream is
// wrapped in a level-0 LHA archive of one member and extracted by the lhasa program.
// Header-only, so that benchmarks can use it too.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/scratch_folder.h"

namespace navo::test {

inline constexpr const char* kLhasaProgram = "/usr/bin/lhasa";

// CRC-16 of LHA archives (polynomial 0xA001 reflected, start 0).
inline uint16_t LhaCrc16(std::span<const uint8_t> data) {
  uint16_t crc = 0;
  for (const uint8_t b : data) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

inline void AppendLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An archive holding one member "data.bin" whose -lh5- data is coded and whose
// content is original (for the sizes and the CRC in the header).
inline std::vector<uint8_t> MakeLh5Archive(std::span<const uint8_t> coded,
                                           std::span<const uint8_t> original) {
  const std::string name = "data.bin";
  std::vector<uint8_t> body;
  for (const char c : std::string("-lh5-")) body.push_back(static_cast<uint8_t>(c));
  AppendLe(body, static_cast<uint32_t>(coded.size()), 4);
  AppendLe(body, static_cast<uint32_t>(original.size()), 4);
  AppendLe(body, 0x21000000, 4);  // MS-DOS time stamp: 1996-08-00 00:00
  body.push_back(0x20);           // attribute: archive
  body.push_back(0);              // header level
  body.push_back(static_cast<uint8_t>(name.size()));
  body.insert(body.end(), name.begin(), name.end());
  AppendLe(body, LhaCrc16(original), 2);

  uint8_t sum = 0;
  for (const uint8_t b : body) sum = static_cast<uint8_t>(sum + b);
  // Header size and checksum, header, data, and a 0 byte ending the archive.
  std::vector<uint8_t> archive(2 + body.size() + coded.size() + 1, 0);
  archive[0] = static_cast<uint8_t>(body.size());
  archive[1] = sum;
  std::copy(body.begin(), body.end(), archive.begin() + 2);
  std::copy(coded.begin(), coded.end(), archive.begin() + 2 + static_cast<std::ptrdiff_t>(body.size()));
  return archive;
}

// A file in the temporary folder that is removed with the object.
class TTempFile {
 public:
  explicit TTempFile(std::span<const uint8_t> content) : folder_("navo_lha"), path_(folder_.File("archive.lzh")) {
    std::ofstream file(path_, std::ios::binary);
    file.write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  navo::test::ScratchFolder folder_;
  std::filesystem::path path_;
};

// lhasa's command that prints the member's decoded bytes to standard output.
inline std::string LhasaPrintCommand(const std::filesystem::path& archive) {
  return std::string(kLhasaProgram) + " pq '" + archive.string() + "'";
}

// The bytes lhasa extracts from the archive, or nothing when lhasa reports a failure.
// Printing does not check the CRC; testing (lhasa t) does, so both run.
inline std::optional<std::vector<uint8_t>> ExtractWithLhasa(std::span<const uint8_t> archive) {
  const TTempFile file(archive);
  const std::string test = std::string(kLhasaProgram) + " tq '" + file.Path().string() + "' >/dev/null 2>&1";
  if (std::system(test.c_str()) != 0) return std::nullopt;
  FILE* pipe = ::popen((LhasaPrintCommand(file.Path()) + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.insert(out.end(), chunk, chunk + n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

}  // namespace navo::test
