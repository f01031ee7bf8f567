// Saving files without ever destroying the one that was there: the data goes to a new
// file beside the target, is flushed to disk, and only then renamed over the target.
// A failed or interrupted save leaves the previous file byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace navo {

// Writes a file piece by piece, then Commit() puts it in place. Without a successful
// Commit() (also when destroyed early) the temporary file is removed and the target is
// untouched. Every call after a failure is a no-op that returns false.
class TAtomicFileWriter {
 public:
  explicit TAtomicFileWriter(const std::filesystem::path& target);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  bool Write(std::span<const uint8_t> bytes);
  bool Write(std::string_view text);
  // Flushes, closes and renames over the target; false on any failure so far.
  bool Commit();

  bool Failed() const { return !FError.empty(); }
  // Why the save failed, naming the file: empty while all went well.
  const std::string& ErrorMessage() const { return FError; }

 private:
  void Fail(const std::string& what, int errorNumber);
  void Discard();

  std::filesystem::path FTarget;
  std::filesystem::path FTemporary;
  int FHandle = -1;
  bool FCommitted = false;
  std::string FError;
};

// Saves bytes as the whole file target. False on failure, with the reason in
// errorMessage when given; the previous file is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* errorMessage = nullptr);
bool WriteFileAtomically(const std::filesystem::path& target, std::initializer_list<std::span<const uint8_t>> pieces,
                         std::string* errorMessage = nullptr);

}  // namespace navo
