// Our report parser judged by Python's html.parser: both must see the same known
// elements in the same order and the same words. The judge script writes one event a line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/html_document.h"
#include "report/html_elements.h"
#include "report/html_writer.h"
#include "support/command_output.h"

namespace navo::test {

inline const std::string kJudgeScript = std::string(NAVO_SOURCE_DIR) + "/tests/report/html_events.py";

struct TParseEvents {
  std::vector<std::string> Tags;  // lower case, document order
  std::string Words;              // every word, single spaces between
};

inline std::string NormalizedWords(const std::string& text) {
  std::istringstream in(text);
  std::string word, result;
  while (in >> word) result += (result.empty() ? "" : " ") + word;
  return result;
}

inline void CollectOurEvents(const TNavoHTMLObject& element, TParseEvents& events, std::string& words) {
  for (int32_t i = 0; i < element.ChildCount(); ++i) {
    const TNavoHTMLObject& child = *element.Child(i);
    if (const auto* text = dynamic_cast<const TNavoHTML_TEXT*>(&child)) {
      for (const std::string& w : text->FWords) words += w + " ";
      continue;
    }
    std::string tag = child.TagName();
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    events.Tags.push_back(tag);
    CollectOurEvents(child, events, words);
  }
}

inline TParseEvents OurEvents(const THTMLStringArray& lines) {
  TNavoHTMLDocument document;
  document.ParseLines(lines);
  TParseEvents events;
  std::string words;
  CollectOurEvents(document, events, words);
  events.Words = NormalizedWords(words);
  return events;
}

inline bool KnownTag(const std::string& tag) {
  static const std::vector<std::string> kKnown{
      "a",  "b",  "blockquote", "body", "br",  "center", "div",    "font", "h1",    "h2",    "h3",    "h4", "h5",
      "h6", "hr", "i",          "img",  "p",   "pre",    "script", "sub",  "sup",   "table", "tbody", "thead",
      "tfoot", "td", "tr", "tt", "u"};
  return std::find(kKnown.begin(), kKnown.end(), tag) != kKnown.end();
}

// What Python saw in the report written to a file; false with its complaints in Error.
inline bool PythonEvents(const THTMLStringArray& lines, const std::string& name, TParseEvents& events, std::string& Error) {
  const std::filesystem::path path = std::filesystem::path(NAVO_BINARY_DIR) / ("judge_" + name + ".html");
  {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
  }
  std::string output;
  const int status = test::CommandOutput("/usr/bin/python3 '" + kJudgeScript + "' '" + path.string() + "'", output)
                         .value_or(-1);
  std::filesystem::remove(path);
  if (status != 0) {
    Error = output;
    return false;
  }
  std::istringstream in(output);
  std::string line, words;
  bool first = true;
  while (std::getline(in, line)) {
    if (line.rfind("S ", 0) == 0) {
      const std::string tag = line.substr(2, line.find(' ', 2) - 2);
      if (!first && KnownTag(tag)) events.Tags.push_back(tag);
      first = false;  // the first tag is the document's own
    } else if (line.rfind("D ", 0) == 0) {
      std::string text = line.substr(2);
      for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, " ");
      for (size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at))
        text.replace(at, 2, " ");
      words += text + " ";
    }
  }
  events.Words = NormalizedWords(words);
  return true;
}

inline void ExpectSameAsPython(const THTMLStringArray& lines, const std::string& name) {
  TParseEvents python;
  std::string error;
  ASSERT_TRUE(PythonEvents(lines, name, python, error)) << error;
  const TParseEvents ours = OurEvents(lines);
  EXPECT_EQ(ours.Tags, python.Tags) << name;
  EXPECT_EQ(ours.Words, python.Words) << name;
}

}  // namespace navo::test
