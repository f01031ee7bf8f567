// What an exchange file operation did: whether the file was handled whole, the message
// to show when it was not, the warnings met on the way, and how much it added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

enum class TNavoExchangeStatus {
  Done,         // the file was written, or read and merged
  NothingToDo,  // nothing to write, or the file holds nothing to add
  Refused,      // the file cannot be read (newer version, damaged, cut short): nothing changed
  Failed        // the file could not be written or opened
};

struct TNavoExchangeResult {
  TNavoExchangeStatus Status = TNavoExchangeStatus::NothingToDo;
  // The text to show for Refused and Failed.
  std::string Message;
  // One line per problem met while merging (a tank not located, an invalid text line).
  std::vector<std::string> Warnings;
  // Load cases or weight items added to the model.
  int32_t Added = 0;
};

// A description as the exchange files compare them: blanks removed at both ends and
// letters upper-cased.
std::string ExchangeKey(const std::string& Text);

}  // namespace navo
