/*
 * Keeps the view's state and turns it into a picture in an off-screen bitmap. Setters that change
 * the view update the camera, refit it where the projection needs it, and end in Repaint, which
 * only marks the picture stale and notifies the panel; the drawing happens later, when PanelPaint
 * finds the picture stale. Paint lays down the background, prepares the depth and alpha buffers in
 * shaded modes, lets the owner draw through OnRedraw and blends the translucent parts last. Saving
 * and loading share one field list, working on a separate record so that values read from a file
 * are checked before the view takes them over.
 */
#include "render/viewport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/field_transfer.h"
#include "geometry/bitmap_tools.h"
#include "geometry/coordinates.h"
#include "platform/colors.h"
#include "render/lighting.h"
#include "render/shade_point.h"

namespace navo {

namespace {

// Six 4-byte floats and three single bytes make 24 + 3 = 27. It must agree with the fields
// TransferSettings lists for a light, since the number of lights a damaged record may hold is
// worked out from it.
constexpr int32_t kLightRecordSize = 27;  // two coordinates, intensity and two flags

}  // namespace

TNavoViewport::TNavoViewport() : FZBuffer(this), FAlphaBuffer(this), FLights(DefaultLights()) {
  FAxisFont.Name = "Arial";
  FAxisFont.SetSize(8);
  FAxisFont.Color = clBlack;
  FCamera.FFieldOfView = FieldOfViewOf(ftStandard);
  // A small bitmap and its canvas exist from the start because DrawingCanvas dereferences the
  // canvas and ResizeDrawingBuffer copies the tools of the old one.
  FDrawingBuffer.SetSize(10, 10);
  FDrawingCanvas = CreateBitmapCanvas(FDrawingBuffer);
}

TNavoViewport::~TNavoViewport() {
  // The bars outlive the view: they must not call it back.
  SetHorScrollbar(nullptr);
  SetVertScrollbar(nullptr);
}

// Draws nothing itself, so several changes in a row cost one paint when the panel next asks for
// its picture.
void TNavoViewport::Repaint() {
  FPictureValid = false;
  if (OnInvalidate) OnInvalidate();
}

// Negative sizes count as 0. The box stays as it is; only its fit to the window is worked out
// again.
void TNavoViewport::SetClientSize(int32_t Width, int32_t Height) {
  FClientWidth = std::max(Width, 0);
  FClientHeight = std::max(Height, 0);
  InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
}

void TNavoViewport::SetAngle(float Value) {
  // The finite test is needed beside the comparison, as a NaN never equals the present angle and
  // would otherwise reach the camera.
  if (Value == FCamera.FAngle || !std::isfinite(Value)) return;
  FCamera.FAngle = Value;
  FCamera.CacheAngles();
  UpdateScrollbars(false);
  InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
}

void TNavoViewport::SetElevation(float Value) {
  if (Value == FCamera.FElevation || !std::isfinite(Value)) return;
  FCamera.FElevation = Value;
  FCamera.CacheAngles();
  UpdateScrollbars(false);
  InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
}

void TNavoViewport::SetCameraType(TNavoCameraType Value) {
  if (Value == FCamera.FCameraType) return;
  FCamera.FCameraType = Value;
  // The field of view follows from the lens type, so the two are changed together before the
  // refit.
  FCamera.FFieldOfView = FieldOfViewOf(Value);
  InitializeViewport(FCamera.FMin3D, FCamera.FMax3D);
}

// Zoom, pan and angles go back to the standard of the new view. The owner's handlers run in a
// fixed order: background picture, extents, and, once the camera is fitted, the change notice, so
// that the last one sees the finished view.
void TNavoViewport::SetViewType(TNavoViewType Value) {
  if (Value == FCamera.FViewType) return;
  FCamera.FViewType = Value;
  FCamera.FZoom = 1.0f;
  FCamera.FPan = {};
  static constexpr float kStandardCamera[4][2] = {{0, 0}, {90, 0}, {90, 90}, {20, 20}};
  // The table has a row for each view up to fvPerspective; a value beyond that uses the
  // perspective row instead of reading past the end.
  const int32_t view = Value <= fvPerspective ? Value : fvPerspective;
  FCamera.FAngle = kStandardCamera[view][0];
  FCamera.FElevation = kStandardCamera[view][1];
  UpdateScrollbars(true);
  if (OnRequestBackgroundImage) OnRequestBackgroundImage(*this);
  // Preset to the present box, so a handler that leaves the values alone keeps it.
  T3DCoordinate min = FCamera.FMin3D, max = FCamera.FMax3D;
  if (OnRequestExtents) OnRequestExtents(*this, min, max);
  InitializeViewport(min, max);
  if (OnChangeViewType) OnChangeViewType(*this);
}

void TNavoViewport::SetViewportMode(TNavoViewportMode Value) {
  if (Value == FViewportMode) return;
  FViewportMode = Value;
  Repaint();
}

void TNavoViewport::SetZoom(float Value) {
  // A zoom the camera refuses causes no repaint.
  if (FCamera.SetZoom(Value)) Repaint();
}

void TNavoViewport::SetPan(const TPoint& Value) {
  if (Value == FCamera.FPan) return;
  FCamera.FPan = Value;
  Repaint();
}

void TNavoViewport::SetMargin(float Value) {
  // Written as a negated comparison so that a NaN also becomes 0.
  if (!(Value > 0.0f)) Value = 0.0f;
  if (Value == FCamera.FMargin) return;
  FCamera.FMargin = Value;
  // A zoomed view keeps its zoom and pan, and the new margin takes effect at the next fit. An
  // unzoomed view is fitted anew at once, which also resets its pan.
  if (Zoomed()) {
    Repaint();
  } else {
    ZoomExtents();
  }
}

// Requests no repaint; the new mode shows at the next Paint.
void TNavoViewport::SetWallpaperMode(TNavoViewportWallpaperMode Value) {
  FWallPaperMode = Value;
  if (Value != wmWallpaper) {
    FWallPaper = TBitmap();
    FWallpaperBuffer = TBitmap();
  }
}

void TNavoViewport::SetWallpaper(const TBitmap& Picture) {
  FWallPaper = Picture;
  // DrawWallpaper compares only sizes to decide whether to stretch again, so the old stretched
  // copy has to go or it would stay in use for the new picture.
  FWallpaperBuffer = TBitmap();
  FWallPaperMode = FWallPaper.Empty() ? wmGradient : wmWallpaper;
}

void TNavoViewport::SetShowAxis(bool Value) {
  if (Value == FShowAxis) return;
  FShowAxis = Value;
  Repaint();
}

void TNavoViewport::SetShowAxisText(bool Value) {
  FShowAxisText = Value;
  if (FShowAxis) Repaint();
}

// While printing, the fit uses the destination set for the output instead of the window.
void TNavoViewport::InitializeViewport(const T3DCoordinate& Min, const T3DCoordinate& Max) {
  const int32_t width = FPrinting ? FDestinationWidth : FClientWidth;
  const int32_t height = FPrinting ? FDestinationHeight : FClientHeight;
  FCamera.Fit(Min, Max, width, height);
  Repaint();
}

// Does nothing without an extents handler, since the model box is known only to the owner.
void TNavoViewport::ZoomExtents() {
  if (!OnRequestExtents) return;
  // The box starts inside out so that the owner can widen it point by point with minimum and
  // maximum. An axis left untouched still has its high below its low and is replaced by 0 .. 1 in
  // the loop.
  T3DCoordinate min{1e10f, 1e10f, 1e10f}, max{-1e10f, -1e10f, -1e10f};
  OnRequestExtents(*this, min, max);
  FCamera.FZoom = 1.0f;
  FCamera.FPan = {};
  float* lows[] = {&min.X, &min.Y, &min.Z};
  float* highs[] = {&max.X, &max.Y, &max.Z};
  for (int i = 0; i < 3; ++i) {
    // An empty model (or one the owner could not measure) shows the unit box.
    if (!(*highs[i] >= *lows[i]) || !std::isfinite(*lows[i]) || !std::isfinite(*highs[i])) {
      *lows[i] = 0.0f;
      *highs[i] = 1.0f;
    }
  }
  InitializeViewport(min, max);
}

void TNavoViewport::ZoomIn() {
  FCamera.ZoomIn();
  Repaint();
}

void TNavoViewport::ZoomOut() {
  FCamera.ZoomOut();
  Repaint();
}

TShadePoint TNavoViewport::ProjectToZBuffer(const T3DCoordinate& P) { return ProjectToDepth(FCamera, FZBuffer, P); }

TShadePoint TNavoViewport::ProjectToZBufferScaled(float Scale, const T3DCoordinate& P) const {
  return ProjectToDepth(FCamera, FZBuffer, P, LiftOfScale(Scale));
}

TShadePoint TNavoViewport::ProjectToZBufferWithOffset(int32_t Offset, const T3DCoordinate& P) const {
  return ProjectToDepth(FCamera, FZBuffer, P, LiftOfOffset(Offset));
}

// The point is lifted by 0.004004 of the box depth before the test, so that one lying on a drawn
// surface is not hidden by that surface's own depth. A pixel outside the buffer counts as not
// visible, and is ruled out before the buffer is read.
bool TNavoViewportZBuffer::PointVisible(const T3DCoordinate& P) const {
  if (FViewport == nullptr) return false;
  const TShadePoint s = FViewport->ProjectToZBufferScaled(1.004004f, P);
  if (!Contains(s.X, s.Y)) return false;
  return s.Z >= Value(s.X, s.Y);
}

// The text height is in model units and grows with the zoom: 0.5 at scale 20 and zoom 2 gives 20
// pixels. MinSize and MaxSize limit the font size, with 0 meaning no limit. The least pixel height
// is applied last and so prevails even over MaxSize.
void TNavoViewport::SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) {
  TFont& font = DrawingCanvas().Font;
  const int32_t pixels = PixelRound(static_cast<double>(Height) * FCamera.FScale * FCamera.FZoom);
  font.SetHeight(std::abs(pixels));
  if (MinSize != 0 && font.Size() < MinSize) font.SetSize(MinSize);
  if (MaxSize != 0 && font.Size() > MaxSize) font.SetSize(MaxSize);
  if (font.Height() < FSmallestTextHeight) font.SetHeight(FSmallestTextHeight);
}

