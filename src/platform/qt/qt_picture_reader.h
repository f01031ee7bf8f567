// The Qt reader of picture files behind ReadPictureFile.
#pragma once

namespace navo {

// Makes ReadPictureFile decode with Qt; the application calls it at start-up.
void InstallQtPictureFileReader();

}  // namespace navo
