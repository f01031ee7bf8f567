// A printer as the views print: a page of known size in printer pixels, a canvas to
// draw on and a way to place a bitmap. The Qt layer supplies one that writes a PDF
// file, where no printer exists.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

class TPrinter {
 public:
  virtual ~TPrinter() = default;
  // Page size in printer pixels and the printer's pixels per inch across.
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;
  virtual int32_t ResolutionX() const = 0;
  // Starts the document under Title; false with Message when it cannot be made.
  virtual bool BeginDoc(const std::string& Title, std::string& Message) = 0;
  // The page's canvas, valid between BeginDoc and EndDoc.
  virtual TCanvas& Canvas() = 0;
  // Bitmap stretched into Target on the page.
  virtual void PrintBitmap(const TRect& Target, const TBitmap& Bitmap) = 0;
  // Finishes the document; false with Message when it could not be written.
  virtual bool EndDoc(std::string& Message) = 0;
};

}  // namespace navo