void TNavoViewport::SetFontName(const std::string& Value) {
  const std::string& current = DrawingCanvas().Font.Name;
  // Only the letters A to Z are folded; other bytes must match exactly.
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  if (std::equal(current.begin(), current.end(), Value.begin(), Value.end(),
                 [&](char a, char b) { return lower(a) == lower(b); }))
    return;
  DrawingCanvas().Font.Name = Value;
}

void TNavoViewport::ShadedColor(const T3DCoordinate& Center, const T3DCoordinate& Normal, uint8_t R, uint8_t G,
                                uint8_t B, uint8_t& ROut, uint8_t& GOut, uint8_t& BOut) {
  // The qualifier is needed to reach the free function, which the method of the same name hides.
  navo::ShadedColor(FLights, FCamera.FCameraLocation, Center, Normal, R, G, B, ROut, GOut, BOut);
}

// ---- Paint ----

void TNavoViewport::ResizeDrawingBuffer(int32_t Width, int32_t Height) {
  // An unchanged size keeps both the bitmap and its canvas, the usual case from one paint to the
  // next.
  if (Width == FDrawingBuffer.Width() && Height == FDrawingBuffer.Height() && FDrawingCanvas) return;
  FDrawingBuffer.SetSize(Width, Height);
  // A canvas may hold on to the pixels it paints: make a new one, keeping its tools.
  const TPen pen = FDrawingCanvas->Pen;
  const TBrush brush = FDrawingCanvas->Brush;
  const TFont font = FDrawingCanvas->Font;
  FDrawingCanvas = CreateBitmapCanvas(FDrawingBuffer);
  FDrawingCanvas->Pen = pen;
  FDrawingCanvas->Brush = brush;
  FDrawingCanvas->Font = font;
}

