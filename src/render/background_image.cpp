/*
 * Keeps one picture with its placement and colour settings, and paints it behind the model on the
 * screen or on a printed page. Setters store a value, ask the owning viewport to repaint if the
 * change can be seen, and in most cases then raise its OnChangeBackground event. Both drawing
 * paths start at PlacedOn, which takes the rectangle from Placement, and send each source pixel
 * through TPixelShade, so screen and paper follow the same colour rules. Opening a picture checks
 * it before any field changes, then derives a scale from the viewport's current projection.
 */
#include "render/background_image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/picture_reader.h"
#include "render/camera.h"
#include "render/picture_file.h"
#include "render/viewport.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

bool UsableScale(float Scale) { return std::isfinite(Scale) && Scale > 0.0f; }

// Rounds halves upward, so 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast because
// converting an out-of-range double to an integer is undefined, and NaN would pass through the
// clamp.
int32_t LimitedPixel(double Value) {
  if (std::isnan(Value)) return 0;
  return static_cast<int32_t>(std::clamp(std::floor(Value + 0.5), double{-kPixelLimit}, double{kPixelLimit}));
}

// Opacity 0 and 255 show the background or the picture as they are; between them the
// mix divides by 256.
uint32_t Blend(uint32_t Background, uint32_t Colour, uint32_t Alpha) {
  // The two ends are handled apart because the weights below add up to 255, not 256: at full
  // opacity a channel of 255 would come out as 254. In between, background 200 and colour 100 at
  // opacity 128 give (25400 + 12800) / 256 = 149.
  if (Alpha == 0) return Background;
  if (Alpha == 255) return Colour;
  return (Background * (255u - Alpha) + Colour * Alpha) / 256u;
}

// For each destination pixel from First up to Last, the picture's pixel at it: nearest
// neighbour stretching of Count pixels over Start .. End. Pixel x stands at coordinate
// x, as the viewport's projection rounds points to pixels.
std::vector<int32_t> SourceIndices(int32_t First, int32_t Last, double Start, double End, int32_t Count) {
  std::vector<int32_t> indices;
  indices.reserve(static_cast<size_t>(std::max(Last - First, 0)));
  // End must lie above Start, which PlacedOn has checked for Draw. With 5 pixels over 10 .. 20 the
  // factor is 0.5, so x = 13 takes source pixel 1.
  const double perPixel = Count / (End - Start);
  for (int32_t x = First; x < Last; ++x) {
    const double source = std::floor((x - Start) * perPixel);
    // First is a rounded edge and may lie just before Start: with Start 10.4, x = 10 gives -1,
    // which the clamp turns into 0.
    indices.push_back(static_cast<int32_t>(std::clamp(source, 0.0, Count - 1.0)));
  }
  return indices;
}

}  // namespace

// The viewport is only pointed to, so it must outlive this object. Without one the values can
// still be set, but nothing is shown and no event fires.
TNavoBackgroundImage::TNavoBackgroundImage(TNavoViewport* Owner) : FOwner(Owner) {}

// The handler runs inside this call and can read the object, so callers come here last, once all
// their fields agree.
void TNavoBackgroundImage::Changed() {
  if (FOwner != nullptr && FOwner->OnChangeBackground) FOwner->OnChangeBackground(*FOwner);
}

void TNavoBackgroundImage::Repaint(bool Condition) {
  if (Condition && FOwner != nullptr) FOwner->Invalidate();
}

void TNavoBackgroundImage::ResetValues() {
  FOrigin = {};
  FXScale = FYScale = 1.0f;
  FTransparent = false;
  FTransparentColor = 0;
  // -1 stands for no replacement colour: the pixels that are not keyed out keep their own colours.
  FNonTransparentColor = -1;
  FVisible = true;
  FQuality = 100;
  FAlpha = 255;
  FTolerance = 30;
  FSameXYScale = false;
}

