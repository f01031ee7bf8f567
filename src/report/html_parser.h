// Cuts a report's HTML into tags and text runs and builds the element tree from them.
// It never fails on structure: unknown tags, stray end tags and text outside any element
// that keeps text are skipped, and every step moves on, so any input ends in time
// proportional to its length. Nesting stops at kMaxHTMLDepth open elements; deeper
// start tags are skipped like unknown ones, so the tree's depth stays bounded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace navo {

class TNavoHTMLDocument;

constexpr size_t kMaxHTMLDepth = 256;

// One "<": where it is and where its text ends: at its ">", or at the next tag's "<"
// when that comes first, or at the end of the text.
struct THTMLTagSpan {
  size_t Start = 0;
  size_t End = 0;
};

// Every "<" that is not the last character and not directly followed by ">" opens a tag.
std::vector<THTMLTagSpan> BuildTagIndex(const std::string& Text);

// A tag as the parser reads it: the characters after "<" up to its ">", tab, CR and LF
// turned into spaces, letters outside double quotes raised, trimmed. Source keeps the
// letters as written (same length and positions), for values whose case matters.
struct THTMLTagText {
  std::string Upper;
  std::string Source;
};
THTMLTagText ReadTagText(const std::string& Text, const THTMLTagSpan& Tag);

// Builds Document's tree from Text. The first tag is the document's own and is not
// read; Document must be empty.
void ParseHTMLText(const std::string& Text, TNavoHTMLDocument& Document);

}  // namespace navo