// The rows point into the drawing bitmap rather than copying it, so they are fetched afresh for
// each use and must not be kept across a resize.
TNavoPixelRows TNavoViewport::PixelRows() {
  return {FDrawingBuffer.Bits(), FDrawingBuffer.BytesPerLine(), FDrawingBuffer.Width(), FDrawingBuffer.Height()};
}

TNavoRasterTarget TNavoViewport::RasterTarget() { return {PixelRows(), &FZBuffer, &FAlphaBuffer}; }

// Fills the whole picture with the stretched wallpaper, the plain colour or the dotted gradient.
// Should stretching not give the wanted size, the wallpaper mode falls through to the plain
// colour.
void TNavoViewport::DrawWallpaper() {
  const TNavoPixelRows rows = PixelRows();
  if (rows.Bits == nullptr) return;
  const TColor base = ColorToRGB(FColor);
  if (FWallPaperMode == wmWallpaper && !FWallPaper.Empty()) {
    // Stretched once per picture size.
    if (FWallpaperBuffer.Width() != rows.Width || FWallpaperBuffer.Height() != rows.Height)
      FWallpaperBuffer = ResizeBitmap(FWallPaper, rows.Width, rows.Height);
    if (FWallpaperBuffer.Width() == rows.Width && FWallpaperBuffer.Height() == rows.Height) {
      // Row by row: the drawing canvas keeps pointing at the drawing bitmap's pixels.
      for (int32_t y = 0; y < rows.Height; ++y)
        std::copy_n(FWallpaperBuffer.ScanLine(y), FWallpaperBuffer.BytesPerLine(), FDrawingBuffer.ScanLine(y));
      return;
    }
  }
  if (FWallPaperMode != wmGradient) {
    FDrawingBuffer.Fill(base);
    return;
  }
  // From here on FColor holds the resolved RGB value, which Paint hands to the background picture
  // next.
  FColor = base;
  const auto shifted = [&](int32_t delta) {
    return RGBColor(std::clamp(RedOf(base) + delta, 0, 255), std::clamp(GreenOf(base) + delta, 0, 255),
                    std::clamp(BlueOf(base) + delta, 0, 255));
  };
  // The default 90 gives 115 at the top, 65 at the bottom and dots of 90. Near the limits the
  // clamp shifts the dots too: 250 gives 255, 225 and dots of 240.
  const TColor top = shifted(25), bottom = shifted(-25);
  const TColor dot = RGBColor((RedOf(top) + RedOf(bottom)) / 2, (GreenOf(top) + GreenOf(bottom)) / 2,
                              (BlueOf(top) + BlueOf(bottom)) / 2);
  const uint32_t dotPixel = PackPixel(RedOf(dot), GreenOf(dot), BlueOf(dot));
  for (int32_t y = 0; y < rows.Height; ++y) {
    const TColor c = GradientColor(top, bottom, y, rows.Height);
    uint32_t* row = rows.Row(y);
    std::fill(row, row + rows.Width, PackPixel(RedOf(c), GreenOf(c), BlueOf(c)));
    // Row r counted from 1: every fifth pixel from column r mod 5.
    for (int32_t x = (y + 1) % 5; x < rows.Width; x += 5) row[x] = dotPixel;
  }
}

