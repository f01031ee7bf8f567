/*
 * Reads XML text into a tree of nodes, looks up elements and attributes in it and writes the tree
 * out as lines. A load clears the document, keeps the text in FOrgtext with uniform line ends and
 * lets Parse turn the tags from ScanTags into nodes, with a stack of open elements. A node holds
 * only positions in FOrgtext, and Data climbs to the document to cut its text out on demand, so a
 * node needs its document for that. Parsed node names are in capitals, and AssembleNodes raises
 * the name asked for to match.
 */
#include "exchange/formats/xml_document.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "platform/text_encoding.h"

namespace navo {

namespace xml_detail {

bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }

std::string Trimmed(const std::string& Text) {
  size_t first = 0;
  size_t last = Text.size();
  while (first < last && IsBlank(Text[first])) ++first;
  while (last > first && IsBlank(Text[last - 1])) --last;
  return Text.substr(first, last - first);
}

// A tag's "<" and its ">"; End −1 when the text ends (or another "<" comes) first.
struct TXMLTag {
  // StartPos is the "<" itself and EndPos the ">" itself, both counted from the start of the text.
  int64_t StartPos = 0;
  int64_t EndPos = -1;
};

// At must not be beyond the end of Text, or the subtraction would wrap. With AnyCase the Prefix
// must be given in capitals.
bool StartsWith(const std::string& Text, size_t At, std::string_view Prefix, bool AnyCase = false) {
  if (Text.size() - At < Prefix.size()) return false;
  const std::string_view part(Text.data() + At, Prefix.size());
  return AnyCase ? UpperCase(std::string(part)) == Prefix : part == Prefix;
}

// The tags of the text. Comments and CDATA sections are passed over whole (a CDATA
// section is text), and a ">" inside quotes does not end a tag. A document-type or
// entity declaration, the doors to expansion and to outside files, is refused.
std::vector<TXMLTag> ScanTags(const std::string& Text) {
  std::vector<TXMLTag> tags;
  size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] != '<') {
      ++i;
      continue;
    }
    if (StartsWith(Text, i, "<!--") || StartsWith(Text, i, "<![CDATA[")) {
      // The third character tells the two apart: "-" in "<!--", "[" in "<![CDATA[". The search for
      // the end starts behind the opening mark, 4 or 9 characters long, so the mark cannot close
      // itself.
      const bool comment = Text[i + 2] == '-';
      const size_t close = Text.find(comment ? "-->" : "]]>", i + (comment ? 4 : 9));
      // An unclosed comment or section swallows the rest of the text; the tags found before it
      // stand.
      if (close == std::string::npos) break;
      i = close + 3;
      continue;
    }
    if (StartsWith(Text, i, "<!DOCTYPE", true) || StartsWith(Text, i, "<!ENTITY", true))
      throw TNavoXMLError(GetUserString(5178));
    size_t j = i + 1;
    char quote = 0;
    for (; j < Text.size(); ++j) {
      const char c = Text[j];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>' || c == '<') {
        break;
      }
    }
    // In "a < b <c>" the first "<" meets another before any ">", so it is kept with End −1, and
    // scanning resumes at the second, which gives the tag of c.
    const bool closed = j < Text.size() && Text[j] == '>';
    tags.push_back({static_cast<int64_t>(i), closed ? static_cast<int64_t>(j) : -1});
    i = closed ? j + 1 : j;
  }
  return tags;
}

// The five predefined entities and numeric character references decoded; anything else
// (an unknown name, a reference without ";") stays as written, never expanded.
std::string DecodeEntities(std::string_view Text) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // The ";" may be at most 10 characters after the "&". The longest code point in hexadecimal,
    // "&#x10FFFF;", has it at 9, while an "&" far ahead of some later ";" stays plain text.
    const size_t semicolon = Text[i] == '&' ? Text.find(';', i) : std::string_view::npos;
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out += Text[i];
      continue;
    }
    const std::string_view name = Text.substr(i + 1, semicolon - i - 1);
    bool done = false;
    for (const auto& [entity, c] : kNamed)
      if (name == entity) {
        out += c;
        done = true;
      }
    if (!done && name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t code = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // The digits must be used up to the last one, so "&#12a;" stays as written. Zero, the
      // surrogates D800 to DFFF and values above 10FFFF are left alone too.
      if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
          code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        AppendUtf8(out, static_cast<char32_t>(code));
        done = true;
      }
    }
    if (!done) {
      // Only the "&" is copied; the loop goes on with the next character, so the rest follows as
      // plain text.
      out += Text[i];
      continue;
    }
    // Decoded characters are not looked at again: "&amp;lt;" gives "&lt;" and not "<".
    i = semicolon;
  }
  return out;
}

