// A language whose every text is markup, for tests that a report writes translations as
// text: Python's html.parser must see a report written in that language with the same
// elements and attributes as in English (or as in its harmless twin), and the markup must
// come back as its text. Names typed with markup into the model must come back as text too.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/user_strings.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"

namespace navo::test {

// What a translator could put in any text of the language file.
inline std::string HostileTranslation(int32_t Number) {
  return "<script>alert(" + std::to_string(Number) + ")</script> & \"q\"";
}

// The hostile text with every markup character a letter: as long, word for word, so a
// report that breaks its texts into lines at a width lays both languages out alike.
inline std::string HarmlessTwinTranslation(int32_t Number) {
  std::string text = HostileTranslation(Number);
  const auto markup = [](char c) { return std::string_view("<>&\"/").find(c) != std::string_view::npos; };
  std::replace_if(text.begin(), text.end(), markup, 'x');
  return text;
}

// Every user string translated by Translator while the object lives.
class TScopedTranslation {
 public:
  explicit TScopedTranslation(std::string (*Translator)(int32_t)) { SetUserStringTranslator(Translator); }
  ~TScopedTranslation() { SetUserStringTranslator(nullptr); }
  TScopedTranslation(const TScopedTranslation&) = delete;
  TScopedTranslation& operator=(const TScopedTranslation&) = delete;
};

// Every user string translated to markup while the object lives.
class TScopedHostileTranslation : public TScopedTranslation {
 public:
  TScopedHostileTranslation() : TScopedTranslation(HostileTranslation) {}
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

// How a report is judged. AgainstTwin: its shape is compared with the report in the
// harmless twin of the hostile language rather than in English, for a report whose layout
// follows the length of its texts. TypedMarkup: a part of the names the model holds, typed
// with markup, that must read back as text in both languages.
struct TTranslationJudge {
  bool AgainstTwin = false;
  std::string TypedMarkup;
};

// Writes the report once in English (or the harmless twin) and once in the hostile
// language: the same elements and attributes, no script element in either, and the
// hostile texts read back as text, escaped once.
template <class TWrite>
void ExpectTranslationsStayText(TWrite&& Write, const TTranslationJudge& Judge = {}) {
  TReportParse reference;
  if (Judge.AgainstTwin) {
    const TScopedTranslation twin(HarmlessTwinTranslation);
    reference = ParseReport(Write());
  } else {
    reference = ParseReport(Write());
  }
  TReportParse hostile;
  std::vector<std::string> hostileLines;
  {
    const TScopedHostileTranslation language;
    hostileLines = Write();
    hostile = ParseReport(hostileLines);
  }
  ASSERT_FALSE(reference.Shape.empty());
  EXPECT_EQ(hostile.Shape.size(), reference.Shape.size());
  for (size_t i = 0; i < std::min(hostile.Shape.size(), reference.Shape.size()); ++i) {
    if (hostile.Shape[i] == reference.Shape[i]) continue;
    const std::string kept = std::string(NAVO_BINARY_DIR) + "/hostile_report.html";
    std::ofstream file(kept, std::ios::binary);
    for (const std::string& line : hostileLines) file << line << "\n";
    ADD_FAILURE() << "event " << i << " is \"" << hostile.Shape[i] << "\" where the reference has \""
                  << reference.Shape[i] << "\"; the report is kept in " << kept;
    break;
  }
  // No report writes a script: one is the markup of a text or a name.
  const auto script = [](const std::string& Event) {
    return Event == "S script" || Event.rfind("S script ", 0) == 0 || Event == "E script";
  };
  for (const TReportParse* parse : {&reference, &hostile}) {
    EXPECT_TRUE(std::none_of(parse->Shape.begin(), parse->Shape.end(), script)) << "markup became an element";
    if (!Judge.TypedMarkup.empty()) {
      EXPECT_NE(parse->Data.find(Judge.TypedMarkup), std::string::npos) << "a typed name is not text:\n" << parse->Data;
    }
  }
  EXPECT_NE(hostile.Data.find("<script>alert("), std::string::npos) << hostile.Data;
  EXPECT_EQ(hostile.Data.find("&lt;"), std::string::npos) << "escaped twice:\n" << hostile.Data;
}

}  // namespace navo::test
