#include "model/background_image_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <source_location>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "foundation/value_rules.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/model_viewport.h"
#include "platform/picture_reader.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

bool PositiveScale(float Value) { return std::isfinite(Value) && Value > 0.0f; }

// A pixel's size along a model axis is a length along it; in a view without one it
// follows nothing.
TNavoFieldKind PixelSizeKind(int32_t Axis) {
  return Axis < 0 ? fkFixed : static_cast<TNavoFieldKind>(fkLengthX + Axis);
}

// Reads one value; a value the check refuses makes the record invalid. After a read past
// the end nothing more is taken from the record.
template <class T, class Check>
bool ReadChecked(TNavoFileBuffer& Source, T& Field, Check Valid) {
  if (Source.Error()) return false;
  T value{};
  Source.Load(value);
  if (Source.Error()) return false;
  if (!Valid(value)) throw TNavoModelReadError(GetUserString(2641));
  Field = value;
  return true;
}

template <class T>
bool Read(TNavoFileBuffer& Source, T& Field) {
  return ReadChecked(Source, Field, [](const T&) { return true; });
}

}  // namespace

TNavoBackgroundImageData::TNavoBackgroundImageData(TNavoModelOwner* Owner) : TNavoShipBase(Owner) {}

void TNavoBackgroundImageData::Clear() {
  FAssignedView = fvPerspective;
  FImageData.Clear();
  FQuality = 100;
  FOrigin = {};
  FXScale = 1.0f;
  FYScale = 1.0f;
  FSameXYScale = false;
  FBlendingValue = 255;
  FTransparent = false;
  FTransparentColor = 0;
  FNonTransparentColor = -1;
  FVisible = true;
  FTolerance = 30;
  FImageType = biHull;
}

void TNavoBackgroundImageData::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoBackgroundImageData::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoBackgroundImageData*>(this)->Transfer(t);
}

// Loading takes each value its check accepts; after a read past the end nothing more is
// taken, and what follows keeps its default.
void TNavoBackgroundImageData::Transfer(TNavoFieldTransfer& t) {
  const bool loading = t.Loading();
  TNavoFileBuffer& buffer = t.Buffer();
  const auto checked = [&](auto& Field, auto Valid) {
    if (loading)
      ReadChecked(buffer, Field, Valid);
    else
      t.Field(Field);
  };
  const auto plain = [&](auto& Field) { checked(Field, [](const auto&) { return true; }); };
  // The writer of the said numbers, saved here and walked in TransferPlacement.
  const std::source_location writer = std::source_location::current();
  const TNavoViewAxes axes = ViewAxes();
  const auto scale = [&](float& Field, int32_t Axis) {
    if (loading)
      ReadChecked(buffer, Field, PositiveScale);
    else
      t.Number(Field, PixelSizeKind(Axis), writer);
  };
  int32_t view = FAssignedView;
  checked(view, [](int32_t v) { return v >= fvBodyplan && v <= fvPerspective; });
  if (loading) FAssignedView = static_cast<TNavoViewType>(view);
  plain(FVisible);
  // The quality only matters when a picture is encoded again; it is kept in range.
  plain(FQuality);
  if (loading) FQuality = std::clamp(FQuality, 1, 100);
  if (t.Walking()) {
    TransferPlacement(t, writer);
  } else {
    plain(FOrigin.X);
    plain(FOrigin.Y);
    scale(FXScale, axes.Across);
    if (t.Holds(fv411))
      scale(FYScale, axes.Up);
    else if (loading && !buffer.Error())
      FYScale = FXScale;
  }
  if (loading && !buffer.Error()) FSameXYScale = t.Before(fv411);
  if (t.Holds(fv428)) plain(FSameXYScale);
  if (t.Holds(fv429)) {
    uint8_t type = FImageType;
    checked(type, [](uint8_t v) { return v <= biSilhouette; });
    if (loading) FImageType = static_cast<TNavoBackgroundImageType>(type);
  }
  checked(FBlendingValue, [](int32_t v) { return v >= 0 && v <= 255; });
  plain(FTransparent);
  plain(FTransparentColor);
  if (t.Holds(fv418)) plain(FNonTransparentColor);
  plain(FTolerance);
  if (loading) FTolerance = std::clamp(FTolerance, 0, 255);
  // The bytes as they came: encoding again would lose quality at every save.
  if (!loading || !buffer.Error()) t.Field(FImageData);
}

