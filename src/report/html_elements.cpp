/*
 * Turns tags, attributes and text of a report into typed elements. CreateHTMLElement picks the
 * class for a tag, ReadParameters converts its attributes into fields, and GetEndTags names the
 * tags that close it. Tables and sections link themselves to their rows as children are added, and
 * their size is then computed from the spans of the cells below. Pictures and bookmarks go through
 * the owning document, FViewer, and the elements that use it work without one. Clear puts an
 * element back to its defaults, calling the base class first.
 */
#include "report/html_elements.h"

#include <algorithm>
#include <array>

#include "report/html_document.h"
#include "report/html_entities.h"

namespace navo {

namespace {

// Only the letters a to z change. The result does not depend on the locale, and the bytes of
// multi-byte characters stay intact.
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The first element of a span of one string: the end tags of most elements.
#define NAVO_END_TAGS(ClassName_, ...)                                            \
  std::span<const std::string_view> ClassName_::GetEndTags() const {              \
    static constexpr std::array<std::string_view, std::size({__VA_ARGS__})> kTags{ \
        __VA_ARGS__};                                                              \
    return kTags;                                                                  \
  }

}  // namespace

// Each line defines one GetEndTags over a static array, so the returned span stays valid after the
// call. P lists opening tags as well: a paragraph without its own end tag is closed by the next P,
// TABLE, HR or PRE, or by the end of the body.
NAVO_END_TAGS(TNavoHTML_A, "/A")
NAVO_END_TAGS(TNavoHTML_B, "/B")
NAVO_END_TAGS(TNavoHTML_BLOCKQUOTE, "/BLOCKQUOTE")
NAVO_END_TAGS(TNavoHTML_BODY, "/BODY")
NAVO_END_TAGS(TNavoHTML_CENTER, "/CENTER")
NAVO_END_TAGS(TNavoHTML_DIV, "/DIV")
NAVO_END_TAGS(TNavoHTML_FONT, "/FONT")
NAVO_END_TAGS(TNavoHTML_I, "/I")
NAVO_END_TAGS(TNavoHTML_P, "P", "/P", "TABLE", "HR", "PRE", "/BODY")
NAVO_END_TAGS(TNavoHTML_PRE, "/PRE")
NAVO_END_TAGS(TNavoHTML_SCRIPT, "/SCRIPT")
NAVO_END_TAGS(TNavoHTML_SUB, "/SUB")
NAVO_END_TAGS(TNavoHTML_SUP, "/SUP")
NAVO_END_TAGS(TNavoHTML_TABLE, "/TABLE")
NAVO_END_TAGS(TNavoHTML_TR, "/TR")
NAVO_END_TAGS(TNavoHTML_TD, "/TD")
NAVO_END_TAGS(TNavoHTML_TT, "/TT")
NAVO_END_TAGS(TNavoHTML_U, "/U")

#undef NAVO_END_TAGS

std::optional<TNavoHTMLAlignment> HTMLAlignment(std::string_view Value) {
  // Case is ignored. An unknown word gives no value, so the callers keep the alignment they had.
  const std::string upper = UpperAscii(std::string(Value));
  if (upper == "LEFT") return haLeft;
  if (upper == "RIGHT") return haRight;
  if (upper == "CENTER") return haCenter;
  return std::nullopt;
}

// --- A, BODY, FONT

void TNavoHTML_A::Clear() {
  TNavoHTMLObject::Clear();
  FHref.clear();
}

void TNavoHTML_A::ReadParameters() {
  if (auto href = Parameter("HREF")) FHref = *href;
}

void TNavoHTML_BODY::Clear() {
  TNavoHTMLObject::Clear();
  FTextColor = clBlack;
  FBackGroundColor = clWhite;
  FLinkColor = 0xFF0000;
}

void TNavoHTML_BODY::ReadParameters() {
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "TEXT") FTextColor = HTMLColorToColor(p.value, FTextColor);
    if (p.Name == "BGCOLOR") FBackGroundColor = HTMLColorToColor(p.value, FBackGroundColor);
    if (p.Name == "LINK") FLinkColor = HTMLColorToColor(p.value, FLinkColor);
  }
}

