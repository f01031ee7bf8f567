// A picture behind a view as the model stores it: a scanned drawing or a photograph with
// its placement, transparency and blending, attached to one view type. The picture is
// kept as the JPEG file it came from and written back byte for byte, so a traced scan
// loses nothing however often the model is saved or an edit is undone. Only a picture
// that arrives as pixels, or is turned over by a mirror of the model, is encoded, once,
// at the stored quality.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>
#include <string>

#include "foundation/field_transfer.h"
#include "foundation/jpeg_image.h"
#include "model/background_placement.h"
#include "model/ship_base.h"
#include "platform/bitmap.h"

namespace navo {

enum TNavoBackgroundImageType : uint8_t { biHull, biSilhouette };

class TNavoBackgroundImageData : public TNavoShipBase {
 public:
  explicit TNavoBackgroundImageData(TNavoModelOwner* Owner);

  // View perspective, no picture, quality 100, origin (0, 0), scales 1, opacity 255,
  // not transparent, transparent colour 0, no non-transparent colour, visible,
  // tolerance 30, a hull picture.
  void Clear() override;
  // The record; a value out of its range throws TNavoModelReadError, a read past the
  // end stops the record (the buffer's error tells).
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The record's fields, each number saying what it is: along each axis of its view the
  // picture's edges are the ends of a stretch and a pixel's size a length, from which a
  // walk works the origin out again.
  void Transfer(TNavoFieldTransfer& t);

  // The model axes of the view's right (Across) and up (Up) directions: 0 x, 1 y, 2 z;
  // -1 for a view without them (the perspective).
  struct TNavoViewAxes {
    int32_t Across = -1;
    int32_t Up = -1;
  };
  TNavoViewAxes ViewAxes() const;
  // Turns the picture's pixels over, left for right (Across) and top for bottom (Up): what
  // a mirror of the model does to the hull the picture shows, once the walk traded its
  // edges. The turned picture is encoded at the stored quality; false with Message, the
  // picture as it was, when it cannot be decoded or encoded.
  bool TurnOver(bool Across, bool Up, std::string& Message);

  // Keeps the bytes of a JPEG file as they are; false (nothing changes) for bytes that
  // are no JPEG file.
  bool SetJpeg(std::span<const uint8_t> Bytes);
  // Encodes Picture once as JPEG at the stored quality; false with Message when it
  // cannot be encoded (nothing changes).
  bool SetPicture(const TBitmap& Picture, std::string& Message);
  // The stored picture decoded for showing; false with Message naming the picture when
  // it cannot be decoded or exceeds the size limit.
  bool DecodePicture(TBitmap& Picture, std::string& Message) const;

  // Shows the picture in Viewport when it belongs to its view type; false with Message
  // when the picture cannot be decoded (the view keeps what it had).
  bool UpdateViewport(TNavoModelViewport& Viewport) const;
  // A hull picture updates every viewport of the model; a silhouette picture none.
  bool UpdateViews(std::string& Message) const;
  // Takes the placement back from Viewport after the user changed it; then a silhouette
  // picture updates that viewport only and a hull picture all; the model is changed.
  void UpdateData(TNavoModelViewport& Viewport);
  // Whether Copy into View as ImageType would replace pictures of List: the window asks
  // the user first.
  bool CopyReplaces(TNavoViewType View, TNavoBackgroundImageType ImageType,
                    const TNavoOwnedList<TNavoBackgroundImageData>& List) const;
  // Copies the picture into Viewport's view type as a new picture of ImageType, replacing
  // the other pictures of List already there with that type. The copy is owned by List.
  void Copy(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType,
            TNavoOwnedList<TNavoBackgroundImageData>& List) const;

  TNavoBackgroundPlacement Placement() const;
  void SetPlacement(const TNavoBackgroundPlacement& Value);

  TNavoViewType FAssignedView = fvPerspective;
  TJPEGImage FImageData;
  int32_t FQuality = 100;
  TPoint FOrigin{};
  float FXScale = 1.0f;
  float FYScale = 1.0f;
  bool FTransparent = false;
  TColor FTransparentColor = 0;
  TColor FNonTransparentColor = -1;
  int32_t FTolerance = 30;
  int32_t FBlendingValue = 255;
  bool FVisible = true;
  bool FSameXYScale = false;
  TNavoBackgroundImageType FImageType = biHull;

 private:
  // The origin and scales as a walk hears them (Transfer).
  void TransferPlacement(TNavoFieldTransfer& t, const std::source_location& Writer);
  // Whether Image, another picture of View and ImageType, gives way to a copy of this one.
  bool ReplacedByCopy(const TNavoBackgroundImageData& Image, TNavoViewType View,
                      TNavoBackgroundImageType ImageType) const;
  // Shows the picture in those of Viewports that have its view type; false with Message,
  // and no view changed, when it cannot be decoded.
  bool ShowIn(std::span<TNavoModelViewport* const> Viewports, std::string& Message) const;
};

}  // namespace navo
