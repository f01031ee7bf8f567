// One class per tag the report viewer understands. Each keeps what its attributes say,
// with the defaults a missing or unreadable attribute leaves; the layout reads the
// fields directly.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "report/html_object.h"

namespace navo {

class TNavoHTML_TABLE;

enum TNavoHTMLHeaderType : uint8_t { htH1, htH2, htH3, htH4, htH5, htH6 };
enum TNavoHTMLAlignment : uint8_t { haLeft, haRight, haCenter };
enum TNavoHTMLImageType : uint8_t { itUnknown, itGif, itJpeg };

// Reads LEFT, RIGHT or CENTER (any case); none for anything else.
std::optional<TNavoHTMLAlignment> HTMLAlignment(std::string_view Value);

// Elements that keep nothing beyond the common title and style.
#define NAVO_HTML_PLAIN_ELEMENT(ClassName_, Tag_)                                        \
  class ClassName_ : public TNavoHTMLObject {                                           \
   public:                                                                               \
    using TNavoHTMLObject::TNavoHTMLObject;                                              \
    const char* ClassName() const override { return #ClassName_; }                       \
    std::string TagName() const override { return Tag_; }                                \
    std::span<const std::string_view> GetEndTags() const override;                       \
  };

NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_B, "B")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_BLOCKQUOTE, "BLOCKQUOTE")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_CENTER, "CENTER")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_DIV, "DIV")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_I, "I")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_P, "P")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_PRE, "PRE")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_SUB, "SUB")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_SUP, "SUP")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_TT, "TT")
NAVO_HTML_PLAIN_ELEMENT(TNavoHTML_U, "U")

#undef NAVO_HTML_PLAIN_ELEMENT

class TNavoHTML_A : public TNavoHTMLObject {
 public:
  using TNavoHTMLObject::TNavoHTMLObject;
  const char* ClassName() const override { return "TNavoHTML_A"; }
  std::string TagName() const override { return "A"; }
  std::span<const std::string_view> GetEndTags() const override;
  void ReadParameters() override;
  void Clear() override;
  std::string FHref;
};

class TNavoHTML_BODY : public TNavoHTMLObject {
 public:
  explicit TNavoHTML_BODY(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_BODY"; }
  std::string TagName() const override { return "BODY"; }
  std::span<const std::string_view> GetEndTags() const override;
  void ReadParameters() override;
  void Clear() override;
  TColor FTextColor = clBlack;
  TColor FBackGroundColor = clWhite;
  TColor FLinkColor = 0xFF0000;
};

class TNavoHTML_BR : public TNavoHTMLObject {
 public:
  using TNavoHTMLObject::TNavoHTMLObject;
  const char* ClassName() const override { return "TNavoHTML_BR"; }
  std::string TagName() const override { return "BR"; }
  bool IsEmptyElement() const override { return true; }
};

class TNavoHTML_FONT : public TNavoHTMLObject {
 public:
  // Sizes in points are kept within these; levels within 1 .. 7 (relative: −6 .. +6).
  static constexpr int32_t kMinPointSize = 1;
  static constexpr int32_t kMaxPointSize = 500;

