/*
 * Holds one report as its lines and as the element tree parsed from them, and carries it to pages,
 * files and the clipboard. Parse or LoadFromFile fills both; CreatePreview then lays out the tree,
 * while Save and ClipboardHTML write the stored lines, not the tree. Save does take the pictures
 * from the tree's image elements.
 */
#include "report/report_document.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/atomic_file.h"
#include "geometry/formatting.h"
#include "platform/system_services.h"
#include "report/html_writer.h"
#include "foundation/user_string_format.h"

namespace navo {

TNavoHTMLViewer::TNavoHTMLViewer() : FDocument(std::make_unique<TNavoHTMLDocument>()) {}

void TNavoHTMLViewer::Clear() {
  FData.clear();
  // The document is replaced, not emptied, because ParseHTMLText needs an empty one. References
  // obtained from Document() end here.
  FDocument = std::make_unique<TNavoHTMLDocument>();
  FMessages.clear();
  // Parse and LoadFromFile both come through here, so a different quality must be set after them.
  JPEGQuality = 95;
}

void TNavoHTMLViewer::Parse(const std::string& HeaderLeft, const std::string& HeaderMid,
                            const std::string& FooterLeft, const std::string& FooterMid, const THTMLStringArray& Data,
                            const std::vector<TBitmap>* Images) {
  Clear();
  Header.LeftText = HeaderLeft;
  Header.MidText = HeaderMid;
  Footer.LeftText = FooterLeft;
  Footer.MidText = FooterMid;
  FData = Data;
  if (Images) FDocument->SetPictureList(*Images);
  FDocument->ParseLines(FData);
}

std::unique_ptr<TBitmap> LoadReportPicture(const std::filesystem::path& File) {
  auto picture = std::make_unique<TBitmap>();
  std::string message;
  // The reader's message is dropped; callers learn only that there is no picture.
  if (!ReadPictureFile(File.string(), *picture, message)) return nullptr;
  return picture;
}

bool TNavoHTMLViewer::LoadFromFile(const std::filesystem::path& FileName, const TPictureLoader& Loader) {
  // A folder opens as a stream on this platform but holds no report.
  std::error_code code;
  if (!std::filesystem::is_regular_file(FileName, code)) return false;
  std::ifstream in(FileName, std::ios::binary);
  if (!in) return false;
  THTMLStringArray lines;
  std::string line;
  while (std::getline(in, line)) {
    // Lines saved with CR LF keep their CR in binary mode. Left in place, it would be doubled by
    // the CR LF that Save adds.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Tells a read error from the normal end of the file. Nothing has been changed up to here, so a
  // failed load leaves the present report as it was.
  if (in.bad()) return false;
  Clear();
  FData = std::move(lines);
  // Folder and loader belong to the document, so they must be set after Clear, which makes a new
  // one, and before the lines are parsed.
  FDocument->FBaseFolder = FileName.parent_path();
  FDocument->FPictureLoader = Loader;
  FDocument->ParseLines(FData);
  return true;
}

void TNavoHTMLViewer::CreatePreview(TCanvas& Measure, const THTMLPageSetup& Setup,
                                    std::vector<std::unique_ptr<TReportPage>>& Pages,
                                    std::vector<TNavoHTMLBookmark>* Bookmarks) {
  FDocument->KeepBookmarks(Bookmarks != nullptr);
  FDocument->ClearBookmarks();
  THTMLLayout layout(*FDocument, Measure, Setup);
  layout.Header = Header;
  layout.Footer = Footer;
  layout.HeaderLogo = HeaderLogo.Empty() ? nullptr : &HeaderLogo;
  layout.Today = Today.empty() ? ShortDateText() : Today;
  layout.CreatePreview(Pages);
  FMessages = layout.Messages();
  // Bookmarks are copied out, because the document's own are cleared below. They are appended:
  // entries the caller already had stay.
  if (Bookmarks)
    for (const auto& bookmark : FDocument->Bookmarks()) Bookmarks->push_back(*bookmark);
  FDocument->KeepBookmarks(false);
  FDocument->ClearBookmarks();
}

std::filesystem::path TNavoHTMLViewer::ReportFileName(const std::filesystem::path& Chosen) {
  std::string name = Chosen.filename().string();
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower.ends_with(".html")) return Chosen;
  // Appended, never exchanged: "Trim.htm" becomes "Trim.htm.html".
  return Chosen.parent_path() / (name + ".html");
}

std::string TNavoHTMLViewer::ProposedFileName() const {
  // Full stops are dropped here too, so "Loadcase 2.1" proposes "Loadcase 21.html".
  const std::string title = Trim(StripFileNameChars(Header.LeftText));
  return (title.empty() ? std::string("report") : title) + ".html";
}

bool TNavoHTMLViewer::Save(const std::filesystem::path& Chosen, const TJpegEncoder& Encoder,
                           std::string& Error) const {
  const std::filesystem::path target = ReportFileName(Chosen);
  const std::filesystem::path folder = target.parent_path();
  for (const TNavoHTML_IMG* image : FDocument->ImageElements()) {
    // An element without a loaded picture is passed over, and without an encoder no picture is
    // written; the report text is still saved.
    if (!image->FImage || !Encoder) continue;
    // Only the base name of SRC is used: a picture never lands outside "images".
    std::string base = std::filesystem::path(image->FSrc).filename().stem().string();
    if (base.empty() || base == "." || base == "..") continue;
    std::vector<uint8_t> bytes;
    std::string why;
    if (!Encoder(*image->FImage, JPEGQuality, bytes, why)) {
      Error = FormatUserString(1253, {base, why});
      return false;
    }
    std::error_code code;
    // The error code is not examined: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(folder / "images", code);
    if (!WriteFileAtomically(folder / "images" / (base + ".jpg"), bytes, &Error)) return false;
  }
  // The text is written after all the pictures, so a failing picture leaves an existing report
  // file untouched, though pictures already written remain.
  std::string text;
  for (const std::string& line : FData) text += line + "\r\n";
  return WriteFileAtomically(target, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                             &Error);
}

std::string TNavoHTMLViewer::ClipboardHTML() const {
  std::string report;
  for (size_t i = 0; i < FData.size(); ++i) report += (i > 0 ? "\r\n" : "") + FData[i];
  const std::string head = "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:";
  // EndFragment counts bytes from the start of the header: 73 for head, 6 digits and CR LF make
  // 81, the StartFragment written above, so a change to head must change that number too. A report
  // of 100 bytes ends at 81 + 100 + 2 = 183, written "000183".
  const size_t total = head.size() + 6 + 2 + report.size() + 2;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.6zu", total);
  return head + digits + "\r\n" + report + "\r\n";
}

}  // namespace navo