// Along an axis of its view the picture covers Count pixels, pixel P at (P - Origin) x
// Scale to the right, (Origin - P) x Scale up. Its two edges are the ends of a stretch of
// that axis: a move shifts them, a scale multiplies them, and a mirror trades them, so
// that the picture covers the mirrored hull (its pixels are turned over after the walk,
// TurnOver). A pixel's size is a length along that axis. The origin is the pixel the
// model's origin lies on, worked out again from the walked edge and size.
void TNavoBackgroundImageData::TransferPlacement(TNavoFieldTransfer& t, const std::source_location& Writer) {
  static constexpr TNavoValueRule kPixelRule = PositiveRule(7890, kModelSpaceLimit);
  const auto axis = [&](int32_t& Origin, float& Scale, int32_t Count, int32_t Axis, bool Up) {
    if (Axis < 0) {
      t.Number(Scale, fkFixed, Writer);
      return;
    }
    const float first = static_cast<float>(Up ? Origin : -Origin) * Scale;
    const float last = static_cast<float>(Up ? Origin - Count : Count - Origin) * Scale;
    float low = Up ? last : first, high = Up ? first : last, size = Scale;
    t.Bounds(low, high, Axis, nullptr, nullptr, Writer);
    t.Number(size, PixelSizeKind(Axis), kPixelRule, Writer);
    if (low == (Up ? last : first) && high == (Up ? first : last) && size == Scale) return;
    Scale = size;
    // Beyond an Int32 the picture lies far outside any view; it keeps its side.
    const double origin = std::round(static_cast<double>(Up ? high : -low) / size);
    Origin = static_cast<int32_t>(std::clamp(origin, double{INT32_MIN}, double{INT32_MAX}));
  };
  const TNavoViewAxes axes = ViewAxes();
  // An empty picture still keeps its origin and scale.
  axis(FOrigin.X, FXScale, std::max(FImageData.Width(), 1), axes.Across, false);
  axis(FOrigin.Y, FYScale, std::max(FImageData.Height(), 1), axes.Up, true);
}

TNavoBackgroundImageData::TNavoViewAxes TNavoBackgroundImageData::ViewAxes() const {
  switch (FAssignedView) {
    case fvProfile: return {0, 2};
    case fvPlan: return {0, 1};
    case fvBodyplan: return {1, 2};
    default: return {};
  }
}

bool TNavoBackgroundImageData::TurnOver(bool Across, bool Up, std::string& Message) {
  if ((!Across && !Up) || FImageData.Empty()) return true;
  TBitmap picture;
  if (!DecodePicture(picture, Message)) return false;
  const int32_t width = picture.Width(), height = picture.Height();
  TBitmap turned(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const auto* source = reinterpret_cast<const uint32_t*>(picture.ScanLine(Up ? height - 1 - y : y));
    auto* target = reinterpret_cast<uint32_t*>(turned.ScanLine(y));
    for (int32_t x = 0; x < width; ++x) target[x] = source[Across ? width - 1 - x : x];
  }
  return SetPicture(turned, Message);
}

bool TNavoBackgroundImageData::SetJpeg(std::span<const uint8_t> Bytes) { return FImageData.LoadFromBytes(Bytes); }

bool TNavoBackgroundImageData::SetPicture(const TBitmap& Picture, std::string& Message) {
  std::vector<uint8_t> bytes;
  if (!EncodeJpeg(Picture, FQuality, bytes, Message)) return false;
  if (SetJpeg(bytes)) return true;
  Message = GetUserString(1240);
  return false;
}

bool TNavoBackgroundImageData::DecodePicture(TBitmap& Picture, std::string& Message) const {
  // "background picture of the body plan", of the profile, the plan, the perspective.
  static constexpr int32_t kPictureNames[] = {5513, 5514, 5515, 5516};
  const std::string name = "\"" + GetUserString(kPictureNames[FAssignedView]) + "\"";
  if (FImageData.Empty()) {
    Message = FormatUserString(1241, {name.substr(1, name.size() - 2)});
    return false;
  }
  return navo::DecodePicture(FImageData.Bytes(), name, Picture, Message);
}

