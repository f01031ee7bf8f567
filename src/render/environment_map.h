// The environment map of a viewport: a picture of the surroundings that polished
// surfaces reflect. The shading of vmEnvironmentMap looks each triangle corner up in it
// with the reflection of the viewing direction (EnvironmentMapCoordinates) and samples
// the picture bilinearly per pixel (SampleEnvironmentMap).
//
// A map is 2 .. kMaxPictureSide pixels a side, so the lookup always has a texel beside
// and below the one it starts from; anything else is refused and the map keeps what it
// had. The six built-in maps are drawn by our own code (environment_map_pictures.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/value_types.h"

namespace navo {

class TNavoViewport;

inline constexpr int32_t kMinEnvironmentMapSide = 2;
// Fixed-point steps per texel of the map coordinates.
inline constexpr int64_t kEnvironmentMapSteps = 65535;

// Texel coordinates with kEnvironmentMapSteps steps per texel: U the row, W the column.
struct TNavoEnvironmentCoordinates {
  int64_t U = 0;
  int64_t W = 0;
};

// The lookup vector of a point seen from Camera with unit normal Normal (both in the
// view frame): V - 2 (N . V) N, V the unit direction to the camera. The normal is made
// unit length here; a normal without length gives V itself.
T3DCoordinate EnvironmentLookupVector(const T3DCoordinate& Point, const T3DCoordinate& Normal,
                                      const T3DCoordinate& Camera);

// Row from the vector's Z, column from its Y, each mapped from -1 .. 1 onto
// 0 .. side - 2 texels; components beyond +-1 (and non-numbers) are clamped.
TNavoEnvironmentCoordinates EnvironmentMapCoordinates(const T3DCoordinate& Lookup, int32_t Width, int32_t Height);

class TNavoEnvironmentMap {
 public:
  explicit TNavoEnvironmentMap(TNavoViewport* Owner = nullptr) : FOwner(Owner) {}

  TNavoViewport* Owner() const { return FOwner; }
  const TBitmap& Bitmap() const { return FBitmap; }
  bool Empty() const { return FBitmap.Empty(); }
  const std::string& Filename() const { return FFilename; }
  int32_t Width() const { return FBitmap.Width(); }
  int32_t Height() const { return FBitmap.Height(); }
  uint8_t Alpha() const { return FAlpha; }

  void Clear();
  // Takes a copy of Picture under Name. A picture outside 2 .. kMaxPictureSide a side is
  // refused with Message, and the map keeps what it had.
  bool Assign(const TBitmap& Picture, const std::string& Name, std::string& Message);
  // One of the built-in maps ("ANGMAP", "GOLD", "METAL", "PLASTIC", "SILVER", "SKY",
  // letter case ignored); an unknown name leaves the map unchanged.
  bool LoadResource(const std::string& ResName);
  // A picture file. A missing file leaves the map unchanged (true: nothing to report);
  // one that cannot be read leaves it unchanged and returns false with Message.
  bool LoadFromFile(const std::string& FileName, std::string& Message);
  // Loads the picture file the user chose in the window's open dialog (LoadFromFile),
  // after which the owner repaints when it shows environment maps. False with Message when
  // the file cannot serve, for the window to show; the map keeps what it had.
  bool Select(const std::string& FileName, std::string& Message);

  // The colour at fixed-point coordinates, bilinear between the texel and its right and
  // lower neighbours; coordinates are clamped into the map. Black for an empty map.
  uint32_t Sample(const TNavoEnvironmentCoordinates& At) const;

 private:
  TNavoViewport* FOwner = nullptr;
  TBitmap FBitmap;
  std::string FFilename;
  uint8_t FAlpha = 255;
};

}  // namespace navo