void TNavoHTML_FONT::Clear() {
  TNavoHTMLObject::Clear();
  FColor = -1;
  FName.clear();
  FSize = 0;
  FRelative = false;
  FSizeInPt = false;
}

void TNavoHTML_FONT::ReadParameters() {
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "FACE") FName = p.value;
    if (p.Name == "COLOR") FColor = HTMLColorToColor(p.value, FColor);
    if (p.Name != "SIZE") continue;
    std::string value = UpperAscii(p.value);
    // The point test comes before the sign test, so a value with both, such as "+12pt", is taken
    // as a size in points and not as a step.
    if (value.find("PT") != std::string::npos) {
      for (size_t at = value.find("PT"); at != std::string::npos; at = value.find("PT")) value.erase(at, 2);
      const std::optional<int32_t> points = HTMLInteger(value);
      // An unreadable number leaves size, FRelative and FSizeInPt as they were. The three are set
      // together, so they describe the same SIZE value.
      if (!points) continue;
      FSize = std::clamp(*points, kMinPointSize, kMaxPointSize);
      FSizeInPt = true;
      FRelative = false;
    } else if (value.find_first_of("+-") != std::string::npos) {
      const std::optional<int32_t> step = HTMLInteger(value);
      if (!step) continue;
      // A step is held to six either way, so a step of 9 counts as 6.
      FSize = std::clamp(*step, -6, 6);
      FRelative = true;
      FSizeInPt = false;
    } else if (const std::optional<int32_t> level = HTMLInteger(value)) {
      // 1 to 7 are the levels, larger sizes are points and 0 keeps the current size.
      FSize = std::clamp(*level, 0, kMaxPointSize);
      FRelative = false;
      FSizeInPt = false;
    }
  }
}

std::span<const std::string_view> TNavoHTML_HEADER::GetEndTags() const {
  static constexpr std::array<std::string_view, 6> kTags{"/H1", "/H2", "/H3", "/H4", "/H5", "/H6"};
  // The header type is the index into the table, so its values must run from 0 for H1 to 5 for H6,
  // as CreateHTMLElement makes them. An H3 has type 2 and names only "/H3" as its end.
  return std::span<const std::string_view>(&kTags[FHeaderType], 1);
}

// --- HR, IMG, SCRIPT

void TNavoHTML_HR::Clear() {
  TNavoHTMLObject::Clear();
  FSize = 1;
  FWidth = "98%";
}

void TNavoHTML_HR::ReadParameters() {
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "WIDTH") FWidth = p.value;
    if (p.Name == "SIZE")
      if (auto size = HTMLInteger(p.value)) FSize = std::max(*size, 0);
  }
}

void TNavoHTML_IMG::Clear() {
  TNavoHTMLObject::Clear();
  FImage.reset();
  FSrc.clear();
  FWidth = 0;
  FHeight = 0;
  FAltText.clear();
  FBorder = 1;
  FAlign = haLeft;
  FOverRideAlignment = false;
  FimageType = itUnknown;
  FPicked = false;
}

namespace {

// A size in pixels: "PX" in any case dropped.
std::optional<int32_t> PixelValue(std::string value) {
  value = UpperAscii(value);
  // "120px" becomes "120". A bare "PX" is left whole, since cutting it would leave nothing to
  // read.
  if (value.size() > 2 && value.ends_with("PX")) value.resize(value.size() - 2);
  return HTMLInteger(value);
}

}  // namespace

void TNavoHTML_IMG::ReadParameters() {
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "SRC") {
      FSrc = p.value;
      // The picture is fetched as soon as SRC is met, so attributes that follow it in the tag are
      // not yet read at that point.
      PickPicture();
    }
    if (p.Name == "BORDER")
      if (auto border = HTMLInteger(p.value)) FBorder = std::max(*border, 0);
    if (p.Name == "WIDTH")
      if (auto width = PixelValue(p.value)) FWidth = std::max(*width, 0);
    if (p.Name == "HEIGHT")
      if (auto height = PixelValue(p.value)) FHeight = std::max(*height, 0);
    if (p.Name == "ALIGN")
      if (auto align = HTMLAlignment(p.value)) {
        FAlign = *align;
        // The flag tells a given ALIGN=LEFT from the default, which is also haLeft. An unknown
        // word leaves both fields alone.
        FOverRideAlignment = true;
      }
    if (p.Name == "ALT") FAltText = p.value;
  }
}