// The order matters: the destination size settles the bitmap, the bitmap the canvas, and the
// background must lie under everything else. The depth range has to be set before the axes or the
// owner project a point into the buffer.
void TNavoViewport::Paint() {
  if (Shaded()) PlaceLights(FLights, FCamera.FMin3D, FCamera.FMax3D);
  // For output, the printing code has already set the destination, which must not be replaced by
  // the window's size.
  if (!FPrinting) {
    FDestinationWidth = FClientWidth;
    FDestinationHeight = FClientHeight;
  }
  // A printer's page is drawn on directly; its paper is the background.
  if (!Printing()) ResizeDrawingBuffer(FDestinationWidth, FDestinationHeight);
  // Fetched only after the resize, which may replace the canvas and would leave an earlier
  // reference dangling.
  TCanvas& canvas = DrawingCanvas();
  canvas.SetClipRect({0, 0, FDestinationWidth, FDestinationHeight});
  canvas.Pen.Width = 1;
  canvas.Pen.Color = FColor;
  canvas.Brush.SetColor(FColor);
  canvas.Brush.SetStyle(bsSolid);
  if (!Printing()) {
    DrawWallpaper();
    FBackgroundImage.Draw(PixelRows(), FColor);
  } else {
    FBackgroundImage.DrawOnCanvas(canvas, FDestinationWidth, FDestinationHeight);
  }
  // Loaded at the first paint that needs it and kept afterwards; a map the owner has already
  // filled is left alone.
  if (FViewportMode == vmEnvironmentMap && FEnvironmentMap.Empty()) FEnvironmentMap.LoadResource("ANGMAP");
  if (Shaded()) {
    T3DCoordinate min = FCamera.FMin3D, max = FCamera.FMax3D;
    // Default axes in perspective take in the model origin, which may lie outside the model box.
    // The box is widened to hold it, so that their depths fall within the range: a model from X =
    // 5 to 9 is measured from 0 to 9.
    if (FShowAxis && FAxisType == caDefault && FCamera.FViewType == fvPerspective) {
      min = {std::min(min.X, 0.0f), std::min(min.Y, 0.0f), std::min(min.Z, 0.0f)};
      max = {std::max(max.X, 0.0f), std::max(max.Y, 0.0f), std::max(max.Z, 0.0f)};
    }
    float zNear, zFar;
    DepthRange(FCamera, min, max, zNear, zFar);
    FZBuffer.Initialize(FDestinationWidth, FDestinationHeight, zNear, zFar);
    FAlphaBuffer.Initialize(FDestinationWidth, FDestinationHeight);
  }
  if (FShowAxis) DrawAxis();
  if (OnRedraw) OnRedraw(*this);
  // Blending needs the finished depths and colours of the opaque drawing, so it follows the
  // owner's handler.
  if (Shaded()) FAlphaBuffer.Draw(PixelRows(), FZBuffer);
  canvas.ResetClipRect();
  FPictureValid = true;
  // The band and the cursor coordinates box are drawn over a copy for the panel
  // (ComposeWindow).
}