void TNavoBackgroundImage::Clear() {
  FBitmap = TBitmap();
  FShowInView = fvBodyplan;
  ResetValues();
  Changed();
}

void TNavoBackgroundImage::SetAlpha(uint8_t Value) {
  // Here as in the other setters, a value already held causes neither a repaint nor an event.
  if (Value == FAlpha) return;
  FAlpha = Value;
  Repaint(FVisible && HasBitmap());
}

void TNavoBackgroundImage::SetOrigin(const TPoint& Value) {
  if (Value == FOrigin) return;
  FOrigin = Value;
  Repaint(FVisible && HasBitmap());
  Changed();
}

void TNavoBackgroundImage::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Repaint(FVisible && HasBitmap());
  Changed();
}

void TNavoBackgroundImage::SetSameXYScale(bool Value) {
  if (Value == FSameXYScale) return;
  FSameXYScale = Value;
  if (!Value) return;
  // Both scales take their mean, so 1 and 3 become 2 and 2. Switching the option off leaves them
  // as they are, hence the early return above.
  FXScale = FYScale = 0.5f * (FXScale + FYScale);
  Repaint(FVisible && HasBitmap());
  Changed();
}

void TNavoBackgroundImage::SetTolerance(uint8_t Value) {
  if (Value == FTolerance) return;
  FTolerance = Value;
  // The tolerance only affects the key colour test, so without transparency the picture looks the
  // same and needs no repaint.
  Repaint(FVisible && HasBitmap() && FTransparent);
  Changed();
}

void TNavoBackgroundImage::SetNonTransparentColor(TColor Value) {
  if (Value == FNonTransparentColor) return;
  FNonTransparentColor = Value;
  Repaint(FVisible && HasBitmap() && FTransparent);
  Changed();
}

void TNavoBackgroundImage::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor) return;
  // Taken before the change, because the next lines may switch transparency off, and the picture
  // must then still be repainted without its transparent parts.
  const bool wasShown = FVisible && HasBitmap() && FTransparent;
  FTransparentColor = Value;
  if (FOwner != nullptr && Value == FOwner->Color()) FTransparent = false;
  Repaint(wasShown);
  Changed();
}

void TNavoBackgroundImage::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // FVisible is not part of the condition: hiding the picture needs a repaint as much as showing
  // it.
  Repaint(HasBitmap());
  Changed();
}

bool TNavoBackgroundImage::SetScales(float XScale, float YScale) {
  const float oldX = FXScale, oldY = FYScale;
  if (!SetScalesUnreported(XScale, YScale)) return false;
  // Compares the stored scales, not the arguments, since averaging may turn different arguments
  // into the values already held.
  if (FXScale != oldX || FYScale != oldY) Changed();
  return true;
}

bool TNavoBackgroundImage::SetScalesUnreported(float XScale, float YScale) {
  if (!UsableScale(XScale) || !UsableScale(YScale)) return false;
  if (FSameXYScale) XScale = YScale = 0.5f * (XScale + YScale);
  if (XScale == FXScale && YScale == FYScale) return true;
  FXScale = XScale;
  FYScale = YScale;
  Repaint(FVisible && HasBitmap());
  return true;
}

void TNavoBackgroundImage::AssignData(const TBitmap* Image, TNavoViewType View, const TPoint& Origin, float XScale,
                                      float YScale, bool Transp, TColor TranspCol, TColor NonTranspCol,
                                      uint8_t Alpha, uint8_t Quality, uint8_t Tolerance, bool Quiet, bool SameXY) {
  bool changed = false;
  // An empty Image counts like a null one and releases the picture held.
  if (Image != nullptr && !Image->Empty()) {
    FBitmap = *Image;
    changed = true;
  } else if (HasBitmap()) {
    FBitmap = TBitmap();
    changed = true;
  }
  FShowInView = View;
  FOrigin = Origin;
  // Each unusable scale is replaced before the averaging, so 0 and 3 with SameXY give 1 and 3,
  // then 2 for both. The fields are written directly because the setters would raise events, and
  // SetTransparentColor could switch transparency off.
  FXScale = UsableScale(XScale) ? XScale : 1.0f;
  FYScale = UsableScale(YScale) ? YScale : 1.0f;
  FSameXYScale = SameXY;
  if (SameXY) FXScale = FYScale = 0.5f * (FXScale + FYScale);
  FTransparent = Transp;
  FTransparentColor = TranspCol;
  FAlpha = Alpha;
  FQuality = Quality;
  FTolerance = Tolerance;
  FNonTransparentColor = NonTranspCol;
  Repaint(changed && !Quiet);
}