void TNavoHTML_IMG::PickPicture() {
  // One picture per element: a second SRC must not take the next picture of the list.
  if (FPicked || !FViewer) return;
  FPicked = true;
  // Registering comes before loading, so an element whose picture cannot be found is still in the
  // document's image list.
  FViewer->RegisterImage(this);
  // With a picture list the file named by SRC is not tried, even when the list is used up; FImage
  // is then null and the type stays itUnknown.
  if (FViewer->HasPictureList()) {
    FImage = FViewer->TakePicture();
    return;
  }
  const std::string upper = UpperAscii(FSrc);
  if (upper.ends_with(".GIF")) FimageType = itGif;
  else if (upper.ends_with(".JPG")) FimageType = itJpeg;
  // Only names ending in .gif or .jpg, in any case, get as far as the loader.
  if (FimageType == itUnknown || !FViewer->FPictureLoader) return;
  const std::optional<std::filesystem::path> file = ReportPicturePath(FViewer->FBaseFolder, FSrc);
  if (!file) return;
  std::unique_ptr<TBitmap> picture = FViewer->FPictureLoader(*file);
  // An empty picture is treated like a missing one, so a file that fails to load leaves FImage
  // null.
  if (picture && !picture->Empty()) FImage = std::move(picture);
}

TNavoHTMLBookmark* TNavoHTML_IMG::AddBookMark() {
  // There is no bookmark without a document or while the document keeps none, so callers must
  // expect null. The document owns the one returned, and it is valid until the bookmarks are
  // cleared.
  TNavoHTMLBookmark* bookmark = FViewer ? FViewer->NewBookmark() : nullptr;
  if (!bookmark) return nullptr;
  bookmark->FBookmarkType = btImage;
  bookmark->FTitle = FTitle.empty() ? FSrc : FTitle;
  return bookmark;
}

void TNavoHTML_SCRIPT::Clear() {
  TNavoHTMLObject::Clear();
  FExtractHTMLText = false;
}

// --- tables

void TNavoHTML_TABLE::Clear() {
  TNavoHTMLObject::Clear();
  FWidth.clear();
  FBorder = 1;
  FCellSpacing = 1;
  FCellPadding = 1;
  FBackGroundColor = -1;
  FRules.clear();
  FFrameType = ftBorder;
  // These pointers refer to sections owned as child objects, so they must not outlast the children
  // the base Clear removes.
  FHeader = nullptr;
  FBodies.clear();
  FFooter = nullptr;
}

TNavoHTMLObject* TNavoHTML_TABLE::AddChildObject(std::unique_ptr<TNavoHTMLObject> Child) {
  // The base class takes ownership first. Child is empty after the move, so the links below are
  // made through the returned pointer.
  TNavoHTMLObject* added = TNavoHTMLObject::AddChildObject(std::move(Child));
  if (auto* row = dynamic_cast<TNavoHTML_TR*>(added)) row->FTable = this;
  if (auto* section = dynamic_cast<TNavoHTML_TableSection*>(added)) {
    section->FTable = this;
    // A second THEAD or TFOOT replaces the pointer but stays among the children, where the row and
    // column counts still include it.
    if (section->TagName() == "THEAD") FHeader = section;
    else if (section->TagName() == "TFOOT") FFooter = section;
    else FBodies.push_back(section);
  }
  return added;
}

