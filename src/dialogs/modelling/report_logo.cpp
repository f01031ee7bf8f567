/*
 * Paints the program's picture onto a white image, encodes that in memory as a JPEG and registers
 * the bytes as a named resource.
 */
#include "dialogs/modelling/report_logo.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "dialogs/modelling/action_pictures.h"
#include "model/ship_units.h"

namespace navo {

std::vector<uint8_t> ReportLogoJpeg() {
  QImage logo(kReportLogoWidth, kReportLogoHeight, QImage::Format_RGB32);
  logo.fill(Qt::white);
  {
    // The drawing is square: as high as the logo, in its middle.
    QPainter painter(&logo);
    // The left edge is (600 - 300) / 2 = 150, which leaves 150 white pixels on either side of the
    // 300 pixel square.
    const QRect square((kReportLogoWidth - kReportLogoHeight) / 2, 0, kReportLogoHeight, kReportLogoHeight);
    ProgramPicture().paint(&painter, square);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The painter's block has closed, so painting on the image has ended before it is saved. 90 is
  // the quality on Qt's scale of 0 to 100.
  if (!logo.save(&buffer, "JPG", 90)) return {};
  const auto* first = reinterpret_cast<const uint8_t*>(bytes.constData());
  return {first, first + bytes.size()};
}

void RegisterReportLogo() { RegisterJPEGResource("LOGO_JPG", ReportLogoJpeg()); }

}  // namespace navo
