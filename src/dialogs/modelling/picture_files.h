// Pictures the settings dialogs take from files (report logos, the viewport wallpaper):
// decoded into a temporary first, so a file that is no picture, or one too large to
// draw, is refused with the old picture kept.
#pragma once

#include <string>

#include "foundation/jpeg_image.h"

class QPixmap;

namespace navo {

// Neither side of a picture the settings take may exceed this many pixels.
inline constexpr int kMaxSettingsPicture = 4096;

// Reads FileName into Image: a JPEG as it is stored, any other picture converted to
// JPEG. On failure Image is untouched and Error names the file and the reason.
bool LoadPictureFile(const std::string& FileName, TJPEGImage& Image, std::string& Error);
// The picture for showing; null for an empty or undecodable image.
QPixmap PictureOf(const TJPEGImage& Image);

}  // namespace navo
