// The report parser and layout on arbitrary text: both end, the tree stays within the
// nesting limit, every text element holds words, cells keep their spans in range, and
// the layout gives pages (or its message when there is no body).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "report/html_document.h"
#include "platform/recording_canvas.h"
#include "report/html_elements.h"
#include "report/html_layout.h"
#include "report/html_parser.h"

namespace {

size_t CheckedDepth(const navo::TNavoHTMLObject& element) {
  size_t depth = 0;
  for (int32_t i = 0; i < element.ChildCount(); ++i) {
    const navo::TNavoHTMLObject& child = *element.Child(i);
    navo::Check(child.Owner() == &element);
    if (const auto* text = dynamic_cast<const navo::TNavoHTML_TEXT*>(&child)) navo::Check(text->NoWords() > 0);
    if (const auto* cell = dynamic_cast<const navo::TNavoHTML_TD*>(&child))
      navo::Check(cell->FColSpan >= 1 && cell->FColSpan <= 1000 && cell->FRowSpan >= 1 && cell->FRowSpan <= 1000);
    if (child.IsEmptyElement()) navo::Check(child.ChildCount() == 0);
    const size_t below = CheckedDepth(child);
    if (below + 1 > depth) depth = below + 1;
  }
  return depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  navo::TNavoHTMLDocument document;
  document.KeepBookmarks(true);
  document.ParseText(text);
  navo::Check(CheckedDepth(document) <= navo::kMaxHTMLDepth + 1);
  for (navo::TNavoHTML_IMG* image : document.ImageElements()) navo::Check(image->AddBookMark() != nullptr);
  navo::TRecordingCanvas measure;
  navo::THTMLLayout layout(document, measure);
  std::vector<std::unique_ptr<navo::TReportPage>> pages;
  layout.CreatePreview(pages);
  navo::Check(pages.empty() == (document.Body() == nullptr));
  return 0;
}
