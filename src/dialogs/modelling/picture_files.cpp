/*
 * Brings a picture file into memory, checks and decodes it, and holds it as JPEG data that
 * PictureOf can later turn into a pixmap. The steps run from cheap to costly: open, size,
 * decoding, then storing or converting. The caller's image is assigned in the last step, so every
 * earlier return leaves it alone.
 */
#include "dialogs/modelling/picture_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <vector>

#include "foundation/user_string_format.h"

namespace navo {

bool LoadPictureFile(const std::string& FileName, TJPEGImage& Image, std::string& Error) {
  const QString name = QString::fromStdString(FileName);
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    Error = FormatUserString(2628, {FileName});
    return false;
  }
  const QByteArray bytes = file.readAll();
  QBuffer source;
  source.setData(bytes);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  const QSize size = reader.size();
  // Checked ahead of the full decoding: a side of 4096 passes, 4097 is refused.
  if (size.width() > kMaxSettingsPicture || size.height() > kMaxSettingsPicture) {
    Error = FormatUserString(3638, {FileName, std::to_string(kMaxSettingsPicture)});
    return false;
  }
  // Must be asked before read, since the reader gives an empty format once the picture has been
  // consumed.
  const QByteArray format = reader.format();
  QImage decoded;
  // A truncated or foreign file fails here, before anything is replaced.
  if (!reader.read(&decoded) || decoded.isNull()) {
    Error = FormatUserString(3639, {FileName});
    return false;
  }
  TJPEGImage result;
  if (format == "jpeg" || format == "jpg") {
    // The decoder fills a cut-off stream with grey and calls it a picture: a JPEG must
    // reach its end-of-image marker.
    if (!bytes.right(1024).contains(QByteArray("\xFF\xD9", 2))) {
      Error = FormatUserString(3640, {FileName});
      return false;
    }
    // The file's own bytes are kept, so a JPEG loses no quality to a second compression.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (!result.LoadFromBytes({data, static_cast<size_t>(bytes.size())})) {
      Error = FormatUserString(3639, {FileName});
      return false;
    }
  } else {
    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    // JPEG has no transparency, so the picture is first brought to a format without an alpha
    // channel.
    const bool saved = decoded.convertToFormat(QImage::Format_RGB32).save(&target, "JPG", 95);
    const auto* data = reinterpret_cast<const uint8_t*>(jpeg.constData());
    if (!saved || !result.LoadFromBytes({data, static_cast<size_t>(jpeg.size())})) {
      Error = FormatUserString(3641, {FileName});
      return false;
    }
  }
  Image = std::move(result);
  return true;
}

QPixmap PictureOf(const TJPEGImage& Image) {
  QPixmap pixmap;
  if (Image.Empty()) return pixmap;
  const auto& bytes = Image.Bytes();
  // The load result needs no check: on failure the pixmap stays null.
  pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "JPG");
  return pixmap;
}

}  // namespace navo
