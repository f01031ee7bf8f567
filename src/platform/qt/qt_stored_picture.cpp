/*
 * Decodes pictures from memory or from a prepared reader, judging the stated size before any
 * pixels are read. DecodeStoredPicture wraps the bytes in a buffer and goes through
 * ReadStoredPicture, dropping the message.
 */
#include "platform/qt/qt_stored_picture.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/picture_reader.h"
#include "platform/platform_texts.h"

namespace navo {

QImage ReadStoredPicture(QImageReader& Reader, const std::string& Quoted, std::string& Message) {
  Reader.setAllocationLimit(kStoredPictureAllocationLimitMb);
  const QSize size = Reader.size();
  // A reader that cannot tell the size beforehand gives an invalid one, so such a picture is
  // refused too.
  if (!size.isValid() || size.isEmpty()) {
    Message = PlatformText(6307, {Quoted});
    return {};
  }
  // A side of exactly kMaxPictureSide still passes.
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
    Message = PlatformText(6308, {Quoted, std::to_string(kMaxPictureSide)});
    return {};
  }
  QImage image;
  if (!Reader.read(&image) || image.isNull()) {
    Message = PlatformText(6309, {Quoted, Reader.errorString().toStdString()});
    return {};
  }
  return image;
}

QImage DecodeStoredPicture(std::span<const uint8_t> Bytes) {
  if (Bytes.empty()) return {};
  const QByteArray data(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  std::string unused;
  return ReadStoredPicture(reader, {}, unused);
}

}  // namespace navo
