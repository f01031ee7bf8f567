#include "platform/qt/qt_picture_reader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/picture_reader.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_stored_picture.h"

namespace navo {

namespace {

bool ReadWithQt(const std::string& FileName, TBitmap& Picture, std::string& Message) {
  const std::string quoted = "\"" + FileName + "\"";
  QImageReader reader(QString::fromStdString(FileName));
  // The content decides, not the extension: a PNG named .jpg is still a picture.
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kStoredPictureAllocationLimitMb);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) {
    Message = "The file " + quoted + " is not a picture that can be read.";
    return false;
  }
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
    Message = "The picture " + quoted + " is larger than " + std::to_string(kMaxPictureSide) + " pixels a side.";
    return false;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    Message = "The picture " + quoted + " cannot be decoded: " + reader.errorString().toStdString();
    return false;
  }
  Picture = BitmapFromImage(image);
  return true;
}

}  // namespace

void InstallQtPictureFileReader() { InstallPictureFileReader(ReadWithQt); }

}  // namespace navo
