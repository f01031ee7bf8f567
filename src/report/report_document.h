// The report document: a report's lines and pictures, parsed into the element tree and
// laid out into pages with a header and footer; saved as an HTML file with its
// pictures, or put on the clipboard as HTML. Everything that asks the user (the file
// name, overwriting) or talks to devices (printing, JPEG coding) is the window's: the
// document is Qt-free and never shows anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture_reader.h"
#include "report/html_document.h"
#include "report/html_layout.h"
#include "report/report_page.h"

namespace navo {

// Decodes a picture file (with the suite's allocation limit); none when it cannot.
using TPictureLoader = std::function<std::unique_ptr<TBitmap>(const std::filesystem::path& File)>;

// The platform's picture reader (ReadPictureFile): sizes beyond its limits and files
// that cannot be decoded give no picture, so the report shows an empty frame.
std::unique_ptr<TBitmap> LoadReportPicture(const std::filesystem::path& File);

class TNavoHTMLViewer {
 public:
  TNavoHTMLViewer();

  // Empties the lines, the tree and the page state; the header and footer texts and
  // the logo stay.
  void Clear();
  // Parses Data with its pictures (Images may be null: pictures then come from files).
  void Parse(const std::string& HeaderLeft, const std::string& HeaderMid, const std::string& FooterLeft,
             const std::string& FooterMid, const THTMLStringArray& Data, const std::vector<TBitmap>* Images);
  // Reads a saved report; its pictures are read from files beside it by Loader (never
  // outside its folder). False when the file cannot be read.
  bool LoadFromFile(const std::filesystem::path& FileName, const TPictureLoader& Loader = LoadReportPicture);

  // Lays the report out on pages of Setup, measuring text with Measure; bookmarks are
  // made when Bookmarks is given. The layout's messages are left in Messages.
  void CreatePreview(TCanvas& Measure, const THTMLPageSetup& Setup, std::vector<std::unique_ptr<TReportPage>>& Pages,
                     std::vector<TNavoHTMLBookmark>* Bookmarks);
  const std::vector<std::string>& Messages() const { return FMessages; }

  // The file a chosen name saves to: ".html" appended unless the name already ends in
  // it (any case), so "Loadcase 2.1" is not cut to "Loadcase 2".
  static std::filesystem::path ReportFileName(const std::filesystem::path& Chosen);
  // The name the save dialog proposes: the title without the characters a file name
  // cannot hold, or "report".
  std::string ProposedFileName() const;
  // Writes the lines (UTF-8, atomically) to ReportFileName(Chosen) and every picture as
  // images/<its base name>.jpg beside it. False with Error set on the first failure.
  bool Save(const std::filesystem::path& Chosen, const TJpegEncoder& Encoder, std::string& Error) const;
  // The clipboard's "HTML Format" text: its header with the fragment's offsets, then the
  // report text and CR LF.
  std::string ClipboardHTML() const;

  THeaderData Header;
  THeaderData Footer;
  TBitmap HeaderLogo;
  int32_t JPEGQuality = 95;
  std::string Today;  // the footer's middle text when it is empty; today's date when not set

  const THTMLStringArray& Data() const { return FData; }
  TNavoHTMLDocument& Document() { return *FDocument; }

 private:
  THTMLStringArray FData;
  std::unique_ptr<TNavoHTMLDocument> FDocument;
  std::vector<std::string> FMessages;
};

}  // namespace navo