TNavoPlacement TNavoBackgroundImage::Placement() const {
  if (FOwner == nullptr) return {};
  const TPoint p0 = FOwner->Project({0.0f, 0.0f, 0.0f});
  // Screen pixels per model unit; multiplied by a picture scale it gives screen pixels per picture
  // pixel. With the model origin at screen x 400, s = 2, XScale 0.5 and Origin.X 100, a picture
  // 300 wide runs from 300 to 600.
  const double s = double{FOwner->Scale()} * FOwner->Zoom();
  TNavoPlacement r;
  r.Left = p0.X - s * FXScale * FOrigin.X;
  r.Top = p0.Y - s * FYScale * FOrigin.Y;
  r.Right = r.Left + FBitmap.Width() * s * FXScale;
  r.Bottom = r.Top + FBitmap.Height() * s * FYScale;
  return r;
}

TRect TNavoBackgroundImage::TargetRect() const {
  const TNavoPlacement p = Placement();
  return {LimitedPixel(p.Left), LimitedPixel(p.Top), LimitedPixel(p.Right), LimitedPixel(p.Bottom)};
}

TPoint TNavoBackgroundImage::ImageCoordinate(int32_t X, int32_t Y) const {
  const TNavoPlacement p = Placement();
  // At least one pixel each way, so that a missing picture or an extreme zoom never divides by
  // zero.
  const double width = std::max(p.Right - p.Left, 1.0), height = std::max(p.Bottom - p.Top, 1.0);
  return {LimitedPixel(FBitmap.Width() * (X - p.Left) / width), LimitedPixel(FBitmap.Height() * (Y - p.Top) / height)};
}

// The colour of one picture pixel as shown over the background: keyed to the background
// when transparent and near the key colour, otherwise blended by the opacity.
class TNavoBackgroundImage::TPixelShade {
 public:
  // ColorToRGB comes first because a TColor may be a system colour, which has no channels to read
  // directly. The replacement colour counts only while transparency is on.
  TPixelShade(const TNavoBackgroundImage& Image, TColor Background)
      : FImage(Image),
        FBg(ColorToRGB(Background)),
        FBgPixel(PackPixel(RedOf(FBg), GreenOf(FBg), BlueOf(FBg))),
        FChanges(Image.FTransparent || Image.FAlpha != 255),
        FKey(ColorToRGB(Image.FTransparentColor)),
        FPaint(Image.FTransparent && Image.FNonTransparentColor != -1),
        FFixed(FPaint ? ColorToRGB(Image.FNonTransparentColor) : 0) {}

  uint32_t operator()(uint32_t Source) const {
    const uint32_t c = Source | 0xFF000000u;
    if (!FChanges) return c;
    const uint32_t r = PixelRed(c), g = PixelGreen(c), b = PixelBlue(c);
    // The tolerance is inclusive and all three channels must pass: a key value of 200 with
    // tolerance 30 accepts 170 to 230.
    const auto near = [&](uint32_t v, int32_t k) { return std::abs(static_cast<int32_t>(v) - k) <= FImage.FTolerance; };
    if (FImage.FTransparent && near(r, RedOf(FKey)) && near(g, GreenOf(FKey)) && near(b, BlueOf(FKey))) return FBgPixel;
    const uint8_t a = FImage.FAlpha;
    return PackPixel(Blend(RedOf(FBg), FPaint ? RedOf(FFixed) : r, a), Blend(GreenOf(FBg), FPaint ? GreenOf(FFixed) : g, a),
                     Blend(BlueOf(FBg), FPaint ? BlueOf(FFixed) : b, a));
  }