  explicit TNavoHTML_FONT(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_FONT"; }
  std::string TagName() const override { return "FONT"; }
  std::span<const std::string_view> GetEndTags() const override;
  void ReadParameters() override;
  void Clear() override;
  TColor FColor = -1;
  std::string FName;
  int32_t FSize = 0;  // 0: not given
  bool FRelative = false;
  bool FSizeInPt = false;
};

class TNavoHTML_HEADER : public TNavoHTMLObject {
 public:
  TNavoHTML_HEADER(TNavoHTMLDocument* Viewer, TNavoHTMLHeaderType HeaderType)
      : TNavoHTMLObject(Viewer), FHeaderType(HeaderType) {}
  const char* ClassName() const override { return "TNavoHTML_HEADER"; }
  std::string TagName() const override { return "H" + std::to_string(static_cast<int>(FHeaderType) + 1); }
  std::span<const std::string_view> GetEndTags() const override;
  TNavoHTMLHeaderType FHeaderType;
};

class TNavoHTML_HR : public TNavoHTMLObject {
 public:
  explicit TNavoHTML_HR(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_HR"; }
  std::string TagName() const override { return "HR"; }
  bool IsEmptyElement() const override { return true; }
  void ReadParameters() override;
  void Clear() override;
  int32_t FSize = 1;
  std::string FWidth = "98%";
};

class TNavoHTML_IMG : public TNavoHTMLObject {
 public:
  explicit TNavoHTML_IMG(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_IMG"; }
  std::string TagName() const override { return "IMG"; }
  bool IsEmptyElement() const override { return true; }
  void ReadParameters() override;
  void Clear() override;
  TNavoHTMLBookmark* AddBookMark() override;
  std::unique_ptr<TBitmap> FImage;  // none: drawn as an empty frame
  std::string FSrc;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::string FAltText;
  int32_t FBorder = 1;
  TNavoHTMLAlignment FAlign = haLeft;
  bool FOverRideAlignment = false;
  TNavoHTMLImageType FimageType = itUnknown;

 private:
  void PickPicture();
  bool FPicked = false;
};

class TNavoHTML_SCRIPT : public TNavoHTMLObject {
 public:
  explicit TNavoHTML_SCRIPT(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_SCRIPT"; }
  std::string TagName() const override { return "SCRIPT"; }
  std::span<const std::string_view> GetEndTags() const override;
  void Clear() override;
};

class TNavoHTML_TableSection;
class TNavoHTML_TR;

class TNavoHTML_TABLE : public TNavoHTMLObject {
 public:
  explicit TNavoHTML_TABLE(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_TABLE"; }
  std::string TagName() const override { return "TABLE"; }
  std::span<const std::string_view> GetEndTags() const override;
  TNavoHTMLObject* AddChildObject(std::unique_ptr<TNavoHTMLObject> Child) override;
  void ReadParameters() override;
  void Clear() override;
  TNavoHTMLBookmark* AddBookMark() override;
  // The largest column count of its sections and direct rows, and the sum of their rows.
  int32_t NumberOfColumns() const;
  int32_t NumberOfRows() const;

  std::string FWidth;
  int32_t FBorder = 1;
  int32_t FCellSpacing = 1;
  int32_t FCellPadding = 1;
  TColor FBackGroundColor = -1;
  std::string FRules;
  TNavoHTMLFrameType FFrameType = ftBorder;
  TNavoHTML_TableSection* FHeader = nullptr;
  std::vector<TNavoHTML_TableSection*> FBodies;
  TNavoHTML_TableSection* FFooter = nullptr;
};

class TNavoHTML_TableSection : public TNavoHTMLObject {
 public:
  TNavoHTML_TableSection(TNavoHTMLDocument* Viewer, std::string Tag);
  const char* ClassName() const override;
  std::string TagName() const override { return FTag; }
  std::span<const std::string_view> GetEndTags() const override;
  TNavoHTMLObject* AddChildObject(std::unique_ptr<TNavoHTMLObject> Child) override;
  void Clear() override;
  // Counted once, then kept: the most columns of a row and the sum of the rows' rows.
  int32_t NumberOfColumns();
  int32_t NumberOfRows();

  TNavoHTML_TABLE* FTable = nullptr;
  int32_t FCols = -1;
  int32_t FRows = -1;

 private:
  std::string FTag;  // THEAD, TBODY or TFOOT
};

class TNavoHTML_TR : public TNavoHTMLObject {
 public:
  using TNavoHTMLObject::TNavoHTMLObject;
  const char* ClassName() const override { return "TNavoHTML_TR"; }
  std::string TagName() const override { return "TR"; }
  std::span<const std::string_view> GetEndTags() const override;
  void Clear() override;
  // The sum of its cells' column spans and the largest row span.
  int32_t NumberOfColumns() const;
  int32_t NumberOfRows() const;
  TNavoHTML_TABLE* FTable = nullptr;  // none for a row outside a table
};

// A cell's place in its table's grid, set by the layout.
struct THTMLGridRect {
  int32_t Left = -1;
  int32_t Top = -1;
  int32_t Right = -1;
  int32_t Bottom = -1;
};

class TNavoHTML_TD : public TNavoHTMLObject {
 public:
  static constexpr int32_t kMaxSpan = 1000;

  explicit TNavoHTML_TD(TNavoHTMLDocument* Viewer) : TNavoHTMLObject(Viewer) { Clear(); }
  const char* ClassName() const override { return "TNavoHTML_TD"; }
  std::string TagName() const override { return "TD"; }
  std::span<const std::string_view> GetEndTags() const override;
  void ReadParameters() override;
  void Clear() override;
  int32_t FColSpan = 1;
  int32_t FRowSpan = 1;
  TColor FBackGround = -1;
  std::string FVAlign;
  std::string FWidth;
  std::string FHeight;
  TNavoHTMLAlignment FTextAlign = haLeft;
  THTMLGridRect FDest;
};

class TNavoHTML_TEXT : public TNavoHTMLObject {
 public:
  using TNavoHTMLObject::TNavoHTMLObject;
  const char* ClassName() const override { return "TNavoHTML_TEXT"; }
  bool IsEmptyElement() const override { return true; }
  void Clear() override;
  // Cuts Text into words and appends them: inside a PRE one word per line, spaces kept
  // and entities left alone; elsewhere runs of non-blank characters, entities decoded.
  void Filter(std::string_view Text);
  // True when the element lies inside a PRE.
  bool Preformatted() const;
  int32_t NoWords() const { return static_cast<int32_t>(FWords.size()); }
  THTMLStringArray FWords;
};

// The element a start tag name makes (upper case, whole name), or none for a tag the
// viewer does not know.
std::unique_ptr<TNavoHTMLObject> CreateHTMLElement(std::string_view TagName, TNavoHTMLDocument* Viewer);

}  // namespace navo