// An element's text: comments left out, CDATA sections taken as they stand, entities
// decoded in the rest.
std::string ElementText(std::string_view Raw) {
  std::string out;
  size_t i = 0;
  while (i < Raw.size()) {
    const size_t comment = Raw.find("<!--", i), cdata = Raw.find("<![CDATA[", i);
    // Whichever opens first decides, so "<!--" inside a CDATA section is text. A mark that is not
    // found is npos, the largest value, and loses the comparison.
    const size_t next = std::min(comment, cdata);
    out += DecodeEntities(Raw.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
    if (next == std::string_view::npos) break;
    const bool isComment = next == comment;
    const size_t open = next + (isComment ? 4 : 9);
    const size_t close = Raw.find(isComment ? "-->" : "]]>", open);
    // A comment or section without an end runs to the end of Raw.
    const size_t stop = close == std::string_view::npos ? Raw.size() : close;
    if (!isComment) out += Raw.substr(open, stop - open);
    i = close == std::string_view::npos ? Raw.size() : close + 3;
  }
  return out;
}

// Splits a tag's text into its name and attributes: a value in double or single quotes
// is taken whole, blanks and all, and its entities decoded.
std::string ParseTag(const std::string& Text, TXMLParameterList& Parameters) {
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < Text.size() && IsBlank(Text[i])) ++i;
  };
  // Stops at "=" as well as at blanks, so it also returns an empty word when it stands on one.
  const auto word = [&] {
    const size_t start = i;
    while (i < Text.size() && !IsBlank(Text[i]) && Text[i] != '=') ++i;
    return Text.substr(start, i - start);
  };
  skipBlanks();
  const std::string name = word();
  while (i < Text.size()) {
    skipBlanks();
    const std::string attribute = word();
    skipBlanks();
    // Each round has to move on: at a stray "=" word() takes nothing, and without the step below
    // the loop would not end.
    if (i >= Text.size() || Text[i] != '=') {
      // A stray "=" or a word without a value is passed over.
      if (attribute.empty() && i < Text.size()) ++i;
      continue;
    }
    ++i;
    skipBlanks();
    std::string value;
    if (i < Text.size() && (Text[i] == '"' || Text[i] == '\'')) {
      const size_t close = Text.find(Text[i], i + 1);
      // An unclosed quote takes the rest of the tag. The position then ends up one past the size,
      // which is why the loops test with "<".
      const size_t end = close == std::string::npos ? Text.size() : close;
      value = Text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      value = word();
    }
    // A value without a name is dropped. Repeated names are all kept in order, and HasParam
    // answers with the first.
    if (!attribute.empty()) Parameters.push_back({attribute, DecodeEntities(value)});
  }
  return name;
}