void TNavoHTML_TABLE::ReadParameters() {
  // The order must match TNavoHTMLFrameType, because the position found is cast to that type:
  // HSIDES is at index 3. A name not in the list keeps the current frame.
  static constexpr std::array<std::string_view, 9> kFrames{"VOID", "ABOVE", "BELOW",  "HSIDES", "LHS",
                                                            "RHS",  "VSIDES", "BOX", "BORDER"};
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "BGCOLOR") FBackGroundColor = HTMLColorToColor(p.value, FBackGroundColor);
    if (p.Name == "WIDTH") FWidth = p.value;
    if (p.Name == "BORDER")
      if (auto v = HTMLInteger(p.value)) FBorder = std::max(*v, 0);
    if (p.Name == "CELLSPACING")
      if (auto v = HTMLInteger(p.value)) FCellSpacing = std::max(*v, 0);
    if (p.Name == "CELLPADDING")
      if (auto v = HTMLInteger(p.value)) FCellPadding = std::max(*v, 0);
    if (p.Name == "RULES") FRules = UpperAscii(p.value);
    if (p.Name == "FRAME") {
      const auto at = std::find(kFrames.begin(), kFrames.end(), UpperAscii(p.value));
      if (at != kFrames.end()) FFrameType = static_cast<TNavoHTMLFrameType>(at - kFrames.begin());
    }
  }
}

TNavoHTMLBookmark* TNavoHTML_TABLE::AddBookMark() {
  TNavoHTMLBookmark* bookmark = FViewer ? FViewer->NewBookmark() : nullptr;
  if (!bookmark) return nullptr;
  bookmark->FBookmarkType = btTable;
  bookmark->FTitle = FTitle;
  // Without a title the words of the first text element serve, each followed by a blank, so the
  // words "Sales" and "Total" give "Sales Total " with a trailing blank.
  if (FTitle.empty())
    if (const TNavoHTML_TEXT* text = FirstTextElement())
      for (const std::string& word : text->FWords) bookmark->FTitle += word + " ";
  return bookmark;
}

int32_t TNavoHTML_TABLE::NumberOfColumns() const {
  int32_t columns = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects) {
    if (auto* row = dynamic_cast<const TNavoHTML_TR*>(child.get())) columns = std::max(columns, row->NumberOfColumns());
    // The cast is to a non-const section because its count is cached on first use. A const table
    // still allows this, since its child pointers lead to non-const objects.
    if (auto* section = dynamic_cast<TNavoHTML_TableSection*>(child.get()))
      columns = std::max(columns, section->NumberOfColumns());
  }
  return columns;
}

int32_t TNavoHTML_TABLE::NumberOfRows() const {
  // The sum is kept in 64 bits and capped at INT32_MAX, so many large row spans cannot overflow
  // into a negative count.
  int64_t rows = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects) {
    if (auto* row = dynamic_cast<const TNavoHTML_TR*>(child.get())) rows += row->NumberOfRows();
    if (auto* section = dynamic_cast<TNavoHTML_TableSection*>(child.get())) rows += section->NumberOfRows();
  }
  return static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX));
}

TNavoHTML_TableSection::TNavoHTML_TableSection(TNavoHTMLDocument* Viewer, std::string Tag)
    : TNavoHTMLObject(Viewer), FTag(std::move(Tag)) {}

const char* TNavoHTML_TableSection::ClassName() const {
  if (FTag == "THEAD") return "TNavoHTML_THEAD";
  if (FTag == "TFOOT") return "TNavoHTML_TFOOT";
  return "TNavoHTML_TBODY";
}

std::span<const std::string_view> TNavoHTML_TableSection::GetEndTags() const {
  static constexpr std::array<std::string_view, 3> kTags{"/THEAD", "/TBODY", "/TFOOT"};
  // Any tag other than THEAD and TBODY gets "/TFOOT", while ClassName falls back to TBODY. The two
  // agree because CreateHTMLElement passes only the three known tags.
  const size_t index = FTag == "THEAD" ? 0 : FTag == "TBODY" ? 1 : 2;
  return std::span<const std::string_view>(&kTags[index], 1);
}

TNavoHTMLObject* TNavoHTML_TableSection::AddChildObject(std::unique_ptr<TNavoHTMLObject> Child) {
  TNavoHTMLObject* added = TNavoHTMLObject::AddChildObject(std::move(Child));
  // A row takes the section's table as it is at this moment, so the section has to be added to its
  // table before rows are added to it.
  if (auto* row = dynamic_cast<TNavoHTML_TR*>(added)) row->FTable = FTable;
  // A new child can change both counts, and -1 marks them as not yet computed.
  FCols = -1;
  FRows = -1;
  return added;
}

