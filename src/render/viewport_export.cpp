// Drawing the view for output: into a bitmap of any size and into BMP files. The paint
// runs with a changed destination; everything it changes is put back afterwards.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "geometry/point_sets.h"
#include "platform/bmp_file.h"
#include "platform/picture_reader.h"
#include "platform/ui.h"
#include "render/picture_file.h"
#include "render/viewport.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

// The pixel spans of the model box's eight corners seen by Camera.
void ProjectedSpans(const TNavoCamera& Camera, double& Sx, double& Sy) {
  TNavoCoordinateArray corners;
  BoxCorners(Camera.FMin3D, Camera.FMax3D, corners);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const T3DCoordinate& corner : corners) {
    const TPoint p = Camera.Project(corner);
    minX = std::min<double>(minX, p.X);
    maxX = std::max<double>(maxX, p.X);
    minY = std::min<double>(minY, p.Y);
    maxY = std::max<double>(maxY, p.Y);
  }
  Sx = maxX - minX;
  Sy = maxY - minY;
}

int32_t AtLeastOne(double Value) { return static_cast<int32_t>(std::max(1.0, std::nearbyint(Value))); }

}  // namespace

TNavoViewport::TOutputRestore::TOutputRestore(TNavoViewport& V)
    : FV(V), FCamera(V.FCamera), FColor(V.FColor), FWidth(V.FDestinationWidth), FHeight(V.FDestinationHeight) {}

TNavoViewport::TOutputRestore::~TOutputRestore() {
  FV.FCamera = FCamera;
  FV.FColor = FColor;
  FV.FPrinting = false;
  FV.FPrinterCanvas = nullptr;
  FV.FPrintResolution = 1;
  FV.FPrintScaleFactor = 1.0f;
  FV.FDestinationWidth = FWidth;
  FV.FDestinationHeight = FHeight;
  FV.Repaint();
}

TBitmap TNavoViewport::ExtractBitmap(int32_t CanvasWidth, int32_t CanvasHeight, bool AutoRotate,
                                     bool WhiteBackground) {
  const auto fits = [](int32_t side) { return side >= 1 && side <= kMaxExportSide; };
  if (!fits(CanvasWidth) || !fits(CanvasHeight)) return {};
  int32_t width = CanvasWidth, height = CanvasHeight;
  {
    TNavoCamera probe = FCamera;
    probe.FZoom = 1.0f;
    probe.FPan = {};
    probe.Fit(FCamera.FMin3D, FCamera.FMax3D, width, height);
    double sx, sy;
    ProjectedSpans(probe, sx, sy);
    // A model flat in the view (a span below one pixel) has no aspect to take.
    if (sx >= 1.0 && sy >= 1.0) {
      if (AutoRotate && ((sx > sy && width < height) || (sy > sx && height < width))) std::swap(width, height);
      const double model = sx / sy, canvas = static_cast<double>(width) / height;
      if (model < canvas) width = AtLeastOne(height * model);
      else if (model > canvas) height = AtLeastOne(width / model);
    }
  }
  const TOutputRestore restore(*this);
  // A view shown in a window exports what the window shows: the model point at the
  // window's centre lands at the bitmap's centre, at the window's zoom.
  const bool inWindow = FClientWidth > 0 && FClientHeight > 0;
  const double windowScale = static_cast<double>(FCamera.FZoom) * FCamera.FScale;
  double uc = 0.0, vc = 0.0;
  if (inWindow && windowScale >= 1e-6) {
    uc = (FClientWidth / 2 - FCamera.FPan.X - FCamera.FScreencenter.X) / windowScale;
    vc = (FClientHeight / 2 - FCamera.FPan.Y - FCamera.FScreencenter.Y) / -windowScale;
  }
  const float windowZoom = FCamera.FZoom;
  if (WhiteBackground) FColor = clWhite;
  FPrinting = true;
  FDestinationWidth = width;
  FDestinationHeight = height;
  FCamera.FZoom = 1.0f;
  FCamera.FPan = {};
  InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
  if (inWindow) {
    FCamera.FZoom = windowZoom;
    const double s = static_cast<double>(FCamera.FZoom) * FCamera.FScale;
    const auto pixel = [](double v) { return std::clamp(std::nearbyint(v), -1e9, 1e9); };
    FCamera.FPan = {static_cast<int32_t>(pixel(width / 2 - (uc * s + FCamera.FScreencenter.X))),
                    static_cast<int32_t>(pixel(height / 2 - (-vc * s + FCamera.FScreencenter.Y)))};
  }
  Paint();
  TBitmap result = FDrawingBuffer;
  // The drawing bitmap goes back to the window's size at once, not at the next paint.
  ResizeDrawingBuffer(std::max(FClientWidth, 1), std::max(FClientHeight, 1));
  return result;
}

namespace {

bool ExportSizeFits(int32_t Width, int32_t Height, std::string& Message) {
  if (Width >= 1 && Height >= 1 && Width <= kMaxExportSide && Height <= kMaxExportSide) return true;
  Message = FormatUserString(1261, {std::to_string(kMaxExportSide)});
  return false;
}

}  // namespace

bool TNavoViewport::SaveAsBitmap(const std::string& Filename, int32_t Width, int32_t Height,
                                 const TNavoReplaceQuestion& MayReplace, std::string& Message) {
  if (!ExportSizeFits(Width, Height, Message)) return false;
  const THourglass hourglass;
  const TBitmap picture = ExtractBitmap(Width, Height, false, false);
  const std::vector<uint8_t> bytes = EncodeBmpFile(picture);
  if (bytes.empty()) {
    Message = GetUserString(1259);
    return false;
  }
  std::filesystem::path target(Filename);
  target.replace_extension(".bmp");
  return WritePictureFile(target, "", bytes, MayReplace, Message);
}

bool TNavoViewport::SaveAsJpeg(const std::string& Filename, int32_t Width, int32_t Height, int32_t Quality,
                               const TNavoReplaceQuestion& MayReplace, std::string& Message) {
  if (!ExportSizeFits(Width, Height, Message)) return false;
  const THourglass hourglass;
  std::vector<uint8_t> bytes;
  if (!EncodeJpeg(ExtractBitmap(Width, Height, false, false), Quality, bytes, Message)) return false;
  std::filesystem::path target(Filename);
  target.replace_extension(".jpg");
  return WritePictureFile(target, "", bytes, MayReplace, Message);
}

}  // namespace navo
