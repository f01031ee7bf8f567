/*
 * Runs the parse of a report and serves its elements meanwhile. ParseLines joins the lines for
 * ParseText, which clears the old tree before parsing. The elements then call back for pictures
 * and bookmarks.
 */
#include "report/html_document.h"

#include "report/html_parser.h"

namespace navo {

TNavoHTMLDocument::TNavoHTMLDocument() : TNavoHTMLObject(this) { FExtractHTMLText = false; }

TNavoHTMLDocument::~TNavoHTMLDocument() = default;

void TNavoHTMLDocument::Clear() {
  // The body and image pointers refer into the tree, so they are dropped with it. The picture list
  // stays and is handed out from its start again.
  TNavoHTMLObject::Clear();
  FExtractHTMLText = false;
  FBody = nullptr;
  FImageElements.clear();
  FNextPicture = 0;
  FBookmarks.clear();
  FFinishedPages = 0;
}

void TNavoHTMLDocument::ParseLines(const THTMLStringArray& Lines) {
  std::string text;
  size_t size = 0;
  for (const std::string& line : Lines) size += line.size() + 2;
  text.reserve(size);
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += Lines[i];
  }
  ParseText(text);
}

void TNavoHTMLDocument::ParseText(const std::string& Text) {
  Clear();
  ParseHTMLText(Text, *this);
}

void TNavoHTMLDocument::SetPictureList(std::vector<TBitmap> Pictures) {
  FPictures = std::move(Pictures);
  FNextPicture = 0;
}

std::unique_ptr<TBitmap> TNavoHTMLDocument::TakePicture() {
  // A list that is given but empty also ends here.
  if (!FPictures || FNextPicture >= FPictures->size()) return nullptr;
  return std::make_unique<TBitmap>((*FPictures)[FNextPicture++]);
}

TNavoHTMLBookmark* TNavoHTMLDocument::NewBookmark() {
  if (!FKeepBookmarks) return nullptr;
  auto bookmark = std::make_unique<TNavoHTMLBookmark>();
  // With 2 pages finished, the bookmark points at page 3.
  bookmark->FPageIndex = FFinishedPages + 1;
  FBookmarks.push_back(std::move(bookmark));
  return FBookmarks.back().get();
}

std::optional<std::filesystem::path> ReportPicturePath(const std::filesystem::path& Folder, const std::string& Src) {
  if (Src.empty()) return std::nullopt;
  const std::filesystem::path name(Src);
  if (name.is_absolute() || name.has_root_name() || name.has_root_directory()) return std::nullopt;
  // Whole parts are compared: "a/../b.gif" is refused, "a..b.gif" is not.
  for (const std::filesystem::path& part : name)
    if (part == "..") return std::nullopt;
  return Folder / name;
}

}  // namespace navo
