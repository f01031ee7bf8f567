#include "report/html_parser.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "geometry/formatting.h"
#include "report/html_document.h"
#include "report/html_elements.h"

namespace navo {

std::vector<THTMLTagSpan> BuildTagIndex(const std::string& Text) {
  std::vector<THTMLTagSpan> tags;
  size_t closing = 0;  // the first ">" at or after the last tag's start, once looked up
  bool closingKnown = false;
  for (size_t at = Text.find('<'); at != std::string::npos; at = Text.find('<', at + 1)) {
    if (at + 1 >= Text.size() || Text[at + 1] == '>') continue;
    if (!closingKnown || closing < at) {
      closing = Text.find('>', at + 1);
      if (closing == std::string::npos) closing = Text.size();
      closingKnown = true;
    }
    tags.push_back({at, closing});
  }
  // A tag whose ">" lies beyond the next tag's "<" ends there: reports never put "<" in
  // a tag, and without this cut every "<" of a long run of them would read to the end
  // of the text.
  for (size_t i = 0; i + 1 < tags.size(); ++i) tags[i].End = std::min(tags[i].End, tags[i + 1].Start);
  return tags;
}

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

THTMLTagText ReadTagText(const std::string& Text, const THTMLTagSpan& Tag) {
  THTMLTagText tag;
  size_t first = Tag.Start + 1;
  size_t last = Tag.End;
  tag.Upper.reserve(last - first);
  tag.Source.reserve(last - first);
  bool quoted = false;
  for (size_t i = first; i < last; ++i) {
    char c = Text[i];
    if (c == '"') quoted = !quoted;
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    tag.Source += c;
    tag.Upper += (!quoted && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  first = 0;
  last = tag.Upper.size();
  while (first < last && IsBlank(tag.Upper[first])) ++first;
  while (last > first && IsBlank(tag.Upper[last - 1])) --last;
  tag.Upper = tag.Upper.substr(first, last - first);
  tag.Source = tag.Source.substr(first, last - first);
  return tag;
}

namespace {

// The tag's pieces at spaces outside double quotes, empty ones dropped, as [begin, end).
std::vector<std::pair<size_t, size_t>> TagPieces(const std::string& Upper) {
  std::vector<std::pair<size_t, size_t>> pieces;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i <= Upper.size(); ++i) {
    if (i < Upper.size() && Upper[i] == '"') quoted = !quoted;
    if (i < Upper.size() && (quoted || Upper[i] != ' ')) continue;
    if (i > start) pieces.emplace_back(start, i);
    start = i + 1;
  }
  return pieces;
}

// Pieces 2..n of the tag become the element's attributes.
void ReadAttributes(const THTMLTagText& Tag, const std::vector<std::pair<size_t, size_t>>& Pieces,
                    TNavoHTMLObject& Element) {
  for (size_t i = 1; i < Pieces.size(); ++i) {
    const auto [begin, end] = Pieces[i];
    std::string upper = Tag.Upper.substr(begin, end - begin);
    std::string source = Tag.Source.substr(begin, end - begin);
    for (char& c : upper)
      if (c == '"') c = ' ';
    for (char& c : source)
      if (c == '"') c = ' ';
    const size_t equals = upper.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = Trim(upper.substr(0, equals));
    // File names keep their case, since the file system's names do.
    const std::string& valueText = name == "SRC" ? source : upper;
    Element.AddParameter(name, Trim(valueText.substr(equals + 1)));
  }
  Element.ReadParameters();
}

// An element open during the parse and the text of the start tag that opened it.
struct TOpenElement {
  TNavoHTMLObject* Element;
  std::string OpeningTag;
};

// Ends the innermost open element; an element that lists the tag which opened the one
// just ended among its own end tags ends with it ("<P>" inside a P ends the outer P).
void EndInnermost(std::vector<TOpenElement>& Open) {
  std::string opening;
  do {
    opening = std::move(Open.back().OpeningTag);
    Open.pop_back();
  } while (Open.size() > 1 && Open.back().Element->InEndtags(opening));
}

// The text between two tags goes, once, to the element open there.
void TakeTextRun(std::string_view Run, TNavoHTMLObject& Element) {
  if (!Element.ExtractHTMLText() || Run.empty()) return;
  auto text = std::make_unique<TNavoHTML_TEXT>(Element.Viewer());
  text->FOwner = &Element;
  text->Filter(Run);
  if (text->NoWords() > 0) Element.AddChildObject(std::move(text));
}

}  // namespace

void ParseHTMLText(const std::string& Text, TNavoHTMLDocument& Document) {
  const std::vector<THTMLTagSpan> tags = BuildTagIndex(Text);
  std::vector<TOpenElement> open{{&Document, ""}};
  size_t textTakenBefore = 0;  // the text before tags[textTakenBefore] has been given away
  size_t readAt = SIZE_MAX;    // the tag held in tag, read once however often it is met
  THTMLTagText tag;
  std::vector<std::pair<size_t, size_t>> pieces;
  for (size_t at = 1; at < tags.size();) {
    TNavoHTMLObject& current = *open.back().Element;
    if (textTakenBefore < at) {
      const THTMLTagSpan& before = tags[at - 1];
      const size_t start = before.End < Text.size() && Text[before.End] == '>' ? before.End + 1 : before.End;
      if (tags[at].Start > start) TakeTextRun(std::string_view(Text).substr(start, tags[at].Start - start), current);
      textTakenBefore = at;
    }
    if (readAt != at) {
      tag = ReadTagText(Text, tags[at]);
      pieces = TagPieces(tag.Upper);
      readAt = at;
    }
    const std::string_view name =
        pieces.empty() ? std::string_view() : std::string_view(tag.Upper).substr(pieces[0].first, pieces[0].second - pieces[0].first);
    std::unique_ptr<TNavoHTMLObject> made = open.size() <= kMaxHTMLDepth ? CreateHTMLElement(name, &Document) : nullptr;
    if (made) {
      TNavoHTMLObject* child = current.AddChildObject(std::move(made));
      ReadAttributes(tag, pieces, *child);
      if (auto* body = dynamic_cast<TNavoHTML_BODY*>(child)) Document.SetBody(body);
      ++at;
      if (!child->IsEmptyElement()) open.push_back({child, tag.Upper});
      else if (open.size() > 1 && current.InEndtags(tag.Upper)) EndInnermost(open);
    } else if (open.size() > 1 && current.InEndtags(tag.Upper)) {
      EndInnermost(open);  // the end tag stays for the enclosing elements
    } else {
      ++at;
    }
  }
}

}  // namespace navo