 private:
  // Members are initialised in this order, and FBgPixel reads FBg while FFixed reads FPaint, so
  // those pairs must not be swapped.
  const TNavoBackgroundImage& FImage;
  TColor FBg;
  uint32_t FBgPixel;
  bool FChanges;
  TColor FKey;
  bool FPaint;
  TColor FFixed;
};

bool TNavoBackgroundImage::Shown() const {
  return FVisible && HasBitmap() && FOwner != nullptr && FOwner->ViewType() == FShowInView;
}

bool TNavoBackgroundImage::PlacedOn(int32_t Width, int32_t Height, TNavoPlacement& P) const {
  if (!Shown()) return false;
  P = Placement();
  // Written as negated comparisons so that NaN edges are refused too. A rectangle that merely
  // touches the destination passes the next test.
  if (!(P.Right > P.Left) || !(P.Bottom > P.Top)) return false;
  return !(P.Right < 0 || P.Left > Width || P.Top > Height || P.Bottom < 0);
}

void TNavoBackgroundImage::Draw(const TNavoPixelRows& Pixels, TColor Background) const {
  TNavoPlacement p;
  if (Pixels.Bits == nullptr || !PlacedOn(Pixels.Width, Pixels.Height, p)) return;
  // Rounds an edge and limits it to the destination. The right and bottom results are exclusive,
  // so edges 10.4 and 20.6 cover pixels 10 to 20, and a picture that only touches the border
  // leaves the loops empty.
  const auto first = [](double edge, int32_t limit) {
    return static_cast<int32_t>(std::clamp(std::floor(edge + 0.5), 0.0, double(limit)));
  };
  const int32_t left = first(p.Left, Pixels.Width), right = first(p.Right, Pixels.Width);
  const int32_t top = first(p.Top, Pixels.Height), bottom = first(p.Bottom, Pixels.Height);
  // The source column of every target column is worked out once and reused for all rows.
  const std::vector<int32_t> columns = SourceIndices(left, right, p.Left, p.Right, FBitmap.Width());
  const std::vector<int32_t> rows = SourceIndices(top, bottom, p.Top, p.Bottom, FBitmap.Height());
  const TPixelShade shade(*this, Background);
  for (int32_t y = top; y < bottom; ++y) {
    const auto* source = reinterpret_cast<const uint32_t*>(FBitmap.ScanLine(rows[static_cast<size_t>(y - top)]));
    uint32_t* target = Pixels.Row(y);
    for (int32_t x = left; x < right; ++x) target[x] = shade(source[columns[static_cast<size_t>(x - left)]]);
  }
}

