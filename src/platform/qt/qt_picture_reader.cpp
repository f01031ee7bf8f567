/*
 * Reads pictures from files and from memory and encodes JPEG with Qt, behind the platform's
 * picture hooks. Both ways of reading end in one helper that checks the image and copies it into a
 * bitmap.
 */
#include "platform/qt/qt_picture_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include "platform/picture_reader.h"
#include "platform/platform_texts.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_stored_picture.h"

namespace navo {

namespace {

// The content decides the format, not a file's extension: a PNG named .jpg is still a
// picture.
bool ReadChecked(QImageReader& Reader, const std::string& Quoted, TBitmap& Picture, std::string& Message) {
  Reader.setDecideFormatFromContent(true);
  const QImage image = ReadStoredPicture(Reader, Quoted, Message);
  // On failure Picture keeps its former content.
  if (image.isNull()) return false;
  Picture = BitmapFromImage(image);
  return true;
}

bool ReadFileWithQt(const std::string& FileName, TBitmap& Picture, std::string& Message) {
  // The file name is quoted for messages only; the reader gets it plain.
  QImageReader reader(QString::fromStdString(FileName));
  return ReadChecked(reader, "\"" + FileName + "\"", Picture, Message);
}

bool DecodeWithQt(std::span<const uint8_t> Bytes, const std::string& Name, TBitmap& Picture, std::string& Message) {
  QBuffer buffer;
  // setData copies the bytes, so the buffer does not depend on the caller's span.
  buffer.setData(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
  if (!buffer.open(QIODevice::ReadOnly)) {
    Message = PlatformText(6305, {Name});
    return false;
  }
  QImageReader reader(&buffer);
  return ReadChecked(reader, Name, Picture, Message);
}

bool EncodeJpegWithQt(const TBitmap& Picture, int32_t Quality, std::vector<uint8_t>& Bytes, std::string& Message) {
  // Converts to three bytes per pixel without alpha, which JPEG cannot store.
  const QImage image = ConstBitmapImage(Picture).convertToFormat(QImage::Format_RGB888);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(Quality);
  // Bytes is assigned only after a successful write, so a failure leaves the caller's vector as it
  // was.
  if (image.isNull() || !writer.write(image)) {
    Message = PlatformText(6306, {writer.errorString().toStdString()});
    return false;
  }
  Bytes.assign(data.begin(), data.end());
  return true;
}

}  // namespace

void InstallQtPictureCodecs() {
  InstallPictureFileReader(ReadFileWithQt);
  InstallPictureDecoder(DecodeWithQt);
  InstallJpegEncoder(EncodeJpegWithQt);
}

// Puts an empty function in place of each codec installed above.
void RemovePictureCodecs() {
  InstallPictureFileReader({});
  InstallPictureDecoder({});
  InstallJpegEncoder({});
}

}  // namespace navo
