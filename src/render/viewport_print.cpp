// Printing the view: shaded views as one bitmap filling the page, wireframe views as
// lines on the printer's canvas at a scale 1:N. The view is put back afterwards, also
// when printing fails.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "geometry/point_sets.h"
#include "platform/typed_number.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

// Printed drawings keep their page coordinates well inside what the canvas and the
// projection's pixel clamp can carry.
constexpr double kMaxPrintedSpan = 1 << 24;

// The model box's extent across and up in the view's plane, in model units.
void PlaneSpans(const TNavoCamera& Camera, double& Sx, double& Sy) {
  // Measures the box in the rotated view plane before scale and pan, so that a scale can be
  // derived from the spans.
  TNavoCoordinateArray corners;
  BoxCorners(Camera.FMin3D, Camera.FMax3D, corners);
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (const T3DCoordinate& corner : corners) {
    const T2DCoordinate uv = Camera.PlaneCoordinates(Camera.RotatedPoint(corner));
    minX = std::min<double>(minX, uv.X);
    maxX = std::max<double>(maxX, uv.X);
    minY = std::min<double>(minY, uv.Y);
    maxY = std::max<double>(maxY, uv.Y);
  }
  Sx = maxX - minX;
  Sy = maxY - minY;
}

// Refuses text that is no number or too large for a double, and leaves Value untouched then. Zero
// and negative numbers pass; PrintWireframe turns those away itself.
bool ParseScale(const std::string& Text, double& Value) {
  const std::optional<long double> value = ReadTypedNumber(Text);
  if (!value || std::fabs(*value) > std::numeric_limits<double>::max()) return false;
  Value = static_cast<double>(*value);
  return true;
}

std::unique_ptr<TPrintJob> StartPrintJob(TPrinter& Printer, const std::string& Jobname, std::string& Message) {
  std::unique_ptr<TPrintJob> job = Printer.BeginJob(Jobname);
  if (job == nullptr) Message = FormatUserString(1255, {Jobname});
  return job;
}

bool FinishPrintJob(TPrintJob& Job, const std::string& Jobname, std::string& Message) {
  if (Job.Finish()) return true;
  Message = FormatUserString(1256, {Jobname});
  return false;
}

}  // namespace

bool TNavoViewport::Print(TPrinter& Printer, double MetresPerUnit, const TNavoPrintScaleQuestion& AskPrintScale,
                          const std::string& Jobname, std::string& Message) {
  Message.clear();
  // Written as a negation so that a value that is not a number fails too.
  if (!(MetresPerUnit > 0.0) || !std::isfinite(MetresPerUnit)) {
    Message = GetUserString(410);
    return false;
  }
  const TPrinterPage page = Printer.Page();
  if (!Printer.Installed() || page.Width <= 0 || page.Height <= 0 || page.HorResolution <= 0) {
    Message = GetUserString(1258);
    return false;
  }
  const THourglass hourglass;
  return Shaded() ? PrintShaded(Printer, Jobname, Message)
                  : PrintWireframe(Printer, MetresPerUnit, AskPrintScale, Jobname, Message);
}

bool TNavoViewport::PrintShaded(TPrinter& Printer, const std::string& Jobname, std::string& Message) {
  const int32_t w = Printer.Page().Width, h = Printer.Page().Height;
  const int32_t cw = std::max(FClientWidth, 1), ch = std::max(FClientHeight, 1);
  // The picture is reduced by a whole factor and stretched back. A page of 4800 by 6800 with a
  // client of 800 by 600 stops at 3, where 1600 by 2266 is within 3200 by 2400, provided
  // kMaxExportSide allows it.
  int32_t r = 1;
  while (w / r > 4 * cw || h / r > 4 * ch || w / r > kMaxExportSide || h / r > kMaxExportSide) ++r;
  const TBitmap picture = ExtractBitmap(std::max(w / r, 1), std::max(h / r, 1), false, false);
  // Checked before the job starts, so a failed picture leaves no empty print job behind.
  if (picture.Empty()) {
    Message = GetUserString(1259);
    return false;
  }
  std::unique_ptr<TPrintJob> job = StartPrintJob(Printer, Jobname, Message);
  if (job == nullptr) return false;
  // Centres what the division lost: 2266 * 3 = 6798 on a page 6800 high starts at 1.
  const int32_t left = w / 2 - picture.Width() * r / 2, top = h / 2 - picture.Height() * r / 2;
  job->Canvas().StretchDraw({left, top, left + picture.Width() * r, top + picture.Height() * r}, picture);
  return FinishPrintJob(*job, Jobname, Message);
}

