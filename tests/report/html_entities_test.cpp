#include "report/html_entities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"
#include "support/python_judge.h"

namespace navo {
namespace {

TEST(ReplaceHtmlEntities, Table) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      // A terminator is needed, except for an entity that is the whole text.
      {"&deg;", "\u00B0"},
      {"&deg", "\u00B0"},
      {"heel &deg", "heel &deg"},
      {"heel 5&deg;", "heel 5\u00B0"},
      {"5&deg more", "5\u00B0more"},  // a space ends the entity and goes with it
      {"&lt;x&gt;", "<x>"},
      {"&lt;&gt;", "<>"},
      {"a &amp; b", "a & b"},
      // The scan stays on the replacement: "&amp;" then "lt;" makes "<".
      {"&amp;lt;", "<"},
      {"&amp;amp;amp;", "&"},
      {"&nbsp;x", " x"},
      {"&quot;q&quot;", "\"q\""},
      {"&eacute;&ocirc;&copy;", "\u00E9\u00F4\u00A9"},
      // Names are exact.
      {"&DEG;", "&DEG;"},
      {"&unknown; x", "&unknown; x"},
      {"& ;", "& ;"},
      {"&;", "&;"},
      {"&", "&"},
      {"a&", "a&"},
      {"&&lt;", "&<"},
      // Decimal codes become UTF-8.
      {"&#65;", "A"},
      {"&#065;B", "AB"},
      {"&#65", "A"},
      {"&#176;", "\u00B0"},
      {"&#8364; 5", "\u20AC 5"},
      {"&#128512;", "\U0001F600"},
      {"&#1114111;", "\U0010FFFF"},
      {"&#38;lt;", "<"},
      // What is not a character stays as written.
      {"&#", "&#"},
      {"&#;", "&#;"},
      {"&#x41;", "&#x41;"},
      {"&#x41", "&#x41"},
      {"&#-5;", "&#-5;"},
      {"&#+5;", "&#+5;"},
      {"&#5a;", "&#5a;"},
      // Codes of no character become the replacement character.
      {"&#99999999999", "\uFFFD"},
      {"&#99999999999999999999999999;", "\uFFFD"},
      {"&#0", "\uFFFD"},
      {"&#0;x", "\uFFFDx"},
      {"a &#00;", "a \uFFFD"},
      {"&#1114112;", "\uFFFD"},
      {"&#55296;", "\uFFFD"},
      {"&#57343;", "\uFFFD"},
      {"&#55295;", "\uD7FF"},
      {"&#57344;", "\uE000"},
      {"&#4294967361;", "\uFFFD"},  // 2^32 + 65 must not wrap to "A"
  };
  for (const auto& [text, expected] : cases) {
    std::string decoded = text;
    ReplaceHtmlEntities(decoded);
    EXPECT_EQ(decoded, expected) << text;
  }
}

TEST(ReplaceHtmlEntities, LongInputsEnd) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "&amp;amp;";
  ReplaceHtmlEntities(text);
  // Each "&amp;amp;" decodes twice; the "&" left then meets the next one's "&amp".
  EXPECT_EQ(text, std::string(20000, '&'));
  std::string ampersands(100000, '&');
  ReplaceHtmlEntities(ampersands);
  EXPECT_EQ(ampersands, std::string(100000, '&'));
}

// Every character HTML 4 names, as Python's table of them gives it (its HTML 5 reading,
// which places the angle brackets on their current code points), decodes as the
// character itself: a report head "KN sin(&oslash;)" never shows the entity as text.
TEST(ReplaceHtmlEntities, EveryNameOfHtml4) {
  std::string listed;
  ASSERT_TRUE(test::RunPython("import html.entities as h\n"
                              "for name in sorted(h.name2codepoint):\n"
                              "    print(name, ord(h.html5[name + ';']))\n",
                              "", listed));
  std::istringstream lines(listed);
  std::string name;
  uint32_t code = 0;
  int32_t count = 0;
  while (lines >> name >> code) {
    ++count;
    std::string expected;
    AppendUtf8(expected, code == 0xA0 ? U' ' : static_cast<char32_t>(code));  // nbsp reads as a space
    for (const std::string& terminator : {std::string(";"), std::string(" ")}) {
      std::string text = "KN sin(&" + name + terminator + ")";
      ReplaceHtmlEntities(text);
      EXPECT_EQ(text, "KN sin(" + expected + ")") << name;
    }
    std::string whole = "&" + name;
    ReplaceHtmlEntities(whole);
    EXPECT_EQ(whole, expected) << name;
  }
  EXPECT_EQ(count, 252);
}

}  // namespace
}  // namespace navo