// Draws the model again only when the picture is stale or has another size than the window. The
// band and the coordinates go onto a second bitmap, so moving them leaves the finished picture
// untouched.
const TBitmap& TNavoViewport::PanelPaint() {
  if (!FPictureValid || FDrawingBuffer.Width() != FClientWidth || FDrawingBuffer.Height() != FClientHeight) Paint();
  if (!FBandVisible && FCoordinatesText.empty()) return FDrawingBuffer;
  ComposeWindow();
  return FWindowBuffer;
}

// Paints on every call, even when the picture is up to date. The reference is to the viewport's
// own bitmap, so the next paint overwrites what the caller sees.
const TBitmap& TNavoViewport::RenderToBitmap(int32_t Width, int32_t Height) {
  if (Width != FClientWidth || Height != FClientHeight) SetClientSize(Width, Height);
  Paint();
  return FDrawingBuffer;
}

// ---- Settings record ----

TNavoViewport::TSettingsRecord TNavoViewport::SettingsRecord(TNavoFileVersion Version) const {
  TSettingsRecord r;
  r.Min = FCamera.FMin3D;
  r.Max = FCamera.FMax3D;
  r.ViewType = static_cast<int32_t>(FCamera.FViewType);
  r.Angle = FCamera.FAngle;
  r.Elevation = FCamera.FElevation;
  // Files up to 4.27 know no mode beyond the zebra stripes.
  r.Mode = static_cast<int32_t>(Version <= fv427 && FViewportMode > vmShadeZebra ? vmShade : FViewportMode);
  r.Pan = FCamera.FPan;
  r.Zoom = FCamera.FZoom;
  // A light's world position is placed from the extents at each shaded paint; written
  // as placed for the extents saved here, so that the record does not depend on
  // whether (or in which mode) the view was painted before saving.
  r.Lights = FLights;
  // Works on the record's copy, leaving the viewport's own lights as they are.
  PlaceLights(r.Lights, FCamera.FMin3D, FCamera.FMax3D);
  r.ShowAxis = FShowAxis;
  r.AxisType = static_cast<int32_t>(FAxisType);
  return r;
}

