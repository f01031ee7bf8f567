#include "platform/qt/qt_stored_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace navo {

QImage DecodeStoredPicture(std::span<const uint8_t> Bytes) {
  if (Bytes.empty()) return {};
  const QByteArray data(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kStoredPictureAllocationLimitMb);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxStoredPictureSide || size.height() > kMaxStoredPictureSide) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

}  // namespace navo