void TNavoHTML_TableSection::Clear() {
  TNavoHTMLObject::Clear();
  FCols = -1;
  FRows = -1;
}

// The first call stores the result, and only adding a child to the section or clearing it resets
// that. Cells added later to an existing row are not noticed, so ask only when the rows are
// complete.
int32_t TNavoHTML_TableSection::NumberOfColumns() {
  if (FCols >= 0) return FCols;
  FCols = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects)
    if (auto* row = dynamic_cast<const TNavoHTML_TR*>(child.get())) FCols = std::max(FCols, row->NumberOfColumns());
  return FCols;
}

int32_t TNavoHTML_TableSection::NumberOfRows() {
  if (FRows >= 0) return FRows;
  int64_t rows = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects)
    if (auto* row = dynamic_cast<const TNavoHTML_TR*>(child.get())) rows += row->NumberOfRows();
  FRows = static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX));
  return FRows;
}

void TNavoHTML_TR::Clear() {
  TNavoHTMLObject::Clear();
  FTable = nullptr;
}

// Adds up the column spans: cells spanning 2, 1 and 3 columns make 6. Cells reaching down from
// rows above are not counted.
int32_t TNavoHTML_TR::NumberOfColumns() const {
  int64_t columns = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects)
    if (auto* cell = dynamic_cast<const TNavoHTML_TD*>(child.get())) columns += cell->FColSpan;
  return static_cast<int32_t>(std::min<int64_t>(columns, INT32_MAX));
}

// The tallest cell decides, so spans of 1 and 3 count as 3 rows, and a row without cells counts as
// 0. The section and the table add these numbers up.
int32_t TNavoHTML_TR::NumberOfRows() const {
  int32_t rows = 0;
  for (const std::unique_ptr<TNavoHTMLObject>& child : FChildObjects)
    if (auto* cell = dynamic_cast<const TNavoHTML_TD*>(child.get())) rows = std::max(rows, cell->FRowSpan);
  return rows;
}

void TNavoHTML_TD::Clear() {
  TNavoHTMLObject::Clear();
  FColSpan = 1;
  FRowSpan = 1;
  FBackGround = -1;
  FVAlign.clear();
  FWidth.clear();
  FHeight.clear();
  FTextAlign = haLeft;
  FDest = {};
}

void TNavoHTML_TD::ReadParameters() {
  for (const THTMLParameter& p : FParameters) {
    if (p.Name == "BACKGROUND") FBackGround = HTMLColorToColor(p.value, FBackGround);
    // A readable span is held between 1 and kMaxSpan, so COLSPAN=0 counts as 1 and each cell
    // covers at least one place. An unreadable one keeps the current span.
    if (p.Name == "COLSPAN")
      if (auto v = HTMLInteger(p.value)) FColSpan = std::clamp(*v, 1, kMaxSpan);
    if (p.Name == "ROWSPAN")
      if (auto v = HTMLInteger(p.value)) FRowSpan = std::clamp(*v, 1, kMaxSpan);
    if (p.Name == "WIDTH") FWidth = p.value;
    if (p.Name == "HEIGHT") FHeight = p.value;
    if (p.Name == "ALIGN")
      if (auto align = HTMLAlignment(p.value)) FTextAlign = *align;
    if (p.Name == "VALIGN") FVAlign = p.value;
  }
  // The style's colour wins over the attribute.
  if (auto background = StyleValue("BACKGROUND")) FBackGround = HTMLColorToColor(*background, FBackGround);
}

// --- text

void TNavoHTML_TEXT::Clear() {
  TNavoHTMLObject::Clear();
  FWords.clear();
}

bool TNavoHTML_TEXT::Preformatted() const {
  // The walk covers every level above, so text in a FONT inside a PRE counts as preformatted. It
  // stops at the object without an owner, which is not tested itself.
  for (const TNavoHTMLObject* owner = FOwner; owner && owner->FOwner; owner = owner->FOwner)
    if (dynamic_cast<const TNavoHTML_PRE*>(owner)) return true;
  return false;
}

