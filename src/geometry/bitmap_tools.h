// Bitmap utilities: the packed device-independent image for the clipboard, gradient
// fills, printing, resizing and rotating.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

// The bitmap as a packed device-independent bitmap (the 24-bit .bmp file image without
// its 14-byte file header): a 40-byte info header, then the rows bottom-up, B, G, R per
// pixel, each row padded with zeros to a multiple of 4 bytes. An empty bitmap gives no
// bytes. Raises TNavoGeometryError "Cannot allocate memory for DIB" when the memory
// cannot be had.
std::vector<uint8_t> BitmapToDIB(const TBitmap& Bitmap);

// Fills Rect with a vertical gradient from TopColor at the top edge to BottomColor at
// the bottom (system colours resolved first).
void FillGradientRect(TCanvas& Canvas, const TRect& Rect, TColor TopColor, TColor BottomColor);

// Stretches the whole bitmap into the rectangle (X, Y, Width, Height) of a printer's
// canvas.
void PrintBitmap(TCanvas& PrinterCanvas, const TBitmap& Bitmap, int32_t X, int32_t Y, int32_t Width,
                 int32_t Height);

// A new bitmap of Width × Height holding Bitmap stretched into it with halftone
// (area-averaging) sampling; a size of 0 or below, or an empty source, gives an empty
// bitmap.
TBitmap ResizeBitmap(const TBitmap& Bitmap, int32_t Width, int32_t Height);

// Rotates Bitmap in place by Angle degrees (clockwise as seen on the screen, whose y
// axis points down), growing it to hold the turned corners; pixels that no source pixel
// covers are white. Each new pixel takes the source pixel under its centre, so turns by
// multiples of 90 degrees move every pixel and lose none. An empty bitmap, or an angle
// that is not finite, leaves the bitmap as it is.
void RotateBitmap(TBitmap& Bitmap, double Angle);

}  // namespace navo