void TNavoBackgroundImage::DrawOnCanvas(TCanvas& Canvas, int32_t Width, int32_t Height) const {
  TNavoPlacement p;
  if (!PlacedOn(Width, Height, p)) return;
  // The part of the picture on the page, at the picture's own resolution: a page's
  // pixels are many times a screen's, and the canvas stretches.
  const double w = FBitmap.Width(), h = FBitmap.Height();
  // Page pixels per picture pixel, each way.
  const double sx = (p.Right - p.Left) / w, sy = (p.Bottom - p.Top) / h;
  const auto index = [](double v, double limit) { return static_cast<int32_t>(std::clamp(v, 0.0, limit)); };
  // Rounded outward so that picture pixels partly on the page are kept. With Left -50, sx 2 and a
  // page 400 wide, columns 25 up to 225 are taken, as far as the picture has them.
  const int32_t x0 = index(std::floor(-p.Left / sx), w), x1 = index(std::ceil((Width - p.Left) / sx), w);
  const int32_t y0 = index(std::floor(-p.Top / sy), h), y1 = index(std::ceil((Height - p.Top) / sy), h);
  if (x1 <= x0 || y1 <= y0) return;
  TBitmap part(x1 - x0, y1 - y0);
  const TPixelShade shade(*this, clWhite);  // the paper is the background
  for (int32_t y = y0; y < y1; ++y) {
    const auto* source = reinterpret_cast<const uint32_t*>(FBitmap.ScanLine(y));
    auto* target = reinterpret_cast<uint32_t*>(part.ScanLine(y - y0));
    for (int32_t x = x0; x < x1; ++x) target[x - x0] = shade(source[x]);
  }
  // The target is computed from the same whole source indices, so the part keeps its exact place
  // and may overhang the page by a fraction of a picture pixel.
  Canvas.StretchDraw({LimitedPixel(p.Left + x0 * sx), LimitedPixel(p.Top + y0 * sy), LimitedPixel(p.Left + x1 * sx),
                      LimitedPixel(p.Top + y1 * sy)},
                     part);
}

bool TNavoBackgroundImage::OpenPicture(const TBitmap& Picture, std::string& Message) {
  if (Picture.Empty() || Picture.Width() > kMaxPictureSide || Picture.Height() > kMaxPictureSide) {
    Message = FormatUserString(1262, {std::to_string(kMaxPictureSide)});
    return false;
  }
  FBitmap = Picture;
  // Must come before the placement below, which overwrites the default scales and origin.
  ResetValues();
  if (FOwner != nullptr) {
    FShowInView = FOwner->ViewType();
    const TPoint p0 = FOwner->Project({0.0f, 0.0f, 0.0f});
    // The model point at the window's right edge, level with the origin. If it lies at 20 units, a
    // picture 1000 pixels wide gets a scale of 0.02.
    const T2DCoordinate c = FOwner->ProjectBackTo2D({FOwner->Width(), p0.Y});
    // The picture spans from the origin to the window's right edge; with the origin at
    // or beyond that edge it spans the same width the other way, never a scale of 0 or
    // below.
    double scale = std::fabs(double{c.X}) / Picture.Width();
    // Falls back to one picture pixel per screen pixel, or to 1 if the viewport's own scale is of
    // no use.
    if (!(scale > 0.0) || !std::isfinite(scale)) {
      const double s = double{FOwner->Scale()} * FOwner->Zoom();
      scale = s > 0.0 && std::isfinite(s) ? 1.0 / s : 1.0;
    }
    FXScale = FYScale = static_cast<float>(scale);
    // A double above 0 can still become 0 or infinity as a float.
    if (!UsableScale(FXScale)) FXScale = FYScale = 1.0f;
  }
  // Picture rows count downward, so row Height is the bottom edge, and Placement puts it on the
  // model origin.
  FOrigin = {0, Picture.Height()};
  Repaint(true);
  Changed();
  return true;
}

bool TNavoBackgroundImage::Open(const std::string& FileName, std::string& Message) {
  TBitmap picture;
  // Reads into a local bitmap, so a failed read never touches the one held.
  return ReadPictureFile(FileName, picture, Message) && OpenPicture(picture, Message);
}

bool TNavoBackgroundImage::Save(const std::string& Chosen, const TNavoReplaceQuestion& MayReplace,
                                std::string& Message) const {
  // Cleared first, so that a false result without a message can be told from an error.
  Message.clear();
  if (!HasBitmap()) return false;
  std::vector<uint8_t> bytes;
  // Encoding finishes in memory before the target file is involved.
  if (!EncodeJpeg(FBitmap, FQuality, bytes, Message)) return false;
  std::filesystem::path target(Chosen);
  // "plan.png" becomes "plan.jpg", a name the user did not choose, so both names are passed on
  // with the question.
  target.replace_extension(".jpg");
  return WritePictureFile(target, Chosen, bytes, MayReplace, Message);
}

}  // namespace navo