bool TNavoViewport::PrintWireframe(TPrinter& Printer, double MetresPerUnit,
                                   const TNavoPrintScaleQuestion& AskPrintScale, const std::string& Jobname,
                                   std::string& Message) {
  // Declared before any field changes, so every return below puts the view back.
  const TOutputRestore restore(*this);
  const int32_t w = Printer.Page().Width, h = Printer.Page().Height;
  FPrintResolution = Printer.Page().HorResolution;
  FCamera.Fit(FCamera.FMin3D, FCamera.FMax3D, w, h);
  FCamera.FZoom = 1.0f;
  FCamera.FPan = {};
  FCamera.FScreencenter = {w / 2, h / 2};
  double sx, sy;
  PlaneSpans(FCamera, sx, sy);
  // A flat model may have one zero span; the other then sets the scale alone, and with both zero
  // it is 1.
  double scale = sx > 0.0 && sy > 0.0 ? std::min(w / sx, h / sy) : (sx > 0.0 ? w / sx : (sy > 0.0 ? h / sy : 1.0));
  // The natural scale 1:n at which the view fits the page.
  const double printedUnits = std::nearbyint(sx * scale) / FPrintResolution * 0.0254 / MetresPerUnit;
  // For 100 units at 40 dots each, 600 dots per inch and one metre per unit, the print is 0.1693 m
  // wide and n is about 590.6.
  const double n = printedUnits > 0.0 ? sx / printedUnits : 1.0;
  double denominator = n;
  if (AskPrintScale) {
    // The proposal is rounded up, 590.6 to 591, so that accepting it keeps the drawing within the
    // page.
    std::string answer = std::to_string(static_cast<int64_t>(std::trunc(n)) + 1);
    // A declined question returns false with Message empty, which sets it apart from a failure.
    if (!AskPrintScale(answer)) return false;
    if (!ParseScale(answer, denominator)) {
      Message = FormatUserString(4211, {answer});
      return false;
    }
    if (!(denominator > 0.0)) return false;  // nothing to print
  }
  // A denominator twice as large as n halves the drawing.
  scale *= n / denominator;
  // Tested before the scale reaches the camera, because a tiny denominator could push the
  // projected coordinates out of range.
  if (!std::isfinite(scale) || std::max(sx, sy) * scale > kMaxPrintedSpan) {
    Message = FormatUserString(1260, {std::to_string(denominator)});
    return false;
  }
  FCamera.FScale = static_cast<float>(scale);
  // Centre the model on the page. The box is a pixel wider each side than the projected
  // corners: its sums are theirs, its spans two more.
  const TRect box = BoundingBox(FCamera.FMin3D, FCamera.FMax3D);
  // The box was projected with a pan of zero, so this difference is the whole pan: a box from 100
  // to 500 on a page 1000 wide gives 500 - 300 = 200. The sums use 64 bits to avoid overflow.
  FCamera.FPan = {static_cast<int32_t>(w / 2 - (int64_t{box.Left} + box.Right) / 2),
                  static_cast<int32_t>(h / 2 - (int64_t{box.Top} + box.Bottom) / 2)};
  const double drawn =
      static_cast<double>(std::max(int64_t{box.Right} - box.Left, int64_t{box.Bottom} - box.Top) - 2);
  // The factor is 1 at 200 dots per inch with 4000 dots drawn; 600 dots per inch and 8000 dots
  // give 6.
  FPrintScaleFactor = static_cast<float>(FPrintResolution / 200.0 * (drawn / 4000.0));
  std::unique_ptr<TPrintJob> job = StartPrintJob(Printer, Jobname, Message);
  if (job == nullptr) return false;
  FPrinterCanvas = &job->Canvas();
  FPrinting = true;
  FDestinationWidth = w;
  FDestinationHeight = h;
  Paint();
  // The canvas belongs to the job, so the pointer is dropped before the job ends.
  FPrinterCanvas = nullptr;
  FPrinting = false;
  return FinishPrintJob(*job, Jobname, Message);
}

}  // namespace navo
