// The root of a parsed report: the element tree's owner, and what the elements ask of
// it while they are read (the report's pictures, the folder their files lie in, the
// bookmark list) and what they leave there (the body, the picture elements).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "report/html_elements.h"
#include "report/html_object.h"

namespace navo {

class TNavoHTMLDocument : public TNavoHTMLObject {
 public:
  TNavoHTMLDocument();
  ~TNavoHTMLDocument() override;
  const char* ClassName() const override { return "TNavoHTMLDocument"; }
  void Clear() override;

  // Parses Lines (joined with CR LF) into the tree, replacing what was there.
  void ParseLines(const THTMLStringArray& Lines);
  void ParseText(const std::string& Text);

  // The report's own pictures: when given, each IMG takes the next one in document
  // order whatever its SRC says.
  void SetPictureList(std::vector<TBitmap> Pictures);
  // Without a picture list an IMG's SRC names a file in this folder (relative names
  // only, never leaving it), decoded by PictureLoader.
  std::filesystem::path FBaseFolder;
  std::function<std::unique_ptr<TBitmap>(const std::filesystem::path& File)> FPictureLoader;

  // Bookmarks are made only while the list is kept.
  void KeepBookmarks(bool Keep) { FKeepBookmarks = Keep; }
  TNavoHTMLBookmark* NewBookmark();
  const std::vector<std::unique_ptr<TNavoHTMLBookmark>>& Bookmarks() const { return FBookmarks; }
  void ClearBookmarks() { FBookmarks.clear(); }
  // Pages finished so far by the layout; a new bookmark points at the next one.
  int32_t FFinishedPages = 0;

  TNavoHTML_BODY* Body() const { return FBody; }
  const std::vector<TNavoHTML_IMG*>& ImageElements() const { return FImageElements; }

  // Called by the elements while they are read.
  void SetBody(TNavoHTML_BODY* Body) { FBody = Body; }
  // The next unused picture of the list; none when the list is used up or there is no
  // list (then HasPictureList is false).
  std::unique_ptr<TBitmap> TakePicture();
  // Every picture element, in document order, for saving.
  void RegisterImage(TNavoHTML_IMG* Image) { FImageElements.push_back(Image); }
  bool HasPictureList() const { return FPictures.has_value(); }

 private:
  TNavoHTML_BODY* FBody = nullptr;
  std::optional<std::vector<TBitmap>> FPictures;
  size_t FNextPicture = 0;
  std::vector<TNavoHTML_IMG*> FImageElements;
  bool FKeepBookmarks = false;
  std::vector<std::unique_ptr<TNavoHTMLBookmark>> FBookmarks;
};

// The file an IMG's SRC names inside Folder: none for an empty, absolute or ".."
// holding name, so a report cannot reach files outside its own folder.
std::optional<std::filesystem::path> ReportPicturePath(const std::filesystem::path& Folder, const std::string& Src);

}  // namespace navo
