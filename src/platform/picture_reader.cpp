#include "platform/picture_reader.h"

#include <utility>

namespace navo {

namespace {
TPictureFileReader& CurrentReader() {
  static TPictureFileReader reader;
  return reader;
}
}  // namespace

TPictureFileReader InstallPictureFileReader(TPictureFileReader Reader) {
  return std::exchange(CurrentReader(), std::move(Reader));
}

bool ReadPictureFile(const std::string& FileName, TBitmap& Picture, std::string& Message) {
  if (!CurrentReader()) {
    Message = "No picture reader is available to read \"" + FileName + "\".";
    return false;
  }
  return CurrentReader()(FileName, Picture, Message);
}

}  // namespace navo
