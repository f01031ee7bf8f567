// The Qt codecs behind ReadPictureFile, DecodePicture and EncodeJpeg.
#pragma once

namespace navo {

// Makes the picture functions decode and encode with Qt; the application calls it at
// start-up.
void InstallQtPictureCodecs();
// Removes them again.
void RemovePictureCodecs();

}  // namespace navo
