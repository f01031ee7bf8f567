#include "exchange/formats/xml_document.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "foundation/atomic_file.h"
#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"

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

// A "<" and the last ">" met after it before the next "<"; End −1 when there is none.
struct TXMLTag {
  int64_t StartPos = 0;
  int64_t EndPos = -1;
};

std::vector<TXMLTag> ScanTags(const std::string& Text) {
  std::vector<TXMLTag> tags;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '<')
      tags.push_back({static_cast<int64_t>(i), -1});
    else if (Text[i] == '>' && !tags.empty())
      tags.back().EndPos = static_cast<int64_t>(i);
  }
  return tags;
}

// Whether the tag text declares a document type or an entity: the doors to expansion
// and to outside files, which the reader keeps shut.
bool IsDeclaration(const std::string& TagText) {
  const std::string upper = UpperCase(TagText.substr(0, 8));
  return upper.rfind("!DOCTYPE", 0) == 0 || upper.rfind("!ENTITY", 0) == 0;
}

// Lines joined with carriage return and line feed, whatever the file used.
std::string JoinedLines(const std::string& Raw) {
  std::string text;
  text.reserve(Raw.size() + Raw.size() / 16);
  for (size_t i = 0; i < Raw.size(); ++i) {
    const char c = Raw[i];
    if (c == '\r') {
      text += "\r\n";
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
    for (auto& child : node->FChildObjects) pending.push_back(std::move(child));
    node->FChildObjects.clear();
  }
}

TNavoXMLNode* TNavoXMLNode::Child(int32_t Index) const {
  if (Index < 0 || Index >= ChildCount()) return nullptr;
  return FChildObjects[static_cast<size_t>(Index)].get();
}

int32_t TNavoXMLNode::Level() const {
  int32_t level = 0;
  for (const TNavoXMLNode* n = this; n->FOwner != nullptr && dynamic_cast<const TNavoXMLDocument*>(n) == nullptr;
       n = n->FOwner)
    ++level;
  return level;
}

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
  if (document == nullptr || FDataEnd < FDataStart) return {};
  const std::string& text = document->Text();
  if (FDataStart < 0 || FDataEnd >= static_cast<int64_t>(text.size())) return {};
  const int64_t length = FDataEnd - FDataStart + 1;
  if (length < 3) return {};
  return xml_detail::Trimmed(text.substr(static_cast<size_t>(FDataStart), static_cast<size_t>(length)));
}

TNavoXMLNode* TNavoXMLNode::Add(std::unique_ptr<TNavoXMLNode> Child) {
  Child->FOwner = this;
  FChildObjects.push_back(std::move(Child));
  return FChildObjects.back().get();
}

void TNavoXMLNode::AssembleNodes(const std::string& NodeName, std::vector<TNavoXMLNode*>& Dest,
                                 bool Recursive) const {
  const std::string name = UpperCase(NodeName);
  for (const auto& child : FChildObjects) {
    if (child->FNodeName == name) Dest.push_back(child.get());
    if (Recursive) child->AssembleNodes(NodeName, Dest, true);
  }
}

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
  for (const TXMLParameter& p : FParameters) line += " " + p.Name + "=\"" + p.value + "\"";
  line += ">";
  Strings.push_back(line);
  if (!name.empty() && name[0] == '?') return;
  for (const auto& child : FChildObjects) child->Save(Strings);
  Strings.push_back("</" + name + ">");
}

// ---- TNavoXMLDocument ----

TNavoXMLDocument::TNavoXMLDocument() : TNavoXMLNode(nullptr) { FNodeName = "ROOT"; }

TNavoXMLDocument::~TNavoXMLDocument() = default;

void TNavoXMLDocument::Clear() {
  TNavoXMLNode::Clear();
  FOrgtext.clear();
  FNodeName = "ROOT";
}

void TNavoXMLDocument::LoadFromFile(const std::filesystem::path& Filename) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(Filename, error);
  if (error || !std::filesystem::is_regular_file(Filename, error))
    throw TNavoXMLError("The file " + Filename.string() + " cannot be read");
  if (size > kMaxFileBytes)
    throw TNavoXMLError("The file " + Filename.string() + " is too large to be read as an XML document");
  std::ifstream in(Filename, std::ios::binary);
  if (!in) throw TNavoXMLError("The file " + Filename.string() + " cannot be read");
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadFromText(raw);
}

void TNavoXMLDocument::LoadFromText(const std::string& Text) {
  Clear();
  if (Text.size() > kMaxFileBytes) throw TNavoXMLError("The text is too large to be read as an XML document");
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
    const TXMLTag tag = tags[position++];
    if (FProgressBar != nullptr && (position % 50 == 0 || position == tags.size()))
      FProgressBar->SetPosition(static_cast<int32_t>(std::min<size_t>(position, INT32_MAX)));
    if (tag.EndPos < 0) continue;
    std::string text = FOrgtext.substr(static_cast<size_t>(tag.StartPos) + 1,
                                       static_cast<size_t>(tag.EndPos - tag.StartPos - 1));
    if (text.empty()) continue;
    if (xml_detail::IsDeclaration(text))
      throw TNavoXMLError("The document declares a document type or entities, which are not read");
    text = xml_detail::Trimmed(text);
    bool empty = false;
    if (!text.empty() && text.back() == '/') {
      empty = true;
      text.pop_back();
      text = xml_detail::Trimmed(text);
    }
    const std::vector<std::string_view> parts = XMLSplitAtBlanks(text);
    if (parts.empty()) continue;
    if (parts[0][0] == '/') {
      // Any end tag closes the current element; at the top it is passed over.
      if (open.size() > 1) open.pop_back();
      continue;
    }
    auto node = std::make_unique<TNavoXMLNode>(nullptr);
    node->FNodeName = UpperCase(std::string(parts[0]));
    for (size_t i = 1; i < parts.size(); ++i) {
      std::string part(parts[i]);
      std::replace(part.begin(), part.end(), '"', ' ');
      const size_t equals = part.find('=');
      if (equals == std::string::npos) continue;
      node->FParameters.push_back(
          {xml_detail::Trimmed(part.substr(0, equals)), xml_detail::Trimmed(part.substr(equals + 1))});
    }
    if (position < tags.size()) {
      node->FDataStart = tag.EndPos + 1;
      node->FDataEnd = tags[position].StartPos - 1;
    }
    TNavoXMLNode* child = open.back()->Add(std::move(node));
    const bool declaration = text.size() >= 2 && text.front() == '?' && text.back() == '?';
    if (empty || declaration) continue;
    if (static_cast<int32_t>(open.size()) > kMaxNesting)
      throw TNavoXMLError("The document nests its elements more than " + std::to_string(kMaxNesting) + " deep");
    open.push_back(child);
  }
  if (FProgressBar != nullptr) FProgressBar->SetPosition(0);
}

void TNavoXMLDocument::Save(std::vector<std::string>& Strings) const {
  for (const auto& child : FChildObjects) child->Save(Strings);
}

bool TNavoXMLDocument::SaveToFile(const std::filesystem::path& Filename) const {
  std::vector<std::string> lines;
  Save(lines);
  TAtomicFileWriter out(Filename);
  for (const std::string& line : lines)
    if (!out.Write(line) || !out.Write(std::string_view("\r\n"))) return false;
  return out.Commit();
}

}  // namespace navo
