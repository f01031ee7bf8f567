// The report text readers on arbitrary bytes: the entity decoder never grows its text
// and the colour reader always answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "report/html_entities.h"
#include "report/html_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string decoded = text;
  navo::ReplaceHtmlEntities(decoded);
  if (decoded.size() > text.size()) std::abort();
  const navo::TColor color = navo::HTMLColorToColor(text, 0);
  if (color < 0 || color > 0xFFFFFF) std::abort();
  if (navo::StripFileNameChars(text).size() > text.size()) std::abort();
  return 0;
}
