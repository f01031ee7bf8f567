// The tree a report's HTML becomes: one element object per supported tag, each owning
// its children in document order, with the attributes of its start tag and the style
// declarations of its STYLE attribute. The parser (html_parser.h) builds it; the layout
// measures and draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/html_writer.h"

namespace navo {

class TNavoHTMLDocument;
class TNavoHTML_Style;
class TNavoHTML_TEXT;

struct THTMLParameter {
  std::string Name;
  std::string value;
};
using THTMLParameterList = std::vector<THTMLParameter>;

enum TNavoHTMLBookmarkType : uint8_t { btHeader, btTable, btImage };

class TNavoHTMLBookmark {
 public:
  TNavoHTMLBookmark() { Clear(); }
  void Clear();
  const std::string& Title() const { return FTitle; }
  TNavoHTMLBookmarkType BookmarkType() const { return FBookmarkType; }
  int32_t PageIndex() const { return FPageIndex; }

  std::string FTitle;
  TNavoHTMLBookmarkType FBookmarkType = btHeader;
  int32_t FPageIndex = 0;  // 1-based
};

class TNavoHTMLObject {
 public:
  // At most this many attributes are kept per element; the count is one byte.
  static constexpr size_t kMaxParameters = 255;

  explicit TNavoHTMLObject(TNavoHTMLDocument* Viewer);
  virtual ~TNavoHTMLObject();
  TNavoHTMLObject(const TNavoHTMLObject&) = delete;
  TNavoHTMLObject& operator=(const TNavoHTMLObject&) = delete;

  // The class name, as the object tree lists it.
  virtual const char* ClassName() const { return "TNavoHTMLObject"; }
  // The tag name an element of this class is made by, upper case ("H2" for a level-2
  // heading); empty for text and the document.
  virtual std::string TagName() const { return ""; }
  // Appends Child (taking it over) and makes this its owner; returns it.
  virtual TNavoHTMLObject* AddChildObject(std::unique_ptr<TNavoHTMLObject> Child);
  // The tag texts that end the element ("/B"); empty for elements without content.
  virtual std::span<const std::string_view> GetEndTags() const { return {}; }
  // BR, HR, IMG and text never have children: their start tag is all of them.
  virtual bool IsEmptyElement() const { return false; }
  // Reads FParameters, after the parser has filled them, into the element's own fields.
  virtual void ReadParameters() {}
  // The bookmark of a table or picture for the bookmark tree; null when the document
  // keeps no bookmarks or the element makes none.
  virtual TNavoHTMLBookmark* AddBookMark() { return nullptr; }
  // Back to the defaults: no children, attributes, title or style.
  virtual void Clear();
  // One line per element, depth first, the depth shown by the prefix.
  void SaveObjectTree(THTMLStringArray& Destination) const;

  bool InEndtags(std::string_view TagText) const;
  int32_t ChildCount() const { return static_cast<int32_t>(FChildObjects.size()); }
  TNavoHTMLObject* Child(int32_t Index) const { return FChildObjects[static_cast<size_t>(Index)].get(); }
  // The first text element of the subtree, depth first; null when there is none.
  TNavoHTML_TEXT* FirstTextElement() const;
  bool ExtractHTMLText() const { return FExtractHTMLText; }
  // The document -1, its children 0, and so on.
  int32_t Objectlevel() const;
  TNavoHTMLObject* Owner() const { return FOwner; }
  TNavoHTMLDocument* Viewer() const { return FViewer; }
  TNavoHTML_Style* StyleObject() const { return FStyle.get(); }
  const std::string& Title() const { return FTitle; }
  // The value of the first attribute named Name (upper case).
  std::optional<std::string> Parameter(std::string_view Name) const;
  // The value of the style declaration Name (upper case), when the element has one.
  std::optional<std::string> StyleValue(std::string_view Name) const;
  // Adds one attribute as the parser read it: STYLE declarations go to the style object,
  // TITLE also sets the title; past kMaxParameters attributes are dropped.
  void AddParameter(const std::string& Name, const std::string& Value);

  TNavoHTMLDocument* FViewer;
  TNavoHTMLObject* FOwner = nullptr;
  std::vector<std::unique_ptr<TNavoHTMLObject>> FChildObjects;
  THTMLParameterList FParameters;
  bool FExtractHTMLText = true;
  std::string FTitle;
  std::unique_ptr<TNavoHTML_Style> FStyle;

 private:
  void SaveObjectTreeAt(int32_t Depth, THTMLStringArray& Destination) const;
};

// The declarations of one STYLE attribute, upper-case names in FParameters.
class TNavoHTML_Style : public TNavoHTMLObject {
 public:
  using TNavoHTMLObject::TNavoHTMLObject;
  const char* ClassName() const override { return "TNavoHTML_Style"; }
  // Splits Value at ";" outside double quotes and adds each "name: value" declaration.
  void AddDeclarations(const std::string& Value);
};

// Reads a whole attribute or style value as an integer; none when it is not one, so a
// bad value leaves its field at the default.
std::optional<int32_t> HTMLInteger(std::string_view Value);

}  // namespace navo