// Lines joined with carriage return and line feed, whatever the file used.
std::string JoinedLines(const std::string& Raw) {
  std::string text;
  text.reserve(Raw.size() + Raw.size() / 16);
  for (size_t i = 0; i < Raw.size(); ++i) {
    const char c = Raw[i];
    if (c == '\r') {
      text += "\r\n";
      // The pair counts as one line end; without this step its line feed would add a second.
      if (i + 1 < Raw.size() && Raw[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace xml_detail

// A single quote passes unchanged, which suits Save, as it puts values in double quotes.
std::string XmlEscape(const std::string& Value) {
  std::string out;
  for (const char c : Value) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// The parts are views into Text and live only as long as it does. Runs of blanks give no empty
// parts.
std::vector<std::string_view> XMLSplitAtBlanks(std::string_view Text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < Text.size()) {
    while (i < Text.size() && xml_detail::IsBlank(Text[i])) ++i;
    const size_t start = i;
    while (i < Text.size() && !xml_detail::IsBlank(Text[i])) ++i;
    if (i > start) parts.push_back(Text.substr(start, i - start));
  }
  return parts;
}

// ---- TNavoXMLNode ----

TNavoXMLNode::TNavoXMLNode(TNavoXMLNode* Owner) : FOwner(Owner) {}

TNavoXMLNode::~TNavoXMLNode() {
  // Deep trees are released without deep recursion: children are detached level by level.
  std::vector<std::unique_ptr<TNavoXMLNode>> pending = std::move(FChildObjects);
  while (!pending.empty()) {
    std::unique_ptr<TNavoXMLNode> node = std::move(pending.back());
    pending.pop_back();
    // The children move out before the node is released at the end of this round, so its own
    // destructor finds none and does not nest.
    for (auto& child : node->FChildObjects) pending.push_back(std::move(child));
    node->FChildObjects.clear();
  }
}

TNavoXMLNode* TNavoXMLNode::Child(int32_t Index) const {
  if (Index < 0 || Index >= ChildCount()) return nullptr;
  return FChildObjects[static_cast<size_t>(Index)].get();
}

// Counts the steps up to the document, which is level 0, so its direct children are at 1. A node
// without an owner is at 0 as well.
int32_t TNavoXMLNode::Level() const {
  int32_t level = 0;
  for (const TNavoXMLNode* n = this; n->FOwner != nullptr && dynamic_cast<const TNavoXMLDocument*>(n) == nullptr;
       n = n->FOwner)
    ++level;
  return level;
}

// Counts the descendants without the node itself: two children, one with three of its own, give 2
// + 3 = 5. The list of pending nodes takes the place of recursion.
int32_t TNavoXMLNode::TotalCount() const {
  int32_t count = 0;
  std::vector<const TNavoXMLNode*> pending{this};
  while (!pending.empty()) {
    const TNavoXMLNode* node = pending.back();
    pending.pop_back();
    count += node->ChildCount();
    for (const auto& child : node->FChildObjects) pending.push_back(child.get());
  }
  return count;
}

TNavoXMLDocument* TNavoXMLNode::Document() {
  for (TNavoXMLNode* n = this; n != nullptr; n = n->FOwner)
    if (auto* document = dynamic_cast<TNavoXMLDocument*>(n)) return document;
  return nullptr;
}

std::string TNavoXMLNode::Data() {
  TNavoXMLDocument* document = Document();
  // An end before the start is the form an element without text has, as in "<a></a>".
  if (document == nullptr || FDataEnd < FDataStart) return {};
  const std::string& text = document->Text();
  // Positions outside the current text give an empty string here, before substr could throw or cut
  // short.
  if (FDataStart < 0 || FDataEnd >= static_cast<int64_t>(text.size())) return {};
  const int64_t length = FDataEnd - FDataStart + 1;
  return xml_detail::Trimmed(xml_detail::ElementText(
      std::string_view(text).substr(static_cast<size_t>(FDataStart), static_cast<size_t>(length))));
}

// Takes ownership of Child, which must not be null. The returned pointer stays good when more
// children are added, since the vector holds unique_ptrs and not the nodes.
TNavoXMLNode* TNavoXMLNode::Add(std::unique_ptr<TNavoXMLNode> Child) {
  Child->FOwner = this;
  FChildObjects.push_back(std::move(Child));
  return FChildObjects.back().get();
}

// Appends to Dest without clearing it, in document order: a match comes before the matches beneath
// it. Without Recursive only direct children are looked at.
void TNavoXMLNode::AssembleNodes(const std::string& NodeName, std::vector<TNavoXMLNode*>& Dest,
                                 bool Recursive) const {
  const std::string name = UpperCase(NodeName);
  for (const auto& child : FChildObjects) {
    if (child->FNodeName == name) Dest.push_back(child.get());
    if (Recursive) child->AssembleNodes(NodeName, Dest, true);
  }
}

// Value is written only when the parameter is found, and then in capitals; the spelling of the
// file remains in FParameters.
bool TNavoXMLNode::HasParam(const std::string& ParameterName, std::string& Value) const {
  const std::string name = UpperCase(ParameterName);
  for (const TXMLParameter& p : FParameters) {
    if (UpperCase(p.Name) != name) continue;
    Value = UpperCase(p.value);
    return true;
  }
  return false;
}

void TNavoXMLNode::Clear() {
  FChildObjects.clear();
  FParameters.clear();
}

void TNavoXMLNode::Save(std::vector<std::string>& Strings) const {
  const std::string name = LowerCase(FNodeName);
  std::string line = "<" + name;
  for (const TXMLParameter& p : FParameters) line += " " + p.Name + "=\"" + XmlEscape(p.value) + "\"";
  // The name of a declaration still has its leading "?", so only the closing one is added, and no
  // end tag follows.
  const bool declaration = !name.empty() && name[0] == '?';
  line += declaration ? "?>" : ">";
  Strings.push_back(line);
  if (declaration) return;
  for (const auto& child : FChildObjects) child->Save(Strings);
  Strings.push_back("</" + name + ">");
}

// ---- TNavoXMLDocument ----

TNavoXMLDocument::TNavoXMLDocument() : TNavoXMLNode(nullptr) { FNodeName = "ROOT"; }

TNavoXMLDocument::~TNavoXMLDocument() = default;

void TNavoXMLDocument::Clear() {
  // Nodes and text go together, because the positions in the nodes mean nothing without FOrgtext.
  TNavoXMLNode::Clear();
  FOrgtext.clear();
  FNodeName = "ROOT";
}

void TNavoXMLDocument::LoadFromFile(const std::filesystem::path& Filename) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(Filename, error);
  if (error || !std::filesystem::is_regular_file(Filename, error))
    throw TNavoXMLError(FormatUserString(5179, {Filename.string()}));
  if (size > kMaxFileBytes)
    throw TNavoXMLError(FormatUserString(5180, {Filename.string()}));
  std::ifstream in(Filename, std::ios::binary);
  if (!in) throw TNavoXMLError(FormatUserString(5179, {Filename.string()}));
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadFromText(raw);
}

void TNavoXMLDocument::LoadFromText(const std::string& Text) {
  Clear();
  // Tested here too, since text can come in without passing through LoadFromFile.
  if (Text.size() > kMaxFileBytes) throw TNavoXMLError(GetUserString(5181));
  // Must come before Parse: the positions refer to this joined text, where a lone line feed has
  // become two characters.
  FOrgtext = xml_detail::JoinedLines(Text);
  try {
    Parse();
  } catch (...) {
    Clear();
    throw;
  }
}

void TNavoXMLDocument::Parse() {
  using xml_detail::TXMLTag;
  const std::vector<TXMLTag> tags = xml_detail::ScanTags(FOrgtext);
  const auto tagCount = static_cast<int32_t>(std::min<size_t>(tags.size(), INT32_MAX));
  if (FProgressBar != nullptr) {
    FProgressBar->SetMax(tagCount);
    FProgressBar->SetPosition(0);
  }
  // The elements being filled, innermost last; the document is always at the bottom.
  std::vector<TNavoXMLNode*> open{this};
  for (size_t position = 0; position < tags.size();) {
    // From here on position is the index of the following tag, which marks where this element's
    // text ends.
    const TXMLTag tag = tags[position++];
    if (FProgressBar != nullptr && (position % 50 == 0 || position == tags.size()))
      FProgressBar->SetPosition(static_cast<int32_t>(std::min<size_t>(position, INT32_MAX)));
    // An unclosed tag makes no node, yet its "<" still ends the text of the element before it.
    if (tag.EndPos < 0) continue;
    std::string text = FOrgtext.substr(static_cast<size_t>(tag.StartPos) + 1,
                                       static_cast<size_t>(tag.EndPos - tag.StartPos - 1));
    text = xml_detail::Trimmed(text);
    if (text.empty()) continue;
    // The size test keeps a lone "?" from serving as both ends.
    const bool declaration = text.size() >= 2 && text.front() == '?' && text.back() == '?';
    if (declaration) text.pop_back();
    bool empty = false;
    if (!declaration && text.back() == '/') {
      empty = true;
      text.pop_back();
    }
    // "</>" comes to this: its "/" was taken for the mark of an empty element, and nothing is
    // left.
    if (text.empty() || xml_detail::IsBlank(text[0])) continue;
    if (text[0] == '/') {
      // Any end tag closes the current element; at the top it is passed over.
      if (open.size() > 1) open.pop_back();
      continue;
    }
    auto node = std::make_unique<TNavoXMLNode>(nullptr);
    node->FNodeName = UpperCase(xml_detail::ParseTag(text, node->FParameters));
    // Both positions are included: "<a>x</a>" gives 3 and 3. The text reaches only to the next
    // tag, so with child elements it is the part before the first child. After the last tag there
    // is no end to set, and the positions keep their defaults.
    if (position < tags.size()) {
      node->FDataStart = tag.EndPos + 1;
      node->FDataEnd = tags[position].StartPos - 1;
    }
    TNavoXMLNode* child = open.back()->Add(std::move(node));
    // No end tag is expected for these; pushed, they would take the elements that follow as
    // children.
    if (empty || declaration) continue;
    // The document counts in the size, so kMaxNesting elements may be open below it, and one more
    // is refused.
    if (static_cast<int32_t>(open.size()) > kMaxNesting)
      throw TNavoXMLError(FormatUserString(5182, {std::to_string(kMaxNesting)}));
    open.push_back(child);
  }
  if (FProgressBar != nullptr) FProgressBar->SetPosition(0);
}

// The document's own name, ROOT, is not written; its children are the top level of the output.
void TNavoXMLDocument::Save(std::vector<std::string>& Strings) const {
  for (const auto& child : FChildObjects) child->Save(Strings);
}

bool TNavoXMLDocument::SaveToFile(const std::filesystem::path& Filename) const {
  std::vector<std::string> lines;
  Save(lines);
  // A failed write returns before Commit, so only a complete set of lines is committed.
  TAtomicFileWriter out(Filename);
  for (const std::string& line : lines)
    if (!out.Write(line) || !out.Write(std::string_view("\r\n"))) return false;
  return out.Commit();
}

}  // namespace navo
