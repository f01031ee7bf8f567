// A language whose every text is markup, for tests that a report writes translations as
// text: Python's html.parser must see a report written in that language with the same
// elements and attributes as in English, and the markup must come back as its text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"

namespace navo::test {

// What a translator could put in any text of the language file.
inline std::string HostileTranslation(int32_t Number) {
  return "<script>alert(" + std::to_string(Number) + ")</script> & \"q\"";
}

// Every user string translated to markup while the object lives.
class TScopedHostileTranslation {
 public:
  TScopedHostileTranslation() { SetUserStringTranslator(HostileTranslation); }
  ~TScopedHostileTranslation() { SetUserStringTranslator(nullptr); }
  TScopedHostileTranslation(const TScopedHostileTranslation&) = delete;
  TScopedHostileTranslation& operator=(const TScopedHostileTranslation&) = delete;
};

// A report as Python's html.parser reads it: its start tags with their attribute names
// and its end tags, and its texts with the entities decoded.
struct TReportParse {
  std::vector<std::string> Shape;
  std::string Data;
};

inline TReportParse ParseReport(const std::vector<std::string>& Lines) {
  const ScratchFolder folder("navo_hostile");
  const std::string path = folder.File("report.html");
  {
    std::ofstream file(path, std::ios::binary);
    for (const std::string& line : Lines) file << line << "\n";
  }
  const std::string script = std::string(NAVO_SOURCE_DIR) + "/tests/report/html_events.py";
  std::string output;
  // Faults of the report's nesting are part of its shape: written alike in both languages.
  const std::optional<int> status =
      CommandOutput("/usr/bin/python3 '" + script + "' --names --keep-going '" + path + "'", output);
  EXPECT_TRUE(status.has_value() && *status == 0) << output;
  TReportParse parse;
  std::istringstream events(output);
  for (std::string line; std::getline(events, line);) {
    if (line.rfind("D ", 0) == 0)
      parse.Data += line.substr(2) + "\n";
    else
      parse.Shape.push_back(line);
  }
  return parse;
}

// Writes the report once in English and once in the hostile language: the same elements
// and attributes, and the hostile texts read back as text, escaped once.
template <class TWrite>
void ExpectTranslationsStayText(TWrite&& Write) {
  const TReportParse english = ParseReport(Write());
  TReportParse hostile;
  std::vector<std::string> hostileLines;
  {
    const TScopedHostileTranslation language;
    hostileLines = Write();
    hostile = ParseReport(hostileLines);
  }
  ASSERT_FALSE(english.Shape.empty());
  EXPECT_EQ(hostile.Shape.size(), english.Shape.size());
  for (size_t i = 0; i < std::min(hostile.Shape.size(), english.Shape.size()); ++i) {
    if (hostile.Shape[i] == english.Shape[i]) continue;
    const std::string kept = std::string(NAVO_BINARY_DIR) + "/hostile_report.html";
    std::ofstream file(kept, std::ios::binary);
    for (const std::string& line : hostileLines) file << line << "\n";
    ADD_FAILURE() << "event " << i << " is \"" << hostile.Shape[i] << "\" where English has \"" << english.Shape[i]
                  << "\"; the report is kept in " << kept;
    break;
  }
  EXPECT_NE(hostile.Data.find("<script>alert("), std::string::npos) << hostile.Data;
  EXPECT_EQ(hostile.Data.find("&lt;"), std::string::npos) << "escaped twice:\n" << hostile.Data;
}

}  // namespace navo::test