// What the window shows follows the model: the box it frames is the model's, so that after
// a move, a scale or the unit switch the view frames the ship as it did. The camera's
// direction, the zoom (a factor on the framed box), the pan (whole pixels) and the lights
// (placed about the camera) are the user's view of it and follow nothing.
void TNavoViewport::TransferSettings(TNavoFieldTransfer& t, TSettingsRecord& r) {
  // The order of these calls is the file layout, for reading and writing alike. A new field
  // therefore goes at the end under its own Since, or older files would be read out of step.
  t.Box(r.Min, r.Max);
  t.Field(r.ViewType);
  t.Number(r.Angle, fkFixed);
  t.Number(r.Elevation, fkFixed);
  t.Field(r.Mode);
  t.Field(r.Pan.X);
  t.Field(r.Pan.Y);
  t.Number(r.Zoom, fkRatio);
  t.Since(fv323, [&] {
    int32_t count = static_cast<int32_t>(r.Lights.size());
    t.Field(count);
    bool capped = false;
    if (t.Loading()) {
      // With 100 bytes left there is room for 3 lights, so a stored count of 5 is cut to 3 before
      // anything is allocated.
      const int32_t room = t.Buffer().BytesLeft() / kLightRecordSize;
      // A count the record cannot hold is capped to the lights there are, and the record
      // is flagged as damaged.
      capped = count < 0 || count > room;
      r.Lights.assign(static_cast<size_t>(std::clamp(count, 0, room)), TNavoLight{});
    }
    for (TNavoLight& light : r.Lights) {
      t.Point(light.UserPosition, pkFixed);
      t.Point(light.WorldPosition, pkFixed);
      t.Field(light.Intensity);
      t.Field(light.Normalize);
      t.Field(light.Enabled);
    }
    if (capped) {
      // Asks for one byte more than is left. This read is bound to run past the end, and that is
      // what marks the record as damaged.
      std::vector<uint8_t> rest(static_cast<size_t>(t.Buffer().BytesLeft()) + 1);
      t.Raw(rest.data(), static_cast<int32_t>(rest.size()));
    }
  });
  // For older files the record keeps its own defaults: no axis, and the caDefault type.
  t.Since(fv381, [&] {
    t.Field(r.ShowAxis);
    t.Field(r.AxisType);
  });
}

void TNavoViewport::SaveBinary(TNavoFileBuffer& Destination) const {
  // The field list takes a record it may change, because it also loads; saving from a temporary
  // one keeps this method const.
  TSettingsRecord r = SettingsRecord(Destination.Version());
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  TransferSettings(t, r);
}

void TNavoViewport::LoadBinary(TNavoFileBuffer& Source) {
  // Files before 3.23 keep the viewport's lights.
  TSettingsRecord r;
  // Preset before the read, so a file without light fields hands the same lights back at the end.
  r.Lights = FLights;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  TransferSettings(t, r);
  // The axis stays off while the owner's handler runs and the view is fitted; the loaded values
  // follow below.
  FShowAxis = false;
  FAxisType = caDefault;
  // A box with a NaN or infinite corner cannot be fitted, so the unit box takes its place.
  if (!IsFinite(r.Min) || !IsFinite(r.Max)) {
    r.Min = {0, 0, 0};
    r.Max = {1, 1, 1};
  }
  // Unknown values take the defaults.
  FCamera.FViewType =
      r.ViewType >= fvBodyplan && r.ViewType <= fvPerspective ? static_cast<TNavoViewType>(r.ViewType) : fvPerspective;
  FCamera.FAngle = std::isfinite(r.Angle) ? r.Angle : 20.0f;
  FCamera.FElevation = std::isfinite(r.Elevation) ? r.Elevation : 20.0f;
  FViewportMode =
      r.Mode >= vmWireFrame && r.Mode <= vmEnvironmentMap ? static_cast<TNavoViewportMode>(r.Mode) : vmWireFrame;
  // The angles were written directly to the camera, without their setters, so the cached values
  // must be renewed before the fit.
  FCamera.CacheAngles();
  UpdateScrollbars(true);
  if (OnRequestBackgroundImage) OnRequestBackgroundImage(*this);
  InitializeViewport(r.Min, r.Max);
  // Pan and zoom are set after the fit. The clamp keeps a damaged record from moving the view
  // beyond the pixel limit.
  FCamera.FPan = {std::clamp(r.Pan.X, -kPixelLimit, kPixelLimit), std::clamp(r.Pan.Y, -kPixelLimit, kPixelLimit)};
  // A refused zoom, such as 0 or a NaN, becomes 1, the fitted view.
  if (!FCamera.SetZoom(r.Zoom)) FCamera.FZoom = 1.0f;
  FLights = std::move(r.Lights);
  FShowAxis = r.ShowAxis;
  FAxisType = r.AxisType == caBoundingBox ? caBoundingBox : caDefault;
  // The fit has already asked for a repaint, but before the pan, zoom, lights and axis were in
  // place, so the picture is marked stale once more.
  Repaint();
}

}  // namespace navo
