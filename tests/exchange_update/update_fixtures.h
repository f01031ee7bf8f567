// Small packages and lists for the update tests, written field by field as the format
// lays them out, so that the readers are judged against bytes of the tests' own making.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "foundation/file_buffer.h"

namespace navo::test {

inline void WriteFile(const std::filesystem::path& Path, const std::string& Bytes) {
  std::filesystem::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Bytes;
}

inline std::string ReadFile(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TPackageFile {
  std::string Name;
  std::string Bytes;
  double Date = 45000.5;
};

struct TPackageHeading {
  int32_t Version = 1;
  std::string Description = "A package";
  int32_t Module = 0;
  int32_t Build = 200;
  bool Network = false;
};

// The bytes of a package holding Files (sizes summed into the total unless TotalSize is
// given), with Lines as its change log.
inline void WritePackage(TNavoFileBuffer& Out, const std::vector<TPackageFile>& Files,
                         const TPackageHeading& Heading = {}, const std::vector<std::string>& Lines = {},
                         int64_t TotalSize = -1) {
  int64_t total = 0;
  for (const TPackageFile& file : Files) total += static_cast<int64_t>(file.Bytes.size());
  Out.Add(Heading.Version);
  Out.Add(Heading.Description);
  Out.Add(Heading.Module);
  Out.Add(Heading.Build);
  Out.Add(false);
  Out.Add(false);
  Out.Add(Heading.Network);
  Out.Add(TotalSize >= 0 ? TotalSize : total);
  Out.Add(static_cast<int32_t>(Files.size()));
  for (const TPackageFile& file : Files) {
    Out.Add(file.Name);
    Out.AddDateTime(file.Date);
    Out.Add(static_cast<int64_t>(file.Bytes.size()));
    if (file.Bytes.empty()) continue;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.Bytes.data()), file.Bytes.size());
    Out.Add(bytes);
    Out.Add(ComputeChecksum(bytes));
  }
  Out.Add(static_cast<int32_t>(Lines.size()));
  for (const std::string& line : Lines) Out.Add(line);
}

}  // namespace navo::test