// Ordinary text is split at blanks, tabs and line ends; preformatted text only at line ends, so a
// whole line with its blanks becomes one word. "a  b", a line end and "c" give a, b, c in the
// first case and "a  b", c in the second. The text must already have its owner, since Preformatted
// looks upward from it.
void TNavoHTML_TEXT::Filter(std::string_view Text) {
  const bool preformatted = Preformatted();
  std::string word;
  bool hasEntity = false;
  auto finishWord = [&] {
    // Separators in a row, such as CR LF, reach this with nothing collected and add no empty word.
    if (word.empty()) return;
    // Entities are replaced only after the split, so a character that comes out of one cannot
    // break the word.
    if (hasEntity) ReplaceHtmlEntities(word);
    FWords.push_back(std::move(word));
    // A moved-from string has no guaranteed content, so it is emptied before the next word is
    // collected.
    word.clear();
    hasEntity = false;
  };
  for (char c : Text) {
    const bool endsWord = preformatted ? (c == '\r' || c == '\n') : (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (endsWord) {
      finishWord();
      continue;
    }
    word += c;
    // The flag spares words without "&" the replacement. In preformatted text it is never set, so
    // entities there stay as written.
    hasEntity = hasEntity || (!preformatted && c == '&');
  }
  // The last word has no separator after it and would be lost without this call.
  finishWord();
}

// --- the tag table

std::unique_ptr<TNavoHTMLObject> CreateHTMLElement(std::string_view TagName, TNavoHTMLDocument* Viewer) {
  // H1 to H6 map to types 0 to 5. HR also has two letters but fails the digit test and is found
  // further down. Names are compared in upper case, so the caller must pass them that way.
  if (TagName.size() == 2 && TagName[0] == 'H' && TagName[1] >= '1' && TagName[1] <= '6')
    return std::make_unique<TNavoHTML_HEADER>(Viewer, static_cast<TNavoHTMLHeaderType>(TagName[1] - '1'));
  if (TagName == "THEAD" || TagName == "TBODY" || TagName == "TFOOT")
    return std::make_unique<TNavoHTML_TableSection>(Viewer, std::string(TagName));
  if (TagName == "A") return std::make_unique<TNavoHTML_A>(Viewer);
  if (TagName == "B") return std::make_unique<TNavoHTML_B>(Viewer);
  if (TagName == "BLOCKQUOTE") return std::make_unique<TNavoHTML_BLOCKQUOTE>(Viewer);
  if (TagName == "BODY") return std::make_unique<TNavoHTML_BODY>(Viewer);
  if (TagName == "BR") return std::make_unique<TNavoHTML_BR>(Viewer);
  if (TagName == "CENTER") return std::make_unique<TNavoHTML_CENTER>(Viewer);
  if (TagName == "DIV") return std::make_unique<TNavoHTML_DIV>(Viewer);
  if (TagName == "FONT") return std::make_unique<TNavoHTML_FONT>(Viewer);
  if (TagName == "HR") return std::make_unique<TNavoHTML_HR>(Viewer);
  if (TagName == "I") return std::make_unique<TNavoHTML_I>(Viewer);
  if (TagName == "IMG") return std::make_unique<TNavoHTML_IMG>(Viewer);
  if (TagName == "P") return std::make_unique<TNavoHTML_P>(Viewer);
  if (TagName == "PRE") return std::make_unique<TNavoHTML_PRE>(Viewer);
  if (TagName == "SCRIPT") return std::make_unique<TNavoHTML_SCRIPT>(Viewer);
  if (TagName == "SUB") return std::make_unique<TNavoHTML_SUB>(Viewer);
  if (TagName == "SUP") return std::make_unique<TNavoHTML_SUP>(Viewer);
  if (TagName == "TABLE") return std::make_unique<TNavoHTML_TABLE>(Viewer);
  if (TagName == "TD") return std::make_unique<TNavoHTML_TD>(Viewer);
  if (TagName == "TR") return std::make_unique<TNavoHTML_TR>(Viewer);
  if (TagName == "TT") return std::make_unique<TNavoHTML_TT>(Viewer);
  if (TagName == "U") return std::make_unique<TNavoHTML_U>(Viewer);
  // A tag without a class gives null, which the caller has to handle.
  return nullptr;
}

}  // namespace navo
