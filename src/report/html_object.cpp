/*
 * Keeps the element tree and answers lookups in it. A parent owns its children, while each child
 * holds a plain pointer back, which the walks up the tree follow. Attributes come in through
 * AddParameter, which hands STYLE text to a separate style object; that object stores its
 * declarations in the same kind of list, so Parameter finds both. Names are compared exactly, so
 * lookups need upper case.
 */
#include "report/html_object.h"

#include <algorithm>

#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "report/html_elements.h"

namespace navo {

void TNavoHTMLBookmark::Clear() {
  FTitle.clear();
  FBookmarkType = btHeader;
  FPageIndex = 0;
}

TNavoHTMLObject::TNavoHTMLObject(TNavoHTMLDocument* Viewer) : FViewer(Viewer) {}

TNavoHTMLObject::~TNavoHTMLObject() = default;

// Child must not be null. The returned pointer stays good while the list grows, since only the
// owning pointers move, but Clear on this element ends it.
TNavoHTMLObject* TNavoHTMLObject::AddChildObject(std::unique_ptr<TNavoHTMLObject> Child) {
  Child->FOwner = this;
  FChildObjects.push_back(std::move(Child));
  return FChildObjects.back().get();
}

void TNavoHTMLObject::Clear() {
  FChildObjects.clear();
  FParameters.clear();
  FExtractHTMLText = true;
  FTitle.clear();
  FStyle.reset();
}

bool TNavoHTMLObject::InEndtags(std::string_view TagText) const {
  const std::span<const std::string_view> tags = GetEndTags();
  return std::find(tags.begin(), tags.end(), TagText) != tags.end();
}

TNavoHTML_TEXT* TNavoHTMLObject::FirstTextElement() const {
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects) {
    if (auto* text = dynamic_cast<TNavoHTML_TEXT*>(child.get())) return text;
    if (TNavoHTML_TEXT* text = child->FirstTextElement()) return text;
  }
  return nullptr;
}

int32_t TNavoHTMLObject::Objectlevel() const {
  int32_t level = -1;
  for (const TNavoHTMLObject* owner = FOwner; owner; owner = owner->FOwner) ++level;
  return level;
}

std::optional<std::string> TNavoHTMLObject::Parameter(std::string_view Name) const {
  for (const THTMLParameter& p : FParameters)
    if (p.Name == Name) return p.value;
  return std::nullopt;
}

std::optional<std::string> TNavoHTMLObject::StyleValue(std::string_view Name) const {
  return FStyle ? FStyle->Parameter(Name) : std::nullopt;
}

void TNavoHTMLObject::AddParameter(const std::string& Name, const std::string& Value) {
  if (Name == "STYLE") {
    if (!FStyle) FStyle = std::make_unique<TNavoHTML_Style>(FViewer);
    FStyle->AddDeclarations(Value);
    return;
  }
  // STYLE never counts towards the limit, and repeated ones add up in one style object. A TITLE
  // dropped here does not set the title either.
  if (FParameters.size() >= kMaxParameters) return;
  FParameters.push_back({Name, Value});
  if (Name == "TITLE") FTitle = Value;
}

void TNavoHTMLObject::SaveObjectTree(THTMLStringArray& Destination) const { SaveObjectTreeAt(0, Destination); }

void TNavoHTMLObject::SaveObjectTreeAt(int32_t Depth, THTMLStringArray& Destination) const {
  std::string prefix(static_cast<size_t>(2 * Depth), ' ');
  prefix += FChildObjects.empty() ? "-" : "+";
  Destination.push_back(prefix + ClassName());
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects) child->SaveObjectTreeAt(Depth + 1, Destination);
}

void TNavoHTML_Style::AddDeclarations(const std::string& Value) {
  bool quoted = false;
  size_t start = 0;
  // Running one step past the end closes a last declaration that has no ";": "color: red;
  // width:10" gives COLOR as "red" and WIDTH as "10". After an unclosed quote, the rest stays one
  // declaration.
  for (size_t i = 0; i <= Value.size(); ++i) {
    if (i < Value.size() && Value[i] == '"') quoted = !quoted;
    if (i < Value.size() && (quoted || Value[i] != ';')) continue;
    const std::string declaration = Value.substr(start, i - start);
    start = i + 1;
    // The first colon splits name from value, so a value may hold more of them. Pieces without
    // one, such as the empty text after a final ";", are skipped.
    const size_t colon = declaration.find(':');
    if (colon == std::string::npos) continue;
    std::string name = Trim(declaration.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (FParameters.size() >= kMaxParameters) return;
    FParameters.push_back({name, Trim(declaration.substr(colon + 1))});
  }
}

std::optional<int32_t> HTMLInteger(std::string_view Value) {
  if (Value.empty() || Value.front() == ' ') return std::nullopt;
  return TextToInteger(Value);
}

}  // namespace navo