TNavoBackgroundPlacement TNavoBackgroundImageData::Placement() const {
  TNavoBackgroundPlacement p;
  p.View = FAssignedView;
  p.Origin = FOrigin;
  p.XScale = FXScale;
  p.YScale = FYScale;
  p.SameXYScale = FSameXYScale;
  p.Transparent = FTransparent;
  p.TransparentColor = FTransparentColor;
  p.NonTransparentColor = FNonTransparentColor;
  p.Tolerance = static_cast<uint8_t>(std::clamp(FTolerance, 0, 255));
  p.Alpha = static_cast<uint8_t>(std::clamp(FBlendingValue, 0, 255));
  p.Quality = static_cast<uint8_t>(std::clamp(FQuality, 1, 100));
  return p;
}

void TNavoBackgroundImageData::SetPlacement(const TNavoBackgroundPlacement& Value) {
  FOrigin = Value.Origin;
  if (PositiveScale(Value.XScale)) FXScale = Value.XScale;
  if (PositiveScale(Value.YScale)) FYScale = Value.YScale;
  FSameXYScale = Value.SameXYScale;
  FTransparent = Value.Transparent;
  FBlendingValue = Value.Alpha;
  FTransparentColor = Value.TransparentColor;
  FNonTransparentColor = Value.NonTransparentColor;
  FTolerance = Value.Tolerance;
}

bool TNavoBackgroundImageData::ShowIn(std::span<TNavoModelViewport* const> Viewports, std::string& Message) const {
  // Decoded once, on the first view of its type, and the same picture for all: a failure
  // leaves every view as it was.
  TBitmap picture;
  bool decoded = false;
  for (TNavoModelViewport* viewport : Viewports) {
    if (viewport == nullptr || viewport->ViewType() != FAssignedView) continue;
    if (!decoded) {
      std::string message;
      if (!DecodePicture(picture, message)) {
        Message = message;
        return false;
      }
      decoded = true;
    }
    viewport->AssignBackgroundImage(&picture, Placement());
  }
  return true;
}

bool TNavoBackgroundImageData::UpdateViewport(TNavoModelViewport& Viewport) const {
  TNavoModelViewport* const viewports[] = {&Viewport};
  std::string message;
  return ShowIn(viewports, message);
}

bool TNavoBackgroundImageData::UpdateViews(std::string& Message) const {
  if (FImageType != biHull || Owner() == nullptr) return true;
  std::vector<TNavoModelViewport*> viewports;
  for (int32_t i = 0; i < Owner()->NumberOfViewports(); ++i) viewports.push_back(Owner()->GetViewport(i));
  return ShowIn(viewports, Message);
}

void TNavoBackgroundImageData::UpdateData(TNavoModelViewport& Viewport) {
  SetPlacement(Viewport.BackgroundPlacement());
  std::string message;
  if (FImageType == biSilhouette) UpdateViewport(Viewport);
  else UpdateViews(message);
  if (Owner() != nullptr) Owner()->SetFileChanged(true);
}

bool TNavoBackgroundImageData::CopyReplaces(TNavoViewType View, TNavoBackgroundImageType ImageType,
                                            const TNavoOwnedList<TNavoBackgroundImageData>& List) const {
  for (int32_t i = 0; i < List.Count(); ++i)
    if (ReplacedByCopy(*List[i], View, ImageType)) return true;
  return false;
}

bool TNavoBackgroundImageData::ReplacedByCopy(const TNavoBackgroundImageData& Image, TNavoViewType View,
                                              TNavoBackgroundImageType ImageType) const {
  return &Image != this && Image.FAssignedView == View && Image.FImageType == ImageType;
}

void TNavoBackgroundImageData::Copy(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType,
                                    TNavoOwnedList<TNavoBackgroundImageData>& List) const {
  const TNavoViewType view = Viewport.ViewType();
  // From the end, so that removing one never skips the next.
  for (int32_t i = List.Count() - 1; i >= 0; --i)
    if (ReplacedByCopy(*List[i], view, ImageType)) List.Extract(i);
  auto copy = std::make_unique<TNavoBackgroundImageData>(Owner());
  copy->FAssignedView = view;
  copy->FImageData = FImageData;
  copy->FQuality = FQuality;
  copy->FOrigin = FOrigin;
  copy->FXScale = FXScale;
  copy->FYScale = FYScale;
  copy->FTransparent = FTransparent;
  copy->FBlendingValue = FBlendingValue;
  copy->FTransparentColor = FTransparentColor;
  copy->FNonTransparentColor = FNonTransparentColor;
  copy->FVisible = FVisible;
  copy->FSameXYScale = FSameXYScale;
  copy->FTolerance = FTolerance;
  copy->FImageType = ImageType;
  List.Add(std::move(copy))->UpdateViewport(Viewport);
}

}  // namespace navo
